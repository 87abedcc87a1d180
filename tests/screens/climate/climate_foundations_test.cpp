// The climate display values under their other names, the auto-indicator
// flags and the local right-temperature sync.

#include <gtest/gtest.h>

#include "plix/binding/pools/pools_group4.h"
#include "screens/climate/hvac_flyout_timer.h"
#include "screens/climate/hvac_types.h"

namespace {

// Takes a reference, so the result is the address of the item itself and not of a copy. Dropping
// the type lets items of different types share one array of pairs.
template <typename T>
const void* Address(const T& item) {
    return static_cast<const void*>(&item);
}

// Compares addresses, not values: two separate items that both hold 0 would pass a value check,
// yet a change to one would not reach a screen bound to the other.
TEST(ClimateDisplayValues, EachOtherNameIsTheItemTheGeneratedScreensBind) {
    const std::pair<const void*, const void*> pairs[] = {
        {Address(HvacOutsideTempText), Address(OutsideTemperatureText)},
        {Address(HvacFrontFanLevelState), Address(FrontFanLevelState)},
        {Address(HvacFrontFanLevelNumber), Address(FrontFanLevelNumber)},
        {Address(HvacSingleZoneFanVisible), Address(SingleZoneFanIconVisible)},
        {Address(HvacAirDirectionState), Address(AirDistributionState)},
        {Address(HvacAirflowAutoVisible), Address(AirDistributionAutoActive)},
        {Address(HvacLeftSeatHeatBackState), Address(LeftSeatHeatBackState)},
        {Address(HvacLeftSeatHeatBackCushionState), Address(LeftSeatHeatBackCushionState)},
        {Address(HvacLeftSeatCoolBackCushionState), Address(LeftSeatCoolState)},
        {Address(HvacRightSeatHeatBackState), Address(RightSeatHeatBackState)},
        {Address(HvacRightSeatHeatBackCushionState), Address(RightSeatHeatBackCushionState)},
        {Address(HvacRightSeatCoolBackCushionState), Address(RightSeatCoolState)},
        {Address(HvacSeatCoolButtonsVisible), Address(FrontSeatCoolButtonsVisible)},
        {Address(HvacSeatCoolDividersVisible), Address(FrontSeatCoolDividersVisible)},
        {Address(HvacBottomTabBackgroundState), Address(HvacBottomTabState)},
        {Address(HvacSyncState), Address(ClimateSyncState)},
        {Address(TickCounter240ms), Address(Data_TICK_240MS)},
        {Address(HvacModeAndFanAuto), Address(ModeAndFanAutoVisible)},
        {Address(HvacModeAutoOnly), Address(ModeAutoOnlyVisible)},
        {Address(HvacFanAutoOnly), Address(FanAutoOnlyVisible)},
        {Address(HvacFanNotAuto), Address(FanLevelNumberVisible)},
        {Address(HvacAnyAuto), Address(ClimateAutoLabelVisible)},
        {Address(HvacFanAuto), Address(FanAutoActive)},
    };
    for (std::size_t i = 0; i < std::size(pairs); ++i) {
        // A failure would otherwise print two bare pointers; the index tells which pair differs.
        SCOPED_TRACE(i);
        EXPECT_EQ(pairs[i].first, pairs[i].second);
    }
}

TEST(ClimateDisplayValues, AutoIndicatorsFollowAirDistributionAndBlowerState) {
    struct Case {
        int airDistribution, blowerState;
        bool modeAndFan, modeOnly, fanOnly, fanNotAuto, any, fan;
    };
    // Air distribution 1 and blower state 1 are the automatic values here. With 1/1 the combined
    // flag is set and both "only" flags stay false; 1/2 gives mode only, and 4/1 gives fan only.
    // The last two rows have neither, so just the not-auto flag remains. In each row that flag is
    // the opposite of the fan flag.
    const Case cases[] = {
        {1, 2, false, true, false, true, true, false},
        {1, 1, true, false, false, false, true, true},
        {4, 1, false, false, true, false, true, true},
        {0, 0, false, false, false, true, false, false},
        {9, 2, false, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.airDistribution << "/" << c.blowerState);
        IndAirDstFL.set(static_cast<vz::inc::vdata::IndAirDstFL>(c.airDistribution));
        IndBlwStngStFrt.set(static_cast<vz::inc::vdata::IndBlwStngStFrt>(c.blowerState));
        // Called after both pools are set, so the flags are worked out from the finished pair and
        // not from one new and one old value.
        UpdateHvacAutoIndicators();
        EXPECT_EQ(HvacModeAndFanAuto.value(), c.modeAndFan);
        EXPECT_EQ(HvacModeAutoOnly.value(), c.modeOnly);
        EXPECT_EQ(HvacFanAutoOnly.value(), c.fanOnly);
        EXPECT_EQ(HvacFanNotAuto.value(), c.fanNotAuto);
        EXPECT_EQ(HvacAnyAuto.value(), c.any);
        EXPECT_EQ(HvacFanAuto.value(), c.fan);
    }
}

TEST(ClimateDisplayValues, SyncCopiesTheLeftLevelOnlyWhileSyncIsOn) {
    int rightChanges = 0;
    const auto handle = IndTmpStngLvlFR.bind([&] { ++rightChanges; });
    IndTmpStngLvlFL.set(20);
    IndTmpStngLvlFR.set(25);
    // Setting up the 25 may already have called the handler, so counting starts again here.
    rightChanges = 0;

    IndSYNC_All.set(false);
    SyncRightFrontTemperature();
    EXPECT_EQ(IndTmpStngLvlFR.value(), 25);

    IndSYNC_All.set(true);
    SyncRightFrontTemperature();
    // The first call changes 25 to 20; the second finds 20 already there and must not notify
    // again, which is why one change is expected after two calls.
    SyncRightFrontTemperature();
    EXPECT_EQ(IndTmpStngLvlFR.value(), 20);
    EXPECT_EQ(rightChanges, 1);
    // The handler holds a reference to the local counter, so it has to be unbound before the test
    // returns.
    IndTmpStngLvlFR.unbind(handle);
    IndSYNC_All.set(false);
}

}  // namespace

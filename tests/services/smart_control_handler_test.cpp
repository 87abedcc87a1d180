// The smart-control handler's items follow their vehicle signals, and the
// pool-driven predicates of the HMI services read them.

#include "services/smart_control_handler.h"

#include <gtest/gtest.h>

#include "app/store/shared_bindables.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "services/hmi_services.h"
#include "vehicle/link/app_channel_messages.h"
#include "vehicle/link/susd_data_items.h"
#include "vehicle/link/ugdo_distance_monitor.h"

namespace {

namespace vd = vz::inc::vdata;
using namespace vz::csm;

// The pools differ in value type, some being enums, so the plain number is cast to whatever type
// the pool's value() returns.
template <typename Pool>
void SetSignal(Pool& pool, int value) {
    pool.set(static_cast<std::decay_t<decltype(pool.value())>>(value));
}

TEST(SmartControlHandler, LatchedSelectionsFollowTheirSignals) {
    SmartControlHandler handler;
    // These three items are expected to read 2 before any signal has been set.
    EXPECT_EQ(static_cast<int>(LatchedAutoHighBeamSelection.value()), 2);
    EXPECT_EQ(static_cast<int>(LatchedAuxAlarmSensorSelection.value()), 2);
    EXPECT_EQ(static_cast<int>(LatchedOnePedalDriveSelection.value()), 2);

    struct Step {
        int signal;
        int dome, highBeam, motion, onePedal, rearSteering;
    };
    // Each signal is set to the value; items keep their last accepted value.
    const Step steps[] = {
        {1, 1, 1, 2, 1, 1},
        {2, 2, 2, 1, 2, 2},
        {3, 2, 2, 1, 3, 3},
        {0, 2, 2, 1, 3, 3},
        {5, 2, 2, 1, 5, 5},
        {6, 2, 2, 1, 6, 5},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.signal);
        SetSignal(VCDLS_DomeLgtCurrSeltnVal, s.signal);
        SetSignal(VCAHBS_CurrSeltnVal, s.signal);
        SetSignal(AuxAlrmSnsCurrSeltnVal, s.signal);
        SetSignal(OnePedDrvCurrSeltnVal, s.signal);
        SetSignal(RrStrgModeDispIndReq, s.signal);
        EXPECT_EQ(static_cast<int>(LatchedDomeLightSelection.value()), s.dome);
        EXPECT_EQ(static_cast<int>(LatchedAutoHighBeamSelection.value()), s.highBeam);
        EXPECT_EQ(static_cast<int>(LatchedAuxAlarmSensorSelection.value()), s.motion);
        EXPECT_EQ(static_cast<int>(LatchedOnePedalDriveSelection.value()), s.onePedal);
        EXPECT_EQ(LatchedRearSteeringIndication.value(), s.rearSteering);
    }
    // The auto high beams on, then no setting reported (as after the control
    // was unavailable): off, as at the start.
    SetSignal(VCAHBS_CurrSeltnVal, 1);
    EXPECT_EQ(static_cast<int>(LatchedAutoHighBeamSelection.value()), 1);
    // In the table the item already read 2 when 0 arrived, which cannot tell keeping from
    // resetting. Starting from 1 shows that 0 resets this one.
    SetSignal(VCAHBS_CurrSeltnVal, 0);
    EXPECT_EQ(static_cast<int>(LatchedAutoHighBeamSelection.value()), 2);
    EXPECT_TRUE(IsRearSteeringModeAvailable());  // 5
    SetSignal(RrStrgModeDispIndReq, 3);
    // Values 5 and 3 count as available, 2 does not.
    EXPECT_TRUE(IsRearSteeringModeAvailable());
    SetSignal(RrStrgModeDispIndReq, 2);
    EXPECT_FALSE(IsRearSteeringModeAvailable());
}

TEST(SmartControlHandler, RemotesAllowedAndParkAssist) {
    SmartControlHandler handler;
    UgdoFunctionEnabled.set(true);
    EXPECT_TRUE(RemotesAllowed.value());
    ValetModeActive.set(true);
    EXPECT_FALSE(RemotesAllowed.value());
    // Raised before valet mode is cleared, so the next check shows that this signal alone blocks
    // the remotes; each of the two must be off for them to be allowed.
    TlmtcsImmbAtv.set(true);
    ValetModeActive.set(false);
    EXPECT_FALSE(RemotesAllowed.value());
    TlmtcsImmbAtv.set(false);
    EXPECT_TRUE(RemotesAllowed.value());

    PrkAsstActIndCmnd.set(true);
    EXPECT_EQ(VcParkAssistState.value(), 1);
    PrkAsstActIndCmnd.set(false);
    EXPECT_EQ(VcParkAssistState.value(), 0);
}

TEST(SmartControlHandler, ParkAssistCardFollowsTheMonitoredAvailability) {
    // While this signal is 3, PAVirtCtlAval decides: 1 turns the card on although
    // PrkAsstONOFFCstStAvl is false, and 2 turns it off. No handler is built, as the predicate
    // does not need one.
    SetSignal(SUM_PAVirtCtlAval_Av, 3);
    SetSignal(PAVirtCtlAval, 1);
    PrkAsstONOFFCstStAvl.set(false);
    EXPECT_TRUE(IsParkAssistCardOn());
    SetSignal(PAVirtCtlAval, 2);
    EXPECT_FALSE(IsParkAssistCardOn());
    // With 0 here PrkAsstONOFFCstStAvl decides instead, so the card is on although PAVirtCtlAval
    // still reads 2.
    SetSignal(SUM_PAVirtCtlAval_Av, 0);
    PrkAsstONOFFCstStAvl.set(true);
    EXPECT_TRUE(IsParkAssistCardOn());
}

TEST(SmartControlHandler, TractionAvailableNeedsTheConfigurationAndATractionDriveMode) {
    SmartControlHandler handler;
    EXPECT_FALSE(TractionSmartControlAvailable.value());
    // Configurations 1 to 3 pass, 0 and 4 do not. Besides that, one slot must hold name 5, 21 or
    // 23 together with status 1, in either DM3 or DM8. The last case has status 1 in one slot and
    // name 21 in the other, which must not be combined.
    struct Case {
        int config, dm3Name, dm3Status, dm8Name, dm8Status;
        bool available;
    } cases[] = {
        {1, 5, 1, 0, 0, true},   {3, 21, 1, 0, 0, true},  {2, 0, 0, 23, 1, true}, {4, 5, 1, 0, 0, false},
        {0, 5, 1, 0, 0, false},  {2, 5, 2, 0, 0, false},  {2, 6, 1, 0, 0, false}, {2, 6, 1, 21, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.config << " " << c.dm3Name << "/" << c.dm3Status << " " << c.dm8Name
                                          << "/" << c.dm8Status);
        SetSignal(TrcStbScrConfig, c.config);
        SetSignal(DM3Name, c.dm3Name);
        SetSignal(DM3Status, c.dm3Status);
        SetSignal(DM8Name, c.dm8Name);
        SetSignal(DM8Status, c.dm8Status);
        // The five signals change one after another, so the item may pass through other values; it
        // is compared once all are set.
        EXPECT_EQ(TractionSmartControlAvailable.value(), c.available);
    }
    // The pools are shared by the whole process, so they go back to 0 for later tests.
    SetSignal(TrcStbScrConfig, 0);
    SetSignal(DM3Name, 0);
    SetSignal(DM3Status, 0);
    SetSignal(DM8Name, 0);
    SetSignal(DM8Status, 0);
}

TEST(SmartControlHandler, RemoteCountStartsAndStopsTheDistanceMonitor) {
    SmartControlHandler handler;
    UGDOVehicleDistanceMonitor& monitor = UGDOVehicleDistanceMonitor::instance();
    // The monitor is a single shared instance; if it were already running, the checks below would
    // prove nothing about the count.
    ASSERT_FALSE(monitor.isRunning());
    UgdoRemoteCount.set(2);
    EXPECT_TRUE(monitor.isRunning());
    // Going from 2 to 3 must leave it running; only the return to 0 stops it, which also leaves it
    // idle for later tests.
    UgdoRemoteCount.set(3);
    EXPECT_TRUE(monitor.isRunning());
    UgdoRemoteCount.set(0);
    EXPECT_FALSE(monitor.isRunning());
}

}  // namespace

// The virtual-controls adapter: what it derives from the pools at
// construction and on each change, which values each rule ignores, the
// lane-keep icon that follows its item, and nothing after it is destroyed.

#include "screens/virtual_controls/common/signal_adapter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "screens/data/data_items.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"
#include "support/set_item.h"

namespace {

namespace vd = vz::inc::vdata;

using talvo::test::Set;

template <typename Item>
int Now(const Item& item) {
    return static_cast<int>(item.value());
}

// The pools as the program starts, and the items before any rule ran.
void ResetSourcesAndItems() {
    VSADP_VehSpdAvgDrvnAuth.set(0.0f);
    Set(VMMP_VehMtnMvmtStatAuth, 0);
    Set(OnePedDrvCstCurrSetVal, 0);
    Set(VCCSLS_CurrSeltnVal, 2);
    Set(VCPWLS_CurrSeltnVal, 2);
    Set(VCFLFS_CurrSeltnVal, 0);
    Set(VCFLRS_CurrSeltnVal, 0);
    VCCSLS_MsmtchIndOn.set(false);
    Set(VCDLS_DomeDftCurrSeltnVal, 0);
    Set(VirtKeyPinToStrtScrnReq, 0);
    Set(LnDtWrnCntrlFtrSt, 0);
    Set(LnKpAsstVirtCtlAval, 0);
    Set(TCSCurStat, 1);
    Set(VCCLS_CrgLmpAval, 0);
    Set(VCCLS_CrgMirLmpAval, 0);
    Set(VCCLS_CrgBedLmpAval, 0);
    Set(VCCLS_CrgLmpHtchAval, 0);
    Set(HMIInCarVcCommSts, 0);
    Set(LnChgAlrtCstCrStVal, 0);
    Set(PsngrAirbgCtfVirtCtlSts, 1);
    Set(StMasgIntstyLFLstKnwnSet, 0);
    Set(StMasgIntstyRFLstKnwnSet, 0);
    Set(TrfcJamAsstVirtCtlCurrSeltnVal, 0);
    Set(BlndZnStrgAsstVrtCtlCurrSltnVl, 0);
    Set(DrSeltdSpdLmtrSetTypActvAuth, 0);

    Data_VEHICLE_MOVING.set(false);
    Data_ONE_PEDAL_DRIVE_SETTING.set(1);
    Set(Data_CHILD_SAFETY_LOCKS_STATE, 0);
    Set(Data_POWER_WINDOW_LOCKOUT_STATE, 0);
    Set(Data_FOG_LIGHTS_STATE, 0);
    Set(Data_FRONT_FOG_LIGHTS_STATE, 0);
    Set(Data_REAR_FOG_LIGHTS_STATE, 0);
    Data_DOME_LIGHT_DEFAULT_STATE.set(0);
    Data_PIN_TO_START_REQUESTED.set(false);
    Data_LANE_KEEP_ASSIST_STATE.set(2);
    Set(Data_TRACTION_CONTROL_STATE, 0);
    Data_CARGO_LIGHTS_AVAILABLE.set(0);
    Data_CONVERSATION_ENHANCE_STATE.set(-1);
    Set(Data_LANE_CHANGE_ALERT_STATE, 0);
    Set(Data_PASSENGER_AIRBAG_STATE, 0);
    Set(Data_SEAT_MASSAGE_LF_INTENSITY, 0);
    Set(Data_SEAT_MASSAGE_RF_INTENSITY, 0);
    Set(Data_LANE_CENTERING_STATE, 1);
    Set(Data_BZSA_STATE, 0);
    Set(Data_SPEED_LIMITER_MODE, 0);
}

class Adapter : public ::testing::Test {
protected:
    void SetUp() override {
        SetRhmiApi(&fake, false);
        ResetSourcesAndItems();
    }
    void TearDown() override {
        adapter.reset();
        ResetSourcesAndItems();
        SetRhmiApi(nullptr, false);
    }
    void build() { adapter = std::make_unique<vz::csm::VCAdapter>(); }

    talvo::test::FakeRhmi fake;
    std::unique_ptr<vz::csm::VCAdapter> adapter;
};

TEST_F(Adapter, ConstructionAppliesEveryRuleToThePoolsStartValues) {
    talvo::test::LogCapture capture;
    build();
    EXPECT_EQ(Now(Data_CHILD_SAFETY_LOCKS_STATE), 2);
    EXPECT_EQ(Now(Data_POWER_WINDOW_LOCKOUT_STATE), 2);
    EXPECT_EQ(Now(Data_TRACTION_CONTROL_STATE), 1);
    EXPECT_EQ(Now(Data_PASSENGER_AIRBAG_STATE), 1);
    EXPECT_EQ(Now(Data_DOME_LIGHT_DEFAULT_STATE), 2);
    EXPECT_EQ(Now(Data_CONVERSATION_ENHANCE_STATE), 2);
    EXPECT_EQ(Now(Data_LANE_CENTERING_STATE), 1);
    EXPECT_EQ(Now(Data_BZSA_STATE), 1);
    EXPECT_EQ(Now(Data_ONE_PEDAL_DRIVE_SETTING), 1);
    EXPECT_EQ(Now(Data_LANE_KEEP_ASSIST_STATE), 2);
    EXPECT_FALSE(Data_VEHICLE_MOVING.value());
    EXPECT_FALSE(Data_PIN_TO_START_REQUESTED.value());
    for (int v : {Now(Data_FOG_LIGHTS_STATE), Now(Data_FRONT_FOG_LIGHTS_STATE), Now(Data_REAR_FOG_LIGHTS_STATE),
                  Now(Data_CARGO_LIGHTS_AVAILABLE), Now(Data_LANE_CHANGE_ALERT_STATE),
                  Now(Data_SEAT_MASSAGE_LF_INTENSITY), Now(Data_SEAT_MASSAGE_RF_INTENSITY),
                  Now(Data_SPEED_LIMITER_MODE)})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(capture.count("[VCAdapter::updateCargoLights ] Count , 0"), 4u);
    // Lane keeping is not available: the icon is left alone.
    EXPECT_EQ(fake.count("setImageURL"), 0);
}

TEST_F(Adapter, EachRuleMapsItsSourceOrIgnoresOutOfRangeValues) {
    build();
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<int()> item;
        int expected;
    };
    const std::vector<Case> cases = {
        {"speed 8.0 is not moving", [] { VSADP_VehSpdAvgDrvnAuth.set(8.0f); }, [] { return Now(Data_VEHICLE_MOVING); }, 0},
        {"speed 8.01 is moving", [] { VSADP_VehSpdAvgDrvnAuth.set(8.01f); }, [] { return Now(Data_VEHICLE_MOVING); }, 1},
        {"speed back to 0", [] { VSADP_VehSpdAvgDrvnAuth.set(0.0f); }, [] { return Now(Data_VEHICLE_MOVING); }, 0},
        {"one pedal 3", [] { Set(OnePedDrvCstCurrSetVal, 3); }, [] { return Now(Data_ONE_PEDAL_DRIVE_SETTING); }, 3},
        {"one pedal 0 ignored", [] { Set(OnePedDrvCstCurrSetVal, 0); }, [] { return Now(Data_ONE_PEDAL_DRIVE_SETTING); }, 3},
        {"one pedal 5 ignored", [] { Set(OnePedDrvCstCurrSetVal, 5); }, [] { return Now(Data_ONE_PEDAL_DRIVE_SETTING); }, 3},
        {"child locks 1", [] { Set(VCCSLS_CurrSeltnVal, 1); }, [] { return Now(Data_CHILD_SAFETY_LOCKS_STATE); }, 1},
        {"mismatch forces 2", [] { VCCSLS_MsmtchIndOn.set(true); }, [] { return Now(Data_CHILD_SAFETY_LOCKS_STATE); }, 2},
        {"selection under mismatch", [] { Set(VCCSLS_CurrSeltnVal, 0); }, [] { return Now(Data_CHILD_SAFETY_LOCKS_STATE); }, 2},
        {"mismatch off, selection 0", [] { VCCSLS_MsmtchIndOn.set(false); }, [] { return Now(Data_CHILD_SAFETY_LOCKS_STATE); }, 2},
        {"window lockout 1", [] { Set(VCPWLS_CurrSeltnVal, 1); }, [] { return Now(Data_POWER_WINDOW_LOCKOUT_STATE); }, 1},
        {"window lockout 3 ignored", [] { Set(VCPWLS_CurrSeltnVal, 3); }, [] { return Now(Data_POWER_WINDOW_LOCKOUT_STATE); }, 1},
        {"front fog 1: fog item", [] { Set(VCFLFS_CurrSeltnVal, 1); }, [] { return Now(Data_FOG_LIGHTS_STATE); }, 1},
        {"front fog 1: front item", [] {}, [] { return Now(Data_FRONT_FOG_LIGHTS_STATE); }, 1},
        {"front fog 3 ignored", [] { Set(VCFLFS_CurrSeltnVal, 3); }, [] { return Now(Data_FRONT_FOG_LIGHTS_STATE); }, 1},
        {"rear fog 2", [] { Set(VCFLRS_CurrSeltnVal, 2); }, [] { return Now(Data_REAR_FOG_LIGHTS_STATE); }, 2},
        {"dome default 2 gives 1", [] { Set(VCDLS_DomeDftCurrSeltnVal, 2); }, [] { return Now(Data_DOME_LIGHT_DEFAULT_STATE); }, 1},
        {"dome default 1 gives 2", [] { Set(VCDLS_DomeDftCurrSeltnVal, 1); }, [] { return Now(Data_DOME_LIGHT_DEFAULT_STATE); }, 2},
        {"dome default 3 gives 2", [] { Set(VCDLS_DomeDftCurrSeltnVal, 3); }, [] { return Now(Data_DOME_LIGHT_DEFAULT_STATE); }, 2},
        {"pin to start 5", [] { Set(VirtKeyPinToStrtScrnReq, 5); }, [] { return Now(Data_PIN_TO_START_REQUESTED); }, 1},
        {"traction 0 copied", [] { Set(TCSCurStat, 0); }, [] { return Now(Data_TRACTION_CONTROL_STATE); }, 0},
        {"traction 7 copied", [] { Set(TCSCurStat, 7); }, [] { return Now(Data_TRACTION_CONTROL_STATE); }, 7},
        {"hatch lamp", [] { Set(VCCLS_CrgLmpHtchAval, 1); }, [] { return Now(Data_CARGO_LIGHTS_AVAILABLE); }, 1},
        {"hatch lamp 2 is not 1", [] { Set(VCCLS_CrgLmpHtchAval, 2); }, [] { return Now(Data_CARGO_LIGHTS_AVAILABLE); }, 0},
        {"conversation -1", [] { Set(HMIInCarVcCommSts, -1); }, [] { return Now(Data_CONVERSATION_ENHANCE_STATE); }, 1},
        {"conversation 1", [] { Set(HMIInCarVcCommSts, 1); }, [] { return Now(Data_CONVERSATION_ENHANCE_STATE); }, 2},
        {"conversation 2", [] { Set(HMIInCarVcCommSts, 2); }, [] { return Now(Data_CONVERSATION_ENHANCE_STATE); }, 1},
        {"conversation 7", [] { Set(HMIInCarVcCommSts, 7); }, [] { return Now(Data_CONVERSATION_ENHANCE_STATE); }, 1},
        {"conversation 8", [] { Set(HMIInCarVcCommSts, 8); }, [] { return Now(Data_CONVERSATION_ENHANCE_STATE); }, 2},
        {"lane change 2", [] { Set(LnChgAlrtCstCrStVal, 2); }, [] { return Now(Data_LANE_CHANGE_ALERT_STATE); }, 2},
        {"lane change 0 ignored", [] { Set(LnChgAlrtCstCrStVal, 0); }, [] { return Now(Data_LANE_CHANGE_ALERT_STATE); }, 2},
        {"airbag 2", [] { Set(PsngrAirbgCtfVirtCtlSts, 2); }, [] { return Now(Data_PASSENGER_AIRBAG_STATE); }, 2},
        {"airbag 3 ignored", [] { Set(PsngrAirbgCtfVirtCtlSts, 3); }, [] { return Now(Data_PASSENGER_AIRBAG_STATE); }, 2},
        {"massage left 3", [] { Set(StMasgIntstyLFLstKnwnSet, 3); }, [] { return Now(Data_SEAT_MASSAGE_LF_INTENSITY); }, 3},
        {"massage left 4 ignored", [] { Set(StMasgIntstyLFLstKnwnSet, 4); }, [] { return Now(Data_SEAT_MASSAGE_LF_INTENSITY); }, 3},
        {"massage left 7 ignored", [] { Set(StMasgIntstyLFLstKnwnSet, 7); }, [] { return Now(Data_SEAT_MASSAGE_LF_INTENSITY); }, 3},
        {"massage right 2", [] { Set(StMasgIntstyRFLstKnwnSet, 2); }, [] { return Now(Data_SEAT_MASSAGE_RF_INTENSITY); }, 2},
        {"lane centring 2", [] { Set(TrfcJamAsstVirtCtlCurrSeltnVal, 2); }, [] { return Now(Data_LANE_CENTERING_STATE); }, 2},
        {"lane centring 3 gives 1", [] { Set(TrfcJamAsstVirtCtlCurrSeltnVal, 3); }, [] { return Now(Data_LANE_CENTERING_STATE); }, 1},
        {"blind zone 2", [] { Set(BlndZnStrgAsstVrtCtlCurrSltnVl, 2); }, [] { return Now(Data_BZSA_STATE); }, 2},
        {"blind zone 0 gives 1", [] { Set(BlndZnStrgAsstVrtCtlCurrSltnVl, 0); }, [] { return Now(Data_BZSA_STATE); }, 1},
        {"speed limiter 2", [] { Set(DrSeltdSpdLmtrSetTypActvAuth, 2); }, [] { return Now(Data_SPEED_LIMITER_MODE); }, 2},
        {"speed limiter 3 ignored", [] { Set(DrSeltdSpdLmtrSetTypActvAuth, 3); }, [] { return Now(Data_SPEED_LIMITER_MODE); }, 2},
        {"speed limiter 0 copied", [] { Set(DrSeltdSpdLmtrSetTypActvAuth, 0); }, [] { return Now(Data_SPEED_LIMITER_MODE); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(c.item(), c.expected);
    }
}

TEST_F(Adapter, CargoRuleLogsOnEveryRunAndTheMovementStatusOnlyRerunsTheSpeedRule) {
    build();
    talvo::test::LogCapture capture;
    Set(VCCLS_CrgMirLmpAval, 3);
    Set(VCCLS_CrgBedLmpAval, 1);
    Set(VCCLS_CrgLmpAval, 1);
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"[VCAdapter::updateCargoLights ] Count , 0",
                                                         "[VCAdapter::updateCargoLights ] Count , 1",
                                                         "[VCAdapter::updateCargoLights ] Count , 1"}));
    VSADP_VehSpdAvgDrvnAuth.set(20.0f);
    Data_VEHICLE_MOVING.set(false);
    Set(VMMP_VehMtnMvmtStatAuth, 3);
    EXPECT_TRUE(Data_VEHICLE_MOVING.value());
}

TEST_F(Adapter, LaneKeepFollowsOnlyWhileAvailableAndSetsItsIconFirst) {
    build();
    Set(LnDtWrnCntrlFtrSt, 1);
    EXPECT_EQ(Now(Data_LANE_KEEP_ASSIST_STATE), 2);
    // Becoming available alone does not run the rule.
    Set(LnKpAsstVirtCtlAval, 1);
    EXPECT_EQ(Now(Data_LANE_KEEP_ASSIST_STATE), 2);
    EXPECT_EQ(fake.count("setImageURL"), 0);

    std::vector<std::string> seen;
    auto handle = Data_LANE_KEEP_ASSIST_STATE.bind([&] { seen.push_back(std::to_string(fake.count("setImageURL"))); });
    Set(LnDtWrnCntrlFtrSt, 4);
    EXPECT_EQ(Now(Data_LANE_KEEP_ASSIST_STATE), 1);
    EXPECT_EQ(fake.callsTo("setImageURL"),
              (std::vector<std::string>{
                  "img_persistent_controls_voc_lane_keep_assist, 11/btn_icn_voc_lane_keep_assist_active.png, 0, 0",
                  "img_persistent_controls_voc_lane_keep_assist, 11/btn_icn_voc_lane_keep_assist_pressed.png, 1, 0"}));
    fake.clearCalls();
    Set(LnDtWrnCntrlFtrSt, 3);
    EXPECT_EQ(Now(Data_LANE_KEEP_ASSIST_STATE), 2);
    EXPECT_EQ(fake.callsTo("setImageURL").front(),
              "img_persistent_controls_voc_lane_keep_assist, 11/btn_icn_voc_lane_keep_assist_normal.png, 0, 0");
    fake.clearCalls();
    Set(LnDtWrnCntrlFtrSt, 5);  // ignored: no icon, no change
    EXPECT_EQ(Now(Data_LANE_KEEP_ASSIST_STATE), 2);
    EXPECT_EQ(fake.count("setImageURL"), 0);
    Data_LANE_KEEP_ASSIST_STATE.unbind(handle);
    // Both icon calls were made before the item changed.
    EXPECT_EQ(seen, (std::vector<std::string>{"2", "2"}));
}

TEST_F(Adapter, DestroyingItRemovesEveryBindingAndKeepsTheItems) {
    build();
    Set(VCPWLS_CurrSeltnVal, 1);
    adapter.reset();
    Set(VCPWLS_CurrSeltnVal, 2);
    Set(TCSCurStat, 5);
    talvo::test::LogCapture capture;
    Set(VCCLS_CrgLmpAval, 1);
    EXPECT_EQ(Now(Data_POWER_WINDOW_LOCKOUT_STATE), 1);
    EXPECT_EQ(Now(Data_TRACTION_CONTROL_STATE), 1);
    EXPECT_EQ(Now(Data_CARGO_LIGHTS_AVAILABLE), 0);
    EXPECT_TRUE(capture.lines().empty());
}

}  // namespace

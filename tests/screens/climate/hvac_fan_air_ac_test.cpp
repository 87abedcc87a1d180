// The fan, air-direction and air-conditioning handlers, each driven through
// its buttons with the responder answering, and their display values.

#include <gtest/gtest.h>

#include "handler_fixture.h"
#include "support/fresh_process.h"
#include "text/text_front_end.h"

namespace {

using talvo::test::ClimateCalibrations;
using talvo::test::SetPool;
using talvo::test::Shown;
using talvo::test::Texts;
using vz::csm::HvacScreenBase;

// Each test presses handler buttons by event number, or sets indications directly, and compares
// three things: the requests written to the link, the display items and the calls to the recording
// renderer. A Shown object binds the handler's updateDisp to the indications it depends on. A
// handled press therefore makes a round trip: request out, responder answers by changing an
// indication, updateDisp runs, display item follows. Calibrations are put in place before the
// handler is built. Pool items are shared by the whole process, so values set by one test or round
// stay until something sets them again.
class ClimateFan : public talvo::test::ClimateHandlerFixture {};

TEST_F(ClimateFan, ButtonsStepTheLevelAndTheStateFollowsTheAnswer) {
    HvacScreenBase::HvacFanSpeedControl fan(hvac_type::FrontFan);
    SetPool(IndBlwStngStFrt, 2);
    IndBlwStngLvlFrt.set(3);
    Shown shown(fan, IndBlwStngLvlFrt, IndBlwStngStFrt);
    EXPECT_EQ(HvacFrontFanLevelState.value(), 3);

    EXPECT_TRUE(fan.handleEvent(9402));
    // Level 3 plus one is 4, sent as 1679=4 together with 1680=1. The display items read 4
    // afterwards because the responder wrote the level back, not because the handler set them on
    // the press.
    EXPECT_EQ(take(), Texts{"set 8 {1679=4 1680=1}"});
    EXPECT_EQ(HvacFrontFanLevelState.value(), 4);
    EXPECT_EQ(HvacFrontFanLevelNumber.value(), 4);
    EXPECT_TRUE(HvacFanNotAuto.value());

    struct Case {
        int level, event;
        Texts sent;
    };
    // The step is held to the range 0 to 8 and a value of 0 does not show up in the recorded text,
    // hence no 1679 in the first row. Going down from 12 gives 11, so a level above the top is not
    // first pulled back to 8.
    const Case cases[] = {
        {0, 9401, {"set 8 {1680=1}"}},  // down from 0 asks for 0
        {7, 9402, {"set 8 {1679=8 1680=1}"}},
        {8, 9402, {"set 8 {1679=8 1680=1}"}},   // at the top level "up" asks for the top level again
        {12, 9402, {"set 8 {1679=8 1680=1}"}},  // and above it too
        {15, 9402, {"set 8 {1679=8 1680=1}"}},
        {12, 9401, {"set 8 {1679=11 1680=1}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.event);
        // The answer to the previous press has moved the level, so each round sets its own
        // starting point.
        IndBlwStngLvlFrt.set(c.level);
        EXPECT_TRUE(fan.handleEvent(c.event));
        EXPECT_EQ(take(), c.sent);
    }
    // 9410 is the button of the air conditioning handler, so the fan handler returns false and
    // sends nothing. A handler built for the rear fan refuses even the front fan's 9401.
    EXPECT_FALSE(fan.handleEvent(9410));
    HvacScreenBase::HvacFanSpeedControl rear(hvac_type::RearFan);
    EXPECT_FALSE(rear.handleEvent(9401));
    EXPECT_TRUE(take().empty());
}

TEST_F(ClimateFan, BlowerStatesGiveTheFanImages) {
    HvacScreenBase::HvacFanSpeedControl fan(hvac_type::FrontFan);
    Shown shown(fan, IndBlwStngLvlFrt, IndBlwStngStFrt);
    struct Case {
        int state, level;
        int image;
        bool singleZoneFan;
    };
    // State 2 shows the level itself, so 5 gives image 5, but level 12 gives 0. State 1 gives
    // image 9 and hides the single-zone fan. States 0 and 3 give 0 although the level is 5.
    const Case cases[] = {{2, 5, 5, true}, {1, 5, 9, false}, {2, 12, 0, true}, {0, 5, 0, true}, {3, 5, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << "/" << c.level);
        // State and level are both bound, so updateDisp can run between the two sets with the new
        // state and the old level. The checks wait until both are in place.
        SetPool(IndBlwStngStFrt, c.state);
        IndBlwStngLvlFrt.set(c.level);
        EXPECT_EQ(HvacFrontFanLevelState.value(), c.image);
        EXPECT_EQ(HvacSingleZoneFanVisible.value(), c.singleZoneFan);
        EXPECT_EQ(HvacFanAuto.value(), c.state == 1);
    }
    // The rear fan writes its own state: 0 or 2 show 0, 1 shows 1, others keep it.
    HvacScreenBase::HvacFanSpeedControl rear(hvac_type::RearFan);
    // The item this handler writes is bound as well, so its own write can bring updateDisp back
    // in. The display has to settle on the same value regardless.
    Shown rearShown(rear, IndBlwStngStRr, HvacRearFanLevelState);
    // The order matters: state 3 comes right after 1, so the expected 1 is the kept value. After
    // state 2 the same step would have to expect 0.
    for (const auto& [state, shownState] : {std::pair{1, 1}, std::pair{3, 1}, std::pair{2, 0}, std::pair{1, 1}}) {
        SetPool(IndBlwStngStRr, state);
        EXPECT_EQ(HvacRearFanLevelState.value(), shownState) << state;
    }
    EXPECT_TRUE(rhmi.callsTo("animateBehaviourState").empty());  // no display configuration here
}

// On display type 5 a new manual level plays the fan rotation once.
TEST_F(ClimateFan, ANewManualLevelRotatesTheFanOnAnimationDisplays) {
    // The last level is remembered beyond a handler's life, so a level left by an earlier test
    // could make the first visit play the rotation. A process of its own starts without one.
    talvo::test::InFreshProcess([this] {
        ClimateCalibrations calibrations("", "DISPLAY_CONFIGURATION_MAPPING:21\n");
        // Without this check the expectation below that nothing was played would also pass on a
        // display that has no rotation at all.
        ASSERT_TRUE(vz::csm::IsFanLevelAnimationDisplay());
        HvacScreenBase::HvacFanSpeedControl fan(hvac_type::FrontFan);
        SetPool(IndBlwStngStFrt, 2);
        IndBlwStngLvlFrt.set(3);
        Shown shown(fan, IndBlwStngLvlFrt, IndBlwStngStFrt);  // the first visit plays nothing
        EXPECT_TRUE(rhmi.callsTo("animateBehaviourState").empty());
        IndBlwStngLvlFrt.set(4);
        fan.updateDisp();  // 4 -> 4
        IndBlwStngLvlFrt.set(0);
        // The one call comes from 3 to 4. Neither the repeated 4 nor the drop to 0 adds another.
        EXPECT_EQ(rhmi.callsTo("animateBehaviourState"), Texts{"img_fan_level_rotation, 2, 0, 90, 10, 25"});
        // The last level outlives the handler.
        HvacScreenBase::HvacFanSpeedControl again(hvac_type::FrontFan);
        // The binding of the first handler is still alive, so this set already runs its
        // updateDisp. The explicit call on the second handler, which has no binding, follows for
        // the same level, and the total stays at 1.
        IndBlwStngLvlFrt.set(4);
        again.updateDisp();
        EXPECT_EQ(rhmi.callsTo("animateBehaviourState").size(), 1u);
        // From here the renderer answers the animation with -1, and that result has to arrive as
        // the first argument of inspectResult.
        rhmi.setResult("animateBehaviourState", -1);
        IndBlwStngLvlFrt.set(5);
        again.updateDisp();
        EXPECT_EQ(rhmi.callsTo("inspectResult").back(), "-1, setBehaviourState, Failed, null");
    });
}

class ClimateAirDirection : public talvo::test::ClimateHandlerFixture {};

TEST_F(ClimateAirDirection, OutletButtonsToggleTheirOutletAndTheStateFollows) {
    ClimateCalibrations dual("KeHVC_Cnt_CfgNumOfFrontZones:2\n");
    HvacScreenBase::HvacAirDirection air(hvac_type::AirDirection);
    Shown shown(air, IndAirDstFL);
    struct Case {
        int current, event;
        bool handled;
        Texts sent;
        int state;  // shown afterwards
    };
    // The numbers name combinations of outlets and are not bit masks: 4 is vent alone, 2 floor
    // alone, 3 both. A press moves to the combination with its outlet toggled, so 21272 turns 3
    // into 2, and 21271 turns 8 into 3 and 0 into 6. From 12 a press is refused and the state
    // shows 0. Events 21335 and 21336 are refused without touching the state.
    const Case cases[] = {
        {3, 21272, true, {"set 9 {1695=2}"}, 2},  // vent out of vent and floor
        {9, 21273, true, {"set 9 {1695=2}"}, 2},  // floor alone from defrost
        {0, 21271, true, {"set 9 {1695=6}"}, 6},
        {8, 21271, true, {"set 9 {1695=3}"}, 3},
        {4, 21272, true, {"set 9 {}"}, 4},  // the last outlet out: 0, which the responder ignores
        {12, 21272, false, {}, 0},
        {5, 21335, false, {}, 5},
        {5, 21336, false, {}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " " << c.event);
        SetPool(IndAirDstFL, c.current);
        EXPECT_EQ(air.handleEvent(c.event), c.handled);
        EXPECT_EQ(take(), c.sent);
        EXPECT_EQ(HvacAirDirectionState.value(), c.state);
        // A screen timer left by one press must not carry over into the next row.
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
    }
    // Direction 9 shows state 0, although the second row above accepts a press from it.
    SetPool(IndAirDstFL, 9);
    EXPECT_EQ(HvacAirDirectionState.value(), 0);
}

TEST_F(ClimateAirDirection, AutomaticDistributionShowsTheAutoLabel) {
    // Emptied first, so the check in the single-zone block can tell that the handler left the text
    // alone.
    HvacAirflowAutoText.set("");
    {
        // With one front zone the automatic flags turn true but the label text stays unwritten.
        // The block ends before the two-zone calibrations are built, so binding, handler and
        // configuration go away in reverse order and the earlier configuration is back in use.
        ClimateCalibrations single("KeHVC_Cnt_CfgNumOfFrontZones:1\n");
        HvacScreenBase::HvacAirDirection air(hvac_type::AirDirection);
        Shown shown(air, IndAirDstFL);
        SetPool(IndAirDstFL, 1);
        EXPECT_TRUE(HvacAirflowAutoVisible.value());
        EXPECT_TRUE(HvacModeAutoOnly.value());
        EXPECT_EQ(HvacAirflowAutoText.value(), "");
    }
    ClimateCalibrations dual("KeHVC_Cnt_CfgNumOfFrontZones:2\n");
    HvacScreenBase::HvacAirDirection air(hvac_type::AirDirection);
    // The direction is still 1 from the block above, so the updateDisp run by this constructor is
    // what writes the label.
    Shown shown(air, IndAirDstFL);
    EXPECT_EQ(HvacAirflowAutoText.value(), GetCatalogueText(3142));
    EXPECT_EQ(HvacAirflowAutoText.value(), "AUTO");
    SetPool(IndAirDstFL, 4);
    EXPECT_FALSE(HvacAirflowAutoVisible.value());
    EXPECT_EQ(HvacAirDirectionState.value(), 4);
}

class ClimateAirCondition : public talvo::test::ClimateHandlerFixture {};

TEST_F(ClimateAirCondition, ACompressorSystemSwitchesTheCompressor) {
    ClimateCalibrations compressor("Air_Conditioning_Compressor_Type:1\n");
    HvacScreenBase::HVACAirCondition ac(hvac_type::AirCondition);
    Shown shown(ac, IndHtgACSet, IndCompStng);
    EXPECT_TRUE(HvacAcOnlyButtonVisible.value());
    EXPECT_FALSE(HvacAcHeatButtonVisible.value());
    // State 1 asks for 2, and the other three states ask for 1. State 1 is placed last so that its
    // answer leaves the compressor at 2 for the checks after the loop.
    for (const auto& [state, request] : {std::pair{0, 1}, std::pair{2, 1}, std::pair{3, 1}, std::pair{1, 2}}) {
        SCOPED_TRACE(state);
        SetPool(IndCompStng, state);
        EXPECT_TRUE(ac.handleEvent(9410));
        EXPECT_EQ(take(), Texts{"set 8 {1682=" + std::to_string(request) + " 1683=1}"});
    }
    // The last press found 1; the responder switched the compressor on.
    EXPECT_EQ(IndCompStng.value(), 2);
    EXPECT_EQ(HvacAcButtonState.value(), 2);
    EXPECT_FALSE(ac.handleEvent(9405));
}

TEST_F(ClimateAirCondition, ACombinedButtonCyclesHeatAcAndOff) {
    ClimateCalibrations combined("COMBINED_AC_AND_HEAT_BUTTON_PRESENT:1\n");
    HvacScreenBase::HVACAirCondition ac(hvac_type::AirCondition);
    Shown shown(ac, IndHtgACSet, IndCompStng);
    EXPECT_TRUE(HvacAcHeatButtonVisible.value());
    EXPECT_FALSE(HvacAcOnlyButtonVisible.value());
    struct Step {
        int text, state;
    };
    // The three presses send the same request, 1780=1. The responder moves the mode on each time,
    // so a step depends on the one before it: state 1, then 2, then back to 0.
    for (const Step& step : {Step{3190, 1}, Step{3150, 2}, Step{3151, 0}}) {
        SCOPED_TRACE(step.text);
        EXPECT_TRUE(ac.handleEvent(9410));
        EXPECT_EQ(take(), Texts{"set 8 {1780=1}"});
        EXPECT_EQ(HvacAcHeatText.value(), GetCatalogueText(step.text));
        EXPECT_EQ(HvacAcButtonState.value(), step.state);
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
    }
}

TEST_F(ClimateAirCondition, WithoutEitherButtonNothingIsShown) {
    ClimateCalibrations none("");
    // Values the handler would not produce here, so that any write by updateDisp shows up as a
    // difference.
    HvacAcButtonState.set(7);
    HvacAcOnlyButtonVisible.set(true);
    HvacAcHeatText.set("kept");
    HvacScreenBase::HVACAirCondition ac(hvac_type::AirCondition);
    Shown shown(ac, IndHtgACSet, IndCompStng);
    // Changing a bound item runs updateDisp a second time, so the checks cover a later change as
    // well as the first display.
    SetPool(IndHtgACSet, 2);
    EXPECT_EQ(HvacAcButtonState.value(), 7);
    EXPECT_TRUE(HvacAcOnlyButtonVisible.value());
    EXPECT_EQ(HvacAcHeatText.value(), "kept");
    // These items outlive the test, so the marker values are taken out again for whichever test
    // runs next.
    HvacAcButtonState.set(0);
    HvacAcOnlyButtonVisible.set(false);
    HvacAcHeatText.set("");
}

}  // namespace

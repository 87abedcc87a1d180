// Recirculation, sync, auto, defrost, power and rear controls: each button
// sends its one toggle request, the responder answers, and the shown state
// follows the indication.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "handler_fixture.h"
#include "support/log_capture.h"

namespace {

using talvo::test::ClimateCalibrations;
using talvo::test::SetPool;
using talvo::test::Shown;
using talvo::test::Texts;
using vz::csm::HvacScreenBase;
using Handler = HvacScreenBase::HvacHandler;

// Handlers are built directly, without a screen around them. A press goes in through handleEvent,
// the responder turns the request into a new indication, and a Shown redraws the handler from it,
// so the state items checked here are the result of the whole loop.
class ClimateToggles : public talvo::test::ClimateHandlerFixture {};

TEST_F(ClimateToggles, EachButtonSendsItsToggleAndTheStateFollows) {
    struct Case {
        const char* name;
        // A factory and not a ready handler, so that each one is built inside the loop, after the
        // pools have been reset.
        std::function<std::unique_ptr<Handler>()> make;
        // Binds the handler to the indications it depends on, which differ by row: auto needs two
        // pools, the others one.
        std::function<std::unique_ptr<Shown>(Handler&)> show;
        int event;
        Texts sent;
        // A reference, because the row must watch the very item that the handler writes.
        plix::Bindable<int>& state;
    };
    const Case cases[] = {
        {"sync", [] { return std::make_unique<HvacScreenBase::HvacSync>(hvac_type::Sync); },
         [](Handler& h) { return std::make_unique<Shown>(h, IndSYNC_All); }, 9411, {"1786=1"}, HvacSyncState},
        {"auto", [] { return std::make_unique<HvacScreenBase::HvacAuto>(hvac_type::Auto); },
         [](Handler& h) { return std::make_unique<Shown>(h, IndBlwStngStFrt, IndAirDstFL); }, 21321,
         {"set 8 {1684=1}"}, HvacAutoState},
        {"front defrost", [] { return std::make_unique<HvacScreenBase::HvacDefrost>(hvac_type::FrontDefrost); },
         [](Handler& h) { return std::make_unique<Shown>(h, IndAirDstFL); }, 21323, {"set 8 {1691=1}"},
         HvacFrontDefrostState},
        {"rear defrost", [] { return std::make_unique<HvacScreenBase::HvacDefrost>(hvac_type::RearDefrost); },
         [](Handler& h) { return std::make_unique<Shown>(h, IndRrWndDfgStng); }, 21324, {"1783=1"},
         HvacRearDefrostState},
        {"power", [] { return std::make_unique<HvacScreenBase::HvacPower>(hvac_type::Power); },
         [](Handler& h) { return std::make_unique<Shown>(h, IndFrtHVAC_On); }, 21320, {"set 8 {1685=1}"},
         HvacPowerState},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        talvo::test::ResetClimatePools();
        const auto handler = c.make();
        // Declared after the handler, so it is destroyed first. It works on a reference to that
        // handler and must not outlive it.
        const auto shown = c.show(*handler);
        // Checked before the press, so that the 1 further down can only come from the press and
        // its answer.
        EXPECT_EQ(c.state.value(), 0);
        EXPECT_TRUE(handler->handleEvent(c.event));
        EXPECT_EQ(take(), c.sent);
        EXPECT_EQ(c.state.value(), 1);
        // Each request is a pulse: the "no action" follows 12 ticks later.
        EXPECT_EQ(ticksUntilSent(), 12);
        // Removes the "no action" request; otherwise the check for an empty list after the foreign
        // button would fail.
        take();
        // Any other button is left to the screen.
        EXPECT_FALSE(handler->handleEvent(9405));
        EXPECT_TRUE(take().empty());
    }
    HvacScreenBase::HvacDefrost front(hvac_type::FrontDefrost);
    EXPECT_FALSE(front.handleEvent(21324));
    // The type passed to the constructor decides which button is taken, not the class alone: a
    // HvacSync built with the Auto type refuses 9411.
    HvacScreenBase::HvacSync notSync(hvac_type::Auto);
    EXPECT_FALSE(notSync.handleEvent(9411));
    EXPECT_TRUE(take().empty());
}

TEST_F(ClimateToggles, AutoIsLitOnlyWhenBlowerAndDistributionAreBothAutomatic) {
    HvacScreenBase::HvacAuto autoButton(hvac_type::Auto);
    Shown shown(autoButton, IndBlwStngStFrt, IndAirDstFL);
    // The value 1 stands for automatic in both pools. The lit pair comes first, so the two rows
    // after it also show that one manual setting is enough to put the light out.
    for (const auto& [blower, distribution, lit] : {std::tuple{1, 1, 1}, std::tuple{1, 4, 0}, std::tuple{2, 1, 0}}) {
        SetPool(IndBlwStngStFrt, blower);
        SetPool(IndAirDstFL, distribution);
        EXPECT_EQ(HvacAutoState.value(), lit) << blower << "/" << distribution;
    }
}

TEST_F(ClimateToggles, SyncShowsTheLeftLevelOnTheRight) {
    HvacScreenBase::HvacSync sync(hvac_type::Sync);
    IndTmpStngLvlFL.set(20);
    IndTmpStngLvlFR.set(25);
    IndSYNC_All.set(true);
    sync.updateDisp();
    // The left level 20 replaces the right 25 in the indication pool itself, not just in a text.
    // This is a local change: the empty take() below confirms that no request is sent for it.
    EXPECT_EQ(IndTmpStngLvlFR.value(), 20);
    EXPECT_EQ(HvacSyncState.value(), 1);
    EXPECT_TRUE(take().empty());
}

TEST_F(ClimateToggles, RecirculationSetsTheImagesOfTheZoneLayout) {
    struct Case {
        const char* calibration;
        int setting;
        Texts images;
    };
    // The zone count picks the image element and its picture family, and the setting picks between
    // normal (1) and selected (2). The pressed picture goes out as a second call and does not
    // depend on the setting.
    const Case cases[] = {
        {"KeHVC_Cnt_CfgNumOfFrontZones:2\n", 1,
         {"img_recirculate_normal, 11/btn_icn_recirculated_air_crossover_normal.png, 0, 0",
          "img_recirculate_normal, 11/btn_icn_recirculated_air_crossover_pressed.png, 1, 0"}},
        {"KeHVC_Cnt_CfgNumOfFrontZones:2\n", 2,
         {"img_recirculate_normal, 11/btn_icn_recirculated_air_crossover_selected.png, 0, 0",
          "img_recirculate_normal, 11/btn_icn_recirculated_air_crossover_pressed.png, 1, 0"}},
        {"KeHVC_Cnt_CfgNumOfFrontZones:1\n", 2,
         {"img_circulate_suv_normal, 11/btn_bottom_hvac_crossover_recirculated_w_selected.png, 0, 0",
          "img_circulate_suv_normal, 11/btn_bottom_hvac_crossover_recirculated_w_pressed.png, 1, 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.calibration << c.setting);
        // Set up before the handler is built and dropped at the end of each pass, so that one
        // row's zone count does not reach the next.
        ClimateCalibrations calibrations(c.calibration);
        HvacScreenBase::HvacRecirculation recirculation(hvac_type::Recirculation);
        SetPool(IndRecircStng, c.setting);
        // Cleared right before the draw, so that only the calls made by updateDisp are compared.
        rhmi.clearCalls();
        recirculation.updateDisp();
        EXPECT_EQ(rhmi.callsTo("setImageURL"), c.images);
    }

    ClimateCalibrations dual("KeHVC_Cnt_CfgNumOfFrontZones:2\n");
    HvacScreenBase::HvacRecirculation recirculation(hvac_type::Recirculation);
    SetPool(IndRecircStng, 0);
    Shown shown(recirculation, IndRecircStng);
    rhmi.clearCalls();
    // Makes each image call fail. The press moves the setting from 0 to 2 and causes one redraw,
    // which must report both failures: a failed normal image does not stop the attempt at the
    // focus image.
    rhmi.setResult("setImageURL", -1);
    EXPECT_TRUE(recirculation.handleEvent(9405));
    EXPECT_EQ(take(), Texts{"set 9 {1701=1}"});
    EXPECT_EQ(IndRecircStng.value(), 2);
    EXPECT_EQ(rhmi.callsTo("inspectResult"), (Texts{"-1, setImageURL, updateDisp NormalURL failed, null",
                                                    "-1, setImageURL, updateDisp FocusURL failed, null"}));
}

TEST_F(ClimateToggles, RearControlsFollowTheRearZoneCountAndOpenTheRearApplication) {
    {
        ClimateCalibrations twoRear("Number_of_Rear_Temp_Zones:2\n");
        HvacScreenBase::HvacRearControls rear(hvac_type::RearControls);
        rear.updateDisp();
        EXPECT_FALSE(HvacRearControlsVisible.value());
    }
    // The block above has ended the two-zone calibration, so the two settings never overlap. With
    // two rear zones the button is hidden, with one it is shown.
    ClimateCalibrations oneRear("Number_of_Rear_Temp_Zones:1\n");
    HvacScreenBase::HvacRearControls rear(hvac_type::RearControls);
    rear.updateDisp();
    EXPECT_TRUE(HvacRearControlsVisible.value());
    talvo::test::LogCapture log;
    EXPECT_FALSE(rear.handleEvent(21312));
    EXPECT_TRUE(rear.handleEvent(21311));
    // This button opens an application and sends no vehicle signal, so the log line is the
    // evidence of the request and take() stays empty.
    EXPECT_TRUE(log.containsSubstring("[AppChannelAdapter] sendRequestToAndroid, App, 6"));
    EXPECT_TRUE(take().empty());
}

}  // namespace

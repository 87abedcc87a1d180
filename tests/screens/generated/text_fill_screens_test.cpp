// The screens whose labels carry values: catalogue texts from the renderer or
// plural forms from the compiled-in catalogue, with "%1$s" (and "%2$s") filled
// by plain replacement; and the other rows of those screens.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "screens/data/data_items.h"
#include "text/text_front_end.h"
#include "generated_screens_fixture.h"

namespace {

using talvo::test::FakeRhmi;

void ResetTextFillItems() {
    SetPluralLanguage(8);  // North American English
    OutletsFeatureName.set(std::string());
    SelectedRemoteName.set(std::string());
    CompanionAppName.set(std::string());
    RangeReservePercentText.set(std::string());
    ProjectedRangeMiles.set(0);
    RemoteNameCharsLeft.set(0);
    RemoteNameCharsLeftCategory.set(0);
    SSVI_AutoShtdnTmr.set(0);
    RemainingTimePluralCategory.set(0);
    PinToStartNotePluralCategory.set(0);
    VirtKeyPinToStrtRmnAtmp.set(0);
    VirtKeyPinToStrtRmnScrnSpcfcTm.set(0);
    VirtKeyPinToStrtVldPINMaxTm.set(0);
    PinToStartKeyState3.set(0);
    PinToStartEntryStatus1.set(static_cast<vz::csm::ePinStatus>(0));
    OutletsSessionHours.set(0);
    OutletsSessionMinutes.set(0);
    OutletOperating.set(false);
    PeekInTimerSet.set(false);
    AddHourButtonState.set(0);
    PPMShwVehOffSwMnReqd.set(false);
    PPMShwVehOffSwRedntReqd.set(false);
    SpeedLockoutActive.set(false);
    ApaConnectingActivity.set(0);
    TrailerCalibrationProgress.set(0);
    TrailerCalibrationSpeedText.set(std::string());
}

class TextFillScreensTest : public talvo::test::GeneratedScreensFixture<ResetTextFillItems> {
protected:
    // The label texts set since the last clear, as "label: text".
    std::vector<std::string> labels() const {
        std::vector<std::string> out;
        for (const FakeRhmi::Call& call : fake.calls()) {
            if (call.operation != "setLabelText" && call.operation != "setGroupLabelText") continue;
            out.push_back(call.arguments);
        }
        return out;
    }
    std::vector<std::string> labelsAfter(const std::function<void()>& change) {
        fake.clearCalls();
        change();
        return labels();
    }
    std::vector<std::string> labelsAtShow(const char* id) {
        show(id);
        return labels();
    }
};

// The single fill: every "%1$s" of the renderer's text takes the value, which
// is never read again; no text gives an empty label, still logged.
TEST_F(TextFillScreensTest, TheSingleFillReplacesEveryPlaceholderOnce) {
    const std::string label = "virtualcontrols_1_0_v_outletsSnackbar_csm";
    struct Case {
        const char* text;  // the renderer's text; null: none
        const char* value;
        const char* shown;
    };
    const Case cases[] = {
        {"%1$s is on. Turn %1$s off?", "Outlets", "Outlets is on. Turn Outlets off?"},
        {"Turn %1$s off?", "%1$s and %2$s", "Turn %1$s and %2$s off?"},
        {"Turn %1$s off?", "", "Turn  off?"},
        {"No value here", "Outlets", "No value here"},
        {"%1$", "Outlets", "%1$"},
        {nullptr, "Outlets", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "null");
        fake.hooks.getLocalizedText = [&c, &label](const char* id) -> const char* {
            return id == label ? c.text : "?";
        };
        OutletsFeatureName.set(c.value);
        EXPECT_EQ(labelsAtShow("6112"), std::vector<std::string>{label + ", 0, " + c.shown});
        EXPECT_TRUE(capture.contains("[setLabelText] " + label + ", " + c.shown));
        plix::BindableScreenLogic::onScreenHidden("6112");
    }
    fake.hooks.getLocalizedText = nullptr;
    // Hidden: a change of the source sets nothing.
    EXPECT_TRUE(labelsAfter([] { OutletsFeatureName.set("Power"); }).empty());
}

// Each screen's labels are filled from their own source, in binding order, at
// show and again on each change; a set with the same value does nothing.
TEST_F(TextFillScreensTest, EachLabelIsFilledFromItsSource) {
    fake.setLocalizedText("virtualcontrols_1_14_4_4V_dialogHeader_csm", "Head %1$s");
    fake.setLocalizedText("virtualcontrols_1_14_4_4_dialogBody_csm", "Body %1$s");
    fake.setLocalizedText("apa_4_13_UnableToConnectDesc_csm", "Open %1$s, then %1$s again");
    fake.setLocalizedText("safetysystems_2_6_2_CalibrationPercentage1_csm", "%1$s %");
    fake.setLocalizedText("safetysystems_2_6_2_Calibrationmessage1_KMPH_csm", "Drive at %1$s");
    fake.setLocalizedText("virtualcontrols_1_3_10_2_V_ObliqaDialog_csm", "Use %1$s");
    struct Case {
        const char* screen;
        std::function<void()> change;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"6128",
         [] { OutletsFeatureName.set("Outlets"); },
         {"virtualcontrols_1_14_4_4V_dialogHeader_csm, 0, Head Outlets",
          "virtualcontrols_1_14_4_4_dialogBody_csm, 0, Body Outlets"}},
        {"7014",
         [] { CompanionAppName.set("Park App"); },
         {"apa_4_13_UnableToConnectDesc_csm, 0, Open Park App, then Park App again"}},
        {"8030",
         [] { TrailerCalibrationProgress.set(-5); },
         {"safetysystems_2_6_2_CalibrationPercentage1_csm, 0, -5 %"}},
        {"8030",
         [] { TrailerCalibrationSpeedText.set("31 MPH"); },
         {"safetysystems_2_6_2_Calibrationmessage1_KMPH_csm, 0, Drive at 31 MPH"}},
        {"8032", [] { TrailerCalibrationSpeedText.set("31 MPH"); }, {}},
        {"6160", [] { DiagonalDriveDialogModeName.set("Crab walk"); }, {"virtualcontrols_1_3_10_2_V_ObliqaDialog_csm, 0, Use Crab walk"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        show(c.screen);
        EXPECT_EQ(labelsAfter(c.change), c.labels);
        EXPECT_TRUE(labelsAfter(c.change).empty());
        plix::BindableScreenLogic::onScreenHidden(c.screen);
        ResetTextFillItems();
        DiagonalDriveDialogModeName.set(std::string());
    }
    // At show the calibration screen pushes the bar, then its two labels.
    EXPECT_EQ(show("8030"),
              (std::vector<std::string>{"setProgressBar(8030_img_calibration_progressbar, 0)",
                                        "getLocalizedText(safetysystems_2_6_2_Calibrationmessage1_KMPH_csm)",
                                        "setLabelText(safetysystems_2_6_2_Calibrationmessage1_KMPH_csm, 0, Drive at )",
                                        "getLocalizedText(safetysystems_2_6_2_CalibrationPercentage1_csm)",
                                        "setLabelText(safetysystems_2_6_2_CalibrationPercentage1_csm, 0, 0 %)"}));
}

// The double fill replaces "%1$s" before "%2$s"; a change of either source
// refills the whole line, and of the miles alone both lines that show them.
TEST_F(TextFillScreensTest, TheDoubleFillTakesTheFirstValueFirst) {
    const std::string line = "virtualcontrols_1_14_2_percentMile_csm";
    fake.setLocalizedText("virtualcontrols_1_14_2V_dynamicMileageNumber_csm", "%1$s mi");
    struct Case {
        const char* text;
        const char* percent;
        const char* shown;
    };
    const Case cases[] = {
        {"%1$s% | %2$s mi", "--", "--% | 0 mi"},
        {"only %2$s mi", "40", "only 0 mi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fake.setLocalizedText(line, c.text);
        RangeReservePercentText.set(c.percent);
        for (const char* screen : {"6113", "6114"}) {
            SCOPED_TRACE(screen);
            show(screen);
            std::vector<std::string> shown;
            for (const std::string& text : labels())
                if (text.rfind(line, 0) == 0) shown.push_back(text);
            EXPECT_EQ(shown, std::vector<std::string>{line + ", 0, " + c.shown});
            plix::BindableScreenLogic::onScreenHidden(screen);
        }
    }
    fake.setLocalizedText(line, "%1$s% | %2$s mi");
    RangeReservePercentText.set("40");
    show("6114");
    EXPECT_EQ(labelsAfter([] { ProjectedRangeMiles.set(120); }),
              (std::vector<std::string>{"virtualcontrols_1_14_2V_dynamicMileageNumber_csm, 0, 120 mi",
                                        line + ", 0, 40% | 120 mi"}));

    fake.setLocalizedText("virtualcontrols_1_14_5_sessionTime_csm", "%1$s h %2$s min");
    OutletsSessionHours.set(1);
    OutletsSessionMinutes.set(5);
    show("6116");
    const std::string session = "virtualcontrols_1_14_5_sessionTime_csm, 0, ";
    const std::vector<std::string> atShow = labels();
    EXPECT_EQ(std::count(atShow.begin(), atShow.end(), session + "1 h 5 min"), 1);
    EXPECT_EQ(labelsAfter([] { OutletsSessionMinutes.set(6); }), std::vector<std::string>{session + "1 h 6 min"});
}

// Plural labels take the form of their category item from the compiled-in
// catalogue and the count in place of "%1$s"; bound to both items, they are
// set once at show and again on a change of either.
TEST_F(TextFillScreensTest, PluralLabelsFollowCountAndCategory) {
    const std::string extend = "virtualcontrols_1_6_6_5_f_extendTimeout_csm, 0, ";
    SSVI_AutoShtdnTmr.set(1);
    RemainingTimePluralCategory.set(1);
    EXPECT_EQ(labelsAtShow("6099"), std::vector<std::string>{extend + "Extend by 1 minute"});
    EXPECT_EQ(labelsAfter([] { SSVI_AutoShtdnTmr.set(5); }), std::vector<std::string>{extend + "Extend by 5 minute"});
    EXPECT_EQ(labelsAfter([] { RemainingTimePluralCategory.set(0); }),
              std::vector<std::string>{extend + "Extend by 5 minutes"});
    // A category outside 0 to 5 has no form: the label is emptied.
    EXPECT_EQ(labelsAfter([] { RemainingTimePluralCategory.set(-1); }), std::vector<std::string>{extend});
    EXPECT_EQ(labelsAfter([] { RemainingTimePluralCategory.set(6); }), std::vector<std::string>{extend});

    RemoteNameCharsLeft.set(1);
    RemoteNameCharsLeftCategory.set(1);
    EXPECT_EQ(labelsAtShow("6041").front(), "virtualcontrols_1_5_6_1_OptionCharCount_csm, 0, 1 character");

    // The hours label of the outlets start screen gives the hours chosen
    // (it showed the form itself, "%1$s hour").
    const std::string hours = "virtualcontrols_1_14_hours_csm, 0, ";
    SelectedTimerHours.set(1);
    KeepOnHoursPluralCategory.set(1);
    const std::vector<std::string> start = labelsAtShow("6113");
    EXPECT_NE(std::find(start.begin(), start.end(), hours + "1 hour"), start.end());
    EXPECT_EQ(labelsAfter([] { SelectedTimerHours.set(5); }), std::vector<std::string>{hours + "5 hour"});
    EXPECT_EQ(labelsAfter([] { KeepOnHoursPluralCategory.set(0); }), std::vector<std::string>{hours + "5 hours"});
}

// The pin-to-start screen: 36 rows at show; its three counted notes share the
// category and are set again in row order when it changes.
TEST_F(TextFillScreensTest, ThePinToStartNotesShareTheirPluralCategory) {
    VirtKeyPinToStrtRmnScrnSpcfcTm.set(1);
    VirtKeyPinToStrtVldPINMaxTm.set(1);
    VirtKeyPinToStrtRmnAtmp.set(3);
    CompanionAppName.set("Park App");
    fake.setLocalizedText("choreography_9_1F_ForgotPINNote_csm", "Open %1$s. Forgot it? Ask %1$s.");
    std::vector<std::string> pushes = show("6091");
    pushes.erase(std::remove_if(pushes.begin(), pushes.end(),
                                [](const std::string& p) { return p.rfind("getLocalizedText(", 0) == 0; }),
                 pushes.end());
    ASSERT_EQ(pushes.size(), 36u);
    EXPECT_EQ(pushes[0], "setWidgetAlpha(choreography_9_2F_TooManyAttempts_csm, 0)");
    EXPECT_EQ(pushes[1], "setLabelText(choreography_9_2F_TooManyAttempts_csm, 0, Too many attempts. Try again in 1 minutes.)");
    EXPECT_EQ(pushes[4], "setLabelText(choreography_9_1F_ForgotPINNote_csm, 0, Open Park App. Forgot it? Ask Park App.)");
    EXPECT_EQ(pushes[35], "setGroupElementStateSelector(img_keypad_bg6, settings_keypad_6_csm, 0)");

    EXPECT_EQ(labelsAfter([] { PinToStartNotePluralCategory.set(1); }),
              (std::vector<std::string>{
                  "choreography_9_2F_TooManyAttempts_csm, 0, Too many attempts. Try again in 1 minute.",
                  "choreography_9_5F_TimerExpired_csm, 0, Time expired. Try again in 1 minute.",
                  "choreography_9_1F_IncorrectPassCode_csm, 0, Incorrect passcode. 3 attempt left."}));
    EXPECT_EQ(labelsAfter([] { VirtKeyPinToStrtRmnAtmp.set(2); }),
              std::vector<std::string>{"choreography_9_1F_IncorrectPassCode_csm, 0, Incorrect passcode. 2 attempt left."});
    EXPECT_EQ(pushesAfter([] { PinToStartKeyState3.set(1); }),
              (std::vector<std::string>{"setGroupElementStateSelector(img_keypad_bg3, img_keypad_btn3, 1)",
                                        "setGroupElementStateSelector(img_keypad_bg3, settings_keypad_3_csm, 1)"}));
    EXPECT_EQ(pushesAfter([] { PinToStartEntryStatus1.set(static_cast<vz::csm::ePinStatus>(3)); }),
              std::vector<std::string>{"setStateSelector(img_error_btn1, 3)"});
    // A value the user typed is shown literally.
    EXPECT_EQ(labelsAfter([] { CompanionAppName.set("%1$s"); }),
              std::vector<std::string>{"choreography_9_1F_ForgotPINNote_csm, 0, Open %1$s. Forgot it? Ask %1$s."});
}

// The remote options title shows the remote's name, and the wake placeholder
// takes the number the name begins with, held to the int range.
TEST_F(TextFillScreensTest, TheRemoteNameGivesTitleAndPlaceholderState) {
    fake.setLocalizedText("virtualcontrols_1_5_6_OptionsTitle_csm", "%1$s options");
    show("6035");
    struct Case {
        const char* name;
        int state;
    };
    const Case cases[] = {
        {"-7abc", -7},         {"12 Garage", 12},     {"  3", 3}, {"Garage", 0}, {"", 0},
        {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"%1$s", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectedRemoteName.set("x");
        EXPECT_EQ(pushesAfter([&c] { SelectedRemoteName.set(c.name); }),
                  (std::vector<std::string>{
                      "getLocalizedText(virtualcontrols_1_5_6_OptionsTitle_csm)",
                      std::string("setLabelText(virtualcontrols_1_5_6_OptionsTitle_csm, 0, ") + c.name + " options)",
                      "setGroupElementStateSelector(grp_placeholder_WakeScreen, img_placeholder_WakeScreen, " +
                          std::to_string(c.state) + ")"}));
    }
}

// Each page of a remote's options, its name and its automatic opening and
// closing, carries the remote's name in its title, at show and on a change.
TEST_F(TextFillScreensTest, EveryRemoteOptionsTitleCarriesTheRemotesName) {
    struct Case {
        const char* screen;
        const char* title;
        const char* text;  // the project's text of the title
        const char* garage;
        const char* gate;
    };
    const Case cases[] = {
        {"6035", "virtualcontrols_1_5_6_OptionsTitle_csm", "%1$s options", "Garage options", "Gate options"},
        {"6041", "virtualcontrols_1_5_6_1_OptionNameTitle_csm", "Name %1$s", "Name Garage", "Name Gate"},
        {"6042", "virtualcontrols_1_5_6_2_RemoteAutoTitle_csm", "%1$s: automatic opening and closing",
         "Garage: automatic opening and closing", "Gate: automatic opening and closing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        fake.setLocalizedText(c.title, c.text);
        SelectedRemoteName.set("Garage");
        const std::vector<std::string> shown = labelsAtShow(c.screen);
        EXPECT_NE(std::find(shown.begin(), shown.end(), std::string(c.title) + ", 0, " + c.garage), shown.end());
        EXPECT_EQ(labelsAfter([] { SelectedRemoteName.set("Gate"); }),
                  std::vector<std::string>{std::string(c.title) + ", 0, " + c.gate});
        plix::BindableScreenLogic::onScreenHidden(c.screen);
    }
}

// The other rows of these screens: one change reaches exactly these widgets.
TEST_F(TextFillScreensTest, OneChangeReachesTheBoundWidgets) {
    expectChanges({
        {"6110",
         [] { PPMShwVehOffSwRedntReqd.set(true); },
         {"setWidgetAlpha(choreography_9_4F_PressStartStopButton_csm, 0)",
          "setWidgetAlpha(choreography_9_3F_PressStartStopButton_csm, 100)"}},
        {"7013", [] { ApaConnectingActivity.set(100); }, {"startActivityIndicator(img_progress_activity, 100)"}},
        {"6159",
         [] { SpeedLockoutActive.set(true); },
         {"setWidgetAlpha(virtualcontrols_1_3_10_v_rearSteering_csm, 0)",
          "setWidgetAlpha(virtualcontrols_0_0_detailsUnavailable_csm, 100)",
          "setWidgetAlpha(img_controls_icn_rear_steering, 0)"}},
        // The add-hour button keeps its visibility whatever its state.
        {"6115", [] { AddHourButtonState.set(3); },
         {"setGroupElementStateSelector(grp_add_1hour_button, img_add_1hour_btn, 3)"}},
        {"6115",
         [] { OutletOperating.set(true); },
         {"setWidgetAlpha(virtualcontrols_1_14_4_chargePort_csm, 100)", "setWidgetAlpha(img_charge_port_icon, 100)",
          "setWidgetAlpha(dyn_virtualcontrols_1_14_4_status_chargerport_csm, 100)",
          "setWidgetAlpha(virtualcontrols_1_14_4_powerLimitNumber1_csm, 100)",
          "setWidgetAlpha(virtualcontrols_1_14_4_powerLimit_csm, 100)",
          "setWidgetAlpha(6115_img_charge_port_pogressbar, 100)"}},
    });
    // At show: the busy indicator stops while the item is 0; the persistent
    // bar shows its background and control icon (state 1), the other icons not;
    // the lane-keep icon takes its item's start value, 2 (not active).
    const std::vector<std::string> connecting = show("7013");
    EXPECT_NE(std::find(connecting.begin(), connecting.end(), "stopActivityIndicator(img_progress_activity)"),
              connecting.end());
    EXPECT_EQ(show("6078"),
              (std::vector<std::string>{
                  "setWidgetAlpha(img_settings_launcher_icon, 0)", "setStateSelector(img_settings_launcher_icon, 0)",
                  "setWidgetAlpha(img_persistent_controls_voc_lane_keep_assist, 0)",
                  "setStateSelector(img_persistent_controls_voc_lane_keep_assist, 2)",
                  "setWidgetAlpha(img_expanded_arrow, 0)", "setStateSelector(img_expanded_arrow, 0)",
                  "setWidgetAlpha(img_bg, 100)", "setWidgetAlpha(img_persistent_controls_control_icon, 100)",
                  "setStateSelector(img_persistent_controls_control_icon, 1)",
                  "setWidgetAlpha(img_persistent_controls_lights_headlights, 0)"}));
    EXPECT_EQ(show("6100"), (std::vector<std::string>{"setWidgetAlpha(img_bg_vc_black, 100)",
                                                      "setStateSelector(img_bg_vc_black, 0)",
                                                      "setWidgetAlpha(img_bg_half_black, 0)"}));
}

}  // namespace

// The virtual-controls screens with plain tables: what one change of an
// item reaches on a shown screen, in binding order, and where the shared
// frame rows land in a show.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "screens/data/data_items.h"
#include "generated_screens_fixture.h"

namespace {

using talvo::test::FakeRhmi;
using talvo::test::Pushes;

// The items these screens bind, at the values a fresh program has.
void ResetVirtualControlsItems() {
    // Every value set in the tables below differs from its start value here: headlights go from 1
    // to 3, liftgate from 1 to 2, brightness from 100 to 90. A new start value must keep that
    // difference, so that each case stays a real change.
    OutsideVirtualSwitchDisplay.set(true);
    NoIviStateActive.set(false);
    OpdSettingsFromSnackbar.set(false);
    SpeedLockoutActive.set(false);
    // The numbered states are written as casts from plain integers, so a case can also use values
    // with no named constant in this file, such as the -1 of the traction case.
    TractionControlMode.set(static_cast<vz::csm::eVirtualControlTraction>(3));
    HudSwitchedOff.set(false);
    HudBrightness.set(100);
    HeadlightSelection.set(1);
    ChildSafetyLockSelection.set(static_cast<vz::inc::vdata::VCCSLS_CurrSeltnVal>(0));
    LiftgateOpeningSetting.set(static_cast<vz::inc::vdata::PwrRrClsrCstCurrSetVal>(1));
    LaneKeepAssistState.set(0);
    // The name starts empty so that the text "Winch" in the 6133 case is the first one its label
    // gets.
    AuxSwitch1Name.set(std::string());
    VolumeProgressFrame.set(0);
    NightVisionContrastLevel.set(static_cast<vz::inc::vdata::NtVsnVidCntrstSts>(0));
    AutoHoldSelection.set(0);
    CompetitiveModeConfigured.set(false);
}

using VirtualControlsScreensTest = talvo::test::GeneratedScreensFixture<ResetVirtualControlsItems>;

// Each row holds a screen id, a change and the complete list of pushes expected from it. The lists
// pin the order as well as the content, so reordering a screen's bindings fails here even when the
// same widgets are reached.
TEST_F(VirtualControlsScreensTest, OneChangeReachesEveryBoundWidgetInBindingOrder) {
    // Numbers are expected at the renderer exactly as they were set: traction -1, child lock 7 and
    // volume frame -5 appear unclamped in the calls. Booleans become alphas of 0 or 100, and the
    // direction depends on the widget: switching the head-up display off sends twelve widgets to 0
    // and its disabled text to 100. The second 6012 row has an empty list, which checks that an
    // item can change without that screen pushing anything.
    expectChanges({
        {"6012",
         [] { TractionControlMode.set(static_cast<vz::csm::eVirtualControlTraction>(-1)); },
         {"setStateSelector(virtualcontrols_1_0_e_traction_esc_off_csm, -1)",
          "setStateSelector(virtualcontrols_1_0_e_traction_on_csm, -1)",
          "setStateSelector(img_radio_button_traction_Off, -1)",
          "setStateSelector(virtualcontrols_1_3_0_1_1_TractionCompetitive_csm, -1)",
          "setStateSelector(virtualcontrols_1_3_0_1_TractionOff_csm, -1)",
          "setStateSelector(img_radio_button_competitive_on, -1)",
          "setStateSelector(img_radio_button_traction_esc_on, -1)",
          "setStateSelector(img_radio_button_traction_esc_off, -1)"}},
        {"6012", [] { OutsideVirtualSwitchDisplay.set(false); }, {}},
        {"6059",
         [] { HudSwitchedOff.set(true); },
         {"setWidgetAlpha(img_brightness_increment, 0)", "setWidgetAlpha(virtualcontrols_1_1_HUDheight_csm, 0)",
          "setWidgetAlpha(img_rotation_left, 0)", "setWidgetAlpha(img_brightness_decrement, 0)",
          "setWidgetAlpha(virtualcontrols_1_1_1_hudDisabled_csm, 100)",
          "setWidgetAlpha(6059_img_brightness_pogressbar, 0)",
          "setWidgetAlpha(virtualcontrols_1_1_HUDbrightness_csm, 0)", "setWidgetAlpha(img_rotation_right, 0)",
          "setWidgetAlpha(img_height_increment, 0)", "setWidgetAlpha(6059_img_rotation_pogressbar, 0)",
          "setWidgetAlpha(6059_img_height_pogressbar, 0)", "setWidgetAlpha(virtualcontrols_1_1_rotation_csm, 0)",
          "setWidgetAlpha(img_height_decrement, 0)"}},
        {"6059", [] { HudBrightness.set(90); }, {"setProgressBar(6059_img_brightness_pogressbar, 90)"}},
        {"6226",
         [] { HeadlightSelection.set(3); },
         {"setStateSelector(img_radio_button_headlight_auto, 3)", "setStateSelector(img_radio_button_headlight_off, 3)",
          "setStateSelector(virtualcontrols_1_0_u_PersHeadlightsOff_csm, 3)", "setStateSelector(img_headlight_on, 3)",
          "setStateSelector(img_headlight_parking, 3)", "setStateSelector(virtualcontrols_1_0_u_PersHeadlightsAuto_csm, 3)",
          "setStateSelector(img_radio_button_headlight_on, 3)",
          "setStateSelector(img_radio_button_headlight_parking, 3)"}},
        {"6005",
         [] { ChildSafetyLockSelection.set(static_cast<vz::inc::vdata::VCCSLS_CurrSeltnVal>(7)); },
         {"setStateSelector(virtualcontrols_1_2_0_1_ChildOff_csm, 7)", "setStateSelector(img_radio_button_on, 7)",
          "setStateSelector(virtualcontrols_1_2_0_1_ChildOn_csm, 7)", "setStateSelector(img_radio_button_off, 7)"}},
        {"6008",
         [] { LiftgateOpeningSetting.set(static_cast<vz::inc::vdata::PwrRrClsrCstCurrSetVal>(2)); },
         {"setStateSelector(virtualcontrols_1_2_0_4_liftgate_max_csm, 2)", "setStateSelector(img_radio_button_custom, 2)",
          "setStateSelector(img_radio_button_maxopen, 2)", "setStateSelector(virtualcontrols_1_2_0_4_liftgate_custom_csm, 2)",
          "setStateSelector(img_radio_button_Off_manual, 2)",
          "setStateSelector(virtualcontrols_1_2_0_4_liftgate_off_csm, 2)"}},
        {"6014",
         [] { SpeedLockoutActive.set(true); },
         {"setWidgetAlpha(virtualcontrols_1_3_2_f_AutoParkAssist_csm, 0)",
          "setWidgetAlpha(virtualcontrols_0_0_detailsUnavailable_csm, 100)", "setWidgetAlpha(img_auto_parking_assist, 0)"}},
        // The park-assist card's close image follows the no-IVI state alone, visible while it is true.
        {"6016", [] { NoIviStateActive.set(true); }, {"setWidgetAlpha(img_close, 100)"}},
        {"6015",
         [] {
             // Two sets form one change here, and each pushes at once. The first hides the exit
             // button and the close image, giving the two pushes of 0; the intermediate state is
             // therefore part of the expected list and the order of the two sets matters.
             NoIviStateActive.set(true);
             // The snackbar origin outweighs the no-IVI state: with both true, the same two
             // widgets return to 100.
             OpdSettingsFromSnackbar.set(true);
         },
         {"setWidgetAlpha(virtualcontrols_1_1_exitBtn_csm, 0)", "setWidgetAlpha(img_close, 0)",
          "setWidgetAlpha(virtualcontrols_1_1_exitBtn_csm, 100)", "setWidgetAlpha(img_close, 100)"}},
        {"6033",
         [] { OutsideVirtualSwitchDisplay.set(false); },
         {"setGroupElementAlpha(grp_placeholder_WakeScreen_mfc, virtualcontrols_1_0_4_wakeScreenExit_csm, 100)",
          "setWidgetAlpha(img_close, 0)", "setWidgetAlpha(grp_placeholder_WakeScreen, 100)",
          "setGroupElementAlpha(grp_placeholder_WakeScreen, img_placeholder_WakeScreen, 100)"}},
        // The plain variant's exit label follows the close image.
        {"6034",
         [] { NoIviStateActive.set(true); },
         {"setWidgetAlpha(virtualcontrols_1_0_4_wakeScreenExit_csm, 0)", "setWidgetAlpha(img_close, 0)"}},
        {"6138",
         [] { OutsideVirtualSwitchDisplay.set(false); },
         {"setWidgetAlpha(img_close, 0)",
          "setGroupElementAlpha(grp_placeholder_WakeScreen_mfc, virtualcontrols_1_0_4_wakeScreenExit_csm, 100)",
          "setGroupElementAlpha(grp_placeholder_WakeScreen, img_placeholder_WakeScreen, 100)",
          "setWidgetAlpha(grp_placeholder_WakeScreen, 100)"}},
        {"6150",
         [] { LaneKeepAssistState.set(2); },
         {"setStateSelector(img_radio_button_lane_off, 2)", "setStateSelector(virtualcontrols_1_4_0_1_DomeOn_csm, 2)",
          "setStateSelector(virtualcontrols_1_3_7_u_centering_csm, 2)",
          "setStateSelector(virtualcontrols_1_4_0_1_DomeOff_csm, 2)", "setStateSelector(img_radio_button_lane_on, 2)",
          "setStateSelector(dyn_bzsa_lable, 2)"}},
        {"6076",
         [] { AutoHoldSelection.set(2); },
         {"setStateSelector(img_radio_button_auto_hold_always_on, 2)", "setStateSelector(img_radio_button_auto_hold_off, 2)",
          "setStateSelector(virtualcontrols_1_3_HillOn_csm, 2)", "setStateSelector(img_radio_button_auto_hold_on, 2)",
          "setStateSelector(virtualcontrols_1_3_HillOff_csm, 2)",
          "setStateSelector(virtualcontrols_1_4_0_1_DomeOnAlways_csm, 2)"}},
        {"6133", [] { AuxSwitch1Name.set("Winch"); }, {"setLabelText(dyn_virtualcontrols_1_8_v_aux1, 0, Winch)"}},
        {"6141", [] { VolumeProgressFrame.set(-5); }, {"setAnimFrame(audio_progress, -5)"}},
        {"6170",
         [] { NightVisionContrastLevel.set(static_cast<vz::inc::vdata::NtVsnVidCntrstSts>(4)); },
         {"setStateSelector(img_contrast_decrease, 4)", "setStateSelector(img_contrast_increase, 4)"}},
    });
}

// The shared rows land where each screen's order puts them.
TEST_F(VirtualControlsScreensTest, SharedFrameRowsLandInEachScreensOrder) {
    // Set before any screen is shown, so the pushes of the show itself carry the false state:
    // wake-screen placeholder and exit label at 100, close image at 0.
    OutsideVirtualSwitchDisplay.set(false);
    // Only the first push is compared here, so the rest of this screen's list may change without
    // failing this line.
    EXPECT_EQ(show("6087").front(), "setStateSelector(virtualcontrols_1_5_0_1_Universal_Remote_csm, 0)");
    // This is also the first row 6033 pushes when the switch display changes while shown, so show
    // and change start at the same binding.
    EXPECT_EQ(show("6033").front(),
              "setGroupElementAlpha(grp_placeholder_WakeScreen_mfc, virtualcontrols_1_0_4_wakeScreenExit_csm, 100)");
    // The four wake-screen and close rows that 6033 pushes are spread among the fog rows here, at
    // places 1, 3, 7 and 8 of 13. Their order differs too: 6033 begins with the exit label, which
    // comes last of the four on this screen.
    const std::vector<std::string> expected6024 = {
        "setWidgetAlpha(grp_placeholder_WakeScreen, 100)",
        "setStateSelector(virtualcontrols_1_4_fogRear_csm, 0)",
        "setGroupElementAlpha(grp_placeholder_WakeScreen, img_placeholder_WakeScreen, 100)",
        "setGroupElementStateSelector(grp_placeholder_WakeScreen, img_placeholder_WakeScreen, 0)",
        "setStateSelector(img_radio_button_off, 0)",
        "setStateSelector(img_radio_button_on, 0)",
        "setWidgetAlpha(img_close, 0)",
        "setGroupElementAlpha(grp_placeholder_WakeScreen_mfc, virtualcontrols_1_0_4_wakeScreenExit_csm, 100)",
        "setStateSelector(virtualcontrols_1_4_0_6_FogRearOn_csm, 0)",
        "setStateSelector(virtualcontrols_1_4_0_6_FogRearOff_csm, 0)",
        "setWidgetAlpha(img_controls_icn_fog_rear, 100)",
        "setWidgetAlpha(virtualcontrols_0_0_detailsUnavailable_csm, 0)",
        "setWidgetAlpha(virtualcontrols_1_4_0_6_fog_csm, 100)",
    };
    // The whole vector is compared, so an additional, missing or moved push fails.
    EXPECT_EQ(show("6024"), expected6024);
    // The remote screens 6029 to 6032 push the same six values, in their own orders.
    std::vector<std::string> first = show("6029");
    // Sorting removes the order from the comparison but keeps duplicates, so a value pushed twice
    // by one screen would still be noticed.
    std::sort(first.begin(), first.end());
    // Each of the other three is compared with 6029, which makes that screen the reference; a
    // change to 6029 alone shows up as three failures.
    for (const char* id : {"6030", "6031", "6032"}) {
        SCOPED_TRACE(id);
        std::vector<std::string> pushes = show(id);
        std::sort(pushes.begin(), pushes.end());
        EXPECT_EQ(pushes, first);
    }
}

// Every screen of the set: a show and a hide give every node back, and
// afterwards no item reaches the renderer.
TEST_F(VirtualControlsScreensTest, EveryScreenHidesWithoutATrace) {
    // Taken before the first show, as the level the pool must return to.
    const std::size_t freeBefore = plix::FunctionTable::freeNodeCount();
    // All screens are shown before the first one is hidden, so their bindings hold nodes at the
    // same time and have to be released independently of each other.
    for (const char* id : vz::csm::GeneratedScreenSet::kScreenIds) plix::BindableScreenLogic::onScreenShown(id);
    // Without this check the equality below would also hold if the shows had bound nothing.
    EXPECT_LT(plix::FunctionTable::freeNodeCount(), freeBefore);
    // Hiding runs in the order of showing, not in reverse, so the nodes are not given back last
    // in, first out.
    for (const char* id : vz::csm::GeneratedScreenSet::kScreenIds) plix::BindableScreenLogic::onScreenHidden(id);
    // Equality catches both directions: a node kept by a screen leaves the count lower, one
    // returned twice could leave it higher.
    EXPECT_EQ(plix::FunctionTable::freeNodeCount(), freeBefore);
    // Drops what the shows and hides pushed, so the final check sees only calls caused by the sets
    // that follow.
    fake.clearCalls();
    // These six items drive widgets in the change table above, and each gets a value other than
    // its start value. A binding left behind by a hide would therefore have something to push.
    OutsideVirtualSwitchDisplay.set(false);
    NoIviStateActive.set(true);
    SpeedLockoutActive.set(true);
    HudSwitchedOff.set(true);
    TractionControlMode.set(static_cast<vz::csm::eVirtualControlTraction>(1));
    HeadlightSelection.set(4);
    EXPECT_TRUE(fake.calls().empty());
}

}  // namespace

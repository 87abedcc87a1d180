// The camera screens and the park-assist overlay: binding orders, the rows
// shared across screens, and the overlay's blinking requests.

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

// Drives the camera screens through their data items and checks the renderer calls that follow.
// The items are globals shared between tests, so this reset is handed to the fixture template to
// give them known values. Those values also make the later set() calls real changes, for example 0
// to 3 for the angle index; setting an equal value would not reach ordinary bindings. Tests then
// show a screen by its id and compare either whole push lists or the last alpha of single widgets.
void ResetCameraItems() {
    BowlViewAngleIndex.set(0);
    CameraMfcFocusVisible.set(false);
    CameraErrorIconVisible.set(true);
    UpaSymbol2RearViewActive.set(false);
    RearPedestrianAlertRearViewActive.set(false);
    UpaSymbolBlinkPeriod.set(0);
}

using CameraScreensTest = talvo::test::GeneratedScreensFixture<ResetCameraItems>;

TEST_F(CameraScreensTest, OneChangeReachesEveryBoundWidgetInBindingOrder) {
    // Builds the expected call texts in the order given: widget img_btn_touchpoint_3 with value 3
    // becomes "setStateSelector(img_btn_touchpoint_3, 3)".
    auto states = [](std::vector<const char*> widgets, int value) {
        std::vector<std::string> out;
        for (const char* w : widgets) out.push_back(std::string("setStateSelector(") + w + ", " + std::to_string(value) + ")");
        return out;
    };
    auto alphas = [](std::vector<const char*> widgets, int value) {
        std::vector<std::string> out;
        for (const char* w : widgets) out.push_back(std::string("setWidgetAlpha(") + w + ", " + std::to_string(value) + ")");
        return out;
    };
    // Each entry is a screen id, a change and the pushes it must cause. The widget lists follow
    // binding order, not name order, so sorting them would break the comparison.
    expectChanges({
        {"8012", [] { BowlViewAngleIndex.set(3); },
         states({"img_btn_touchpoint_3", "img_btn_touchpoint_6", "img_btn_touchpoint_5", "img_btn_touchpoint_2_mfc",
                 "img_btn_touchpoint_5_mfc", "img_btn_touchpoint_2", "img_btn_touchpoint_6_mfc", "img_btn_touchpoint_7_mfc",
                 "img_btn_touchpoint_4_mfc", "img_btn_touchpoint_7", "img_btn_touchpoint_1_mfc", "img_btn_touchpoint_8",
                 "img_btn_touchpoint_4", "img_btn_touchpoint_1", "img_btn_touchpoint_3_mfc", "img_btn_touchpoint_8_mfc"},
                3)},
        {"8012", [] { CameraMfcFocusVisible.set(true); },
         alphas({"img_btn_touchpoint_2_mfc", "img_btn_touchpoint_5_mfc", "img_btn_touchpoint_6_mfc",
                 "img_btn_touchpoint_7_mfc", "img_btn_touchpoint_4_mfc", "img_btn_touchpoint_1_mfc",
                 "img_btn_touchpoint_3_mfc", "img_btn_touchpoint_8_mfc", "img_btn_camerabowldiagram"},
                100)},
        // On the hitch view the exit image's rotary twin follows the error icon.
        {"8016", [] { CameraErrorIconVisible.set(false); },
         alphas({"img_icn_cameraerror", "img_exit_btn_mfc_camera", "img_icn_camera_error"}, 0)},
    });
}

// Nothing sets the guide lines' items: the rear view shows them hidden at angle 0.
TEST_F(CameraScreensTest, TheRearViewsGuideLinesStayHiddenAtAngleZero) {
    const std::vector<std::string> pushes = show("8001");
    EXPECT_NE(std::find(pushes.begin(), pushes.end(), "setWidgetAlpha(img_rvc_widget, 0)"), pushes.end());
    EXPECT_NE(std::find(pushes.begin(), pushes.end(), "setRvcAngle(img_rvc_widget, 0, 0)"), pushes.end());
    // The error icon leads the list and is visible because the reset sets its item to true; the
    // two guide-line pushes above may stand anywhere.
    EXPECT_EQ(pushes.front(), "setWidgetAlpha(img_icn_cameraerror, 100)");
}

// Zone 2 and the pedestrian alert together show the side pedestrian widgets
// in place of the zone-2 symbol.
TEST_F(CameraScreensTest, TheOverlayTradesZoneTwoForTheSidePedestrianAlert) {
    show("8034");
    // Drops the pushes made by the show, so that lastAlpha sees just the effect of the two set()
    // calls.
    fake.clearCalls();
    UpaSymbol2RearViewActive.set(true);
    RearPedestrianAlertRearViewActive.set(true);
    // Returns the widget's latest alpha, or "none" if it was not pushed, which keeps "hidden"
    // apart from "untouched". Matching the name together with ", " stops img_side_pedestrain_alert
    // from also matching img_side_pedestrain_alert_rvc. Pushes made between the two changes are
    // overwritten and do not count.
    auto lastAlpha = [&](const std::string& widget) {
        std::string last = "none";
        for (const std::string& args : fake.callsTo("setWidgetAlpha"))
            if (args.rfind(widget + ", ", 0) == 0) last = args.substr(widget.size() + 2);
        return last;
    };
    EXPECT_EQ(lastAlpha("img_side_pedestrain_alert_rvc"), "100");
    EXPECT_EQ(lastAlpha("img_side_pedestrain_red_amber_alert_rvc"), "100");
    EXPECT_EQ(lastAlpha("img_UPA_symbol_2"), "0");
    EXPECT_EQ(lastAlpha("img_pedestrain_alert_vpm"), "0");
    EXPECT_EQ(lastAlpha("img_side_pedestrain_alert"), "none");  // the top-down view's widget
}

}  // namespace

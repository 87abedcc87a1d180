// The park-assist and climate screens: each screen's own binding order, what
// one change reaches, and the seat flyouts built twice.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "screens/data/data_items.h"
#include "generated_screens_fixture.h"

namespace {

using talvo::test::FakeRhmi;
using talvo::test::Pushes;

// Compares exact lists of renderer calls, so a missing, extra or misplaced call fails a test. A
// test shows a screen, which pushes the current values, then changes an item and looks at the
// calls recorded since. The function here is the fixture's template argument and runs before and
// after each test and between the cases of expectChanges. It covers the items these tests change;
// one left out would carry its value into the next show.
void ResetParkAssistClimateItems() {
    ApaExitButtonVisible.set(false);
    ApaManeuverSelection.set(0);
    ApaCameraViewsVisible.set(false);
    ApaManeuverProgress.set(0);
    FrontFanLevelNumber.set(0);
    LeftSeatHeatBackCushionState.set(0);
    VirtualOffProgress.set(0);
    TimeOfDayText.set(std::string());
}

using ParkAssistClimateScreensTest = talvo::test::GeneratedScreensFixture<ResetParkAssistClimateItems>;

// The exit-button screens push their three rows in each screen's order.
TEST_F(ParkAssistClimateScreensTest, ExitButtonScreensPushTheirRowsInTheirOrder) {
    // The reset leaves ApaExitButtonVisible false, so each show pushes alpha 0; setting it to true
    // pushes 100, as on 7003 below.
    const std::string group = "setWidgetAlpha(grp_exit_apa_btn, 0)";
    const std::string twin = "setWidgetAlpha(grp_exit_apa_btn_mfc, 0)";
    const std::string image = "setWidgetAlpha(img_apa_exit_btn, 0)";
    struct Case {
        const char* screen;
        std::vector<std::string> pushes;
    };
    // The vector comparison tells the orders apart, as the three row strings are shared. 7022 has
    // the image row alone, and 7011 a state row but no image row.
    const Case cases[] = {
        {"7002", {group, image, twin}}, {"7025", {group, image, twin}}, {"7032", {group, image, twin}},
        {"7003", {twin, image, group}}, {"7033", {twin, image, group}}, {"7034", {twin, image, group}},
        {"7035", {twin, image, group}}, {"7037", {twin, image, group}}, {"7004", {image, twin, group}},
        {"7005", {group, twin, image}}, {"7006", {twin, group, image}}, {"7012", {image, group, twin}},
        {"7036", {image, group, twin}}, {"7022", {image}},
        {"7011", {"setStateSelector(apa_4_1_selectedbuttonPerpRight_csm, 0)", twin, group}},
        // Nothing sets the safety icon's items: it shows no icon.
        {"7050", {"setWidgetAlpha(img_safety_icons, 0)", "setStateSelector(img_safety_icons, 0)"}},
        {"7007",
         {twin, "setGroupElementStateSelector(grp_park_in_vehicle_btn, img_park_in_vehicle_btn, 0)",
          "setGroupElementStateSelector(grp_park_in_vehicle_btn, apa_4_4_ParkInVehicle_csm, 0)", group,
          "setGroupElementStateSelector(grp_keep_looking_btn, img_keep_looking_btn, 0)",
          "setWidgetAlpha(grp_park_in_vehicle_btn, 0)", image, "setWidgetAlpha(grp_keep_looking_btn, 0)",
          "setGroupElementStateSelector(grp_keep_looking_btn, apa_4_4_KeepLooking_csm, 0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        EXPECT_EQ(show(c.screen), c.pushes);
        // Hidden before the next case, so that the later change of the item reaches 7003 alone; a
        // screen still shown would add its own calls to that list.
        plix::BindableScreenLogic::onScreenHidden(c.screen);
    }
    show("7003");
    EXPECT_EQ(pushesAfter([] { ApaExitButtonVisible.set(true); }),
              (std::vector<std::string>{"setWidgetAlpha(grp_exit_apa_btn_mfc, 100)", "setWidgetAlpha(img_apa_exit_btn, 100)",
                                        "setWidgetAlpha(grp_exit_apa_btn, 100)"}));
    EXPECT_TRUE(pushesAfter([] { ApaExitButtonVisible.set(true); }).empty());
}

// The lists leave out the calls made at show, which pushesAfter clears. The second case on 7015
// starts from reset items, so the camera views are hidden again. The lowest int is written as
// -2147483647 - 1 because 2147483648 does not fit an int before the minus applies.
TEST_F(ParkAssistClimateScreensTest, OneChangeReachesEveryBoundWidgetInBindingOrder) {
    expectChanges({
        {"7001",
         [] { ApaManeuverSelection.set(3); },
         {"setStateSelector(img_park_right_perp, 3)", "setStateSelector(img_park_right_parallel, 3)",
          "setStateSelector(apa_3_0F_HowtoPark_csm, 3)", "setStateSelector(img_park_left_parallel, 3)",
          "setStateSelector(img_park_left_perp, 3)"}},
        // The plain bar shows exactly while the camera-views image is hidden.
        {"7015",
         [] { ApaCameraViewsVisible.set(true); },
         {"setWidgetAlpha(img_CameraViews, 100)", "setWidgetAlpha(7015_img_pogressbar, 0)"}},
        {"7015",
         [] { ApaManeuverProgress.set(42); },
         {"setProgressBar(7015_img_pogressbar, 42)", "setProgressBar(7015_img_pogressbar_green, 42)",
          "setProgressBar(7015_img_pogressbar_amber, 42)"}},
        {"7072", [] { VirtualOffProgress.set(98); }, {"setProgressBar(7072_img_virtualoff_progressbar, 98)"}},
        {"9005", [] { FrontFanLevelNumber.set(7); }, {"setLabelText(dyn_lbl_fan_number, 0, 7)"}},
        {"9073", [] { FrontFanLevelNumber.set(-2147483647 - 1); }, {"setLabelText(dyn_lbl_fan_numeric, 0, -2147483648)"}},
        {"9011", [] { TimeOfDayText.set("10:05"); }, {"setLabelText(dyn_lbl_time, 0, 10:05)"}},
    });
    // The log capture is not cleared between cases, so the line of the 9005 case is still there.
    EXPECT_TRUE(capture.contains("[setLabelText] dyn_lbl_fan_number, 7"));
}

// A seat-flyout class built twice gives two objects: each binds only while its
// own id is shown.
TEST_F(ParkAssistClimateScreensTest, TheSeatFlyoutsBuiltTwiceAreIndependent) {
    EXPECT_NE(&screens.screen9025, &screens.screen9033);
    EXPECT_EQ(screens.screen9033.screenId, "9033");
    // Both flyouts address the same widget name, so the number of equal calls tells how many of
    // them are bound: one here.
    EXPECT_EQ(show("9033"), std::vector<std::string>{"setStateSelector(img_btn_left_seat_heat_b_c, 0)"});
    EXPECT_EQ(pushesAfter([] { LeftSeatHeatBackCushionState.set(2); }),
              std::vector<std::string>{"setStateSelector(img_btn_left_seat_heat_b_c, 2)"});
    // 9033 is still shown, so one change is now pushed twice.
    show("9025");
    EXPECT_EQ(pushesAfter([] { LeftSeatHeatBackCushionState.set(3); }),
              (std::vector<std::string>{"setStateSelector(img_btn_left_seat_heat_b_c, 3)",
                                        "setStateSelector(img_btn_left_seat_heat_b_c, 3)"}));
    // Hiding one id ends that object's binding only; 9025 pushes the 1 by itself.
    plix::BindableScreenLogic::onScreenHidden("9033");
    EXPECT_EQ(pushesAfter([] { LeftSeatHeatBackCushionState.set(1); }),
              std::vector<std::string>{"setStateSelector(img_btn_left_seat_heat_b_c, 1)"});
}

}  // namespace

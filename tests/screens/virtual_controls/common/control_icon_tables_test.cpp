// The control icon tables and the two operations that put an icon's
// pictures on its widget.

#include "screens/virtual_controls/common/control_icon_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/vehicle_images.h"
#include "support/fake_rhmi.h"

namespace {

using Texts = std::vector<std::string>;
using namespace vz::csm;

// Each id is looked up in four ways: normal, pressed and focused picture, and widget name. Ids 0
// and 26 lie just outside the table and must answer empty texts. An icon may also lack single
// entries: 1 has no pressed picture, and 13 has all three pictures but no widget.
TEST(ControlIcons, TheTablesAnswerByIconIdAndPathsPassTheVehicleBody) {
    struct Case {
        int id;
        const char* normal;
        const char* pressed;
        const char* focused;
        const char* widget;
    };
    const Case cases[] = {
        {1, "11/controls_icn_drive_park_hill_descent_control_normal.png", "", "", "img_hill"},
        {3, "11/controls_icn_liftgate_normal.png", "", "", "img_liftgate"},
        {7, "11/btn_icn_voc_lane_keep_assist_normal.png", "11/btn_icn_voc_lane_keep_assist_pressed.png", "",
         "img_persistent_controls_voc_lane_keep_assist"},
        {8, "11/btn_icn_voc_lane_keep_assist_active.png", "11/btn_icn_voc_lane_keep_assist_pressed.png", "",
         "img_persistent_controls_voc_lane_keep_assist"},
        {13, "11/img_home_card_drive_normal.png", "11/img_home_card_drive_pressed.png",
         "11/img_home_card_drive_focused.png", ""},
        {24, "11/btn_icn_vehicle_off_disabled.png", "11/btn_icn_vehicle_off_disabled.png", "",
         "btn_icn_vehicle_off_disabled"},
        {25, "11/img_home_card_rearsteering_normal.png", "11/img_home_card_rearsteering_pressed.png", "", ""},
        {0, "", "", "", ""},
        {26, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The expected path goes through the same vehicle conversion as the answer, so the check
        // does not depend on which body the test process is set up for. The widget name is
        // compared as it stands.
        EXPECT_EQ(ControlIconNormalImage(c.id), GetVehicleTypeImage(c.normal));
        EXPECT_EQ(ControlIconPressedImage(c.id), GetVehicleTypeImage(c.pressed));
        EXPECT_EQ(ControlIconFocusedImage(c.id), GetVehicleTypeImage(c.focused));
        EXPECT_EQ(ControlIconWidgetName(c.id), c.widget);
    }
    // The pairs that share their pressed picture.
    for (auto [a, b] : {std::pair{9, 10}, {11, 12}, {17, 18}, {19, 20}, {22, 23}}) {
        SCOPED_TRACE(a);
        // Two missing pictures would compare equal, so the shared picture must first be shown to
        // exist. The normal pictures must differ, since they are what sets the two icons of a pair
        // apart.
        EXPECT_FALSE(ControlIconPressedImage(a).empty());
        EXPECT_EQ(ControlIconPressedImage(a), ControlIconPressedImage(b));
        EXPECT_NE(ControlIconNormalImage(a), ControlIconNormalImage(b));
    }
}

// Checks the order of the renderer calls as well as their arguments: each picture is followed at
// once by its result check. The third argument of setImageURL is 0 for the normal picture and 1
// for the pressed one.
TEST(ControlIcons, TheOperationsPutTheNormalAndThePressedPictureOnTheWidget) {
    talvo::test::FakeRhmi fake;
    SetRhmiApi(&fake, false);
    fake.clearCalls();
    // With every setImageURL failing, the -1 has to reach each result check, and the pressed
    // picture of icon 7 must still be sent after its normal one was refused.
    fake.setResult("setImageURL", -1);
    SetIconNormalAndFocusImage(7);
    SetIconNormalImage(3);
    // The fake is a local object, so it is unregistered before it goes out of scope. Its recorded
    // calls stay readable for the comparison below.
    SetRhmiApi(nullptr, false);
    EXPECT_EQ(fake.callTexts(),
              (Texts{"setImageURL(img_persistent_controls_voc_lane_keep_assist, "
                     "11/btn_icn_voc_lane_keep_assist_normal.png, 0, 0)",
                     "inspectResult(-1, setNormalImage, set NormalURL failed, null)",
                     "setImageURL(img_persistent_controls_voc_lane_keep_assist, "
                     "11/btn_icn_voc_lane_keep_assist_pressed.png, 1, 0)",
                     "inspectResult(-1, setFocusImage, set FocusURL failed, null)",
                     "setImageURL(img_liftgate, 11/controls_icn_liftgate_normal.png, 0, 0)",
                     "inspectResult(-1, setNormalImage, set NormalURL failed, null)"}));
}

}  // namespace

// The camera member of the application root: every camera screen id, and
// each page of the smart-controls bar, has exactly one hand-written screen
// logic once it is built, of the class the id belongs to, and none after.

#include "screens/cameras/camera_app_logic.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "camera_fixture.h"
#include "support/screen_logic_classes.h"

namespace {

using talvo::test::ClassesUnder;
using Classes = std::vector<std::string>;

class CameraAppLogicTest : public talvo::test::CameraFixture {};

TEST_F(CameraAppLogicTest, EachCameraScreenIdHasOneLogicOfItsClass) {
    struct Case {
        const char* id;
        const char* logic;
    };
    const Case cases[] = {
        {"8001", "RvcStandardView"},
        {"8002", "RvcStandardTrailerLogic"},
        {"8003", "RVCStandardTrailerHitch"},
        {"8005", "ics_camera_rvc_standard_hitch"},
        {"8008", "ics_camera_rvc_system_error"},
        {"8004", "ics_camera_rvc_fullviewcamera"},
        {"8017", "ics_camera_cargo_bed_view"},
        {"8019", "ics_camera_smart_controls"},
        {"8020", "ics_camera_smart_controls_scroll_page"},
        {"8021", "ics_camera_smart_controls_scroll_page"},
        {"8022", "ics_camera_smart_controls_scroll_page"},
        {"8023", "ics_camera_smart_controls_scroll_page"},
        {"8009", "ics_camera_vpm_rearview_topdown_multipart_buttons"},
        {"8010", "ics_vpm_front_camera"},
        {"8012", "ics_camera_bowl_mfcfocused"},
        {"8013", "ics_camera_settings"},
        {"8014", "ics_exit_button"},
        {"8015", "ics_vpm_rear_camera"},
        {"8016", "ics_vpm_hitch_camera"},
        {"8018", "ics_camera_vpm_menu"},
        {"8027", "ics_vpm_trailer_camera"},
        {"6148", "ics_camera_ppm_confirm_off_snackbar"},
        {"6147", "ics_camera_ppm_vehicle_off_snackbar"},
        {"8028", "ics_camera_top_bar_list"},
        {"8029", "ics_camera_cvs_vpm_menu"},
        {"8030", "ics_camera_transparent_trailer_driveforward"},
        {"8031", "ics_camera_transparent_trailer_highspeed"},
        {"8032", "ics_camera_transparent_trailer_no_straight"},
    };
    auto holder = std::make_unique<vz::csm::CameraAppLogic>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ClassesUnder(c.id), Classes{c.logic});
    }
    // The camera logic handler has set the support view to none.
    EXPECT_EQ(static_cast<int>(RES_CAMERA_SUPPORT_VIEW.value()), 5);

    holder.reset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ClassesUnder(c.id), Classes{});
    }
}

}  // namespace

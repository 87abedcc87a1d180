#pragma once
// The camera member of the application root: every camera logic and camera
// screen-logic object, held by value and built in one fixed order when the
// root is built, after the park-assist member. Each screen logic registers
// under its screen ids as it is built. The order carries behaviour: the
// camera logic handler sets the support view to none and the rear-vision
// type before the camera system's display logic is built, so that one reads
// the final type and is not told of the initial support view. Destroyed in
// the reverse order; main loop only.

#include "screens/cameras/surround_view/bowl_view.h"
#include "screens/cameras/rear_view/camera_exit_fullview.h"
#include "screens/cameras/base/camera_logic_handler.h"
#include "screens/cameras/surround_view/camera_menu.h"
#include "screens/cameras/bars_and_notices/camera_notifications.h"
#include "screens/cameras/surround_view/camera_settings.h"
#include "screens/cameras/bars_and_notices/camera_smart_controls.h"
#include "screens/cameras/bars_and_notices/camera_system_error.h"
#include "screens/cameras/bars_and_notices/camera_top_bar.h"
#include "screens/cameras/surround_view/cargo_bed_view.h"
#include "screens/cameras/surround_view/curb_menu.h"
#include "screens/cameras/base/multipart_button_logic.h"
#include "screens/cameras/bars_and_notices/multipart_buttons_screen.h"
#include "screens/cameras/bars_and_notices/ppm_snackbars.h"
#include "screens/cameras/rear_view/rvc_close_button.h"
#include "screens/cameras/rear_view/rvc_standard_views.h"
#include "screens/cameras/rear_view/rvc_upa_rcta_logic.h"
#include "screens/cameras/rear_view/trailer_alignment.h"
#include "screens/cameras/surround_view/vpm_front_camera.h"
#include "screens/cameras/base/vpm_functional_logic.h"
#include "screens/cameras/surround_view/vpm_rear_views.h"

namespace vz::csm {

class CameraAppLogic {
public:
    CameraAppLogic();
    ~CameraAppLogic();
    CameraAppLogic(const CameraAppLogic&) = delete;
    CameraAppLogic& operator=(const CameraAppLogic&) = delete;

    // In construction order.
    RvcStandardView rvcStandardView;                    // "8001"
    RvcStandardTrailerLogic rvcStandardTrailer;         // "8002"
    RVCStandardTrailerHitch rvcStandardTrailerHitch;    // "8003"
    ics_camera_rvc_standard_hitch rvcStandardHitch;     // "8005"
    RvcUpaAndRctaLogic upaAndRctaAlerts;
    RvcCloseButtonLogic closeButton;
    ics_camera_rvc_system_error systemError;            // "8008"
    ics_camera_rvc_fullviewcamera fullView;             // "8004"
    ics_camera_cargo_bed_view cargoBedView;             // "8017"
    ics_camera_smart_controls smartControls;            // "8019", pages "8020" to "8023"
    ics_camera_vpm_rearview_topdown_multipart_buttons multipartButtons;  // "8009"
    CameraLogicHandler logicHandler;
    ics_vpm_front_camera frontCamera;                   // "8010"
    ics_camera_bowl_mfcfocused bowl;                    // "8012"
    ics_camera_settings settings;                       // "8013"
    ics_exit_button exitButton;                         // "8014"
    VpmFunctionalLogic vpmFunctionalLogic;
    ics_vpm_rear_camera rearCamera;                     // "8015"
    ics_vpm_hitch_camera hitchCamera;                   // "8016"
    ics_camera_vpm_menu vpmMenu;                        // "8018"
    CameraNotificationHandler notifications;
    ics_vpm_trailer_camera trailerCamera;               // "8027"
    // Besides the ones the view-button screen and the top bar make.
    CameraVpmMultipartButtonLogic multipartButtonLogic;
    ics_camera_ppm_confirm_off_snackbar confirmOffSnackbar;  // "6148"
    ics_camera_ppm_vehicle_off_snackbar vehicleOffSnackbar;  // "6147"
    ics_camera_top_bar_list topBar;                     // "8028"
    ics_camera_cvs_vpm_menu curbMenu;                   // "8029"
    ics_camera_transparent_trailer_driveforward trailerDriveForward;  // "8030"
    ics_camera_transparent_trailer_highspeed trailerHighSpeed;        // "8031"
    ics_camera_transparent_trailer_no_straight trailerNoStraight;     // "8032"
};

}  // namespace vz::csm

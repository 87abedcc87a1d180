#pragma once
// The event and change-mode numbers the camera screens raise and bind with,
// and the vehicle values they read the same way on every screen.

#include <cstdint>

#include "screens/cameras/base/camera_items.h"
#include "services/hmi_services.h"
#include "services/mfc_focus_state.h"
#include "vehicle/link/camera_requests.h"

namespace vz::csm {

// The close event of a camera screen.
inline constexpr int kEventClose = 11;
// The faceplate's Back key (evG_FacePlate_Back_Key), which the camera settings
// take for themselves and the camera menu answers.
inline constexpr int kEventFaceplateBack = 27746;
// Bind flags: on a change; on a change and once now; on every set and once now.
inline constexpr int kChangeOnly = 0;
inline constexpr int kChangeCallNow = 1;
inline constexpr int kEverySetCallNow = 0x101;
// evG_Home_Camera: the camera application's event.
inline constexpr std::int32_t kAppCamera = 21206;
// The reverse gear, and the support view that shows no camera.
inline constexpr int kGearReverse = 3;
inline constexpr int kSupportViewNone = 5;

// The camera menu's screen and the camera settings screen.
inline const char* const kMenuScreen = "8018";
inline const char* const kSettingsScreen = "8013";

inline int Gear() { return static_cast<int>(RES_VEHICLEGEAR_INFO.value()); }
inline int SupportView() { return static_cast<int>(Data_VPM_RES_CAMERA_SUPPORT_VIEW.value()); }
inline int Viewport() { return static_cast<int>(VwgVwprtSts.value()); }
inline int ExtendedViewport() { return VwgVwprtStsExtd.value(); }
inline MfcFocusState& Focus() { return HmiServices::instance().mfcFocusState(); }
inline void CloseCameraDisplay() { SendVpeEvent(0, 1); }

}  // namespace vz::csm

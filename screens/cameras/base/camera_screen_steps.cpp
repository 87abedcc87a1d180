/*
 * Moves the rotary-controller focus for the camera screens and passes guideline presses to the
 * vehicle, picking the route by the rear-vision type. The shared focus state lives in HmiServices,
 * so a change made here is seen by its other users.
 */
#include "screens/cameras/base/camera_screen_steps.h"

#include "plix/binding/pools/vehicle_gear_pool.h"
#include "plix/screen/rhmi_api.h"
#include "screens/cameras/base/camera_items.h"
#include "services/hmi_services.h"
#include "vehicle/link/camera_requests.h"

namespace vz::csm {

MfcFocusState& CameraFocus() { return HmiServices::instance().mfcFocusState(); }

void SetCameraFocus(const std::string& screenId, int vertical, int horizontal) {
    plix::RhmiApi* rhmi = GetRhmiApi();
    rhmi->inspectResult(rhmi->setFocus(screenId.c_str(), vertical, horizontal), "setFocus", "failed");
}

bool IsGearReverseOrBeyond() {
    const int gear = static_cast<int>(RES_VEHICLEGEAR_INFO.value());
    return gear == 3 || gear == 4;
}

bool HandFocusToSmartControls() {
    const std::string page = Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.value();
    // Tested before the owner is touched, so a false return leaves the focus where it was and the
    // caller can place it itself.
    if (page.empty()) return false;
    CameraFocus().focusOwner = kFocusOwnerSmartControls;
    MfcUtils::setInitialFocus(CameraFocus(), page);
    return true;
}

void PressDynamicGuidelines() {
    constexpr std::uint16_t kVGS_DynActv = 4971;
    // The press sends 1 or true whatever the guidelines show now; no wanted state is worked out
    // here.
    if (RvsType.value() == RvcType_VpmCameraManager)
        VpmRequest::sendDynamicGuidelinesActive(1);
    else
        SendCameraSignalSet({{kVGS_DynActv, true}});
}

void PressTrailerGuidelines() {
    constexpr std::uint16_t kVGS_TrlrActv = 4972;
    if (RvsType.value() == RvcType_VpmCameraManager)
        VpmRequest::sendTrailerGuidelinesActive(1);
    else
        SendCameraSignalSet({{kVGS_TrlrActv, true}});
}

}  // namespace vz::csm

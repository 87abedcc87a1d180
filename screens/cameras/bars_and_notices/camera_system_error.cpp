/*
 * Handles the close button and the rotary focus of the rear-camera error screen. Changes of
 * MFC_KEYPRESS go to updateMfcFocus(), which places or removes the frame; key events move it
 * between the screen's own stop and the smart-controls bar. The second flag records that the frame
 * is on that stop, and the gear decides which moves are allowed.
 */
#include "screens/cameras/bars_and_notices/camera_system_error.h"

#include "app/log.h"
#include "hmi/controller/hmi_data.h"
#include "screens/cameras/base/camera_events.h"
#include "screens/cameras/base/camera_screen_steps.h"
#include "services/hmi_services.h"
#include "services/mfc_focus_state.h"
#include "vehicle/link/camera_requests.h"

namespace vz::csm {

namespace {

const char* const kSystemErrorScreenId = "8008";

const plix::Logger kSystemErrorLog("ics_camera_rvc_system_error");

}  // namespace

ics_camera_rvc_system_error::ics_camera_rvc_system_error() : plix::ScreenBase(kSystemErrorScreenId) {}

void ics_camera_rvc_system_error::onScreenShow() {
    // Bound first: the call it makes at once finds the owner of before the show.
    bind([this] { updateMfcFocus(); }, kChangeCallNow, MFC_KEYPRESS);
    // From here on the owner test in updateMfcFocus() passes for later key-press changes.
    Focus().focusOwner = mFocusOwnerCode;
}

void ics_camera_rvc_system_error::onScreenHide() {
    Focus().setSecondFlag(0);
    kSystemErrorLog.log("onScreenHide");
}

void ics_camera_rvc_system_error::onEvent(const std::string& /*widget*/, int eventId) {
    const bool keyPress = MFC_KEYPRESS.value();
    if (!keyPress) SetCameraFocus(kSystemErrorScreenId, 0, 0);
    // An event that arrives while a restore is pending is spent on putting the frame back; neither
    // a key nor a close in it is handled.
    if (mFocusRestorePending != 0 && keyPress) {
        mFocusRestorePending = 0;
        SetCameraFocus(kSystemErrorScreenId, 2, 1);
        return;
    }
    if (eventId == kEventClose) SendVpeEvent(0, 1);
    switch (eventId) {
    case MfcKey::kDown:
        if (!IsGearReverseOrBeyond()) {
            Focus().setSecondFlag(1);
            SetCameraFocus(kSystemErrorScreenId, 2, 1);
        } else if (!Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.value().empty()) {
            // In reverse the frame skips the screen's own stop and goes to the bar, provided that
            // a saved page id shows the bar has icons.
            Focus().setSecondFlag(0);
            HandFocusToSmartControls();
        }
        break;
    case MfcKey::kLeft:
        if (!IsGearReverseOrBeyond()) {
            Focus().setSecondFlag(1);
            SetCameraFocus(kSystemErrorScreenId, 2, 1);
        }
        break;
    case MfcKey::kRight:
        if (Focus().secondFlag() != 0) HandFocusToSmartControls();
        break;
    default:
        break;
    }
}

void ics_camera_rvc_system_error::updateMfcFocus() {
    mFocusRestorePending = 0;
    if (!MFC_ENABLED.value() || Focus().focusOwner != mFocusOwnerCode) return;
    // The smart-controls bar reads this id when Up or Left hands the focus back.
    Data_SAVE_CAMERA_SCREEN_ID.set(kSystemErrorScreenId);
    if (MFC_KEYPRESS.value()) {
        Focus().focusOwner = mFocusOwnerCode;
        if (IsGearReverseOrBeyond()) return;
        Focus().setSecondFlag(1);
        SetCameraFocus(kSystemErrorScreenId, 2, 1);
    } else {
        Focus().setSecondFlag(0);
        // Marks the removed frame, so that onEvent() can restore it.
        mFocusRestorePending = 1;
        SetCameraFocus(kSystemErrorScreenId, 0, 0);
    }
}

}  // namespace vz::csm

/*
 * Runs the two snack bars that switch the vehicle off: the first sends request 1, the second
 * request 2, and each then closes by sending the cancel event to the statecharts. Both follow
 * DIALOG_MFC_KEYPRESS to move the rotary highlight onto or off their button, and each keeps a
 * pending flag that limits when this happens. Events that a bar does not handle itself go on to
 * the statecharts, except for rotary keys.
 */
#include "screens/cameras/bars_and_notices/ppm_snackbars.h"

#include "app/log.h"
#include "hmi/controller/hmi_data.h"
#include "plix/screen/rhmi_api.h"
#include "screens/cameras/base/camera_events.h"
#include "screens/cameras/base/camera_screen_steps.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "services/hmi_services.h"
#include "services/mfc_focus_state.h"
#include "statechart/runtime/system_model.h"

namespace vz::csm {

namespace {

constexpr int kVehicleOffCancel = 21317;  // evG_Vehicleoff_Cancel
constexpr int kPpmVehicleOff = 21318;     // evG_VehicleOff
constexpr int kVehicleOffConfirm = 21319;  // evG_VehicleOff_Confirm

const plix::Logger kVehicleOffLog("ics_camera_ppm_vehicle_off_snackbar");
const plix::Logger kConfirmOffLog("ics_camera_ppm_confirm_off_snackbar");

// A failed call goes only to inspectResult(); the callers get no result and carry on.
void SetFocus(const char* screenId, int group, int index) {
    plix::RhmiApi* api = GetRhmiApi();
    api->inspectResult(api->setFocus(screenId, group, index), "setFocus", "failed");
}

void ToStatecharts(int eventId) { GetSystemModel().sendEvent(eventId); }

void RestoreCameraFocus() { HmiServices::instance().mfcFocusState().restoreFocus(); }

// The rotary keys a snack bar takes no action on.
bool IgnoredRotaryKey(int eventId) {
    switch (eventId) {
    case MfcKey::kDown:
    case MfcKey::kLeft:
    case MfcKey::kBack:
    case MfcKey::kClockwise:
    case MfcKey::kCounterClockwise:
        return true;
    default:
        return false;
    }
}

}  // namespace

// --- "6147": vehicle off ---------------------------------------------------------

ics_camera_ppm_vehicle_off_snackbar::ics_camera_ppm_vehicle_off_snackbar() : plix::ScreenBase("6147") {}

void ics_camera_ppm_vehicle_off_snackbar::onScreenShow() {
    kVehicleOffLog.log("onScreenShow");
    // Set before the bind, which calls updateMfcFocus() at once and may already use the flag up.
    mFocusOnShowPending = true;
    bind([this] { updateMfcFocus(); }, kEverySetCallNow, DIALOG_MFC_KEYPRESS);
}

void ics_camera_ppm_vehicle_off_snackbar::onScreenHide() {
    kVehicleOffLog.log("onScreenHide");
    RestoreCameraFocus();
    mFocusOnShowPending = false;
}

void ics_camera_ppm_vehicle_off_snackbar::updateMfcFocus() {
    if (!MFC_ENABLED.value()) return;
    // Leaving rotary mode clears the highlight each time, but entering it focuses the button once
    // per show. The reports off, on, off, on give focus (0, 0), (1, 1), (0, 0) and then no call.
    if (!DIALOG_MFC_KEYPRESS.value()) {
        SetFocus("6147", 0, 0);
    } else if (mFocusOnShowPending) {
        SetFocus("6147", 1, 1);
        mFocusOnShowPending = false;
    }
}

void ics_camera_ppm_vehicle_off_snackbar::onEvent(const std::string& /*widget*/, int eventId) {
    kVehicleOffLog.log("onEvent::event_id = ", eventId);
    if (eventId == kPpmVehicleOff) {
        SendVirtCtlVehOffSwReq(1);
        // The cancel event closes the bar here too, after the request has gone out.
        ToStatecharts(kVehicleOffCancel);
    } else if (eventId != MfcKey::kUp && eventId != MfcKey::kRight && !IgnoredRotaryKey(eventId)) {
        ToStatecharts(eventId);
    }
}

// --- "6148": confirm vehicle off -------------------------------------------------

ics_camera_ppm_confirm_off_snackbar::ics_camera_ppm_confirm_off_snackbar() : plix::ScreenBase("6148") {}

void ics_camera_ppm_confirm_off_snackbar::onScreenShow() {
    bind([this] { updateMfcFocus(); }, kEverySetCallNow, DIALOG_MFC_KEYPRESS);
}

void ics_camera_ppm_confirm_off_snackbar::onScreenHide() {
    RestoreCameraFocus();
    // Unbound before the flag is cleared, so that no later report can set it again.
    unbindAll();
    mFocusRestorePending = false;
}

void ics_camera_ppm_confirm_off_snackbar::updateMfcFocus() {
    // Each report starts from a cleared flag; only one that finds rotary mode off, with the MFC
    // enabled, sets it.
    mFocusRestorePending = false;
    if (!MFC_ENABLED.value()) return;
    if (DIALOG_MFC_KEYPRESS.value()) {
        SetFocus("6148", 1, 1);
    } else {
        mFocusRestorePending = true;
        SetFocus("6148", 0, 0);
    }
}

void ics_camera_ppm_confirm_off_snackbar::onEvent(const std::string& /*widget*/, int eventId) {
    kConfirmOffLog.log("onEvent::event_id = ", eventId);
    // Both conditions hold only when a key arrives before updateMfcFocus() has seen the mode come
    // back on. That event is used up by restoring the highlight, even if it is the confirmation,
    // so no request is sent for it.
    if (mFocusRestorePending && DIALOG_MFC_KEYPRESS.value()) {
        mFocusRestorePending = false;
        SetFocus("6148", 1, 1);
        return;
    }
    if (eventId == kVehicleOffConfirm) {
        SendVirtCtlVehOffSwReq(2);
        ToStatecharts(kVehicleOffCancel);
    } else if (eventId == MfcKey::kUp || eventId == MfcKey::kRight) {
        // Up and right put the highlight back on the button, while the first bar simply drops
        // these keys.
        SetFocus("6148", 1, 1);
    } else if (!IgnoredRotaryKey(eventId)) {
        ToStatecharts(eventId);
    }
}

}  // namespace vz::csm

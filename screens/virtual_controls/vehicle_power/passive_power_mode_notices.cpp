/*
 * Drives five passive-power-mode pages. Showing a page binds its handlers to shared values, and
 * those handlers then set the focus, a display flag or a vehicle request. In the four notices,
 * onEvent deals with the page's own button, if it has one, before RouteNoticeEvent focuses, drops
 * or forwards the rest to the statechart. The burn-down handles no events here and works from two
 * bound values alone. The two vehicle-off snack bars each keep one focus flag, which is cleared
 * again when they hide.
 */
#include "screens/virtual_controls/vehicle_power/passive_power_mode_notices.h"

#include <initializer_list>

#include "app/log.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group3.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "statechart/model/events/events.h"
#include "statechart/runtime/system_model.h"

namespace vz::csm {

namespace {

// An empty list matches nothing, which is how a notice without focusing ids gets through
// RouteNoticeEvent.
bool OneOf(int id, std::initializer_list<int> ids) {
    for (int candidate : ids)
        if (candidate == id) return true;
    return false;
}

// What a notice does with an event that is not its button: the focusing
// rotary ids put the focus on its first position, the ignored ones end
// there, and everything else (rotary Enter among it) goes to the statechart
// unchanged.
void RouteNoticeEvent(const char* screenId, int eventId, std::initializer_list<int> focusing,
                      std::initializer_list<int> ignored) {
    // The focusing ids are tested first, so an id given in both lists would set the focus rather
    // than be ignored.
    if (OneOf(eventId, focusing)) {
        SetScreenFocus(screenId, 1, 1);
        return;
    }
    if (OneOf(eventId, ignored)) return;
    SendToModel(eventId);
}

// (1, 1) in rotary mode, (0, 0) to withdraw the focus marking.
void FocusByMode(const char* screenId, bool rotaryMode) {
    const int k = rotaryMode ? 1 : 0;
    SetScreenFocus(screenId, k, k);
}

constexpr char kEmergencyTag[] = "ics_virtualcontrols_passive_power_mode_emergency_detected";
constexpr char kExtendTag[] = "ics_virtualcontrols_passive_power_mode_extend_snackbar";
constexpr char kVehicleOffTag[] = "ics_vc_ppm_vehicle_off_snackbar";
constexpr char kConfirmOffTag[] = "ics_vc_ppm_confirm_off_snackbar";

}  // namespace

// --- "6097": emergency detected -------------------------------------------------

ics_virtualcontrols_passive_power_mode_emergency_detected::ics_virtualcontrols_passive_power_mode_emergency_detected()
    : plix::ScreenBase("6097") {}

void ics_virtualcontrols_passive_power_mode_emergency_detected::onScreenShow() {
    plix::Logger(kEmergencyTag).log("onScreenShow");
    // This notice follows MFC_KEYPRESS, while the three snack bars below follow
    // DIALOG_MFC_KEYPRESS.
    BindWhileShown(*this, MFC_KEYPRESS, kBindCallNow, [this]() { updateMfcFocus(); });
}

void ics_virtualcontrols_passive_power_mode_emergency_detected::onScreenHide() {
    plix::Logger(kEmergencyTag).log("onScreenHide");
}

// With MFC_ENABLED off the focus is left as it stands, not withdrawn; otherwise it becomes (1, 1)
// or (0, 0) according to the rotary mode.
void ics_virtualcontrols_passive_power_mode_emergency_detected::updateMfcFocus() {
    if (!MFC_ENABLED.value()) {
        plix::Logger(std::string(kEmergencyTag) + "::updateMfcFocus ").log("MFC_ENABLED = ", 0);
        return;
    }
    FocusByMode("6097", MFC_KEYPRESS.value());
}

void ics_virtualcontrols_passive_power_mode_emergency_detected::onEvent(const std::string&, int eventId) {
    plix::Logger(std::string(kEmergencyTag) + "::onEvent ").log("event_id = ", eventId);
    // The turn-off button ends here: the vehicle gets its request and the statechart does not see
    // the event.
    if (eventId == evG_PPM_Emergency_Detected_Turnoff::kId) {
        SendVirtCtlVehEmrgOffSwReqd(1);
        return;
    }
    RouteNoticeEvent("6097", eventId, {MfcKey::kUp, MfcKey::kClockwise},
                     {MfcKey::kDown, MfcKey::kRight, MfcKey::kLeft, MfcKey::kBack, MfcKey::kCounterClockwise});
}

// --- "6098": extended mode --------------------------------------------------------

ics_virtualcontrols_passive_power_mode_extend_snackbar::ics_virtualcontrols_passive_power_mode_extend_snackbar()
    : plix::ScreenBase("6098") {}

void ics_virtualcontrols_passive_power_mode_extend_snackbar::onScreenShow() {
    BindWhileShown(*this, PPMVehOnExtTmVal, kBindEverySetCallNow, [this]() { updatePpmExtendedTime(); });
    // The focus is worked out at the show as well as at later sets, so a snack bar opened in
    // rotary mode does not wait for the next report.
    BindWhileShown(*this, DIALOG_MFC_KEYPRESS, kBindEverySetCallNow, [this]() { updateMfcFocus(); });
    Data_PPM_EXTEND_SNACKBAR_SHOWN.set(true);
}

void ics_virtualcontrols_passive_power_mode_extend_snackbar::onScreenHide() {
    Data_PPM_EXTEND_SNACKBAR_SHOWN.set(false);
}

// Only the value 1 gives state 1; 0, 2 or 30 all give 0.
void ics_virtualcontrols_passive_power_mode_extend_snackbar::updatePpmExtendedTime() {
    Data_PPM_EXTENDED_TIME_STATE.set(PPMVehOnExtTmVal.value() == 1 ? 1 : 0);
}

void ics_virtualcontrols_passive_power_mode_extend_snackbar::updateMfcFocus() {
    plix::Logger(std::string(kExtendTag) + "::DIALOG_MFC_KEYPRESS ").log(DIALOG_MFC_KEYPRESS.value());
    if (!MFC_ENABLED.value()) {
        plix::Logger(std::string(kExtendTag) + "::updateMfcFocus ").log("MFC_ENABLED = ", 0);
        return;
    }
    FocusByMode("6098", DIALOG_MFC_KEYPRESS.value());
}

// No event here causes a vehicle request. Up and clockwise focus the notice, five other rotary ids
// are dropped, and all remaining ids go to the statechart.
void ics_virtualcontrols_passive_power_mode_extend_snackbar::onEvent(const std::string&, int eventId) {
    plix::Logger(std::string(kExtendTag) + "::onEvent ").log("event_id = ", eventId);
    RouteNoticeEvent("6098", eventId, {MfcKey::kUp, MfcKey::kClockwise},
                     {MfcKey::kDown, MfcKey::kRight, MfcKey::kLeft, MfcKey::kBack, MfcKey::kCounterClockwise});
}

// --- "6145": vehicle-off offer ----------------------------------------------------

ics_vc_ppm_vehicle_off_snackbar::ics_vc_ppm_vehicle_off_snackbar() : plix::ScreenBase("6145") {}

void ics_vc_ppm_vehicle_off_snackbar::onScreenShow() {
    plix::Logger(kVehicleOffTag).log("onScreenShow");
    // Has to be set before the binding below, which calls updateMfcFocus at once: with the flag
    // still false, a snack bar opened in rotary mode would get no focus.
    mFirstFocus = true;
    BindWhileShown(*this, DIALOG_MFC_KEYPRESS, kBindEverySetCallNow, [this]() { updateMfcFocus(); });
}

void ics_vc_ppm_vehicle_off_snackbar::onScreenHide() {
    plix::Logger(kVehicleOffTag).log("onScreenHide");
    mFirstFocus = false;
}

// Leaving rotary mode withdraws the focus each time, but the focus is given only once per show.
// Opened in rotary mode, then off, then on again gives (1, 1), (0, 0) and then no call. Opened
// with rotary mode off, the flag stays set and the first switch to on still focuses.
void ics_vc_ppm_vehicle_off_snackbar::updateMfcFocus() {
    if (!DIALOG_MFC_KEYPRESS.value()) {
        SetScreenFocus("6145", 0, 0);
    } else if (mFirstFocus) {
        SetScreenFocus("6145", 1, 1);
        mFirstFocus = false;
    }
}

void ics_vc_ppm_vehicle_off_snackbar::onEvent(const std::string&, int eventId) {
    plix::Logger(kVehicleOffTag).log("onEvent::event_id = ", eventId);
    if (eventId == evG_VehicleOff::kId) {
        SendVirtCtlVehOffSwReq(1);
        // The statechart is sent the cancel event in place of the button's own event, after the
        // request has gone to the vehicle.
        SendToModel(evG_Vehicleoff_Cancel::kId);
        return;
    }
    // No rotary id sets the focus on this snack bar; the focus comes from updateMfcFocus alone.
    RouteNoticeEvent("6145", eventId, {},
                     {MfcKey::kUp, MfcKey::kDown, MfcKey::kRight, MfcKey::kLeft, MfcKey::kBack, MfcKey::kClockwise,
                      MfcKey::kCounterClockwise});
}

// --- "6146": vehicle-off confirmation ---------------------------------------------

ics_vc_ppm_confirm_off_snackbar::ics_vc_ppm_confirm_off_snackbar() : plix::ScreenBase("6146") {}

void ics_vc_ppm_confirm_off_snackbar::onScreenShow() {
    BindWhileShown(*this, DIALOG_MFC_KEYPRESS, kBindEverySetCallNow, [this]() { updateMfcFocus(); });
}

void ics_vc_ppm_confirm_off_snackbar::onScreenHide() { mRefocusPending = false; }

void ics_vc_ppm_confirm_off_snackbar::updateMfcFocus() {
    // Cleared before the MFC_ENABLED check, so that no refocus stays pending from an earlier call
    // when the method returns early.
    mRefocusPending = false;
    if (!MFC_ENABLED.value()) return;
    if (DIALOG_MFC_KEYPRESS.value()) {
        SetScreenFocus("6146", 1, 1);
    } else {
        mRefocusPending = true;
        SetScreenFocus("6146", 0, 0);
    }
}

void ics_vc_ppm_confirm_off_snackbar::onEvent(const std::string&, int eventId) {
    plix::Logger(kConfirmOffTag).log("onEvent::event_id = ", eventId);
    // Stands before the button check on purpose of order: the first event that finds rotary mode
    // on with the flag still set is used up by restoring the focus. Even a confirm event then
    // sends no request, and the button has to be pressed again.
    if (mRefocusPending && DIALOG_MFC_KEYPRESS.value()) {
        mRefocusPending = false;
        SetScreenFocus("6146", 1, 1);
        return;
    }
    if (eventId == evG_VehicleOff_Confirm::kId) {
        // The confirmation sends 2 where the offer "6145" sends 1 through the same request.
        SendVirtCtlVehOffSwReq(2);
        SendToModel(evG_Vehicleoff_Cancel::kId);
        return;
    }
    // Up and Right focus here, while clockwise rotation is dropped, unlike on "6097" and "6098".
    RouteNoticeEvent("6146", eventId, {MfcKey::kUp, MfcKey::kRight},
                     {MfcKey::kDown, MfcKey::kLeft, MfcKey::kBack, MfcKey::kClockwise, MfcKey::kCounterClockwise});
}

// --- "7072": virtual-off burn-down ------------------------------------------------

ics_virtualoff_burndown::ics_virtualoff_burndown() : plix::ScreenBase("7072") {}

void ics_virtualoff_burndown::onScreenShow() {
    BindWhileShown(*this, Data_VIRTUAL_OFF_PROGRESS_BAR, kBindEverySetCallNow, [this]() { onVirtualOffProgress(); });
    BindWhileShown(*this, PPMShwVehOffSwMnReqd, kBindEverySetCallNow, [this]() { onVehicleOffMenuRequest(); });
}

void ics_virtualoff_burndown::onVirtualOffProgress() {
    if (Data_VIRTUAL_OFF_PROGRESS_BAR.value() == 98) SendVirtCtlVehOffSwReq(1);
}

// Does nothing while the request is still there. The binding also calls this at the show, so a
// page shown without the request leaves at once. Setting the progress to 0 runs
// onVirtualOffProgress again, which sends nothing because 0 is not 98.
void ics_virtualoff_burndown::onVehicleOffMenuRequest() {
    if (PPMShwVehOffSwMnReqd.value()) return;
    SendToModel(evG_VirtualOff_Exit::kId);
    Data_VIRTUAL_OFF_PROGRESS_BAR.set(0);
}

}  // namespace vz::csm

/*
 * Runs the snack bar "6099" from two bound values and its button events. The bindings made at the
 * show keep the rotary focus and the singular flag up to date, while onEvent sorts rotary input,
 * the extend button and cancel from the events that go on to the statechart.
 */
#include "screens/virtual_controls/vehicle_power/passive_power_mode_remaining.h"

#include "app/log.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group3.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "statechart/model/events/events.h"

namespace vz::csm {

namespace {
constexpr char kPassivePowerModeRemainingTag[] = "ics_virtualcontrols_passive_power_mode_snackbar_remaining";
}  // namespace

ics_virtualcontrols_passive_power_mode_snackbar_remaining::ics_virtualcontrols_passive_power_mode_snackbar_remaining()
    : plix::ScreenBase("6099") {}

void ics_virtualcontrols_passive_power_mode_snackbar_remaining::onScreenShow() {
    plix::Logger(kPassivePowerModeRemainingTag).log("onScreenShow");
    // Both bindings also call their handler at once, so focus and singular flag are right from the
    // moment of the show.
    bind([this] { updateMfcFocus(); }, kBindEverySetCallNow, DIALOG_MFC_KEYPRESS);
    bind(&updateSingular, kBindEverySetCallNow, SSVI_AutoShtdnTmr);
}

void ics_virtualcontrols_passive_power_mode_snackbar_remaining::onScreenHide() {
    plix::Logger(kPassivePowerModeRemainingTag).log("onScreenHide");
}

// Extend and cancel both pass the extended-button event to the dispatcher; only extend sends the
// vehicle request before it. Rotary Enter is not listed, so it reaches the statechart through the
// default case.
void ics_virtualcontrols_passive_power_mode_snackbar_remaining::onEvent(const std::string&, int eventId) {
    plix::Logger(std::string(kPassivePowerModeRemainingTag) + "::onEvent::event_id = ").log(eventId);
    switch (eventId) {
    case evG_MFC_Up_Press::kId:
    case evG_MFC_CW_Rotation::kId:
        SetScreenFocus(screenId, 1, 1);
        return;
    case evG_MFC_Down_Press::kId:
    case evG_MFC_Right_Press::kId:
    case evG_MFC_Left_Press::kId:
    case evG_MFC_Back_Press::kId:
    case evG_MFC_CCW_Rotation::kId:
        return;
    case evG_PPM_Extended_Button_Selection::kId:
        SendVirtCtlVehOnExtModeSwReqd(1);
        PassToDispatcher(evG_PPM_Extended_Button_Selection::kId);
        return;
    case evG_Cancel::kId:
        PassToDispatcher(evG_PPM_Extended_Button_Selection::kId);
        return;
    default:
        SendToModel(eventId);
        return;
    }
}

void ics_virtualcontrols_passive_power_mode_snackbar_remaining::updateMfcFocus() {
    // With MFC_ENABLED off the present focus stays untouched.
    if (!MFC_ENABLED.value()) {
        plix::Logger(std::string(kPassivePowerModeRemainingTag) + "::updateMfcFocus::MFC_ENABLED = ").log(0);
        return;
    }
    const int f = DIALOG_MFC_KEYPRESS.value() ? 1 : 0;
    SetScreenFocus(screenId, f, f);
}

// The flag is 1 for exactly one unit left: a timer of 1 gives 1, while 0 and 2 give 0.
void ics_virtualcontrols_passive_power_mode_snackbar_remaining::updateSingular() {
    AUTO_SHUTDOWN_TIMER_SINGULAR.set(SSVI_AutoShtdnTmr.value() == 1 ? 1 : 0);
}

}  // namespace vz::csm

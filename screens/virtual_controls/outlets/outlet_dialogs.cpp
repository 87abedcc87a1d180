/*
 * Runs the outlet confirmations and notices: a button's event sends a vehicle request and then
 * kPoCancel to the model, while unknown ids are only logged. The three range-reserve dialogs share
 * one class and differ in their table row. Their pending flag links show, choice and hide, so that
 * a dialog hidden without a choice still sends a percentage.
 */
#include "screens/virtual_controls/outlets/outlet_dialogs.h"

#include "app/log.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "screens/virtual_controls/outlets/outlet_values.h"

namespace vz::csm {

namespace {

// Each dialog keeps a reference to its row, so the rows must outlive the dialogs, which static
// storage ensures. Here event 21296 sends 0, while 21299 or a dismissal sends 10.
const RangeReserveDialogRow kSetToZero{
    "6123", "range_reserve_zero_confirm", {21296, 0}, {21299, 10}, 10};
const RangeReserveDialogRow kSetTo100{
    "6124", "range_reserve_100_confirm", {21297, 100}, {21342, 95}, 95};
const RangeReserveDialogRow kReducePropulsion{
    "6125", "range_reverse_reduce_propulsion", {21298, 5}, {21299, 10}, 10};

void LogEvent(const char* tag, int eventId) { plix::Logger(tag).log("onEvent ", eventId); }

}  // namespace

RangeReserveConfirmDialog::RangeReserveConfirmDialog(const RangeReserveDialogRow& row)
    : plix::ScreenBase(row.screenId), mRow(row) {}

// Arms the dismiss value again for each show, since an earlier choice left the flag false.
void RangeReserveConfirmDialog::onScreenShow() { mChoicePending = true; }

void RangeReserveConfirmDialog::onScreenHide() {
    if (mChoicePending) SendOffbrdEngyXferMinSOCReq(mRow.dismissPercent);
}

// The flag must be cleared before the close is sent. Otherwise the hide that follows would send
// dismissPercent over the choice: on "6123", 0 would be followed by 10.
void RangeReserveConfirmDialog::choose(int percent) {
    mChoicePending = false;
    SendOffbrdEngyXferMinSOCReq(percent);
    SendToModel(kPoCancel);
}

void RangeReserveConfirmDialog::onEvent(const std::string&, int eventId) {
    LogEvent(mRow.logTag, eventId);
    if (eventId == mRow.first.eventId) {
        choose(mRow.first.percent);
    } else if (eventId == mRow.second.eventId) {
        choose(mRow.second.percent);
    }
}

ics_virtualcontrols_range_reserve_tdl_set_to_zero_confirm::ics_virtualcontrols_range_reserve_tdl_set_to_zero_confirm()
    : RangeReserveConfirmDialog(kSetToZero) {}

ics_virtualcontrols_range_reserve_tdl_set_to_100_confirm::ics_virtualcontrols_range_reserve_tdl_set_to_100_confirm()
    : RangeReserveConfirmDialog(kSetTo100) {}

ics_virtualcontrols_range_reverse_reduce_propulsion::ics_virtualcontrols_range_reverse_reduce_propulsion()
    : RangeReserveConfirmDialog(kReducePropulsion) {}

// --- "6126" -----------------------------------------------------------------

namespace {
const char* const kTurnOffTag = "turn_vehicle_off_message";
const char* const kEndTag = "peekin_screen_end_notification";
}  // namespace

ics_virtualcontrols_turn_vehicle_off_message::ics_virtualcontrols_turn_vehicle_off_message()
    : plix::ScreenBase("6126") {}

void ics_virtualcontrols_turn_vehicle_off_message::onScreenShow() { plix::Logger(kTurnOffTag).log("onScreenShow"); }

void ics_virtualcontrols_turn_vehicle_off_message::onScreenHide() { plix::Logger(kTurnOffTag).log("onScreenHide"); }

void ics_virtualcontrols_turn_vehicle_off_message::onEvent(const std::string&, int eventId) {
    LogEvent(kTurnOffTag, eventId);
    // On this screen kPoCancel is the confirming button, so it sends the request as well as
    // closing.
    if (eventId != kPoCancel) return;
    SendDrvrSeltdOtltOffPwrMdVirCtlRq(1);
    SendToModel(kPoCancel);
}

// --- "6127" -----------------------------------------------------------------

ics_virtualcontrols_peekin_screen_end_notification::ics_virtualcontrols_peekin_screen_end_notification()
    : plix::ScreenBase("6127") {}

void ics_virtualcontrols_peekin_screen_end_notification::onScreenHide() { unbindAll(); }

void ics_virtualcontrols_peekin_screen_end_notification::onEvent(const std::string&, int eventId) {
    LogEvent(kEndTag, eventId);
    // Turning off sends the stop request before closing; kPoCancel closes without any request.
    if (eventId == kPeekinTurnOff) {
        SendOtltsOffPwrMdSysStopReq();
        SendToModel(kPoCancel);
    } else if (eventId == kPoCancel) {
        SendToModel(kPoCancel);
    }
}

}  // namespace vz::csm

/*
 * Runs three dialogs with one class, ResetDialog, and one constant behaviour record for each. An
 * event is logged by ResetDialog::onEvent and then handed to the record's plain function, which
 * refuses it, turns it into a service request or forwards it. The focus runs separately, through a
 * callback bound at show.
 */
#include "screens/virtual_controls/settings/factory_reset_dialogs.h"

#include "app/log.h"
#include "platform/susd_client.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "statechart/model/events/events.h"
#include "vehicle/link/thermal_warning.h"

namespace vz::csm {

namespace {

// The thermal level from which the unit is too hot for a reset.
constexpr int kTooHotLevel = 5;

// Movement is tested first, so a unit that is both moving and hot reports the speed snack bar. A
// refused event is replaced, not delayed: it has to be raised again. Level 4 still passes, level 5
// does not.
void FactoryResetScreenEvent(int eventId) {
    if (VMMP_VehMtnMvmtStatAuth.value() != 0)
        SendToModel(evG_Fact_Reset_Speed_SnackBar::kId);
    else if (VCThermalWarning::getInstance().readThermalEvent() >= kTooHotLevel)
        SendToModel(evG_Fact_Reset_Temperature_SnackBar::kId);
    else
        SendToModel(eventId);
}

void FactoryResetConfirmationEvent(int eventId) {
    if (eventId != evG_RTOS_Inprogress::kId) {
        PassToDispatcher(eventId);
        return;
    }
    const plix::Logger log("ics_virtualcontrols_hmi_factory_reset_Confirmation");
    // The result decides just the log line; the exit event follows a failed request too, so the
    // flow does not stay on the confirmation.
    if (susd_request_factory_reset() != 0)
        log.log("susd_request_factory_reset failed");
    else
        log.log("susd_request_factory_reset success");
    SendToModel(evS_HMI_Factory_Reset_Exit::kId);
}

void RecoveryConfirmationEvent(int eventId) {
    if (eventId != evG_Recovery_Inprogress::kId) {
        PassToDispatcher(eventId);
        return;
    }
    // As with the reset, the status is logged and does not hold back the exit.
    const int status = susd_request_power_cycle("VC_SUSD_CLIENT", 1, 0, 2, 0, 5);
    plix::Logger("ics_virtualcontrols_hmi_recovery_mode_confirmation").log("susd_request_power_cycle status", status);
    PassToDispatcher(evS_HMI_Factory_Reset_Exit::kId);
}

const ResetDialogBehaviour kFactoryReset = {"6061", "ics_virtualcontrols_hmi_factory_reset", "DIALOG_MFC_KEYPRESS:",
                                            "MFC_ENABLED:", &FactoryResetScreenEvent};
const ResetDialogBehaviour kFactoryResetConfirmation = {"6062", "ics_virtualcontrols_hmi_factory_reset_Confirmation",
                                                        "DIALOG_MFC_KEYPRESS:", "MFC_ENABLED = ",
                                                        &FactoryResetConfirmationEvent};
const ResetDialogBehaviour kRecoveryConfirmation = {"6067", "ics_virtualcontrols_hmi_recovery_mode_confirmation",
                                                    "DIALOG_MFC_KEYPRESS = ", "MFC_ENABLED:", &RecoveryConfirmationEvent};

}  // namespace

// Keeps a reference to the record, not a copy, so the record has to outlive the dialog; the ones
// above have static storage.
ResetDialog::ResetDialog(const ResetDialogBehaviour& behaviour)
    : plix::ScreenBase(behaviour.screenId), mBehaviour(behaviour) {}

void ResetDialog::onScreenShow() {
    // Listens to the overlay rotary mode alone. MFC_ENABLED is read inside the callback, so a
    // change of it takes effect at the next call.
    BindWhileShown(*this, DIALOG_MFC_KEYPRESS, kBindEverySetCallNow, [this]() { updateMfcFocus(); });
}

void ResetDialog::onEvent(const std::string&, int eventId) {
    plix::Logger(std::string(mBehaviour.className) + "::onEvent").log("event_id = ", eventId);
    mBehaviour.onEvent(eventId);
}

void ResetDialog::updateMfcFocus() {
    const plix::Logger log(std::string(mBehaviour.className) + "::updateMfcFocus");
    // Without a rotary controller the focus is not touched, and the logged 0 is fixed, not read
    // from the mode.
    if (!MFC_ENABLED.value()) {
        log.log(mBehaviour.disabledText, 0);
        return;
    }
    const bool on = DIALOG_MFC_KEYPRESS.value();
    log.log(mBehaviour.enabledText, on ? 1 : 0);
    SetScreenFocus(screenId, on ? 1 : 0, on ? 1 : 0);
}

ics_virtualcontrols_hmi_factory_reset::ics_virtualcontrols_hmi_factory_reset() : ResetDialog(kFactoryReset) {}

ics_virtualcontrols_hmi_factory_reset_Confirmation::ics_virtualcontrols_hmi_factory_reset_Confirmation()
    : ResetDialog(kFactoryResetConfirmation) {}

ics_virtualcontrols_hmi_recovery_mode_confirmation::ics_virtualcontrols_hmi_recovery_mode_confirmation()
    : ResetDialog(kRecoveryConfirmation) {}

}  // namespace vz::csm

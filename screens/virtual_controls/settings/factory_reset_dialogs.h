#pragma once
// The factory-reset and recovery dialogs, overlays of the virtual-controls
// application:
//   6061 the factory-reset screen: every event goes to the statecharts, in
//        place of it the speed snack bar while the vehicle moves or the
//        temperature snack bar while the unit is too hot (level 5 and up);
//   6062 the factory-reset confirmation: "in progress" asks the
//        start-up/shut-down service for the reset and ends the flow;
//   6067 the recovery confirmation: "in progress" asks the service for a
//        power cycle and ends the flow.
// While shown, each keeps the dialog's focus in step with the overlay rotary
// mode: (1, 1) while it is on, (0, 0) otherwise.
//
// Main thread only.

#include <string>

#include "plix/screen/screen_base.h"

namespace vz::csm {

// What tells the three dialogs apart.
struct ResetDialogBehaviour {
    const char* screenId;
    const char* className;
    // The texts of the focus listener's line, with the rotary controller and without.
    const char* enabledText;
    const char* disabledText;
    void (*onEvent)(int eventId);
};

class ResetDialog : public plix::ScreenBase {
public:
    explicit ResetDialog(const ResetDialogBehaviour& behaviour);

    void onScreenShow() override;
    void onScreenHide() override {}
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    // The listener of the overlay rotary mode, bound at show.
    void updateMfcFocus();

private:
    const ResetDialogBehaviour& mBehaviour;
};

class ics_virtualcontrols_hmi_factory_reset : public ResetDialog {
public:
    ics_virtualcontrols_hmi_factory_reset();
};

class ics_virtualcontrols_hmi_factory_reset_Confirmation : public ResetDialog {
public:
    ics_virtualcontrols_hmi_factory_reset_Confirmation();
};

class ics_virtualcontrols_hmi_recovery_mode_confirmation : public ResetDialog {
public:
    ics_virtualcontrols_hmi_recovery_mode_confirmation();
};

}  // namespace vz::csm

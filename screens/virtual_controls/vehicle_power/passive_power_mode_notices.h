#pragma once
// The passive-power-mode notices: the emergency notice "6097", the extended
// mode snack bar "6098", the vehicle-off offer "6145" and its confirmation
// "6146", each sending the one vehicle request of its button, focusing or
// ignoring rotary input and passing everything else to the statechart; and
// the virtual-off burn-down "7072", which follows the long-press progress of
// the vehicle-off control. What they show belongs to their generated
// screens. Main thread only.

#include <string>

#include "plix/screen/screen_base.h"

namespace vz::csm {

class ics_virtualcontrols_passive_power_mode_emergency_detected : public plix::ScreenBase {
public:
    ics_virtualcontrols_passive_power_mode_emergency_detected();
    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;
    void updateMfcFocus();
};

class ics_virtualcontrols_passive_power_mode_extend_snackbar : public plix::ScreenBase {
public:
    ics_virtualcontrols_passive_power_mode_extend_snackbar();
    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;
    void updatePpmExtendedTime();
    void updateMfcFocus();
};

class ics_vc_ppm_vehicle_off_snackbar : public plix::ScreenBase {
public:
    ics_vc_ppm_vehicle_off_snackbar();
    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;
    void updateMfcFocus();

private:
    // Only the first rotary-mode report after a show focuses the button.
    bool mFirstFocus = false;
};

class ics_vc_ppm_confirm_off_snackbar : public plix::ScreenBase {
public:
    ics_vc_ppm_confirm_off_snackbar();
    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;
    void updateMfcFocus();

private:
    // Rotary mode went off: the next event in rotary mode only restores the
    // focus.
    bool mRefocusPending = false;
};

class ics_virtualoff_burndown : public plix::ScreenBase {
public:
    ics_virtualoff_burndown();
    void onScreenShow() override;
    void onScreenHide() override {}
    // At exactly 98 the vehicle-off request goes out, at every set.
    void onVirtualOffProgress();
    // The vehicle no longer asks for the vehicle-off menu: virtual off ends.
    void onVehicleOffMenuRequest();
};

}  // namespace vz::csm

#pragma once
// The vehicle-off snack bars over the camera views: the offer "6147" and its
// confirmation "6148". Each sends its power-mode request and closes through
// the statecharts; as pop-ups they follow the dialog's rotary mode and, on
// hide, give the rotary focus back to the camera screen or bar that had it.
// Main loop.

#include <string>

#include "plix/screen/screen_base.h"

namespace vz::csm {

class ics_camera_ppm_vehicle_off_snackbar : public plix::ScreenBase {
public:
    ics_camera_ppm_vehicle_off_snackbar();
    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;
    void updateMfcFocus();

private:
    // Only the first rotary-mode report after a show focuses the button.
    bool mFocusOnShowPending = false;
};

class ics_camera_ppm_confirm_off_snackbar : public plix::ScreenBase {
public:
    ics_camera_ppm_confirm_off_snackbar();
    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;
    void updateMfcFocus();

private:
    // Rotary mode went off: the next event in rotary mode only restores the highlight.
    bool mFocusRestorePending = false;
};

}  // namespace vz::csm

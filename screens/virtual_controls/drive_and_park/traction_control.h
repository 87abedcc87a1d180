#pragma once
// The traction-control screen "6012": the displayed mode (traction and
// stability control on or off, or the competitive mode) derived from the
// stability-system signals into one item, the competitive-mode row shown on
// vehicles that have it, the mode requests when the driver may change a
// mode (else the "unavailable" snack bar), and the rotary focus with its
// highlight twins. Main thread only.

#include <functional>
#include <map>
#include <string>

#include "plix/screen/screen_base.h"

namespace vz::csm {

class ics_virtual_controls_traction_control : public plix::ScreenBase {
public:
    ics_virtual_controls_traction_control();
    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    // The displayed mode from the signals; combinations outside the mode
    // table keep the mode shown.
    void updateTractionState();
    // Whether the vehicle has the competitive mode; in rotary mode it also
    // shows or hides the competitive mode's highlight twin.
    bool updateCompetitiveMode();
    void restoreFocus();

    bool rotationArmed() const { return mRotationArmed; }
    bool focusRestorePending() const { return mFocusRestorePending; }

private:
    void armAndFocus(int position);
    void rotate(int position);

    std::map<int, std::function<void()>> mRotaryHandlers;
    std::map<int, std::function<void()>> mEventHandlers;
    bool mRotationArmed = false;
    bool mFocusRestorePending = false;
};

}  // namespace vz::csm

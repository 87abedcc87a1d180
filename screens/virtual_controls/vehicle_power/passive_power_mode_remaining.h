#pragma once
// The snack bar "6099" that tells how long the vehicle stays in passive
// power mode before it shuts down and offers to extend it: the singular
// flag of the remaining time that the generated screen's text reads, the
// rotary focus when the snack bar opens over a rotary-driven screen, and the
// extend button's vehicle request. Main thread only.

#include <string>

#include "plix/screen/screen_base.h"

namespace vz::csm {

class ics_virtualcontrols_passive_power_mode_snackbar_remaining : public plix::ScreenBase {
public:
    ics_virtualcontrols_passive_power_mode_snackbar_remaining();
    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    void updateMfcFocus();
    static void updateSingular();
};

}  // namespace vz::csm

#pragma once
// The power-assist-steps settings "6163", opened from the home cards: the
// running boards' automatic deploy (Off, On) and a manual Deploy or Stow.
// While shown it copies the vehicle's automatic-deploy setting (1 or 2,
// anything else as 0) into the item its generated screen draws, on every
// report even when unchanged. Deploy and Stow are sent only while the manual
// setting is selectable; otherwise the unavailable notice opens. Every other
// event goes to the statecharts. The knob's frame shows only while the knob
// is in use. Main thread only.

#include <string>

#include "plix/screen/screen_base.h"
#include "screens/virtual_controls/base/screen_conventions.h"

namespace vz::csm {

class ics_virtualcontrols_power_assist_steps : public plix::ScreenBase {
public:
    ics_virtualcontrols_power_assist_steps();

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    static void onAutoDeploySetting();

private:
    KnobFrame mKnobFrame{"6163"};
};

}  // namespace vz::csm

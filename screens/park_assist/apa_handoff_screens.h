#pragma once
// The park-assist screens that only show what their generated screens draw:
// the in-vehicle, remote-park and remote-exit hand-offs, the auto-steering
// screen and the screen shown while the companion app connects. Their logic
// keeps the rotary focus on the first button while shown and logs when
// hidden; every event goes to the statechart through the numeric event hook.
// Main loop only.

#include <string>

#include "screens/park_assist/apa_screen_logic.h"

namespace vz::csm {

class ApaHandOffScreen : public ApaScreenLogic {
public:
    // `tag` is the class name, the log tag of the hide message.
    ApaHandOffScreen(const std::string& screenId, const char* tag);
    void onScreenShow() override;
    void onScreenHide() override;

private:
    const char* mTag;
};

class ics_apa_in_vehicle_park_hand_off : public ApaHandOffScreen {
public:
    ics_apa_in_vehicle_park_hand_off() : ApaHandOffScreen("7012", "ics_apa_in_vehicle_park_hand_off") {}
};

class ics_apa_connecting_to_vovazud_app : public ApaHandOffScreen {
public:
    ics_apa_connecting_to_vovazud_app() : ApaHandOffScreen("7013", "ics_apa_connecting_to_vovazud_app") {}
};

class ics_apa_auto_steering_on : public ApaHandOffScreen {
public:
    ics_apa_auto_steering_on() : ApaHandOffScreen("7022", "ics_apa_auto_steering_on") {}
};

class ics_apa_remote_park_handoff : public ApaHandOffScreen {
public:
    ics_apa_remote_park_handoff() : ApaHandOffScreen("7024", "ics_apa_remote_park_handoff") {}
};

class ics_apa_remote_exit_handoff : public ApaHandOffScreen {
public:
    ics_apa_remote_exit_handoff() : ApaHandOffScreen("7025", "ics_apa_remote_exit_handoff") {}
};

}  // namespace vz::csm

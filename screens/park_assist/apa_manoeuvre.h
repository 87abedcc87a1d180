#pragma once
// The manoeuvre screen ("7040"): picks the manoeuvre message of the active
// park-assist path for its label, keeps the rotary focus on its first
// button, and leaves park assist when the gear state becomes 3. Hiding it
// clears the camera-view and manoeuvre flags. Main loop only.

#include "screens/park_assist/apa_screen_logic.h"

namespace vz::csm {

class ics_apa_manuear : public ApaScreenLogic {
public:
    ics_apa_manuear();
    void onScreenShow() override;
    void onScreenHide() override;

    // The active path's status (45 shown as 60 on the APA path), else 0.
    static void UpdateManeuverMessage();
    // Event 21402 when the gear state is 3.
    static void ExitApaOnGearState();
};

}  // namespace vz::csm

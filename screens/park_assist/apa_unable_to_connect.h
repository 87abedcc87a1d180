#pragma once
// The unable-to-connect screen ("7014") of the remote-park variant: try
// connecting again, or park from inside the vehicle. Which of the two
// buttons show, and in which state, follows the module's requests while the
// screen is shown; the rotary keys reach the two buttons directly. Main loop
// only.

#include "screens/park_assist/apa_screen_logic.h"

namespace vz::csm {

class ics_apa_unable_to_connect : public ApaScreenLogic {
public:
    ics_apa_unable_to_connect();
    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;

    // The standard focus refresh; on a touch it first copies the raw request
    // values into both button states.
    void refreshUnableToConnectFocus();
    // Shown while the request is not 0; a non-zero request becomes the
    // button's state.
    bool tryAgainShown() const;
    bool parkInVehicleShown() const;
};

}  // namespace vz::csm

#pragma once
// Turns the rear camera's alert data into the overlay items of the camera
// overlay screen: the ultrasonic park-assist zone symbols, the rear
// cross-traffic caution indicators and the rear pedestrian alert, each in
// the normal and the top-down layout; and hands the park-assist diagnostic
// adjustment and statement to the camera manager. No state of its own: every
// callback recomputes its outputs from the current inputs. Main loop only.

#include "plix/screen/bindable_logic.h"

namespace vz::csm {

class RvcUpaAndRctaLogic : public plix::BindableLogic {
public:
    RvcUpaAndRctaLogic();
    ~RvcUpaAndRctaLogic() override;

    void updateUpaSymbols();
    void clearUpaSymbols();
    void updateRctaIndicators();
    void RearPedestrainVisibility();
    void clearAllAlerts();
    void updateDidAdjustments();
    void sendUpaDidStatement();
};

}  // namespace vz::csm

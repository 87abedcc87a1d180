#pragma once
// Keeps the lockout request of the two rear seats in step with the vehicle:
// at every update of the display fault indications, the child-lock
// selection, its mismatch indication or the two seats' availability (also
// one that repeats the value) it requests lockout 1 (a display fault, child
// lock below 2 or a mismatch) or 2 of the seats whose control is available.
// No screen; main thread only, where the vehicle signals are set.

#include "plix/screen/bindable_logic.h"

namespace vz::csm {

class RearLeftRightSeatHandler : public plix::BindableLogic {
public:
    // Binds the six signals and sends the request once.
    RearLeftRightSeatHandler();
    ~RearLeftRightSeatHandler() override;

    void updateSeatLockout();
};

}  // namespace vz::csm

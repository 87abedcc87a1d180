#pragma once
// Shows the camera screens' close button only in the gear states in which
// the camera may be closed, and publishes the decision for the generated
// camera screens. Main loop only.

#include "plix/screen/bindable_logic.h"

namespace vz::csm {

class RvcCloseButtonLogic : public plix::BindableLogic {
public:
    RvcCloseButtonLogic();
    ~RvcCloseButtonLogic() override;

    void updateCloseButton();
};

}  // namespace vz::csm

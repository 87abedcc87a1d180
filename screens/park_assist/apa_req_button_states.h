#pragma once
// The remote-park spot-selection buttons: the vehicle's three request signals
// (accept the spot, keep looking, park remotely) become the shown flags and
// button states that the generated park-assist screens bind. Each shown flag
// is computed from its request by a depends binding, whose compute function
// also copies a non-zero request into the button's state; while the display
// is operated with the hard keys a request of 2 shows as state 4. Lives as
// long as the application root; main thread only.

#include "plix/screen/bindable_logic.h"

namespace vz::csm {

class ApaReqButtonStatesHandling : public plix::BindableLogic {
public:
    ApaReqButtonStatesHandling();
    ~ApaReqButtonStatesHandling() override;

    // The compute functions of the three shown flags: a request that is not
    // 0 is copied into its button state and shows the button.
    bool isAcceptRequested();
    bool isKeepLookingRequested();
    bool isRemoteRequested();

    // Bound to MFC_KEYPRESS: on hard keys a request of 2 shows as 4 (the
    // accept request also sets the unable-to-connect accept state); on touch
    // the three spot-selection states copy their requests.
    void updateRequestButtonStates();
};

}  // namespace vz::csm

#pragma once
// The buttons of the standard rear-camera views (dynamic guidelines, trailer
// guidelines, hitch view, rear normal view, close): the button states the
// generated screens show, and what a press asks of the camera system. The
// rear-view-only module of the camera-manager system (HighRVCLogic) follows
// the vehicle's button signals and requests views; every other system
// (MidRVCLogic) mirrors the camera manager's button states and toggles them.
// A screen makes one per show and deletes it on hide. Main loop.

#include "plix/screen/bindable_logic.h"

namespace vz::csm {

// Button-state values of the items below.
enum RvcButtonState : int {
    RvcButtonAvailable = 0,
    RvcButtonActive = 1,
    RvcButtonUnavailable = 2,
};

class AbstractCameraLogic {
public:
    virtual ~AbstractCameraLogic() = default;
    // Recomputes the four button-state items.
    virtual void refreshButtonStates() = 0;
    // Acts on one numeric user-input event of the view.
    virtual void handleEvent(const int* eventId) = 0;
};

class HighRVCLogic : public plix::BindableLogic, public AbstractCameraLogic {
public:
    HighRVCLogic();
    ~HighRVCLogic() override;
    void refreshButtonStates() override;
    void handleEvent(const int* eventId) override;
};

class MidRVCLogic : public AbstractCameraLogic, public plix::BindableLogic {
public:
    MidRVCLogic();
    ~MidRVCLogic() override;
    void refreshButtonStates() override;
    void handleEvent(const int* eventId) override;
};

}  // namespace vz::csm

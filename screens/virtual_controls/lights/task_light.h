#pragma once
// The task lights: the vehicle reports its left and right lamp as one
// selection (VCTLS_CurrSeltnVal: 1 both on, 2 left only, 3 right only, 4 and
// above both off, 0 not reported) and takes one request (VirtCtlTskLmpReq)
// with the same values. TaskLight splits the selection into LeftTaskLightOn
// and RightTaskLightOn while its owner screen is shown; the request rules
// turn a press on one lamp's option into the one request value that switches
// that lamp and keeps the other.
//
// Main thread only.

#include "plix/screen/bindable_logic.h"

namespace vz::csm {

class TaskLight : public plix::BindableLogic {
public:
    // Keeps the two items in step with the selection, starting now.
    void start();
    // Removes that binding.
    void stop();

    // 0 sets both items again to the values they have.
    static void updateTaskLightState();
};

// The selection the request rules start from: the vehicle's, or, while the
// vehicle has not reported (0), the one the two lamp items show.
int CurrentTaskLightSelection();

// The rules (nothing is sent where a rule has no value for the selection).
void requestLeftTaskLightOff();
void requestLeftTaskLightOn();
void requestRightTaskLightOff();
void requestRightTaskLightOn();

// A press on the left or right lamp's option: its Off rule while the lamp
// shows on, else its On rule.
void ToggleLeftTaskLight();
void ToggleRightTaskLight();

}  // namespace vz::csm

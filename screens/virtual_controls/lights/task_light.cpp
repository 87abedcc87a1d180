/*
 * Splits the one reported selection into two lamp items and turns a press on a lamp back into one
 * request value. A toggle reads its lamp's item to pick the Off or On rule, and Apply looks that
 * rule up by the current selection. A press does not set the lamp items here; updateTaskLightState
 * does that from the selection.
 */
#include "screens/virtual_controls/lights/task_light.h"

#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/request_wrappers.h"

namespace vz::csm {

namespace {

// The request value of a rule for the selections 1 to 4; 0 sends nothing.
struct Rule {
    int bySelection[4];
};
// Indexed by selection minus 1: with both on (1), left off requests 3, right only; with left only
// (2), it requests 4, both off.
constexpr Rule kLeftOff{{3, 4, 0, 0}};
constexpr Rule kLeftOn{{0, 0, 1, 2}};
constexpr Rule kRightOff{{2, 0, 4, 0}};
constexpr Rule kRightOn{{0, 1, 0, 3}};

void Apply(const Rule& rule) {
    const int selection = CurrentTaskLightSelection();
    // Keeps the index inside the four entries.
    if (selection < 1 || selection > 4) return;
    const int value = rule.bySelection[selection - 1];
    if (value != 0) SendVirtCtlTskLmpReq(static_cast<std::int16_t>(value));
}

}  // namespace

void TaskLight::start() {
    bind(&TaskLight::updateTaskLightState, 1, VCTLS_CurrSeltnVal);
}

void TaskLight::stop() { unbindAll(); }

void TaskLight::updateTaskLightState() {
    const int selection = static_cast<int>(VCTLS_CurrSeltnVal.value());
    int left = LeftTaskLightOn.value();
    int right = RightTaskLightOn.value();
    // At 0 both items keep the values just read; selection 3 gives left 0 and right 1.
    if (selection != 0) {
        left = selection == 1 || selection == 2 ? 1 : 0;
        right = selection == 1 || selection == 3 ? 1 : 0;
    }
    LeftTaskLightOn.set(left);
    RightTaskLightOn.set(right);
}

int CurrentTaskLightSelection() {
    const int reported = static_cast<int>(VCTLS_CurrSeltnVal.value());
    if (reported != 0) return reported;
    // Not reported yet: the lamps as the screen shows them, so that each
    // rule still switches only its own lamp.
    const bool left = LeftTaskLightOn.value() != 0;
    const bool right = RightTaskLightOn.value() != 0;
    if (left && right) return 1;
    if (left) return 2;
    if (right) return 3;
    return 4;
}

void requestLeftTaskLightOff() { Apply(kLeftOff); }
void requestLeftTaskLightOn() { Apply(kLeftOn); }
void requestRightTaskLightOff() { Apply(kRightOff); }
void requestRightTaskLightOn() { Apply(kRightOn); }

void ToggleLeftTaskLight() {
    if (LeftTaskLightOn.value() != 0)
        requestLeftTaskLightOff();
    else
        requestLeftTaskLightOn();
}

void ToggleRightTaskLight() {
    if (RightTaskLightOn.value() != 0)
        requestRightTaskLightOff();
    else
        requestRightTaskLightOn();
}

}  // namespace vz::csm

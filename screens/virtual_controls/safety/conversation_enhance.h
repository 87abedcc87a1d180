#pragma once
// The conversation-enhance setting "6161", opened from its card on the
// safety page: Off and On send the in-car voice request (On with the
// amplifier's code, Off with 0, both standing). Its generated screen shows
// the current setting. One of the two safety settings screens that share
// their rotary handling (SafetySettingScreen): the highlight twins follow
// rotary focus mode, Up and Down reach the second focus row, the next
// rotation comes back to the first, Left returns to the safety page, Right,
// Enter and every other id go to the event-action dispatcher.
//
// When a pop-up gives the rotary focus back, the first key acts like any
// other: these screens never drop it. Main thread only.

#include <vector>

#include "screens/virtual_controls/base/screen_conventions.h"

namespace vz::csm {

// The rotary screen row of a safety settings screen with its own events.
RotaryScreenBehaviour SafetySettingScreen(const char* screenId, std::vector<ScreenAction> actions);

class ics_virtual_controls_conversation_enhance : public RotaryScreen {
public:
    ics_virtual_controls_conversation_enhance();
};

}  // namespace vz::csm

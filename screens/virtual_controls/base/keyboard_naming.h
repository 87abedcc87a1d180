#pragma once
// What every naming screen fed by the Android side's keyboard shares: the
// keyboard layout flags that follow the keyboard's state, the tap on the
// edit field, and the keyboard closed at hide. Main loop.

namespace vz::csm {

// Keyboard open: the layout flags off; closed: on.
void ApplyKeyboardLayout();
// Opens the keyboard when it is closed; else logs the state under `openTag`.
void OpenKeyboardIfClosed(const char* openTag);
// At hide: closes the keyboard unless an event already did (`keyboardClosed`,
// then cleared), sets the text length to 0 and the layout flags on.
void CloseKeyboardAtHide(bool& keyboardClosed);

}  // namespace vz::csm

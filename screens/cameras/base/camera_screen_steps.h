#pragma once
// Steps the camera screens share: the rotary-controller focus (a focus
// request with its result check, the gear states in which the focus skips
// a screen's lower stop, the hand-over to the camera smart-controls bar)
// and the guideline presses. Main loop.

#include <string>

#include "services/mfc_focus_state.h"
#include "services/mfc_keys.h"

namespace vz::csm {

// MfcFocusState::focusOwner while the bar or a camera screen holds the focus.
inline constexpr std::uint8_t kFocusOwnerSmartControls = 1;
inline constexpr std::uint8_t kFocusOwnerCameraScreen = 2;

MfcFocusState& CameraFocus();

// setFocus(screen, vertical, horizontal) of the renderer; a failure is
// logged as "setFocus", "failed". (0, 0) removes the highlight.
void SetCameraFocus(const std::string& screenId, int vertical, int horizontal);

// The camera manager's gear state is 3 or 4.
bool IsGearReverseOrBeyond();

// With a saved smart-controls page: the bar becomes the focus owner and the
// page takes the focus (true). Without one nothing happens (false).
bool HandFocusToSmartControls();

// A one-shot press of the vehicle's (or the trailer's) guidelines: to the
// camera manager with RvsType 3, else as a camera signal set. The same
// press switches them on and off.
void PressDynamicGuidelines();
void PressTrailerGuidelines();

}  // namespace vz::csm

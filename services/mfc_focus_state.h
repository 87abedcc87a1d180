#pragma once
// The rotary-controller focus of the camera display: MfcFocusState says
// which part holds the focus (focusOwner: 1 the camera smart-controls bar,
// 2 a camera screen; the bar also honours 3) and whether it is on the
// camera screen's own list (the second byte), and restores the focus where
// it was; MfcUtils::setInitialFocus gives a screen the focus. The camera
// screens and the bar write the saved screen and page ids. Main loop.

#include <cstdint>
#include <string>

#include "plix/binding/bindable.h"

// The camera screen that holds, or last held, the rotary focus ("" at first).
extern plix::Bindable<std::string> Data_SAVE_CAMERA_SCREEN_ID;
// The page ("8020" to "8023") of the camera smart-controls bar; "" while the
// bar has no icons.
extern plix::Bindable<std::string> Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID;
// The camera smart-controls bar shows the vehicle-off icon disabled.
extern plix::Bindable<bool> PpmDisabledIconShown;
// The close button of the camera screens is shown (false in gear states 3
// and above).
extern plix::Bindable<bool> CameraCloseButtonVisible;

namespace vz::csm {

struct MfcFocusState {
    std::uint8_t focusOwner = 0;

    std::uint8_t secondFlag() const { return mSecondFlag; }
    void setSecondFlag(std::uint8_t flag) { mSecondFlag = flag; }

    // While the rotary controller is in use, gives the focus back to the
    // smart-controls page when the bar held it, else to the saved camera
    // screen (the page instead of the rear camera screen "8008" while its
    // close button is hidden).
    void restoreFocus() const;

private:
    std::uint8_t mSecondFlag = 0;
};
static_assert(sizeof(MfcFocusState) == 2, "the focus state is two bytes");

namespace MfcUtils {
// Logs the screen id and focuses the screen: the second stop of the
// smart-controls page "8020" while its vehicle-off icon is disabled, else
// the first stop.
void setInitialFocus(const MfcFocusState& state, const std::string& screenId);
}  // namespace MfcUtils

}  // namespace vz::csm

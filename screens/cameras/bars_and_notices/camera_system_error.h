#pragma once
// Screen "8008": the rear-camera system error, shown in place of the camera
// views. It offers only its close button; the rotary focus rests on its
// focus stop 2 or on the saved smart-controls page. Main loop.

#include <cstdint>
#include <string>

#include "plix/screen/screen_base.h"

namespace vz::csm {

class ics_camera_rvc_system_error : public plix::ScreenBase {
public:
    ics_camera_rvc_system_error();

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;
    // Bound to MFC_KEYPRESS while shown.
    void updateMfcFocus();

private:
    std::uint8_t mFocusRestorePending = 0;
    const std::uint8_t mFocusOwnerCode = 2;
};

}  // namespace vz::csm

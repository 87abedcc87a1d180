#pragma once
// Two small camera screens whose only user action closes the camera view:
// the exit button "8014" (hidden in gear state 3) and the full view "8004".
// Event 11 ends the camera display; every other event is dropped. Main loop.

#include <string>

#include "plix/screen/screen_base.h"

namespace vz::csm {

// The shared event handling of the screens below.
class CameraCloseOnlyScreen : public plix::ScreenBase {
public:
    using plix::ScreenBase::ScreenBase;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;
};

class ics_exit_button : public CameraCloseOnlyScreen {
public:
    ics_exit_button();
    void onScreenShow() override;
    void onScreenHide() override;
};

class ics_camera_rvc_fullviewcamera : public CameraCloseOnlyScreen {
public:
    ics_camera_rvc_fullviewcamera();
    void onScreenShow() override;
    void onScreenHide() override;
};

}  // namespace vz::csm

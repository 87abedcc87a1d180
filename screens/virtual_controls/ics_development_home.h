#pragma once
// The development home screen "70000": its buttons stand in for the Android
// side and the climate bar, so that the virtual controls, park assist, the
// rear-view camera and the climate bar open without the Android side. No
// bindings, no rotary handling. Main thread only.

#include <string>

#include "plix/screen/screen_base.h"

namespace vz::csm {

class ics_development_home : public plix::ScreenBase {
public:
    ics_development_home();
    void onScreenShow() override {}
    void onScreenHide() override {}
    // 21206, 21212, 21213 open the camera, park assist and the virtual
    // controls as the Android side would; 21215 opens the climate bar that
    // the front zones and the display call for; other ids are dropped.
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;
};

}  // namespace vz::csm

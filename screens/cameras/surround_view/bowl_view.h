#pragma once
// Screen "8012": the surround bowl view. Eight angle buttons around the
// vehicle diagram request the angle the vehicle is seen from (0 to 315
// degrees in steps of 45); the angle the camera system reports sets the
// buttons' states. The rotary focus moves between the camera menu, this
// view and the camera smart-controls bar. Every event of the screen also
// reaches the statecharts. Main loop.

#include <cstdint>
#include <string>

#include "plix/screen/screen_base.h"

namespace vz::csm {

class ics_camera_bowl_mfcfocused : public plix::ScreenBase {
public:
    // Sets the reported angle to -1, so that the first real angle is a change.
    ics_camera_bowl_mfcfocused();

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    void updateMfcFocus();

    bool focusRestorePending() const { return mFocusRestorePending != 0; }

private:
    std::uint8_t mFocusRestorePending = 0;
};

}  // namespace vz::csm

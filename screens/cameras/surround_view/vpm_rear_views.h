#pragma once
// The rear view "8015" and the trailer view "8027" (members of the camera
// view family of vpm_front_camera.h), and the hitch view "8016", which has
// no list: it jumps to the bowl view and keeps the rotary focus on the
// camera menu. Main loop.

#include <cstdint>
#include <string>

#include "plix/screen/screen_base.h"
#include "screens/cameras/surround_view/vpm_front_camera.h"

namespace vz::csm {

class ics_vpm_rear_camera : public VpmCameraViewFamily {
public:
    static constexpr const char* kListName = "vpm_rear_view_list";
    ics_vpm_rear_camera();
};

class ics_vpm_trailer_camera : public VpmCameraViewFamily {
public:
    static constexpr const char* kListName = "vpm_rear_view_list";
    ics_vpm_trailer_camera();
};

class ics_vpm_hitch_camera : public plix::ScreenBase {
public:
    ics_vpm_hitch_camera();

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    void updateMfcFocus();

    bool focusRestorePending() const { return mFocusRestorePending != 0; }

private:
    std::uint8_t mFocusRestorePending = 0;
};

}  // namespace vz::csm

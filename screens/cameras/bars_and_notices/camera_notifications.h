#pragma once
// Turns the camera manager's jackknife alert and trailer-camera alignment
// status into the camera statechart codes that show or hide the camera
// notification pop-ups. Main loop only.

#include "plix/screen/bindable_logic.h"

namespace vz::csm {

class CameraNotificationHandler : public plix::BindableLogic {
public:
    CameraNotificationHandler();
    ~CameraNotificationHandler() override;

    void onJackknifeAlert();
    void onRtcAlignmentStatus();
};

}  // namespace vz::csm

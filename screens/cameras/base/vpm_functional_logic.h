#pragma once
// The camera system with a video-processing module: which groups of camera
// views exist, opening the camera display on the vehicle's video requests and
// the curb-view request, closing it when the vehicle leaves the states in
// which it was shown (at once, after the calibrated hysteresis time, or past
// a speed or speed-validity threshold), and the camera and park-assist
// availability for the camera manager and the front-controls peer. Main loop.

#include <cstdint>

#include "plix/binding/bindable.h"
#include "plix/screen/bindable_logic.h"

namespace vz::csm {

// CameraUnavailable as last set, readable from any thread (the Android side's
// camera request arrives on its channel's thread).
bool CamerasUnavailable();

class VpmFunctionalLogic : public plix::BindableLogic {
public:
    VpmFunctionalLogic();
    ~VpmFunctionalLogic() override;

    void handleFromReverse();
    void handleFromHome();
    void onCameraVideoRequestChanged();
    void onHysteresisTick(std::uint32_t tickCount);
    void ClearScreenTimer();
    void onGearStateUpdate();
    void checkSpeedThresholds();
    void closeCameraWhenIdle();
    void openCameraApp();
    void updateFrontAvailability();
    void updateRearAvailability();
    void updateTrailerAvailability();
    void updateCargoBedAvailability();
    void updateCameraUnavailable();
    void sendApaStatusToVpe();
    void sendAvailabilityToFcc();

private:
    std::uint32_t mStartTick = 0;
    plix::Bindable<std::uint32_t>::Handle mTimer = nullptr;
    std::uint32_t mRvsOnHysteresis = 0;
};

}  // namespace vz::csm

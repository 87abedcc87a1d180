#pragma once
// The root of the camera application: reads the rear-vision system type once
// at start-up, follows the camera manager's support view and opens or closes
// the camera application with the camera statechart's screen codes, tells
// the vehicle whether the centre display shows the camera video and the
// brightness channel whether the camera is up. Main loop only.

#include <cstdint>

#include "plix/screen/bindable_logic.h"

namespace vz::csm {

class CameraLogicHandler : public plix::BindableLogic {
public:
    CameraLogicHandler();
    ~CameraLogicHandler() override;

    void handleSupportView();
    void enterCameraApp();
    void exitCameraApp();
    void sendCameraStatus(std::uint8_t status);
    void vpmScreensHandler(bool on);
    void onApaIsInCameraChanged();

private:
    void openWithCode(std::int32_t code);
    void handleStandardCamera(int supportView);
    void handleVpmCamera(int supportView);

    std::int32_t rvsTypeCalibration = 0;
};

// The rear-vision system type and the gear state as the HMI controller asks
// for them, and its support-view refresh, installed into its hooks; the
// vehicle-data handler's copy of the type follows the item from now on, and
// the Android side's camera request reads whether any camera can be offered.
void InstallCameraControllerHooks();

}  // namespace vz::csm

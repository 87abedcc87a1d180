#pragma once
// Camera, guideline and lamp requests. With the rear-vision camera type 3 a
// request goes to the camera-manager service as a queue message; otherwise it
// goes to the vehicle through the request service. Momentary requests are
// followed 12 ticks (240 ms) later by their "no action" (0) or "no request"
// (1; 23 for a viewport selection) value.

#include <cstdint>
#include <functional>
#include <map>

#include "app/singleton.h"
#include "plix/binding/bindable.h"
#include "vehicle/link/signal_set_writer.h"

namespace vz::csm {

// What the requests need from the layers above the link; the HMI controller
// and the request service install it at start-up (tests install fakes).
struct CameraRequestEnvironment {
    plix::Bindable<std::uint32_t>* tickCounter = nullptr;  // the 20 ms tick counter
    std::function<std::int32_t()> rvcType;                // rear-vision camera type; 3: camera manager
    // The vehicle route, through the request service.
    std::function<void(std::uint16_t id, std::int32_t value)> sendSignalResetToOne;
    std::function<void(std::uint16_t id, std::int32_t value)> sendStatusWithoutNoAction;
    std::function<void(std::uint16_t id, std::uint8_t value)> sendSignalByte;
    std::function<void(std::uint16_t setId, std::map<std::uint16_t, std::int32_t> values, std::uint32_t timeOutMs)>
        sendSignalSetMap;
    ISignalSetRequestState* signalSetRequests = nullptr;
};

void SetCameraRequestEnvironment(CameraRequestEnvironment environment);

// The follow-up timers of the camera-manager route.
class VpmRequestHelper : public plix::Singleton<VpmRequestHelper> {
public:
    static VpmRequestHelper& getInstance();

    // Momentary: {type, value} now, {type, 0} 12 ticks after the last one.
    void sendVpeSignal(std::int32_t type, std::uint8_t value);
    // Selection: {type, value} now, {type, 1} (23 for type 11) 12 ticks later.
    void sendSignal(std::int32_t type, std::int32_t value);
    // Releases the pending no-action follow-up.
    void clearVpeTimer();

private:
    VpmRequestHelper() = default;
    void sendNoAction(std::uint32_t count);
    void sendNoRequest(std::uint32_t count);
    void clearRequestTimer();

    std::uint32_t mRequestStart = 0;
    plix::Bindable<std::uint32_t>::Handle mRequestTimer = nullptr;
    std::uint32_t mActionStart = 0;
    plix::Bindable<std::uint32_t>::Handle mActionTimer = nullptr;
    std::int32_t mRequestType = 4608;
    std::int32_t mActionType = 4608;
};

class VpmRequest {
public:
    static void sendViewportSelection(std::int32_t viewport);
    static void sendTopDownViewSelection(std::int16_t value);
    static void sendViewportSelectionExtended(std::int16_t value);
    static void sendBowlViewAngleSelection(std::int16_t value);
    static void sendUnderbodyCameraWashRequest(std::int16_t value);
    static void sendZoomButtonSelected(std::uint8_t value);
    static void sendFront360CameraSwitch(std::uint8_t value);
    static void sendDynamicGuidelinesActive(std::uint8_t value);
    static void sendTrailerGuidelinesActive(std::uint8_t value);
    static void sendApaAvailable(std::uint8_t value);
};

class MiddleWare_Requests {
public:
    // Message 12: 1 when value is 0 (camera video shown), else 0.
    static void sendDataToVpe(std::int32_t value);
};

// Camera events: simulated service reaction and, for event 0, the video state.
void SendVpeEvent(std::int32_t event, std::int32_t value);
// The desktop's imitation of the service's answers to camera events.
void SimulateVPE(std::int32_t event, std::int32_t value);
// Writes the guideline set 26 with its 12-tick no-action.
void SendCameraSignalSet(std::map<std::uint16_t, bool> values);
void SendCargoLampRequest(std::int32_t value);

}  // namespace vz::csm

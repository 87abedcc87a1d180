#pragma once
// RtosHandler: the channel handler of the application. It starts the service
// channels of the real-time side (InitTALVOs), stops them again
// (UnInitTALVOs), and handles what arrives on the Android-side app channel:
// applications opened and closed, state refresh requests, user actions on
// smart controls, display language, keyboard text and keys, the climate
// fly-out lock, the theme and the volume overlay's data.
//
// Threads: the receive callback runs on the thread that delivers the
// channel's buffers. What sets values that screens bind (IVI-ready flag,
// volume items, theme, language) and what rebuilds the app channel's state
// messages is posted to the main loop; statechart events and attributes go
// through the system model, which queues them.

#include <cstdint>
#include <functional>

namespace vz::csm {

// What the handler reaches of the HMI services and the screens above this
// library; the HMI services install it at start-up. Missing members are
// skipped.
struct RtosHandlerHooks {
    // The HMI services' start (the data server) and stop.
    std::function<void()> startHmiServices;
    std::function<void()> stopHmiServices;
    // The theme handler: stores, applies and acknowledges a theme (main loop).
    std::function<void(std::uint16_t themeId, std::uint8_t themeType)> setThemeIdAndType;
    // The HMI services' language switch (main loop).
    std::function<void(int languageId)> setLanguage;
    // Whether the vehicle-off switch may be sent directly.
    std::function<bool()> isVirtualOffAvailable;
    // Park assist's soft-button selection.
    std::function<void(int value)> sendApaButtonSelection;
    // One vehicle-signal request of a smart control (signal id, value).
    std::function<void(std::uint16_t signalId, std::int32_t value)> sendVehicleRequest;
    // The rear-steering-mode request of the drive-and-park actions.
    std::function<void()> sendRearSteeringModeRequest;
    // A garage-door remote channel (1 to 8) actuated from the Android side.
    std::function<void(std::uint8_t channel)> sendUgdoInfoToLin;
    // The Android keyboard bridge: one character in two bytes, special keys,
    // and the open-keyboard acknowledgement.
    std::function<void(std::uint8_t first, std::uint8_t second)> keyboardText;
    std::function<void(std::uint8_t key)> keyboardSpecialKey;
    std::function<void()> keyboardOpenAcknowledged;
    // The cameras-unavailable flag of the camera logic.
    std::function<bool()> camerasUnavailable;

    // Channels that their owners start and stop: the key dispatcher client,
    // the brightness channel, the garage-door remote LIN channel (not on
    // display type 12) and the rear-view camera control channel.
    std::function<void()> startKeyDispatch;
    std::function<void()> startBrightnessChannel;
    std::function<void()> stopBrightnessChannel;
    std::function<void()> startLinChannel;
    std::function<void()> stopLinChannel;
    std::function<void()> startRvsChannel;
    std::function<void()> stopRvsChannel;
};

RtosHandlerHooks& GetRtosHandlerHooks();
// Restores the defaults (tests).
void ResetRtosHandlerHooks();

class RtosHandler {
public:
    // The app channel's receive callback: echoes the buffer, logs it and acts
    // on it. 1 when a buffer was handled, 0 for a null one.
    static std::uint8_t handleAndroidMessage(const std::uint8_t* data, std::uint16_t length);

    static void dispatchAndroidMessage(const std::uint8_t* data);
    static void HandleOpenTalvo(std::uint8_t appId, std::uint8_t extra);
    static void HandleOpenVcApp(std::uint8_t extra);
    static void HandleCloseTalvo(std::uint8_t appId, std::uint8_t extra);
    static void HandleUserAction(std::uint8_t actionType);
    static void HandleLangID(std::uint8_t languageId);
    static void HandleThemeID(const std::uint8_t* data);

    // The byte 2 of the last message (read by the vehicle-off action).
    static std::uint8_t lastSecondParameter();
};

// Starts the IPC link with the process's record serializer and its receive
// callback (application start-up).
void InitIpcMsgHandler();
// Starts the service channels in their order, each step bracketed by
// "Starting:" / "Stopping:" lines on standard output. Main thread.
void InitTALVOs();
// Stops what InitTALVOs started; safe from any thread, and twice.
void UnInitTALVOs();

}  // namespace vz::csm

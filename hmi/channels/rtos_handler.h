#pragma once
// RtosHandler: the channel handler of the application. It starts the service
// channels of the real-time side (InitTALVOs), stops them again
// (UnInitTALVOs), and handles what arrives on the Android-side app channel:
// applications opened and closed, state refresh requests, user actions on
// smart controls, display language, keyboard text and keys, the climate
// fly-out lock, the theme and the volume overlay's data. It also takes the
// key dispatcher's keys and touch requests, and the status frames of the
// universal garage-door remote module on the LIN channel, and sends that
// module its commands.
//
// Beside it: the brightness channel and the rear-view camera control channel.
//
// Threads: the receive callbacks run on the threads that deliver the
// channels' buffers. What sets values that screens bind (IVI-ready flag,
// volume items, theme, language, brightness) and what rebuilds the app
// channel's state messages is posted to the main loop; statechart events and
// attributes go through the system model, which queues them.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/keys_dispatcher_client.h"
#include "vehicle/link/rvs_lin_adapters.h"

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
    // The front controls ask for park assist: its snack bar when one is
    // pending, else the application. Default: HandleOpenTalvo(1, 0).
    std::function<void()> openApaOrShowSnackbar;
    // One vehicle-signal request of a smart control (signal id, value).
    std::function<void(std::uint16_t signalId, std::int32_t value)> sendVehicleRequest;
    // The rear-steering-mode request of the drive-and-park actions.
    std::function<void()> sendRearSteeringModeRequest;
    // A garage-door remote channel (1 to 8) actuated from the Android side.
    // Default: RtosHandler::sendUgdoInfoToLin.
    std::function<void(std::uint8_t channel)> sendUgdoInfoToLin;
    // A one-byte message to the front console through the HMI data server;
    // false when it was not sent. Default: not sent.
    std::function<bool(std::uint8_t value)> sendFccMessage;
    // The Android keyboard bridge: one character in two bytes, special keys,
    // and the open-keyboard acknowledgement.
    std::function<void(std::uint8_t first, std::uint8_t second)> keyboardText;
    std::function<void(std::uint8_t key)> keyboardSpecialKey;
    std::function<void()> keyboardOpenAcknowledged;
    // The cameras-unavailable flag of the camera logic.
    std::function<bool()> camerasUnavailable;

    // The key dispatcher client's start (its owner keeps it running).
    std::function<void()> startKeyDispatch;
    // The garage-door remote LIN channel's start and stop (not on display
    // type 12).
    std::function<void()> startLinChannel;
    std::function<void()> stopLinChannel;
    // The rear-view camera control channel of the application root; null
    // while there is no root.
    std::function<IpcChannelRVSControl*()> rvsChannel;
};

RtosHandlerHooks& GetRtosHandlerHooks();
// The rear-view camera control channel through its hook; null when none.
IpcChannelRVSControl* RvsControlChannel();
// Restores the defaults (tests).
void ResetRtosHandlerHooks();

// Whether the gear is reverse (3) as the services read it: the rear view
// owns the display then.
bool InReverseGear();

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

    // --- Keys (the key dispatcher's thread) --------------------------------
    // The key callback: 0 while key handling is off, -1 for a rotary turn,
    // else the key handler's result.
    static std::int32_t handleHardKeys(const vz::kd::KeyEvent& event);
    // Records the key as the current one and runs its handler; 0 for a key
    // without one.
    static std::int32_t dispatchMfcKey(const vz::kd::KeyEvent& event);
    // The touch callback: touch off for a transmission-state reason (1), on
    // for anything else.
    static std::int32_t disableTouch(bool touchEnabled, std::int32_t reason);
    static std::string keyEventText(const vz::kd::KeyEvent& event);
    // Posts the steps to MFC_ROTARY_STEPS while rotary navigation is on.
    static void setRotarySteps(std::int8_t steps);
    // Main loop: hands the rotary focus to the dialog or the base screen.
    static void setMfcEnable();
    // Leave park assist or a camera view: 0 when done, -1 when refused.
    static std::int32_t handleOnApa();
    static std::int32_t handleOnCamera();
    // The key handlers; they read the current key code and state.
    static std::int32_t handleBack();
    static std::int32_t handleUp();
    static std::int32_t handleDown();
    static std::int32_t handleLeft();
    static std::int32_t handleRight();
    static std::int32_t handleEnter();
    static std::int32_t handleHomeandPowerKey();
    static std::int32_t hanldeAudioPhoneNavigationKeys();
    // Lets the key handlers see the pop-up record (IsPopupScreenActive).
    // Main thread, before the key dispatcher starts; later calls do nothing.
    static void watchPopupScreen();
    // The key being handled and its state (1 press, 0 release).
    static std::int32_t currentKeyCode();
    static std::int32_t currentKeyState();

    // --- Garage-door remote module (LIN) -----------------------------------
    // The LIN channel's receive callback for a status frame of six bytes:
    // 0 for a null buffer, else 1. Runs on the channel's thread; what it
    // changes is changed on the main loop.
    static std::int32_t handleLinMessage(const std::uint8_t* data, std::uint16_t length);
    // Main loop: applies a deletion of `channel` that the module confirmed.
    static void onRemoteDeleted(std::uint8_t channel);
    // Walks the stored remotes, asking the module about one at a time.
    static void ValidateAllProgrammedRemotes();
    static void CheckRemoteMismatch();
    // Actuates the remote of a channel (1 to 8).
    static void sendUgdoInfoToLin(std::int32_t channel);
    static void deleteUgdoChannels(bool all, std::int32_t channel);
    // Leave the remote screens while the vehicle moves.
    static void stopUgdoProgrammingOnMove();
    static void leaveUgdoOnMove();
    static void leaveUgdoEditOnMove();
    // The LIN channel's start step and stop (not on display type 12).
    static void startLinChannel();
    static void stopLinChannel();
    // The validation walk's state.
    static bool remotesValidated();
    static std::uint8_t remoteCheckIndex();

    // --- Brightness and rear-view camera channels ---------------------------
    // The brightness channel's receive callback: kinds 10 and 3 are taken
    // (1), others and null buffers are not (0). A 0xB1 message carries the
    // display brightness in bytes 4 (low) and 5 (high).
    static std::uint8_t handleBrightnessMessage(const std::uint8_t* data, std::uint16_t kind, std::uint16_t length);
    // The rear-view camera control channel's receive callback: logs the
    // first two bytes; always false.
    static bool handleRvsMessage(const std::uint8_t* data, std::uint16_t length);
    // Tells the rear-view side whether the camera application is open.
    static void sendRvsAppStatus(bool open);
};

// The programming command for the channel being learned.
void SendUgdoLinCommand();
// Whether the vehicle position can be stored in a remote
// (Data_VIRTUALCONTROLS_UGDO_LOCATION_AVAILABLE), and when it can, the
// position written into the selected remote's record if there is one.
void SaveRemoteLocation();
// True while a pop-up of the short list that takes the Home and Back keys
// ("6090") is up, as far as the pop-up record was seen (watchPopupScreen).
// Any thread.
bool IsPopupScreenActive();

// Starts the IPC link with the process's record serializer and its receive
// callback (application start-up).
void InitIpcMsgHandler();
// Starts the service channels in their order, each step bracketed by
// "Starting:" / "Stopping:" lines on standard output. Main thread.
void InitTALVOs();
// Stops what InitTALVOs started, on the main loop (a caller on another thread
// waits for it); safe from any thread, and twice.
void UnInitTALVOs();

}  // namespace vz::csm

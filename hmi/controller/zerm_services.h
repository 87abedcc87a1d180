#pragma once
// What the HMI controller and the callback dispatcher ask of subsystems that
// sit above them or are not part of this build yet: the HMI services, the
// start-up/shut-down service, the vehicle-data link, the service channels,
// the keyboard, park assist, cameras and the event-action dispatcher. Each is
// a replaceable function; the owner installs its own at start-up, before the
// statechart thread runs. The defaults are what the desktop has without that
// owner: queries of services that are not there fail, requests to them are
// dropped, and the few values that the application core can answer itself
// are answered from it. The vehicle-data handler is part of the build and is
// the default of its two members.

#include <cstdint>
#include <functional>
#include <string>

namespace vz::csm {

struct ZermServices {
    // --- HMI services --------------------------------------------------
    // Right-hand-drive vehicle. Default: the display configuration's
    // right-hand-drive field and the driver position both equal 1.
    std::function<bool()> isRightHandDrive;
    // The layout configuration name (the vehicle program name, copied once).
    // Default: the program name of the brand and model data, read once.
    std::function<std::string()> layoutConfigName;
    // Two front climate zones. Default: true.
    std::function<bool()> isDualFrontZone;
    // The approach animation file for an event; the brand's welcome video
    // file. Defaults: empty.
    std::function<std::string(int eventId)> approachAnimationFile;
    std::function<std::string()> welcomeVideoFileName;
    // Video playback of an animation file of the "Animations/" folder (the
    // player adds the folder). Defaults: nothing.
    std::function<void(const std::string& file)> playVideo;
    std::function<void()> stopVideo;

    // --- Start-up/shut-down service -------------------------------------
    // Client set-up; 0 on success. Default: 0.
    std::function<int()> initSusd;
    // Current PLC and system state; 0 on success. Defaults: -1 (no service).
    std::function<int(int& state)> queryPlcState;
    std::function<int(int& state)> querySystemState;
    // The start-up/shut-down PLC state item. Default: 0.
    std::function<int()> plcStateItem;
    // Hand a queried state and the item's value to the controller's processing.
    std::function<void(int queried, int current)> processPlcState;
    std::function<void(int queried, int current)> processSystemState;
    // The animation-handler processing that setData(503, 1) triggers.
    std::function<void()> animationHandler;
    // Reports a virtual-switch entry (touch while the IVI side owns the display).
    std::function<void()> reportVirtualSwitchEntry;
    // Sends a start-up/shut-down message to the IPC peer; 0 on success.
    // Default: -1 (no peer).
    std::function<int(int appType, int message)> sendIpcMessage;

    // --- Vehicle data and channels --------------------------------------
    // Connects the vehicle-data handler, which registers the pools; its
    // result byte (255 = failure). Default: the vehicle-data handler.
    std::function<std::uint8_t()> connectVehicleData;
    // Stops the vehicle-data handler. Default: the vehicle-data handler.
    std::function<void()> stopVehicleData;
    // Starts the input-method client with its controller. Default: nothing.
    std::function<void()> startImeClient;
    // Starts and stops the real-time side's service channels. Defaults: nothing.
    std::function<void()> initTalvos;
    std::function<void()> uninitTalvos;
    // Camera manager: event to the service, rear-view application status,
    // the rear-view camera type item, the simulator's messages window.
    std::function<void(int id, int value)> sendVpeEvent;
    std::function<void(bool open)> sendRvsAppStatus;
    std::function<int()> rearViewCameraType;
    std::function<void(bool open)> cameraManagerWindow;
    // The vehicle gear state item (default: the camera manager's gear pool);
    // the camera logic's support-view request.
    std::function<int()> gearState;
    std::function<void(std::uint32_t view)> requestCameraSupportView;

    // --- Screens --------------------------------------------------------
    // Park assist's deactivate button request.
    std::function<void(int value)> sendApaDeactivateButton;
    // The keyboard controller: one key event (action low 32 bits, code high
    // 32 bits); closing every open key pop-up.
    std::function<void(std::uint64_t keyEvent)> handleKey;
    std::function<void()> closeKeyboardPopup;
    // The event-action dispatcher of the virtual controls. Default: the id
    // goes to the statechart model as an event.
    std::function<void(int eventId)> handleEventAction;
    // Android-side application message handling; its result.
    std::function<int(const std::uint8_t* data, int length)> handleAndroidMessage;
};

// The process-wide set, filled with the defaults on first use. Install
// replacements during start-up, before the statechart thread starts; every
// member is read without a lock afterwards.
ZermServices& Services();

// Restores every default (tests).
void ResetServices();

}  // namespace vz::csm

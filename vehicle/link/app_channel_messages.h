#pragma once
// The app channel: the four-byte message link (channel 52) between this
// HMI and the applications of the Android side. This header holds the
// message types and code tables of both directions, the process-wide inputs
// of the state messages that no other object owns yet, and the hooks through
// which the channel's users reach the parts of the program above this
// library.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "plix/binding/bindable.h"
#include "plix/binding/vdata_enums.h"
#include "vehicle/link/hmi_data_server.h"

namespace vz::csm {

using AppChannelMessage = std::vector<std::uint8_t>;

constexpr int kAppChannelNumber = 52;
// Every message either side composes: a type byte and three argument bytes.
constexpr std::size_t kAppChannelMessageSize = 4;

// Byte 0 of a message.
enum class AndroidMsgType : std::uint8_t {
    AppNotice = 1,         // received [1, action, app, feature]
    AppRequest = 2,        // sent [2, open, app, feature]
    StateRefresh = 3,      // received
    SmartControlState = 4, // sent [4, s1, s2, s3]
    UserAction = 5,        // received [5, action, flag, -]
    Language = 16,
    KeyboardChar = 17,
    ThemeStatus = 18,      // sent [18, 1, status, 0]
    FlyoutLock = 19,
    ExtraSmartControlState = 20,  // sent [20, e1, e2, 0]
    Theme = 21,
    VolumeLimits = 22,
    VolumeData = 23,
    XkvDisable = 24,
    SpecialKey = 25,
    SpecialKeyAck = 27,    // sent
    CharAck = 28,          // sent
    OpenKeyboardAck = 26,
    UgdoRemotes = 36,      // sent [36, remotes, 0, 0]
};

// Android-side application numbers (byte 2 of types 1 and 2).
enum class AndroidApp : std::uint8_t {
    RearViewCamera = 0,
    ParkAssist = 1,
    VirtualControls = 2,
    Settings = 3,
    FrontClimate = 4,
    Xkv = 5,
    RearClimate = 6,
};

// Feature numbers of type-2 requests.
constexpr std::uint8_t kFeatureKeyboard = 7;        // with the virtual-controls app
constexpr std::uint8_t kFeatureSmartSettings = 8;   // with the settings app
constexpr std::uint8_t kFeatureOnePedalDriving = 6; // in a received open of app 2

struct AndroidRequest {
    std::uint8_t app;
    std::uint8_t feature;
};

// The (app, feature) that a statechart event opens on the Android side;
// the virtual-controls application for events without an entry.
AndroidRequest AndroidRequestForEvent(std::uint32_t eventId);

// "{36,5,0,0}": the bytes in decimal between braces; "{}" when empty.
std::string FormatAppChannelMessage(const AppChannelMessage& message);

// --- Inputs of the state messages -------------------------------------------
// Values that the smart-control handler, the virtual-controls screens and the
// data server keep, and that the app channel adapter binds. They are set on
// the main loop.

// The smart-control handler's latched selections (copied from their signals).
extern plix::Bindable<vz::inc::vdata::VCDLS_DomeLgtCurrSeltnVal> LatchedDomeLightSelection;
extern plix::Bindable<vz::inc::vdata::VCAHBS_CurrSeltnVal> LatchedAutoHighBeamSelection;
extern plix::Bindable<vz::inc::vdata::AuxAlrmSnsCurrSeltnVal> LatchedAuxAlarmSensorSelection;
extern plix::Bindable<vz::inc::vdata::OnePedDrvCurrSeltnVal> LatchedOnePedalDriveSelection;
extern plix::Bindable<int> LatchedRearSteeringIndication;  // 1 to 5
extern plix::Bindable<bool> SmartControlsAvailable;
// False while the valet mode or the telematics immobiliser is active.
extern plix::Bindable<bool> RemotesAllowed;
// The virtual-controls adapter's traction-control state.
extern plix::Bindable<vz::inc::vdata::TCSCurStat> TractionControlState;
// Set by the adapter while it builds a smart-control state message.
extern plix::Bindable<bool> HeadAndParkLampsOn;
// A headlamp prompt waits for the headlights smart-controls screen.
extern plix::Bindable<bool> HeadlampPromptPending;
// The one-pedal-driving screen logic's visibility of its control.
extern plix::Bindable<eOpdVisible> OnePedalDriveVisibility;
// The number of garage-door remotes reported under geofencing.
extern plix::Bindable<unsigned char> VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING;
// True while the passive-power-mode extend notice is shown.
extern plix::Bindable<bool> ExtendModeNoticeVisible;
// Chooses the text of the extend-remaining notice (1: one minute left).
extern plix::Bindable<int> RemainingTimeIsOne;
// 1: the headlight reminder is on.
extern plix::Bindable<int> HeadlightReminderSetting;
// Set when the one-pedal-driving notice opens one-pedal driving.
extern plix::Bindable<bool> OnePedalDrivingEntry;

// The passive-power-mode predicate: not both local-failure flags, and at
// least one of the two vehicle-off switch requests.
bool IsPpmAllowed();

// --- Hooks ------------------------------------------------------------------
// What the app channel reads of the program above this library. The HMI
// services and the start-up install them before the channel starts; until
// then the defaults answer as a desktop without those parts.
struct AppChannelHooks {
    // The vehicle display type (-1: none). Default: -1.
    std::function<int()> displayType;
    // The vehicle-program and the feature conditions of the predicates.
    // Defaults: false.
    std::function<bool()> isCameraListFeatureOn;
    std::function<bool()> isPowerTileOn;
    std::function<bool()> isDisplayGroupA;
    // The start-up/shut-down controller's awake flag. Default: false.
    std::function<bool()> susdAwake;
    // The controller's current-screen item := 0. Default: nothing.
    std::function<void()> clearCurrentScreen;
    // Clears the launcher's screen-active flag and posts its notification.
    // Default: nothing.
    std::function<void()> clearScreenActive;
    // Garage-door remotes: the store's geofenced remotes (display type 12)
    // and the distance monitor's remote list with each remote's channel.
    // Defaults: none.
    std::function<std::vector<std::uint8_t>()> geofencedRemoteChannels;
    std::function<std::vector<std::uint8_t>()> distanceMonitorList;
    std::function<unsigned(std::uint8_t remoteIndex)> remoteChannel;
};

// The process-wide hooks, filled with the defaults on first use.
AppChannelHooks& AppChannelServices();
// Restores every default (tests).
void ResetAppChannelServices();

}  // namespace vz::csm

/*
 * Defines the shared inputs of the app channel's state messages, together with helpers that map
 * events, format messages and evaluate the passive-power-mode condition. The inputs are
 * process-wide bindables, so whoever sets them and whoever binds them need no reference to each
 * other. Access to the program above this library goes through one hook table, which starts out
 * with neutral answers and can be put back to them.
 */
#include "vehicle/link/app_channel_messages.h"

#include "plix/binding/event_ids.h"
#include "plix/binding/pools/pools_group3.h"

namespace vz::csm {

plix::Bindable<vz::inc::vdata::VCDLS_DomeLgtCurrSeltnVal> LatchedDomeLightSelection;
plix::Bindable<vz::inc::vdata::VCAHBS_CurrSeltnVal> LatchedAutoHighBeamSelection;
plix::Bindable<vz::inc::vdata::AuxAlrmSnsCurrSeltnVal> LatchedAuxAlarmSensorSelection;
plix::Bindable<vz::inc::vdata::OnePedDrvCurrSeltnVal> LatchedOnePedalDriveSelection;
plix::Bindable<int> LatchedRearSteeringIndication;
plix::Bindable<bool> SmartControlsAvailable;
plix::Bindable<bool> RemotesAllowed;
plix::Bindable<vz::inc::vdata::TCSCurStat> TractionControlState;
plix::Bindable<bool> HeadAndParkLampsOn;
plix::Bindable<bool> HeadlampPromptPending;
plix::Bindable<eOpdVisible> OnePedalDriveVisibility;
plix::Bindable<unsigned char> VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING;
plix::Bindable<bool> ExtendModeNoticeVisible;
plix::Bindable<int> RemainingTimeIsOne;
plix::Bindable<int> HeadlightReminderSetting;
plix::Bindable<bool> OnePedalDrivingEntry;

// Both parking events share settings feature 3, so evG_Park_Settings gives {3, 3}, while an event
// not listed gives {2, 0}.
AndroidRequest AndroidRequestForEvent(std::uint32_t eventId) {
    namespace ev = plix::events;
    constexpr auto settings = static_cast<std::uint8_t>(AndroidApp::Settings);
    switch (eventId) {
    case ev::evG_VC_Home_Settings:
        return {settings, 1};
    case ev::evG_DoorsAndWindows_Settings:
        return {settings, 2};
    case ev::evG_DriveAndPark_Settings:
    case ev::evG_Park_Settings:
        return {settings, 3};
    case ev::evG_Lights_Settings:
        return {settings, 4};
    case ev::evG_Hvac_RearClimate:
        return {static_cast<std::uint8_t>(AndroidApp::RearClimate), 0};
    case ev::evG_Hvac_FrontClimate:
        return {static_cast<std::uint8_t>(AndroidApp::FrontClimate), 0};
    default:
        return {static_cast<std::uint8_t>(AndroidApp::VirtualControls), 0};
    }
}

std::string FormatAppChannelMessage(const AppChannelMessage& message) {
    std::string text = "{";
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (i != 0) text += ',';
        // The byte is promoted to int here, so 36 is written as the digits "36" and not as a
        // character.
        text += std::to_string(message[i]);
    }
    text += '}';
    return text;
}

bool IsPpmAllowed() {
    // Both failure flags together override any request; with just one of them set, a single switch
    // request is still enough.
    if (SUM_PPMShwVehOffSwMnReqd_LcFA.value() && SUM_PPMShwVehOffSwRedntReqd_LcFA.value()) return false;
    return PPMShwVehOffSwMnReqd.value() || PPMShwVehOffSwRedntReqd.value();
}

namespace {

// Every hook gets a callable, because calling an empty std::function throws. A hook added to the
// struct needs a default here too.
AppChannelHooks Defaults() {
    AppChannelHooks hooks;
    hooks.displayType = []() { return -1; };
    hooks.isCameraListFeatureOn = []() { return false; };
    hooks.isPowerTileOn = []() { return false; };
    hooks.isDisplayGroupA = []() { return false; };
    hooks.susdAwake = []() { return false; };
    hooks.clearCurrentScreen = []() {};
    hooks.clearScreenActive = []() {};
    hooks.geofencedRemoteChannels = []() { return std::vector<std::uint8_t>(); };
    hooks.distanceMonitorList = []() { return std::vector<std::uint8_t>(); };
    hooks.remoteChannel = [](std::uint8_t) { return 0u; };
    return hooks;
}

}  // namespace

AppChannelHooks& AppChannelServices() {
    static AppChannelHooks hooks = Defaults();
    return hooks;
}

// Assigns into the existing table, so references already obtained from AppChannelServices stay
// valid but lose their installed hooks.
void ResetAppChannelServices() { AppChannelServices() = Defaults(); }

}  // namespace vz::csm

/*
 * Turns vehicle signal changes into short byte messages for the Android side and raises the
 * matching prompts. The constructor binds the signals; a change usually runs updateSignalValues,
 * which packs the current values into two kept byte arrays and sends a copy of each. Garage-door
 * remotes take a path of their own through a bitset and then end in the same state messages.
 * Everything sent goes through sendMessage, which holds the channel mutex and drops messages until
 * init has installed a channel, although the bindings already run from construction on.
 */
#include "vehicle/link/app_channel_adapter.h"

#include <utility>

#include "app/event_loop.h"
#include "plix/binding/app_context.h"
#include "plix/binding/event_ids.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "statechart/runtime/system_model.h"

namespace vz::csm {

namespace {

const plix::Logger& AdapterLog() {
    static const plix::Logger logger("AppChannelAdapter");
    return logger;
}

// The vehicle-in-motion value at which the state messages stay unsent.
constexpr int kMotionSuppressesState = 4;

// Writes the bit both ways, which matters because the state bytes live on between builds: a
// condition that turned false has to clear its bit. Bit 3 set in 0x41 gives 0x49, and clearing it
// gives 0x41 again.
void SetBit(std::uint8_t& byte, int bit, bool on) {
    const auto mask = static_cast<std::uint8_t>(1u << bit);
    byte = static_cast<std::uint8_t>(on ? (byte | mask) : (byte & ~mask));
}

bool BitSet(std::uint8_t byte, int bit) { return (byte & (1u << bit)) != 0; }

bool IsDisplayType12() { return AppChannelServices().displayType() == 12; }

}  // namespace

AppChannelAdapter& AppChannelAdapter::getInstance() {
    static AppChannelAdapter adapter;
    return adapter;
}

AppChannelAdapter::AppChannelAdapter() { bindInputs(); }

// The bound callbacks capture this, so they have to be removed before the adapter's members go.
AppChannelAdapter::~AppChannelAdapter() { unbindAll(); }

void AppChannelAdapter::bindInputs() {
    // The prompts' bindings report a failed unbind entry in their own words.
    auto bindPrompt = [this](auto& value, std::function<void()> callback) {
        plix::detail::BindAndRecord(unbindTable, std::move(callback), 0, value, "BindableLogic", "append fail");
    };
    // Many signals share these callbacks. None of them passes on which signal changed: each run
    // reads all its inputs again, so one change resends the complete state.
    auto update = [this]() { updateSignalValues(); };
    auto ugdo = [this]() { updateUGDOInVCList(); };
    auto remaining = [this]() { showPPMExtendRemainingSnackbar(); };
    auto vehicleOff = [this]() { onVehicleOffSwitchRequest(); };

    bind(update, 0, PPMShwVehOnExtModeSwReqd);
    // This signal has no prompt binding of its own. Its change reaches showPPMExtendModeSnackbar
    // through the bit comparison in buildRtostoAndroid.
    bind(update, 0, PPMVehOnExtModeActv);
    bindPrompt(PPMExtModeActvEnsBatChrgLvlIO, [this]() { showPPMExtendModeSnackbar(); });
    bind(remaining, 0, SSVI_AutoShtdnIO);
    bind(remaining, 0, PPMShwVehOffSwRedntReqd);
    bindPrompt(PPMShwVehEmrgOffSwReqd, [this]() { showPPMEmergencyOffSnackbar(); });
    bindPrompt(PPMVehOffPrssBtnAgnSmrtPrmtReqd, [this]() { showPPMConfirmSnackbar(); });
    // Both the remote count and RemotesAllowed lead to a full rebuild of the remote bits, since
    // either can change the result.
    bind(ugdo, 0, VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING);
    bind(update, 0, DrvrSeltdOtltOffPwrMdVirCtlAvl);
    bind(update, 0, DrSeltdOtltOffPwMdVirCtlSeltnVl);
    bind(update, 0, VMMP_VehMtnMvmtStatAuth);
    bind(update, 0, OnePedalDriveVisibility);
    bind(ugdo, 0, RemotesAllowed);
    bind(update, 0, VirtCtlAuxAlrmSnsCtlAval);
    bind(update, 0, LatchedAuxAlarmSensorSelection);
    bind(update, 0, SmartControlsAvailable);
    bind(update, 0, TractionControlState);
    bind(update, 0, VirtOnePedDrvCtlAval);
    bind(update, 0, RrStrgModeSmrtCtlIcnReqd);
    bind(update, 0, LatchedRearSteeringIndication);
    bind(update, 0, CrtsyLgtSmrtIconReqd);
    bind(update, 0, AutoHiBmSmrtIconReqd);
    bind([this]() { showHeadLightsDialog(); }, 0, HdLmpSmrtCtlPrmtReqd);
    bind(update, 0, LatchedDomeLightSelection);
    bind(update, 0, LatchedAutoHighBeamSelection);
    bind(update, 0, FTPP_HdPrkLmpsCurrSeltnValAuth);
    bind(update, 0, VCCSLS_CurrSeltnVal);
    bind([this]() { showOPDSnackbar(); }, 0, LatchedOnePedalDriveSelection);
    bind(update, 0, VirtCtlIntrCmptRelCtlAval);
    bindPrompt(VirtKeyPinToStrtScrnReq, [this]() { openPinToStart(); });
    bind(vehicleOff, 0, PPMShwVehOffSwMnReqd);
    bind(vehicleOff, 0, SUM_PPMShwVehOffSwMnReqd_LcFA);
    bind(vehicleOff, 0, SUM_PPMShwVehOffSwRedntReqd_LcFA);
}

// --- Channel ----------------------------------------------------------------

void AppChannelAdapter::init(ReceiveCallback callback) {
    vz::AppChannelReceive receive;
    if (callback != nullptr) receive = callback;
    // The new handler is built before the lock is taken, so senders wait only for the pointer
    // swap. Calling init again replaces the channel.
    auto created = std::make_unique<vz::AppChannelHandler>(std::move(receive), kAppChannelNumber);
    std::unique_ptr<vz::AppChannelHandler> previous;
    {
        std::lock_guard<std::mutex> lock(mChannelMutex);
        previous = std::move(mChannel);
        mChannel = std::move(created);
    }
    // The replaced handler is destroyed after the lock is released, so its destructor does not
    // hold up a sender.
    previous.reset();
    AdapterLog().log("AppChannel Successfully Initilised");
}

void AppChannelAdapter::unInit() {
    std::unique_ptr<vz::AppChannelHandler> closing;
    {
        std::lock_guard<std::mutex> lock(mChannelMutex);
        closing = std::move(mChannel);
    }
    // Deleted outside the lock: a send waiting for it then finds no channel.
    closing.reset();
}

bool AppChannelAdapter::isInitialised() const {
    std::lock_guard<std::mutex> lock(mChannelMutex);
    return mChannel != nullptr;
}

// The lock is held for the whole send, so init and unInit cannot take the handler away and delete
// it in the middle. Without a channel the message is dropped with no log line, and a failed send
// is logged but not repeated.
void AppChannelAdapter::sendMessage(const AppChannelMessage& message) {
    std::lock_guard<std::mutex> lock(mChannelMutex);
    if (!mChannel) return;
    const bool sent = mChannel->sendMessage(message);
    AdapterLog().log("sendMessage", sent ? "Success" : "Failed");
}

// The bytes are copied into a message of their own, so the caller's buffer need not outlive the
// call. A length of 0 still hands an empty message to sendMessage.
void AppChannelAdapter::echoAndroidMessage(const std::uint8_t* data, std::uint16_t length) {
    if (data == nullptr) return;
    sendMessage(AppChannelMessage(data, data + length));
}

// --- Requests and acknowledgements ------------------------------------------

void AppChannelAdapter::sendRequestToAndroid(std::uint32_t eventId) {
    const AndroidRequest request = AndroidRequestForEvent(eventId);
    AdapterLog().log("sendRequestToAndroid, App", static_cast<int>(request.app), "Feature",
                     static_cast<int>(request.feature));
    // An application request holds the message type, then 1 to open or 0 to close, then the
    // application and its feature. The close methods below send the same layout with 0 in the
    // second byte.
    sendMessage({static_cast<std::uint8_t>(AndroidMsgType::AppRequest), 1, request.app, request.feature});
}

void AppChannelAdapter::sendRequestToAndroid(std::uint8_t app, std::uint8_t feature) {
    sendMessage({static_cast<std::uint8_t>(AndroidMsgType::AppRequest), 1, app, feature});
}

void AppChannelAdapter::openXkvApp() {
    AdapterLog().log("Open XKVApp");
    sendRequestToAndroid(static_cast<std::uint8_t>(AndroidApp::Xkv), 0);
}

void AppChannelAdapter::closeApaApp() {
    AdapterLog().log("Close APA App");
    sendMessage({static_cast<std::uint8_t>(AndroidMsgType::AppRequest), 0,
                 static_cast<std::uint8_t>(AndroidApp::ParkAssist), 0});
}

void AppChannelAdapter::closeRvcApp() {
    AdapterLog().log("Close RVC App");
    sendMessage({static_cast<std::uint8_t>(AndroidMsgType::AppRequest), 0,
                 static_cast<std::uint8_t>(AndroidApp::RearViewCamera), 0});
}

// The close request goes out first, then the current screen is cleared, the state model gets its
// four events, and last the context is set to the home application. The local steps do not depend
// on the send: they run even when no channel exists and the request was dropped.
void AppChannelAdapter::closeVcApp() {
    // The entry flag is bound by screens: it is set on the main loop.
    plix::PostToMainLoop([]() { OnePedalDrivingEntry.set(false); });
    AdapterLog().log("Close VCApp");
    sendMessage({static_cast<std::uint8_t>(AndroidMsgType::AppRequest), 0,
                 static_cast<std::uint8_t>(AndroidApp::VirtualControls), 0});
    AppChannelHooks& hooks = AppChannelServices();
    hooks.clearCurrentScreen();
    SystemModel& model = GetSystemModel();
    model.sendEvent(plix::events::evG_PO_Close);
    model.sendEvent(plix::events::evG_Cancel);
    model.sendEvent(plix::events::evG_Opd_Exit);
    model.sendEvent(plix::events::evG_Home);
    AppContext& context = AppContext::instance();
    // The controls home opens on its first page next time.
    context.setResetHomePage(true);
    context.setCurrentApp(kAppHome);
    hooks.clearScreenActive();
}

// The keyboard is addressed as a feature of the virtual controls application, so opening and
// closing it use the same application number and differ only in the second byte.
void AppChannelAdapter::sendOpenKeyBoardMsgToAndroid() {
    AdapterLog().log("sendOpenKeyBoardMsgToAndroid");
    sendRequestToAndroid(static_cast<std::uint8_t>(AndroidApp::VirtualControls), kFeatureKeyboard);
}

void AppChannelAdapter::sendCloseKeyBoardMsgToAndroid() {
    AdapterLog().log("sendCloseKeyBoardMsgToAndroid");
    sendMessage({static_cast<std::uint8_t>(AndroidMsgType::AppRequest), 0,
                 static_cast<std::uint8_t>(AndroidApp::VirtualControls), kFeatureKeyboard});
}

void AppChannelAdapter::sendRecvCharAccToAndroid() {
    AdapterLog().log("sendRecvCharAccToAndroid");
    sendMessage({static_cast<std::uint8_t>(AndroidMsgType::CharAck), 0, 0, 0});
}

// The key goes back in the second byte so that the receiver can tell which key is acknowledged.
// The character acknowledgement above carries no such detail.
void AppChannelAdapter::sendSpecialKeyAccToAndroid(std::uint8_t key) {
    AdapterLog().log("sendSpecialKeyAccToAndroid");
    sendMessage({static_cast<std::uint8_t>(AndroidMsgType::SpecialKeyAck), key, 0, 0});
}

void AppChannelAdapter::sendThemestatusToAndriod(std::uint8_t status) {
    plix::Logger("sendThemestatusToAndriod").log("ThemeApplied", static_cast<int>(status));
    sendMessage({static_cast<std::uint8_t>(AndroidMsgType::ThemeStatus), 1, status, 0});
}

// --- State messages -----------------------------------------------------------

void AppChannelAdapter::buildRtostoAndroid() {
    AppChannelHooks& hooks = AppChannelServices();
    const int motion = VMMP_VehMtnMvmtStatAuth.value();
    const bool ppmAllowed = IsPpmAllowed();
    const bool cameraList = hooks.isCameraListFeatureOn();

    std::uint8_t& s1 = mSmartControlState[1];
    SetBit(s1, 0, CrtsyLgtSmrtIconReqd.value());
    SetBit(s1, 1, AutoHiBmSmrtIconReqd.value());
    SetBit(s1, 3, HeadlampPromptPending.value() && HdLmpSmrtCtlPrmtReqd.value() && !hooks.susdAwake());
    SetBit(s1, 4, OnePedalDriveVisibility.value() == eOpdVisible_Visible && VirtOnePedDrvCtlAval.value() == 1);
    // This bit and bit 5 of the second state byte are read together. With only the camera list on,
    // both are set; with ppmAllowed true, only this one is, whatever the camera list says; with
    // neither, both are clear.
    SetBit(s1, 5, ppmAllowed || cameraList);
    // The switch is offered only while the motion value is 0, even if the signal asks for it.
    SetBit(s1, 6, PPMShwVehOnExtModeSwReqd.value() && motion == 0);

    std::uint8_t& s2 = mSmartControlState[2];
    SetBit(s2, 0, LatchedDomeLightSelection.value() == 1);
    SetBit(s2, 1, LatchedAutoHighBeamSelection.value() == 1);
    // The flag is set (its listeners run on a change) before it is read.
    const int lamps = FTPP_HdPrkLmpsCurrSeltnValAuth.value();
    // Lamp values 2, 3 and 4 count as on, so a value of 3 sets the flag and adds 0x08 to the byte,
    // while 1 clears both.
    HeadAndParkLampsOn.set(lamps == 2 || lamps == 3 || lamps == 4);
    SetBit(s2, 3, HeadAndParkLampsOn.value());
    SetBit(s2, 4, OnePedDrvCurrSeltnVal.value() == 1);
    SetBit(s2, 5, !ppmAllowed && cameraList);
    const bool extendedOn = PPMVehOnExtModeActv.value();
    // The bit kept from the last build serves as the memory of the earlier mode, so the snackbar
    // call comes on a change and not on every build. The bit is written before the call, so a
    // build started from within it would see no further change. After resetState the bit is 0, and
    // an active mode counts as a change again.
    if (BitSet(s2, 6) != extendedOn) {
        SetBit(s2, 6, extendedOn);
        showPPMExtendModeSnackbar();
    }

    std::uint8_t& s3 = mSmartControlState[3];
    // Only 1 and 2 decide the bit. With any other value it keeps its state: 1 followed by 0 leaves
    // it set until a 2 arrives or resetState clears it.
    const int courtesy = VCCSLS_CurrSeltnVal.value();
    if (courtesy == 1) SetBit(s3, 0, true);
    if (courtesy == 2) SetBit(s3, 0, false);
}

// Fills bytes 1 and 2 of the second message in the same way as buildRtostoAndroid does for the
// first; bits not named here keep what they held.
void AppChannelAdapter::buildExtraRtostoAndroid() {
    plix::Logger("buildExtraRtostoAndroid").log("buildExtraRtostoAndroid");
    AppChannelHooks& hooks = AppChannelServices();
    const int motion = VMMP_VehMtnMvmtStatAuth.value();
    const int steering = LatchedRearSteeringIndication.value();
    // Rear steering needs the icon request, a group A display and an indication of 3, 4 or 5. The
    // one result goes into bit 6 of both bytes, so the two cannot disagree.
    const bool rearSteering = RrStrgModeSmrtCtlIcnReqd.value() && hooks.isDisplayGroupA() &&
                              (steering == 3 || steering == 4 || steering == 5);

    std::uint8_t& e1 = mExtraSmartControlState[1];
    SetBit(e1, 0, VirtCtlIntrCmptRelCtlAval.value() == 1);
    SetBit(e1, 1, VirtCtlAuxAlrmSnsCtlAval.value() == 1 && motion == 0);
    SetBit(e1, 2, hooks.isPowerTileOn() && motion == 0);
    SetBit(e1, 3, SmartControlsAvailable.value());
    SetBit(e1, 6, rearSteering);

    std::uint8_t& e2 = mExtraSmartControlState[2];
    SetBit(e2, 1, LatchedAuxAlarmSensorSelection.value() == 1);
    SetBit(e2, 2, DrSeltdOtltOffPwMdVirCtlSeltnVl.value() == 2);
    // The sense is reversed here: a state of 0 sets the bit and any other value clears it.
    SetBit(e2, 3, TractionControlState.value() == 0);
    SetBit(e2, 6, rearSteering);
}

void AppChannelAdapter::sendToAndroidSmartControl() {
    buildRtostoAndroid();
    // The message is a copy of the array, which stays behind as the starting point for the next
    // build.
    sendMessage(AppChannelMessage(mSmartControlState.begin(), mSmartControlState.end()));
}

void AppChannelAdapter::sendToAndroidExtraSmartControl() {
    buildExtraRtostoAndroid();
    plix::Logger("sendToAndroidExtraSmartControl").log("sendToAndroidExtraSmartControl");
    sendMessage(AppChannelMessage(mExtraSmartControlState.begin(), mExtraSmartControlState.end()));
}

void AppChannelAdapter::updateSignalValues() {
    AdapterLog().log("updateSignalValues");
    // Returning before the builds also holds back their side effects, so the lamp flag and the
    // extended-mode snackbar wait for the next update at another motion value.
    if (VMMP_VehMtnMvmtStatAuth.value() == kMotionSuppressesState) return;
    sendToAndroidSmartControl();
    sendToAndroidExtraSmartControl();
}

// Puts 4 and 20 back into the first bytes, where the other messages carry their type, and clears
// the state bits and remotes. Nothing is sent, so the receiver keeps its last state until the next
// update.
void AppChannelAdapter::resetState() {
    mSmartControlState = {4, 0, 0, 0};
    mExtraSmartControlState = {20, 0, 0, 0};
    mUgdoRemotes.reset();
}

// --- Garage-door remotes ------------------------------------------------------

void AppChannelAdapter::sendUgdoToAndroid() {
    // Each remote is one bit of the second byte, channel 1 in bit 0. Channels 1 and 3 available
    // give binary 101, so the byte is 5.
    const AppChannelMessage message{static_cast<std::uint8_t>(AndroidMsgType::UgdoRemotes),
                                    static_cast<std::uint8_t>(mUgdoRemotes.to_ulong() & 0xFF), 0, 0};
    AdapterLog().log("sendUgdoToAndroid", FormatAppChannelMessage(message));
    sendMessage(message);
}

void AppChannelAdapter::setUgdoAvailabilityStatus(unsigned channelNo) {
    plix::Logger(" AppChannelAdapter::setUgdoAvailabilityStatus::channelNo = ").log(channelNo);
    // Channels count from 1 and bits from 0, so the range check also keeps channel 0 from wrapping
    // around in the subtraction. Channels outside 1 to 8 are ignored. The bit takes the current
    // RemotesAllowed value, so a listed remote is written as 0 while remotes are not allowed.
    if (channelNo >= 1 && channelNo <= 8) mUgdoRemotes[channelNo - 1] = RemotesAllowed.value();
}

void AppChannelAdapter::resetUgdoRemotes() {
    plix::Logger(" AppChannelAdapter::resetUgdoRemotes::resetting all bits to false ").log("");
    mUgdoRemotes.reset();
}

// Sets the bit of each remote that the geofencing count covers. False means the lists held fewer
// entries than the count, and the caller then sends nothing; a count of 0 is a success with no
// bits set.
bool AppChannelAdapter::updateUGDORemotes() {
    const unsigned count = VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING.value();
    if (count == 0) {
        plix::Logger(
            " AppChannelAdapter::updateUGDORemotes::ELSE::Do Nothing::VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING = ")
            .log(0);
        return true;
    }
    AppChannelHooks& hooks = AppChannelServices();
    const bool displayType12 = IsDisplayType12();
    const std::vector<std::uint8_t> geofenced =
        displayType12 ? hooks.geofencedRemoteChannels() : std::vector<std::uint8_t>();
    std::vector<std::uint8_t> monitored;
    // The monitor list is fetched at most once per call, and only when the geofenced channels do
    // not cover an index.
    bool monitorRead = false;
    for (unsigned i = 0; i < count; ++i) {
        unsigned channelNo = 0;
        // Display type 12 takes the channel straight from the geofenced list while that lasts.
        // With a count of 3 and geofenced channels 2 and 5, indexes 0 and 1 set bits 1 and 4, and
        // index 2 reads the third entry of the monitor list.
        if (displayType12 && i < geofenced.size()) {
            channelNo = geofenced[i];
        } else {
            if (!monitorRead) {
                monitored = hooks.distanceMonitorList();
                monitorRead = true;
            }
            if (i >= monitored.size()) {
                plix::Logger("AppChannelAdapter::updateUGDORemotes")
                    .log("Index is more than list size:", i, monitored.size());
                return false;
            }
            // The monitor list does not hold channel numbers itself: each entry is first turned
            // into one by remoteChannel.
            channelNo = hooks.remoteChannel(monitored[i]);
        }
        plix::Logger(" AppChannelAdapter::updateUGDOInVCList::channelNo = ").log(channelNo);
        setUgdoAvailabilityStatus(channelNo);
    }
    return true;
}

// Runs for display types 7, 9 and 12 only; others leave the remote bits untouched.
void AppChannelAdapter::updateUGDOInVCList() {
    const int displayType = AppChannelServices().displayType();
    if (displayType != 9 && displayType != 7 && !IsDisplayType12()) {
        plix::Logger(" AppChannelAdapter::updateUGDOInVCList::Do Nothing::DisplayType = ").log(displayType);
        return;
    }
    // The bits are cleared first because updateUGDORemotes writes only the channels it finds
    // listed, so a remote that left the list would otherwise stay set. With a count of 0 this
    // means an all-zero remote byte is sent.
    resetUgdoRemotes();
    if (!updateUGDORemotes()) return;
    sendUgdoToAndroid();
    // The state messages follow the remote message and keep their own rule: at motion value 4 the
    // remotes still go out, but the state does not.
    updateSignalValues();
}

}  // namespace vz::csm

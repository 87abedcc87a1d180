// What arrives on the Android-side app channel.

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <memory>

#include "vehicle/link/susd_data_items.h"
#include "app/event_loop.h"
#include "app/log.h"
#include "app/store/rtos_data_persister.h"
#include "app/store/shared_bindables.h"
#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "hmi/controller/zerm_services.h"
#include "plix/binding/app_context.h"
#include "plix/binding/data_persister.h"
#include "plix/binding/event_ids.h"
#include "plix/binding/pool_actions.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "text/display_languages.h"
#include "plix/binding/pools/pools_group3.h"
#include "statechart/runtime/system_model.h"
#include "vehicle/catalogue/SignalSender.h"
#include "vehicle/link/app_channel_adapter.h"
#include "vehicle/link/app_channel_messages.h"
#include "vehicle/link/camera_requests.h"

namespace vz::csm {

namespace {

namespace ev = plix::events;

// Signal ids of the smart-control requests.
constexpr std::uint16_t kVCDLR_DomeLgt = 4952;
constexpr std::uint16_t kVirtCtlAutoHiBmReq = 5099;
constexpr std::uint16_t kHMIGI3P_VirtCtlHdPrkLmpsReqAuth = 1562;
constexpr std::uint16_t kVirtOnePedDrvReq = 5144;
constexpr std::uint16_t kVirtCtlVehOffSwReq = 5138;
constexpr std::uint16_t kVirtCtlVehOnExtModeSwReqd = 5139;
constexpr std::uint16_t kVirtCtlIntrCmptRelReqd = 5126;
constexpr std::uint16_t kVirtCtlAuxAlrmSnsrReqAuth = 5101;
constexpr std::uint16_t kTCSCurrStReq = 4371;

constexpr std::int32_t kFlyoutLockAttribute = 514;
constexpr std::int32_t kCameraUnavailableSnackbar = 27860;
constexpr std::uint16_t kMinimumMessage = 4;

// Byte 2 of the latest message that reached dispatchAndroidMessage, whatever its type. It is
// atomic because lastSecondParameter may be called from a thread other than the one that delivers
// the messages.
std::atomic<std::uint8_t> gLastSecondParameter{0};

// Members not assigned here stay empty std::function objects, and calling an empty one throws.
// That is why the callers in this file test a hook before they use it.
RtosHandlerHooks DefaultHooks() {
    RtosHandlerHooks hooks;
    hooks.sendVehicleRequest = [](std::uint16_t id, std::int32_t value) { SendSignalValue(id, value); };
    hooks.openApaOrShowSnackbar = [] { RtosHandler::HandleOpenTalvo(1, 0); };
    return hooks;
}

// Forwards on the caller's thread. With no hook installed the request is dropped without a log
// line, so a smart control that does nothing may only mean a missing hook.
void SendRequest(std::uint16_t signalId, std::int32_t value) {
    if (auto& send = GetRtosHandlerHooks().sendVehicleRequest) send(signalId, value);
}

void RaiseEventAction(int eventId) { Services().handleEventAction(eventId); }

void SendUgdo(std::uint8_t channel) {
    if (auto& send = GetRtosHandlerHooks().sendUgdoInfoToLin) send(channel);
}

// Null when no persister is installed or when the installed one is of another class, so test the
// result each time. The returned shared pointer keeps the store alive while the caller works with
// it.
std::shared_ptr<RtosDataPersister> AppStore() {
    return std::dynamic_pointer_cast<RtosDataPersister>(plix::GetDataPersister());
}

using UserAction = void (*)();

// The smart-control actions of the Android side; a toggle sends the value
// that selects the other state.
const std::map<std::uint8_t, UserAction>& UserActions() {
    // Built once, on first use. The lambdas capture nothing, which lets them convert to the plain
    // function pointers of UserAction; one that captured would not compile here. HandleUserAction
    // runs them on its own thread. A toggle tests one value and treats the rest alike: a dome
    // light selection of 0 sends 2, while a one-pedal selection of 0 sends 1.
    static const std::map<std::uint8_t, UserAction> actions = {
        {1, [] { SendRequest(kVCDLR_DomeLgt, VCDLS_DomeLgtCurrSeltnVal.value() == 2 ? 1 : 2); }},
        {2,
         [] {
             if (VCAHBS_UsrCtlAllwd.value() == 1) {
                 RaiseEventAction(ev::evI_AutoHighBeam_snackbar);
                 return;
             }
             // Only a latched selection of 2 asks for 1. Any other value, 0 included, asks for 2.
             SendRequest(kVirtCtlAutoHiBmReq, LatchedAutoHighBeamSelection.value() == 2 ? 1 : 2);
         }},
        {4, [] { SendRequest(kHMIGI3P_VirtCtlHdPrkLmpsReqAuth, HeadAndParkLampsOn.value() ? 1 : 2); }},
        {5, [] { SendRequest(kVirtOnePedDrvReq, LatchedOnePedalDriveSelection.value() == 1 ? 2 : 1); }},
        {6,
         [] {
             // Leaving here sends neither the switch request nor the event, but HandleUserAction
             // still posts the state refresh afterwards.
             if (!IsPpmAllowed()) return;
             const auto& virtualOff = GetRtosHandlerHooks().isVirtualOffAvailable;
             // The parameter is byte 2 of this same message, stored by dispatchAndroidMessage
             // before it calls the action. With action 6 and byte 2 equal to 1, signal 5138 gets
             // value 1, provided the hook is installed and returns true. With byte 2 equal to 0,
             // or with no hook, evG_Ppm_Vehicleoff is raised instead.
             if (virtualOff && virtualOff() && gLastSecondParameter.load() == 1)
                 SendRequest(kVirtCtlVehOffSwReq, 1);
             else
                 RaiseEventAction(ev::evG_Ppm_Vehicleoff);
         }},
        {7, [] { SendRequest(kVirtCtlVehOnExtModeSwReqd, 1); }},
        {8, [] {}},
        {9, [] { SendRequest(kVirtCtlIntrCmptRelReqd, 1); }},
        {10,
         [] {
             // Read once, so the value tested is also the value sent. This is no toggle: the
             // latched selection itself goes out. A 2 is sent regardless of movement, a 1 only
             // while VMMP_VehMtnMvmtStatAuth is 0, and other selections are dropped.
             const int selection = LatchedAuxAlarmSensorSelection.value();
             if (selection == 2 || (selection == 1 && VMMP_VehMtnMvmtStatAuth.value() == 0))
                 SendRequest(kVirtCtlAuxAlrmSnsrReqAuth, selection);
         }},
        {11, [] { plix::PostToMainLoop([] { HandleOutletsAction(); }); }},
        {12, [] { SendRequest(kTCSCurrStReq, TractionControlState.value() == 0 ? 1 : 2); }},
        {15,
         [] {
             if (auto& request = GetRtosHandlerHooks().sendRearSteeringModeRequest) request();
         }},
        {17, [] { SendUgdo(1); }},
        {18, [] { SendUgdo(2); }},
        {19, [] { SendUgdo(3); }},
        {20, [] { SendUgdo(4); }},
        {21, [] { SendUgdo(5); }},
        {22, [] { SendUgdo(6); }},
        {23, [] { SendUgdo(7); }},
        {24, [] { SendUgdo(8); }},
        {128, [] { RaiseEventAction(ev::evG_SmartControl_Selected); }},
    };
    return actions;
}

void HandleAndroidSpecialKeys(std::uint8_t key) {
    plix::Logger("RtosHandler::HandleAndroidSpecialKeys::msg_1 = ").log(key);
    if (auto& special = GetRtosHandlerHooks().keyboardSpecialKey) special(key);
}

// Takes bytes 2 and 3 of the message, hence the msg_2 and msg_3 labels. Byte 1 is not passed on.
void HandleAndroidKeybordText(std::uint8_t first, std::uint8_t second) {
    plix::Logger("RtosHandler::HandleAndroidKeybordText::msg_2 = ").log(first);
    plix::Logger("RtosHandler::HandleAndroidKeybordText::msg_3 = ").log(second);
    if (auto& text = GetRtosHandlerHooks().keyboardText) text(first, second);
}

void HandleOpenKeyboardAck() {
    plix::Logger("RtosHandler::HandleOpenKeyboardAck::Entry ").log("");
    if (auto& ack = GetRtosHandlerHooks().keyboardOpenAcknowledged) ack();
}

}  // namespace

// The defaults are put in place by the first call, whichever code makes it. The table is shared
// and has no lock, so install hooks before the channels' threads start to use them.
RtosHandlerHooks& GetRtosHandlerHooks() {
    static RtosHandlerHooks hooks = DefaultHooks();
    return hooks;
}

// Replaces the whole struct, so hooks without a default become empty again. The object itself
// stays the same, and references from GetRtosHandlerHooks remain valid.
void ResetRtosHandlerHooks() { GetRtosHandlerHooks() = DefaultHooks(); }

std::uint8_t RtosHandler::lastSecondParameter() { return gLastSecondParameter.load(); }

std::uint8_t RtosHandler::handleAndroidMessage(const std::uint8_t* data, std::uint16_t length) {
    if (data == nullptr) {
        plix::Logger("handleAndroidMessage::buffer = nullptr ").log("Do Nothing");
        return 0;
    }
    AppChannelAdapter& adapter = AppChannelAdapter::getInstance();
    // The echo comes before the length check, so short messages are echoed too. Only the low eight
    // bits of the length are passed: 260 becomes 4 and 256 becomes 0.
    adapter.echoAndroidMessage(data, static_cast<std::uint16_t>(length % 256));
    // The only length check on this path. dispatchAndroidMessage and HandleThemeID read up to
    // data[3] without knowing the length, so this limit must grow if a handler reads further.
    // Three bytes are dropped, four pass, and bytes after the fourth are not looked at.
    if (length < kMinimumMessage) {
        // Every message is four bytes: a shorter one is not read.
        plix::Logger("handleAndroidMessage").log("Message shorter than 4 bytes dropped, length", length);
        return 1;
    }
    plix::Logger(
        "handleAndroidMessage::AndroidMessage_0 = ,AndroidMessage_1 = ,AndroidMessage_2 = ,AndroidMessage_3 = ")
        .log(data[0], data[1], data[2], data[3]);
    dispatchAndroidMessage(data);
    return 1;
}

// The caller must pass at least four readable bytes. The buffer belongs to the channel, so work
// posted to the main loop has to capture copies of the bytes and not the pointer.
void RtosHandler::dispatchAndroidMessage(const std::uint8_t* data) {
    // Stored before the switch because user action 6 reads it during this same call.
    gLastSecondParameter = data[2];
    switch (static_cast<AndroidMsgType>(data[0])) {
    case AndroidMsgType::AppNotice:
        // Byte 1 tells open (1) from close (0), byte 2 is the application and byte 3 the extra
        // value. Other values of byte 1 are ignored.
        if (data[1] == 1)
            HandleOpenTalvo(data[2], data[3]);
        else if (data[1] == 0)
            HandleCloseTalvo(data[2], data[3]);
        break;
    case AndroidMsgType::StateRefresh:
        // The state bytes are rebuilt on the main loop only.
        plix::PostToMainLoop([] {
            AppChannelAdapter& adapter = AppChannelAdapter::getInstance();
            adapter.sendToAndroidSmartControl();
            adapter.sendToAndroidExtraSmartControl();
            adapter.updateUGDOInVCList();
        });
        break;
    case AndroidMsgType::UserAction:
        HandleUserAction(data[1]);
        break;
    case AndroidMsgType::Language:
        HandleLangID(data[1]);
        break;
    case AndroidMsgType::KeyboardChar:
        HandleAndroidKeybordText(data[2], data[3]);
        break;
    case AndroidMsgType::FlyoutLock: {
        SystemModel& model = GetSystemModel();
        // The attribute goes ahead of the event, so that what reacts to the event can find the new
        // value. It keeps the raw byte, while the event only tells 1 from the rest: a 2 is stored
        // as 2 and sends the unblock event.
        model.setAttribute(kFlyoutLockAttribute, static_cast<std::int32_t>(data[1]));
        model.sendEvent(data[1] == 1 ? ev::evAndroid_Block_HVAC_Flyouts : ev::evAndroid_Unblock_HVAC_Flyouts);
        break;
    }
    case AndroidMsgType::Theme:
        HandleThemeID(data);
        break;
    case AndroidMsgType::VolumeLimits: {
        const std::uint8_t scale = data[1], minimum = data[2], maximum = data[3];
        plix::PostToMainLoop([scale, minimum, maximum] {
            Data_VOLUME_KNOB_MAX_VOLUME_SCALE_INFO.set(scale);
            Data_VOLUME_KNOB_MINIMUM_VOLUME_CAP_INFO.set(minimum);
            Data_VOLUME_KNOB_MAXIMUM_VOLUME_CAP_INFO.set(maximum);
        });
        break;
    }
    case AndroidMsgType::VolumeData: {
        // Byte 2 is not used for this message, and the status is set before the volume.
        const std::uint8_t volume = data[1], status = data[3];
        plix::PostToMainLoop([volume, status] {
            Data_VOLUME_KNOB_VOLUME_STATUS_INFO.set(status);
            Data_VOLUME_KNOB_CURRENT_VOLUME_INFO.set(volume);
        });
        break;
    }
    case AndroidMsgType::XkvDisable:
        plix::Logger("handleAndroidMessage::HandleXKVDisable ").log("ENTRY");
        break;
    case AndroidMsgType::SpecialKey:
        HandleAndroidSpecialKeys(data[1]);
        break;
    case AndroidMsgType::OpenKeyboardAck:
        HandleOpenKeyboardAck();
        break;
    default:
        break;
    }
}

void RtosHandler::HandleOpenTalvo(std::uint8_t appId, std::uint8_t extra) {
    const plix::Logger log("AndroidMessage");
    const auto app = static_cast<AndroidApp>(appId);
    // In reverse gear the rear view owns the display, as the hard keys leave
    // it there: an application opened by the Android side would take it away.
    if ((app == AndroidApp::ParkAssist || app == AndroidApp::VirtualControls) && InReverseGear()) {
        log.log("In reverse gear the rear view keeps the display: open request left unanswered, app", appId);
        return;
    }
    switch (app) {
    case AndroidApp::RearViewCamera: {
        log.log("Open RVC App");
        const int cameraType = Services().rearViewCameraType();
        if (cameraType == 2 || cameraType == 3) {
            // Camera types 2 and 3 take this path. Without the hook the cameras count as available
            // and the switch request is sent.
            const auto& unavailable = GetRtosHandlerHooks().camerasUnavailable;
            if (unavailable && unavailable())
                GetSystemModel().sendEvent(kCameraUnavailableSnackbar);
            else
                VpmRequest::sendFront360CameraSwitch(1);
        } else {
            Services().sendVpeEvent(0, 0);
        }
        break;
    }
    case AndroidApp::ParkAssist:
        log.log("Open APA App");
        if (auto& apa = GetRtosHandlerHooks().sendApaButtonSelection) apa(1);
        break;
    case AndroidApp::VirtualControls:
        if (AppChannelServices().displayType() != 12) HandleOpenVcApp(extra);
        break;
    case AndroidApp::FrontClimate:
    case AndroidApp::RearClimate:
        // An open notice for a climate application is handled as a close of the virtual controls.
        // HandleCloseTalvo acts only when extra is 0 and the virtual controls are the current
        // application.
        HandleCloseTalvo(appId, extra);
        break;
    default:
        plix::Logger("handleAndroidMessage::HandleOpenTalvo").log("Unknown App ID received");
        break;
    }
}

void RtosHandler::HandleOpenVcApp(std::uint8_t extra) {
    plix::Logger("AndroidMessage").log("Open VC App");
    plix::PostToMainLoop([] { VirtualSwitchDisplayInactive.set(true); });
    // The context is updated before the event is sent, so code reacting to the event sees the
    // virtual controls as current. HandleCloseTalvo later relies on this same value to decide
    // whether there is anything to close.
    AppContext& context = AppContext::instance();
    context.setPendingApp(kAppHome);
    context.setCurrentApp(kAppVirtualControls);
    GetSystemModel().sendEvent(extra == kFeatureOnePedalDriving ? ev::evG_OnePedalDriving_Open
                                                                : ev::evG_Home_VirtCtrl);
    PostNotifyEvent(GetSusdStateFlag());
}

void RtosHandler::HandleCloseTalvo(std::uint8_t appId, std::uint8_t extra) {
    if (extra != 0) return;
    const auto app = static_cast<AndroidApp>(appId);
    // Any of these three ids closes the virtual controls; the id does not choose what is closed.
    // Notices for other applications end here.
    if (app != AndroidApp::VirtualControls && app != AndroidApp::FrontClimate && app != AndroidApp::RearClimate)
        return;
    if (AppContext::instance().getCurrentApp() == kAppVirtualControls)
        AppChannelAdapter::getInstance().closeVcApp();
    else
        plix::Logger("handleAndroidMessage::HandleCloseTalvo").log("CurrentApp not VC");
}

// An action missing from the table, such as 3, is logged and still answered with the state. The
// refresh is posted after the action ran, but it does not wait for the vehicle to respond, so it
// can still carry the earlier state.
void RtosHandler::HandleUserAction(std::uint8_t actionType) {
    const auto& actions = UserActions();
    const auto found = actions.find(actionType);
    if (found == actions.end()) {
        plix::Logger("handleAndroidMessage::HandleUserAction").log("Element Not Found");
    } else {
        plix::Logger("handleAndroidMessage::HandleUserAction::user_action_type ").log("Element Found");
        found->second();
    }
    // The Android side always gets the current state back; the state bytes
    // are rebuilt on the main loop only.
    plix::PostToMainLoop([] {
        AppChannelAdapter& adapter = AppChannelAdapter::getInstance();
        adapter.sendToAndroidSmartControl();
        adapter.sendToAndroidExtraSmartControl();
    });
}

void RtosHandler::HandleLangID(std::uint8_t languageId) {
    plix::Logger("HandleLangID:").log(languageId);
    // A language the project does not serve is refused: the language in use
    // stays, and so does the store.
    if (!IsServedDisplayLanguage(languageId)) {
        plix::Logger("HandleLangID:").log("Display language refused: the project does not serve it, language",
                                          languageId);
        return;
    }
    const int id = languageId;
    plix::PostToMainLoop([id] {
        // The cast relies on the check above, which lets only served ids through. The value is set
        // before the save is posted, so the save cannot run ahead of the change.
        DisplayLang.set(static_cast<plix::eLanguageType>(id));
        plix::GetPersistentBindableStorageLoop().post([] {
            if (auto store = AppStore()) store->save();
        });
        if (auto& setLanguage = GetRtosHandlerHooks().setLanguage) setLanguage(id);
    });
    // Runs at once on the caller's thread and does not wait for the task posted above, so the
    // store may still hold the previous language.
    if (auto store = AppStore()) store->dump();
}

void RtosHandler::HandleThemeID(const std::uint8_t* data) {
    const std::uint8_t type = data[1];
    // High byte first: bytes 2 and 3 of 0x01 and 0x2C give 300.
    const auto id = static_cast<std::uint16_t>((data[2] << 8) | data[3]);
    const plix::Logger log("handleAndroidMessage::HandleThemeID");
    log.log("The value of Theme Type is: ", type);
    log.log("The value of Current Theme Id is: ", id);
    plix::PostToMainLoop([id, type] {
        // The hook is looked up when the task runs, not when the message arrives. Without one the
        // theme is dropped.
        if (auto& setTheme = GetRtosHandlerHooks().setThemeIdAndType) setTheme(id, type);
    });
}

}  // namespace vz::csm

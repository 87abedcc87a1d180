// The key dispatcher's keys and touch requests.
//
// Each key handler is a run over one table: for its key group, the first row
// whose application and conditions (press or release, reverse gear, pop-up,
// a recorded Enter press) hold gives the effect and the result.

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <map>
#include <string>

#include "app/event_loop.h"
#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "hmi/controller/zerm_services.h"
#include "plix/binding/app_context.h"
#include "plix/binding/event_ids.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/screen/bindable_logic.h"
#include "plix/screen/rhmi_api.h"
#include "plix/screen/screen_base.h"
#include "statechart/runtime/system_model.h"
#include "vehicle/link/app_channel_adapter.h"
#include "vehicle/link/process_mfc_event.h"

namespace vz::csm {

namespace {

namespace ev = plix::events;

constexpr std::int32_t kRotaryKey = 10;
constexpr std::int32_t kHomeKey = 3;
constexpr std::int32_t kBackKey = 4;
constexpr std::int32_t kEnterKey = 23;
constexpr int kReverseGear = 3;
// The camera settings page, which keeps the hard Back for itself while shown.
constexpr int kCameraSettingsPage = 8013;

// Written by the key dispatcher's thread.
std::atomic<std::int32_t> gCurrentKeyCode{0};
std::atomic<std::int32_t> gCurrentKeyState{0};
std::atomic<bool> gEnterPressed{false};

const plix::Logger& DispatchLog() {
    static const plix::Logger logger("dispatchMfcKey");
    return logger;
}

void Send(std::int32_t eventId) { GetSystemModel().sendEvent(eventId); }

// Closes the camera support view when one is up.
void CloseCameraView() {
    if (CameraViewActive.value() && Services().rearViewCameraType() != 0) Services().sendVpeEvent(0, 1);
}

// The power mode's vehicle-off offer goes with the application that a key
// hands to the Android side, as its Cancel takes it: it stood over what the
// driver left, and would stand on over the Android side's screen unasked.
void EndPowerModeOffer() {
    if (ShownPowerModeOffer() != 0) Send(ev::evG_Vehicleoff_Cancel);
}

void ReturnHome() {
    AppContext& context = AppContext::instance();
    context.setPendingApp(kAppHome);
    context.setCurrentApp(kAppHome);
    Services().sendVpeEvent(0, 1);
}

// Park-assist indications during which park assist cannot be left by key.
bool ParkAssistWarningBlocksExit() {
    static constexpr std::array<int, 19> kBlocking = {28, 29, 30, 31, 32, 33, 36, 37, 39, 40,
                                                      41, 42, 45, 54, 55, 57, 58, 65, 66};
    const int request = static_cast<int>(APAWI_WrnIndReq.value());
    for (int value : kBlocking)
        if (value == request) return true;
    return false;
}

// --- The key table ------------------------------------------------------

enum class KeyGroup { Arrows, Enter, Back, HomePower, Media };
enum class AppIs { Any, VirtualControls, Camera, ParkAssist, Other };

// Conditions of a row; every one named must hold.
enum Fact : unsigned {
    kPress = 1u << 0,
    kRelease = 1u << 1,
    kReverse = 1u << 2,
    kOverlay = 1u << 3,
    kNoOverlay = 1u << 4,
    kPopupUp = 1u << 5,
    kEnterRecorded = 1u << 6,
    kPageWithBack = 1u << 7,
    kDialogWithClose = 1u << 8,
    kSnackBar = 1u << 9,
    kCameraSettings = 1u << 10,
};

using Effect = std::int32_t (*)();
// The row's result is the effect's.
constexpr std::int32_t kEffectResult = INT_MIN;

struct KeyRule {
    KeyGroup group;
    AppIs app;
    unsigned facts;
    Effect effect;
    std::int32_t result;
    bool minusOneForHome;  // the result becomes -1 when the key is Home
};

// The knob's keys (the arrows, Enter and the rotary steps) move a focus that
// only a display with rotary control has (MFC_ENABLED, from the display's
// configuration); elsewhere the screens have no input for them, and they end
// here with one line.
bool RotaryControlled(std::int32_t keyCode) {
    if (MFC_ENABLED.value()) return true;
    DispatchLog().log("No rotary control on this display: key " + std::to_string(keyCode) + " ignored");
    return false;
}

std::int32_t Nothing() { return 0; }
std::int32_t ForwardCurrentKey() {
    if (RotaryControlled(gCurrentKeyCode.load())) ProcessMFCEvent(gCurrentKeyCode.load(), 0);
    return 0;
}
std::int32_t ForwardHome() {
    ProcessMFCEvent(kHomeKey, 0);
    return 0;
}
std::int32_t ForwardBack() {
    ProcessMFCEvent(kBackKey, 0);
    return 0;
}
std::int32_t RecordEnterPress() {
    // Said for the press as for its release; the release still ends the press.
    RotaryControlled(kEnterKey);
    gEnterPressed = true;
    return 0;
}
std::int32_t ForwardEnter() {
    if (RotaryControlled(kEnterKey)) ProcessMFCEvent(kEnterKey, 0);
    gEnterPressed = false;
    return 0;
}
// Back on a page with a Back of its own (the outlets' full-screen pages, the
// pin-to-start pages) goes back as that Back does, on the main loop, where the
// page takes its touches; the controls under an outlets page stay open.
// Whether a logic of the page shows it (main loop).
bool PageShown(int page) {
    const auto logics = plix::BindableScreenLogic::registeredUnder(std::to_string(page));
    return std::any_of(logics.begin(), logics.end(), [](const plix::BindableScreenLogic* l) { return l->shown; });
}
std::int32_t VcBack();
std::int32_t BackFromPage() {
    const int page = ShownPageWithBack();
    const bool inControls = AppContext::instance().getCurrentApp() == kAppVirtualControls;
    plix::PostToMainLoop([page, inControls] {
        if (PageShown(page)) {
            plix::ScreenBase::dispatchUserInput(std::to_string(page).c_str(), "", std::to_string(PageBackEvent(page)));
            return;
        }
        // Hidden without the record knowing: Back as without the page.
        ForgetPageWithBack(page);
        if (inControls) VcBack();
    });
    return 0;
}
// Back while the smart-controls pop-up is up over the controls closes the
// pop-up alone, as its own Back does: the controls under it stay where they
// are, and no pop-up is left over a page that Back closed.
std::int32_t CancelSmartControlsPopup() {
    Send(ev::evG_Cancel);
    return 0;
}
// Back on a dialog that came by itself over a page acts as the dialog's
// close: the dialog goes, and the page under it stays.
std::int32_t CloseDialogByBack() {
    const int dialog = ShownDialogWithClose();
    plix::PostToMainLoop([dialog] {
        if (!PageShown(dialog)) return;
        plix::ScreenBase::dispatchUserInput(std::to_string(dialog).c_str(), "",
                                            std::to_string(DialogCloseEvent(dialog)));
    });
    return 0;
}
// Back on a snack bar closes it as its X does: the page under it stays as
// it is.
std::int32_t DiscardSnackBarByBack() {
    Send(ev::evI_VC_Discard_Notification);
    return 0;
}
std::int32_t VcBackOverPopup() {
    CloseCameraView();
    Send(ev::evG_FacePlate_Back_Key);
    Send(ev::evI_VC_Discard_Notification);
    return 0;
}
std::int32_t VcBack() {
    const std::uint32_t press = ++FaceplateBackPresses;
    CloseCameraView();
    Send(ev::evG_FacePlate_Back_Key);
    plix::PostToMainLoop([press] {
        FaceplateBackSettingPress = press;
        Data_VIRTUALCONTROLS_FACEPLATE_BACK.set(true);
        FaceplateBackSettingPress = 0;
    });
    return 0;
}
// Back leaves the camera or park assist; in reverse (and park assist while
// the module moves the car) they stay by design, which is no failure.
std::int32_t LeaveCameraByBack() {
    RtosHandler::handleOnCamera();
    return 0;
}
std::int32_t LeaveApaByBack() {
    RtosHandler::handleOnApa();
    return 0;
}
std::int32_t LeaveApa() { return RtosHandler::handleOnApa(); }
// Home, long Power, Audio, Navigation and Phone leave the camera for the
// Android side's screen: the controls the camera came over close behind it,
// as these keys close them when they are in front.
std::int32_t LeaveCamera() {
    if (AppContext::instance().getPendingApp() == kAppVirtualControls) AppChannelAdapter::getInstance().closeVcApp();
    ReturnHome();
    EndPowerModeOffer();
    return 0;
}
// Home and long Power in the virtual controls: not while the virtual switch
// display or the no-IVI screen owns the display.
std::int32_t CloseVcUnlessVirtualSwitch() {
    CloseCameraView();
    const susd_system_state_t state = SusdSystemState.value();
    if (state == SUSD_SYS_STATE_VIRTUALSWITCHDISPLAY || state == SUSD_SYS_STATE_NOIVI) return -1;
    AppChannelAdapter::getInstance().closeVcApp();
    EndPowerModeOffer();
    return 0;
}
std::int32_t CloseVc() {
    CloseCameraView();
    AppChannelAdapter::getInstance().closeVcApp();
    EndPowerModeOffer();
    return 0;
}
// The same over a dialog or snack bar of the controls: it goes with them,
// where it stayed over the Android side's screen.
std::int32_t CloseVcOverPopupUnlessVirtualSwitch() {
    const std::int32_t result = CloseVcUnlessVirtualSwitch();
    if (result == 0) Send(ev::evI_VC_Discard_Notification);
    return result;
}
std::int32_t CloseVcOverPopup() {
    Send(ev::evI_VC_Discard_Notification);
    return CloseVc();
}

using K = KeyGroup;
using A = AppIs;

// clang-format off
const KeyRule kKeyRules[] = {
    // Up, Down, Left, Right: on to the screen when let go.
    {K::Arrows,    A::Any,             kRelease,                  &ForwardCurrentKey,          -1, false},
    {K::Arrows,    A::Any,             kPress,                    &Nothing,                    -1, false},
    // Enter: one input per press, when it is let go.
    {K::Enter,     A::Any,             kPress,                    &RecordEnterPress,           -1, false},
    {K::Enter,     A::Any,             kRelease | kEnterRecorded, &ForwardEnter,               -1, false},
    {K::Enter,     A::Any,             0,                         &Nothing,                     0, false},
    // Back.
    {K::Back,      A::VirtualControls, kReverse,                  &Nothing,                    -1, false},
    {K::Back,      A::VirtualControls, kPress,                    &Nothing,                    -1, false},
    {K::Back,      A::VirtualControls, kRelease | kPopupUp,       &CancelSmartControlsPopup,   -1, false},
    {K::Back,      A::VirtualControls, kRelease | kDialogWithClose, &CloseDialogByBack,        -1, false},
    {K::Back,      A::VirtualControls, kRelease | kOverlay | kSnackBar, &DiscardSnackBarByBack, -1, false},
    {K::Back,      A::VirtualControls, kRelease | kOverlay,       &VcBackOverPopup,            -1, false},
    {K::Back,      A::VirtualControls, kRelease | kPageWithBack, &BackFromPage,      0, false},
    {K::Back,      A::VirtualControls, kRelease | kNoOverlay,     &VcBack,                      0, false},
    {K::Back,      A::Camera,          kRelease | kCameraSettings, &BackFromPage,              -1, false},
    {K::Back,      A::Camera,          kRelease,                  &LeaveCameraByBack,          -1, false},
    {K::Back,      A::Camera,          kPress,                    &Nothing,                    -1, false},
    {K::Back,      A::ParkAssist,      kRelease,                  &LeaveApaByBack,             -1, false},
    {K::Back,      A::ParkAssist,      kPress,                    &Nothing,                    -1, false},
    {K::Back,      A::Other,           kPopupUp | kRelease,       &ForwardBack,                -1, false},
    {K::Back,      A::Other,           kPopupUp,                  &Nothing,                    -1, false},
    {K::Back,      A::Other,           kRelease | kPageWithBack, &BackFromPage,     -1, false},
    {K::Back,      A::Other,           0,                         &Nothing,                     0, false},
    // Home and long Power.
    {K::HomePower, A::VirtualControls, kReverse,                  &Nothing,                     0, false},
    {K::HomePower, A::VirtualControls, kPress,                    &Nothing,                     0, false},
    {K::HomePower, A::VirtualControls, kRelease | kOverlay,       &CloseVcOverPopupUnlessVirtualSwitch, kEffectResult, false},
    {K::HomePower, A::VirtualControls, kRelease,                  &CloseVcUnlessVirtualSwitch, kEffectResult, false},
    {K::HomePower, A::Camera,          kPress,                    &Nothing,                     0, true},
    {K::HomePower, A::Camera,          kRelease | kReverse,       &Nothing,                    -1, false},
    {K::HomePower, A::Camera,          kRelease,                  &LeaveCamera,                 0, true},
    {K::HomePower, A::ParkAssist,      kPress,                    &Nothing,                     0, true},
    {K::HomePower, A::ParkAssist,      kRelease,                  &LeaveApa,                   kEffectResult, true},
    {K::HomePower, A::Other,           kPopupUp | kRelease,       &ForwardHome,                 0, false},
    {K::HomePower, A::Other,           0,                         &Nothing,                     0, false},
    // Audio, Navigation, Phone.
    {K::Media,     A::VirtualControls, kReverse,                  &Nothing,                     0, false},
    {K::Media,     A::VirtualControls, kPress,                    &Nothing,                     0, false},
    {K::Media,     A::VirtualControls, kRelease | kOverlay,       &CloseVcOverPopup,            0, false},
    {K::Media,     A::VirtualControls, kRelease,                  &CloseVc,                     0, false},
    {K::Media,     A::Camera,          kReverse,                  &Nothing,                    -1, false},
    {K::Media,     A::Camera,          0,                         &LeaveCamera,                 0, false},
    {K::Media,     A::ParkAssist,      0,                         &LeaveApa,                   kEffectResult, false},
    {K::Media,     A::Other,           kPopupUp | kRelease,       &ForwardHome,                 0, false},
    {K::Media,     A::Other,           0,                         &Nothing,                     0, false},
};
// clang-format on

AppIs CurrentApp() {
    switch (AppContext::instance().getCurrentApp()) {
    case kAppVirtualControls: return AppIs::VirtualControls;
    case kAppCamera: return AppIs::Camera;
    case kAppParkAssist: return AppIs::ParkAssist;
    default: return AppIs::Other;
    }
}

unsigned CurrentFacts() {
    unsigned facts = gCurrentKeyState.load() == 0 ? kRelease : kPress;
    if (InReverseGear()) facts |= kReverse;
    facts |= Data_IS_OVERLAY.value() ? kOverlay : kNoOverlay;
    if (IsPopupScreenActive()) facts |= kPopupUp;
    if (gEnterPressed.load()) facts |= kEnterRecorded;
    if (ShownPageWithBack() != 0) facts |= kPageWithBack;
    // The camera settings take Back for themselves: back to their view.
    if (ShownPageWithBack() == kCameraSettingsPage) facts |= kCameraSettings;
    if (ShownDialogWithClose() != 0) facts |= kDialogWithClose;
    if (ShownSnackBar() != 0) facts |= kSnackBar;
    return facts;
}

std::int32_t RunKeyRules(KeyGroup group, const char* handlerName) {
    DispatchLog().log(handlerName);
    const AppIs app = CurrentApp();
    const unsigned facts = CurrentFacts();
    for (const KeyRule& rule : kKeyRules) {
        if (rule.group != group || (rule.app != AppIs::Any && rule.app != app)) continue;
        if ((rule.facts & facts) != rule.facts) continue;
        const std::int32_t effectResult = rule.effect();
        const std::int32_t result = rule.result == kEffectResult ? effectResult : rule.result;
        return rule.minusOneForHome && gCurrentKeyCode.load() == kHomeKey ? -1 : result;
    }
    return 0;
}

// The current pop-up as the key thread sees it: kept from the pop-up record
// on the main loop, so the key thread never reads the text while it changes.
std::atomic<bool> gPopupUp{false};

}  // namespace

bool InReverseGear() { return Services().gearState() == kReverseGear; }

bool IsPopupScreenActive() { return gPopupUp.load(); }

void RtosHandler::watchPopupScreen() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    Data_CURRENT_POPUP_SCREEN.bind(
        [] {
            static const std::array<const char*, 1> kActivePopups = {"6090"};
            const std::string& screen = Data_CURRENT_POPUP_SCREEN.value();
            bool up = false;
            for (const char* id : kActivePopups) up = up || (!screen.empty() && screen == id);
            gPopupUp = up;
        },
        true);
}

std::int32_t RtosHandler::currentKeyCode() { return gCurrentKeyCode.load(); }
std::int32_t RtosHandler::currentKeyState() { return gCurrentKeyState.load(); }

std::string RtosHandler::keyEventText(const vz::kd::KeyEvent& event) {
    if (event.Rotary != 0)
        return "RotaryEvent: Keycode=" + std::to_string(event.Keycode) + ",Steps=" + std::to_string(event.Steps);
    return "KeyEvent: Keycode=" + std::to_string(event.Keycode) + ",Action=" + std::to_string(event.Action);
}

std::int32_t RtosHandler::handleHardKeys(const vz::kd::KeyEvent& event) {
    const plix::Logger log("handleHardKeys:");
    log.log(keyEventText(event));
    if (MFC_ENABLED.value()) plix::PostToMainLoop([] { setMfcEnable(); });
    const bool keysEnabled = DATA_MFC_KEY_ENABLE.value();
    log.log("DATA_MFC_KEY_ENABLE", static_cast<int>(keysEnabled));
    if (!keysEnabled) return 0;
    if (event.Keycode != kRotaryKey) return dispatchMfcKey(event);

    const auto steps = static_cast<std::int8_t>(event.Steps & 0xFF);
    plix::Logger("handleHardKeys").log("KEYCODE_MFC_ROTARY_NAVIGATION , Steps:", steps);
    if (steps == 0 || !RotaryControlled(kRotaryKey)) return -1;
    setRotarySteps(steps);
    const int count = steps > 0 ? steps : -steps;
    for (int i = 0; i < count; ++i) ProcessMFCEvent(kRotaryKey, steps > 0 ? 0 : 1);
    setRotarySteps(0);
    return -1;
}

void RtosHandler::setRotarySteps(std::int8_t steps) {
    if (!MFC_ENABLED.value()) return;
    plix::PostToMainLoop([steps] { MFC_ROTARY_STEPS.set(steps); });
}

void RtosHandler::setMfcEnable() {
    // The notification shown takes the knob when it has a control of its own
    // (framed), else the page under it keeps it.
    const std::string notification = Data_CURRENT_NOTIFICATION_SCREEN.value();
    if (!notification.empty()) {
        FrameNotificationControl(notification);
        Data_CURRENT_NOTIFICATION_SCREEN.set(std::string());
    }
    if (OverlayHoldsKnob()) {
        if (!DIALOG_MFC_KEYPRESS.value()) {
            DIALOG_MFC_KEYPRESS.set(true);
            return;
        }
    } else if (!DIALOG_MFC_KEYPRESS.value() && !MFC_KEYPRESS.value()) {
        MFC_KEYPRESS.set(true);
        return;
    }
    plix::Logger("handleHardKeys::setMfcEnable::Do Nothing::Data_IS_OVERLAY = ").log(Data_IS_OVERLAY.value());
}

std::int32_t RtosHandler::dispatchMfcKey(const vz::kd::KeyEvent& event) {
    using Handler = std::int32_t (*)();
    static const std::map<std::int32_t, Handler> handlers = {
        {3, &handleHomeandPowerKey},   {82, &handleHomeandPowerKey}, {4, &handleBack},
        {23, &handleEnter},            {280, &handleUp},             {281, &handleDown},
        {282, &handleLeft},            {283, &handleRight},          {188, &hanldeAudioPhoneNavigationKeys},
        {189, &hanldeAudioPhoneNavigationKeys}, {190, &hanldeAudioPhoneNavigationKeys},
    };
    gCurrentKeyCode = event.Keycode;
    DispatchLog().log("KeyType:", event.Keycode);
    const auto found = handlers.find(event.Keycode);
    if (found == handlers.end()) return 0;
    gCurrentKeyState = event.Action;
    return found->second();
}

std::int32_t RtosHandler::handleBack() { return RunKeyRules(KeyGroup::Back, "handleBack"); }
std::int32_t RtosHandler::handleUp() { return RunKeyRules(KeyGroup::Arrows, "handleUp"); }
std::int32_t RtosHandler::handleDown() { return RunKeyRules(KeyGroup::Arrows, "handleDown"); }
std::int32_t RtosHandler::handleLeft() { return RunKeyRules(KeyGroup::Arrows, "handleLeft"); }
std::int32_t RtosHandler::handleRight() { return RunKeyRules(KeyGroup::Arrows, "handleRight"); }
std::int32_t RtosHandler::handleEnter() { return RunKeyRules(KeyGroup::Enter, "handleEnter"); }
std::int32_t RtosHandler::handleHomeandPowerKey() { return RunKeyRules(KeyGroup::HomePower, "handleHomeandPowerKey"); }
std::int32_t RtosHandler::hanldeAudioPhoneNavigationKeys() {
    return RunKeyRules(KeyGroup::Media, "hanldeAudioPhoneNavigationKeys");
}

std::int32_t RtosHandler::handleOnCamera() {
    if (InReverseGear()) return -1;
    ReturnHome();
    return 0;
}

std::int32_t RtosHandler::handleOnApa() {
    if (InReverseGear() || ParkAssistWarningBlocksExit()) return -1;
    CloseCameraView();
    if (auto& deactivate = Services().sendApaDeactivateButton) deactivate(1);
    return 0;
}

std::int32_t RtosHandler::disableTouch(bool touchEnabled, std::int32_t reason) {
    plix::Logger("Disable Touch").log("Disabling Touch ::", touchEnabled, reason);
    if (!touchEnabled && reason == 1) {
        Send(ev::evS_Touch_Disabled);
        return 1;
    }
    Send(ev::evS_Touch_Enabled);
    return 0;
}

}  // namespace vz::csm

/*
 * Runs the lamp pages and pop-ups: dome light "6019", task lights "6027", headlights "6020", the
 * two headlight dialogs "6039" and "6055" and the headlight-mode menu "6226". The dome and task
 * pages are tables of behaviour that RotaryScreen carries out, while the headlights page handles
 * the knob itself and keeps a stored reminder setting. A tap on a headlight mode only sends a
 * request; the shown selection changes when the vehicle reports its new state, through an updater
 * that the page and the menu share. Off on the headlights page goes by way of the dialog "6039",
 * which sends the request once it is confirmed. Ids that a headlight screen does not handle itself
 * are handed on to the dispatcher or the model.
 */
#include "screens/virtual_controls/lights/lights_dialogs.h"

#include <cctype>
#include <climits>

#include "app/event_loop.h"
#include "app/log.h"
#include "app/persistant_data.h"
#include "app/text_util.h"
#include "hmi/controller/hmi_data.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "screens/virtual_controls/base/event_action_handler.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "services/hmi_services.h"
#include "statechart/model/events/events.h"
#include "vehicle/link/app_channel_adapter.h"

namespace vz::csm {

namespace {

using Behaviour = RotaryScreenBehaviour;

template <typename Item>
int LightsDialogsValueOf(const Item& item) {
    return static_cast<int>(item.value());
}

// Any value but 0 counts as offered here; this decides the knob's third position and the highlight
// of the auto button.
bool DomeAutoOffered() { return LightsDialogsValueOf(VCDLS_DomeDftAval) != 0; }

// The dialog focus of a pop-up: (1, 1) while the dialog's rotary mode is on,
// (0, 0) while it is off, on a display with a rotary controller.
void FocusByDialogMode(const std::string& screenId) {
    // Without a rotary controller the focus is left untouched.
    if (!MFC_ENABLED.value()) return;
    const int f = DIALOG_MFC_KEYPRESS.value() ? 1 : 0;
    SetScreenFocus(screenId, f, f);
}

void SendHeadlightMode(std::int16_t mode) { SendHMIGI3P_VirtCtlHdPrkLmpsReqAuth(mode); }

// The head-and-park-lamps mode a headlight option asks for (1 off, 2 auto,
// 3 parking, 4 on); 0 for any other id.
int HeadlightModeOf(int eventId) {
    switch (eventId) {
    case evG_Head_lights_Off::kId: return 1;
    case evG_Head_lights_Auto::kId: return 2;
    case evG_Head_lights_Parking::kId: return 3;
    case evG_Head_lights_On::kId: return 4;
    default: return 0;
    }
}

// --- "6019" --------------------------------------------------------------------------

const Behaviour kDomeLight = [] {
    Behaviour b;
    b.screenId = "6019";
    b.backEvent = evG_all_lights_back::kId;
    // Asked for through a function, not fixed at start-up, because the vehicle's report on the
    // auto option can change: 3 positions with it, 2 without.
    b.lastPositionNow = [] { return DomeAutoOffered() ? 3 : 2; };
    // The auto highlight carries a condition, so that it is not lit for a button that is not
    // offered.
    b.twins = {{"img_off_mfc"}, {"img_on_mfc"}, {"img_auto_mfc", &DomeAutoOffered}};
    b.down = Behaviour::DownPosition::ThreeWhenInactive;
    b.passesRight = true;
    b.passesBack = true;
    b.eventLogTag = "ics_virtualcontrols_dome_light";
    b.eventLogText = "onEvent: ";
    b.actions = {
        {evG_Dome_light_On::kId, [] { SendVCDLR_DomeLgt(1); }},
        {evG_Dome_light_Off::kId, [] { SendVCDLR_DomeLgt(2); }},
        {evG_Dome_light_Auto::kId, [] { SendVCDLR_DomeDft(LightsDialogsValueOf(DomeDefaultSelection) == 1 ? 1 : 2); }},
    };
    // Ties DomeAutoAvailable to the vehicle's signal with this screen as its owner; the screen's
    // onScreenHide has to take the binding off again.
    b.showFirst = [](RotaryScreen& screen) {
        DomeAutoAvailable.bindComputed(&screen, [](RotaryScreen*) { return ics_virtualcontrols_dome_light::computeDomeAutoAvailable(); },
                                       VCDLS_DomeDftAval);
    };
    return b;
}();

// --- "6027" --------------------------------------------------------------------------

void TaskLightOption(void (*toggle)()) {
    // Both task lights pass through this gate: while the vehicle reports 1 the tap raises only the
    // snack bar and no toggle is sent.
    if (LightsDialogsValueOf(VCTLS_UsrCtlAllwd) == 1)
        PassToDispatcher(evG_Task_Lights_SnackBar::kId);
    else
        toggle();
}

const Behaviour kTaskLights = [] {
    Behaviour b;
    b.screenId = "6027";
    b.backEvent = evG_all_lights_back::kId;
    // The page has two buttons in every state, so a fixed last position is enough here.
    b.lastPosition = 2;
    b.twins = {{"img_off_mfc"}, {"img_on_mfc"}};
    b.down = Behaviour::DownPosition::ThreeWhenInactive;
    b.actions = {
        {evG_task_lights_LeftOn::kId, [] { TaskLightOption(&ToggleLeftTaskLight); }},
        {evG_task_lights_RightOn::kId, [] { TaskLightOption(&ToggleRightTaskLight); }},
    };
    return b;
}();

// --- "6020" --------------------------------------------------------------------------

constexpr char kHeadlightsTag[] = "ics_virtualcontrols_headlights";
constexpr char kHeadlightsScreen[] = "6020";
// The reminder's store; it holds one pair, under the key below.
constexpr char kReminderStore[] = "HeadLights_Reminder";
constexpr char kLightsDialogsReminderKey[] = "HeadLight_Reminder";
// The highlights of the five buttons, switched on and off together as the knob gains or loses the
// page.
const char* const kHeadlightsTwins[] = {"img_off_mfc", "img_auto_mfc", "img_parking_mfc", "img_on_mfc",
                                        "img_remider_mfc"};

// A stored reminder is a decimal number, or empty (0).
bool IsDecimal(const std::string& text) {
    // Skips one leading minus, then demands digits: "-5" passes, "+5" and "5 " do not. Empty text
    // and a lone "-" pass as well, so the caller handles empty text first and leaves the
    // conversion to TryStoredNumber.
    std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
    for (; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

}  // namespace

// --- Dome light ------------------------------------------------------------------------

ics_virtualcontrols_dome_light::ics_virtualcontrols_dome_light() : RotaryScreen(kDomeLight) {}

// Besides giving the availability, this sets the auto button's highlight, since the signal can
// change while the page has the knob. Without the knob the highlight is left alone.
bool ics_virtualcontrols_dome_light::computeDomeAutoAvailable() {
    if (MFC_ENABLED.value() && MFC_KEYPRESS.value())
        SetHighlightAlpha("img_auto_mfc", DomeAutoOffered() ? 100 : 0, "setWidgetAlpha");
    return LightsDialogsValueOf(VCDLS_DomeDftAval) == 1;
}

// The item outlives the screen, so its binding is taken off before the base class hides the page;
// otherwise a later change of the signal would still compute for a hidden screen.
void ics_virtualcontrols_dome_light::onScreenHide() {
    // DomeAutoAvailable keeps its last value.
    DomeAutoAvailable.removeDependsBinding();
    RotaryScreen::onScreenHide();
}

// --- Headlights --------------------------------------------------------------------------

ics_virtualcontrols_headlights::ics_virtualcontrols_headlights()
    : plix::ScreenBase(kHeadlightsScreen), mReminderStoreName(kReminderStore) {
    // Bound for the object's life, before the restore, so that a restored or
    // default value that differs from the item's is written at once.
    plix::detail::BindAndRecord(mOwnBindings, [this]() { saveHeadlightReminder(); }, kBindOnChange,
                                HeadlightReminder, "BindableScreenLogic", "value not appended");
    // The reminder belongs to the main loop.
    RunOnFactoryReset(mOwnBindings, mAlive, [this]() { resetHeadlightReminder(); }, "resetHeadlightReminder");
    // Reminder on is the default, kept when nothing can be restored or the stored text is
    // malformed. No file gives 1, a stored "0" gives 0 and "abc" gives 1 with a log entry.
    int reminder = 1;
    if (PersistantData(mReminderStoreName).restore(mReminderStore)) {
        const auto found = mReminderStore.find(kLightsDialogsReminderKey);
        const std::string text = found == mReminderStore.end() ? std::string() : found->second;
        // A number beyond the int range is refused as well, never wrapped.
        std::int64_t number = 0;
        // A missing key and an empty value look the same here, and both mean 0, not the default.
        if (text.empty()) {
            reminder = 0;
        } else if (IsDecimal(text) && TryStoredNumber(text, INT_MIN, INT_MAX, number)) {
            reminder = static_cast<int>(number);
        } else {
            plix::Logger(kHeadlightsTag)
                .log("malformed HeadLight_Reminder in " + mReminderStoreName + ": " + ShownInLog(text) +
                     ", default restored");
            // Marks the store as not read whole, as is done below for foreign pairs, before the
            // default can be written over it.
            PersistantData(mReminderStoreName).noteNotReadWhole();
        }
        // The next store writes the reminder alone: a file that held other
        // pairs is kept in a copy first.
        if (mReminderStore.size() != (found == mReminderStore.end() ? 0u : 1u))
            PersistantData(mReminderStoreName).noteNotReadWhole();
    }
    HeadlightReminder.set(reminder);
}

// These bindings capture this object and last beyond any hide, so they must be undone before it
// goes.
ics_virtualcontrols_headlights::~ics_virtualcontrols_headlights() { plix::detail::RunUnbindTable(mOwnBindings); }

// Called by the binding on HeadlightReminder, so setting the item is all that is needed to save
// it. A failed write is only logged: the item keeps its new value and the file is tried again at
// the next change.
void ics_virtualcontrols_headlights::saveHeadlightReminder() {
    const PersistantData::Map pairs{{kLightsDialogsReminderKey, std::to_string(HeadlightReminder.value())}};
    std::string error;
    if (!PersistantData(mReminderStoreName).store(pairs, &error))
        plix::Logger(kHeadlightsTag).log("k_headLights_data failed", mReminderStoreName, error);
}

// Deletes the file before setting the item. If the reminder was 0, the set to 1 is a change and
// writes a new file; if it was 1 already, nothing is written and the missing file reads as 1 at
// the next start.
void ics_virtualcontrols_headlights::resetHeadlightReminder() {
    std::string error;
    if (!PersistantData(mReminderStoreName).removeFileIfAny(&error))
        plix::Logger(kHeadlightsTag)
            .log(mReminderStoreName + " cannot be deleted (" + error + "), it is left as it is");
    mReminderStore.clear();
    // A change writes the store anew, as a first start does.
    HeadlightReminder.set(1);
}

// Accepts only the four modes of HeadlightModeOf; any other report leaves the last selection on
// the screen.
void ics_virtualcontrols_headlights::updateHeadlightSelection() {
    const int value = LightsDialogsValueOf(FTPP_HdPrkLmpsCurrSeltnValAuth);
    if (value >= 1 && value <= 4) HeadlightSelection.set(value);
}

void ics_virtualcontrols_headlights::onScreenShow() {
    BindWhileShown(*this, FTPP_HdPrkLmpsCurrSeltnValAuth, kBindEverySetCallNow, &updateHeadlightSelection,
                   BindFailureText::AppendFailed);
    // The immediate call also places the focus and the highlights for the knob's state as the page
    // opens.
    BindWhileShown(*this, MFC_KEYPRESS, kBindCallNow, [this]() { onMfcFocusChanged(); });
}

void ics_virtualcontrols_headlights::onScreenHide() {}

void ics_virtualcontrols_headlights::onMfcFocusChanged() {
    // Read before the flag is cleared below, as the decision further down needs the old state.
    const bool wasPending = mFocusPending == 1;
    mHeaderFocused = 0;
    mFocusPending = 0;
    // The flags are cleared even without a rotary controller, so no touch event is ever held back
    // as a placing key there.
    if (!MFC_ENABLED.value()) return;
    const bool on = MFC_KEYPRESS.value();
    // Off: the next key places the focus. On by a key (not a pop-up giving
    // the knob back as it goes): the screen's grid moves the frame on with
    // that key, and the placing puts it back on the first button.
    if (!on || (wasPending && !DIALOG_MFC_KEYPRESS.value())) mFocusPending = 1;
    for (const char* twin : kHeadlightsTwins) SetHighlightAlpha(twin, on ? 100 : 0, "setWidgetAlpha");
    // Group 1, position 1 is the first button; (0, 0) takes the focus off the page.
    SetScreenFocus(kHeadlightsScreen, on ? 1 : 0, on ? 1 : 0);
}

void ics_virtualcontrols_headlights::onEvent(const std::string&, int eventId) {
    // The first event after the knob returns is used up here and has no other effect, so a key
    // meant to bring back the frame does not also switch a lamp.
    if (mFocusPending == 1 && MFC_KEYPRESS.value()) {
        // The event only places the focus, on the pop-up while one is shown.
        if (OverlayHoldsKnob()) {
            // The pending flag stays set, so the page's own focus is still placed by a later event
            // once the pop-up has gone.
            SetScreenFocus(PopupScreenId.value(), 1, 1);
        } else {
            mFocusPending = 0;
            SetScreenFocus(kHeadlightsScreen, 1, 1);
        }
        return;
    }
    switch (eventId) {
    case evG_MFC_Up_Press::kId:
        // Up and Down both move to group 2, outside the buttons; the flag tells the next rotation
        // that it has to bring the focus back.
        mHeaderFocused = 1;
        SetScreenFocus(kHeadlightsScreen, 2, 1);
        return;
    case evG_MFC_Down_Press::kId:
        mHeaderFocused = 1;
        SetScreenFocus(kHeadlightsScreen, 2, FullHmiMode.value() ? 2 : 3);
        return;
    case evG_MFC_Right_Press::kId:
    case evG_MFC_Back_Press::kId:
        return;
    case evG_MFC_Left_Press::kId:
        PassToDispatcher(evG_all_lights_back::kId);
        return;
    case evG_MFC_CW_Rotation::kId:
    case evG_MFC_CCW_Rotation::kId:
        // Coming back from group 2, a clockwise turn enters at the first button and a
        // counter-clockwise one at the fifth and last. Turns within the buttons need nothing here,
        // as the screen's grid moves the frame.
        if (mHeaderFocused == 1) SetScreenFocus(kHeadlightsScreen, 1, eventId == evG_MFC_CW_Rotation::kId ? 1 : 5);
        mHeaderFocused = 0;
        return;
    case evG_Head_lights_Off::kId:
        // The confirmation dialog sends Off when the driver confirms.
        PassToDispatcher(evI_HeadLights_Dialog::kId);
        return;
    case evG_Head_lights_Auto::kId:
    case evG_Head_lights_On::kId:
    case evG_Head_lights_Parking::kId:
        // HeadlightSelection is not touched here: the buttons change when the vehicle reports the
        // new mode to updateHeadlightSelection.
        SendHeadlightMode(static_cast<std::int16_t>(HeadlightModeOf(eventId)));
        return;
    case evG_Head_lights_Reminder::kId:
        // Any value but 0 turns to 0, and 0 turns to 1; the binding made in the constructor then
        // saves it.
        HeadlightReminder.set(HeadlightReminder.value() == 0 ? 1 : 0);
        return;
    default:
        PassToDispatcher(eventId);
        return;
    }
}

// --- Task lights ---------------------------------------------------------------------------

ics_virtualcontrols_task_lights::ics_virtualcontrols_task_lights() : RotaryScreen(kTaskLights) {}

// mTaskLight runs only while the page shows: it starts before the base class shows the page and
// stops before the base class hides it.
void ics_virtualcontrols_task_lights::onScreenShow() {
    mTaskLight.start();
    RotaryScreen::onScreenShow();
}

void ics_virtualcontrols_task_lights::onScreenHide() {
    mTaskLight.stop();
    RotaryScreen::onScreenHide();
}

// --- Headlights-off confirmation ----------------------------------------------------------

ics_virtualcontrols_lights_headlights_dialog::ics_virtualcontrols_lights_headlights_dialog()
    : plix::ScreenBase("6039") {}

void ics_virtualcontrols_lights_headlights_dialog::onScreenShow() {
    // Comes before the binding, because the binding calls follow() at once.
    mFirstTurn.atShow();
    BindWhileShown(*this, DIALOG_MFC_KEYPRESS, kBindEverySetCallNow, [this]() {
        mFirstTurn.follow();
        FocusByDialogMode(screenId);
    });
}

void ics_virtualcontrols_lights_headlights_dialog::onScreenHide() {
    plix::Logger("ics_virtualcontrols_lights_headlights_dialog").log("onScreenHide");
}

void ics_virtualcontrols_lights_headlights_dialog::onEvent(const std::string&, int eventId) {
    // A turn taken by mFirstTurn ends here and reaches neither the vehicle nor the dispatcher.
    if (mFirstTurn.takesTurn(eventId)) return;
    // Mode 1 is off. This is the request that the Off button of "6020" leaves to the dialog; the
    // event is still passed on afterwards, like any other id.
    if (eventId == evG_HeadLightsDialog_TurnOff::kId) SendHeadlightMode(1);
    PassToDispatcher(eventId);
}

// --- Turn the headlights on? --------------------------------------------------------------

namespace {
constexpr char kSmartControlsTag[] = "ics_virtualcontrols_headlights_smart_controls";
constexpr std::uint8_t kHeadlightsStatusMessage = 9;
}  // namespace

ics_virtualcontrols_headlights_smart_controls::ics_virtualcontrols_headlights_smart_controls()
    : plix::ScreenBase("6055") {}

// Records the dialog as dismissed and clears the headlight status. Display type 12 also sends a
// message to the data server; if that fails it is only logged, and the two items stay set.
void ics_virtualcontrols_headlights_smart_controls::acknowledgeHeadlightsDialog() {
    Data_HEADLIGHTS_DIALOG_DISMISSED.set(true);
    Data_HEADLIGHTS_STATUS.set(0);
    if (!IsDisplayType12()) return;
    const bool sent =
        HmiServices::instance().dataServer().sendMessage(static_cast<vz::odi::FccMsg>(kHeadlightsStatusMessage));
    if (!sent) plix::Logger(kSmartControlsTag).log(sent, "k_headlights_status failed");
}

void ics_virtualcontrols_headlights_smart_controls::onScreenShow() {
    BindWhileShown(*this, DIALOG_MFC_KEYPRESS, kBindCallNow, [this]() { FocusByDialogMode(screenId); });
    // Set at each show; onScreenHide takes it as a sign that the dialog closed without any event.
    mDismissPending = 1;
}

void ics_virtualcontrols_headlights_smart_controls::onScreenHide() {
    plix::Logger(kSmartControlsTag).log("onScreenHide");
    if (mDismissPending != 0) {
        // Closed without an answer: dismissed.
        acknowledgeHeadlightsDialog();
        AppChannelAdapter::getInstance().sendToAndroidSmartControl();
    }
}

void ics_virtualcontrols_headlights_smart_controls::onEvent(const std::string&, int eventId) {
    // Cleared before the answer is handled, so that the hide that follows does not acknowledge the
    // dialog and inform the Android side a second time.
    mDismissPending = 0;
    switch (eventId) {
    case evG_HeadLightsDialog_DSA::kId:
        // The same two steps as closing without an answer, so both paths leave the same state
        // behind.
        acknowledgeHeadlightsDialog();
        AppChannelAdapter::getInstance().sendToAndroidSmartControl();
        break;
    case evG_HeadLightsDialog_Turn_On::kId:
        // This answer leaves the dialog marked as not dismissed and asks for mode 2, which is auto
        // in HeadlightModeOf, not on (4).
        Data_HEADLIGHTS_DIALOG_DISMISSED.set(false);
        SendHeadlightMode(2);
        AppChannelAdapter::getInstance().sendToAndroidSmartControl();
        break;
    default:
        break;
    }
    PassToDispatcher(eventId);
}

// --- Headlight-mode menu --------------------------------------------------------------------

namespace {
constexpr char kMenuTag[] = "ics_persistent_headlights_menu_options";
// Twelve counts of the 240 ms tick.
constexpr std::int64_t kMenuTimeoutCounts = 12;
}  // namespace

ics_persistent_headlights_menu_options::ics_persistent_headlights_menu_options() : plix::ScreenBase("6226") {}

// The tick callback captures this object, so it has to be off the tick item before the object is
// destroyed.
ics_persistent_headlights_menu_options::~ics_persistent_headlights_menu_options() { clearTimer(); }

// Safe to call with no timer running, which lets show, hide, input and the destructor call it
// freely. The member is emptied first, so a tick that still arrives finds no timer and returns.
void ics_persistent_headlights_menu_options::clearTimer() {
    if (mTimerHandle == nullptr) return;
    const plix::FunctionTable::Handle handle = mTimerHandle;
    mTimerHandle = nullptr;
    // The handle is looked for among the change callbacks first; the second list is tried only if
    // that fails and the handle is still live.
    const bool removed =
        Data_TICK_240MS.callBacks.remove(handle) ||
        (plix::FunctionTable::isLive(handle) && Data_TICK_240MS.noDataChangeCallBacks.remove(handle));
    // Matches the onBind call in startTimer, so the tick item hears of each bind and its end.
    Data_TICK_240MS.onUnbind(handle);
    if (!removed) plix::Logger(kMenuTag).log("clearTimer failed");
}

// Ends a running timer first, so there is never more than one callback on the tick and the count
// starts afresh.
void ics_persistent_headlights_menu_options::startTimer() {
    clearTimer();
    mTimerStart = Data_TICK_240MS.value();
    mTimerHandle = Data_TICK_240MS.callBacks.append([this]() { onTick(); });
    Data_TICK_240MS.onBind(mTimerHandle);
}

void ics_persistent_headlights_menu_options::onTick() {
    if (mTimerHandle == nullptr) return;
    // Both counts are widened to signed 64 bits before the subtraction, so a tick count below the
    // start gives a negative time and the menu stays open instead of closing at once.
    const std::int64_t elapsed =
        static_cast<std::int64_t>(Data_TICK_240MS.value()) - static_cast<std::int64_t>(mTimerStart);
    // With a start at 100, tick 111 gives 11 and waits, tick 112 gives 12 and closes. That is at
    // most 12 x 240 ms = 2.88 s, a little less when the start falls between two ticks.
    if (elapsed < kMenuTimeoutCounts) return;
    // Stopped before the close event goes out, so one time-out sends it once.
    clearTimer();
    SendToModel(evG_Headlight_Bar_Close::kId);
}

void ics_persistent_headlights_menu_options::onScreenShow() {
    clearTimer();
    startTimer();
    // Uses the headlights page's updater, so the menu and the page show the same
    // HeadlightSelection.
    BindWhileShown(*this, FTPP_HdPrkLmpsCurrSeltnValAuth, kBindEverySetCallNow,
                   &ics_virtualcontrols_headlights::updateHeadlightSelection, BindFailureText::AppendFailed);
    // True from show to hide, for readers elsewhere that need to know whether the menu is up.
    Data_HEADLIGHT_MENU_SHOWN.set(true);
}

void ics_persistent_headlights_menu_options::onScreenHide() {
    // Without this a menu closed early would still send its close event when the time ran out.
    clearTimer();
    Data_HEADLIGHT_MENU_SHOWN.set(false);
}

void ics_persistent_headlights_menu_options::onEvent(const std::string&, int eventId) {
    clearTimer();
    startTimer();  // every input restarts the time-out
    plix::Logger(kMenuTag).log("onEvent ", eventId);
    const int mode = HeadlightModeOf(eventId);
    // A mode choice goes to the vehicle alone and not to the model, so the menu stays up until the
    // time-out or another event closes it. Ids that name no mode (0) go to the model.
    if (mode != 0)
        SendHeadlightMode(static_cast<std::int16_t>(mode));
    else
        SendToModel(eventId);
}

}  // namespace vz::csm

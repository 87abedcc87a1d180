/*
 * Unpacks the strings and integer records that the renderer passes and forwards them by screen or
 * list id. User input is split into screen, widget, event and value, and runs past the
 * rotary-focus, keyboard and park-assist steps before it reaches the screen. List input takes its
 * own path, which also records the touched row of rotary-driven lists. Both paths can clear the
 * shared rotary flags, so a touch may end rotary focus before the screen or list hears of it.
 * Several other callbacks only write a log line.
 */
#include "hmi/controller/display_event_handler.h"

#include <cstring>
#include <exception>
#include <string>

#include "app/event_loop.h"
#include "app/log.h"
#include "app/persistant_data.h"
#include "app/text_util.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm_services.h"
#include "plix/screen/bindable_logic.h"
#include "plix/screen/list_widget.h"
#include "plix/screen/screen_base.h"
#include "vehicle/link/susd_data_items.h"

namespace {

const plix::Logger& CallbacksLog() {
    static const plix::Logger logger("ScreenCallbacks");
    return logger;
}

const char* const kKeyPrefix = "evG_Keyboard_Key_";
const char* const kPopupKeyPrefix = "evG_Keyboard_Popup_Key_";
const char* const kPopupBackground = "evG_Keyboard_Popup_BgImage";
constexpr int kEvExitApa = 14222;

// Lists whose rows the rotary controller focuses itself (substring match).
const char* const kRotaryLists[] = {"virtual_One_Pedal_Drive_list_view", "virtual_cargo_lights_list_view",
                                    "vpm_front_view_list",               "vpm_rear_view_list",
                                    "vpm_settings_view_list",            "ics_camera_single_image_vpm_list"};

// Widgets whose touch ends rotary focus.
bool EndsRotaryFocus(const std::string& widget) {
    static const char* const kWidgets[] = {"77", "78", "89", "90", "91", "152"};
    // The whole id has to match: "77" ends focus, "177" does not.
    for (const char* w : kWidgets)
        if (widget == w) return true;
    return false;
}

// Clears both flags because either one alone keeps RotaryFocusActive true. MFC_ENABLED stays as it
// is, so rotary focus can start again later.
void EndRotaryFocus() {
    MFC_KEYPRESS.set(false);
    DIALOG_MFC_KEYPRESS.set(false);
}

bool RotaryFocusActive() { return MFC_ENABLED.value() && (MFC_KEYPRESS.value() || DIALOG_MFC_KEYPRESS.value()); }

// The report goes out while the flag is false; a true flag makes this a no-op.
void ReportVirtualSwitchWhenNotReady() {
    if (!VirtualSwitchDisplayInactive.value()) vz::csm::Services().reportVirtualSwitchEntry();
}

// rfind with start position 0 can match only at the very beginning, so a prefix further into the
// text does not count.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Decimal text to int as std::stoi reads it; empty reads as 0. Throws on
// text that is not a number.
int KeyNumber(const std::string& text) { return text.empty() ? 0 : std::stoi(text); }

// The keyboard key step: the key code behind the prefix, the action in the
// widget field, one 64-bit key event (action low, code high).
void HandleKeyboardKey(const std::string& event, const std::string& widget, const std::string& prefix) {
    std::string rest = event;
    // Removes every occurrence of the prefix, not just the leading one. Each erase shortens the
    // text, so the loop ends; "evG_Keyboard_Key_65" leaves "65".
    for (std::size_t at = rest.find(prefix); at != std::string::npos; at = rest.find(prefix))
        rest.erase(at, prefix.size());
    const int code = KeyNumber(rest);
    // A bare prefix also gives code 0 and sends nothing. The return comes before the widget field
    // is parsed, so a widget that is not a number cannot throw in that case.
    if (code == 0) return;
    const int action = KeyNumber(widget);
    // Code 65 with action 1 gives 0x0000004100000001. The casts to 32 bits unsigned come first so
    // that a negative action cannot spread its sign bits into the code half: -1 fills only the low
    // word with 0xFFFFFFFF.
    const std::uint64_t keyEvent =
        static_cast<std::uint32_t>(action) | (static_cast<std::uint64_t>(static_cast<std::uint32_t>(code)) << 32);
    vz::csm::Services().handleKey(keyEvent);
}

// An unchecked cast: the callback's data must really point to this record type. Null stays null,
// so callers test the result before using it.
const plix::RhmiListUserInput* ListRecord(void* data) { return static_cast<const plix::RhmiListUserInput*>(data); }

}  // namespace

namespace vz::csm {

void Zerm::DisplayEventHandler::onUserInputCallback(const char* name, const char* userInput) {
    // Malformed input ends here without effect; the program keeps running.
    try {
        // A number that std::stoi cannot read throws out of the keyboard step and skips the rest
        // of handleUserInput, including the dispatch to the screen.
        handleUserInput(name, userInput);
    } catch (const std::exception& e) {
        CallbacksLog().log("onUserInputCallback", "Exception: ", e.what());
    }
}

void Zerm::DisplayEventHandler::handleUserInput(const char* widgetName, const char* userInput) {
    const UserInputEvent input = SplitEventName(userInput);
    // Input that cannot be split is dropped before the virtual-switch report, unlike valid input
    // with an empty event name.
    if (!input.valid) return;
    // Every input is reported while the display belongs to the other side,
    // also one without an event.
    ReportVirtualSwitchWhenNotReady();
    if (input.eventName.empty()) return;

    // Runs before the dispatch, so the rotary flags are already cleared when the screen gets the
    // touch.
    if (RotaryFocusActive() && EndsRotaryFocus(input.widgetId)) EndRotaryFocus();

    const std::string& event = input.eventName;
    // A key event is not consumed here. After the key is handed to the keyboard service the event
    // still goes on to the screen below.
    if (event.size() >= std::strlen(kKeyPrefix) && StartsWith(event, kKeyPrefix))
        HandleKeyboardKey(event, input.widgetId, kKeyPrefix);
    if (event.size() >= std::strlen(kPopupKeyPrefix) && StartsWith(event, kPopupKeyPrefix))
        HandleKeyboardKey(event, input.widgetId, kPopupKeyPrefix);
    if (event == kPopupBackground) Services().closeKeyboardPopup();

    // The exit event is consumed only while park assist is engaged; otherwise 14222 goes to the
    // screen like any other event.
    if (ParseInt(event.c_str()) == kEvExitApa && ParkAssistActiveFlag.value()) {
        plix::Logger("Zerm").log("Exit APA event : ", kEvExitApa);
        Services().sendApaDeactivateButton(1);
        return;
    }

    // The screen gets the name from the callback's first argument, whereas the steps above use the
    // widget id split out of the input string.
    const char* widget = widgetName != nullptr ? widgetName : "";
    if (input.value.empty())
        plix::ScreenBase::dispatchUserInput(input.screenId.c_str(), widget, event);
    else
        plix::ScreenBase::dispatchUserInput(input.screenId.c_str(), widget, event, input.value);
}

void Zerm::DisplayEventHandler::onFocusEventCallback(const char*, void*) { CallbacksLog().log("onFocusEventCallback"); }

void Zerm::DisplayEventHandler::onScreenFocusCallback(const char*, void*) {
    CallbacksLog().log("onScreenFocusCallback");
}

void Zerm::DisplayEventHandler::onListRowItemCallback(const char*, std::int32_t) {
    CallbacksLog().log("onListRowItemCallback");
}

void Zerm::DisplayEventHandler::onListStateCallback(const char*, void*) { CallbacksLog().log("onListStateCallback"); }

void Zerm::DisplayEventHandler::onScreenShowCallback(const char* screen) {
    plix::BindableScreenLogic::onScreenShown(screen != nullptr ? screen : "");
}

void Zerm::DisplayEventHandler::onScreenHideCallback(const char* screen) {
    plix::BindableScreenLogic::onScreenHidden(screen != nullptr ? screen : "");
}

void Zerm::DisplayEventHandler::onTransitionCallback(const char*, void*) { CallbacksLog().log("onTransitionCallback"); }

void Zerm::DisplayEventHandler::onLabelPagingCallback(const char*, void*) {
    CallbacksLog().log("onLabelPagingCallback");
}

void Zerm::DisplayEventHandler::onMessageCallback(const char* message) {
    CallbacksLog().log("MessageCallback : ", message);
}

void Zerm::DisplayEventHandler::onScrollPagingCallback(const char* name, void* data) {
    if (data == nullptr) return;
    const auto* record = static_cast<const std::int32_t*>(data);
    const std::int32_t pageCount = record[0];
    const std::int32_t currentPage = record[1];
    // Only the part after the split is used, as the screen id. The record holds the page count
    // first, while the handler takes the current page first, hence the swapped order in the call.
    const auto split = SplitAtUnderscore(name != nullptr ? name : "");
    plix::ScreenBase::dispatchListEvent(split.second, &plix::ScreenBase::onScrollPage, currentPage, pageCount);
}

// The desktop renderer reports its scroll widgets only with the extended
// record (page count, current, previous, next, state). A page that a drag or
// a request settled on, other than the one last reported, reaches the
// screen's scroll handler as the plain scroll report would; the steps of an
// animation (state 0) and a release without a drag (state 2) do not. The
// report arrives inside the renderer call that moved the page, so the screen
// hears of it once that call is over.
void Zerm::DisplayEventHandler::onScrollPagingExtendedCallback(const char* name, void* data) {
    CallbacksLog().log("onScrollPagingExtendedCallback");
    if (name == nullptr || data == nullptr) return;
    const auto* record = static_cast<const std::int32_t*>(data);
    const std::int32_t pageCount = record[0];
    const std::int32_t currentPage = record[1];
    const std::int32_t state = record[4];
    // Tested before the map is touched, so animation steps do not change which page counts as last
    // settled.
    if (state != 1 && state != 3) return;
    // emplace inserts page 1 only for a widget not seen before and otherwise returns the existing
    // entry. Settled reports of pages 1, 2, 2, 1 therefore dispatch just 2 and then 1.
    auto settled = mSettledPages.emplace(name, 1).first;
    if (settled->second == currentPage) return;
    // Stored before the post, so a repeated report that arrives before the main loop runs the
    // closure is not queued twice.
    settled->second = currentPage;
    const std::string screen = SplitAtUnderscore(name).second;
    // The closure holds copies of the screen id and both numbers, so it does not depend on the
    // renderer's name and record after this callback returns.
    plix::PostToMainLoop([screen, currentPage, pageCount]() {
        plix::ScreenBase::dispatchListEvent(screen, &plix::ScreenBase::onScrollPage, currentPage, pageCount);
    });
}

void Zerm::DisplayEventHandler::onProgressBarCallback(const char* name, int value) {
    const auto split = SplitAtUnderscore(name != nullptr ? name : "");
    // Both halves of the name are used: the second picks the screen, the first tells its handler
    // which bar moved.
    plix::ScreenBase::dispatchListEvent(split.second, &plix::ScreenBase::onProgressEvent, split.first, value);
}

void Zerm::DisplayEventHandler::onProgressBarReleaseCallback(const char* name, int value) {
    const auto split = SplitAtUnderscore(name != nullptr ? name : "");
    plix::ScreenBase::dispatchListEvent(split.second, &plix::ScreenBase::onProgressReleaseEvent, split.first, value);
}

void Zerm::DisplayEventHandler::onDynamicListUpdateCallback(const char*) {
    CallbacksLog().log("onDynamicListUpdateCallback");
}

void Zerm::DisplayEventHandler::onDynamicListUserInputCallback(const char* name, void* data) {
    plix::Logger("RHMI").log("DynamicListUserInputCallback");
    ReportVirtualSwitchWhenNotReady();
    const plix::RhmiListUserInput* record = ListRecord(data);
    // The virtual-switch report has already gone out, so a touch with no record is still reported.
    if (record == nullptr) return;
    const std::string list = name != nullptr ? name : "";
    bool rotaryList = false;
    for (const char* rotary : kRotaryLists) {
        // A substring test, because the id carries the screen name as well as the list name.
        if (list.find(rotary) != std::string::npos) {
            rotaryList = true;
            break;
        }
    }
    // Touching a list outside the table ends rotary focus; touching a rotary-driven list keeps it
    // and moves the focused row instead.
    if (!rotaryList && RotaryFocusActive()) EndRotaryFocus();
    if (rotaryList) {
        MfcListFocusListId.set(list);
        // The focus item counts rows from 0 and the record from 1: row 3 is stored as 2. The list
        // widget calls below get the row unshifted.
        MfcListFocusRow.set(record->row - 1);
    }
    // Without input text the row itself was touched. With it, an element inside the row was, and
    // the whole record is passed so the list can tell which.
    if (record->inputText == nullptr)
        plix::ListWidget::processRowEvent(list, static_cast<unsigned>(record->row));
    else
        plix::ListWidget::processRowElementEvent(list, record);
}

void Zerm::DisplayEventHandler::onDynamicListInitialRowIndexCallback(const char* name, void* data) {
    const plix::RhmiListUserInput* record = ListRecord(data);
    if (record == nullptr) return;
    plix::ListWidget::processInitialRowIndex(name != nullptr ? name : "", record->row);
}

void Zerm::DisplayEventHandler::onDynamicListRowDragCallback(const char*, void*) {
    CallbacksLog().log("onDynamicListRowDragCallback");
}

void Zerm::DisplayEventHandler::onDynamicListFocusCallback(const char* name, void* data) {
    const plix::RhmiListUserInput* record = ListRecord(data);
    // A focus record without input text is ignored. There is no check against the rotary table
    // here, so a list of any name can take over the focus items.
    if (record == nullptr || record->inputText == nullptr) return;
    MfcListFocusListId.set(name != nullptr ? name : "");
    MfcListFocusRow.set(record->row - 1);
}

void Zerm::DisplayEventHandler::onOpenGLInitCompleteCallback() {
    rhmiReady = true;
    plix::Logger("Registered Callback").log("OpenGLCallBackInitilization Done");
}

void Zerm::DisplayEventHandler::showAnimationCompleted(const char* screen) {
    CallbacksLog().log("showAnimationCompleted");
    plix::BindableScreenLogic::onShowAnimationCompleted(screen != nullptr ? screen : "");
}

void Zerm::DisplayEventHandler::onErrorCallback(const void* errorRecord) {
    if (errorRecord == nullptr) return;
    std::int32_t record[2];
    // Copies the two integers out instead of casting the pointer, so the record needs no
    // particular alignment.
    std::memcpy(record, errorRecord, sizeof record);
    CallbacksLog().log("Error Code : ", record[0], " Error SubCode : ", record[1]);
}

void Zerm::DisplayEventHandler::onStateAnimationCallback(const char*, void*) {
    // This callback only ever sets the flag; code that waits for the next animation has to clear
    // it first.
    StateAnimationDone.set(true);
    plix::Logger("Registered Callback").log("onStateAnimationCallback Done");
}

}  // namespace vz::csm

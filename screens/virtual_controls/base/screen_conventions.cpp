/*
 * Implements the knob and key handling that virtual-controls screens share, plus small helpers for
 * binding, event sinks and focus. In RotaryScreen two paths meet: the mode listener, bound at
 * show, moves the frame and sets flags; onEvent later reads and clears them to decide whether an
 * event is used up, runs a screen's own action or goes to the key handling. KnobFrame and
 * DialogFirstTurn do the first-key part alone for pages with their own logic. The flags are plain
 * members without locking, so both paths must stay on the main thread.
 */
#include "screens/virtual_controls/base/screen_conventions.h"

#include <utility>

#include "app/event_loop.h"
#include "app/log.h"
#include "hmi/controller/hmi_data.h"
#include "plix/screen/rhmi_api.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/event_action_handler.h"
#include "statechart/model/events/events.h"
#include "statechart/runtime/system_model.h"

namespace vz::csm {

// `label` is kept as a bare pointer until the posted task runs, so it must outlive the binding; a
// string literal does.
void RunOnFactoryReset(plix::FunctionTable& bindings, std::weak_ptr<bool> alive, std::function<void()> reset,
                       const char* label) {
    plix::detail::BindAndRecord(
        bindings,
        [alive, reset = std::move(reset), label]() {
            plix::PostToMainLoop(
                [alive, reset, label]() {
                    // Tested when the task runs, not when it is posted, so an owner gone in
                    // between gets no call. Only the pointer's life counts; the bool behind it is
                    // not read.
                    if (alive.lock()) reset();
                },
                label);
        },
        kBindOnChange, Data_FACTORY_RESET_EVENT, "BindableScreenLogic", "value not appended");
}


const char* BindFailureMessage(BindFailureText text) {
    return text == BindFailureText::AppendFailed ? "append failed" : "value not appended";
}

void PassToDispatcher(int eventId) { EventActionHandler::handleEvent(static_cast<std::uint32_t>(eventId)); }

void SendToModel(int eventId) { GetSystemModel().sendEvent(eventId); }

// Reading stops at the first character that is not a digit: "Set(12a)" gives 12, "(-5)" gives 0.
// With no ")" the digits may run to the end of the text.
std::uint16_t ParseEventValue(const std::string& eventText) {
    const std::size_t open = eventText.find('(');
    if (open == std::string::npos) return 0;
    const std::size_t close = eventText.find(')', open);
    std::uint16_t value = 0;
    for (std::size_t i = open + 1; i < eventText.size() && i != close; ++i) {
        const char c = eventText[i];
        if (c < '0' || c > '9') break;
        // The cast wraps instead of clamping: "(70000)" gives 70000 - 65536 = 4464.
        value = static_cast<std::uint16_t>(value * 10u + static_cast<unsigned>(c - '0'));
    }
    return value;
}

void SetScreenFocus(const std::string& screenId, int row, int position) {
    plix::RhmiApi* api = GetRhmiApi();
    api->inspectResult(api->setFocus(screenId.c_str(), row, position), "setFocus", "failed");
}

void SetHighlightAlpha(const char* widget, int alpha, const char* label) {
    plix::RhmiApi* api = GetRhmiApi();
    api->inspectResult(api->setWidgetAlpha(widget, alpha), label, "failed");
}

void KnobFrame::bind(plix::BindableScreenLogic& logic) {
    // Bound for changes only; the call below handles the state at show with `changed` false. The
    // listener holds `this`, so the KnobFrame must stay in place while the page is shown.
    BindWhileShown(logic, MFC_KEYPRESS, kBindOnChange, [this] { follow(true); });
    follow(false);
}

void KnobFrame::follow(bool changed) {
    mFirstKeyShows = false;
    if (!MFC_ENABLED.value()) return;
    if (!MFC_KEYPRESS.value()) {
        SetScreenFocus(mScreenId, 0, 0);
        return;
    }
    // Opened with the knob in use, the page's description puts the frame on
    // its first control.
    if (!changed) return;
    // A key brought the knob into use, unless a pop-up that held it gives it
    // back as it goes (the page's frame then shows at once).
    mFirstKeyShows = !DIALOG_MFC_KEYPRESS.value();
    SetScreenFocus(mScreenId, 1, 1);
}

bool KnobFrame::takesFirstKey() {
    // The exchange clears the flag whatever follows, so only the first event asked about after the
    // knob's arrival can be taken, and only if the knob is still in use.
    if (!std::exchange(mFirstKeyShows, false) || !MFC_KEYPRESS.value()) return false;
    SetScreenFocus(mScreenId, 1, 1);
    return true;
}

void DialogFirstTurn::atShow() {
    mKnobSeen = DIALOG_MFC_KEYPRESS.value() || MFC_KEYPRESS.value();
    mFirstTurnShows = false;
}

void DialogFirstTurn::follow() {
    const bool on = DIALOG_MFC_KEYPRESS.value();
    // Only a change from off to on counts: a second run with the flag still on finds mKnobSeen
    // true and drops the first turn again.
    mFirstTurnShows = on && !mKnobSeen && MFC_ENABLED.value();
    mKnobSeen = on;
}

bool DialogFirstTurn::takesTurn(int eventId) {
    // Any event spends the flag: after an Enter, the next turn is no longer taken.
    if (!std::exchange(mFirstTurnShows, false)) return false;
    if (eventId != evG_MFC_CW_Rotation::kId && eventId != evG_MFC_CCW_Rotation::kId) return false;
    SetScreenFocus(mScreenId, 1, 1);
    return true;
}

// The row is held by reference, so it must outlive the screen.
RotaryScreen::RotaryScreen(const RotaryScreenBehaviour& behaviour) : plix::ScreenBase(behaviour.screenId), mBehaviour(behaviour) {}

void RotaryScreen::onScreenShow() {
    if (mBehaviour.showFirst != nullptr) mBehaviour.showFirst(*this);
    // Shown while the knob is in use, the screen has its frame at once;
    // else the knob's first key shows it.
    mFramed = MFC_KEYPRESS.value() || DIALOG_MFC_KEYPRESS.value();
    // Set before the bind below, whose immediate call runs the listener: with the mode already on,
    // it then sees no change and arms no first turn.
    mModeSeen = modeOn();
    mFirstTurnShows = false;
    auto listener = [this]() { onMfcFocusChanged(); };
    // A dialog's listener runs at every set, even one that leaves the value as it was; a full
    // screen's runs only on a change.
    if (mBehaviour.mode == RotaryScreenBehaviour::ModeFlag::Dialog)
        BindWhileShown(*this, DIALOG_MFC_KEYPRESS, kBindEverySetCallNow, listener);
    else
        BindWhileShown(*this, MFC_KEYPRESS, kBindCallNow, listener);
    if (mBehaviour.showLast != nullptr) mBehaviour.showLast(*this);
    if (mBehaviour.showTag != nullptr) plix::Logger(mBehaviour.showTag).log("onScreenShow");
}

void RotaryScreen::onScreenHide() {
    if (mBehaviour.hideTag != nullptr) plix::Logger(mBehaviour.hideTag).log("onScreenHide");
}

bool RotaryScreen::modeOn() const {
    return mBehaviour.mode == RotaryScreenBehaviour::ModeFlag::Dialog ? DIALOG_MFC_KEYPRESS.value() : MFC_KEYPRESS.value();
}

void RotaryScreen::setTwins(bool on) {
    for (const HighlightTwin& twin : mBehaviour.twins) {
        // `shown` is asked only in rotary mode; with the mode off every twin goes to 0.
        const bool shown = on && (twin.shown == nullptr || twin.shown());
        SetHighlightAlpha(twin.widget, shown ? 100 : 0, mBehaviour.alphaLabel);
    }
}

void RotaryScreen::onMfcFocusChanged() {
    using Refocus = RotaryScreenBehaviour::Refocus;
    if (mBehaviour.refocus != Refocus::Always) {
        mUpDownFocused = false;
        mRefocusPending = false;
    }
    if (!MFC_ENABLED.value()) return;
    const bool on = modeOn();
    // WhenModeOff with the mode off compares false == false and arms; WhenModeOn arms on true ==
    // true. In the opposite state the flag stays cleared from above.
    if (mBehaviour.refocus == Refocus::Always || (mBehaviour.refocus == Refocus::WhenModeOn) == on) mRefocusPending = true;
    if (mBehaviour.rotation == RotaryScreenBehaviour::Rotation::Step) {
        // The frame goes onto the first button: the steps count from there,
        // and a turn that came as the key showing it moves nothing.
        if (on) {
            // mFramed is set afresh only at the next show, so at most one turn per showing is held
            // back this way.
            if (!mFramed) mFirstTurnShows = true;
            mFramed = true;
            mFocusIndex = 1;
        }
    } else if (on && !mModeSeen && mBehaviour.mode == RotaryScreenBehaviour::ModeFlag::FullScreen) {
        // A key brought the knob into use while the screen was shown (not a
        // pop-up giving it back as it goes): the frame shows on the first
        // button, and a turn that was that key moves it nowhere.
        mFirstTurnShows = !DIALOG_MFC_KEYPRESS.value();
    }
    // Updated only after the comparison above, which needs the former state.
    mModeSeen = on;
    setTwins(on);
    if (on)
        SetScreenFocus(screenId, 1, 1);
    else
        SetScreenFocus(screenId, 0, 0);
}

void RotaryScreen::pass(int eventId) const {
    if (mBehaviour.sink == RotaryScreenBehaviour::Sink::Model)
        SendToModel(eventId);
    else
        PassToDispatcher(eventId);
}

void RotaryScreen::upOrDown(bool up) {
    using UpDown = RotaryScreenBehaviour::UpDown;
    switch (mBehaviour.upDown) {
    case UpDown::IntoRow2: {
        mUpDownFocused = true;
        const bool third = !up && mBehaviour.down == RotaryScreenBehaviour::DownPosition::ThreeWhenInactive &&
                           !ControlsActive.value();
        SetScreenFocus(screenId, 2, up ? 1 : (third ? 3 : 2));
        return;
    }
    case UpDown::Alternate:
        // Up then Down goes (2, 1), (1, 1); a further Down goes (2, 2). Up twice stays at (2, 1),
        // since only the opposite key leads back.
        if (up && mDownFocused) {
            mDownFocused = false;
            mUpFocused = false;
            SetScreenFocus(screenId, 1, 1);
        } else if (up) {
            mUpFocused = true;
            SetScreenFocus(screenId, 2, 1);
        } else if (mUpFocused) {
            mUpFocused = false;
            SetScreenFocus(screenId, 1, 1);
        } else {
            mDownFocused = true;
            SetScreenFocus(screenId, 2, 2);
        }
        return;
    case UpDown::Discard:
        SendToModel(evI_VC_Discard_Notification::kId);
        return;
    }
}

void RotaryScreen::rotate(bool clockwise) {
    using Rotation = RotaryScreenBehaviour::Rotation;
    // The screen's grid has moved the frame on already: the turn that
    // showed it puts it back on the first button.
    if (mBehaviour.rotation != Rotation::Step && std::exchange(mFirstTurnShows, false)) {
        SetScreenFocus(screenId, 1, 1);
        mUpDownFocused = false;
        return;
    }
    switch (mBehaviour.rotation) {
    case Rotation::AfterUpDown:
        // Without an Up or Down before it, a turn sets no focus here; after one, with N = 2, CCW
        // lands on (1, 2). The flag is then cleared, so only the first turn does this.
        if (mUpDownFocused) {
            const int last = mBehaviour.lastPositionNow != nullptr ? mBehaviour.lastPositionNow() : mBehaviour.lastPosition;
            SetScreenFocus(screenId, 1, clockwise ? 1 : last);
        }
        mUpDownFocused = false;
        return;
    case Rotation::ToFirst:
        SetScreenFocus(screenId, 1, 1);
        return;
    case Rotation::None:
        return;
    case Rotation::Step:
        if (std::exchange(mFirstTurnShows, false)) return;
        // The index stops at 1 and 2 without wrapping; a turn past either end makes no focus call.
        if (clockwise && mFocusIndex < 2) {
            ++mFocusIndex;
            SetScreenFocus(screenId, 1, static_cast<int>(mFocusIndex));
        } else if (!clockwise && mFocusIndex > 1) {
            --mFocusIndex;
            SetScreenFocus(screenId, 1, static_cast<int>(mFocusIndex));
        }
        return;
    }
}

void RotaryScreen::onEvent(const std::string&, int eventId) {
    auto logEvent = [&]() {
        if (mBehaviour.eventLogTag != nullptr) plix::Logger(mBehaviour.eventLogTag).log(mBehaviour.eventLogText, eventId);
    };
    if (mBehaviour.logBeforeRefocus) logEvent();
    // The event is used up: no own action or key handling runs for it. While MFC_KEYPRESS is off,
    // the flag stays armed for a later event.
    if (mBehaviour.refocusRule && mRefocusPending && MFC_KEYPRESS.value()) {
        mRefocusPending = false;
        SetScreenFocus(screenId, 1, 1);
        return;
    }
    if (!mBehaviour.logBeforeRefocus) logEvent();
    // Only a turn is taken for the key that showed the frame.
    if (eventId != evG_MFC_CW_Rotation::kId && eventId != evG_MFC_CCW_Rotation::kId) mFirstTurnShows = false;

    // Own actions come before the key handling, so a row can replace what a key does; the first
    // match ends the search.
    for (const ScreenAction& own : mBehaviour.actions) {
        if (own.eventId != eventId) continue;
        own.action();
        return;
    }
    const bool discards = mBehaviour.upDown == RotaryScreenBehaviour::UpDown::Discard;
    switch (eventId) {
    case evG_MFC_Up_Press::kId:
    case evG_MFC_Down_Press::kId:
        upOrDown(eventId == evG_MFC_Up_Press::kId);
        return;
    case evG_MFC_Left_Press::kId:
        // Left's back event goes to the dispatcher even when the sink is the model, as it bypasses
        // pass().
        if (discards)
            SendToModel(evI_VC_Discard_Notification::kId);
        else
            PassToDispatcher(mBehaviour.backEvent);
        return;
    case evG_MFC_Right_Press::kId:
        if (discards)
            SendToModel(evI_VC_Discard_Notification::kId);
        else if (mBehaviour.passesRight)
            pass(eventId);
        return;
    case evG_MFC_Back_Press::kId:
        if (mBehaviour.passesBack) pass(eventId);
        return;
    case evG_MFC_CW_Rotation::kId:
    case evG_MFC_CCW_Rotation::kId:
        rotate(eventId == evG_MFC_CW_Rotation::kId);
        return;
    default:
        pass(eventId);
        return;
    }
}

}  // namespace vz::csm

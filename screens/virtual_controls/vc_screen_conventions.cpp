/*
 * Runs the rotary focus, highlight and key handling of a screen from the data in its spec. Showing
 * the screen binds a listener to the rotary mode, which sets the twins and the focus and may arm a
 * re-focus. An incoming event then passes the re-focus rule, the screen's own actions and the
 * common key handling, in that order, and the first that takes it ends the handling. The flags set
 * by Up and Down decide what the next key or rotation does.
 */
#include "screens/virtual_controls/vc_screen_conventions.h"

#include "app/log.h"
#include "hmi/controller/hmi_data.h"
#include "plix/screen/rhmi_api.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/event_action_handler.h"
#include "statechart/model/events/events.h"
#include "statechart/runtime/system_model.h"

namespace vz::csm {

const char* BindFailureMessage(BindFailureText text) {
    return text == BindFailureText::AppendFailed ? "append failed" : "value not appended";
}

void PassToDispatcher(int eventId) { EventActionHandler::handleEvent(static_cast<std::uint32_t>(eventId)); }

void SendToModel(int eventId) { GetSystemModel().sendEvent(eventId); }

void SetScreenFocus(const std::string& screenId, int row, int position) {
    plix::RhmiApi* api = GetRhmiApi();
    api->inspectResult(api->setFocus(screenId.c_str(), row, position), "setFocus", "failed");
}

void SetHighlightAlpha(const char* widget, int alpha, const char* label) {
    plix::RhmiApi* api = GetRhmiApi();
    api->inspectResult(api->setWidgetAlpha(widget, alpha), label, "failed");
}

RotaryScreen::RotaryScreen(const RotaryScreenSpec& spec) : plix::ScreenBase(spec.screenId), mSpec(spec) {}

void RotaryScreen::onScreenShow() {
    // The order matters to the specs: showFirst prepares its data before the listener sets
    // highlight and focus, and showLast runs once the listener is bound.
    if (mSpec.showFirst != nullptr) mSpec.showFirst(*this);
    auto listener = [this]() { onMfcFocusChanged(); };
    if (mSpec.mode == RotaryScreenSpec::ModeFlag::Dialog)
        BindWhileShown(*this, DIALOG_MFC_KEYPRESS, kBindEverySetCallNow, listener);
    else
        BindWhileShown(*this, MFC_KEYPRESS, kBindCallNow, listener);
    if (mSpec.showLast != nullptr) mSpec.showLast(*this);
    if (mSpec.showTag != nullptr) plix::Logger(mSpec.showTag).log("onScreenShow");
}

void RotaryScreen::onScreenHide() {
    if (mSpec.hideTag != nullptr) plix::Logger(mSpec.hideTag).log("onScreenHide");
}

bool RotaryScreen::modeOn() const {
    return mSpec.mode == RotaryScreenSpec::ModeFlag::Dialog ? DIALOG_MFC_KEYPRESS.value() : MFC_KEYPRESS.value();
}

void RotaryScreen::setTwins(bool on) {
    for (const HighlightTwin& twin : mSpec.twins) {
        // The twin's condition is asked again on each change, so its highlight follows the current
        // availability; with the mode off, every twin goes to 0.
        const bool shown = on && (twin.shown == nullptr || twin.shown());
        SetHighlightAlpha(twin.widget, shown ? 100 : 0, mSpec.alphaLabel);
    }
}

void RotaryScreen::onMfcFocusChanged() {
    using Refocus = RotaryScreenSpec::Refocus;
    // The reset comes before the MFC_ENABLED check, so stale flags are dropped even while the
    // control is disabled.
    if (mSpec.refocus != Refocus::Always) {
        mUpDownFocused = false;
        mRefocusPending = false;
    }
    if (!MFC_ENABLED.value()) return;
    const bool on = modeOn();
    // The comparison covers two rules: WhenModeOn arms on a change to on, and the opposite rule
    // arms on a change to off.
    if (mSpec.refocus == Refocus::Always || (mSpec.refocus == Refocus::WhenModeOn) == on) mRefocusPending = true;
    setTwins(on);
    if (on)
        SetScreenFocus(screenId, 1, 1);
    else
        SetScreenFocus(screenId, 0, 0);
}

void RotaryScreen::pass(int eventId) const {
    if (mSpec.sink == RotaryScreenSpec::Sink::Model)
        SendToModel(eventId);
    else
        PassToDispatcher(eventId);
}

void RotaryScreen::upOrDown(bool up) {
    using UpDown = RotaryScreenSpec::UpDown;
    switch (mSpec.upDown) {
    case UpDown::IntoRow2: {
        // The flag lets the next rotation lead back into row 1; see rotate.
        mUpDownFocused = true;
        const bool third = !up && mSpec.down == RotaryScreenSpec::DownPosition::ThreeWhenInactive &&
                           !ControlsActive.value();
        SetScreenFocus(screenId, 2, up ? 1 : (third ? 3 : 2));
        return;
    }
    // Row 2 is left by the opposite key. From the button, Down goes to (2, 2), Up returns to (1,
    // 1), a second Up goes to (2, 1), and Down returns again.
    case UpDown::Alternate:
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
    using Rotation = RotaryScreenSpec::Rotation;
    switch (mSpec.rotation) {
    case Rotation::AfterUpDown:
        // A rotation moves the focus only as the way back from row 2, clockwise to the first
        // button and counterclockwise to the last. Otherwise the focus is left alone here.
        if (mUpDownFocused) {
            const int last = mSpec.lastPositionNow != nullptr ? mSpec.lastPositionNow() : mSpec.lastPosition;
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
        // The index stops at the ends instead of wrapping: clockwise from 1 gives 2, and a further
        // clockwise step changes nothing.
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
        if (mSpec.eventLogTag != nullptr) plix::Logger(mSpec.eventLogTag).log(mSpec.eventLogText, eventId);
    };
    if (mSpec.logBeforeRefocus) logEvent();
    // The armed key is spent on placing the focus, so its action does not run. While MFC_KEYPRESS
    // is false, events pass through and the re-focus stays armed.
    if (mSpec.refocusRule && mRefocusPending && MFC_KEYPRESS.value()) {
        mRefocusPending = false;
        SetScreenFocus(screenId, 1, 1);
        return;
    }
    if (!mSpec.logBeforeRefocus) logEvent();

    // Own actions come before the key handling, so a spec can take over a rotary key. If an id is
    // listed twice, only the first entry runs.
    for (const ScreenAction& own : mSpec.actions) {
        if (own.eventId != eventId) continue;
        own.action();
        return;
    }
    const bool discards = mSpec.upDown == RotaryScreenSpec::UpDown::Discard;
    switch (eventId) {
    case evG_MFC_Up_Press::kId:
    case evG_MFC_Down_Press::kId:
        upOrDown(eventId == evG_MFC_Up_Press::kId);
        return;
    case evG_MFC_Left_Press::kId:
        // A discarding dialog never uses its back event.
        if (discards)
            SendToModel(evI_VC_Discard_Notification::kId);
        else
            PassToDispatcher(mSpec.backEvent);
        return;
    case evG_MFC_Right_Press::kId:
        if (discards)
            SendToModel(evI_VC_Discard_Notification::kId);
        else if (mSpec.passesRight)
            pass(eventId);
        return;
    case evG_MFC_Back_Press::kId:
        if (mSpec.passesBack) pass(eventId);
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

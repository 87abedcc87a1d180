/*
 * Turns the stability-system signals into one displayed mode and the driver's presses into mode
 * requests. Showing the screen binds the signals to updateTractionState, the competitive row to
 * updateCompetitiveMode and the knob state to restoreFocus. Events go first to a pending focus
 * restore, then to the rotary table, then to the request table, and what neither table holds is
 * passed to the dispatcher. The flags mRotationArmed and mFocusRestorePending carry the focus
 * state from one event to the next.
 */
#include "screens/virtual_controls/drive_and_park/traction_control.h"

#include "app/log.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group1.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "statechart/model/events/events.h"

namespace vz::csm {

namespace {

constexpr char kTractionControlTag[] = "ics_virtual_controls_traction_control";
// The highlight twins shown whatever the configuration; the competitive one is kept apart because
// its alpha also depends on HasCompetitiveMode.
const char* const kTwins[] = {"img_tc_off_mfc", "img_tc_escoff_mfc", "img_escon_mfc"};
constexpr char kCompetitiveTwin[] = "img_competetive_mode_mfc";

template <typename Item>
int TractionControlValueOf(const Item& item) {
    return static_cast<int>(item.value());
}

bool HasCompetitiveMode() { return TractionControlValueOf(TrcStbScrConfig) == 3; }

// The request when the driver may change the mode, else the snack bar.
std::function<void()> RequestOrUnavailable(bool (*allowed)(), void (*request)(std::int16_t), std::int16_t value) {
    // The availability is asked at the press, not when the table is built in the constructor, so a
    // signal that changes later is respected.
    return [allowed, request, value] {
        if (allowed())
            request(value);
        else
            PassToDispatcher(evI_Traction_Control_Unavailable_Snackbar::kId);
    };
}

}  // namespace

ics_virtual_controls_traction_control::ics_virtual_controls_traction_control() : plix::ScreenBase("6012") {
    // After Up or Down, clockwise enters the buttons at the first one and counter-clockwise at the
    // last, which is 4 with the competitive mode and 3 without.
    mRotaryHandlers = {
        {evG_MFC_Up_Press::kId, [this] { armAndFocus(1); }},
        {evG_MFC_Down_Press::kId, [this] { armAndFocus(2); }},
        {evG_MFC_CW_Rotation::kId, [this] { rotate(1); }},
        {evG_MFC_CCW_Rotation::kId, [this] { rotate(HasCompetitiveMode() ? 4 : 3); }},
    };
    mEventHandlers = {
        {evG_TractionControl_Competitive_Mode_On::kId,
         RequestOrUnavailable([] { return VehStbCompMdCustAv.value(); }, &SendVehStbCompMdCurrStReq, 2)},
        {evG_TractionControl_ESC_Off::kId,
         RequestOrUnavailable([] { return VehStbEnhcmntCustAv.value(); }, &SendVehStbEnhCurrStReq, 1)},
        {evG_TractionControl_ESC_On::kId, RequestOrUnavailable([] { return TCSCustAv.value(); }, &SendTCSCurrStReq, 2)},
        {evG_TractionControl_Off::kId, RequestOrUnavailable([] { return TCSCustAv.value(); }, &SendTCSCurrStReq, 1)},
        {evG_MFC_Left_Press::kId, [] { PassToDispatcher(evG_Drive_Park_Back::kId); }},
    };
}

void ics_virtual_controls_traction_control::onScreenShow() {
    TRACTION_COMPETITIVE_MODE_VISIBLE.bindComputed(this, &ics_virtual_controls_traction_control::updateCompetitiveMode,
                                                   TrcStbScrConfig);
    auto state = [this] { updateTractionState(); };
    bind(state, kBindOnChange, TCSCurStat);
    bind(state, kBindOnChange, VehStbEnhcmntCurStat);
    bind(state, kBindOnChange, VehStbCompMdCurStat);
    // The three bindings above react to changes only, so this call derives the mode from the
    // values present at show.
    updateTractionState();
    bind([this] { restoreFocus(); }, kBindCallNow, MFC_KEYPRESS);
}

void ics_virtual_controls_traction_control::onScreenHide() { TRACTION_COMPETITIVE_MODE_VISIBLE.removeDependsBinding(); }

void ics_virtual_controls_traction_control::onEvent(const std::string&, int eventId) {
    // With a restore pending, the first event while the knob is in use only puts the focus back on
    // button 1; it is used up and reaches no handler.
    if (mFocusRestorePending && MFC_KEYPRESS.value()) {
        mFocusRestorePending = false;
        SetScreenFocus(screenId, 1, 1);
        return;
    }
    plix::Logger(kTractionControlTag).log("onEvent: ", eventId);
    const auto rotary = mRotaryHandlers.find(eventId);
    if (rotary != mRotaryHandlers.end()) {
        rotary->second();
        return;
    }
    const auto handler = mEventHandlers.find(eventId);
    if (handler != mEventHandlers.end())
        handler->second();
    else
        PassToDispatcher(eventId);
}

void ics_virtual_controls_traction_control::armAndFocus(int position) {
    mRotationArmed = true;
    SetScreenFocus(screenId, 2, position);
}

void ics_virtual_controls_traction_control::rotate(int position) {
    // One turn enters the buttons and disarms; further turns change nothing here until Up or Down
    // arms again.
    if (mRotationArmed) SetScreenFocus(screenId, 1, position);
    mRotationArmed = false;
}

void ics_virtual_controls_traction_control::updateTractionState() {
    const int t = TractionControlValueOf(TCSCurStat);
    const int e = TractionControlValueOf(VehStbEnhcmntCurStat);
    const int c = TractionControlValueOf(TrcStbScrConfig);
    const int m = TractionControlValueOf(VehStbCompMdCurStat);
    const bool allowed = c == 1 || c == 2 || m == 1;
    // 0 means no match and leaves the item as it was. With t 1, e 1 and c 3 the result is 4 while
    // m is 0 and 2 once m is 1; t 0 with e 1 matches no branch.
    int state = 0;
    if (t == 0 && e == 0 && allowed)
        state = 3;
    else if (t == 1 && e == 0 && allowed)
        state = 1;
    else if (t == 1 && e == 1)
        state = (c == 3 && m == 0) ? 4 : 2;
    if (state != 0) TRACTION_CONTROL_STATE.set(static_cast<eVirtualControlTraction>(state));
}

bool ics_virtual_controls_traction_control::updateCompetitiveMode() {
    const bool competitive = HasCompetitiveMode();
    if (MFC_ENABLED.value() && MFC_KEYPRESS.value())
        SetHighlightAlpha(kCompetitiveTwin, competitive ? 100 : 0, "setWidgetAlpha");
    return competitive;
}

void ics_virtual_controls_traction_control::restoreFocus() {
    // Read before it is cleared: the branch for the knob coming into use needs to know whether a
    // restore was waiting.
    const bool wasPending = mFocusRestorePending;
    mRotationArmed = false;
    mFocusRestorePending = false;
    if (!MFC_ENABLED.value()) return;
    if (MFC_KEYPRESS.value()) {
        for (const char* twin : kTwins) SetHighlightAlpha(twin, 100, "setWidgetAlpha");
        SetHighlightAlpha(kCompetitiveTwin, HasCompetitiveMode() ? 100 : 0, "setWidgetAlpha");
        SetScreenFocus(screenId, 1, 1);
        // A key brought the knob into use (not a pop-up giving it back as it
        // goes): the screen's grid moves the frame on with that key, and the
        // restore puts it back on the first button, where the key shows it.
        mFocusRestorePending = wasPending && !DIALOG_MFC_KEYPRESS.value();
    } else {
        mFocusRestorePending = true;
        for (const char* twin : kTwins) SetHighlightAlpha(twin, 0, "setWidgetAlpha");
        SetHighlightAlpha(kCompetitiveTwin, 0, "setWidgetAlpha");
        SetScreenFocus(screenId, 0, 0);
    }
}

}  // namespace vz::csm

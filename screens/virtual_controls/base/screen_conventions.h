#pragma once
// What every hand-written virtual-controls screen shares: the bind helper,
// the two sinks of events a screen leaves unhandled, the focus and highlight
// calls with their result checks, and the rotary screen: one ScreenBase whose
// rotary and button handling is described by a constant table row
// (RotaryScreenBehaviour) instead of being written out per screen.
//
// The rotary shape, stated once:
//   - The rotary-mode listener is bound to the screen's mode flag at show.
//     It clears the Up/Down flag, arms the re-focus flag as the screen's row
//     says (when rotary mode goes off on most screens), and, on a display
//     with a rotary controller, shows or hides the "_mfc" highlight twins
//     (alpha 100 / 0) and puts the focus at (1, 1) or (0, 0).
//   - The re-focus rule, where a screen has it: while the re-focus flag is
//     set and rotary mode is on, the next event only puts the focus back at
//     (1, 1).
//   - Up and Down move the focus into row 2 (Up (2, 1), Down (2, 2), or
//     (2, 3) while the controls are inactive where the screen says so) and
//     arm the rotations; a rotation then brings the focus back to the first
//     (CW) or last (CCW, position N) button of row 1.
//   - Left raises the screen's back event; Right and Back are ignored unless
//     the screen passes them on; Enter and every id the screen does not know
//     go to the event-action dispatcher (or, on notice dialogs, to the
//     statechart model unchanged).
// Renderer results go to inspectResult with the operation's label and
// "failed" and are not acted on otherwise.
//
// Main thread only, like all screen logic.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "plix/binding/bindable.h"
#include "plix/screen/screen_base.h"
#include "services/mfc_keys.h"

namespace vz::csm {

// --- Bind helper -----------------------------------------------------------

// Bind flags: the low byte asks for one call now, the second byte binds to
// the every-set table instead of the change table.
enum BindFlags : int {
    kBindOnChange = 0,
    kBindCallNow = 1,
    kBindEverySet = 256,
    kBindEverySetCallNow = 257,
};

// How a failed unbind-entry append is logged under "BindableScreenLogic":
// member listeners say "value not appended", plain function listeners
// "append failed".
enum class BindFailureText { ValueNotAppended, AppendFailed };

const char* BindFailureMessage(BindFailureText text);

// Binds `listener` to `item` for as long as the screen is shown (the
// framework removes it at hide), as `flags` ask.
template <typename T>
void BindWhileShown(plix::BindableScreenLogic& logic, plix::Bindable<T>& item, int flags,
                    std::function<void()> listener,
                    BindFailureText failure = BindFailureText::ValueNotAppended) {
    plix::detail::BindAndRecord(logic.unbindTable, std::move(listener), flags, item, "BindableScreenLogic",
                                BindFailureMessage(failure));
}

// Binds `reset` to the factory reset for the life of `bindings`: the reset
// comes on the start-up/shut-down service's thread, so `reset` runs on the
// main loop (under `label`), and only while `alive` still holds.
void RunOnFactoryReset(plix::FunctionTable& bindings, std::weak_ptr<bool> alive, std::function<void()> reset,
                       const char* label);

// --- Sinks of unhandled events ---------------------------------------------

// The event-action dispatcher (which hands what it does not act on to the
// statecharts).
void PassToDispatcher(int eventId);
// The statechart model, unchanged.
void SendToModel(int eventId);

// --- Event texts ------------------------------------------------------------

// The decimal number between the first "(" and the first ")" of an event
// text, as an unsigned 16-bit value (digits only; 0 when there are none).
std::uint16_t ParseEventValue(const std::string& eventText);

// --- Focus and highlights ----------------------------------------------------

// setFocus (screen, row, position), its result checked under "setFocus".
void SetScreenFocus(const std::string& screenId, int row, int position);
// setWidgetAlpha of one widget, its result checked under `label`.
void SetHighlightAlpha(const char* widget, int alpha, const char* label);

// --- The knob's frame of a page the renderer steps --------------------------

// The frame of a page whose knob steps the renderer moves over the focus grid
// of its description, its logic putting no focus of its own: it shows only
// while the knob is in use, on the first control as the knob comes into use
// (or as the page opens with it in use), and none after a touch or on a page
// a touch opened. The key that brings the knob into use only shows it there.
class KnobFrame {
public:
    explicit KnobFrame(std::string screenId) : mScreenId(std::move(screenId)) {}

    // At show: follows the knob's use while the page is shown.
    void bind(plix::BindableScreenLogic& logic);
    // Whether the page's event is the one of the key that showed the frame:
    // the frame is put back on the first control and the event is taken.
    bool takesFirstKey();

private:
    // `changed`: the knob's use changed while the page is shown.
    void follow(bool changed);

    std::string mScreenId;
    bool mFirstKeyShows = false;
};

// The first turn on a dialog whose grid the renderer steps, its logic
// setting the focus at (1, 1) while the knob is the dialog's: when a key
// brings the knob to a dialog shown without it, the grid has moved the frame
// on with that key, and the dialog puts it back on its first button, where
// the key only shows it. A dialog shown while the knob is in use gets it by
// itself: its first turn moves the frame.
class DialogFirstTurn {
public:
    explicit DialogFirstTurn(std::string screenId) : mScreenId(std::move(screenId)) {}

    // At show, before the dialog follows DIALOG_MFC_KEYPRESS.
    void atShow();
    // In the dialog's DIALOG_MFC_KEYPRESS listener.
    void follow();
    // At the start of the dialog's onEvent: true when the event is the turn
    // that brought the knob (the frame goes back to the first button).
    bool takesTurn(int eventId);

private:
    std::string mScreenId;
    bool mKnobSeen = false;
    bool mFirstTurnShows = false;
};

// --- The rotary screen -------------------------------------------------------

// One highlight twin; `shown` (null: always) decides, in rotary mode, whether
// it gets alpha 100 or stays at 0.
struct HighlightTwin {
    const char* widget;
    bool (*shown)() = nullptr;
};

// One own event of a screen and what it does.
struct ScreenAction {
    int eventId;
    void (*action)();
};

class RotaryScreen;

struct RotaryScreenBehaviour {
    // Which flag is the screen's rotary mode, and how its listener is bound.
    enum class ModeFlag : std::uint8_t {
        FullScreen,  // MFC_KEYPRESS, flags 1
        Dialog,      // DIALOG_MFC_KEYPRESS, flags 257
    };
    // When the listener arms the re-focus flag.
    enum class Refocus : std::uint8_t {
        WhenModeOff,  // clears both flags, arms when rotary mode is off
        WhenModeOn,   // clears both flags, arms when rotary mode is on
        Always,       // clears nothing, arms at every run on a rotary display
    };
    // What Up and Down do.
    enum class UpDown : std::uint8_t {
        IntoRow2,   // (2, 1) / (2, Down position), arming the rotations
        Alternate,  // into row 2 and back to (1, 1) with the other key
        Discard,    // Up, Down, Left and Right raise the discard event at the model
    };
    // Down's position in row 2.
    enum class DownPosition : std::uint8_t {
        Two,                // always (2, 2)
        ThreeWhenInactive,  // (2, 3) while the controls are inactive
    };
    // What the rotations do.
    enum class Rotation : std::uint8_t {
        AfterUpDown,  // back to (1, 1) / (1, N) only after Up or Down
        ToFirst,      // always (1, 1), in both directions
        None,         // nothing
        Step,         // one position along row 1, between 1 and 2
    };
    enum class Sink : std::uint8_t { Dispatcher, Model };

    const char* screenId = "";
    int backEvent = 0;                   // what Left raises
    int lastPosition = 2;                // N: the CCW position in row 1
    int (*lastPositionNow)() = nullptr;  // when set, N read at the time of the rotation
    std::vector<HighlightTwin> twins;
    const char* alphaLabel = "setWidgetAlpha";  // the result label of the twins' alpha calls
    ModeFlag mode = ModeFlag::FullScreen;
    Refocus refocus = Refocus::WhenModeOff;
    bool refocusRule = true;  // the screen applies the re-focus rule
    UpDown upDown = UpDown::IntoRow2;
    DownPosition down = DownPosition::Two;
    Rotation rotation = Rotation::AfterUpDown;
    bool passesRight = false;  // Right goes on to the sink instead of being ignored
    bool passesBack = false;   // Back goes on to the sink instead of being ignored
    Sink sink = Sink::Dispatcher;
    std::vector<ScreenAction> actions;
    // Runs first at show, before the rotary-mode listener is bound.
    void (*showFirst)(RotaryScreen& screen) = nullptr;
    // Runs last at show.
    void (*showLast)(RotaryScreen& screen) = nullptr;
    // "onScreenShow" and "onScreenHide" are logged under these tags when set.
    const char* showTag = nullptr;
    const char* hideTag = nullptr;
    // Every event is logged under this tag, with `eventLogText`, when set:
    // before the re-focus rule, or after it (an event it takes is not logged).
    const char* eventLogTag = nullptr;
    const char* eventLogText = nullptr;
    bool logBeforeRefocus = false;
};

class RotaryScreen : public plix::ScreenBase {
public:
    explicit RotaryScreen(const RotaryScreenBehaviour& behaviour);

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    const RotaryScreenBehaviour& behaviour() const { return mBehaviour; }
    const std::string& id() const { return screenId; }

    // The rotary-mode listener (bound at show).
    void onMfcFocusChanged();

    // Flags of the rotary handling.
    bool upDownFocused() const { return mUpDownFocused; }
    bool refocusPending() const { return mRefocusPending; }

private:
    bool modeOn() const;
    void setTwins(bool modeOn);
    void upOrDown(bool up);
    void rotate(bool clockwise);
    void pass(int eventId) const;

    const RotaryScreenBehaviour& mBehaviour;
    bool mUpDownFocused = false;
    bool mRefocusPending = false;
    bool mUpFocused = false;
    bool mDownFocused = false;
    unsigned mFocusIndex = 1;
    bool mFramed = false;          // Step: the knob's frame shows on the screen
    bool mFirstTurnShows = false;  // the key that showed the frame was a turn
    bool mModeSeen = false;        // the rotary mode as the listener last saw it
};

}  // namespace vz::csm

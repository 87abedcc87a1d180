/*
 * Keeps the rotary-knob focus of the park-assist screens, plays their guidance videos and sends
 * the park-type requests. refreshFocus shows or removes the frame as the key flag changes and
 * decides whether the next key is swallowed; the stepping functions then move the frame through
 * setFocus. focusedRow, focusIndex and the two pressed flags link one step to the next.
 * ApaScreenState, set when a guidance video is shown, feeds the option rules at the end.
 */
#include "screens/park_assist/apa_screen_logic.h"

#include <algorithm>

#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group2.h"
#include "screens/data/data_items.h"
#include "screens/park_assist/apa_requests.h"
#include "screens/park_assist/hmi_apa_services.h"
#include "screens/virtual_controls/base/screen_conventions.h"

namespace vz::csm {

namespace {

constexpr int kScreenLogicUp = 21218;
constexpr int kScreenLogicDown = 21219;
constexpr int kScreenLogicRight = 21220;
constexpr int kScreenLogicLeft = 21221;

constexpr std::uint16_t kCrossBack = 77;   // APACrsBkInSftBtnSts
constexpr std::uint16_t kLeftSide = 93;    // APALtSftBtnSts
constexpr std::uint16_t kParallel = 95;    // APAParallelPrkSftBtnSts
constexpr std::uint16_t kRightSide = 103;  // APARtSftBtnSts

bool SendParkType(std::uint16_t type, std::uint16_t side, int typeGuard, int sideGuard) {
    if (typeGuard == 1 || sideGuard == 1) return false;
    // Parallel left, for example, sends {95: 1, 93: 1}. The type and side must be different
    // signals, as they are the keys of one map.
    SendApaSignalSet({{type, 1}, {side, 1}});
    return true;
}

}  // namespace

ApaScreenLogic::ApaScreenLogic(const std::string& screenId) : plix::ScreenBase(screenId) {}

void ApaScreenLogic::setFocus(int first, int second) {
    // Stored as asked for, whatever comes of the request, because turnFocus starts its next step
    // from this row.
    focusedRow = first;
    SetScreenFocus(screenId, first, second);
}

// Without this, knobInUseSeen could still hold the value of an earlier showing, and a page opened
// with the knob in use would swallow a real move.
void ApaScreenLogic::beginFocusRefresh() { knobInUseSeen = MFC_KEYPRESS.value(); }

void ApaScreenLogic::refreshFocus(FocusForm form) {
    // The key that brings the knob into use only shows the frame; a page
    // shown while the knob is in use already (or whose frame shows once its
    // animation ends, or that a notice gives the knob back to as it goes)
    // takes the next key as a move of its frame.
    const bool cameIntoUse = MFC_KEYPRESS.value() && !knobInUseSeen && !DIALOG_MFC_KEYPRESS.value();
    // Updated only after cameIntoUse has been worked out from the old value, and ahead of the
    // early returns below, so every form keeps it current.
    knobInUseSeen = MFC_KEYPRESS.value();
    switch (form) {
    case FocusForm::Drawer:
        swallowNextKey = false;
        // If the key flag comes before the animation ends, no frame is shown yet. A refresh after
        // the animation then finds cameIntoUse false, so the next key moves the frame.
        if (MFC_KEYPRESS.value() && StateAnimationDone.value()) {
            swallowNextKey = cameIntoUse;
            setFocus(1, 1);
        } else {
            setFocus(0, 0);
        }
        return;
    case FocusForm::Standard:
        swallowNextKey = false;
        if (!MFC_ENABLED.value()) return;
        if (MFC_KEYPRESS.value()) {
            swallowNextKey = cameIntoUse;
            setFocus(1, 1);
        } else {
            setFocus(0, 0);
        }
        return;
    case FocusForm::Inverted:
    case FocusForm::Plain:
        if (!MFC_ENABLED.value()) return;
        if (MFC_KEYPRESS.value()) {
            setFocus(1, 1);
        } else {
            // Armed as the frame goes, so that the key that brings it back is consumed. Showing
            // the frame leaves it armed until swallowKey clears it.
            if (form == FocusForm::Inverted) swallowNextKey = true;
            setFocus(0, 0);
        }
        return;
    }
}

bool ApaScreenLogic::swallowKey() {
    if (!swallowNextKey || !MFC_KEYPRESS.value()) return false;
    swallowNextKey = false;
    return true;
}

bool ApaScreenLogic::focusTwoButtons(int eventId, int secondFirst, int secondSecond) {
    switch (eventId) {
    case kScreenLogicUp:
    case kScreenLogicRight:
        setFocus(1, 1);
        return true;
    case kScreenLogicDown:
    case kScreenLogicLeft:
        setFocus(secondFirst, secondSecond);
        return true;
    default:
        return false;
    }
}

void ApaScreenLogic::focusStop(int index) { setFocus(index == 0 ? 1 : index, 1); }

int ApaScreenLogic::NextStop(const std::vector<int>& stops, int current, bool clockwise) {
    // The next stop, staying at either end (the knob stops at the ends of
    // every list); from a row that is no stop, the first stop.
    const auto count = static_cast<int>(stops.size());
    const auto at = std::find(stops.begin(), stops.end(), current);
    int next = 0;
    if (at != stops.end()) {
        // With stops {1, 2, 4}, clockwise from 2 gives 4 and from 4 stays at 4; from 3, which is
        // no stop, it gives 1. The list must not be empty, which turnFocus checks before calling.
        const auto index = static_cast<int>(at - stops.begin());
        next = clockwise ? std::min(index + 1, count - 1) : std::max(index - 1, 0);
    }
    return stops[static_cast<std::size_t>(next)];
}

void ApaScreenLogic::turnFocus(const std::vector<int>& stops, bool clockwise) {
    if (stops.empty()) return;
    // focusIndex receives the row itself, not its position in the list. Both pressed flags are
    // cleared so that the next Left or Right counts from this row and not from an earlier Up or
    // Down.
    focusIndex = NextStop(stops, focusedRow, clockwise);
    upPressed = false;
    downPressed = false;
    focusStop(focusIndex);
}

bool ApaScreenLogic::stepFocus(int eventId) {
    switch (eventId) {
    case kScreenLogicUp:
        // Up and Down jump straight to rows 2 and 3 and leave focusIndex at 0; the flag remembers
        // which row was reached, for the next Right or Left.
        upPressed = true;
        setFocus(2, 1);
        downPressed = false;
        focusIndex = 0;
        return true;
    case kScreenLogicDown:
        downPressed = true;
        setFocus(3, 1);
        upPressed = false;
        focusIndex = 0;
        return true;
    case kScreenLogicRight:
        // A counted row steps back by one, so 3 goes to 2. After Up the frame goes from row 2 to
        // row 1, and after Down from row 3 to row 2.
        if (focusIndex != 0) {
            --focusIndex;
            focusStop(focusIndex);
        } else if (upPressed) {
            focusStop(0);
        } else if (downPressed) {
            focusIndex = 2;
            focusStop(2);
        }
        upPressed = false;
        downPressed = false;
        return true;
    case kScreenLogicLeft:
        // After Up, row 2 has the frame but focusIndex is 0, so adding 3 reaches row 3. After Down
        // the frame is already on row 3 and stays there.
        if (focusIndex < 3 && !downPressed) {
            focusIndex += upPressed ? 3 : 1;
            focusStop(focusIndex);
        }
        upPressed = false;
        return true;
    default:
        return false;
    }
}

ApaGuidanceVideoScreen::ApaGuidanceVideoScreen(const std::string& screenId, const char* video, int screenState,
                                               FocusForm form)
    : ApaScreenLogic(screenId), mVideo(video), mScreenState(screenState), mForm(form) {}

void ApaGuidanceVideoScreen::onScreenShow() {
    HMIAPAServices::getInstance().playVideo(mVideo);
    ApaScreenState.set(mScreenState);
    // Must come before the binding, whose first run calls refreshFocus at once and compares
    // against this value.
    beginFocusRefresh();
    bind([this]() { refreshFocus(mForm); }, 1, MFC_KEYPRESS);
}

void ApaGuidanceVideoScreen::onScreenHide() {
    // ApaScreenState is not reset here, so the option rules can still read the manoeuvre after the
    // video is gone.
    HMIAPAServices::getInstance().stopVideo();
    unbindAll();
}

bool SendParallelLeftParkRequest() {
    return SendParkType(kParallel, kLeftSide, APAPrllPrkSftBtnReq.value(), APALtSftBtnReq.value());
}
bool SendParallelRightParkRequest() {
    return SendParkType(kParallel, kRightSide, APAPrllPrkSftBtnReq.value(), APARtSftBtnReq.value());
}
bool SendPerpLeftParkRequest() {
    return SendParkType(kCrossBack, kLeftSide, APACrsBkInSftBtnReq.value(), APALtSftBtnReq.value());
}
bool SendPerpRightParkRequest() {
    return SendParkType(kCrossBack, kRightSide, APACrsBkInSftBtnReq.value(), APARtSftBtnReq.value());
}

void ApplyRightOptionRule(int request) {
    const int state = ApaScreenState.value();
    // State 5 is moved to 7 so that a result of 5 comes only from a request of 1. With request 0,
    // state 5 gives 7 and state 3 stays 3.
    ApaRightOptionState.set(request == 1 ? 5 : (state == 5 ? 7 : state));
}

void ApplyLeftOptionRule(int request) {
    const int state = ApaScreenState.value();
    // The same scheme with 6 and 8: with request 0, state 6 gives 8, while state 5 passes
    // unchanged.
    ApaLeftOptionState.set(request == 1 ? 6 : (state == 6 ? 8 : state));
}

}  // namespace vz::csm

// Defined outside the namespace to match its extern declaration. It starts false, so no front
// camera is pending until an exit sets it.
plix::Bindable<bool> ApaFrontCameraPending{false};

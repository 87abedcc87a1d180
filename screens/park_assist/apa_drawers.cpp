#include "screens/park_assist/apa_drawers.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/log.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/screen/rhmi_api.h"
#include "screens/data/data_items.h"
#include "screens/park_assist/apa_requests.h"
#include "statechart/model/events/events.h"
#include "statechart/runtime/system_model.h"

namespace vz::csm {

namespace {

const plix::Logger kWidgetsLog("Apa Widgets");
const plix::Logger kParkDrawerLog("ics_apa_park_drawer");
const plix::Logger kExitDrawerLog("ics_apa_Exit_park_drawer");
const plix::Logger kExitDrawerHideLog("ics_apa_exit_park_drawer");
const plix::Logger kSelectionDrawerLog("ics_apa_park_selection_drawer");
const plix::Logger kSelectionLog("ApaSelectionDrawer");

constexpr int kUp = evG_MFC_Up_Press::kId;
constexpr int kDown = evG_MFC_Down_Press::kId;
constexpr int kRight = evG_MFC_Right_Press::kId;
constexpr int kLeft = evG_MFC_Left_Press::kId;
constexpr int kClockwise = evG_MFC_CW_Rotation::kId;
constexpr int kCounterClockwise = evG_MFC_CCW_Rotation::kId;

// The focus rows of the exit-park drawer's stops, in the order its turns
// take them: the four exit options, the tab back to parking, the exit button.
const std::vector<int> kExitDrawerTurnStops = {1, 2, 4, 5, 6, 3};

// The focus rows of the park drawer's stops; the first option and the exit
// button stand in the same rows on the exit-park drawer.
constexpr int kParallelLeftStop = 1;
constexpr int kExitTabStop = 2;
constexpr int kExitButtonStop = 3;
constexpr int kParallelRightStop = 4;
constexpr int kPerpLeftStop = 5;
constexpr int kPerpRightStop = 6;

constexpr std::uint16_t kExitParkButton = 86;  // APAExtPrkSftBtnSts
constexpr std::uint16_t kSearchButton = 109;   // APASrchingSftBtnSts
constexpr int kExitTabCounted = 2;
constexpr int kVariantWithoutExitTab = 1;

// The four option images of the drawers, in the order the exit-park drawer
// sets them.
const char* const kOptionImages[] = {"img_park_right_perp", "img_park_left_perp", "img_park_left_parallel",
                                     "img_park_right_parallel"};

void SendToStatechart(int eventId) { GetSystemModel().sendEvent(eventId); }

// The park-type request of a park-option event; false for other events.
bool SendParkTypeOf(int eventId) {
    switch (eventId) {
    case evG_Apa_Parallel_Left_Park::kId:
        SendParallelLeftParkRequest();
        return true;
    case evG_Apa_Parallel_Right_Park::kId:
        SendParallelRightParkRequest();
        return true;
    case evG_Apa_Perp_Left_Park::kId:
        SendPerpLeftParkRequest();
        return true;
    case evG_Apa_Perp_Right_Park::kId:
        SendPerpRightParkRequest();
        return true;
    default:
        return false;
    }
}

bool IsRotation(int eventId) { return eventId == kClockwise || eventId == kCounterClockwise; }

// What the two drawers do with an event they have no use for: rotations are
// ignored, anything else goes to the statechart and is logged.
void PassOn(int eventId, const plix::Logger& log) {
    if (IsRotation(eventId)) return;
    SendToStatechart(eventId);
    log.log("No Action");
}

// The screen state follows the side requests on every set while a drawer
// shows: the right rule, then the left one, each run at once.
void BindScreenStateRules(ApaScreenLogic& screen) {
    screen.bind([]() { ApplyRightScreenStateRule(); }, 0x101, APARtSftBtnReq);
    screen.bind([]() { ApplyLeftScreenStateRule(); }, 0x101, APALtSftBtnReq);
}

// The exit button of the drawers shows while park assist's controls are
// available: a status that hides them (park assist switched off) leaves it
// no stop of the turns.
std::vector<int> ShownStops(std::vector<int> stops) {
    if (!ApaControlsAvailable.value()) stops.erase(std::remove(stops.begin(), stops.end(), kExitButtonStop), stops.end());
    return stops;
}

// The exit button hidden under the frame hands the frame to the first
// option, so that one stays in view.
void HandTheFrameFromAHiddenExit(ApaScreenLogic& screen) {
    screen.bind(
        [&screen]() {
            if (!ApaControlsAvailable.value() && screen.focusedRow == kExitButtonStop)
                screen.focusStop(kParallelLeftStop);
        },
        0, ApaControlsAvailable);
}

void SetOptionImages(int state) {
    plix::RhmiApi* api = GetRhmiApi();
    for (const char* image : kOptionImages) api->inspectResult(api->setStateSelector(image, state), "setStateSelector", "Failed");
}

}  // namespace

void ApplyRightScreenStateRule() { ApaScreenState.set(APARtSftBtnReq.value() == 1 ? 5 : 7); }
void ApplyLeftScreenStateRule() { ApaScreenState.set(APALtSftBtnReq.value() == 1 ? 6 : 8); }

// --- The park drawer ---------------------------------------------------------

ics_apa_park_drawer::ics_apa_park_drawer() : ics_apa_park_drawer(HmiServices::instance().apaConfig()) {}

ics_apa_park_drawer::ics_apa_park_drawer(const ApaConfig& config) : ApaScreenLogic("7001"), mConfig(config) {}

bool ics_apa_park_drawer::exitTabShown() const {
    return APAExtPrkSftBtnReq.value() != 0 && mConfig.variant != kVariantWithoutExitTab;
}

void ics_apa_park_drawer::onScreenShow() {
    StateAnimationDone.set(false);
    ApaScreenState.set(1);
    ApaExitParkTabShown.bindComputed(this, &ics_apa_park_drawer::exitTabShown, APAExtPrkSftBtnReq);
    beginFocusRefresh();
    bind([this]() { refreshFocus(FocusForm::Drawer); }, 0, MFC_KEYPRESS);
    bind([this]() { refreshFocus(FocusForm::Drawer); }, 0, StateAnimationDone);
    refreshFocus(FocusForm::Drawer);
    HandTheFrameFromAHiddenExit(*this);
    BindScreenStateRules(*this);
    // The drawer is drawn in place, without a state animation, and none is
    // reported: it is ready for the knob once shown.
    StateAnimationDone.set(true);
}

void ics_apa_park_drawer::onScreenHide() {
    ApaScreenState.set(0);
    ApaExitParkTabShown.removeDependsBinding();
    StateAnimationDone.set(false);
    unbindAll();
}

void ics_apa_park_drawer::onEvent(const std::string& widget, int eventId) {
    if (swallowKey()) return;
    kWidgetsLog.log("WidgetId ", widget);
    if (eventId == evG_Apa_ExitParkDrawer::kId) {
        if (APAExtPrkSftBtnReq.value() == 1) return;
        SendApaSignalSet({{kExitParkButton, 1}});
        if (!MFC_KEYPRESS.value()) setFocus(0, 0);
        return;
    }
    if (SendParkTypeOf(eventId)) return;
    stepDrawerFocus(eventId);
}

void ics_apa_park_drawer::turnDrawerFocus(bool clockwise) {
    std::vector<int> stops{kParallelLeftStop, kParallelRightStop, kPerpLeftStop, kPerpRightStop};
    if (ApaExitParkTabShown.value()) stops.push_back(kExitTabStop);
    stops.push_back(kExitButtonStop);
    turnFocus(ShownStops(stops), clockwise);
}

void ics_apa_park_drawer::stepDrawerFocus(int eventId) {
    const bool tabCounted = APAExtPrkSftBtnReq.value() == kExitTabCounted;
    switch (eventId) {
    case kUp:
        upPressed = true;
        if (tabCounted) setFocus(2, 1);
        downPressed = false;
        focusIndex = 0;
        return;
    case kDown:
        downPressed = true;
        // The exit button is hidden while park assist's controls are not
        // available (switched off): the frame stays where it is then, as Up
        // leaves it without the tab.
        if (ApaControlsAvailable.value()) setFocus(kExitButtonStop, 1);
        upPressed = false;
        focusIndex = 0;
        return;
    case kRight:
        if (focusIndex != 0) {
            --focusIndex;
            if (!tabCounted && focusIndex != 0) --focusIndex;
            focusStop(focusIndex);
        } else if (upPressed) {
            focusStop(1);
        } else if (downPressed) {
            focusIndex = tabCounted ? 2 : 1;
            focusStop(focusIndex);
        }
        upPressed = false;
        downPressed = false;
        return;
    case kLeft:
        if (focusIndex < 3 && !downPressed) {
            focusIndex += (tabCounted && !upPressed) ? 1 : 3;
            focusStop(focusIndex);
        }
        upPressed = false;
        return;
    case kClockwise:
    case kCounterClockwise:
        turnDrawerFocus(eventId == kClockwise);
        return;
    default:
        PassOn(eventId, kParkDrawerLog);
        return;
    }
}

// --- The exit-park drawer ----------------------------------------------------

ics_apa_exit_park_drawer::ics_apa_exit_park_drawer() : ApaScreenLogic("7002") {}

void ics_apa_exit_park_drawer::onScreenShow() {
    StateAnimationDone.set(false);
    SetOptionImages(1);
    beginFocusRefresh();
    bind([this]() { refreshFocus(FocusForm::Drawer); }, 0, MFC_KEYPRESS);
    bind([this]() { refreshFocus(FocusForm::Drawer); }, 0, StateAnimationDone);
    refreshFocus(FocusForm::Drawer);
    HandTheFrameFromAHiddenExit(*this);
    BindScreenStateRules(*this);
    // Drawn in place like the park drawer, without a state animation whose
    // report it would wait for: ready for the knob once shown.
    StateAnimationDone.set(true);
}

void ics_apa_exit_park_drawer::onScreenHide() {
    SetOptionImages(0);
    kExitDrawerHideLog.log("onScreenHide");
    unbindAll();
    StateAnimationDone.set(false);
}

void ics_apa_exit_park_drawer::SendPerpLeftExitRequest() {
    if (SendPerpLeftParkRequest()) ApaFrontCameraPending.set(true);
}

void ics_apa_exit_park_drawer::SendPerpRightExitRequest() {
    if (SendPerpRightParkRequest()) ApaFrontCameraPending.set(true);
}

void ics_apa_exit_park_drawer::onEvent(const std::string& widget, int eventId) {
    if (swallowKey()) return;
    kWidgetsLog.log("WidgetId ", widget);
    switch (eventId) {
    case evG_Apa_Parallel_Left_Park::kId:
        SendParallelLeftParkRequest();
        return;
    case evG_Apa_Parallel_Right_Park::kId:
        SendParallelRightParkRequest();
        return;
    case evG_APA_ParkDrawer::kId:
        SendApaSignalSet({{kSearchButton, 1}});
        return;
    case evG_Apa_Perp_Left_Park::kId:
        SendPerpLeftExitRequest();
        return;
    case evG_Apa_Perp_Right_Park::kId:
        SendPerpRightExitRequest();
        return;
    case kClockwise:
    case kCounterClockwise:
        turnFocus(ShownStops(kExitDrawerTurnStops), eventId == kClockwise);
        return;
    case kDown:
        // The hidden exit button takes no frame: the frame stays where it is.
        if (!ApaControlsAvailable.value()) {
            downPressed = true;
            upPressed = false;
            focusIndex = 0;
            return;
        }
        stepFocus(eventId);
        return;
    default:
        if (!stepFocus(eventId)) PassOn(eventId, kExitDrawerLog);
        return;
    }
}

// --- The park selection drawer -----------------------------------------------

ics_apa_park_selection_drawer::ics_apa_park_selection_drawer()
    : ics_apa_park_selection_drawer(HmiServices::instance().apaConfig()) {}

ics_apa_park_selection_drawer::ics_apa_park_selection_drawer(const ApaConfig& config)
    : ApaScreenLogic("7030"), mConfig(config) {}

void ics_apa_park_selection_drawer::onScreenShow() {
    // The options' looks first: a look set after the frame would draw over
    // the framed option's focus picture.
    bind([]() { ApplyRightOptionRule(APARtSftBtnReq.value()); }, 0x101, APARtSftBtnReq);
    bind([]() { ApplyLeftOptionRule(APALtSftBtnReq.value()); }, 0x101, APALtSftBtnReq);
    bind([this]() { refreshFocus(FocusForm::Inverted); }, 1, MFC_KEYPRESS);
}

void ics_apa_park_selection_drawer::onScreenHide() { unbindAll(); }

void ics_apa_park_selection_drawer::onEvent(const std::string&, int eventId) {
    kSelectionDrawerLog.log("Event Id Park Selection", eventId);
    if (swallowKey()) return;
    if (SendParkTypeOf(eventId)) return;
    if (eventId == evG_Apa_Change_Selection::kId) {
        ParkSelectionEventFromStatus();
        return;
    }
    if (stepFocus(eventId) || IsRotation(eventId)) return;
    SendToStatechart(static_cast<std::uint16_t>(eventId));
}

void ics_apa_park_selection_drawer::ParkSelectionEventFromStatus() const {
    const bool remotePark = mConfig.variant == kVariantRemotePark;
    int event = 0;
    switch (ApaStatus.value()) {
    case 1:
        event = evG_Apa_Parallel_Right_Park::kId;
        break;
    case 2:
        event = evG_Apa_Parallel_Left_Park::kId;
        break;
    case 3:
        event = evG_Apa_Perp_Right_Park::kId;
        break;
    case 4:
        event = evG_Apa_Perp_Left_Park::kId;
        break;
    case 6:
        event = remotePark ? evG_Apa_Space_Found_Parallel_Lft_Srp::kId : evG_Apa_Parallel_Left_Space_found::kId;
        break;
    case 7:
        event = remotePark ? evG_Apa_Space_Found_Perp_Left_Srp::kId : evG_Apa_Perp_Left_Space_found::kId;
        break;
    case 8:
        event = remotePark ? evG_Apa_Space_Found_Parallel_Right_Srp::kId : evG_Apa_Parallel_Right_Space_found::kId;
        break;
    case 9:
        event = remotePark ? evG_Apa_Space_Found_Perp_Right_Srp::kId : evG_Apa_Perp_Right_Space_found::kId;
        break;
    default:
        kSelectionLog.log("No Signal Required");
        return;
    }
    SendToStatechart(event);
}

}  // namespace vz::csm

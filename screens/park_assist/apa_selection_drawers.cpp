/*
 * Drives two option drawers that differ in their option table, change-of-selection function and
 * turn stops, while ApaSelectionDrawer holds the shared behaviour. An event passes through onEvent
 * in a fixed order: swallowed key, option, change of selection, focus step, knob turn; whatever is
 * left goes to the statechart. A chosen option leaves as signals through sendSelection, not as a
 * statechart event. The stop framed at that moment is kept in mReturnStop, which outlives
 * onScreenHide and is used up by the next onScreenShow.
 */
#include "screens/park_assist/apa_selection_drawers.h"

#include <algorithm>
#include <utility>

#include "app/log.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group2.h"
#include "screens/data/data_items.h"
#include "screens/park_assist/apa_requests.h"
#include "screens/virtual_controls/common/vdata_helper.h"
#include "statechart/model/events/events.h"
#include "statechart/runtime/system_model.h"

namespace vz::csm {

namespace {

const plix::Logger kSelectionDrawersLog("ApaSelectionDrawer");

constexpr std::uint16_t kCrossBackStatus = 77;   // APACrsBkInSftBtnSts
constexpr std::uint16_t kLeftStatus = 93;        // APALtSftBtnSts
constexpr std::uint16_t kParallelStatus = 95;    // APAParallelPrkSftBtnSts
constexpr std::uint16_t kRightStatus = 103;      // APARtSftBtnSts
// These four ids go to sendTwoSignals, the four above into the SendApaSignalSet map, so the groups
// are not interchangeable.
constexpr std::uint16_t kCrossBackPulse = 80;    // APACrssBckInSftBtnStat
constexpr std::uint16_t kLeftPulse = 90;         // APALftSftBtnStat
constexpr std::uint16_t kParallelPulse = 98;     // APAPrllPrkSftBtnStat
constexpr std::uint16_t kRightPulse = 100;       // APARghtSftBtnStat

const std::vector<ApaSelection> kParkSelections = {
    {evG_Apa_Parallel_Left_Park::kId, kParallelStatus, kLeftStatus, &APAPrllPrkSftBtnRqst, &APALftSftBtnRqst,
     kParallelPulse, kLeftPulse},
    {evG_Apa_Parallel_Right_Park::kId, kParallelStatus, kRightStatus, &APAPrllPrkSftBtnRqst, &APARghtSftBtnRqst,
     kParallelPulse, kRightPulse},
    {evG_Apa_Perp_Left_Park::kId, kCrossBackStatus, kLeftStatus, &APACrssBckInSftBtnRqst, &APALftSftBtnRqst,
     kCrossBackPulse, kLeftPulse},
    {evG_Apa_Perp_Right_Park::kId, kCrossBackStatus, kRightStatus, &APACrssBckInSftBtnRqst, &APARghtSftBtnRqst,
     kCrossBackPulse, kRightPulse},
};

// The exit selections pair the left choice with the right pulse signal and
// the right choice with the left one in the two-signal form. This is the
// module's protocol for leaving a spot, not a slip: keep it.
const std::vector<ApaSelection> kExitSelections = {
    {evG_Apa_Parallel_Left_Park::kId, kParallelStatus, kLeftStatus, &APAPrllPrkSftBtnRqst, &APALftSftBtnRqst,
     kParallelPulse, kRightPulse},
    {evG_Apa_Parallel_Right_Park::kId, kParallelStatus, kRightStatus, &APAPrllPrkSftBtnRqst, &APARghtSftBtnRqst,
     kParallelPulse, kLeftPulse},
};

// The focus stops (TabV) of the park drawer selection: the park types from
// the left, the change of selection, the exit button.
constexpr int kParallelLeftStop = 1;
constexpr int kParallelRightStop = 2;
// The numbers do not follow the turning order: the constructor lists the stops as 1, 2, 4, 5, 6,
// 3.
constexpr int kExitButtonStop = 3;
constexpr int kPerpLeftStop = 4;
constexpr int kPerpRightStop = 5;
constexpr int kChangeStop = 6;

// Bounds of an inclusive id range in onEvent: an event id numerically between the two counts as a
// focus step, so renumbering the events can change what is caught.
constexpr int kSelectionUp = evG_MFC_Up_Press::kId;
constexpr int kSelectionLeft = evG_MFC_Left_Press::kId;

void SendSelectionToStatechart(int eventId) { GetSystemModel().sendEvent(eventId); }

// Status 15, for example, maps to the parallel-left spot-found event. A result of 0 means no
// event, so the drawer stays as it is and a log line is written.
void ChangeParkSelection() {
    const int event = ApaStatusToSelectionEvent(ApaStatus.value());
    if (event != 0)
        SendSelectionToStatechart(event);
    else
        kSelectionDrawersLog.log("No Signal Required");
}

void ChangeExitSelection() {
    switch (ApaStatus.value()) {
    case 23:
        SendSelectionToStatechart(evG_Apa_Parallel_Right_Shift_Reverse::kId);
        return;
    case 24:
        SendSelectionToStatechart(evG_Apa_Parallel_Left_Shift_Reverse::kId);
        return;
    default:
        kSelectionDrawersLog.log("No Signal Required");
        return;
    }
}

}  // namespace

// Two statuses can share an event, as 6 and 15 do. The second group is no fixed offset from the
// first (6 pairs with 15, but 8 with 18), and 5 and 17 give 0, so the cases are spelled out.
int ApaStatusToSelectionEvent(int status) {
    switch (status) {
    case 1:
        return evG_Apa_Parallel_Right_Park::kId;
    case 2:
        return evG_Apa_Parallel_Left_Park::kId;
    case 3:
        return evG_Apa_Perp_Right_Park::kId;
    case 4:
        return evG_Apa_Perp_Left_Park::kId;
    case 6:
    case 15:
        return evG_Apa_Parallel_Left_Spot_found::kId;
    case 7:
    case 16:
        return evG_Apa_Perp_Left_Spot_found::kId;
    case 8:
    case 18:
        return evG_Apa_Parallel_Right_Spot_found::kId;
    case 9:
    case 19:
        return evG_Apa_Perp_Right_Spot_found::kId;
    default:
        return 0;
    }
}

// The selections are kept by reference and must outlive the drawer, as the two namespace-scope
// tables do; the configuration and the stops are the drawer's own values.
ApaSelectionDrawer::ApaSelectionDrawer(const std::string& screenId, const char* logTag, const ApaConfig& config,
                                       const std::vector<ApaSelection>& selections, void (*changeSelection)(),
                                       std::vector<int> turnStops)
    : ApaScreenLogic(screenId),
      mLogTag(logTag),
      mConfig(config),
      mSelections(selections),
      mChangeSelection(changeSelection),
      mTurnStops(std::move(turnStops)) {}

void ApaSelectionDrawer::onScreenShow() {
    // The options' looks first: a look set after the frame would draw over
    // the framed option's focus picture.
    bind([]() { ApplyRightOptionRule(APARghtSftBtnRqst.value()); }, 0x101, APARghtSftBtnRqst);
    bind([]() { ApplyLeftOptionRule(APALftSftBtnRqst.value()); }, 0x101, APALftSftBtnRqst);
    bind([this]() { refreshFocus(FocusForm::Inverted); }, 1, MFC_KEYPRESS);
    // Back from the page a choice led to: the frame on that choice.
    const int back = std::exchange(mReturnStop, 0);
    // The exchange has already cleared the stop, so a return by touch discards it instead of
    // framing an old choice at some later show.
    if (back != 0 && MFC_ENABLED.value() && MFC_KEYPRESS.value()) setFocus(back, 1);
}

// The focus binding captures this, and onScreenShow binds afresh, so the bindings must go with the
// screen.
void ApaSelectionDrawer::onScreenHide() { unbindAll(); }

void ApaSelectionDrawer::onEvent(const std::string&, int eventId) {
    plix::Logger(mLogTag).log("Event Id Park Selection", eventId);
    // Has to come before the option loop, or a swallowed key could also send a selection.
    if (swallowKey()) return;
    for (const ApaSelection& selection : mSelections) {
        if (selection.eventId != eventId) continue;
        // Recorded where the drawer steps the focus itself, the knob is in use and a stop is
        // framed; row 0 would read as no stop.
        if (!mTurnStops.empty() && MFC_KEYPRESS.value() && focusedRow != 0) mReturnStop = focusedRow;
        sendSelection(selection);
        return;
    }
    if (eventId == evG_Apa_Change_Selection::kId) {
        mChangeSelection();
        return;
    }
    if (eventId >= kSelectionUp && eventId <= kSelectionLeft) {
        stepFocus(eventId);
        return;
    }
    if (eventId == evG_MFC_CW_Rotation::kId || eventId == evG_MFC_CCW_Rotation::kId) {
        // Without turn stops the turn is still consumed here and does not reach the statechart.
        if (!mTurnStops.empty()) turnFocus(eventId == evG_MFC_CW_Rotation::kId);
        return;
    }
    SendSelectionToStatechart(eventId);
}

void ApaSelectionDrawer::turnFocus(bool clockwise) {
    if (mTurnStops.empty()) return;
    setFocus(NextStop(mTurnStops, focusedRow, clockwise), 1);
}

// For perpendicular left, variants 1 and 2 send the pair 80 and 90; other variants send the map 77
// = 1, 93 = 1.
void ApaSelectionDrawer::sendSelection(const ApaSelection& selection) const {
    // A value of 1 in either item blocks the choice. Options share these items, so a left request
    // of 1 holds back both parallel left and perpendicular left.
    if (selection.typeGuard->value() == 1 || selection.sideGuard->value() == 1) return;
    if (mConfig.variant == 1 || mConfig.variant == 2) {
        VDataHelper::getInstance().sendTwoSignals(selection.pulseType, static_cast<std::int16_t>(selection.pulseSide),
                                                  1);
        return;
    }
    SendApaSignalSet({{selection.mapType, 1}, {selection.mapSide, 1}});
}

ics_apa_park_drawer_selection::ics_apa_park_drawer_selection()
    : ics_apa_park_drawer_selection(HmiServices::instance().apaConfig()) {}

ics_apa_park_drawer_selection::ics_apa_park_drawer_selection(const ApaConfig& config)
    : ApaSelectionDrawer("7038", "ics_apa_park_drawer_selection", config, kParkSelections, &ChangeParkSelection,
                         {kParallelLeftStop, kParallelRightStop, kPerpLeftStop, kPerpRightStop, kChangeStop,
                          kExitButtonStop}) {}

ics_apa_exit_park_drawer_selection::ics_apa_exit_park_drawer_selection()
    : ics_apa_exit_park_drawer_selection(HmiServices::instance().apaConfig()) {}

// With no turn stops given, mReturnStop stays 0 and no frame is restored on show.
ics_apa_exit_park_drawer_selection::ics_apa_exit_park_drawer_selection(const ApaConfig& config)
    : ApaSelectionDrawer("7039", "ics_apa_exit_park_drawer_selection", config, kExitSelections,
                         &ChangeExitSelection) {}

}  // namespace vz::csm

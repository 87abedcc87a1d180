#include "simulator/park_assist_module_sim.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "app/event_loop.h"
#include "app/log.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/bindable_data_pool.h"
#include "plix/binding/vdata_enums.h"
#include "plix/binding/vdata_pool.h"
#include "simulator/send_taps.h"
#include "vehicle/link/signal_decoder.h"
#include "vehicle/link/vdata_client.h"

namespace vz::csm {

namespace {

namespace vdata = vz::inc::vdata;

// The module's signals towards the head unit.
constexpr std::uint16_t kFocusRequest = 114;       // APAWI_FcsReq
constexpr std::uint16_t kStatus = 116;             // APAWI_WrnIndReq
constexpr std::uint16_t kRemoteFocusRequest = 4335;  // the remote-park path's focus request
constexpr std::uint16_t kRemoteStatus = 4344;        // and its status
constexpr std::uint16_t kAcceptRequest = 4339;     // the "Park from inside" button's request
constexpr std::uint16_t kKeepLookingRequest = 4340;
constexpr std::uint16_t kRemoteRequest = 4341;     // the "Park from outside" button's request
constexpr std::uint32_t kTryAgainRequest = 4343;   // an internal item of the head unit
constexpr std::uint32_t kVehicleMotion = 4983;     // VMMP_VehMtnMvmtStatAuth: 0 parked, 3 reverse
constexpr std::uint16_t kHeadUnitFocus = 87;       // APAFcStatCSM
constexpr int kFocusApa = 2;
constexpr int kFocusRemote = 3;
constexpr int kParked = 0;
constexpr int kReverse = 3;
constexpr int kButtonOffered = 2;  // a request's button shown and usable (1: pressed)

// What the head unit asks for.
enum class ParkAsk {
    None,
    Selection,      // the Park assist button, or the deactivation of park assist
    ParallelRight,
    ParallelLeft,
    PerpRight,
    PerpLeft,
    ExitSpace,      // the park drawer's tab to leave a space
    Park,           // the exit drawer's tab back to parking
    TryAgain,
    ParkInVehicle,
    KeepLooking,
    ParkRemotely,
    Deactivate,     // the remote-park path's deactivation
};

// The head unit's requests, by the signal that carries each with 1: the
// drawers' options as two signals, the type first and the side second (in the
// park-type signal set 0, or, from the selection drawers of variants 1 and 2,
// as two signals one after the other), the other requests as one.
constexpr std::uint16_t kNoSide = 0;
struct ParkRequest {
    std::uint16_t signal;
    std::uint16_t side;
    ParkAsk ask;
};
constexpr ParkRequest kParkRequests[] = {
    {105, kNoSide, ParkAsk::Selection},      // APASftBtnSeltdStatRw
    {95, 103, ParkAsk::ParallelRight},       // APAParallelPrkSftBtnSts, APARtSftBtnSts
    {95, 93, ParkAsk::ParallelLeft},         // APAParallelPrkSftBtnSts, APALtSftBtnSts
    {77, 103, ParkAsk::PerpRight},           // APACrsBkInSftBtnSts, APARtSftBtnSts
    {77, 93, ParkAsk::PerpLeft},             // APACrsBkInSftBtnSts, APALtSftBtnSts
    {98, 100, ParkAsk::ParallelRight},       // APAPrllPrkSftBtnStat, APARghtSftBtnStat
    {98, 90, ParkAsk::ParallelLeft},         // APAPrllPrkSftBtnStat, APALftSftBtnStat
    {80, 100, ParkAsk::PerpRight},           // APACrssBckInSftBtnStat, APARghtSftBtnStat
    {80, 90, ParkAsk::PerpLeft},             // APACrssBckInSftBtnStat, APALftSftBtnStat
    {86, kNoSide, ParkAsk::ExitSpace},       // APAExtPrkSftBtnSts
    {109, kNoSide, ParkAsk::Park},           // APASrchingSftBtnSts
    {3867, kNoSide, ParkAsk::TryAgain},      // SRPUnableCnctTryAgnSftBtnSts
    {3863, kNoSide, ParkAsk::ParkInVehicle}, // SRPSptSeltnAcceptSftBtnSts
    {3864, kNoSide, ParkAsk::KeepLooking},   // SRPSptSeltnKeepLkSftBtnSts
    {3865, kNoSide, ParkAsk::ParkRemotely},  // SRPSptSeltnRmtSftBtnSts
    {4333, kNoSide, ParkAsk::Deactivate},    // SuVandrelDctvSoftBtnSts
};
// The two-signal form of the exit selection drawer names the side the
// vehicle turns to, the other side of the space it leaves.
constexpr std::uint16_t kTwoSignalTypes[] = {98, 80};

// The module's answer: the status it reports next. While the module leaves a
// space (its exit drawer or a manoeuvre out of a space is up) the options
// start that manoeuvre; kSearchOn is the search of the park type chosen last.
constexpr int kSearchOn = -1;
enum class ParkMode { Any, Park, Exit };
struct ParkAnswer {
    ParkAsk ask;
    ParkMode mode;
    int status;
};
constexpr ParkAnswer kParkAnswers[] = {
    {ParkAsk::ParallelRight, ParkMode::Park, 1}, {ParkAsk::ParallelLeft, ParkMode::Park, 2}, {ParkAsk::PerpRight, ParkMode::Park, 3},
    {ParkAsk::PerpLeft, ParkMode::Park, 4},      {ParkAsk::ParallelRight, ParkMode::Exit, 23}, {ParkAsk::ParallelLeft, ParkMode::Exit, 24},
    {ParkAsk::PerpRight, ParkMode::Exit, 30},    {ParkAsk::PerpLeft, ParkMode::Exit, 31},      {ParkAsk::ExitSpace, ParkMode::Any, 60},
    {ParkAsk::Park, ParkMode::Any, 61},          {ParkAsk::TryAgain, ParkMode::Any, 49},       {ParkAsk::ParkInVehicle, ParkMode::Any, 47},
    {ParkAsk::KeepLooking, ParkMode::Any, kSearchOn}, {ParkAsk::ParkRemotely, ParkMode::Any, 52},
};
constexpr int kParkDrawer = 61;
constexpr int kExitDrawer = 60;
constexpr int kParkAssistOff = 22;

// What the module does while it reports a status: the buttons it offers, and
// what it does by itself after a hold in 20 ms ticks (while the vehicle is
// parked, for a finished manoeuvre): end park assist, or report the next step.
constexpr int kEnd = 0;              // the hold ends park assist
constexpr int kShiftToReverse = -2;  // the shift to reverse of the space's side (APA path)
struct ParkStatusRow {
    int first;
    int last;
    bool tryAgain;
    bool accept;
    bool keepLooking;
    bool remote;
    std::uint32_t holdTicks;  // 0: nothing by itself
    bool whenParked;
    int next;                 // kEnd, kShiftToReverse or a status
    int nextRemote;           // the same on the remote-park path
};
constexpr ParkStatusRow kParkStatusRows[] = {
    // a space found: park from inside, keep looking, or (remote-park forms) from outside
    {6, 9, false, true, true, true, 0, false, kEnd, kEnd},
    {15, 16, false, true, true, true, 0, false, kEnd, kEnd},
    {18, 19, false, true, true, true, 0, false, kEnd, kEnd},
    // the companion app unreachable: try again, or park from inside
    {50, 50, true, true, false, false, 0, false, kEnd, kEnd},
    // park assist switched off: its notice, 3 s, then the end
    {22, 22, false, false, false, false, 150, false, kEnd, kEnd},
    // switched off without a word: the end at the next tick, so no page stays
    // up whose options the module no longer takes
    {38, 38, false, false, false, false, 1, false, kEnd, kEnd},
    // parked, shift to P: the end 3 s after the vehicle is in P
    {45, 45, false, false, false, false, 150, true, kEnd, kEnd},
    // parking from inside: 2 s later the module asks for reverse (on the
    // remote-park path it steers by itself)
    {47, 47, false, false, false, false, 100, false, kShiftToReverse, 26},
    // connecting to the companion app: connected 2 s later, the phone takes over
    {49, 49, false, false, false, false, 100, false, 52, 52},
};
// The sides of the spaces found: right 8, 9, 18, 19; left 6, 7, 15, 16.
constexpr int kRightSpaces[] = {8, 9, 18, 19};
constexpr int kLeftSpaces[] = {6, 7, 15, 16};
constexpr int kShiftToReverseRight = 23;
constexpr int kShiftToReverseLeft = 24;
// Reverse gear while park assist runs: the shift to reverse that a park
// instruction asks for starts that manoeuvre in the module's camera view
// (parallel right 28, parallel left 29); a manoeuvre goes on (the camera
// view stays, the manoeuvre page gives way to the rear view by itself), and
// park assist already off stays so; any other status is switched off (22),
// and the head unit gives the display to the rear camera.
struct ReverseStart {
    int status;
    int manoeuvre;
};
constexpr ReverseStart kReverseStarts[] = {{23, 28}, {24, 29}};
constexpr int kGoesOnInReverse[] = {0,  22, 38, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 39,
                                    40, 41, 42, 45, 54, 55, 57, 58, 65, 66};
// The statuses of the manoeuvres out of a space.
constexpr int kExitStatuses[] = {kExitDrawer, 23, 24, 30, 31};

// While park assist is switched off a request of a page ends it at once, as
// the selection and the deactivation do: the module starts nothing.
constexpr int kSwitchedOff[] = {kParkAssistOff, 38};

const plix::Logger& ParkLog() {
    static const plix::Logger logger("ParkAssistModuleSim");
    return logger;
}

struct ParkModuleState {
    int signalTap = 0;
    int setTap = 0;
    bool headUnitShows = false;       // the head unit's focus status last said 1
    std::uint16_t lastTwoSignalType = 0;
    int lastSearch = 1;               // the search status of the park type chosen last
    int lastShiftToReverse = kShiftToReverseRight;  // that of the space found last
    bool holdPending = false;
    bool holdRemote = false;          // the hold's path
    int holdStatus = 0;
    std::uint32_t holdStart = 0;
    std::uint32_t holdTicks = 0;
    bool holdWhenParked = false;
    int holdNext = kEnd;
    plix::Bindable<std::uint32_t>::Handle tickHandle = nullptr;
    plix::Bindable<vdata::APAWI_WrnIndReq>::Handle statusHandle = nullptr;
    plix::Bindable<vdata::APAWI_FcsReq>::Handle focusHandle = nullptr;
    plix::Bindable<vdata::VandrelWrnIndReq>::Handle remoteStatusHandle = nullptr;
    plix::Bindable<vdata::VandrelFcsReq>::Handle remoteFocusHandle = nullptr;
    plix::Bindable<int>::Handle motionHandle = nullptr;
};

ParkModuleState& ParkModule() {
    static ParkModuleState state;
    return state;
}

template <typename Value>
plix::VDataPool<Value, 0>* ParkPool(std::uint16_t id) {
    return plix::VDataPool<Value, 0>::registry().lookup(id);
}

int ModuleFocus() {
    auto* focus = ParkPool<vdata::APAWI_FcsReq>(kFocusRequest);
    return focus == nullptr ? 0 : static_cast<int>(focus->value());
}
int ModuleStatus() {
    auto* status = ParkPool<vdata::APAWI_WrnIndReq>(kStatus);
    return status == nullptr ? 0 : static_cast<int>(status->value());
}
void SetModuleFocus(int value) {
    if (auto* focus = ParkPool<vdata::APAWI_FcsReq>(kFocusRequest)) focus->set(static_cast<vdata::APAWI_FcsReq>(value));
}
void SetModuleStatus(int value) {
    if (auto* status = ParkPool<vdata::APAWI_WrnIndReq>(kStatus)) status->set(static_cast<vdata::APAWI_WrnIndReq>(value));
}
int RemoteFocus() {
    auto* focus = ParkPool<vdata::VandrelFcsReq>(kRemoteFocusRequest);
    return focus == nullptr ? 0 : static_cast<int>(focus->value());
}
int RemoteStatus() {
    auto* status = ParkPool<vdata::VandrelWrnIndReq>(kRemoteStatus);
    return status == nullptr ? 0 : static_cast<int>(status->value());
}
void SetRemoteFocus(int value) {
    if (auto* focus = ParkPool<vdata::VandrelFcsReq>(kRemoteFocusRequest))
        focus->set(static_cast<vdata::VandrelFcsReq>(value));
}
void SetRemoteStatus(int value) {
    if (auto* status = ParkPool<vdata::VandrelWrnIndReq>(kRemoteStatus))
        status->set(static_cast<vdata::VandrelWrnIndReq>(value));
}
// The path the module holds the display on, as the head unit picks it: the
// APA path first, else the remote-park path.
enum class ParkPath { None, Apa, Remote };
ParkPath ActivePath() {
    if (ModuleFocus() == kFocusApa) return ParkPath::Apa;
    if (RemoteFocus() == kFocusRemote) return ParkPath::Remote;
    return ParkPath::None;
}
int PathStatus(ParkPath path) {
    return path == ParkPath::Apa ? ModuleStatus() : path == ParkPath::Remote ? RemoteStatus() : 0;
}
void SetPathStatus(ParkPath path, int value) {
    if (path == ParkPath::Apa) SetModuleStatus(value);
    if (path == ParkPath::Remote) SetRemoteStatus(value);
}
int ParkVehicleMotion() {
    auto* motion = plix::BindableDataPool<int>::registry().lookup(kVehicleMotion);
    return motion == nullptr ? kParked : motion->value();
}

template <typename T, std::size_t N>
bool ParkHolds(const T (&values)[N], T value) {
    return std::find(std::begin(values), std::end(values), value) != std::end(values);
}

const ParkStatusRow* ParkRowOf(int status) {
    for (const ParkStatusRow& row : kParkStatusRows)
        if (status >= row.first && status <= row.last) return &row;
    return nullptr;
}

// Park assist ended by the module: the focus request first, the head unit
// leaves park assist on it, and the status that follows belongs to no park
// assist.
void EndParkAssist(const char* why) {
    ParkLog().log(why);
    SetModuleFocus(0);
    SetModuleStatus(0);
}
void EndRemotePark(const char* why) {
    ParkLog().log(why);
    SetRemoteFocus(0);
    SetRemoteStatus(0);
}

void StopParkHold() {
    ParkModuleState& state = ParkModule();
    state.holdPending = false;
    if (state.tickHandle != nullptr) {
        Data_TICK_20MS.unbind(state.tickHandle);
        state.tickHandle = nullptr;
    }
}

void OnParkTick() {
    ParkModuleState& state = ParkModule();
    if (!state.holdPending) return;
    const ParkPath path = ActivePath();
    if (path != (state.holdRemote ? ParkPath::Remote : ParkPath::Apa) || PathStatus(path) != state.holdStatus) {
        StopParkHold();
        return;
    }
    const std::uint32_t now = Data_TICK_20MS.value();
    // A finished manoeuvre waits for the vehicle in P.
    if (state.holdWhenParked && ParkVehicleMotion() != kParked) state.holdStart = now;
    if (static_cast<std::uint32_t>(now - state.holdStart) < state.holdTicks) return;
    const int next = state.holdNext;
    StopParkHold();
    if (next == kEnd) {
        if (path == ParkPath::Apa)
            EndParkAssist("park assist ended by the module");
        else
            EndRemotePark("remote park ended by the module");
        return;
    }
    const int status = next == kShiftToReverse ? state.lastShiftToReverse : next;
    ParkLog().log("the next step", status);
    SetPathStatus(path, status);
}

void StartParkHold(const ParkStatusRow& row, ParkPath path, int status) {
    ParkModuleState& state = ParkModule();
    StopParkHold();
    state.holdPending = true;
    state.holdRemote = path == ParkPath::Remote;
    state.holdStatus = status;
    state.holdStart = Data_TICK_20MS.value();
    state.holdTicks = row.holdTicks;
    state.holdWhenParked = row.whenParked;
    state.holdNext = path == ParkPath::Remote ? row.nextRemote : row.next;
    state.tickHandle = Data_TICK_20MS.bind(&OnParkTick);
}

// The buttons and the step that go with the status the module reports on the
// path it holds the display on.
void OnModuleStatus() {
    const ParkPath path = ActivePath();
    const int status = PathStatus(path);
    const ParkStatusRow* row = path == ParkPath::None ? nullptr : ParkRowOf(status);
    const auto offered = [row](bool ParkStatusRow::*button) { return row != nullptr && row->*button ? kButtonOffered : 0; };
    if (auto* accept = ParkPool<vdata::VandrelSptSeltnAcceptReq>(kAcceptRequest))
        accept->set(static_cast<vdata::VandrelSptSeltnAcceptReq>(offered(&ParkStatusRow::accept)));
    if (auto* keepLooking = ParkPool<vdata::VandrelSptSeltnKeepLkReq>(kKeepLookingRequest))
        keepLooking->set(static_cast<vdata::VandrelSptSeltnKeepLkReq>(offered(&ParkStatusRow::keepLooking)));
    if (auto* remote = ParkPool<vdata::VandrelSptSeltnRmtReq>(kRemoteRequest))
        remote->set(static_cast<vdata::VandrelSptSeltnRmtReq>(path == ParkPath::Remote ? offered(&ParkStatusRow::remote) : 0));
    plix::BindableDataPool<int>::setById(kTryAgainRequest, offered(&ParkStatusRow::tryAgain));
    ParkModuleState& state = ParkModule();
    if (status >= 1 && status <= 4) state.lastSearch = status;
    if (ParkHolds(kRightSpaces, status)) state.lastShiftToReverse = kShiftToReverseRight;
    if (ParkHolds(kLeftSpaces, status)) state.lastShiftToReverse = kShiftToReverseLeft;
    if (row != nullptr && row->holdTicks != 0)
        StartParkHold(*row, path, status);
    else
        StopParkHold();
}

// Reverse engaged while park assist runs (kReverseStarts above); on the
// remote-park path it switches remote park off, unless a manoeuvre goes on.
void OnParkVehicleMotion() {
    if (ParkVehicleMotion() == kReverse && ModuleFocus() != kFocusApa && RemoteFocus() == kFocusRemote &&
        !ParkHolds(kGoesOnInReverse, RemoteStatus())) {
        ParkLog().log("reverse engaged: remote park switched off");
        SetRemoteStatus(kParkAssistOff);
        return;
    }
    const int status = ModuleStatus();
    if (ParkVehicleMotion() != kReverse || ModuleFocus() != kFocusApa || ParkHolds(kGoesOnInReverse, status)) return;
    for (const ReverseStart& start : kReverseStarts)
        if (start.status == status) {
            ParkLog().log("reverse engaged: the manoeuvre starts", start.manoeuvre);
            SetModuleStatus(start.manoeuvre);
            return;
        }
    ParkLog().log("reverse engaged: park assist switched off");
    SetModuleStatus(kParkAssistOff);
}

void AnswerParkSelection() {
    ParkModuleState& state = ParkModule();
    if (state.headUnitShows) {
        EndParkAssist("park assist deselected: the display goes back");
        return;
    }
    ParkLog().log("park assist selected: the park drawer");
    // A request of the module's own that the head unit never took (a camera
    // was in front) is withdrawn, so that the head unit sees it asked again.
    if (ModuleFocus() == kFocusApa) SetModuleFocus(0);
    // The status first: the focus request then opens park assist on it.
    SetModuleStatus(kParkDrawer);
    SetModuleFocus(kFocusApa);
}

void AnswerParkAsk(ParkAsk ask) {
    if (ask == ParkAsk::Selection) {
        AnswerParkSelection();
        return;
    }
    if (ask == ParkAsk::Deactivate) {
        if (ActivePath() == ParkPath::Remote)
            EndRemotePark("remote park deactivated: the display goes back");
        else
            EndParkAssist("park assist deactivated: the display goes back");
        return;
    }
    // The module answers only while it has the display. Once it has switched
    // park assist off it starts nothing a page still up asks for: it gives
    // the display back at once.
    const ParkPath path = ActivePath();
    if (path == ParkPath::None) return;
    const int current = PathStatus(path);
    if (ParkHolds(kSwitchedOff, current)) {
        if (path == ParkPath::Apa)
            EndParkAssist("park assist is off: the display goes back");
        else
            EndRemotePark("remote park is off: the display goes back");
        return;
    }
    const ParkMode mode = ParkHolds(kExitStatuses, current) ? ParkMode::Exit : ParkMode::Park;
    for (const auto& answer : kParkAnswers) {
        if (answer.ask != ask || (answer.mode != ParkMode::Any && answer.mode != mode)) continue;
        const int status = answer.status == kSearchOn ? ParkModule().lastSearch : answer.status;
        ParkLog().log("answered with the status", status);
        SetPathStatus(path, status);
        return;
    }
}

ParkAsk SwappedSide(ParkAsk ask) {
    switch (ask) {
        case ParkAsk::ParallelLeft: return ParkAsk::ParallelRight;
        case ParkAsk::ParallelRight: return ParkAsk::ParallelLeft;
        case ParkAsk::PerpLeft: return ParkAsk::PerpRight;
        case ParkAsk::PerpRight: return ParkAsk::PerpLeft;
        default: return ask;
    }
}

// One signal as the head unit sent it, on the main loop.
void OnParkSignal(std::uint16_t id, std::int32_t value) {
    ParkModuleState& state = ParkModule();
    if (id == kHeadUnitFocus) {
        state.headUnitShows = value != 0;
        return;
    }
    if (value != 1) return;
    if (ParkHolds(kTwoSignalTypes, id)) {
        state.lastTwoSignalType = id;
        return;
    }
    for (const ParkRequest& request : kParkRequests) {
        if (request.side == kNoSide && request.signal == id) {
            AnswerParkAsk(request.ask);
            return;
        }
        if (request.side == id && request.signal == state.lastTwoSignalType) {
            state.lastTwoSignalType = 0;
            const bool leaving = ParkHolds(kExitStatuses, ModuleStatus());
            AnswerParkAsk(leaving ? SwappedSide(request.ask) : request.ask);
            return;
        }
    }
}

// A signal set as the head unit sent it, on the main loop: its members at 1.
void OnParkSignalSet(const std::vector<std::pair<std::uint16_t, std::int32_t>>& members) {
    const auto at = [&members](std::uint16_t id) {
        return std::any_of(members.begin(), members.end(),
                           [id](const auto& member) { return member.first == id && member.second == 1; });
    };
    for (const ParkRequest& request : kParkRequests) {
        if (ParkHolds(kTwoSignalTypes, request.signal)) continue;
        if (at(request.signal) && (request.side == kNoSide || at(request.side))) {
            AnswerParkAsk(request.ask);
            return;
        }
    }
}

}  // namespace

void InstallParkAssistModuleSim() {
    ParkModuleState& state = ParkModule();
    if (state.signalTap != 0) return;
    state = ParkModuleState{};
    // In the order the head unit sent them, on the main loop.
    state.signalTap = AddSignalTap([](const vdata::signal_value& value) {
        const std::uint16_t id = value.signal_id;
        const std::int32_t sent = value.asInt32();
        plix::PostToMainLoop([id, sent] { OnParkSignal(id, sent); });
    });
    state.setTap = AddSignalSetTap([](const vdata::signal_set_value& set) {
        std::vector<std::pair<std::uint16_t, std::int32_t>> members;
        for (const vdata::signal_value& value : set.values) members.emplace_back(value.signal_id, value.asInt32());
        plix::PostToMainLoop([members = std::move(members)] { OnParkSignalSet(members); });
    });
    // The status and the focus request arrive in either order.
    if (auto* status = ParkPool<vdata::APAWI_WrnIndReq>(kStatus)) state.statusHandle = status->bind(&OnModuleStatus);
    if (auto* focus = ParkPool<vdata::APAWI_FcsReq>(kFocusRequest)) state.focusHandle = focus->bind(&OnModuleStatus);
    if (auto* status = ParkPool<vdata::VandrelWrnIndReq>(kRemoteStatus))
        state.remoteStatusHandle = status->bind(&OnModuleStatus);
    if (auto* focus = ParkPool<vdata::VandrelFcsReq>(kRemoteFocusRequest))
        state.remoteFocusHandle = focus->bind(&OnModuleStatus);
    if (auto* motion = plix::BindableDataPool<int>::registry().lookup(kVehicleMotion))
        state.motionHandle = motion->bind(&OnParkVehicleMotion);
}

void UninstallParkAssistModuleSim() {
    ParkModuleState& state = ParkModule();
    RemoveSignalTap(state.signalTap);
    RemoveSignalSetTap(state.setTap);
    StopParkHold();
    if (state.statusHandle != nullptr)
        if (auto* status = ParkPool<vdata::APAWI_WrnIndReq>(kStatus)) status->unbind(state.statusHandle);
    if (state.focusHandle != nullptr)
        if (auto* focus = ParkPool<vdata::APAWI_FcsReq>(kFocusRequest)) focus->unbind(state.focusHandle);
    if (state.remoteStatusHandle != nullptr)
        if (auto* status = ParkPool<vdata::VandrelWrnIndReq>(kRemoteStatus)) status->unbind(state.remoteStatusHandle);
    if (state.remoteFocusHandle != nullptr)
        if (auto* focus = ParkPool<vdata::VandrelFcsReq>(kRemoteFocusRequest)) focus->unbind(state.remoteFocusHandle);
    if (state.motionHandle != nullptr)
        if (auto* motion = plix::BindableDataPool<int>::registry().lookup(kVehicleMotion))
            motion->unbind(state.motionHandle);
    state = ParkModuleState{};
}

}  // namespace vz::csm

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
constexpr std::uint16_t kAcceptRequest = 4339;     // the "Park in the vehicle" button's request
constexpr std::uint16_t kKeepLookingRequest = 4340;
constexpr std::uint32_t kTryAgainRequest = 4343;   // an internal item of the head unit
constexpr std::uint32_t kVehicleMotion = 4983;     // VMMP_VehMtnMvmtStatAuth: 0 parked, 3 reverse
constexpr std::uint16_t kHeadUnitFocus = 87;       // APAFcStatCSM
constexpr int kFocusApa = 2;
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
// whether it then ends park assist by itself, after a hold in 20 ms ticks
// (while the vehicle is parked, for a finished manoeuvre).
struct ParkStatusRow {
    int first;
    int last;
    bool tryAgain;
    bool accept;
    bool keepLooking;
    std::uint32_t endAfterTicks;  // 0: it does not end park assist
    bool whenParked;
};
constexpr ParkStatusRow kParkStatusRows[] = {
    {6, 9, false, true, true, 0, false},    // a space found: park in the vehicle or keep looking
    {15, 19, false, true, true, 0, false},  // the same on the remote-park forms
    {50, 50, true, true, false, 0, false},  // the companion app unreachable: try again, or park inside
    {22, 22, false, false, false, 150, false},  // park assist switched off: its notice, 3 s, then the end
    {38, 38, false, false, false, 50, false},   // switched off without a word: the end after 1 s
    {45, 45, false, false, false, 150, true},   // parked, shift to P: the end 3 s after the vehicle is in P
};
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
    bool endPending = false;
    int endStatus = 0;
    std::uint32_t endStart = 0;
    std::uint32_t endHold = 0;
    bool endWhenParked = false;
    plix::Bindable<std::uint32_t>::Handle tickHandle = nullptr;
    plix::Bindable<vdata::APAWI_WrnIndReq>::Handle statusHandle = nullptr;
    plix::Bindable<vdata::APAWI_FcsReq>::Handle focusHandle = nullptr;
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

void StopParkHold() {
    ParkModuleState& state = ParkModule();
    state.endPending = false;
    if (state.tickHandle != nullptr) {
        Data_TICK_20MS.unbind(state.tickHandle);
        state.tickHandle = nullptr;
    }
}

void OnParkTick() {
    ParkModuleState& state = ParkModule();
    if (!state.endPending) return;
    if (ModuleStatus() != state.endStatus || ModuleFocus() != kFocusApa) {
        StopParkHold();
        return;
    }
    const std::uint32_t now = Data_TICK_20MS.value();
    // A finished manoeuvre waits for the vehicle in P.
    if (state.endWhenParked && ParkVehicleMotion() != kParked) state.endStart = now;
    if (static_cast<std::uint32_t>(now - state.endStart) < state.endHold) return;
    StopParkHold();
    EndParkAssist("park assist ended by the module");
}

void StartParkHold(const ParkStatusRow& row, int status) {
    ParkModuleState& state = ParkModule();
    StopParkHold();
    state.endPending = true;
    state.endStatus = status;
    state.endStart = Data_TICK_20MS.value();
    state.endHold = row.endAfterTicks;
    state.endWhenParked = row.whenParked;
    state.tickHandle = Data_TICK_20MS.bind(&OnParkTick);
}

// The buttons and the end that go with the status the module reports.
void OnModuleStatus() {
    const int status = ModuleStatus();
    const ParkStatusRow* row = ParkRowOf(status);
    if (auto* accept = ParkPool<vdata::VandrelSptSeltnAcceptReq>(kAcceptRequest))
        accept->set(static_cast<vdata::VandrelSptSeltnAcceptReq>(row != nullptr && row->accept ? kButtonOffered : 0));
    if (auto* keepLooking = ParkPool<vdata::VandrelSptSeltnKeepLkReq>(kKeepLookingRequest))
        keepLooking->set(
            static_cast<vdata::VandrelSptSeltnKeepLkReq>(row != nullptr && row->keepLooking ? kButtonOffered : 0));
    plix::BindableDataPool<int>::setById(kTryAgainRequest, row != nullptr && row->tryAgain ? kButtonOffered : 0);
    if (status >= 1 && status <= 4) ParkModule().lastSearch = status;
    if (row != nullptr && row->endAfterTicks != 0 && ModuleFocus() == kFocusApa)
        StartParkHold(*row, status);
    else
        StopParkHold();
}

// Reverse engaged while park assist runs (kReverseStarts above).
void OnParkVehicleMotion() {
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
        EndParkAssist("park assist deactivated: the display goes back");
        return;
    }
    // The module answers only while it has the display.
    if (ModuleFocus() != kFocusApa) return;
    const ParkMode mode = ParkHolds(kExitStatuses, ModuleStatus()) ? ParkMode::Exit : ParkMode::Park;
    for (const auto& answer : kParkAnswers) {
        if (answer.ask != ask || (answer.mode != ParkMode::Any && answer.mode != mode)) continue;
        const int status = answer.status == kSearchOn ? ParkModule().lastSearch : answer.status;
        ParkLog().log("answered with the status", status);
        SetModuleStatus(status);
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
    if (state.motionHandle != nullptr)
        if (auto* motion = plix::BindableDataPool<int>::registry().lookup(kVehicleMotion))
            motion->unbind(state.motionHandle);
    state = ParkModuleState{};
}

}  // namespace vz::csm

#include "simulator/vehicle_controls_sim.h"

#include <algorithm>
#include <map>
#include <vector>

#include "app/event_loop.h"
#include "app/log.h"
#include "plix/binding/pools/pools_group3.h"
#include "simulator/send_taps.h"
#include "vehicle/catalogue/SignalSender.h"
#include "vehicle/link/signal_decoder.h"
#include "vehicle/link/vdata_client.h"

namespace vz::csm {

namespace {

namespace vdata = vz::inc::vdata;

enum class Answer { Set, Toggle, Same, Up, Down };

struct Response {
    std::uint16_t request;
    std::int32_t value;
    std::uint16_t status;
    Answer kind;
    std::int32_t answer;
    std::int32_t partner;
};

constexpr Response kResponses[] = {
#include "simulator/vehicle_responses.inc"
};

const plix::Logger& Log() {
    static const plix::Logger logger("VehicleControlsSim");
    return logger;
}

struct State {
    int signalTap = 0;
    int setTap = 0;
    plix::FunctionTable::Handle attemptsBinding = nullptr;  // on VirtKeyPinToStrtRmnAtmp
    std::map<std::uint16_t, std::int32_t> answered;  // status id -> last answer; main loop only
};

State& Installed() {
    static State state;
    return state;
}

bool Answered(std::uint16_t request) {
    for (const Response& response : kResponses)
        if (response.request == request) return true;
    return false;
}

// Requests are answered on the main loop, after the send that carries them.
void Post(std::uint16_t request, std::int32_t value) {
    // The "no action" the head unit sends by itself after a request asks for
    // nothing, even where its value is one that a request also takes.
    if (vdata::SendingNoAction() || !Answered(request)) return;
    plix::PostToMainLoop([request, value] { AnswerVehicleRequest(request, value); });
}

// Sets one status as the line says; false when it could not be delivered.
bool SetStatus(const Response& response, std::int32_t requested) {
    std::int32_t status = response.kind == Answer::Same ? requested : response.answer;
    if (response.kind == Answer::Toggle) {
        auto& answered = Installed().answered;
        const auto last = answered.find(response.status);
        const std::int32_t before = last == answered.end() ? response.answer : last->second;
        status = before == response.partner ? response.answer : response.partner;
    }
    if (response.kind == Answer::Up || response.kind == Answer::Down) {
        // One step from the last answer, never past the limit (the partner).
        auto& answered = Installed().answered;
        const auto last = answered.find(response.status);
        const std::int32_t before = last == answered.end() ? response.answer : last->second;
        status = response.kind == Answer::Up ? std::min(before + 1, response.partner)
                                             : std::max(before - 1, response.partner);
    }
    vdata::signal_value decoded;
    if (!vz::catalogue::MakeSignalValue(response.status, status, decoded)) return false;
    decoded.status = vdata::kStatusValid;
    if (!vdata::link_detail::DeliverDecoded(decoded)) return false;
    Installed().answered[response.status] = status;
    Log().log("answered", response.request, response.value, "with", response.status, status);
    return true;
}

// The PIN to start: the key pad sends the digits typed as signal set 40 (15:
// no digit), and then all six as 15 again. The sample vehicle's PIN is 1234;
// the vehicle accepts it (request 3, "PIN accepted"), and answers any other
// with one attempt less and "incorrect" (request 5), or, with no attempt
// left, locks the key pad (request 6). The digits are never logged.
constexpr std::uint16_t kPinSet = 40;
constexpr std::uint16_t kFirstPinDigit = 6758;  // VirtKeyPinToStrtCustEntdPINDgt1
constexpr int kNoDigit = 15;
constexpr std::uint16_t kPinRequest = 6771;     // VirtKeyPinToStrtScrnReq
constexpr std::uint16_t kPinAttemptsLeft = 6769;  // VirtKeyPinToStrtRmnAtmp
constexpr int kPinWanted = 1;
constexpr int kPinAccepted = 3;
constexpr int kPinIncorrect = 5;
constexpr int kPinLockedOut = 6;
const std::vector<int> kSamplePin = {1, 2, 3, 4};

bool Deliver(std::uint16_t status, std::int32_t value) {
    vdata::signal_value decoded;
    if (!vz::catalogue::MakeSignalValue(status, value, decoded)) return false;
    decoded.status = vdata::kStatusValid;
    return vdata::link_detail::DeliverDecoded(decoded);
}

void PostPin(const vdata::signal_set_value& set) {
    if (set.set_id != kPinSet || vdata::SendingNoAction()) return;
    std::vector<int> digits(6, kNoDigit);
    for (const vdata::signal_value& value : set.values)
        if (value.signal_id >= kFirstPinDigit && value.signal_id < kFirstPinDigit + 6)
            digits[value.signal_id - kFirstPinDigit] = value.asInt32();
    const auto end = std::find(digits.begin(), digits.end(), kNoDigit);
    if (end == digits.begin()) return;  // the key pad's "no digit" after a PIN
    std::vector<int> pin(digits.begin(), end);
    plix::PostToMainLoop([pin = std::move(pin)] { AnswerPin(pin); });
}

// The outlets' run: an hour added (OtltsOffPwrModeTmrAddTmReq 1, in the
// signal set the notice of the timer running out sends) gives the run 60
// minutes more, which the vehicle confirms with the next time left.
constexpr std::uint16_t kOutletsAddHour = 6700;  // OtltsOffPwrModeTmrAddTmReq
constexpr std::uint16_t kOutletsTimeLeft = 6699;  // OtltsOffPwrMdTmrRmnVal, minutes
constexpr int kOutletsHourAdded = 60;

void PostAddedHour(std::uint16_t request, std::int32_t value) {
    if (request != kOutletsAddHour || value != 1 || vdata::SendingNoAction()) return;
    plix::PostToMainLoop([] {
        const std::int32_t left = OtltsOffPwrMdTmrRmnVal.value() + kOutletsHourAdded;
        Log().log("answered an hour added to the outlets' run: minutes left", left);
        if (Deliver(kOutletsTimeLeft, left)) Installed().answered[kOutletsTimeLeft] = left;
    });
}

// Attempts given back (the count raised by hand) end a lock-out: the vehicle
// asks for the PIN again.
void EndLockOutOnAttemptsBack() {
    if (static_cast<int>(VirtKeyPinToStrtScrnReq.value()) != kPinLockedOut) return;
    if (VirtKeyPinToStrtRmnAtmp.value() <= 0) return;
    Log().log("attempts given back: the PIN is asked for again");
    Deliver(kPinRequest, kPinWanted);
}

}  // namespace

bool AnswerPin(const std::vector<int>& digits) {
    if (digits == kSamplePin) {
        Log().log("answered a PIN: accepted");
        return Deliver(kPinRequest, kPinAccepted);
    }
    const int left = std::max(static_cast<int>(VirtKeyPinToStrtRmnAtmp.value()) - 1, 0);
    Log().log("answered a PIN: wrong, attempts left", left);
    const bool counted = Deliver(kPinAttemptsLeft, left);
    return Deliver(kPinRequest, left > 0 ? kPinIncorrect : kPinLockedOut) && counted;
}

bool AnswerVehicleRequest(std::uint16_t requestId, std::int32_t value) {
    bool answered = false;
    for (const Response& response : kResponses)
        if (response.request == requestId && (response.value == value || response.kind == Answer::Same))
            answered = SetStatus(response, value) || answered;
    return answered;
}

std::map<std::uint16_t, std::int32_t> VehicleControlsAnswers() { return Installed().answered; }

bool ReportVehicleStatuses(const std::map<std::uint16_t, std::int32_t>& statuses) {
    bool delivered = true;
    for (const auto& [status, value] : statuses) {
        if (!Deliver(status, value)) {
            delivered = false;
            continue;
        }
        Installed().answered[status] = value;
    }
    return delivered;
}

void InstallVehicleControlsSim() {
    State& state = Installed();
    if (state.signalTap != 0) return;
    state.signalTap = AddSignalTap([](const vdata::signal_value& value) {
        Post(value.signal_id, value.asInt32());
        PostAddedHour(value.signal_id, value.asInt32());
    });
    state.setTap = AddSignalSetTap([](const vdata::signal_set_value& set) {
        for (const vdata::signal_value& value : set.values) {
            Post(value.signal_id, value.asInt32());
            PostAddedHour(value.signal_id, value.asInt32());
        }
        PostPin(set);
    });
    state.attemptsBinding = VirtKeyPinToStrtRmnAtmp.bind(&EndLockOutOnAttemptsBack);
}

void UninstallVehicleControlsSim() {
    State& state = Installed();
    RemoveSignalTap(state.signalTap);
    RemoveSignalSetTap(state.setTap);
    if (state.attemptsBinding != nullptr) VirtKeyPinToStrtRmnAtmp.unbind(state.attemptsBinding);
    state = State{};
}

}  // namespace vz::csm

#include "simulator/vehicle_controls_sim.h"

#include <map>

#include "app/event_loop.h"
#include "app/log.h"
#include "simulator/send_taps.h"
#include "vehicle/catalogue/SignalSender.h"
#include "vehicle/link/signal_decoder.h"
#include "vehicle/link/vdata_client.h"

namespace vz::csm {

namespace {

namespace vdata = vz::inc::vdata;

enum class Answer { Set, Toggle, Same };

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
    vdata::signal_value decoded;
    if (!vz::catalogue::MakeSignalValue(response.status, status, decoded)) return false;
    decoded.status = vdata::kStatusValid;
    if (!vdata::link_detail::DeliverDecoded(decoded)) return false;
    Installed().answered[response.status] = status;
    Log().log("answered", response.request, response.value, "with", response.status, status);
    return true;
}

}  // namespace

bool AnswerVehicleRequest(std::uint16_t requestId, std::int32_t value) {
    bool answered = false;
    for (const Response& response : kResponses)
        if (response.request == requestId && (response.value == value || response.kind == Answer::Same))
            answered = SetStatus(response, value) || answered;
    return answered;
}

void InstallVehicleControlsSim() {
    State& state = Installed();
    if (state.signalTap != 0) return;
    state.signalTap = AddSignalTap([](const vdata::signal_value& value) { Post(value.signal_id, value.asInt32()); });
    state.setTap = AddSignalSetTap([](const vdata::signal_set_value& set) {
        for (const vdata::signal_value& value : set.values) Post(value.signal_id, value.asInt32());
    });
}

void UninstallVehicleControlsSim() {
    State& state = Installed();
    RemoveSignalTap(state.signalTap);
    RemoveSignalSetTap(state.setTap);
    state = State{};
}

}  // namespace vz::csm

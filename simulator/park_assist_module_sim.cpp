#include "simulator/park_assist_module_sim.h"

#include <functional>
#include <utility>

#include "app/event_loop.h"
#include "app/log.h"
#include "plix/binding/vdata_enums.h"
#include "plix/binding/vdata_pool.h"
#include "vehicle/link/vdata_client.h"

namespace vz::csm {

namespace {

namespace vdata = vz::inc::vdata;

constexpr std::uint16_t kButtonSelection = 105;  // APASftBtnSeltdStatRw
constexpr std::uint16_t kFocusRequest = 114;     // APAWI_FcsReq
constexpr std::uint16_t kStatus = 116;           // APAWI_WrnIndReq
constexpr int kFocusApa = 2;
constexpr int kStatusParkDrawer = 61;

using Sender = std::function<vdata::vdata_status(const vdata::signal_value&)>;

struct State {
    bool installed = false;
    Sender earlier;
};

State& Installed() {
    static State state;
    return state;
}

template <typename Value>
plix::VDataPool<Value, 0>* Pool(std::uint16_t id) {
    return plix::VDataPool<Value, 0>::registry().lookup(id);
}

// The module's answer to the park-assist selection.
void AnswerSelection() {
    auto* focus = Pool<vdata::APAWI_FcsReq>(kFocusRequest);
    auto* status = Pool<vdata::APAWI_WrnIndReq>(kStatus);
    if (focus == nullptr || status == nullptr) return;
    if (static_cast<int>(focus->value()) == kFocusApa) return;  // park assist is on already
    plix::Logger("ParkAssistModuleSim").log("park assist selected: the park drawer");
    // The status first: the focus request then opens park assist on it.
    status->set(static_cast<vdata::APAWI_WrnIndReq>(kStatusParkDrawer));
    focus->set(static_cast<vdata::APAWI_FcsReq>(kFocusApa));
}

}  // namespace

void InstallParkAssistModuleSim() {
    State& state = Installed();
    if (state.installed) return;
    auto& hooks = vdata::link_detail::SendHooks();
    state.earlier = hooks.signal;
    state.installed = true;
    hooks.signal = [earlier = state.earlier](const vdata::signal_value& value) {
        if (value.signal_id == kButtonSelection && value.asInt32() == 1) plix::PostToMainLoop(&AnswerSelection);
        return earlier ? earlier(value) : vdata::kVDataOk;
    };
}

void UninstallParkAssistModuleSim() {
    State& state = Installed();
    if (!state.installed) return;
    vdata::link_detail::SendHooks().signal = std::move(state.earlier);
    state.earlier = nullptr;
    state.installed = false;
}

}  // namespace vz::csm

#include "simulator/park_assist_module_sim.h"

#include "app/event_loop.h"
#include "app/log.h"
#include "plix/binding/vdata_enums.h"
#include "plix/binding/vdata_pool.h"
#include "simulator/send_taps.h"
#include "vehicle/link/vdata_client.h"

namespace vz::csm {

namespace {

namespace vdata = vz::inc::vdata;

constexpr std::uint16_t kButtonSelection = 105;  // APASftBtnSeltdStatRw
constexpr std::uint16_t kFocusRequest = 114;     // APAWI_FcsReq
constexpr std::uint16_t kStatus = 116;           // APAWI_WrnIndReq
constexpr int kFocusApa = 2;
constexpr int kStatusParkDrawer = 61;

int& Tap() {
    static int tap = 0;
    return tap;
}

template <typename Value>
plix::VDataPool<Value, 0>* Pool(std::uint16_t id) {
    return plix::VDataPool<Value, 0>::registry().lookup(id);
}

// The module's answer to the park-assist button: it starts park assist, or
// ends the park assist that runs.
void AnswerSelection() {
    auto* focus = Pool<vdata::APAWI_FcsReq>(kFocusRequest);
    auto* status = Pool<vdata::APAWI_WrnIndReq>(kStatus);
    if (focus == nullptr || status == nullptr) return;
    const plix::Logger log("ParkAssistModuleSim");
    if (static_cast<int>(focus->value()) == kFocusApa) {
        log.log("park assist deselected: the display goes back");
        // The focus first: the head unit leaves park assist on it, and the
        // status that follows belongs to no park assist.
        focus->set(static_cast<vdata::APAWI_FcsReq>(0));
        status->set(static_cast<vdata::APAWI_WrnIndReq>(0));
        return;
    }
    log.log("park assist selected: the park drawer");
    // The status first: the focus request then opens park assist on it.
    status->set(static_cast<vdata::APAWI_WrnIndReq>(kStatusParkDrawer));
    focus->set(static_cast<vdata::APAWI_FcsReq>(kFocusApa));
}

}  // namespace

void InstallParkAssistModuleSim() {
    if (Tap() != 0) return;
    Tap() = AddSignalTap([](const vdata::signal_value& value) {
        if (value.signal_id == kButtonSelection && value.asInt32() == 1) plix::PostToMainLoop(&AnswerSelection);
    });
}

void UninstallParkAssistModuleSim() {
    RemoveSignalTap(Tap());
    Tap() = 0;
}

}  // namespace vz::csm

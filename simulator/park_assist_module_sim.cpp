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
constexpr std::uint16_t kHeadUnitFocus = 87;     // APAFcStatCSM
constexpr std::uint16_t kFocusRequest = 114;     // APAWI_FcsReq
constexpr std::uint16_t kStatus = 116;           // APAWI_WrnIndReq
constexpr int kFocusApa = 2;
constexpr int kStatusParkDrawer = 61;

int& Tap() {
    static int tap = 0;
    return tap;
}

// Whether the head unit shows park assist, as its focus status last said.
bool& HeadUnitShowsParkAssist() {
    static bool shows = false;
    return shows;
}

template <typename Value>
plix::VDataPool<Value, 0>* Pool(std::uint16_t id) {
    return plix::VDataPool<Value, 0>::registry().lookup(id);
}

// The module's answer to the park-assist button: it ends the park assist the
// head unit shows, or starts park assist.
void AnswerSelection() {
    auto* focus = Pool<vdata::APAWI_FcsReq>(kFocusRequest);
    auto* status = Pool<vdata::APAWI_WrnIndReq>(kStatus);
    if (focus == nullptr || status == nullptr) return;
    const plix::Logger log("ParkAssistModuleSim");
    if (HeadUnitShowsParkAssist()) {
        log.log("park assist deselected: the display goes back");
        // The focus first: the head unit leaves park assist on it, and the
        // status that follows belongs to no park assist.
        focus->set(static_cast<vdata::APAWI_FcsReq>(0));
        status->set(static_cast<vdata::APAWI_WrnIndReq>(0));
        return;
    }
    log.log("park assist selected: the park drawer");
    // The status first: the focus request then opens park assist on it, or,
    // asked for still (a manoeuvre ended at status 0), the status does.
    status->set(static_cast<vdata::APAWI_WrnIndReq>(kStatusParkDrawer));
    focus->set(static_cast<vdata::APAWI_FcsReq>(kFocusApa));
}

}  // namespace

void InstallParkAssistModuleSim() {
    if (Tap() != 0) return;
    HeadUnitShowsParkAssist() = false;
    // In the order the head unit sent them, on the main loop.
    Tap() = AddSignalTap([](const vdata::signal_value& value) {
        const std::int32_t sent = value.asInt32();
        if (value.signal_id == kButtonSelection && sent == 1)
            plix::PostToMainLoop(&AnswerSelection);
        else if (value.signal_id == kHeadUnitFocus)
            plix::PostToMainLoop([sent] { HeadUnitShowsParkAssist() = sent != 0; });
    });
}

void UninstallParkAssistModuleSim() {
    RemoveSignalTap(Tap());
    Tap() = 0;
}

}  // namespace vz::csm

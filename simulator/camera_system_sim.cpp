#include "simulator/camera_system_sim.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "app/event_loop.h"
#include "app/log.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/vdata_enums.h"
#include "vehicle/link/vdata_client.h"
#include "vehicle/link/vdata_handler.h"

namespace vz::csm {

namespace {

namespace vdata = vz::inc::vdata;

constexpr std::uint16_t kViewportSelection = 5195;  // VwgVwprtSeltn
constexpr std::int32_t kRearStandard = 5;

// The viewports of the views the camera system has: front perspective,
// overhead and side; rear perspective, overhead, side and hitch; the bowl;
// the rear trailer; the cargo bed.
constexpr std::int32_t kViewports[] = {1, 3, 4, 5, 7, 8, 9, 12, 14, 20};

using Sender = std::function<vdata::vdata_status(const vdata::signal_value&)>;

struct State {
    bool installed = false;
    Sender earlier;
};

State& Installed() {
    static State state;
    return state;
}

bool VideoProcessingCamera() {
    const std::int32_t presence = VDataHandler::rearVisionPresence();
    return presence == 2 || presence == 3;
}

// The views' buttons are present and available; the rear standard view is
// on the camera.
void ReportViews() {
    if (!VideoProcessingCamera()) return;
    plix::Logger("CameraSystemSim").log("the camera system reports its views");
    const std::initializer_list<plix::Bindable<bool>*> views = {
        &VwgCtlBtnPrsncFrtPrspctv, &VwgCtlBtnPrsncFrtOvrhd, &VwgCtlBtnPrsncSdFwd, &VwgCtlBtnPrsncRrPrspctv,
        &VwgCtlBtnPrsncRrOvrhd, &VwgCtlBtnPrsncSdRwd, &VwgCtlBtnPrsncRrHtch, &VwgCtlBtnPrsncBowl,
        &VwgCtlBtnPrsncCrgBed, &VCBA_FrtPrspctvActv, &VCBA_FrtOvrhdActv, &VCBA_SdFrwdActv, &VCBA_RrPrspctvActv,
        &VCBA_RrOvrhdActv, &VCBA_SdRrwdActv, &VCBA_RrHtchActv, &VCBA_BowlActv, &VCBA_CrgBedActv,
        &VpeMessage1010, &VpeMessage1035};
    for (plix::Bindable<bool>* item : views) item->set(true);
    VwgVwprtSts.set(static_cast<vdata::VwgVwprtSts>(kRearStandard));
}

}  // namespace

bool AnswerViewportSelection(std::int32_t viewport) {
    if (!VideoProcessingCamera()) return false;
    if (std::find(std::begin(kViewports), std::end(kViewports), viewport) == std::end(kViewports)) return false;
    VwgVwprtSts.set(static_cast<vdata::VwgVwprtSts>(viewport));
    return true;
}

void InstallCameraSystemSim() {
    State& state = Installed();
    if (state.installed) return;
    auto& hooks = vdata::link_detail::SendHooks();
    state.earlier = hooks.signal;
    state.installed = true;
    hooks.signal = [earlier = state.earlier](const vdata::signal_value& value) {
        if (value.signal_id == kViewportSelection) {
            const std::int32_t viewport = value.asInt32();
            plix::PostToMainLoop([viewport] { AnswerViewportSelection(viewport); });
        }
        return earlier ? earlier(value) : vdata::kVDataOk;
    };
    // After the start-up has read the calibration's camera type.
    plix::PostToMainLoop(&ReportViews);
}

void UninstallCameraSystemSim() {
    State& state = Installed();
    if (!state.installed) return;
    vdata::link_detail::SendHooks().signal = std::move(state.earlier);
    state.earlier = nullptr;
    state.installed = false;
}

}  // namespace vz::csm

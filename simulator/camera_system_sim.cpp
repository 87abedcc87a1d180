#include "simulator/camera_system_sim.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "app/event_loop.h"
#include "app/log.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/vdata_enums.h"
#include "plix/binding/bindable_data_pool.h"
#include "plix/binding/pools/camera_pool_types.h"
#include "simulator/send_taps.h"
#include "vehicle/link/rvs_lin_adapters.h"
#include "vehicle/link/vdata_client.h"
#include "vehicle/link/vdata_handler.h"
#include "vehicle/link/vpe_message_queues.h"

namespace vz::csm {

namespace {

namespace vdata = vz::inc::vdata;

// The selections as vehicle signals (camera type 2) and as camera-manager
// messages (type 3).
constexpr std::uint16_t kViewportSelection = 5195;  // VwgVwprtSeltn
constexpr std::uint16_t kTopDownSelection = 5200;   // VwgVwprtTopDnVwSeltn
constexpr std::uint16_t kFront360Switch = 1400;     // Frt360CamSwAct
constexpr std::uint16_t kBowlAngleSelection = 5153; // VwgBowlVwAngSeltn
constexpr std::int32_t kVpeViewportSelection = 11;
constexpr std::int32_t kVpeTopDownSelection = 13;
constexpr std::int32_t kVpeFront360Switch = 10;
constexpr std::int32_t kSwitchPress = 1;  // 0 is "no action"
constexpr std::uint32_t kSupportViewItem = 16642;
constexpr int kSupportViewNone = 5;
constexpr std::int32_t kTopDownPress = 2;  // 1 is "no request"
constexpr std::int32_t kRearStandard = 5;
constexpr std::int32_t kBowlAngleStep = 45;

// The viewports of the views the camera system has: front perspective,
// overhead and side; rear perspective, overhead, side and hitch; the bowl;
// the cargo bed.
constexpr std::int32_t kViewports[] = {1, 3, 4, 5, 7, 8, 9, 12, 20};

// The trailer's views, each while the camera manager reports it available:
// rear (the one the system reports itself), side, combined, inside,
// transparent.
bool TrailerViewAvailable(std::int32_t viewport) {
    const std::pair<std::int32_t, const plix::Bindable<bool>*> trailer[] = {
        {14, &VpeMessage1035}, {16, &VpeMessage1041}, {17, &VpeMessage1042},
        {18, &VpeMessage1037}, {19, &VpeMessage1043}};
    for (const auto& [view, available] : trailer)
        if (view == viewport) return available->value();
    return false;
}

struct State {
    int signalTap = 0;
    int vpeTap = 0;
    plix::Bindable<vz::csm::eRVCCameraSupportView>* supportView = nullptr;
    plix::Bindable<vz::csm::eRVCCameraSupportView>::Handle supportViewHandle = nullptr;
};

State& Installed() {
    static State state;
    return state;
}

const plix::Logger& CameraLog() {
    static const plix::Logger logger("CameraSystemSim");
    return logger;
}

bool VideoProcessingCamera() {
    const std::int32_t presence = VDataHandler::rearVisionPresence();
    return presence == 2 || presence == 3;
}

// The views' buttons (and the top-down button) are present and available;
// the rear standard view is on the camera.
void ReportViews() {
    if (!VideoProcessingCamera()) return;
    CameraLog().log("the camera system reports its views");
    const std::initializer_list<plix::Bindable<bool>*> views = {
        &VwgCtlBtnPrsncFrtPrspctv, &VwgCtlBtnPrsncFrtOvrhd, &VwgCtlBtnPrsncSdFwd, &VwgCtlBtnPrsncRrPrspctv,
        &VwgCtlBtnPrsncRrOvrhd, &VwgCtlBtnPrsncSdRwd, &VwgCtlBtnPrsncRrHtch, &VwgCtlBtnPrsncBowl,
        &VwgCtlBtnPrsncCrgBed, &VCBA_FrtPrspctvActv, &VCBA_FrtOvrhdActv, &VCBA_SdFrwdActv, &VCBA_RrPrspctvActv,
        &VCBA_RrOvrhdActv, &VCBA_SdRrwdActv, &VCBA_RrHtchActv, &VCBA_BowlActv, &VCBA_CrgBedActv,
        &VwgCtlBtnPrsncTopDnSrrndVw, &VwgCtlBtnAvlTopDnVwActv, &VpeMessage1010, &VpeMessage1035};
    for (plix::Bindable<bool>* item : views) item->set(true);
    VwgVwprtSts.set(static_cast<vdata::VwgVwprtSts>(kRearStandard));
}

}  // namespace

bool AnswerViewportSelection(std::int32_t viewport) {
    if (!VideoProcessingCamera()) return false;
    if (std::find(std::begin(kViewports), std::end(kViewports), viewport) == std::end(kViewports) &&
        !TrailerViewAvailable(viewport))
        return false;
    VwgVwprtSts.set(static_cast<vdata::VwgVwprtSts>(viewport));
    CameraLog().log("answered the viewport selection", viewport);
    return true;
}

bool AnswerBowlAngleSelection(std::int32_t angle) {
    if (!VideoProcessingCamera() || !VCBA_BowlActv.value()) return false;
    if (angle < 0 || angle >= 360 || angle % kBowlAngleStep != 0) return false;
    VwgBowlVwAngSts.set(angle);
    CameraLog().log("answered the bowl view's angle", angle);
    return true;
}

bool AnswerFront360Switch(std::int32_t value) {
    if (!VideoProcessingCamera() || value != kSwitchPress) return false;
    // The first front view the system has on offer, then the vehicle's
    // request to show the front camera, which opens the camera display.
    const std::pair<std::int32_t, const plix::Bindable<bool>*> fronts[] = {
        {1, &VCBA_FrtPrspctvActv}, {3, &VCBA_FrtOvrhdActv}, {4, &VCBA_SdFrwdActv}};
    for (const auto& front : fronts) {
        if (!front.second->value()) continue;
        VwgVwprtSts.set(static_cast<vdata::VwgVwprtSts>(front.first));
        break;
    }
    DspFrnt360CmrON.set(true);
    CameraLog().log("answered the front 360 camera switch");
    return true;
}

bool AnswerTopDownSelection(std::int32_t value) {
    if (!VideoProcessingCamera() || value != kTopDownPress || !VwgCtlBtnAvlTopDnVwActv.value()) return false;
    VwgVwprtStsTopDnVwActv.set(!VwgVwprtStsTopDnVwActv.value());
    CameraLog().log("answered the top-down view", VwgVwprtStsTopDnVwActv.value());
    return true;
}

void InstallCameraSystemSim() {
    State& state = Installed();
    if (state.signalTap != 0) return;
    // The answers go to the main loop, where the camera screens read them.
    state.signalTap = AddSignalTap([](const vdata::signal_value& value) {
        const std::int32_t selection = value.asInt32();
        if (value.signal_id == kViewportSelection)
            plix::PostToMainLoop([selection] { AnswerViewportSelection(selection); });
        else if (value.signal_id == kTopDownSelection)
            plix::PostToMainLoop([selection] { AnswerTopDownSelection(selection); });
        else if (value.signal_id == kFront360Switch)
            plix::PostToMainLoop([selection] { AnswerFront360Switch(selection); });
        else if (value.signal_id == kBowlAngleSelection)
            plix::PostToMainLoop([selection] { AnswerBowlAngleSelection(selection); });
    });
    // A connected camera manager (the simulator's "Vpe Messages" panel among
    // them) answers its own requests; the panel leaves the front 360 camera
    // switch to the camera system, as the vehicle does.
    state.vpeTap = AddVpeTap([](std::int32_t type, std::int32_t value) {
        const bool ownPanel = CameraMgrSim::instance().ownManagerPanelOpen();
        if (type == kVpeFront360Switch && (!IsVpeConnected() || ownPanel)) {
            plix::PostToMainLoop([value] { AnswerFront360Switch(value); });
            return;
        }
        if (IsVpeConnected()) return;
        if (type == kVpeViewportSelection)
            plix::PostToMainLoop([value] { AnswerViewportSelection(value); });
        else if (type == kVpeTopDownSelection)
            plix::PostToMainLoop([value] { AnswerTopDownSelection(value); });
    });
    // The front camera's request ends when the camera display closes.
    using SupportViews = plix::BindableDataPool<eRVCCameraSupportView>;
    state.supportView = SupportViews::registry().lookup(kSupportViewItem);
    if (state.supportView != nullptr) {
        auto* item = state.supportView;
        state.supportViewHandle = item->bind([item] {
            if (static_cast<int>(item->value()) == kSupportViewNone && DspFrnt360CmrON.value())
                DspFrnt360CmrON.set(false);
        });
    }
    // After the start-up has read the calibration's camera type.
    plix::PostToMainLoop(&ReportViews);
}

void UninstallCameraSystemSim() {
    State& state = Installed();
    RemoveSignalTap(state.signalTap);
    RemoveVpeTap(state.vpeTap);
    if (state.supportView != nullptr) state.supportView->unbind(state.supportViewHandle);
    state = State{};
}

}  // namespace vz::csm

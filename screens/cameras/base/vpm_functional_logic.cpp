/*
 * Reacts to gear, speed, viewport, tow-video and parking items by opening or closing the camera
 * display, and reports camera and parking availability to the camera system and the data server.
 * The constructor wires each item to its handler; the handlers then read the other items they need
 * at that moment. Single availability items are folded into four group items, whose own bindings
 * drive the unavailable state and the error icon. Closing after a video request ends may wait for
 * a tick-driven delay, whose timer and HysteresisTimerPending flag are shared by several methods.
 */
#include "screens/cameras/base/vpm_functional_logic.h"

#include <atomic>

#include "app/calibration/calibration_wrapper.h"
#include "app/log.h"
#include "hmi/controller/vehicle_display_handler.h"
#include "plix/binding/app_context.h"
#include "plix/binding/pools/pools_group2.h"
#include "screens/cameras/base/camera_events.h"
#include "screens/cameras/base/camera_items.h"
#include "services/hmi_services.h"
#include "vehicle/catalogue/SignalSender.h"
#include "vehicle/link/camera_requests.h"
#include "vehicle/link/hmi_data_server.h"
#include "vehicle/link/vpe_message_queues.h"

namespace vz::csm {

namespace {

const plix::Logger kVpmFunctionalLogicLog("VpmFunctionalLogic");

constexpr std::uint32_t kViewportSelection = 5195;  // VwgVwprtSeltn
constexpr std::uint16_t kNoAction = 23;
constexpr int kSupportViewVpm = 7;
constexpr std::uint32_t kTickMs = 20;

int Rvs() { return static_cast<int>(RvsType.value()); }
bool SmartTow() { return DispSmrtTowVidOn.value(); }
bool Front360() { return DspFrnt360CmrON.value(); }

// A copy of CameraUnavailable that CamerasUnavailable() can read from another thread. It is
// written before the item, so a callback on the item already finds the new value here.
std::atomic<bool> gCamerasUnavailable{false};

void SetCameraUnavailable(bool unavailable) {
    gCamerasUnavailable = unavailable;
    CameraUnavailable.set(unavailable);
}

void OpenCameraDisplay() { SendVpeEvent(0, 0); }

}  // namespace

bool CamerasUnavailable() { return gCamerasUnavailable.load(); }

VpmFunctionalLogic::VpmFunctionalLogic() {
    constexpr int kChange = 0;
    constexpr int kEverySet = 0x100;
    bind([this]() { handleFromReverse(); }, kChange, VwgVwprtReq);
    bind([this]() { handleFromHome(); }, kChange, DispSmrtTowVidOn);
    bind([this]() { handleFromHome(); }, kChange, DspFrnt360CmrON);
    bind([this]() { onCameraVideoRequestChanged(); }, kChange, DspFrnt360CmrON);
    bind([this]() { onCameraVideoRequestChanged(); }, kChange, DispSmrtTowVidOn);
    bind([this]() { checkSpeedThresholds(); }, kChange, VSADP_VehSpdAvgDrvnAuth);
    bind([this]() { checkSpeedThresholds(); }, kEverySet, RES_VEHICLEGEAR_INFO);
    bind([this]() { checkSpeedThresholds(); }, kEverySet, SUM_VSADP_VehSpdAvgDrvnAuth_Av);
    bind([this]() { checkSpeedThresholds(); }, kEverySet, SUM_VSADP_VehSpdAvgDrvnAuth_LcFA);
    bind([this]() { checkSpeedThresholds(); }, kEverySet, SUM_VSANDP_VehSpdAvgNDrvnAuth_Av);
    bind([this]() { onGearStateUpdate(); }, kChange, RES_VEHICLEGEAR_INFO);
    bind([this]() { openCameraApp(); }, kChange, CurbVwFtrActvReq);
    bind([this]() { updateCargoBedAvailability(); }, kEverySet, VpeMessage1036);
    bind([this]() { sendApaStatusToVpe(); }, kEverySet, ApaAvailable);
    bind([this]() { sendApaStatusToVpe(); }, kEverySet, VpeLinkEvent);
    // Called once by hand, since the bindings above wait for a change; the camera system thus
    // learns the state at start-up. The data server gets its first messages the same way below.
    sendApaStatusToVpe();
    bind([this]() { sendAvailabilityToFcc(); }, kChange, ApaAvailable);
    bind([this]() { sendAvailabilityToFcc(); }, kChange, CameraAvailableStatus);
    sendAvailabilityToFcc();
    for (auto* item : {&VCBA_FrtPrspctvActv, &VCBA_FrtOvrhdActv, &VCBA_SdFrwdActv})
        bind([this]() { updateFrontAvailability(); }, kEverySet, *item);
    for (auto* item : {&VCBA_RrPrspctvActv, &VCBA_RrOvrhdActv, &VCBA_SdRrwdActv, &VCBA_RrHtchActv})
        bind([this]() { updateRearAvailability(); }, kEverySet, *item);
    for (auto* item : {&VpeMessage1035, &VpeMessage1041, &VpeMessage1037, &VpeMessage1042, &VpeMessage1043})
        bind([this]() { updateTrailerAvailability(); }, kEverySet, *item);
    // Second stage of the chain: the group handlers above set these four items, and setting them
    // runs the overall decision. A new group needs an entry here and a term in
    // updateCameraUnavailable.
    for (auto* item : {&FrontAvailability, &RearAvailability, &TrailerAvailability, &CargoBedAvailability})
        bind([this]() { updateCameraUnavailable(); }, kEverySet, *item);
    bind([this]() { updateCameraUnavailable(); }, kEverySet, Data_VPM_RES_CAMERA_SUPPORT_VIEW);
    bind([this]() { closeCameraWhenIdle(); }, kChange, RES_VEHICLEGEAR_INFO);
    bind([this]() { closeCameraWhenIdle(); }, kChange, Data_VPM_RES_CAMERA_SUPPORT_VIEW);
    bind([this]() { closeCameraWhenIdle(); }, kChange, DspFrnt360CmrON);
    bind([this]() { closeCameraWhenIdle(); }, kChange, DispSmrtTowVidOn);
    mRvsOnHysteresis = plix::CalibrationWrapper::instance().getUnsignedInt("RVS_ON_HYSTERESIS");
}

VpmFunctionalLogic::~VpmFunctionalLogic() {
    // This callback was bound on TickCounter directly rather than through bind(), so it is removed
    // by its own handle. It captures this and must not outlive the object.
    if (mTimer != nullptr) TickCounter.unbind(mTimer);
    mTimer = nullptr;
    unbindAll();
}

void VpmFunctionalLogic::handleFromReverse() {
    const int request = VwgVwprtReq.value();
    // 0 means no match and nothing is sent. Gear 3 with request 5 and support view 7 sends 5; gear
    // 2 with request 1 and the front 360 video on sends 1.
    int selection = 0;
    if (Gear() == 3 && request == 5 && SupportView() == kSupportViewVpm)
        selection = 5;
    else if (Gear() == 2 && request == 1 && Front360())
        selection = 1;
    if (selection == 0) {
        kVpmFunctionalLogicLog.log("handleFromReverse::Do Nothing::view_port_type = ", selection);
        return;
    }
    if (SendSignalShortValue(kViewportSelection, static_cast<std::uint16_t>(selection)) != 0)
        kVpmFunctionalLogicLog.log("handleFromReverse: Sending signal failed", kViewportSelection);
}

void VpmFunctionalLogic::handleFromHome() {
    // True when exactly one of the two videos is on. With both off or both on, kNoAction goes out
    // as the viewport selection instead.
    if (SmartTow() != Front360()) {
        OpenCameraDisplay();
        return;
    }
    if (SendSignalShortValue(kViewportSelection, kNoAction) != 0)
        kVpmFunctionalLogicLog.log("handleFromHome: Sending signal failed", kViewportSelection);
}

void VpmFunctionalLogic::onCameraVideoRequestChanged() {
    kVpmFunctionalLogicLog.log("DispSmrtTowVidOn : ", SmartTow());
    kVpmFunctionalLogicLog.log("DspFrnt360CmrON : ", Front360());
    // The display stays as it is while a video is still requested, no view is up, the gear is
    // reverse or parking assistance is available.
    if (SmartTow() || Front360() || SupportView() == kSupportViewNone || Gear() == kGearReverse ||
        ApaAvailable.value())
        return;
    if (Rvs() == RvcType_VpmSignals) {
        // While this is true closeCameraWhenIdle leaves the display open, which lets the delay run
        // its course.
        HysteresisTimerPending.set(true);
        // A further change during the wait starts it anew. Without this the old callback would
        // stay bound after its handle was overwritten below.
        ClearScreenTimer();
        mStartTick = TickCounter.value();
        mTimer = TickCounter.bind([this]() { onHysteresisTick(TickCounter.value()); }, false, false);
    } else if (Rvs() == RvcType_VpmCameraManager) {
        CloseCameraDisplay();
    }
}

void VpmFunctionalLogic::onHysteresisTick(std::uint32_t tickCount) {
    const std::uint64_t elapsedMs = static_cast<std::uint64_t>(tickCount - mStartTick) * kTickMs;
    // Computed in 64 bits: a large calibration must not wrap.
    const std::uint64_t limitMs = static_cast<std::uint64_t>(mRvsOnHysteresis) * 32u;
    // The limit itself does not count as elapsed. A calibration of 10 gives 320 ms; 16 ticks make
    // exactly 320 and wait on, the 17th makes 340 and goes ahead.
    if (elapsedMs <= limitMs) return;
    // Read again because a video may have been requested or reverse engaged during the wait; the
    // display then stays open.
    if (!SmartTow() && !Front360() && Gear() != kGearReverse) {
        CloseCameraDisplay();
        HysteresisTimerPending.set(false);
    }
    ClearScreenTimer();
}

void VpmFunctionalLogic::ClearScreenTimer() {
    if (mTimer == nullptr) return;
    // The second list is searched only if the first did not hold the callback and the function
    // table still knows it as live.
    const bool removed = TickCounter.callBacks.remove(mTimer) ||
                         (plix::FunctionTable::isLive(mTimer) && TickCounter.noDataChangeCallBacks.remove(mTimer));
    TickCounter.onUnbind(mTimer);
    // Cleared even when neither list held the callback, so a repeated call returns at the top.
    mTimer = nullptr;
    if (!removed) kVpmFunctionalLogicLog.log("ClearScreenTimer failed");
}

void VpmFunctionalLogic::onGearStateUpdate() {
    // Gear state 0 is handled like the end of a video request, with the same guards and, for
    // RvcType_VpmSignals, the same delay.
    if (Gear() == 0) onCameraVideoRequestChanged();
}

void VpmFunctionalLogic::checkSpeedThresholds() {
    const int available = SUM_VSADP_VehSpdAvgDrvnAuth_Av.value();
    const int lcfa = SUM_VSADP_VehSpdAvgDrvnAuth_LcFA.value();
    const int nonDriven = SUM_VSANDP_VehSpdAvgNDrvnAuth_Av.value();
    kVpmFunctionalLogicLog.log("SUM_VSADP_VehSpdAvgDrvnAuth_Av : ", available);
    kVpmFunctionalLogicLog.log("SUM_VSADP_VehSpdAvgDrvnAuth_LcFA : ", lcfa);
    kVpmFunctionalLogicLog.log("SUM_VSANDP_VehSpdAvgNDrvnAuth_Av : ", nonDriven);
    if (Gear() != 1 && Gear() != 2) return;
    if (SupportView() == kSupportViewNone || Rvs() == RvcType_Standard) return;
    const float limit = static_cast<float>(VehicleDisplayHandler::instance().getRvsDisableHysteresisSpeed());
    // Smart tow lifts the speed limit but not the signal checks below, which can still close the
    // display. A speed equal to the limit does not close it.
    if (!SmartTow() && VSADP_VehSpdAvgDrvnAuth.value() > limit) {
        CloseCameraDisplay();
        return;
    }
    if (available == 2 || lcfa == 1 || nonDriven == 2) CloseCameraDisplay();
}

void VpmFunctionalLogic::closeCameraWhenIdle() {
    if (Gear() != kGearReverse && SupportView() == kSupportViewVpm && !SmartTow() && !Front360() &&
        !HysteresisTimerPending.value())
        CloseCameraDisplay();
}

void VpmFunctionalLogic::openCameraApp() {
    const int request = static_cast<int>(CurbVwFtrActvReq.value());
    kVpmFunctionalLogicLog.log("CurbVwFtrActvReq : ", request);
    const std::int32_t current = AppContext::instance().getCurrentApp();
    // Goes on only for request 0, and not when the camera application is already in front.
    if (request != 0 || current == kAppCamera) {
        kVpmFunctionalLogicLog.log("openCameraApp::Do nothing::Data_VPM_RVC_CAMERA_LAUNCH = , CurrentApp = ", request,
                                   current);
        return;
    }
    if (ApaAvailable.value()) return;
    if (Rvs() == RvcType_VpmSignals || Rvs() == RvcType_VpmCameraManager)
        VpmRequest::sendFront360CameraSwitch(1);
    else
        OpenCameraDisplay();
}

void VpmFunctionalLogic::updateFrontAvailability() {
    FrontAvailability.set(VCBA_FrtPrspctvActv.value() || VCBA_FrtOvrhdActv.value() || VCBA_SdFrwdActv.value());
}

void VpmFunctionalLogic::updateRearAvailability() {
    RearAvailability.set(VCBA_RrPrspctvActv.value() || VCBA_RrOvrhdActv.value() || VCBA_SdRrwdActv.value() ||
                         VCBA_RrHtchActv.value());
}

void VpmFunctionalLogic::updateTrailerAvailability() {
    TrailerAvailability.set(VpeMessage1035.value() || VpeMessage1041.value() || VpeMessage1037.value() ||
                            VpeMessage1042.value() || VpeMessage1043.value());
}

void VpmFunctionalLogic::updateCargoBedAvailability() { CargoBedAvailability.set(VpeMessage1036.value()); }

void VpmFunctionalLogic::updateCameraUnavailable() {
    kVpmFunctionalLogicLog.log("Front Availability : ", static_cast<int>(FrontAvailability.value()));
    kVpmFunctionalLogicLog.log("Rear Availability : ", static_cast<int>(RearAvailability.value()));
    kVpmFunctionalLogicLog.log("Trailer Availability : ", static_cast<int>(TrailerAvailability.value()));
    kVpmFunctionalLogicLog.log("CargoBed Availability : ", static_cast<int>(CargoBedAvailability.value()));
    const int view = SupportView();
    const bool none = !FrontAvailability.value() && !RearAvailability.value() && !TrailerAvailability.value() &&
                      !CargoBedAvailability.value();
    // With no group available, support view 7 counts as unavailable only for the camera manager
    // type; views 0 to 2 never do. One available group is enough to clear both the state and the
    // icon.
    if (none && view > 2 && (view != kSupportViewVpm || Rvs() == RvcType_VpmCameraManager)) {
        SetCameraUnavailable(true);
        CameraErrorIconVisible.set(true);
    } else {
        CameraErrorIconVisible.set(false);
        SetCameraUnavailable(false);
    }
    // Must come last to override the icon set above; the unavailable state itself stays as
    // decided.
    if (view == kSupportViewNone) CameraErrorIconVisible.set(false);
}

void VpmFunctionalLogic::sendApaStatusToVpe() { VpmRequest::sendApaAvailable(ApaAvailable.value() ? 1 : 0); }

void VpmFunctionalLogic::sendAvailabilityToFcc() {
    vz::odi::HmiDataServer& server = HmiServices::instance().dataServer();
    // Both states are sent whichever one changed, so each update carries the full pair: camera
    // available without parking assistance gives 0x10, then 0x13.
    server.sendMessage(static_cast<vz::odi::FccMsg>(CameraAvailableStatus.value() ? 0x10 : 0x11));
    server.sendMessage(static_cast<vz::odi::FccMsg>(ApaAvailable.value() ? 0x12 : 0x13));
}

}  // namespace vz::csm

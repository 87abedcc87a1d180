/*
 * Turns the warnings, progress and steering-icon requests of the two park-assist paths into
 * overlay items for the camera screen. Showing the screen binds these inputs to updateView and
 * requestFrontCamera and runs both; hiding it removes the bindings. updateView picks the active
 * path's warning, resets the overlay flags and lets applyWarning raise those of the warning's
 * group. requestFrontCamera works apart from this, on a pending flag that the exit-park drawer
 * sets.
 */
#include "screens/park_assist/apa_camera_view.h"

#include <cmath>

#include "app/log.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/vehicle_gear_pool.h"
#include "screens/data/data_items.h"
#include "screens/park_assist/apa_requests.h"
#include "statechart/model/events/events.h"
#include "statechart/runtime/system_model.h"
#include "vehicle/link/camera_requests.h"

namespace vz::csm {

namespace {

const plix::Logger kCameraViewLog("ics_apa_camera_view");

constexpr int kFrontPerspective = 1;

bool RemotePathActive() { return static_cast<int>(VandrelFcsReq.value()) == kRemoteFocusRequested; }

// The active path's warning: the APA path wins, 0 when neither asks.
int ActiveWarning() {
    if (IsApaFocusRequested()) return static_cast<int>(APAWI_WrnIndReq.value());
    if (RemotePathActive()) return static_cast<int>(VandrelWrnIndReq.value());
    return 0;
}

// The progress of the active path, rounded for the warning; unchanged when
// no path asks for the display.
void UpdateProgress(int warning) {
    if (IsApaFocusRequested())
        ApaManeuverProgress.set(RoundManeuverProgress(warning, APAWI_MnvrPrgs.value()));
    else if (RemotePathActive())
        ApaManeuverProgress.set(RoundManeuverProgress(warning, VandrelMnvrPrgs.value()));
}

bool OneOf(int value, std::initializer_list<int> values) {
    for (int v : values)
        if (v == value) return true;
    return false;
}

bool FrontCameraWarning(int warning) { return warning == 30 || warning == 31; }

}  // namespace

int RoundManeuverProgress(int warning, float progress) {
    // The order of the tests settles the overlaps: a negative progress gives 0 even for a finished
    // warning, so 36 with -1 gives 0, and 33 gives 0 even when the progress is 100.
    if (warning == 33 || progress < 0.0f) return 0;
    if (OneOf(warning, {32, 34, 35, 36, 37, 45, 57, 58, 65}) || progress > 100.0f) return 100;
    return static_cast<int>(std::lround(progress));
}

ics_apa_camera_view::ics_apa_camera_view() : ApaScreenLogic("7015") {}

void ics_apa_camera_view::onScreenShow() {
    bind([]() { updateView(); }, 0, VandrelWrnIndReq);
    bind([]() { updateView(); }, 0, APAWI_WrnIndReq);
    bind([]() { updateView(); }, 0, VandrelMnvrPrgs);
    bind([]() { updateView(); }, 0, APAWI_MnvrPrgs);
    bind([]() { updateView(); }, 0, VandrelAutoStrgIconReq);
    bind([]() { updateView(); }, 0, APAWI_AutoStrgIconReq);
    updateView();
    bind([this]() { refreshFocus(FocusForm::Plain); }, 1, MFC_KEYPRESS);
    ApaIsInCamera.set(true);
    bind([]() { requestFrontCamera(); }, 0, VandrelWrnIndReq);
    bind([]() { requestFrontCamera(); }, 0, APAWI_WrnIndReq);
    // The warning may already be 30 or 31 when the screen appears, with no further change to
    // trigger the bindings, so the rule also runs once directly.
    requestFrontCamera();
}

void ics_apa_camera_view::onScreenHide() {
    unbindAll();
    ApaIsInCamera.set(false);
    if (static_cast<int>(RES_VEHICLEGEAR_INFO.value()) != kGearState3) SendVpeEvent(0, 1);
}

void ics_apa_camera_view::updateView() {
    const int warning = ActiveWarning();
    // The manoeuvre screen writes ApaManeuverMessage too. While this flag is set the overlay and
    // message are left alone here; that screen clears the flag when it hides.
    if (ApaManuearActive.value()) return;
    // 34 and 35 keep the overlay flags they have.
    if (OneOf(warning, {28, 29, 30, 31, 32, 33, 36, 37, 39, 40, 41, 42, 45, 54, 55, 57, 58, 65, 66})) {
        // Cleared first so that a flag from an earlier warning does not outlive it; applyWarning
        // then raises what the new one needs. Warnings outside the list, such as 0, also keep the
        // flags.
        ApaProgressAmberShown.set(false);
        ApaProgressGreenShown.set(false);
        ApaCameraViewsShown.set(false);
    }
    ApaAutoSteeringShown.set(CalibrationRegions.value() == 2 || VandrelAutoStrgIconReq.value() == 1 ||
                             APAWI_AutoStrgIconReq.value() == 1);
    // Must come before applyWarning, which replaces 45 with 60 on the APA path; set afterwards,
    // this line would put 45 back.
    ApaManeuverMessage.set(warning);
    applyWarning(warning);
}

void ics_apa_camera_view::applyWarning(int warning) {
    if ((warning >= 28 && warning <= 33) || OneOf(warning, {57, 58, 65})) {
        UpdateProgress(warning);
        // Tests the rounded value that UpdateProgress has just stored: for warning 28, a progress
        // of 79.5 becomes 80 and shows amber, while 79.4 becomes 79 and does not.
        ApaProgressAmberShown.set(ApaManeuverProgress.value() >= 80);
    } else if ((warning >= 34 && warning <= 37) || warning == 45) {
        if (IsApaFocusRequested() && warning == 45) ApaManeuverMessage.set(60);
        UpdateProgress(warning);
        ApaProgressGreenShown.set(true);
    } else if (warning >= 39 && warning <= 42) {
        ApaCameraViewsShown.set(true);
    } else if (OneOf(warning, {54, 55, 66})) {
        GetSystemModel().sendEvent(evG_Apa_Camera_Exit::kId);
        ApaCameraViewsShown.set(true);
    } else {
        kCameraViewLog.log("No Action");
    }
}

void ics_apa_camera_view::requestFrontCamera() {
    if (!ApaFrontCameraPending.value()) return;
    // Either path's warning counts here, whether or not that path is the active one.
    if (!FrontCameraWarning(static_cast<int>(VandrelWrnIndReq.value())) &&
        !FrontCameraWarning(static_cast<int>(APAWI_WrnIndReq.value())))
        return;
    if (static_cast<int>(VwgVwprtSts.value()) != kFrontPerspective) VpmRequest::sendViewportSelection(kFrontPerspective);
    const RvcType type = RvsType.value();
    // Another camera system keeps the request pending: it is tried again at
    // the next change of either warning while the screen shows.
    if (type == RvcType_VpmSignals || type == RvcType_VpmCameraManager) {
        VpmRequest::sendFront360CameraSwitch(true);
        ApaFrontCameraPending.set(false);
    }
}

}  // namespace vz::csm

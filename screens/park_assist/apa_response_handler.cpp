/*
 * Follows the vehicle's park-assist signals and turns them into statechart events, shared items
 * and replies to the vehicle. A status change runs through onWarningIndicationChanged, which picks
 * the path, into handleApaStatus, which opens or closes the application with sendReqToVcu before
 * it raises the status's own event. mFocusFlag and mFocusReported carry the path served and the
 * focus status still standing from the opening to the close. mInReverse and mComeBackPending carry
 * a manoeuvre page across a spell in reverse until the camera has left the display.
 */
#include "screens/park_assist/apa_response_handler.h"

#include <map>

#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "hmi/controller/zerm_services.h"
#include "plix/binding/app_context.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/vehicle_gear_pool.h"
#include "screens/data/data_items.h"
#include "screens/park_assist/apa_requests.h"
#include "screens/park_assist/hmi_apa_services.h"
#include "services/hmi_services.h"
#include "statechart/model/events/events.h"
#include "statechart/runtime/system_model.h"
#include "vehicle/catalogue/SignalSender.h"
#include "vehicle/link/app_channel_adapter.h"
#include "vehicle/link/camera_requests.h"
#include "vehicle/link/susd_controller.h"

namespace vz::csm {

namespace {

const plix::Logger kResponseHandlerLog("ApaResponseHandler");

constexpr std::int32_t kAppParkAssist = 21212;
constexpr std::int32_t kAppHome = 21205;
constexpr std::uint32_t kApaFocusStatus = 87;        // APAFcStatCSM
constexpr std::uint32_t kRemoteFocusStatus = 4336;   // VexloFcsStsVCU
constexpr int kSnackbarAttribute = 525;
constexpr int kSusdStateProcessedOnClose = 19;
constexpr std::int32_t kApaCameraVpeEvent = 4613;

int RemoteFocusRequest() { return static_cast<int>(VandrelFcsReq.value()); }
int ApaStatusValue() { return static_cast<int>(APAWI_WrnIndReq.value()); }
int RemoteStatusValue() { return static_cast<int>(VandrelWrnIndReq.value()); }

void Send(std::int32_t eventId) { GetSystemModel().sendEvent(eventId); }

void SetBackgroundMode(int mode) { ApaBackgroundMode.set(mode); }

bool InReverse() { return static_cast<int>(RES_VEHICLEGEAR_INFO.value()) == kGearState3; }

// The event of a space-found status: on the APA path the spot-found event,
// else the remote-park event of variant 3, else the space-found event.
std::int32_t SpaceFoundEvent(int variant, std::int32_t apa, std::int32_t variant3, std::int32_t other) {
    if (IsApaFocusRequested()) return apa;
    return variant == kVariantRemotePark ? variant3 : other;
}

// The statuses that set the ordinary background and raise one event.
const std::map<int, std::int32_t> kScreenStatuses = {
    {1, evG_Apa_Parallel_Right_Park::kId},
    {2, evG_Apa_Parallel_Left_Park::kId},
    {3, evG_Apa_Perp_Right_Park::kId},
    {4, evG_Apa_Perp_Left_Park::kId},
    {26, evG_APA_Auto_Steering_On::kId},
    {27, evG_Apa_Vehicle_Hand_Off::kId},
    {47, evG_Apa_Yes_Park::kId},
    {48, evG_Apa_Exit_Park_HandOff::kId},
    {50, evG_Apa_unable_to_connect::kId},
    {52, evG_Apa_Remote_Park_HandOff::kId},
    {60, evG_Apa_ExitParkDrawer::kId},
    {61, evG_APA_ParkDrawer::kId},
};

// The statuses that show the manoeuvre page: the manoeuvre's steps, and every
// status without a page of its own (but 0, which ends park assist).
bool ShowsManoeuvrePage(int status) {
    // The true list matches the manoeuvre case of handleApaStatus, and the false list holds 0 and
    // the statuses with other cases there. A status in neither list depends on the map: 47 has an
    // entry and gives false, 5 has none and gives true. A status that gets its own case in
    // handleApaStatus must join the false list too, or leaving reverse would handle it as a
    // manoeuvre.
    switch (status) {
    case 34: case 35: case 36: case 37: case 39: case 40: case 41: case 42: case 45: case 54: case 55: case 66:
        return true;
    case 0: case 6: case 7: case 8: case 9: case 15: case 16: case 18: case 19: case 21: case 22: case 23: case 24:
    case 28: case 29: case 30: case 31: case 32: case 33: case 38: case 49: case 57: case 58: case 65:
        return false;
    default:
        return kScreenStatuses.count(status) == 0;
    }
}

}  // namespace

bool IsApaSnackbarPending() {
    return APAVMR_NAvalIndOn.value() || APAVMR_SloDnIndOn.value() || VandrelActvnPndgIndOn.value();
}

void OpenApaOrShowSnackbar() {
    if (IsApaSnackbarPending())
        Send(evG_Show_APA_Snackbar::kId);
    else
        RtosHandler::HandleOpenTalvo(1, 0);
}

ApaResponseHandler::ApaResponseHandler() : ApaResponseHandler(HmiServices::instance().apaConfig()) {}

// The configuration is stored before the bindings are made, because the handlers run from this
// constructor already read variant().
ApaResponseHandler::ApaResponseHandler(const ApaConfig& config) : mConfig(config) {
    bind([this]() { onWarningIndicationChanged(); }, 0, VandrelWrnIndReq);
    bind([this]() { onWarningIndicationChanged(); }, 0, APAWI_WrnIndReq);
    onWarningIndicationChanged();

    bind([this]() { onFocusRequestChanged(); }, 0, VandrelFcsReq);
    bind([this]() { onFocusRequestChanged(); }, 0, APAWI_FcsReq);
    // With a variant configured and no path asking for the display, this first run already
    // performs the close sequence.
    onFocusRequestChanged();

    updateBackgroundLayout();
    bind([this]() { updateBackgroundLayout(); }, 0, ApaBackgroundMode);

    // The 1 runs the handler at once, so no separate call follows as it does after the bindings
    // made with 0.
    bind([this]() { updateCameraViewFlag(); }, 1, RES_CAMERA_SUPPORT_VIEW);

    bind([this]() { onGearStateChanged(); }, 0, VandrelWrnIndReq);
    bind([this]() { onGearStateChanged(); }, 0, APAWI_WrnIndReq);
    bind([this]() { onGearStateChanged(); }, 0, RES_VEHICLEGEAR_INFO);
    // The first run records the starting gear. mInReverse begins as false, so this run cannot
    // mistake the start for a return from reverse.
    onGearStateChanged();
    bind([this]() { onCameraAvailabilityChanged(); }, 0, CameraAvailableStatus);

    bind([this]() { updateSnackbarAttribute(); }, 0, APAVMR_NAvalIndOn);
    bind([this]() { updateSnackbarAttribute(); }, 0, APAVMR_SloDnIndOn);
    bind([this]() { updateSnackbarAttribute(); }, 0, VandrelActvnPndgIndOn);
    updateSnackbarAttribute();

    bind([this]() { updateControlsAvailable(); }, 0, VandrelWrnIndReq);
    bind([this]() { updateControlsAvailable(); }, 0, APAWI_WrnIndReq);
    bind([this]() { updateControlsAvailable(); }, 0, APAVMR_NAvalIndOn);
    updateControlsAvailable();

    // Bound without a first run: the calls above may already have opened park assist, and a run
    // while DATA_APA_AVAILABLE is still false would reset the focus status just reported.
    bind([this]() { onApaApplicationChanged(); }, 0, DATA_APA_AVAILABLE);
}

// The bound functions hold this object's pointer, so they are removed before its members go.
ApaResponseHandler::~ApaResponseHandler() { unbindAll(); }

void ApaResponseHandler::onWarningIndicationChanged() {
    if (variant() == 0 || CameraAvailableStatus.value()) return;
    // The companion app's name, which the phone screens' texts carry.
    const std::string appName = HmiServices::instance().brandModel().appName();
    ApaCompanionAppName.set(appName);
    CompanionAppName.set(appName);
    if (IsApaFocusRequested()) {
        handleApaStatus(ApaStatusValue());
        // Set after the call, so that a closing status 0 still resets the signal of the path
        // served before it: after APA status 34 the flag is 1, and the close then writes 0 to
        // signal 87.
        mFocusFlag = 1;
    } else if (RemoteFocusRequest() == kRemoteFocusRequested) {
        handleApaStatus(RemoteStatusValue());
        mFocusFlag = 0;
    }
}

void ApaResponseHandler::onFocusRequestChanged() {
    if (variant() == 0) return;
    if (RemoteFocusRequest() != kRemoteFocusRequested && !IsApaFocusRequested()) {
        sendReqToVcu(0);
        return;
    }
    // With both statuses at 0 the call is left out, since handling a 0 would run the close
    // sequence before the module has reported a step. The status bindings take over once one
    // arrives.
    if (RemoteStatusValue() != 0 || ApaStatusValue() != 0) onWarningIndicationChanged();
}

void ApaResponseHandler::handleApaStatus(int status) {
    // The three notices neither open nor close the application, and ApaStatus keeps the step
    // before them. For the rest, the open step comes first so that evG_Home_Apa is sent ahead of
    // the status's own event.
    if (status != 21 && status != 22 && status != 38) {
        ApaStatus.set(status);
        sendReqToVcu(status);
    }
    switch (status) {
    // Paired statuses raise the same event, but ApaStatus has already kept the exact number, so 6
    // and 15 can still be told apart there.
    case 6:
    case 15:
        SetBackgroundMode(0);
        Send(SpaceFoundEvent(variant(), evG_Apa_Parallel_Left_Spot_found::kId, evG_Apa_Space_Found_Parallel_Lft_Srp::kId,
                             evG_Apa_Parallel_Left_Space_found::kId));
        break;
    case 7:
    case 16:
        SetBackgroundMode(0);
        Send(SpaceFoundEvent(variant(), evG_Apa_Perp_Left_Spot_found::kId, evG_Apa_Space_Found_Perp_Left_Srp::kId,
                             evG_Apa_Perp_Left_Space_found::kId));
        break;
    case 8:
    case 18:
        SetBackgroundMode(0);
        Send(SpaceFoundEvent(variant(), evG_Apa_Parallel_Right_Spot_found::kId, evG_Apa_Space_Found_Parallel_Right_Srp::kId,
                             evG_Apa_Parallel_Right_Space_found::kId));
        break;
    case 9:
    case 19:
        SetBackgroundMode(0);
        Send(SpaceFoundEvent(variant(), evG_Apa_Perp_Right_Spot_found::kId, evG_Apa_Space_Found_Perp_Right_Srp::kId,
                             evG_Apa_Perp_Right_Space_found::kId));
        break;
    case 21:
        Send(evG_Apa_Approaching_Speed_SnackBar::kId);
        break;
    case 22:
        Send(IsApaFocusRequested() ? evG_Apa_Deactivated_Snack_bar::kId : evG_Apa_Canceled_SnackBar::kId);
        break;
    case 23:
        SetBackgroundMode(0);
        // On the remote-park path only the background changes; no event is raised.
        if (IsApaFocusRequested()) Send(evG_Apa_Parallel_Right_Shift_Reverse::kId);
        break;
    case 24:
        SetBackgroundMode(0);
        if (IsApaFocusRequested()) Send(evG_Apa_Parallel_Left_Shift_Reverse::kId);
        break;
    case 28: case 29: case 30: case 31: case 32: case 33: case 57: case 58: case 65:
        // While ApaIsInCamera is set, another status of this group changes neither the background
        // nor the page, so the camera view is not entered again.
        if (ApaIsInCamera.value()) break;
        SetBackgroundMode(1);
        if (Services().rearViewCameraType() != 0 && AppContext::instance().getCurrentApp() == kAppParkAssist)
            SendVpeEvent(kApaCameraVpeEvent, 0);
        Send(evG_Apa_CamerView::kId);
        break;
    case 34: case 35: case 36: case 37: case 39: case 40: case 41: case 42: case 45: case 54: case 55: case 66:
        // ApaStatus is already stored at this point. The page held back here is raised by
        // onGearStateChanged when the gear leaves reverse, provided the status still stands.
        if (InReverse()) break;
        ApaManuearActive.set(true);
        SetBackgroundMode(0);
        Send(evG_Apa_Manuear::kId);
        break;
    case 38:
        // This notice is meant for a driver looking at another application; with park assist
        // current it is left out.
        if (AppContext::instance().getCurrentApp() == kAppParkAssist) break;
        Send(evG_Apa_Deactivated_Snack_bar::kId);
        break;
    case 49:
        SetBackgroundMode(0);
        ApaConnectingIndicator.set(100);
        Send(evG_Apa_Connecting_To_VoVazud_App::kId);
        break;
    default: {
        // Status 47 is found and raises evG_Apa_Yes_Park, while 5 has neither a case nor an entry
        // and takes the fallback. A 0 also lands here, with its close sequence already done by
        // sendReqToVcu above.
        const auto screen = kScreenStatuses.find(status);
        if (screen == kScreenStatuses.end()) {
            kResponseHandlerLog.log("No Action");
            // No step of its own: the page of the step before would stay,
            // or none would show. The manoeuvre page says the status in its
            // words and has the way out; in reverse it would close park
            // assist at once, and comes back when the gear leaves reverse.
            if (status == 0 || InReverse()) break;
            SetBackgroundMode(0);
            Send(evG_Apa_Manuear::kId);
            break;
        }
        SetBackgroundMode(0);
        Send(screen->second);
        break;
    }
    }
}

void ApaResponseHandler::sendReqToVcu(int open) {
    if (open != 0) {
        AppContext::instance().setCurrentApp(kAppParkAssist);
        Send(evG_Home_Apa::kId);
        PostNotifyEvent(GetSusdStateFlag());
        const std::uint32_t signal = IsApaFocusRequested() ? kApaFocusStatus : kRemoteFocusStatus;
        if (SendSignalShortValue(signal, 1) != 0) kResponseHandlerLog.log("sendReqToVcu: Sending signal failed");
        // Recorded whatever the send returned, so that a later close or loss of the display writes
        // the 0.
        mFocusReported = signal;
        return;
    }
    if (static_cast<int>(SusdSystemState.value()) == kSusdStateProcessedOnClose)
        GetSusdController().processSysStateMessage(static_cast<int>(SusdSystemState.value()),
                                                   static_cast<int>(SusdPreviousSystemState.value()));
    Send(evG_Exit_APAApp::kId);
    ApaScreenState.set(0);
    SendVpeEvent(kApaCameraVpeEvent, 1);
    // The live request chose the signal on opening but cannot do so here, because the close also
    // runs when no path asks any more. mFocusFlag still names the path last served.
    const std::uint32_t signal = mFocusFlag == 1 ? kApaFocusStatus : kRemoteFocusStatus;
    const std::uint8_t result = SendSignalShortValue(signal, 0);
    if (result == 0) kResponseHandlerLog.log("Send Signal: Sending signal success", static_cast<int>(result));
    // Cleared before the application is closed: if DATA_APA_AVAILABLE drops as a result,
    // onApaApplicationChanged finds nothing left to reset and sends no second 0.
    mFocusReported = 0;
    AppChannelAdapter::getInstance().closeApaApp();
}

void ApaResponseHandler::onApaApplicationChanged() {
    if (DATA_APA_AVAILABLE.value() || mFocusReported == 0) return;
    // Another application took the display from park assist (the controls
    // opened over it while the keys had left it): the module is told that
    // the head unit no longer shows park assist, or it would take the next
    // park-assist selection for the driver's deselection and end it.
    const std::uint32_t signal = mFocusReported;
    mFocusReported = 0;
    kResponseHandlerLog.log("park assist left the display without its close: focus status 0");
    SendSignalShortValue(signal, 0);
}

// When the result is false, status is left untouched, so a caller must test the result before
// using it.
bool ApaResponseHandler::activeStatus(int& status) const {
    if (IsApaFocusRequested())
        status = ApaStatusValue();
    else if (RemoteFocusRequest() == kRemoteFocusRequested)
        status = RemoteStatusValue();
    else
        return false;
    return true;
}

void ApaResponseHandler::onGearStateChanged() {
    // The previous gear is saved before it is overwritten, because only the change from reverse to
    // another gear may bring the page back.
    const bool wasInReverse = mInReverse;
    mInReverse = InReverse();
    int status = 0;
    if (!mInReverse) {
        // Back from reverse: the manoeuvre page that reverse took away comes
        // back while the module still reports its status, once the rear view
        // has left the display.
        if (wasInReverse && activeStatus(status) && ShowsManoeuvrePage(status)) {
            // The flag is set before the call, which returns the page at once if the camera is
            // already gone. Otherwise the flag stays set and the CameraAvailableStatus binding
            // finishes the job.
            mComeBackPending = true;
            onCameraAvailabilityChanged();
        }
        return;
    }
    if (!activeStatus(status)) return;
    if (status != 22 && status != 38) return;
    // This leaves through the home application and the exit event without the full close sequence.
    // mFocusReported therefore stays set, and onApaApplicationChanged can still reset the focus
    // status.
    AppContext::instance().setCurrentApp(kAppHome);
    Send(evG_Exit_APAApp::kId);
}

void ApaResponseHandler::onCameraAvailabilityChanged() {
    if (!mComeBackPending || CameraAvailableStatus.value()) return;
    // Cleared first, so one spell in reverse brings back at most one page. Gear and status are
    // then read afresh because they may have changed during the wait: a 34 that has become 47
    // drops the return.
    mComeBackPending = false;
    int status = 0;
    if (!InReverse() && activeStatus(status) && ShowsManoeuvrePage(status)) onWarningIndicationChanged();
}

void ApaResponseHandler::updateSnackbarAttribute() {
    int attribute = 0;
    // The order is the priority: not available beats slow down, which beats activation pending.
    // With the first and third set the attribute is 1; with none it is 0.
    if (APAVMR_NAvalIndOn.value())
        attribute = 1;
    else if (APAVMR_SloDnIndOn.value())
        attribute = 2;
    else if (VandrelActvnPndgIndOn.value())
        attribute = 3;
    GetSystemModel().setAttribute(kSnackbarAttribute, static_cast<std::int32_t>(attribute));
}

void ApaResponseHandler::updateControlsAvailable() {
    int status = 0;
    if (IsApaFocusRequested())
        status = ApaStatusValue();
    else if (RemoteFocusRequest() == kRemoteFocusRequested)
        status = RemoteStatusValue();
    HMIAPAServices& services = HMIAPAServices::getInstance();
    // Either reason for hiding wins over the indication. With no active path, status is still 0
    // and is checked like any other.
    if (services.isControlsHiddenModel() || HMIAPAServices::isControlsHiddenStatus(status))
        ApaControlsAvailable.set(false);
    else
        ApaControlsAvailable.set(!APAVMR_NAvalIndOn.value());
}

void ApaResponseHandler::updateBackgroundLayout() {
    const int mode = ApaBackgroundMode.value();
    // Right-hand drive shifts a non-zero mode by 2, so mode 1 gives layout 3. Mode 0 stays 0 on
    // both sides.
    ApaBackgroundLayout.set(IsRightHandDrive() && mode != 0 ? mode + 2 : mode);
}

void ApaResponseHandler::updateCameraViewFlag() {
    CameraErrorViewActive.set(static_cast<int>(RES_CAMERA_SUPPORT_VIEW.value()) == 6);
}

}  // namespace vz::csm

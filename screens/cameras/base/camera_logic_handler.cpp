/*
 * Opens and closes the camera application as the support view changes. The constructor reads the
 * rear-vision type from calibration before it binds, and handleSupportView() picks a branch by
 * that type: a standard camera maps the support view to a screen code, a camera system maps its
 * viewport or its button presence. Opening goes through openWithCode(), which enters the
 * application before it sends the code, and support view 5 ends in exitCameraApp(). The hooks
 * installed at the end let other services run the handling again through SupportViewRefresh.
 */
#include "screens/cameras/base/camera_logic_handler.h"

#include <vector>

#include "app/calibration/calibration_wrapper.h"
#include "app/log.h"
#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/zerm_services.h"
#include "plix/binding/app_context.h"
#include "screens/cameras/base/camera_events.h"
#include "screens/cameras/base/camera_items.h"
#include "screens/cameras/base/camera_predicates.h"
#include "screens/cameras/base/vpm_functional_logic.h"
#include "services/hmi_services.h"
#include "statechart/runtime/system_model.h"
#include "vehicle/catalogue/SignalSender.h"
#include "vehicle/link/app_channel_adapter.h"
#include "vehicle/link/brightness_msg_handler.h"
#include "vehicle/link/camera_requests.h"
#include "vehicle/link/vdata_handler.h"

namespace vz::csm {

namespace {

const plix::Logger kLogicHandlerLog("CameraLogicHandler");

constexpr std::int32_t kAppHome = 21205;
constexpr std::int32_t kExitCameraApp = 21399;  // evG_Exit_CameraApp
constexpr std::uint8_t kCameraStatusMessage = 186;
constexpr std::uint32_t kCamVidDispAct = 688;

void Send(std::int32_t code) { GetSystemModel().sendEvent(code); }

// The screen code of a standard support view; 0 for none.
std::int32_t StandardViewCode(int supportView) {
    // The caller handles 5 and 6 before this lookup, so 0 means a number without a screen, such as
    // 7, and nothing is opened for it.
    switch (supportView) {
    case 0: return 23;
    case 1: return 28;
    case 2: return 15;
    case 3:
    case 4: return 13;
    default: return 0;
    }
}

// The screen code of the viewport the camera system shows; 0 for none.
std::int32_t VpmViewportCode(int viewport) {
    // Several viewports share one code: 5, 7, 8 and 12 all give 43. The code is also kept in
    // VpmOpeningViewCode, so a changed value must still be one the camera menu knows.
    switch (viewport) {
    case 1:
    case 3:
    case 4: return 42;
    case 5:
    case 7:
    case 8:
    case 12: return 43;
    case 9: return 45;
    case 14:
    case 16:
    case 17:
    case 18:
    case 19: return 67;
    case 20: return 73;
    default: return 0;
    }
}

// The standard screen of a rear-only camera system, by the trailer
// guidelines and rear hitch button presence.
std::int32_t RearOnlyCode() {
    // Both buttons give 15, trailer guidelines alone 28, rear hitch alone 74, and neither 23.
    const bool trailer = VwgCtlBtnPrsncTrlrGdlns.value();
    const bool hitch = VwgCtlBtnPrsncRrHtch.value();
    if (trailer) return hitch ? 15 : 28;
    return hitch ? 74 : 23;
}

}  // namespace

CameraLogicHandler::CameraLogicHandler() {
    rvsTypeCalibration = plix::CalibrationWrapper::instance().getEnum("VCU_RVS_TYPE");
    // Set before the bindings below, which do not call at once, so building the handler does not
    // run the support-view handling.
    Data_VPM_RES_CAMERA_SUPPORT_VIEW.set(static_cast<eRVCCameraSupportView>(kSupportViewNone));
    const std::int32_t present = plix::calibrations::CalibrationReader().readInt("VCU_RVS_PRESENT", 0);
    // A value outside 1 to 3, such as 4, becomes RvcType_None, and handleSupportView() then opens
    // no screen.
    RvsType.set(present >= 1 && present <= 3 ? static_cast<RvcType>(present) : RvcType_None);
    bind([this]() { handleSupportView(); }, 0, Data_VPM_RES_CAMERA_SUPPORT_VIEW);
    // Flag 0x100 calls on every set, even with an equal value, so a refresh with the same view
    // still runs the handling. The handler reads the support view item itself, not the number set
    // here.
    bind([this]() { handleSupportView(); }, 0x100, SupportViewRefresh);
    bind([this]() { onApaIsInCameraChanged(); }, 0, ApaIsInCamera);
    CameraRhdLayout.set(IsRightHandDrive() ? 1 : 0);
}

// The callbacks capture this, so they must be unbound before the object goes.
CameraLogicHandler::~CameraLogicHandler() { unbindAll(); }

void CameraLogicHandler::enterCameraApp() {
    kLogicHandlerLog.log("APA App Status : ", ApaAvailable.value(), "APA Is In Camera : ", ApaIsInCamera.value());
    // Without APA the camera becomes the current application. With it no application switch is
    // made here; the camera display is only closed, and not while APA is in the camera or the gear
    // is reverse.
    if (!ApaAvailable.value()) {
        AppContext& context = AppContext::instance();
        if (context.getCurrentApp() != kAppCamera) {
            // Saved before the current application is overwritten. The check above keeps a second
            // entry from recording the camera itself as the pending one.
            context.setPendingApp(context.getCurrentApp());
            context.setCurrentApp(kAppCamera);
        }
        Send(kAppCamera);
        sendCameraStatus(1);
        return;
    }
    if (!ApaIsInCamera.value() && Gear() != kGearReverse) SendVpeEvent(0, 1);
}

void CameraLogicHandler::exitCameraApp() {
    if (!ApaAvailable.value()) {
        AppContext::instance().setCurrentApp(kAppHome);
        Send(kExitCameraApp);
    }
    // From here on the steps run with or without APA, so the status and CameraViewActive are reset
    // on each exit.
    sendCameraStatus(0);
    CameraViewActive.set(false);
    AppChannelAdapter::getInstance().closeRvcApp();
}

void CameraLogicHandler::sendCameraStatus(std::uint8_t status) {
    const std::vector<std::uint8_t> message{kCameraStatusMessage, status};
    if (!vz::BrightnessMsgHandler::instance().sendMessage(message))
        plix::Logger("IpcAppMsgHandler").log("Send Message Failed :: ");
}

void CameraLogicHandler::vpmScreensHandler(bool on) {
    if (SendSignalValue(kCamVidDispAct, on ? 1 : 0) != 0)
        kLogicHandlerLog.log("vpmScreensHandler: Sending signal failed", kCamVidDispAct);
}

void CameraLogicHandler::onApaIsInCameraChanged() { sendCameraStatus(ApaIsInCamera.value() ? 1 : 0); }

void CameraLogicHandler::openWithCode(std::int32_t code) {
    // The application event has to go out before the screen code, which selects a screen within
    // the camera application.
    enterCameraApp();
    Send(code);
}

void CameraLogicHandler::handleSupportView() {
    const int supportView = SupportView();
    plix::Logger("CameraSupportViews").log("Data_VPM_RES_CAMERA_SUPPORT_VIEW :: ", supportView);
    // Set before the branches because exitCameraApp(), reached for support view 5, sets it back to
    // false; set afterwards, it would stay true with the camera closed.
    CameraViewActive.set(true);
    switch (static_cast<int>(RvsType.value())) {
    case RvcType_Standard:
        StandardRvcActive.set(true);
        handleStandardCamera(supportView);
        break;
    case RvcType_VpmSignals:
    case RvcType_VpmCameraManager:
        StandardRvcActive.set(false);
        handleVpmCamera(supportView);
        // Calibration 10 or 11 turns the overlays on for both camera system types. Otherwise
        // RvcType_VpmSignals turns them off, and RvcType_VpmCameraManager leaves the value as it
        // was.
        if (rvsTypeCalibration == 10 || rvsTypeCalibration == 11)
            RvcOverlayEnabled.set(true);
        else if (RvsType.value() != RvcType_VpmCameraManager)
            RvcOverlayEnabled.set(false);
        break;
    default:
        break;
    }
}

void CameraLogicHandler::handleStandardCamera(int supportView) {
    if (supportView == kSupportViewNone) {
        exitCameraApp();
    } else if (supportView == 6) {
        openWithCode(26);
    } else if (const std::int32_t code = StandardViewCode(supportView); code != 0) {
        // Two codes go out in this order: support view 1 sends 6, then 28.
        openWithCode(6);
        Send(code);
    }
}

void CameraLogicHandler::handleVpmCamera(int supportView) {
    // All four conditions must hold for support view 7 to use the standard screens through
    // RearOnlyCode(); otherwise it opens the camera system's views with code 8.
    const bool standardLayout = IsDisplayType3Or4Or7Or14() && IsCameraViewUnblocked() &&
                                RvsType.value() == RvcType_VpmCameraManager && !IsCurbViewPresent();
    if (supportView == 6) {
        openWithCode(26);
        vpmScreensHandler(true);
    } else if (supportView == kSupportViewNone) {
        // Cleared on closing so that the menu does not start from the view of an earlier opening.
        VpmOpeningViewCode.set(0);
        exitCameraApp();
        vpmScreensHandler(false);
    } else if (supportView == 7 && standardLayout) {
        // Both buttons must be present; if either is missing it returns before any event or
        // display signal is sent.
        if (!VwgCtlBtnPrsncRrPrspctv.value() || !VwgCtlBtnPrsncDynGdlns.value()) return;
        openWithCode(6);
        Send(RearOnlyCode());
        vpmScreensHandler(true);
    } else if (supportView == 7) {
        // The camera menu, shown with the views, starts from the view sent
        // here: the viewport may change before it shows.
        const std::int32_t code = VpmViewportCode(static_cast<int>(VwgVwprtSts.value()));
        // Stored even when 0, which replaces an older code. Viewport 12 stores 43 and sends 8,
        // then 43; viewport 2 stores 0 and sends only 8.
        VpmOpeningViewCode.set(code);
        openWithCode(8);
        if (code != 0) Send(code);
        vpmScreensHandler(true);
    }
}

void InstallCameraControllerHooks() {
    ZermServices& services = Services();
    services.rearViewCameraType = []() { return static_cast<int>(RvsType.value()); };
    // Setting the item is the whole request: its binding in the handler runs handleSupportView().
    services.requestCameraSupportView = [](std::uint32_t view) { SupportViewRefresh.set(view); };
    // The vehicle-data handler reads the type on the link's thread: it keeps
    // a copy that follows the item.
    static plix::Bindable<RvcType>::Handle presence = nullptr;
    // The handle is static, so a second install removes the earlier binding and the type is not
    // passed on twice for one change.
    RvsType.unbind(presence);
    presence = RvsType.bind([] { VDataHandler::setRearVisionPresence(static_cast<std::int32_t>(RvsType.value())); },
                            true);
    GetRtosHandlerHooks().camerasUnavailable = &CamerasUnavailable;
}

}  // namespace vz::csm

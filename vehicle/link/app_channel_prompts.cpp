// The power-mode and smart-control prompts of the app channel adapter: bound
// callbacks that turn vehicle requests into statechart prompts. They run on
// the main loop, where the values they read are set.

#include "app/event_loop.h"
#include "app/store/shared_bindables.h"
#include "plix/binding/app_context.h"
#include "plix/binding/event_ids.h"
#include "plix/binding/pools/pools_group3.h"
#include "statechart/runtime/system_model.h"
#include "vehicle/link/app_channel_adapter.h"

namespace vz::csm {

namespace {

namespace ev = plix::events;

constexpr std::int32_t kPinToStartAttribute = 516;

void SendEvent(std::int32_t eventId) { GetSystemModel().sendEvent(eventId); }

}  // namespace

// Unless both mode signals are set, the dismiss event goes out only while the notice is marked
// visible; otherwise nothing is sent.
void AppChannelAdapter::showPPMExtendModeSnackbar() {
    if (PPMExtModeActvEnsBatChrgLvlIO.value() && PPMVehOnExtModeActv.value()) {
        SendEvent(ev::evI_PPM_ExtendMode_Snackbar);
    } else if (ExtendModeNoticeVisible.value()) {
        SendEvent(ev::evG_PPM_Extended_Dismiss_Button);
    }
}

// With auto-shutdown set but no redundant switch request, neither event is sent, though the state
// refresh at the end still runs. The timer is read when the posted task runs, not at this call: a
// value of 1 then stores 1, while 5 stores 0.
void AppChannelAdapter::showPPMExtendRemainingSnackbar() {
    if (SSVI_AutoShtdnIO.value() && PPMShwVehOffSwRedntReqd.value()) {
        // The notice reads the flag after the event has reached the statechart.
        plix::PostToMainLoop([]() { RemainingTimeIsOne.set(SSVI_AutoShtdnTmr.value() == 1 ? 1 : 0); });
        SendEvent(ev::evG_PPM_ExtendRemaining_Snackbar);
    } else if (!SSVI_AutoShtdnIO.value()) {
        SendEvent(ev::evG_PPM_Extended_Button_Selection);
    }
    updateSignalValues();
}

void AppChannelAdapter::showPPMEmergencyOffSnackbar() {
    SendEvent(PPMShwVehEmrgOffSwReqd.value() ? ev::evG_PPM_Emergency_Detected_Turnoff
                                             : ev::evG_PPM_Emergency_Detected_Off);
}

// The prompt needs the press-again request as well as IsPpmAllowed; if either fails, the values
// are only logged. The camera application gets an event of its own.
void AppChannelAdapter::showPPMConfirmSnackbar() {
    if (PPMVehOffPrssBtnAgnSmrtPrmtReqd.value() && IsPpmAllowed()) {
        SendEvent(AppContext::instance().getCurrentApp() == kAppCamera ? ev::evG_Camera_Ppm_Confirmoff
                                                                       : ev::evG_Ppm_Confirmoff);
        return;
    }
    plix::Logger("AppChannelAdapter::showPPMConfirmSnackbar::Do Nothing ")
        .log("SMARTCONTROLS_PASSIVE_POWER_MODE_Off_VERIFY_SNACKBAR = ,SMARTCONTROLS_PASSIVE_POWER_MODE_REQUESTED = "
             ",SMARTCONTROLS_PASSIVE_POWER_MODE_REDUNDANT_REQUESTED = ",
             PPMVehOffPrssBtnAgnSmrtPrmtReqd.value(), PPMShwVehOffSwMnReqd.value(), PPMShwVehOffSwRedntReqd.value());
}

// The refresh runs on every call, while the cancel event depends on the predicate: it is sent when
// both switch requests are clear, or when both failure flags are set even though a request
// remains.
void AppChannelAdapter::onVehicleOffSwitchRequest() {
    updateSignalValues();
    if (!IsPpmAllowed()) SendEvent(ev::evG_Vehicleoff_Cancel);
}

void AppChannelAdapter::showHeadLightsDialog() {
    if (HdLmpSmrtCtlPrmtReqd.value()) {
        const std::int32_t app = AppContext::instance().getCurrentApp();
        // This test comes before the reminder setting, so the prompt is marked pending even when
        // the reminder is off. That path sends no event and does no refresh.
        if (app == kAppParkAssist || app == kAppCamera) {
            // Shown once the user is back from park assist or the camera.
            HeadlampPromptPending.set(true);
            return;
        }
        if (HeadlightReminderSetting.value() == 1) {
            SendEvent(ev::evI_SC_HeadLights_Dialog);
            return;
        }
        // With the reminder off, the request still refreshes the state but raises no dialog.
        updateSignalValues();
        return;
    }
    SendEvent(ev::evG_HeadLightsDialog_DSA);
    updateSignalValues();
}

// Only selection 1 raises the notice; any other value just refreshes the state.
void AppChannelAdapter::showOPDSnackbar() {
    const int selection = LatchedOnePedalDriveSelection.value();
    plix::Logger("AppChannelAdapter showOPDSnackbar ").log(selection);
    if (selection == 1) SendEvent(ev::evI_SC_OPD_Snackbar);
    updateSignalValues();
}

void AppChannelAdapter::openPinToStart() {
    const int request = VirtKeyPinToStrtScrnReq.value();
    plix::Logger("AppChannelAdapter openPinToStart ").log(request);
    // The attribute is stored before the event is sent, so the statechart can find the current
    // request when it handles the event. The event goes out even for request 0.
    GetSystemModel().setAttribute(kPinToStartAttribute, static_cast<std::int32_t>(request));
    SendEvent(ev::evG_Pin_To_Start);
    // Request 0 leads to the home application unless the system is in the virtual-switch display
    // state; any other request selects virtual controls whatever that state is.
    const bool virtualControls = request != 0 || SusdSystemState.value() == SUSD_SYS_STATE_VIRTUALSWITCHDISPLAY;
    AppContext::instance().setCurrentApp(virtualControls ? kAppVirtualControls : kAppHome);
}

}  // namespace vz::csm

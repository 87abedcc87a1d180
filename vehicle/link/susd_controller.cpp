/*
 * Turns the state reports of the SUSD client into statechart events, shared data items and
 * messages to the IPC peer. init() registers three listeners; each logs its report and passes it
 * to the one controller that GetSusdController holds. A system-state report first winds up the old
 * state and then runs the entry for the new one from the constructor's tables, while PLC and
 * animation reports go through switches. Actions such as closing an app go through the replaceable
 * SusdServices. Install those before the first GetSusdController call, because the constructor
 * reads the front-zone calibration from them once.
 */
#include "vehicle/link/susd_controller.h"

#include <atomic>
#include <memory>
#include <utility>

#include "app/event_loop.h"
#include "app/log.h"
#include "app/store/rtos_data_persister.h"
#include "platform/susd_client.h"
#include "plix/binding/app_context.h"
#include "plix/binding/data_persister.h"
#include "plix/binding/event_ids.h"
#include "plix/binding/pools/pools_group3.h"
#include "statechart/runtime/system_model.h"
#include "vehicle/link/int_data_items.h"
#include "vehicle/link/ipc_app_msg_handler.h"
#include "vehicle/link/plc_states_handler.h"
#include "vehicle/link/safety_data_manager.h"
#include "vehicle/link/susd_data_items.h"
#include "vehicle/link/thermal_warning.h"

namespace vz::csm {

namespace {

namespace ev = plix::events;

// Ids without an event class of their own.
constexpr int kEvSysStateVirtualSwitch = 15801;
constexpr int kEvSysStateNoIvi = 15802;
constexpr int kEvSysStateRun = 15803;
constexpr int kEvSysStatePropulsion = 15804;
constexpr int kEvSysStateLocalInfotain = 15805;
constexpr int kEvSysStateHmiInit = 15806;

constexpr int kAttributeSystemState = 513;
constexpr int kAnimationPlayingItem = 526;
// The lowest level that OnNoIvi treats as a thermal warning: 4 leads to the factory-reset event, 5
// to the warning event.
constexpr int kThermalWarningLevel = 5;
constexpr int kSetupFailed = 255;

const plix::Logger& SusdLog() {
    static const plix::Logger logger("SUSD");
    return logger;
}

const plix::Logger& ControllerLog() {
    static const plix::Logger logger("SusdController");
    return logger;
}

void Send(int eventId) { GetSystemModel().sendEvent(eventId); }

std::int32_t CurrentApp() { return AppContext::instance().getCurrentApp(); }

SusdServices DefaultServices() {
    // The link's own record of the screen flag, for builds without the
    // HMI controller's.
    static std::atomic<bool> screenActive{false};
    // With these answers applyHvacZoneConfig sends nothing, since a zone count of 0 is neither 1
    // nor 2, and the welcome animation counts as disabled. setLanguage gets no value here, which
    // is why realTimeFactoryReset tests it before the call.
    SusdServices s;
    s.closeVcApp = []() {};
    s.closeApaApp = []() {};
    s.isDualFrontZone = []() { return false; };
    s.displayType = []() { return -1; };
    s.calibrationEnum = [](const char*) { return 0; };
    s.deleteAllRemotes = []() {};
    s.setMfcEnabled = [](bool) {};
    // The flag is static, so it keeps its value through ResetSusdServices.
    s.screenActive = []() { return screenActive.load(); };
    s.notifyScreenActive = [](bool active) { screenActive.store(active); };
    s.stopController = []() {};
    s.restartController = []() {};
    s.controllerRunning = []() { return false; };
    s.uninitSafetyData = &UnInitSafetyIconImages;
    return s;
}

// Sends a one-byte message to the IPC peer. Codes 1 and 3 wait for the next
// connection when the send fails; code 2 is only logged, by the caller.
bool SendSusdMessage(std::uint8_t code) {
    return IpcAppMsgHandler::getInstance().sendMessage(kAppTypeHmi, vz::odi::SusdMsg{code});
}

void SendOrQueueSusdMessage(std::uint8_t code) {
    if (SendSusdMessage(code)) return;
    plix::Logger("IpcMessageData :: ").log("Connection Not yet Established ");
    IpcPendingSusdList().append(code);
}

// processSysStateMessage clears SusdAwake before it runs a state's entry, so a state that counts
// as awake has to set it again. The handlers for animation init, HMI init, HMI inactive, no VIN
// and theft lock do not, and leave it false.
void PostAwake() {
    plix::PostToMainLoop([]() { SusdAwake.set(true); });
}

// --- System-state handlers --------------------------------------------------

void OnAnimInit(SusdController&) {
    // processSysStateMessage has just posted true for both items, so these values have to be
    // posted after it to be the ones that last.
    plix::PostToMainLoop([]() {
        SusdPastAnimInit.set(false);
        SmartControlsExpandAllowed.set(false);
    });
    SendOrQueueSusdMessage(1);
}

void OnHmiInit(SusdController&) {
    SendOrQueueSusdMessage(3);
    Send(kEvSysStateHmiInit);
}

void OnHmiInactive(SusdController&) { Send(ev::evS_Hmi_Inactive); }

void OnRun(SusdController& controller) {
    PostAwake();
    Send(kEvSysStateRun);
    controller.applyHvacZoneConfig();
}

void OnPropulsion(SusdController& controller) {
    PostAwake();
    Send(kEvSysStatePropulsion);
    controller.applyHvacZoneConfig();
}

// Shared by the two local states. Park assist is left for the home screen; with another app
// current nothing but SusdAwake changes, which is set directly here and not posted as in
// PostAwake.
void LeaveParkAssistForLocalState() {
    SusdAwake.set(true);
    if (CurrentApp() == kAppParkAssist) {
        Send(ev::evG_Home);
        GetSusdServices().closeApaApp();
    }
}

void OnLocalInfotain(SusdController&) {
    LeaveParkAssistForLocalState();
    Send(kEvSysStateLocalInfotain);
}

void OnLocalPhone(SusdController&) { LeaveParkAssistForLocalState(); }

// With virtual controls open, closing that app is enough and no home event is sent. Otherwise home
// is requested only while the screen flag is off: OnNoIvi and the startup animation turn it on,
// and SUSD_IVI_SCREEN_READY turns it off.
void OnTheftLockOrNoVin(SusdController&) {
    SusdServices& services = GetSusdServices();
    if (CurrentApp() == kAppVirtualControls)
        services.closeVcApp();
    else if (!services.screenActive())
        Send(ev::evG_Home);
}

void OnVirtualSwitchDisplay(SusdController& controller) {
    plix::PostToMainLoop([]() {
        // Undone by processSysStateMessage, which remembers this state in mKnobHeldOff and posts
        // the enabling on the first report of another state.
        GetSusdServices().setMfcEnabled(false);
        VirtualSwitchDisplayInactive.set(false);
        SusdAwake.set(true);
    });
    Send(kEvSysStateVirtualSwitch);
    controller.applyHvacZoneConfig();
}

void OnNoIvi(SusdController&) {
    SusdServices& services = GetSusdServices();
    plix::PostToMainLoop([]() {
        VirtualSwitchDisplayInactive.set(true);
        NoIviScreenActive.set(true);
        SusdAwake.set(true);
    });
    services.notifyScreenActive(true);
    AppContext::instance().setCurrentApp(kAppVirtualControls);
    // Asked afresh on each entry, unlike the count stored by the constructor. Whatever is not dual
    // is announced as single, without a look at the display type.
    if (services.isDualFrontZone()) {
        ControllerLog().log("KeHVC_Cnt_CfgNumOfFrontZones Dual_Front_Zone");
        Send(ev::evG_Hvac_Dual_Zone);
    } else {
        ControllerLog().log("KeHVC_Cnt_CfgNumOfFrontZones Single_Front_Zone");
        Send(ev::evG_Hvac_Single_Zone);
    }
    Send(kEvSysStateNoIvi);
    const int level = VCThermalWarning::getInstance().readThermalEvent();
    // ThermalWarningActive records which of the two events was sent, because leaving this state
    // must send the matching exit event.
    if (level < kThermalWarningLevel) {
        plix::PostToMainLoop([]() { ThermalWarningActive.set(0); });
        Send(ev::evG_HMI_Factory_Reset);
    } else {
        plix::PostToMainLoop([]() { ThermalWarningActive.set(1); });
        Send(ev::evS_Thermal_Warning_Start);
    }
}

// --- Listeners ----------------------------------------------------------------

int SystemStateListener(int current, int previous) {
    SusdLog().log("susd_system_state_type_current", current);
    SusdLog().log("susd_system_state_type_old", previous);
    GetSusdController().processSysStateMessage(current, previous);
    return 0;
}

int PlcStateListener(int current, int previous) {
    SusdLog().log("susd_plc_state_type_current", current);
    SusdLog().log("susd_plc_state_type_old", previous);
    GetSusdController().processPlcStateMessage(current, previous);
    return 0;
}

int AnimStateListener(int animState, int animType, int derivedPowerMode) {
    SusdLog().log("Early_Hmi_Animation_state", animState);
    SusdLog().log("Early_Hmi_Animation_Type", animType);
    GetSusdController().processAnimHandlerMessage(animState, animType, derivedPowerMode);
    return 0;
}

// Takes the result of a client call already made. A non-zero rc is a failure; when Absence has a
// text for this kind of answer, it is logged as the reason.
void LogClientResult(int rc, platform::susd::Answer answer, const char* failure, const char* success) {
    if (rc == 0) {
        ControllerLog().log(success);
    } else if (const char* absence = platform::susd::Absence(answer)) {
        ControllerLog().log(failure, absence);
    } else {
        ControllerLog().log(failure);
    }
}

}  // namespace

SusdServices& GetSusdServices() {
    static SusdServices services = DefaultServices();
    return services;
}

// Overwrites the existing table in place, so references obtained earlier from GetSusdServices stay
// valid and see the defaults.
void ResetSusdServices() { GetSusdServices() = DefaultServices(); }

// Every type except 9, 12 and 13 counts as having one, including the default answer -1.
bool HasStartupFrameAnimation(int displayType) { return displayType != 9 && displayType != 12 && displayType != 13; }

SusdController::SusdController() {
    // Read once, so a service installed later does not change it. The call also completes the
    // services before the controller, which means they are destroyed after it at exit.
    mFrontZoneCount = GetSusdServices().calibrationEnum("KeHVC_Cnt_CfgNumOfFrontZones");
    const std::pair<int, StateHandler> handlers[] = {
        {SUSD_SYS_STATE_ANIMINIT, &OnAnimInit},
        {SUSD_SYS_STATE_HMIINIT, &OnHmiInit},
        {SUSD_SYS_STATE_HMIINACTIVE, &OnHmiInactive},
        {SUSD_SYS_STATE_NOVIN, &OnTheftLockOrNoVin},
        {SUSD_SYS_STATE_THEFTLOCK, &OnTheftLockOrNoVin},
        {SUSD_SYS_STATE_NOIVI, &OnNoIvi},
        {SUSD_SYS_STATE_VIRTUALSWITCHDISPLAY, &OnVirtualSwitchDisplay},
        {SUSD_SYS_STATE_LOCALINFOTAIN, &OnLocalInfotain},
        {SUSD_SYS_STATE_LOCALPHONE, &OnLocalPhone},
        {SUSD_SYS_STATE_RUN, &OnRun},
        {SUSD_SYS_STATE_PROPULSION, &OnPropulsion},
    };
    for (const auto& entry : handlers) mStateHandlers.insert(entry);
    mStateFunctions.insert({SUSD_SYS_STATE_ACCESSORY, &PostAwake});
    mStateFunctions.insert({SUSD_SYS_STATE_START, &PostAwake});
}

// The client is initialised before the listeners are registered with it. The first failing step
// ends the method with 255, the client's own code going to the log, and the steps done before it
// are not undone here.
int SusdController::init() {
    SusdLog().log("ENTERED INTO INIT");
    int rc = susd_client_init("VC_SUSD_CLIENT");
    if (rc != 0) {
        SusdLog().log("susd_client_init error:", rc);
        return kSetupFailed;
    }
    rc = susd_register_plc_state_listener(&PlcStateListener);
    if (rc != 0) {
        SusdLog().log("susd_register_plc_state_listener error:", rc);
        return kSetupFailed;
    }
    rc = susd_register_anim_state_listener(&AnimStateListener);
    if (rc != 0) {
        SusdLog().log("susd_register_anim_state_listener error:", rc);
        return kSetupFailed;
    }
    rc = susd_register_system_state_listener(&SystemStateListener);
    if (rc != 0) {
        SusdLog().log("susd_register_system_state_listener error:", rc);
        return kSetupFailed;
    }
    return 0;
}

// The order matters: winding up oldState reads items that the block posted further down clears,
// and the entry for newState runs last so that what it posts follows the general values. OnNoIvi,
// for example, posts NoIviScreenActive as true after this method has posted false.
void SusdController::processSysStateMessage(int newState, int oldState) {
    SusdServices& services = GetSusdServices();
    SusdLog().log("SUSD Process system state - new = ", newState, " old -", oldState);
    GetSystemModel().setAttribute(kAttributeSystemState, static_cast<std::int32_t>(newState));
    SusdAwake.set(false);
    plix::PostToMainLoop([]() { SusdPastAnimInit.set(true); });

    if (oldState == SUSD_SYS_STATE_VIRTUALSWITCHDISPLAY) {
        // With virtual controls current, closing them is the whole exit. Otherwise a non-zero
        // VirtKeyPinToStrtScrnReq leads home, and the current and the pending app are both set so
        // that neither still names an older one.
        if (CurrentApp() == kAppVirtualControls) {
            services.closeVcApp();
        } else if (static_cast<int>(VirtKeyPinToStrtScrnReq.value()) != 0) {
            Send(ev::evG_Home);
            AppContext::instance().setCurrentApp(kAppHome);
            AppContext::instance().setPendingApp(kAppHome);
        }
    } else if (oldState == SUSD_SYS_STATE_NOIVI) {
        // Read before the block below posts 0 into it; afterwards a thermal warning could no
        // longer be told from a factory reset.
        Send(ThermalWarningActive.value() != 0 ? ev::evS_Thermal_Warning_Exit : ev::evS_HMI_Factory_Reset_Exit);
        if (CurrentApp() == kAppVirtualControls) services.closeVcApp();
    }

    plix::PostToMainLoop([newState, oldState]() {
        SusdSystemState.set(static_cast<susd_system_state_t>(newState));
        NoIviScreenActive.set(false);
        ThermalWarningActive.set(0);
        SusdPreviousSystemState.set(static_cast<susd_system_state_t>(oldState));
        SmartControlsExpandAllowed.set(true);
    });

    // The knob the virtual switch display took away works again in every
    // other system state, also one reached through the no-IVI state.
    if (newState == SUSD_SYS_STATE_VIRTUALSWITCHDISPLAY) {
        mKnobHeldOff = true;
    } else if (mKnobHeldOff) {
        // Clearing the flag makes the enabling happen once: on the way from virtual switch display
        // through NOIVI to RUN it is posted at NOIVI and not again at RUN.
        mKnobHeldOff = false;
        plix::PostToMainLoop([]() { GetSusdServices().setMfcEnabled(true); });
    }

    ControllerLog().log("onEvent: ", newState);
    // The two tables are tried in turn, and a hit in the first ends the method. A state in neither
    // still gets the general updates above, but no action of its own.
    auto handler = mStateHandlers.find(newState);
    if (handler != mStateHandlers.end()) {
        handler->second(*this);
        return;
    }
    auto function = mStateFunctions.find(newState);
    if (function != mStateFunctions.end()) {
        function->second();
        return;
    }
    ControllerLog().log("onEvent: Event unused", newState);
}

void SusdController::processPlcStateMessage(int newState, int) {
    plix::PostToMainLoop([newState]() { SusdPlcState.set(static_cast<susd_plc_state_t>(newState)); });
    plix::ISusdPlcHandler& handler = GetPlcStatesHandler();
    switch (newState) {
    case SUSD_PLC_STATE_RTOS_START:
        handler.rtosStart();
        break;
    case SUSD_PLC_STATE_RTOS_ON:
        handler.rtosOn();
        break;
    case SUSD_PLC_STATE_IVI_ON:
        // Guards against a second ready event: once an earlier IVI_ON or SUSD_IVI_SCREEN_READY has
        // set IviReady, a repeated report sends nothing here.
        if (IviReady.value() == 0) {
            plix::PostToMainLoop([]() { IviReady.set(1); });
            Send(ev::evG_IVI_Ready);
        }
        break;
    case SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE:
        handler.rtosShutdownPrepare();
        break;
    case SUSD_PLC_STATE_RTOS_OFF:
        handler.rtosOff();
        break;
    case SUSD_PLC_STATE_RTOS_SUSPEND:
        handler.rtosSuspend();
        break;
    case SUSD_PLC_STATE_RTOS_RESUME:
        handler.rtosResume();
        break;
    case SUSD_PLC_STATE_RTOS_SHUTDOWN_PULLBACK:
        handler.rtosPullback();
        break;
    case SUSD_PLC_STATE_IVI_FACTORY_RESET:
        Send(ev::evG_Home_VirtCtrl);
        Send(ev::evG_RTOS_Inprogress);
        break;
    case SUSD_PLC_STATE_RTOS_FACTORY_RESET:
        realTimeFactoryReset();
        break;
    default:
        break;
    }
}

void SusdController::realTimeFactoryReset() {
    GetSusdServices().deleteAllRemotes();
    plix::PostToMainLoop([]() { UgdoRemoteCount.set(0); });
    FactoryResetEvent.invokeCallBacks();
    FactoryResetEvent.invokeNoDataChangeCallBacks();
    // Without the application's store there is nothing to reset.
    auto store = std::dynamic_pointer_cast<RtosDataPersister>(plix::GetDataPersister());
    // The cast gives null both when there is no persister and when it is of another type. A failed
    // reset is logged and does not stop the steps that follow.
    if (store) {
        const bool reset = store->factoryReset();
        if (!reset) ControllerLog().log("Factory Reset of Language Calibration failed", reset);
    }
    ControllerLog().log("Language Calibration File Cleared");
    // The screens come back in the language of a new vehicle, as they would
    // at the next start from the reset store.
    plix::PostToMainLoop([] {
        // Set before it is read back, so that setLanguage receives the default and not the
        // language in use until now.
        DisplayLang.set(DisplayLang.defaultValue);
        if (const auto& setLanguage = GetSusdServices().setLanguage) setLanguage(static_cast<int>(DisplayLang.value()));
    });
    // The reply is sent whatever the store answered, and does not wait for the items posted above
    // to be set.
    LogClientResult(susd_reply_plc_state_completion(SUSD_PLC_STATE_RTOS_FACTORY_RESET),
                    platform::susd::Answer::PlcStateCompletion, "susd_reply_plc_state_completion failed", "susd_reply_plc_state_completion success");
}

void SusdController::processAnimHandlerMessage(int animState, int animType, int derivedPowerMode) {
    SusdLog().log("processAnimHandlerMessage", animState, animType, derivedPowerMode);
    plix::PostToMainLoop([animState, animType, derivedPowerMode]() {
        SusdAnimState.set(static_cast<susd_anim_state_t>(animState));
        SusdAnimType.set(static_cast<susd_anim_type_t>(animType));
        SusdDerivedPowerMode.set(static_cast<susd_derived_power_mode_t>(derivedPowerMode));
    });
    switch (animState) {
    case SUSD_ANIMATION_PLAY:
        // No animation is started while the camera is the current app; the three items above are
        // updated all the same.
        if (CurrentApp() == kAppCamera) break;
        // Startup with the derived power mode off is told to the IPC peer as code 2 and sends no
        // event. Other combinations go to handleAnimType, for example startup in another mode, or
        // welcome while off.
        if (derivedPowerMode == SUSD_DERIVED_POWER_MODE_OFF && animType == SUSD_ANIM_STARTUP) {
            if (!SendSusdMessage(2)) plix::Logger("IpcAppMsgHandler").log("Failed To Send Message");
        } else {
            handleAnimType(animType);
        }
        break;
    case SUSD_AUDIO_CUE_PLAY:
        SusdLog().log("playAudioCue");
        break;
    case SUSD_IVI_SCREEN_READY:
        plix::PostToMainLoop([]() { IviReady.set(1); });
        // Ends the time in which the startup animation or the no-IVI state held the screen flag,
        // so theft lock may ask for home again.
        GetSusdServices().notifyScreenActive(false);
        Send(ev::evS_System_Apps_Entry);
        Send(ev::evG_IVI_Ready);
        applyHvacZoneConfig();
        break;
    default:
        break;
    }
}

void SusdController::handleAnimType(int animType) {
    switch (animType) {
    case SUSD_ANIM_UNINITIALIZED:
        SusdLog().log("SUSD_ANIM_UNINITIALIZED", animType);
        break;
    case SUSD_ANIM_WELCOME:
        SusdLog().log("SUSD_WELCOME", animType);
        // There are three outcomes: a non-zero calibration sends the event; calibration 0 with
        // item 526 at 0 sends code 2 from within the condition; calibration 0 with item 526
        // non-zero does neither.
        if (GetSusdServices().calibrationEnum("WELCOME_ANIMATION_ENABLED") != 0) {
            Send(ev::evG_Welcome_Animation);
            SusdLog().log("SUSD_Welcome_Event_Triggred", animType);
        } else if (IntDataItem526.value() == 0 && !SendSusdMessage(2)) {
            ControllerLog().log("sendEvent: sendMessage failed");
        }
        break;
    case SUSD_ANIM_STARTUP:
        SusdLog().log("SUSD_STARTUP", animType);
        Send(ev::evG_Startup_Animation);
        GetSusdServices().notifyScreenActive(true);
        SusdLog().log("SUSD_STARTUP_Event_Triggred", animType);
        break;
    case SUSD_ANIM_SHUTDOWN:
        SusdLog().log("SUSD_SHUTDOWN", animType);
        Send(ev::evG_ShutDown_Animation);
        break;
    case SUSD_ANIM_APPROACH:
        SusdLog().log("SUSD_APPROACH", animType);
        Send(ev::evG_Approach_Animation);
        break;
    default:
        break;
    }
}

// Announces the stored zone count for the display types that take it. Types 3, 4, 5 and 13 work
// with both counts, while type 14 sends the dual event for count 2 and nothing for count 1.
// Another count, such as the default 0, sends nothing and logs nothing.
void SusdController::applyHvacZoneConfig() {
    const int displayType = GetSusdServices().displayType();
    const bool zonedDisplay = displayType == 3 || displayType == 4 || displayType == 5 || displayType == 13;
    if (mFrontZoneCount == 2) {
        if (zonedDisplay || displayType == 14) {
            ControllerLog().log("KeHVC_Cnt_CfgNumOfFrontZones Dual_Front_Zone");
            Send(ev::evG_Hvac_Dual_Zone);
        }
    } else if (mFrontZoneCount == 1) {
        if (zonedDisplay) {
            ControllerLog().log("KeHVC_Cnt_CfgNumOfFrontZones Single_Front_Zone");
            Send(ev::evG_Hvac_Single_Zone);
        } else {
            ControllerLog().log("Do nothing");
        }
    }
}

// realTimeFactoryReset sends its own reply, so its state needs no call of this method.
void SusdController::replyPlcStateCompletion(int plcState) {
    SusdLog().log("reply plc state completion = ", plcState);
    LogClientResult(susd_reply_plc_state_completion(plcState), platform::susd::Answer::PlcStateCompletion,
                    "susd_reply_plc_state_completion failed",
                    "susd_reply_plc_state_completion success");
}

void SusdController::reportVirtualSwitchEntry() {
    LogClientResult(susd_report_virtual_switch_entry(), platform::susd::Answer::VirtualSwitchEntry,
                    "susd_report_virtual_switch_entry_failure",
                    "susd_report_virtual_switch_entry_success");
}

SusdController& GetSusdController() {
    static SusdController controller;
    return controller;
}

}  // namespace vz::csm

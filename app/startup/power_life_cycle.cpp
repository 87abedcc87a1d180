#include "app/startup/power_life_cycle.h"

#include <unistd.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "app/calibration/calibration_wrapper.h"
#include "app/ensure_application.h"
#include "app/event_loop.h"
#include "app/log.h"
#include "app/start_refusal.h"
#include "app/store_file.h"
#include "app/startup/init_app_main.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/vehicle_display_handler.h"
#include "hmi/controller/zerm.h"
#include "hmi/controller/zerm_services.h"
#include "platform/stop_requests.h"
#include "platform/susd_client.h"
#include "simulator/susd_widget.h"
#include "vehicle/link/app_channel_adapter.h"
#include "vehicle/link/ipc_app_msg_handler.h"
#include "vehicle/link/plc_states_handler.h"
#include "vehicle/link/susd_controller.h"
#include "vehicle/link/susd_data_items.h"
#include "vehicle/link/ugdo_remote_store.h"

void InstallPowerLifeCycle() {
    using vz::csm::GetSusdController;

    vz::csm::SusdServices& susd = vz::csm::GetSusdServices();
    susd.isDualFrontZone = []() { return vz::csm::Services().isDualFrontZone(); };
    susd.displayType = []() { return static_cast<int>(vz::csm::VehicleDisplayHandler::instance().getDisplayType()); };
    susd.calibrationEnum = [](const char* name) { return plix::CalibrationWrapper::instance().getEnum(name); };
    susd.setMfcEnabled = [](bool enabled) {
        MFC_ENABLED.set(enabled && vz::csm::VehicleDisplayHandler::instance().isMfcEnabled());
    };
    susd.screenActive = []() { return GetSusdStateFlag().flag.load() != 0; };
    susd.notifyScreenActive = [](bool active) {
        if (active)
            PostNotifyEvent(GetSusdStateFlag());
        else
            PostClearNotifyEvent(GetSusdStateFlag());
    };
    susd.closeVcApp = []() { vz::csm::AppChannelAdapter::getInstance().closeVcApp(); };
    susd.closeApaApp = []() { vz::csm::AppChannelAdapter::getInstance().closeApaApp(); };
    susd.stopController = &PrepareControllerShutdown;
    susd.restartController = &ResumeController;
    susd.controllerRunning = &IsControllerRunning;
    susd.deleteAllRemotes = []() { vz::csm::GetUniversalRemoteStore().deleteAllRemotes(); };
    susd.setLanguage = [](int language) {
        if (const auto& setLanguage = GetStartupHooks().setLanguage) setLanguage(language);
    };

    vz::csm::ZermServices& zerm = vz::csm::Services();
    zerm.initSusd = []() { return GetSusdController().init(); };
    zerm.queryPlcState = [](int& state) { return susd_get_plc_state(&state); };
    zerm.querySystemState = [](int& state) { return susd_get_system_state(&state); };
    zerm.plcStateItem = []() { return static_cast<int>(SusdPlcState.value()); };
    zerm.processPlcState = [](int queried, int stored) { GetSusdController().processPlcStateMessage(queried, stored); };
    zerm.processSystemState = [](int queried, int stored) {
        GetSusdController().processSysStateMessage(queried, stored);
    };
    zerm.animationHandler = []() {
        GetSusdController().processAnimHandlerMessage(SusdAnimState.value(), SusdAnimType.value(),
                                                      SusdDerivedPowerMode.value());
    };
    zerm.reportVirtualSwitchEntry = []() { GetSusdController().reportVirtualSwitchEntry(); };
    zerm.sendIpcMessage = [](int appType, int message) {
        const bool sent = vz::csm::IpcAppMsgHandler::getInstance().sendMessage(
            static_cast<vz::csm::AppType>(appType), vz::odi::SusdMsg{static_cast<std::uint8_t>(message)});
        return sent ? 0 : -1;
    };

    // The desktop's service is the simulator's panel, made when the
    // controller sets up its client. It tells the system state its panel
    // shows when asked (the start-up asks once its client is set up), and it
    // accepts the factory-reset and power-cycle requests as a vehicle would.
    platform::susd::StandIn standIn;
    standIn.clientInit = &plix::CreateSusdSimulationPanel;
    standIn.querySystemState = &plix::QuerySusdPanelSystemState;
    standIn.requestFactoryReset = []() { return 0; };
    standIn.requestPowerCycle = [](const char*, int, int, int, int, int) { return 0; };
    platform::susd::SetStandIn(standIn);
}

namespace {

// The off step of a stop asked for during the start-up: once, on the main
// thread, whichever of the start-up's steps and the main loop's first task
// gets there first.
void RunOffStepOfTheStart() {
    static std::atomic<bool> run{false};
    if (!run.exchange(true)) GetPlcStatesHandler().rtosOff();
}

}  // namespace

int PowerOffExitCode() {
    // Every store whose last write (or reset) failed: the application
    // store's save at this power-off, and the others' writes at their changes.
    const std::vector<std::string> failures = StoresNotSaved();
    if (failures.empty()) return 0;
    std::string why;
    for (const std::string& failure : failures) why += failure + "; ";
    why += failures.size() == 1 ? "the file is left as it was" : "the files are left as they were";
    plix::Logger("Talvo").log("Powered off without saving the stored settings: " + why + "; exit code " +
                              std::to_string(kPowerOffSaveFailedExitCode));
    WriteStandardErrorLine("talvo: powered off without saving the stored settings (exit code " +
                           std::to_string(kPowerOffSaveFailedExitCode) + "): " + why);
    return kPowerOffSaveFailedExitCode;
}

void PowerOffOnRequest() {
    plix::Logger("Talvo").log("Stop requested, powering off");
    plix::CloseModalWindows();
    if (IsControllerRunning())
        platform::susd::DeliverPlcState(SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE, SUSD_PLC_STATE_INVALID);
    if (platform::susd::DeliverPlcState(SUSD_PLC_STATE_RTOS_OFF, SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE)) return;
    // The start-up builds the services that the off step reaches on this
    // thread: it runs the step itself.
    plix::PostToMainLoop(&RunOffStepOfTheStart);
}

bool StopRequestedDuringStart() {
    if (!platform::StopRequested()) return false;
    RunOffStepOfTheStart();
    return true;
}

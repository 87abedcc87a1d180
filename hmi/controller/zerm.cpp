#include "hmi/controller/zerm.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <future>
#include <memory>
#include <mutex>

#include "app/calibration/calibration_wrapper.h"
#include "app/event_loop.h"
#include "app/build_tag.h"
#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "hmi/controller/display_event_handler.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/vehicle_display_handler.h"
#include "hmi/controller/zerm_services.h"
#include "vehicle/link/vdata_handler.h"
#include "plix/screen/rhmi_api.h"
#include "plix/screen/rhmi_callbacks.h"
#include "plix/screen/screen_base.h"
#include "plix/screen/show_hide.h"
#include "statechart/model/view_manager/CViewManager.h"
#include "statechart/runtime/system_model.h"

namespace {

// The backdrop of the application area, shown while no application owns it.
constexpr char kBackdropScreen[] = "70001";

const plix::Logger& ZermLog() {
    static const plix::Logger logger("Zerm");
    return logger;
}

// Set by the main thread (tick step B, shutdown prepare), read by the worker.
std::atomic<bool> gWorkerStop{false};
// The tick worker's pause between two ticks, which a stop cuts short.
std::mutex gWorkerPauseMutex;
std::condition_variable gWorkerPause;
std::atomic<bool> gControllerRunning{false};

// How often the start-up says that it still waits for the renderer.
constexpr std::int64_t kRendererWaitReportMs = 5000;

void WorkerLoop() {
    plix::ThreadLoop& loop = RhmiThreadLoop();
    while (!gWorkerStop.load() && !loop.stopRequested()) {
        // Both steps in one task: one wake-up of the main loop per tick.
        plix::PostToMainLoop([] {
            RunTickStepA();
            RunTickStepB();
        });
        std::unique_lock<std::mutex> lock(gWorkerPauseMutex);
        gWorkerPause.wait_for(lock, std::chrono::milliseconds(20), [] { return gWorkerStop.load(); });
    }
}

// Ends the tick worker's loop at its next look, waking it from its pause.
void StopTickWorker() {
    {
        std::lock_guard<std::mutex> lock(gWorkerPauseMutex);
        gWorkerStop.store(true);
    }
    gWorkerPause.notify_all();
}

template <typename T>
void Advance(plix::Bindable<T>& item) {
    item.set(static_cast<T>(item.value() + 1));
}

}  // namespace

void PrintBracketLine(const char* bracket, const char* step) {
    // One piece, so that a log line written meanwhile on another thread
    // cannot land inside it.
    WriteStdoutBracketLine(std::string(bracket) + step);
}

plix::ThreadLoop& ModelThreadLoop() {
    // Kept until exit without being destroyed: a worker thread may still be
    // finishing while the process-wide objects go away.
    static plix::ThreadLoop* loop = new plix::ThreadLoop("Model");
    return *loop;
}

plix::ThreadLoop& RhmiThreadLoop() {
    static plix::ThreadLoop* loop = new plix::ThreadLoop("Rhmi");
    return *loop;
}

namespace vz::csm {

Zerm& Zerm::instance() {
    static Zerm controller;
    return controller;
}

Zerm::Zerm() : mDisplayEventHandler(std::make_unique<DisplayEventHandler>()) {}

Zerm::~Zerm() = default;

bool Zerm::requestSecondLevelScreen(unsigned, std::uint64_t, unsigned) { return true; }

void Zerm::sendEvent() { ZermLog().log("sendEvent"); }

void Zerm::onReserved() {}

void Zerm::logModelText(const char* text) { plix::Logger("Model").log(text); }

void Zerm::updateCurrentAlert() { ZermLog().log("updateCurrentAlert"); }

void Zerm::updateAlertProgressBarData() { ZermLog().log("updateAlertProgressBarData"); }

void Zerm::updateAlertTirePressureDynData() { ZermLog().log("updateAlertTirePressureDynData"); }

void Zerm::onPreModelStart() {
    PrintBracketLine("Starting:", "RTOS:onPreModelStart");
    plix::RhmiCallbacks::registerAll();
    auto lastReport = std::chrono::steady_clock::now();
    while (!mDisplayEventHandler->rhmiReady) {
        plix::RhmiApi* api = GetRhmiApi();
        api->inspectResult(api->updateRHMI(0), "updateRHMI", "failed");
        if (mDisplayEventHandler->rhmiReady) break;
        plix::SleepForMs(10);
        const auto now = std::chrono::steady_clock::now();
        if (now - lastReport >= std::chrono::milliseconds(kRendererWaitReportMs)) {
            lastReport = now;
            ZermLog().log("still waiting for the renderer to report ready");
        }
    }
    ZermLog().log("onPreModelStart");
    configureModelData();
    PrintBracketLine("Stopping:", "RTOS:onPreModelStart");
}

void Zerm::configureModelData() {
    plix::Logger("Model").log("Configuring Model Data");
    SystemModel& model = GetSystemModel();
    const VehicleDisplayHandler& display = VehicleDisplayHandler::instance();
    const std::int16_t type = display.getDisplayType();
    if (type == 5 || type == 3 || type == 4) model.setAttribute(512, 1);
    plix::CalibrationWrapper& calibrations = plix::CalibrationWrapper::instance();
    model.setAttribute(505, calibrations.getEnum("WELCOME_ANIMATION_ENABLED"));
    model.setAttribute(508, calibrations.getEnum("APPROACH_ANIMATION_TIMEOUT"));
    if (display.variantFlag()) model.setAttribute(521, 1);
}

void Zerm::onStartModel() {
    PrintBracketLine("Starting:", "RTOS: onStartModel");
    // Followed from before the chart begins: the backdrop is shown below,
    // on this thread, before the main loop runs what the chart asks for
    // (the development home's first show may already open the controls).
    followApplicationArea(true);
    ModelThreadLoop().start();
    // A first screen may send the charts an event as it shows (the
    // development home opens the controls as the Android side would): the
    // view manager and this listener are in place before the first screens
    // show, else the event found no chart to take it and the controls home
    // stayed up without its chart. What comes before the charts have begun
    // waits in the view manager's queue. A task the loop drops breaks the
    // promise, which ends the wait as well.
    auto installed = std::make_shared<std::promise<void>>();
    std::future<void> chartsInPlace = installed->get_future();
    ModelThreadLoop().post([this, installed]() {
        CViewManager::install();
        SystemModel& model = GetSystemModel();
        model.setListener(this);
        model.getRoot();
        installed->set_value();
        model.start();
    });
    chartsInPlace.wait();
    plix::ShowScreen("70000", 0, true);
    plix::ShowScreen(kBackdropScreen, 0, true);
    PrintBracketLine("Stopping:", "RTOS: onStartModel");
}

void Zerm::followApplicationArea(bool backdropShown) {
    mBackdropShown = backdropShown;
    CViewManager::setHomeInFrontWatcher([this](bool home) { showBackdrop(home); });
    CViewManager::setReturnHomeWatcher([] {
        plix::PostToMainLoop([] {
            HmiReturnedHomeEvent.invokeCallBacks();
            HmiReturnedHomeEvent.invokeNoDataChangeCallBacks();
        });
    });
}

void Zerm::stopFollowingApplicationArea() {
    CViewManager::setHomeInFrontWatcher({});
    CViewManager::setReturnHomeWatcher({});
}

void Zerm::showBackdrop(bool shown) {
    if (mBackdropShown.exchange(shown) == shown) return;
    if (shown)
        showScreen(kBackdropScreen, 0);
    else
        hideScreen(kBackdropScreen, 0);
}

void Zerm::onPostModelStart() {
    PrintBracketLine("Starting:", "RTOS:onPostModelStart");
    ZermServices& services = Services();
    const bool brightnessLhd9 =
        !services.isRightHandDrive() && VehicleDisplayHandler::instance().getDisplayType() == 9;
    plix::PostToMainLoop([brightnessLhd9]() { plix::ShowScreen(brightnessLhd9 ? "7053" : "7051", 0, true); });

    PrintBracketLine("Starting:", "RTOS:initVdata");
    initAdapter();
    PrintBracketLine("Stopping:", "RTOS:initVdata");

    PrintBracketLine("Starting:", "RTOS:SUSD_DATA");
    if (services.initSusd() != 0) ZermLog().log("initSusd failed");
    int state = 0;
    const int plcItem = services.plcStateItem();
    if (services.queryPlcState(state) == 0 && state != plcItem) {
        ZermLog().log("Data_ICS_SUSD_PLC_STATES state different calling processPlcStateMessage");
        services.processPlcState(state, plcItem);
    }
    const int systemItem = static_cast<int>(SusdSystemState.value());
    if (services.querySystemState(state) == 0 && state != systemItem) {
        ZermLog().log("Data_ICS_SUSD_SYSTEM_STATES state different calling processSysStateMessage");
        services.processSystemState(state, systemItem);
    }
    ZermLog().log("IMEController Init");
    PrintBracketLine("Stopping:", "RTOS:SUSD_DATA");

    services.startImeClient();
    if (services.rearViewCameraType() == 3) services.cameraManagerWindow(true);
    services.initTalvos();
    PrintBracketLine("Stopping:", "RTOS:onPostModelStart");
}

void Zerm::initAdapter() {
    if (mAdapterReady.load() != 0) return;
    const std::uint8_t result = Services().connectVehicleData();
    ZermLog().log(result == 255 ? "initAdapter failed" : "initAdapter success");
    mAdapterReady = 1;
}

int Zerm::runMainLoop() {
    gControllerRunning = true;
    StartRhmiWorker();
    PrintBracketLine("Stopping:", "Talvo");
    plix::RunMainLoop(0);
    return 0;
}

void Zerm::onPostModelStop() {
    PrintBracketLine("Starting:", "RTOS: onPostModelStop");
    ZermLog().log("onPostModelStop");
    stopFollowingApplicationArea();
    forgetShownScreens();
    plix::RhmiCallbacks::unregisterAll();
    PrintBracketLine("Stopping:", "RTOS: onPostModelStop");
}

int Zerm::onStopModel() {
    plix::ThreadLoop& loop = ModelThreadLoop();
    if (loop.isStarted()) loop.stop(true);
    return 0;
}

}  // namespace vz::csm

bool RunHmiModel() {
    plix::Logger("Version").log("157.4_RTOS");
    vz::csm::Zerm& controller = vz::csm::Zerm::instance();
    controller.startModel();
    GetSystemModel().stop();
    controller.stopModel();
    return false;
}

void InstallScreenEventHook() {
    plix::SetScreenEventHook([](const int& eventId) { vz::csm::Services().handleEventAction(eventId); });
}

void StartRhmiWorker() {
    gWorkerStop.exchange(false);
    plix::ThreadLoop& loop = RhmiThreadLoop();
    if (!loop.isStarted()) loop.start();
    loop.post(&WorkerLoop);
}

void RunTickStepA() {
    Advance(Data_TICK_COUNTER);
    Advance(Data_TICK_20MS);
    Advance(Data_TICK_20MS_INT);
    const std::uint32_t counter = Data_TICK_COUNTER.value();
    if (counter % 12 == 0) Advance(Data_TICK_240MS);
    if (counter % 9 == 0) Advance(Data_TICK_180MS);
    if (counter % 150 == 0) Advance(Data_TICK_3S);
}

void RunTickStepB() {
    plix::ScreenBase::stepAnimations();
    if (GetRhmiApi()->updateRHMI(0) != 0) {
        // Said once per stop: the screens stand still until the next resume.
        if (!gWorkerStop.exchange(true)) ZermLog().log("updateRHMI failed, tick worker stopped");
    }
}

void ResumeController() {
    if (gControllerRunning.load()) return;
    gControllerRunning = true;
    StartRhmiWorker();
    vz::csm::Zerm::instance().initAdapter();
    // What the shutdown prepare closed opens again, as at the model's start:
    // the simulator's camera manager, just before the channels.
    vz::csm::ZermServices& services = vz::csm::Services();
    if (services.rearViewCameraType() == 3) services.cameraManagerWindow(true);
    services.initTalvos();
    LogHmiAppVersion();
}

void LogHmiAppVersion() { plix::Logger("HmiApp Version").log(GetBuildTag()); }

void PrepareControllerShutdown() {
    vz::csm::ZermServices& services = vz::csm::Services();
    gControllerRunning = false;
    vz::csm::Zerm::instance().resetAdapter();
    UnregisterAllVDataPools();
    services.stopVehicleData();
    if (services.rearViewCameraType() == 3) services.cameraManagerWindow(false);
    StopTickWorker();
    plix::ThreadLoop& loop = RhmiThreadLoop();
    if (loop.isStarted()) loop.stop(true);
    services.uninitTalvos();
}

bool IsControllerRunning() { return gControllerRunning.load(); }

vz::csm::AppLauncher& GetSusdStateFlag() {
    static vz::csm::AppLauncher flag;
    return flag;
}

namespace {

void NotifyWithFlag(vz::csm::AppLauncher& flag, std::uint8_t value) {
    flag.flag = value;
    plix::PostToMainLoop([]() {
        BrightnessRefreshEvent.invokeCallBacks();
        BrightnessRefreshEvent.invokeNoDataChangeCallBacks();
    });
}

}  // namespace

void PostNotifyEvent(vz::csm::AppLauncher& flag) { NotifyWithFlag(flag, 1); }

void PostClearNotifyEvent(vz::csm::AppLauncher& flag) { NotifyWithFlag(flag, 0); }

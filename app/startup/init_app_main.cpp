#include "app/startup/init_app_main.h"

#include <malloc.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "app/calibration/brand_model.h"
#include "app/calibration/calibration_wrapper.h"
#include "app/kept_copy.h"
#include "app/log.h"
#include "app/start_refusal.h"
#include "app/startup/dev_simulator_setup.h"
#include "app/startup/input_channels.h"
#include "app/startup/power_life_cycle.h"
#include "app/startup/rhmi_loader.h"
#include "app/startup/startup_placement.h"
#include "app/startup/vehicle_requests.h"
#include "app/store/rtos_data_persister.h"
#include "app/store/shared_bindables.h"
#include "app/thread_loop.h"
#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/rtos_display_persister.h"
#include "hmi/controller/vehicle_display_handler.h"
#include "hmi/controller/zerm.h"
#include "hmi/controller/zerm_services.h"
#include "hmi/root/talvos_logic.h"
#include "platform/stop_requests.h"
#include "plix/screen/rhmi_proxy.h"
#include "plix/screen/show_hide.h"
#include "screens/cameras/base/camera_logic_handler.h"
#include "screens/virtual_controls/base/request_service_setup.h"
#include "services/hmi_services.h"
#include "simulator/dev_simulation.h"
#include "simulator/window_show_hold.h"
#include "vehicle/link/safety_data_manager.h"
#include "vehicle/link/susd_controller.h"
#include "vehicle/link/ugdo_remote_store.h"

namespace {

const plix::Logger& TalvoLog() {
    static const plix::Logger logger("Talvo");
    return logger;
}

std::shared_ptr<vz::csm::RtosDataPersister>& AppStore() {
    static std::shared_ptr<vz::csm::RtosDataPersister> store;
    return store;
}

void InitAppCore() {
    PrintBracketLine("Starting:", "Talvo");
    plix::SetLogApplicationName("TalvoMain");
    plix::SetLogSink(&StdoutLogSink);
    // The readers' warnings about damaged project files go to Qt's message
    // log: into the log with every other line, in its order.
    plix::LogQtMessages();
    TalvoLog().log("Started", LogTimestamp());
    // A second application store, restored from the file again, replaces the
    // one made during static initialisation (released without saving).
    AppStore() = std::make_shared<vz::csm::RtosDataPersister>();
    plix::SetDataPersister(AppStore());
}

// Ends a run: every thread loop stops before returning, so no worker thread
// is left touching process-wide objects while they are destroyed.
void EndRun() {
    // A start that ended before its home was drawn leaves no window held.
    plix::ReleaseSimulatorWindows();
    platform::ReleaseStopRequests();
    StopImeClient();
    plix::ThreadLoop::StopAll();
    FlushLogSink();
}

// What a reset did with the stored settings, in the log's words and in
// those of the refusal's line.
std::string StoreResetLine(const std::string& storeFile, const KeptCopy& copy) {
    const std::string reset = "The stored settings (" + storeFile + ") were reset; ";
    const std::string restore = ": copy it back to " + storeFile + " to use them again";
    switch (copy.kept) {
    case KeptCopy::Kept::ThisFile:
        return reset + "the ones this start found are kept in " + copy.copy +
               (copy.unreadable.empty() ? std::string()
                                        : " as they are (it could not read them: " + copy.unreadable + ")") +
               restore +
               (copy.earlierMovedTo.empty()
                    ? std::string()
                    : " (the ones an earlier reset kept there are now in " + copy.earlierMovedTo + ")");
    case KeptCopy::Kept::None:
        if (copy.copy.empty()) return reset + "this start found none to keep";
        return reset + "this start found none, and " + copy.copy + " still holds the ones an earlier reset kept" +
               restore;
    case KeptCopy::Kept::Failed:
        break;
    }
    return "The stored settings (" + storeFile + ") are not reset: no copy of them could be kept, as " + copy.error;
}

std::string StoreResetRefusalWords(const KeptCopy& copy) {
    switch (copy.kept) {
    case KeptCopy::Kept::ThisFile:
        // The copy an earlier reset kept moved aside: both are named.
        return "the stored settings were reset, and the ones this start found are kept in " + copy.copy +
               (copy.earlierMovedTo.empty() ? std::string()
                                            : " (the ones an earlier reset kept are now in " + copy.earlierMovedTo + ")");
    case KeptCopy::Kept::None:
        if (copy.copy.empty()) return "the stored settings were reset (there were none to keep)";
        return "the stored settings were reset (there were none; " + copy.copy +
               " holds the ones an earlier reset kept)";
    case KeptCopy::Kept::Failed:
        break;
    }
    return "the stored settings are not reset, as no copy of them could be kept";
}

// The renderer could not start. A refusal for the vehicle's display type (or
// a renderer that failed without saying why) resets the stored settings, so
// that the next start begins from an empty store and no stored display type,
// as the car does; the settings found are kept in a copy first, and a store
// of which no copy can be kept is not reset. A refusal for the program's own
// configuration leaves them as they are. The process ends with the code of
// the refusal the renderer noted (it could not start at all when it noted
// none), its line saying what became of the settings.
[[noreturn]] void RendererFailure() {
    TalvoLog().log("initRHMI() Failed");
    const std::optional<NotedRefusal> noted = NotedStartRefusal();
    const NotedRefusal refusal =
        noted ? *noted
              : NotedRefusal{StartRefusal::NoRenderer, "the renderer could not start (initRHMI failed)",
                             StoreOnRefusal::Reset};
    const std::string storeFile = vz::csm::RtosDataPersister::FileName();
    if (refusal.store == StoreOnRefusal::Kept) {
        TalvoLog().log("The stored settings (" + storeFile +
                       ") are kept as they are: the start ended for the program's own configuration, not for the "
                       "vehicle's display type");
        FlushLogSink();
        std::_Exit(WriteStartRefusal(refusal.reason, refusal.why));
    }
    const KeptCopy copy = KeepCopyOf(storeFile);
    if (copy.kept != KeptCopy::Kept::Failed) {
        if (!AppStore()->factoryReset())
            plix::Logger("AppMainLib").log("Factory Reset of Language Calibration failed", 0);
        TalvoLog().log("Display Calibration File Cleared");
        TalvoLog().log("Language Calibration File Cleared");
        vz::csm::RtosDisplayPersister& persister = vz::csm::RtosDisplayPersister::instance();
        persister.setStoredDisplayType(-1);
        persister.save();
    }
    // The person is told where their settings went.
    TalvoLog().log(StoreResetLine(storeFile, copy));
    FlushLogSink();
    std::_Exit(WriteStartRefusal(refusal.reason, refusal.why + "; " + StoreResetRefusalWords(copy)));
}

// The HMI services and the service channels join the controller's start-up
// and stop through its hooks.
void InstallServiceChannels() {
    vz::csm::InstallHmiServices();
    GetStartupHooks().initIpcAdapter = &vz::csm::InitIpcMsgHandler;
    GetStartupHooks().setLanguage = [](int id) { vz::csm::HmiServices::instance().setLanguage(id); };
    GetStartupHooks().initSafetyIconImages = [] { vz::csm::HmiServices::instance().initSafetyIconImages(); };
    GetStartupHooks().restoreThemesReminderData = [] {
        vz::csm::HmiServices::instance().themeHandler().restoreThemesReminderData();
    };
    vz::csm::ThemeWidgetAlphasHook() = &ApplyThemeWidgetAlphas;
    // The keyboard takes the display language first, then the new type.
    vz::csm::GetRootServices().setKeyboardType = [](std::int32_t type) {
        vz::csm::KeyboardController& keyboard = vz::csm::HmiServices::instance().keyboardController();
        keyboard.setLanguageCode(static_cast<int>(DisplayLang.value()));
        keyboard.setKeyboardType(type);
    };
    vz::csm::GetRootServices().installImageLookups = &vz::csm::InstallImageLookups;
    vz::csm::GetRootServices().setKeyboardEnabled = [](bool enabled) {
        vz::csm::HmiServices::instance().keyboardController().setKeyState(enabled ? 2 : 0,
                                                                          vz::csm::KeyboardController::kWholeKeyboard);
    };
    vz::csm::RtosHandlerHooks& steps = vz::csm::GetRtosHandlerHooks();
    steps.startKeyDispatch = &StartKeyDispatch;
    steps.startLinChannel = &vz::csm::RtosHandler::startLinChannel;
    steps.stopLinChannel = &vz::csm::RtosHandler::stopLinChannel;
    steps.sendUgdoInfoToLin = [](std::uint8_t channel) { vz::csm::RtosHandler::sendUgdoInfoToLin(channel); };
    steps.rvsChannel = []() -> IpcChannelRVSControl* {
        vz::csm::TalvosLogic* root = GetTalvosLogic();
        return root != nullptr ? &root->rvsControl() : nullptr;
    };
    vz::csm::Services().sendRvsAppStatus = &vz::csm::RtosHandler::sendRvsAppStatus;
    vz::csm::InstallCameraControllerHooks();
    vz::csm::GetUniversalRemoteStore().setDisplayRangeFeet(
        plix::CalibrationWrapper::instance().getUnsignedInt("UGDO_SMARTCONTROL_DISPLAY_RANGE"));
    vz::csm::Services().handleAndroidMessage = [](const std::uint8_t* data, int length) {
        return static_cast<int>(vz::csm::RtosHandler::handleAndroidMessage(data, static_cast<std::uint16_t>(length)));
    };
}

// The channel start-up runs every step in its order, the input channels'
// steps among them: it replaces what the input channels chained on.
void UseServiceChannelOrder() {
    vz::csm::ZermServices& services = vz::csm::Services();
    services.initTalvos = &vz::csm::InitTALVOs;
    services.uninitTalvos = &vz::csm::UnInitTALVOs;
}

// False when a stop asked for meanwhile (with the start-up dialog open,
// say) ended the renderer's initialisation: the start-up ends.
bool ConfigureRenderer(std::int16_t displayType) {
    plix::RhmiApi* api = GetRhmiApi();
    api->inspectResult(api->setDisplayConfig(displayType, ""), "setDisplayConfig", "Failed");
    api->inspectResult(api->registerCallback(9, &RendererMessageCallback), "registerCallback", "Failed");
    if (api->initRHMI() == -1) {
        if (StopRequestedDuringStart()) return false;
        RendererFailure();
    }
    api->inspectResult(api->setFilesystemReady(), "setFilesystemReady", "failed");

    StartupHooks& hooks = GetStartupHooks();
    hooks.restoreThemesReminderData();
    hooks.setLanguage(static_cast<int>(DisplayLang.value()));
    SetRegionalVariantFlag(vz::csm::IsRegionalVariant());

    api->inspectResult(api->setPagingInterval(2000), "setPagingInterval", "failed");
    plix::DefineScreenAnimations();
    const std::string theme = vz::BrandModel::VehicleInfo().programName();
    api->inspectResult(api->setTheme(theme.c_str()), "setTheme", "failed");

    if (vz::csm::Services().isRightHandDrive()) {
        api->inspectResult(api->setLayout("RHD"), "setLayout", "Failed");
        api->inspectResult(api->setWidgetPos("6001_VC_HomeScroll", 629, 245), "setWidgetPos", "Failed");
        RightHandDriveLayout.set(1);
        PlaceHomeIconsForRhd();
    } else {
        ApplyViewLocations(displayType);
        api->inspectResult(api->setLayout(""), "setLayout", "Failed");
    }
    return true;
}

// The start-up ends at a step where a stop was asked for; the off step has
// saved the store (or says that it could not, in the exit code).
int EndStoppedStart() {
    TalvoLog().log("Stopped during the start-up");
    const int exitCode = PowerOffExitCode();
    EndRun();
    PrintBracketLine("Stopping:", "Talvo");
    FlushLogSink();
    return exitCode;
}

}  // namespace

StartupHooks& GetStartupHooks() {
    static StartupHooks hooks{&InitSafetyIconImages, []() {}, []() {}, [](int) {}};
    return hooks;
}

void RendererMessageCallback(const char*, std::int8_t, int, void* data) {
    plix::Logger("Renderer Msg").log("Message:", static_cast<const char*>(data));
}

namespace {

// The heap of a process that shows and hides screens all day. Pixel buffers
// of pictures (a 1280x720 page is 3.6 MiB) come and go with the screens; by
// default the C library raises its threshold for mapping a block of its own
// to the size of the last such block freed, after which the buffers are cut
// from the heap and the arenas, where the small blocks made meanwhile keep
// the freed space from going back: under changing vehicle values the
// resident set grew by some 30 MiB a minute. A fixed threshold keeps every
// large block in a mapping of its own, returned when freed, and two arenas
// keep the threads' small blocks from spreading over one arena each.
void SetUpHeap() {
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_ARENA_MAX, 2);
}

}  // namespace

extern "C" int InitAppMain(int argc, char* argv[], plix::IRhmiLoader* loader) {
    std::unique_ptr<plix::IRhmiLoader> ownedLoader(loader);
    SetUpHeap();
    // Ctrl-C, SIGTERM and the host window closed end the run by its power-off,
    // also while the start-up runs.
    platform::CatchStopRequests([](int) { PowerOffOnRequest(); });
    InitAppCore();
    // The simulator's windows show once the home has been drawn: painting
    // them first would hold up the screens the charts show.
    HoldSimulatorWindowsForTheHome();
    // Calibration reads show on the simulator window from the first one on.
    plix::InstallCalibrationReadReport();

    vz::csm::VehicleDisplayHandler& display = vz::csm::VehicleDisplayHandler::instance();
    const std::int16_t displayType = display.getDisplayType();
    // A stop asked for while the calibration was read (its folder's dialog
    // open) ends the start here, before it can count as a refusal.
    if (StopRequestedDuringStart()) return EndStoppedStart();
    if (displayType == -1) {
        const std::string reason = vz::csm::NoDisplayReason();
        plix::Logger("InitAppMain").log(reason);
        plix::Logger("InitAppMain").log("No Display configuration found, exiting The App.");
        EndRun();
        PrintBracketLine("Stopping:", "Talvo");
        FlushLogSink();
        return WriteStartRefusal(StartRefusal::NoDisplayConfiguration, "no display configuration: " + reason);
    }

    vz::csm::RtosDisplayPersister& persister = vz::csm::RtosDisplayPersister::instance();
    if (!persister.restore()) plix::Logger("RtosDisplayPersister").log("Failed to restore DisplayType Cal");
    if (persister.getStoredDisplayType() != displayType) {
        persister.setStoredDisplayType(displayType);
        persister.save();
    }

    plix::CalibrationWrapper& calibrations = plix::CalibrationWrapper::instance();
    ParkAssistDisplayFlag.set(display.parkAssistFlag());
    UgdoFunctionEnabled.set(calibrations.getBool("UGDO_FUNCTION_ENABLE"));
    RegionsSetting.set(calibrations.getEnum("REGIONS"));
    MFC_ENABLED.set(display.isMfcEnabled());

    InstallServiceChannels();
    InstallVehicleRequests();
    StartupHooks& hooks = GetStartupHooks();
    if (vz::csm::HasStartupFrameAnimation(displayType)) hooks.initSafetyIconImages();
    hooks.initIpcAdapter();

    vz::csm::Zerm::instance();
    InstallScreenEventHook();
    vz::csm::InstallEventActionHandler();
    InstallInputChannels();
    InstallPowerLifeCycle();
    UseServiceChannelOrder();
    SetupDevSimulator(argc, argv);

    if (!ownedLoader) {
        TalvoLog().log("DisplayType:", displayType);
        ownedLoader.reset(CreateRhmiLoader(displayType));
        InstallRhmiProxy(ownedLoader.get());
    }

    if (!ConfigureRenderer(displayType)) return EndStoppedStart();
    ShowSimulatorWindowsOnceHomeDrawn();
    CreateTalvosLogic();
    // A stop asked for until here ends the start before the model runs.
    const int run = StopRequestedDuringStart() ? 0 : (RunHmiModel() ? 1 : 0);
    // The power-off step stops the safety icon too; a run ended otherwise
    // must not leave its feed running.
    if (vz::csm::HasStartupFrameAnimation(displayType)) UnInitSafetyIconImages();
    DestroyTalvosLogic();
    // A power-off whose save failed ends with its own code.
    const int result = run != 0 ? run : PowerOffExitCode();
    TalvoLog().log("Closing App...");
    EndRun();
    PrintBracketLine("Stopping:", "Talvo");
    FlushLogSink();
    ownedLoader.reset();
    return result;
}

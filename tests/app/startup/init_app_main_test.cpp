// The whole start-up and stop sequence, each case in a fresh process: the
// child runs InitAppMain in a prepared working directory with a recording
// renderer and ends the run through the controller's shutdown prepare and
// the power-off step; the parent checks the exit code, the output and the
// renderer calls.

#include "app/startup/init_app_main.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/event_loop.h"
#include "app/log.h"
#include "app/thread_loop.h"
#include "app/startup/rhmi_loader.h"
#include "app/startup/power_life_cycle.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "platform/susd_client.h"
#include "support/child_process.h"
#include "support/every_log_line.h"
#include "support/fake_rhmi.h"
#include "support/temp_dir.h"
#include "support/unreadable_file.h"
#include "support/watchdog.h"

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- child side

// Writes its calls to "calls.txt" when the loader deletes it. Like the
// renderer, it keeps failure messages until a message callback is there.
class RecordingRenderer : public talvo::test::FakeRhmi {
public:
    RecordingRenderer() {
        hooks.inspectResult = [this](int result, const char* operation, const char* message, void*) {
            if (result == 0) return;
            std::string text = std::string("[") + (operation ? operation : "") + "] " + (message ? message : "") + ", " +
                               std::to_string(result);
            pending.push_back(text);
            flushMessages();
        };
        const auto registerFake = hooks.registerCallback;
        hooks.registerCallback = [this, registerFake](plix::RhmiCallbackType type, plix::RhmiCallbackFunction function) {
            const int result = registerFake(type, function);
            flushMessages();
            return result;
        };
    }
    ~RecordingRenderer() override {
        std::ofstream out("calls.txt");
        for (const std::string& call : callTexts()) out << call << "\n";
    }

private:
    void flushMessages() {
        if (callback(9) == nullptr) return;
        std::vector<std::string> messages;
        messages.swap(pending);
        for (std::string& m : messages) raise(9, "message", 0, m.data());
    }
    std::vector<std::string> pending;
};

// Once the ticks run, the start-up/shut-down service reports shutdown-prepare
// and then off, on a thread of its own as the service does.
void PowerOffWhenTicking() {
    if (Data_TICK_COUNTER.value() < 3) {
        plix::PostToMainLoop(&PowerOffWhenTicking);
        return;
    }
    static plix::ThreadLoop* service = new plix::ThreadLoop("SusdService");
    service->start(-1);
    service->post([]() {
        platform::susd::DeliverPlcState(SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE, SUSD_PLC_STATE_INVALID);
        platform::susd::DeliverPlcState(SUSD_PLC_STATE_RTOS_OFF, SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE);
    });
}

// Once the ticks run, the process is sent a signal, as by `kill` or Ctrl-C.
// With `Prepared` the service's shutdown prepare stops the controller first,
// and the signal is sent from a queued Qt call: the run ends only when the
// windows' events are still processed with the controller stopped.
template <int Signal, bool Prepared>
void SignalWhenTicking() {
    if (Data_TICK_COUNTER.value() < 3) {
        plix::PostToMainLoop(&SignalWhenTicking<Signal, Prepared>);
        return;
    }
    static plix::ThreadLoop* service = new plix::ThreadLoop("SusdService");
    service->start(-1);
    service->post([]() {
        if (!Prepared) {
            ::kill(::getpid(), Signal);
            return;
        }
        platform::susd::DeliverPlcState(SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE, SUSD_PLC_STATE_INVALID);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), []() { ::kill(::getpid(), Signal); }, Qt::QueuedConnection);
    });
}

[[noreturn]] void RunInitAppMain(const std::function<void(RecordingRenderer&)>& configure = nullptr,
                                 void (*ending)() = &PowerOffWhenTicking) {
    if (std::freopen("out.txt", "w", stdout) == nullptr) std::_Exit(120);
    if (std::freopen("err.txt", "w", stderr) == nullptr) std::_Exit(121);
    // The stop signals as a terminal's foreground program has them. A test
    // program started as a background job inherits SIGINT ignored, which the
    // program keeps ignored: the case that sends it would wait for its stop
    // until the parent's limit.
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);
    talvo::test::KeepEveryLogLine();
    SetRhmiWidgetFactory([configure](int, void*) -> plix::RhmiApi* {
        auto* renderer = new RecordingRenderer();
        if (configure) configure(*renderer);
        return renderer;
    });
    plix::PostToMainLoop(ending);
    const int result = InitAppMain(0, nullptr, nullptr);
    // As the program ends: exit handlers and the process-wide objects run.
    std::exit(result);
}

#define CHILD_CASE(name, ...)                                   \
    TALVO_CHILD_TEST(InitAppMainChild, name) {                  \
        RunInitAppMain(__VA_ARGS__);                            \
    }

CHILD_CASE(Run)
CHILD_CASE(InitRhmiFails, [](RecordingRenderer& r) { r.setResult("initRHMI", -1); })
// Reports ready only on its third update after the ready callback is registered.
CHILD_CASE(LateReady, [](RecordingRenderer& r) {
    r.hooks.initRHMI = []() { return 0; };
    r.hooks.updateRHMI = [&r](int) {
        static int updates = 0;
        if (r.callback(37) != nullptr && ++updates == 3) r.raise(37, nullptr);
        return 0;
    };
})
CHILD_CASE(DisplayConfigFails, [](RecordingRenderer& r) { r.setResult("setDisplayConfig", -1); })
CHILD_CASE(Terminated, nullptr, &SignalWhenTicking<SIGTERM, false>)
CHILD_CASE(InterruptedAfterShutdownPrepare, nullptr, &SignalWhenTicking<SIGINT, true>)

// --------------------------------------------------------------- parent side

std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::istringstream in(talvo::test::ReadTextFile(file));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct Outcome {
    int exitCode = -1;
    std::vector<std::string> out;
    // The lines of standard error that refuse the start.
    std::vector<std::string> refusals;
    std::vector<std::string> calls;
    std::string storedDisplayType;
};

class InitAppMainTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (talvo::test::InTestChild()) GTEST_SKIP();
        talvo::test::WriteTextFile(dir.path() / "HmiApp.ini",
                                   "[General]\nCalibrationFolder=calibration\nAutoCalibration=true\n");
        fs::create_directories(dir.path() / "calibration");
    }
    void calibrate(const std::string& display, const std::string& vehicle = std::string()) {
        talvo::test::WriteTextFile(dir.path() / "calibration" / "display.override", display);
        talvo::test::WriteTextFile(dir.path() / "calibration" / "vehicle.override", vehicle);
    }
    Outcome run(const char* childCase) {
        Outcome o;
        o.exitCode = talvo::test::RunTestsInChild(std::string("InitAppMainChild.") + childCase, dir.path().string(),
                                                  std::chrono::seconds(60));
        o.out = Lines(dir.path() / "out.txt");
        for (const std::string& line : Lines(dir.path() / "err.txt"))
            if (line.rfind("talvo: start refused", 0) == 0) o.refusals.push_back(line);
        o.calls = Lines(dir.path() / "calls.txt");
        // Some runs leave a folder in the store's place.
        if (fs::is_regular_file(dir.path() / "Rtos_DisplayType"))
            o.storedDisplayType = talvo::test::ReadTextFile(dir.path() / "Rtos_DisplayType");
        return o;
    }
    static std::vector<std::string> Brackets(const std::vector<std::string>& out) {
        std::vector<std::string> brackets;
        for (const std::string& line : out)
            if (line.rfind("Starting:", 0) == 0 || line.rfind("Stopping:", 0) == 0) brackets.push_back(line);
        return brackets;
    }
    static bool Logged(const std::vector<std::string>& out, const std::string& text) {
        for (const std::string& line : out)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    static std::size_t Index(const std::vector<std::string>& lines, const std::string& text) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return i;
        return lines.size();
    }

    talvo::test::ScopedTempDir dir{false};
};

TEST_F(InitAppMainTest, NoDisplayConfigurationEndsAtOnce) {
    calibrate("DISPLAY_CONFIGURATION_MAPPING:0\n");
    const Outcome o = run("Run");
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_EQ(o.refusals, (std::vector<std::string>{
                              "talvo: start refused (exit code 2): no display configuration: "
                              "DISPLAY_CONFIGURATION_MAPPING is 0 in calibration/display.override, a display "
                              "configuration without a centre display"}));
    EXPECT_EQ(Brackets(o.out), (std::vector<std::string>{"Starting:Talvo", "Stopping:Talvo"}));
    EXPECT_TRUE(Logged(o.out, "[InitAppMain] No Display configuration found, exiting The App."));
    EXPECT_TRUE(o.calls.empty()) << "no renderer is made";
    EXPECT_EQ(o.storedDisplayType, "");
}

TEST_F(InitAppMainTest, NormalRunBracketsStartUpAndStopsOnPowerOff) {
    calibrate("DISPLAY_CONFIGURATION_MAPPING:1\n");
    const Outcome o = run("Run");
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(Brackets(o.out), (std::vector<std::string>{
                                   "Starting:Talvo", "Starting:RTOS:onPreModelStart", "Stopping:RTOS:onPreModelStart",
                                   "Starting:RTOS: onStartModel", "Stopping:RTOS: onStartModel",
                                   "Starting:RTOS:onPostModelStart", "Starting:RTOS:initVdata",
                                   "Stopping:RTOS:initVdata", "Starting:RTOS:SUSD_DATA", "Stopping:RTOS:SUSD_DATA",
                                   "Starting:InitTALVOs",
                                   "Starting:InitTALVOs:VpeMessageQueueHandler",
                                   "Stopping:InitTALVOs:VpeMessageQueueHandler",
                                   "Starting:InitTALVOs:TcpClient", "Stopping:InitTALVOs:TcpClient",
                                   "Starting:InitTALVOs:InitIpcMsgHandler", "Stopping:InitTALVOs:InitIpcMsgHandler",
                                   "Starting:InitTALVOs:VCThermalWarning", "Stopping:InitTALVOs:VCThermalWarning",
                                   "Starting:InitTALVOs:handleAndroidMessage",
                                   "Stopping:InitTALVOs:handleAndroidMessage",
                                   "Starting:InitTALVOs:keyDispatchHandler", "Stopping:InitTALVOs:keyDispatchHandler",
                                   "Starting:InitTALVOs:BrightnessMsgHandler",
                                   "Stopping:InitTALVOs:BrightnessMsgHandler",
                                   "Starting:InitTALVOs:LINChannel and UGDO", "Stopping:InitTALVOs:LINChannel and UGDO",
                                   "Starting:InitTALVOs:HmiServices", "Stopping:InitTALVOs:HmiServices",
                                   "Starting:InitTALVOs:getIpcChannelRVSControl",
                                   "Stopping:InitTALVOs:getIpcChannelRVSControl", "Stopping:InitTALVOs",
                                   "Stopping:RTOS:onPostModelStart", "Stopping:Talvo",
                                   "Starting:RTOS: onPostModelStop", "Stopping:RTOS: onPostModelStop",
                                   "Stopping:Talvo"}));
    EXPECT_LT(Index(o.out, "[Plc] rtosShutdownPrepare"), Index(o.out, "[Plc] rtosOff exit() called"));
    EXPECT_LT(Index(o.out, "[Plc] rtosOff exit() called"), Index(o.out, "[Talvo] Closing App..."));
    const auto lastStop = std::find(o.out.rbegin(), o.out.rend(), "Stopping:Talvo");
    ASSERT_NE(lastStop, o.out.rend());
    EXPECT_LT(Index(o.out, "[Talvo] Closing App..."), static_cast<std::size_t>(o.out.rend() - lastStop - 1));
    EXPECT_TRUE(Logged(o.out, "[Talvo] DisplayType:, 7"));
    EXPECT_EQ(o.storedDisplayType, "DisplayType=7,");

    // The renderer is configured in order, then the model shows its first screens.
    const std::vector<std::string> order = {"setDisplayConfig(7, )", "registerCallback(9, function)", "initRHMI()",
                                            "setFilesystemReady()",  "setPagingInterval(2000)",       "setLayout()",
                                            "showScreen(70000, 0)",  "showScreen(70001, 0)",          "showScreen(7051, 0)"};
    std::size_t last = 0;
    for (const std::string& call : order) {
        SCOPED_TRACE(call);
        const std::size_t at = Index(o.calls, call);
        ASSERT_LT(at, o.calls.size());
        EXPECT_GE(at, last);
        last = at;
    }
    EXPECT_GE(std::count(o.calls.begin(), o.calls.end(), "updateRHMI(0)"), 3);
}

// SIGTERM and SIGINT end the run by the power-off: the controller stopped
// as at shutdown prepare (unless it is already), the store written, exit 0.
// After a shutdown prepare the signal comes through the Qt event queue of
// the main thread, which must still be served. The same however the test
// program was started: as a background job it hands its runs SIGINT ignored.
TEST_F(InitAppMainTest, StopSignalsTakeThePowerOffPath) {
    calibrate("DISPLAY_CONFIGURATION_MAPPING:1\n");
    struct Case {
        const char* childCase;
        void (*inherited)(int);
    };
    for (const Case& c : {Case{"Terminated", SIG_DFL}, Case{"InterruptedAfterShutdownPrepare", SIG_DFL},
                          Case{"InterruptedAfterShutdownPrepare", SIG_IGN}}) {
        SCOPED_TRACE(std::string(c.childCase) + (c.inherited == SIG_IGN ? ", SIGINT ignored" : ""));
        fs::remove(dir.path() / "RtosHmiData.txt");
        struct sigaction before = {};
        struct sigaction inherited = {};
        inherited.sa_handler = c.inherited;
        sigemptyset(&inherited.sa_mask);
        ::sigaction(SIGINT, &inherited, &before);
        const Outcome o = run(c.childCase);
        ::sigaction(SIGINT, &before, nullptr);
        EXPECT_EQ(o.exitCode, 0);
        EXPECT_TRUE(Logged(o.out, "[Talvo] Stop requested, powering off"));
        EXPECT_LT(Index(o.out, "[Plc] rtosShutdownPrepare"), Index(o.out, "[Plc] rtosOff exit() called"));
        EXPECT_LT(Index(o.out, "[Plc] rtosOff exit() called"), Index(o.out, "[Talvo] Closing App..."));
        EXPECT_EQ(std::count_if(o.out.begin(), o.out.end(),
                                [](const std::string& line) {
                                    return line.find("[Plc] rtosShutdownPrepare") != std::string::npos;
                                }),
                  1);
        EXPECT_TRUE(fs::exists(dir.path() / "RtosHmiData.txt"));
        EXPECT_NE(std::find(o.out.begin(), o.out.end(), "Stopping:Talvo"), o.out.end());
    }
}

TEST_F(InitAppMainTest, ModelStartWaitsForTheRendererToReportReady) {
    calibrate("DISPLAY_CONFIGURATION_MAPPING:1\n");
    const Outcome o = run("LateReady");
    EXPECT_EQ(o.exitCode, 0);
    const std::size_t firstShow = Index(o.calls, "showScreen(70000, 0)");
    ASSERT_LT(firstShow, o.calls.size());
    EXPECT_EQ(std::count(o.calls.begin(), o.calls.begin() + static_cast<std::ptrdiff_t>(firstShow), "updateRHMI(0)"), 3);
    EXPECT_LT(Index(o.out, "OpenGLCallBackInitilization Done"), Index(o.out, "Starting:RTOS: onStartModel"));
}

TEST_F(InitAppMainTest, RendererFailureKeepsTheStoreAsideAndExitsWithOne) {
    calibrate("DISPLAY_CONFIGURATION_MAPPING:1\n");
    talvo::test::WriteTextFile(dir.path() / "RtosHmiData.txt", "DisplayLang=3,");
    const Outcome o = run("InitRhmiFails");
    EXPECT_EQ(o.exitCode, 1);
    const std::string kept = (fs::canonical(dir.path()) / "RtosHmiData.txt.bak").string();
    EXPECT_EQ(o.refusals, (std::vector<std::string>{
                              "talvo: start refused (exit code 1): the renderer could not start (initRHMI failed); the "
                              "stored settings were reset, and the ones this start found are kept in " +
                              kept}));
    for (const char* line : {"[Talvo] initRHMI() Failed", "[Talvo] Display Calibration File Cleared",
                             "[Talvo] Language Calibration File Cleared"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(Logged(o.out, line));
    }
    EXPECT_FALSE(Logged(o.out, "Closing App..."));
    EXPECT_EQ(o.storedDisplayType, "DisplayType=-1,");
    EXPECT_FALSE(fs::exists(dir.path() / "RtosHmiData.txt"));
    EXPECT_EQ(talvo::test::ReadTextFile(dir.path() / "RtosHmiData.txt.bak"), "DisplayLang=3,");
    // The person is told where the settings went and how they come back.
    EXPECT_TRUE(Logged(o.out, "[Talvo] The stored settings (RtosHmiData.txt) were reset; the ones this start found "
                              "are kept in " + (fs::canonical(dir.path()) / "RtosHmiData.txt.bak").string() +
                              ": copy it back to RtosHmiData.txt to use them again"));

    // A second failed start finds no store, or an empty one: the one kept
    // the first time stays.
    for (const char* found : {"none", "empty"}) {
        SCOPED_TRACE(found);
        if (std::string(found) == "empty") talvo::test::WriteTextFile(dir.path() / "RtosHmiData.txt", "");
        const Outcome again = run("InitRhmiFails");
        EXPECT_EQ(again.exitCode, 1);
        EXPECT_EQ(talvo::test::ReadTextFile(dir.path() / "RtosHmiData.txt.bak"), "DisplayLang=3,");
        EXPECT_TRUE(Logged(again.out, "this start found none, and " + kept + " still holds the ones an earlier reset kept"));
        EXPECT_EQ(again.refusals, (std::vector<std::string>{
                                      "talvo: start refused (exit code 1): the renderer could not start (initRHMI "
                                      "failed); the stored settings were reset (there were none; " +
                                      kept + " holds the ones an earlier reset kept)"}));
    }

    // One that finds other settings keeps them, and the earlier copy moves
    // aside: every copy that holds settings stays.
    talvo::test::WriteTextFile(dir.path() / "RtosHmiData.txt", "DisplayLang=42,");
    const Outcome third = run("InitRhmiFails");
    EXPECT_EQ(third.exitCode, 1);
    EXPECT_EQ(talvo::test::ReadTextFile(dir.path() / "RtosHmiData.txt.bak"), "DisplayLang=42,");
    EXPECT_EQ(talvo::test::ReadTextFile(dir.path() / "RtosHmiData.txt.bak.1"), "DisplayLang=3,");
    EXPECT_TRUE(Logged(third.out, "the ones this start found are kept in " + kept + ": copy it back to RtosHmiData.txt "
                                  "to use them again (the ones an earlier reset kept there are now in " + kept + ".1)"));
    // The refusal's line names both copies too.
    EXPECT_EQ(third.refusals, (std::vector<std::string>{
                                  "talvo: start refused (exit code 1): the renderer could not start (initRHMI failed); "
                                  "the stored settings were reset, and the ones this start found are kept in " +
                                  kept + " (the ones an earlier reset kept are now in " + kept + ".1)"}));
}

TEST_F(InitAppMainTest, DrivingSideDecidesLayoutAndPlacement) {
    struct Case {
        const char* display;
        const char* vehicle;
        std::size_t viewLocations;
        std::size_t iconMoves;
        const char* layout;
    };
    for (const Case& c : {Case{"DISPLAY_CONFIGURATION_MAPPING:85\n", "K_DRIVER_POSITION:1\n", 0, 27, "setLayout(RHD)"},
                          Case{"DISPLAY_CONFIGURATION_MAPPING:29\n", "", 27, 0, "setLayout()"}}) {
        SCOPED_TRACE(c.display);
        calibrate(c.display, c.vehicle);
        const Outcome o = run("Run");
        EXPECT_EQ(o.exitCode, 0);
        std::size_t views = 0;
        std::size_t icons = 0;
        for (const std::string& call : o.calls) {
            if (call.rfind("setViewLocation(", 0) == 0) {
                ++views;
                EXPECT_EQ(call.substr(call.size() - 4), ", 0)");
                EXPECT_LT(Index(o.calls, call), Index(o.calls, c.layout));
            }
            if (call.rfind("setWidgetPos(img_home_icon_mfc_", 0) == 0) ++icons;
        }
        EXPECT_EQ(views, c.viewLocations);
        EXPECT_EQ(icons, c.iconMoves);
        EXPECT_LT(Index(o.calls, c.layout), o.calls.size());
        const bool rhd = c.iconMoves > 0;
        EXPECT_EQ(Index(o.calls, "setWidgetPos(6001_VC_HomeScroll, 629, 245)") < o.calls.size(), rhd);
    }
}

// Every store made unreadable at once: the program starts and stops as
// usual, each store names its file in one line however often it is read
// (none folded past the log's budget either), starts from its defaults, and
// the application store saved at the stop puts a proper file in place where
// it can and names the file where it cannot.
TEST_F(InitAppMainTest, UnreadableStoresStartFromTheirDefaultsAndTheRunGoesOn) {
    // A store read that waits on its FIFO ends the test program, failed, instead of hanging.
    const talvo::test::Watchdog watchdog("the stores' readers, on FIFOs");
    calibrate("DISPLAY_CONFIGURATION_MAPPING:1\n");
    // The lines of the stores that the start-up reads, by the way each reads.
    const char* const keyValueStores[] = {"RtosHmiData.txt", "QuickControls",       "Rtos_DisplayType",
                                          "HeadLights_Reminder", "OPD_Reminder", "ThemesReminderData.txt",
                                          "hudControls"};
    const char* const lineStores[] = {"PPSRemotes", "PPSAuxSwitches"};
    for (const talvo::test::UnreadableFile& kind : talvo::test::UnreadableFiles()) {
        SCOPED_TRACE(kind.what);
        for (const char* store : keyValueStores) kind.make((dir.path() / store).string());
        for (const char* store : lineStores) kind.make((dir.path() / store).string());
        kind.make((dir.path() / "bpd.dat").string());
        const Outcome o = run("Run");
        // A store whose place a folder takes cannot be saved at the power-off,
        // which the exit code says.
        const bool folder = kind.reason == std::string("Is a directory");
        EXPECT_EQ(o.exitCode, folder ? kPowerOffSaveFailedExitCode : 0);
        EXPECT_TRUE(Logged(o.out, "[Talvo] Closing App..."));
        for (const char* store : keyValueStores) {
            const std::string line = std::string("To_Restore_File_Unreadable: ") + store + " (" + kind.reason +
                                     "), the defaults are used";
            EXPECT_EQ(std::count_if(o.out.begin(), o.out.end(),
                                    [&line](const std::string& l) { return l.find(line) != std::string::npos; }),
                      1)
                << store;
            EXPECT_FALSE(Logged(o.out, line + " (")) << store << " named more than once";
        }
        for (const char* store : lineStores)
            EXPECT_TRUE(Logged(o.out, std::string(store) + " cannot be read (" + kind.reason + ")")) << store;
        EXPECT_EQ(fs::is_regular_file(fs::symlink_status(dir.path() / "RtosHmiData.txt")), !folder);
        EXPECT_EQ(Logged(o.out, "[PersistantData] To_Store_File_Write_Failed, RtosHmiData.txt, Is a directory"), folder);
        for (const char* store : keyValueStores) fs::remove_all(dir.path() / store);
        for (const char* store : lineStores) fs::remove_all(dir.path() / store);
        fs::remove_all(dir.path() / "bpd.dat");
    }
}

// Every store empty at once (no bytes, as a store cut to nothing leaves):
// each is an empty store, which says nothing, and the run goes on as a first
// start's does.
TEST_F(InitAppMainTest, EmptyStoresSayNothing) {
    calibrate("DISPLAY_CONFIGURATION_MAPPING:1\n");
    for (const char* store : {"RtosHmiData.txt", "QuickControls", "Rtos_DisplayType", "HeadLights_Reminder",
                              "OPD_Reminder", "ThemesReminderData.txt", "hudControls", "PPSRemotes", "PPSAuxSwitches"})
        talvo::test::WriteTextFile((dir.path() / store).string(), "");
    const Outcome o = run("Run");
    EXPECT_EQ(o.exitCode, 0);
    for (const std::string& line : o.out)
        for (const char* words : {"malformed", "Damaged", "damaged", "File not found", "restore failed", "Failed.",
                                  "ignored", "no stored order"})
            EXPECT_EQ(line.find(words), std::string::npos) << line;
}

// A damaged settings file or display calibration is named, with what is
// wrong, before the start-up gives up for want of a display configuration,
// with the exit code and the line of that refusal.
TEST_F(InitAppMainTest, ADamagedSettingsOrCalibrationFileIsNamedBeforeTheStartUpGivesUp) {
    struct Case {
        const char* what;
        std::function<void()> make;
        std::vector<std::string> lines;
    };
    const fs::path settings = dir.path() / "HmiApp.ini";
    const std::string autoCalibration = "[General]\nAutoCalibration=true\n";
    const Case cases[] = {
        {"a mapping that is no number", [&] { calibrate("DISPLAY_CONFIGURATION_MAPPING : six\n"); },
         {"[Calibration] Warning: DISPLAY_CONFIGURATION_MAPPING in calibration/display.override is not a whole "
          "number (six), 0 is used",
          "[InitAppMain] DISPLAY_CONFIGURATION_MAPPING is six in calibration/display.override, which is no "
          "number"}},
        {"no mapping line", [&] { calibrate("OTHER_VALUE : 1\n"); },
         {"[InitAppMain] DISPLAY_CONFIGURATION_MAPPING is set in no override file under calibration"}},
        // A display calibration that could not be read whole is named, with
        // what is wrong with it.
        {"a mapping in another form", [&] { calibrate("DISPLAY_CONFIGURATION_MAPPING = 1\n"); },
         {"[InitAppMain] DISPLAY_CONFIGURATION_MAPPING is not set: calibration/display.override holds no NAME : "
          "VALUE line"}},
        {"a damaged mapping line", [&] { calibrate("DISPLAY_CONFIGURATION_MAPPING : 1 : 2\n"); },
         {"[Calibration] Warning: calibration/display.override line 1 is not NAME : VALUE; such lines are ignored",
          "[InitAppMain] DISPLAY_CONFIGURATION_MAPPING is not set: calibration/display.override line 1 is not NAME : "
          "VALUE"}},
        {"a display calibration of bytes that are no text",
         [&] { calibrate(std::string("\xff\xfe\x01\x02", 4)); },
         {"[InitAppMain] DISPLAY_CONFIGURATION_MAPPING is not set: calibration/display.override is not UTF-8 text "
          "(byte 0)"}},
        {"a display calibration that is a FIFO",
         [&] {
             calibrate("");
             fs::remove(dir.path() / "calibration" / "display.override");
             ::mkfifo((dir.path() / "calibration" / "display.override").c_str(), 0600);
         },
         {"[Calibration] Warning: calibration/display.override cannot be read (a FIFO, not a regular file), none of "
          "its values is used",
          "[InitAppMain] DISPLAY_CONFIGURATION_MAPPING is not set: calibration/display.override cannot be read (a "
          "FIFO, not a regular file)"}},
        {"a mapping too large for a calibration value",
         [&] { calibrate("DISPLAY_CONFIGURATION_MAPPING : 99999999999\n"); },
         {"[InitAppMain] DISPLAY_CONFIGURATION_MAPPING is 99999999999 in calibration/display.override, a number too "
          "large for a calibration value (at most 2147483647)"}},
        {"an empty mapping", [&] { calibrate("DISPLAY_CONFIGURATION_MAPPING : \n"); },
         {"[InitAppMain] DISPLAY_CONFIGURATION_MAPPING is empty in calibration/display.override"}},
        {"settings that are no INI file", [&] { talvo::test::WriteTextFile(settings, std::string("\0\1[[x\n", 6)); },
         {"[Calibration] Warning: HmiApp.ini is not a well-formed settings file; what could be read is used",
          "[InitAppMain] DISPLAY_CONFIGURATION_MAPPING is not set: no calibration folder (HmiApp.ini is not a "
          "well-formed settings file)"}},
        {"settings that are a folder", [&] { fs::create_directory(settings); },
         {"[Calibration] Warning: HmiApp.ini cannot be read (Is a directory), its settings are not used",
          "[InitAppMain] DISPLAY_CONFIGURATION_MAPPING is not set: no calibration folder (HmiApp.ini cannot be read "
          "(Is a directory))"}},
        {"settings past a settings file's size",
         [&] { talvo::test::WriteTextFile(settings, autoCalibration + std::string(2 << 20, ';')); },
         {"[Calibration] Warning: HmiApp.ini cannot be read (too large: 2097183 bytes, at most 1048576 are read), its "
          "settings are not used",
          "[InitAppMain] DISPLAY_CONFIGURATION_MAPPING is not set: no calibration folder (HmiApp.ini cannot be read "
          "(too large: 2097183 bytes, at most 1048576 are read))"}},
        {"settings naming no folder",
         [&] { talvo::test::WriteTextFile(settings, autoCalibration + "CalibrationFolder=nowhere\n"); },
         {"[Calibration] Warning: HmiApp.ini names the calibration folder nowhere, which is not a folder; no "
          "override file is read",
          "[InitAppMain] DISPLAY_CONFIGURATION_MAPPING is set in no override file under nowhere"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(settings);
        talvo::test::WriteTextFile(settings, autoCalibration + "CalibrationFolder=calibration\n");
        fs::remove(dir.path() / "calibration" / "display.override");  // a FIFO would keep the writer waiting
        calibrate("DISPLAY_CONFIGURATION_MAPPING:1\n");
        if (std::string(c.what).rfind("settings", 0) == 0) fs::remove_all(settings);
        c.make();
        const Outcome o = run("Run");
        EXPECT_EQ(o.exitCode, 2);
        ASSERT_EQ(o.refusals.size(), 1u);
        EXPECT_EQ(o.refusals.front(), "talvo: start refused (exit code 2): no display configuration: " +
                                          c.lines.back().substr(std::string("[InitAppMain] ").size()));
        const std::size_t givenUp = Index(o.out, "[InitAppMain] No Display configuration found, exiting The App.");
        ASSERT_LT(givenUp, o.out.size());
        for (const std::string& line : c.lines) {
            SCOPED_TRACE(line);
            EXPECT_LT(Index(o.out, line), givenUp);
        }
    }
}

TEST_F(InitAppMainTest, RendererMessagesReachTheLog) {
    calibrate("DISPLAY_CONFIGURATION_MAPPING:1\n");
    const Outcome o = run("DisplayConfigFails");
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_TRUE(Logged(o.out, "[Renderer Msg] Message:, [setDisplayConfig] Failed, -1"));
}

}  // namespace

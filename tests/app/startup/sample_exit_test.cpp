// The sample as scripts/run starts it, in a fresh process, ended by each way
// out that a person or a supervisor takes: "RTOS_OFF" on the simulator's
// "Susd Simulation" tab, the host window closed, and SIGTERM and Ctrl-C at
// moments of the start-up, its dialogs open among them. Each ends the
// program by itself, soon after it was asked for, with exit code 0 and the
// store written (a value changed just before it is in the file).

#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QTimer>

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/ensure_application.h"
#include "app/event_loop.h"
#include "app/startup/init_app_main.h"
#include "app/startup/rhmi_loader.h"
#include "hmi/controller/hmi_data.h"
#include "platform/stop_requests.h"
#include "plix/binding/data_persister.h"
#include "plix/screen/bindable_logic.h"
#include "renderer/rhmi_factory.h"
#include "support/child_process.h"
#include "support/every_log_line.h"
#include "support/free_port.h"
#include "support/temp_dir.h"
#include "support/whole_run.h"
#include "support/unreadable_file.h"
#include "vehicle/link/image_display_desktop.h"
#include "vehicle/link/vdata_client.h"
#include "vehicle/link/vpe_message_queues.h"
#include "sample_child.h"
#include "test_paths.h"

namespace fs = std::filesystem;

namespace {

// The child notes the moment it asks for the way out in this file.
constexpr char kWayOutAsked[] = "way_out_asked.txt";
// The value changed in the store just before.
constexpr char kWayOutKey[] = "WayOutWalk";
// How long the child may run on once it asked for the way out: it takes a
// fraction of a second; this catches a hang, and leaves room for a machine
// under full load, where the shut-down screen alone was seen to take 3.5 s.
constexpr std::chrono::seconds kWayOutLimit{30};

// ---------------------------------------------------------------- child side

bool WayOutShown(const char* screenId) {
    const auto logics = plix::BindableScreenLogic::registeredUnder(screenId);
    return std::any_of(logics.begin(), logics.end(), [](plix::BindableScreenLogic* logic) { return logic->shown; });
}

// A value changes in the store, which the way out must write; then the
// moment is noted.
void WayOutAsk() {
    plix::GetDataPersister()->set(kWayOutKey, "1");
    std::ofstream(kWayOutAsked) << "asked\n";
}

// Once the controls home is up: ask, then `act`.
void WayOutOnHome(std::function<void()> act) {
    plix::PostToMainLoop([act] {
        new talvo::test::SampleWhen([] { return Data_TICK_COUNTER.value() >= 3 && WayOutShown("6001"); },
                       [act] {
                           WayOutAsk();
                           act();
                       });
    });
}

// While the start-up's dialog of that class is open: ask, then send the
// signal. The dialogs open as they do on a screen.
void WayOutInDialog(const char* dialogClass, int signal) {
    plix::SetHeadless(false);
    plix::EnsureApplication("HmiApp");
    new talvo::test::SampleWhen(
        [dialogClass] {
            const QWidget* modal = QApplication::activeModalWidget();
            return modal != nullptr && modal->isVisible() && modal->inherits(dialogClass);
        },
        [signal] {
            WayOutAsk();
            ::kill(::getpid(), signal);
        });
}

// The program as scripts/run starts it, with ports and camera-manager queues
// of its own, and Ctrl-C as a terminal's foreground program has it (not
// ignored, as a background job's is).
[[noreturn]] void WayOutRun(const std::function<void()>& beforeStart) {
    if (std::freopen("out.txt", "w", stdout) == nullptr) std::_Exit(120);
    if (std::freopen("err.txt", "w", stderr) == nullptr) std::_Exit(121);
    talvo::test::KeepEveryLogLine();
    ::signal(SIGINT, SIG_DFL);
    SetRhmiWidgetFactory([](int displayType, void* data) {
        return CreateRhmiWidget(static_cast<unsigned>(displayType), data);
    });
    SetDisplayWindowLookup([](int displayIndex) { return GetDisplayWidget(static_cast<quint64>(displayIndex)); });
    vz::inc::vdata::link_detail::SetLinkPorts(talvo::test::FreeLoopbackPort(SOCK_DGRAM),
                                              talvo::test::FreeLoopbackPort(SOCK_STREAM));
    const std::string stem = "talvo_test_" + std::to_string(::getpid());
    vz::csm::SetVpeChannelNames(stem + "_hmi_to_vpe", stem + "_vpe_to_hmi");
    beforeStart();
    std::exit(InitAppMain(0, nullptr, nullptr));
}

#define WAY_OUT_CHILD(name, ...)                        \
    TALVO_CHILD_TEST(SampleExitChild, name) {           \
        WayOutRun(__VA_ARGS__);                         \
    }

// The off state chosen on the "Susd Simulation" tab, without a shutdown
// prepare before it.
WAY_OUT_CHILD(RtosOffOnThePanel, [] {
    WayOutOnHome([] {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* button = qobject_cast<QRadioButton*>(widget))
                if (button->text().startsWith(QLatin1String("SUSD_PLC_STATE_RTOS_OFF "))) button->click();
    });
})

// The host window closed, as a window manager closes it.
WAY_OUT_CHILD(HostWindowClosed, [] {
    WayOutOnHome([] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("HmiMainWindow")) window->close();
    });
})

// SIGTERM while the calibration folder's dialog is open (the settings file
// does not say where the folder is).
WAY_OUT_CHILD(TerminatedInTheCalibrationDialog, [] { WayOutInDialog("QFileDialog", SIGTERM); })

// Ctrl-C while the start-up dialog counts down to the project's start.
WAY_OUT_CHILD(InterruptedInTheStartUpDialog, [] { WayOutInDialog("StartUpDialog", SIGINT); })

// SIGTERM while the renderer is made, before it loads the project: the
// signal has come when the making goes on.
WAY_OUT_CHILD(TerminatedAsTheRendererIsMade, [] {
    SetRhmiWidgetFactory([](int displayType, void* data) {
        WayOutAsk();
        ::kill(::getpid(), SIGTERM);
        while (!platform::StopRequested()) std::this_thread::yield();
        return CreateRhmiWidget(static_cast<unsigned>(displayType), data);
    });
})

// SIGTERM as the main loop runs its first task, the model started.
WAY_OUT_CHILD(TerminatedAsTheMainLoopStarts, [] {
    plix::PostToMainLoop([] {
        WayOutAsk();
        ::kill(::getpid(), SIGTERM);
    });
})

// --------------------------------------------------------------- parent side

struct WayOut {
    const char* child;
    std::function<void(const fs::path& run)> prepare;
};

TEST(SampleExit, EveryWayOutEndsTheProgramSoonWithTheStoreWritten) {
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    const WayOut ways[] = {
        {"RtosOffOnThePanel", nullptr},
        {"HostWindowClosed", nullptr},
        {"TerminatedInTheCalibrationDialog", [](const fs::path& run) { fs::remove(run / "HmiApp.ini"); }},
        {"InterruptedInTheStartUpDialog",
         [](const fs::path& run) {
             talvo::test::WriteTextFile(run / "ZermSettings.ini",
                                        "[General]\nZermSourcePath=project/project.xml\nShowStartUpDialog=true\n");
         }},
        {"TerminatedAsTheRendererIsMade", nullptr},
        {"TerminatedAsTheMainLoopStarts", nullptr},
    };
    talvo::test::ScopedTempDir dir{false};
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.child);
        const fs::path run = dir.path() / way.child;
        fs::copy(TALVO_SAMPLE_DIR, run, fs::copy_options::recursive);
        if (way.prepare) way.prepare(run);
        talvo::test::MarkedEnd end{kWayOutAsked, kWayOutLimit};
        const int exitCode = talvo::test::RunTestsInChild(std::string("SampleExitChild.") + way.child, run.string(),
                                                          std::chrono::seconds(120), &end);
        const std::string out = talvo::test::ReadTextFile(run / "out.txt");
        EXPECT_EQ(exitCode, 0) << out.substr(out.size() > 6000 ? out.size() - 6000 : 0);
        EXPECT_GE(end.ended.count(), 0) << "the way out was never asked for";
        EXPECT_NE(talvo::test::ReadTextFile(run / "RtosHmiData.txt").find(std::string(kWayOutKey) + "=1,"),
                  std::string::npos);
        EXPECT_EQ(talvo::test::ReadTextFile(run / "err.txt").find("start refused"), std::string::npos);
    }
    // The calibration folder's dialog closed by the stop chose nothing: the
    // settings file stays as it was, absent.
    EXPECT_FALSE(fs::exists(dir.path() / "TerminatedInTheCalibrationDialog" / "HmiApp.ini"));
}

// The simulator's own settings ("HmiApp", which names the events file opened
// last), or that events file, where something lies that cannot be read as a
// regular file: each is named, the start goes on (a FIFO kept the settings
// reader waiting for good), and the program ends as usual.
TEST(SampleExit, UnreadableSimulatorFilesAreNamedAndTheStartGoesOn) {
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    struct Case {
        std::string what;
        std::function<void(const fs::path& run)> make;
        std::string line;
    };
    std::vector<Case> cases;
    for (const talvo::test::UnreadableFile& kind : talvo::test::UnreadableFiles())
        cases.push_back({std::string("HmiApp: ") + kind.what,
                         [&kind](const fs::path& run) { kind.make((run / "HmiApp").string()); },
                         std::string("[DevSimulation] Warning: HmiApp cannot be read (") + kind.reason +
                             "), the events file opened last is neither restored nor kept"});
    cases.push_back({"the events file: a FIFO",
                     [](const fs::path& run) {
                         talvo::test::UnreadableFiles()[1].make((run / "events.h").string());
                         talvo::test::WriteTextFile(run / "HmiApp", "[General]\nEventsFiles=events.h\n");
                     },
                     "[DevSimulation] Warning: events.h cannot be read (a FIFO, not a regular file), no events are "
                     "listed"});
    talvo::test::ScopedTempDir dir{false};
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path run = dir.path() / std::to_string(++number);
        fs::copy(TALVO_SAMPLE_DIR, run, fs::copy_options::recursive);
        c.make(run);
        talvo::test::MarkedEnd end{kWayOutAsked, kWayOutLimit};
        // A start takes a few seconds; one blocked on a FIFO is ended at the
        // limit, and the rows after it are not run, so that the test fails
        // within half a minute instead of waiting for each row in turn.
        const int exitCode = talvo::test::RunTestsInChild("SampleExitChild.HostWindowClosed", run.string(),
                                                          std::chrono::seconds(20), &end);
        const std::string out = talvo::test::ReadTextFile(run / "out.txt");
        ASSERT_NE(exitCode, -1) << "the start did not end within 20 s, blocked\n"
                                << out.substr(out.size() > 6000 ? out.size() - 6000 : 0);
        EXPECT_EQ(exitCode, 0) << out.substr(out.size() > 6000 ? out.size() - 6000 : 0);
        EXPECT_NE(out.find(c.line), std::string::npos);
    }
}

}  // namespace

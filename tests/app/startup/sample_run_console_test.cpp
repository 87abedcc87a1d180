// The sample as scripts/run starts it, in a fresh process: InitAppMain with
// the Qt renderer on a copy of sample/, the sample vehicle sent over the
// vehicle-data link by tools/vdata_send.py, a tap on the smart-controls bar's
// arrow, which opens the smart-controls pop-up at once (the start-up has the
// simulator's start-up/shut-down service tell its system state), and one on
// the pop-up's close, then reverse gear, which opens the rear camera, then
// the widget bench with its deliberately faulty page. The critical-issue
// console holds none but the deliberate faults of screens/faulty.xml at each
// step, and gets none again when the bench is closed and the language and the
// theme change.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/event_loop.h"
#include "app/startup/init_app_main.h"
#include "app/startup/rhmi_loader.h"
#include "app/thread_loop.h"
#include "hmi/controller/hmi_data.h"
#include "services/mfc_focus_state.h"
#include "platform/susd_client.h"
#include "plix/screen/bindable_logic.h"
#include "plix/screen/rhmi_api.h"
#include "renderer/rhmi_factory.h"
#include "support/child_process.h"
#include "support/every_log_line.h"
#include "support/fake_ipc_service.h"
#include "support/free_port.h"
#include "support/temp_dir.h"
#include "support/whole_run.h"
#include "vehicle/link/vpe_message_queues.h"
#include "vehicle/link/image_display_desktop.h"
#include "vehicle/link/ipc_app_msg_handler.h"
#include "vehicle/link/vdata_client.h"
#include "widgets/critical_issue.h"
#include "test_paths.h"

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- child side

bool Shown(const char* screenId) {
    const auto logics = plix::BindableScreenLogic::registeredUnder(screenId);
    return std::any_of(logics.begin(), logics.end(), [](plix::BindableScreenLogic* logic) { return logic->shown; });
}

// The console's text as it stands, its pending lines appended first.
QString ConsoleNow() {
    FlushCriticalConsole();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
            if (edit->windowTitle() == QLatin1String("ATTENTION - CRITICAL - FIX THESE ERRORS"))
                return edit->toPlainText();
    return QString();
}

void Note(const std::string& file, const QString& text) {
    std::ofstream out(file, std::ios::app);
    out << text.toStdString() << "\n";
}

// The start-up/shut-down service's power off, as the car's (on a thread of
// its own).
void PowerOff() {
    static plix::ThreadLoop* service = new plix::ThreadLoop("SusdService");
    service->start(-1);
    service->post([]() {
        platform::susd::DeliverPlcState(SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE, SUSD_PLC_STATE_INVALID);
        platform::susd::DeliverPlcState(SUSD_PLC_STATE_RTOS_OFF, SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE);
    });
}

// The head-up display settings the IPC service has received.
std::function<std::size_t()> HudValuesReceived;

// Walks the run step by step on the main thread's Qt timer: each step waits
// for its condition, does its part and notes its name in "steps.txt".
class SampleRunDriver : public QObject {
public:
    explicit SampleRunDriver(std::uint16_t udpPort) : udpPort(udpPort) {
        connect(&timer, &QTimer::timeout, this, [this] { poll(); });
        timer.start(50);
    }

private:
    void send(const QStringList& arguments) {
        sender.start(QStringLiteral("python3"), QStringList{QStringLiteral(TALVO_SOURCE_DIR "/tools/vdata_send.py"),
                                                            QStringLiteral("--port"), QString::number(udpPort),
                                                            QStringLiteral("--memory"), QStringLiteral("sent.frames")} +
                                                    arguments);
    }
    bool sent() const { return sender.state() == QProcess::NotRunning && sender.exitCode() == 0; }
    void next(const char* done) {
        Note("steps.txt", QString::fromLatin1(done));
        ++step;
    }
    // The camera smart-controls bar has drawn the icons the sample vehicle
    // offers and set its scroll widget's page count (the page it shows is
    // saved then).
    static bool barDrawn() { return Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.value() == "8020"; }
    void poll() {
        switch (step) {
            case 0:  // Started: the controls home is up.
                if (Data_TICK_COUNTER.value() < 3 || !Shown("6001")) return;
                send({QStringLiteral("--file"), QStringLiteral("vehicle_state.txt")});
                next("home");
                return;
            case 1:  // The sample vehicle has arrived and the bar drawn its icons.
                if (!sent() || !barDrawn()) return;
                Note("console_start.txt", ConsoleNow());
                tap("img_expanded_arrow");
                next("vehicle");
                return;
            case 2:  // The arrow has opened the smart-controls pop-up (or not, in time).
                if (!Shown("6090") && ++waited < kArrowPolls) return;
                if (Shown("6090")) tap("img_popup_close");
                waited = 0;
                next(Shown("6090") ? "arrow" : "no pop-up");
                return;
            case 3:  // Its close has closed it.
                if (Shown("6090") && ++waited < kArrowPolls) return;
                send({QStringLiteral("--signal"), QStringLiteral("VMMP_VehMtnMvmtStatAuth=3")});
                next(Shown("6090") ? "pop-up left open" : "closed");
                return;
            case 4:  // Reverse: the rear camera view (the standard camera's, or
                     // the video-processing camera system's with its menu) has
                     // shown, and the bar has its icons.
                if (!sent() || !(Shown("8001") || (Shown("8015") && Shown("8018"))) || !barDrawn()) return;
                Note("console_camera.txt", ConsoleNow());
                GetRhmiApi()->showScreen("70010", 0);
                next("camera");
                return;
            case 5:  // The bench has built its faulty page, whose faults reach the console.
                if (!ConsoleNow().contains(QLatin1String("no_such_image.png"))) return;
                Note("console_bench.txt", ConsoleNow());
                next("bench");
                // Closed, then a language and a theme change refresh every
                // screen built.
                GetRhmiApi()->hideScreen("70010", 0);
                GetRhmiApi()->setLanguage(4);
                GetRhmiApi()->setTheme("Default");
                Note("console_closed.txt", ConsoleNow());
                Note("hud_values.txt", QString::number(HudValuesReceived ? HudValuesReceived() : 0));
                next("power off");
                timer.stop();
                PowerOff();
                return;
            default:
                return;
        }
    }
    // A tap (press, then release) at the middle of the widget of that name on
    // the centre display.
    static void tap(const char* widget) {
        std::int16_t x = 0;
        std::int16_t y = 0;
        int width = 0;
        int height = 0;
        plix::RhmiApi* api = GetRhmiApi();
        if (api->getWidgetPos(widget, &x, &y, &width, &height) != 0) return;
        api->sendMouseDown(x + width / 2, y + height / 2, 0);
        api->sendMouseUp(x + width / 2, y + height / 2, 0);
    }

    // The polls the pop-up has to show or go: 5 s.
    static constexpr int kArrowPolls = 100;

    std::uint16_t udpPort;
    QTimer timer;
    QProcess sender;
    int step = 0;
    int waited = 0;
};

// Brings the head-up display's IPC service up once the program has started
// (the controls home is up and the settings have been built): the service
// on the port the program was given, which refused it until then. Notes
// "home", then "settings" once the service has received a head-up display
// setting of each of the four kinds (or "no settings" after 10 s), and the
// kinds received in "hud_kinds.txt"; then the program powers off.
class LateIpcServiceDriver : public QObject {
public:
    explicit LateIpcServiceDriver(int ipcPort) : ipcPort(ipcPort) {
        connect(&timer, &QTimer::timeout, this, [this] { poll(); });
        timer.start(50);
    }

private:
    // The kinds (brightness 1, height 2, rotation 3, power 4) received.
    QString kinds() const {
        std::set<int> seen;
        for (std::uint16_t value : ipc->hudValues()) seen.insert(value & 0xFF);
        QString text;
        for (int kind : seen) text += (text.isEmpty() ? "" : " ") + QString::number(kind);
        return text;
    }
    void poll() {
        if (!ipc) {
            if (Data_TICK_COUNTER.value() < 3 || !Shown("6001")) return;
            Note("steps.txt", QStringLiteral("home"));
            ipc = std::make_unique<talvo::test::FakeIpcService<6>>(ipcPort);
            return;
        }
        const bool all = kinds() == QLatin1String("1 2 3 4");
        if (!all && ++waited < 200) return;
        Note("hud_kinds.txt", kinds());
        Note("steps.txt", all ? QStringLiteral("settings") : QStringLiteral("no settings"));
        timer.stop();
        PowerOff();
    }

    int ipcPort;
    std::unique_ptr<talvo::test::FakeIpcService<6>> ipc;
    QTimer timer;
    int waited = 0;
};

// The sample program in this child, as scripts/run starts it: its log in
// "out.txt", the vehicle-data link on ports of its own, `start` run on the
// main loop once the Qt application exists, given the vehicle-data UDP port.
[[noreturn]] void RunSampleProgram(std::function<void(std::uint16_t)> start) {
    if (std::freopen("out.txt", "w", stdout) == nullptr) std::_Exit(120);
    talvo::test::KeepEveryLogLine();
    SetRhmiWidgetFactory([](int displayType, void* data) {
        return CreateRhmiWidget(static_cast<unsigned>(displayType), data);
    });
    SetDisplayWindowLookup([](int displayIndex) { return GetDisplayWidget(static_cast<quint64>(displayIndex)); });
    // Ports of its own, so that a program running beside the test keeps its
    // vehicle data.
    const std::uint16_t udp = talvo::test::FreeLoopbackPort(SOCK_DGRAM);
    vz::inc::vdata::link_detail::SetLinkPorts(udp, talvo::test::FreeLoopbackPort(SOCK_STREAM));
    // Camera-manager queues of its own too: the sample's camera kind opens the
    // simulator's camera manager, which would otherwise share the queues of a
    // program running beside the test.
    const std::string stem = "talvo_test_" + std::to_string(::getpid());
    vz::csm::SetVpeChannelNames(stem + "_hmi_to_vpe", stem + "_vpe_to_hmi");
    plix::PostToMainLoop([udp, start = std::move(start)] { start(udp); });
    std::exit(InitAppMain(0, nullptr, nullptr));
}

TALVO_CHILD_TEST(SampleRunChild, Run) {
    // The local IPC service, as scripts/run starts tools/ipc_peer.py beside
    // the program, on a port of its own.
    static talvo::test::FakeIpcService<6> ipc;
    vz::csm::IpcAppMsgHandler::getInstance().setPort(ipc.port);
    HudValuesReceived = [] { return ipc.hudValues().size(); };
    RunSampleProgram([](std::uint16_t udp) { new SampleRunDriver(udp); });
}

// The IPC service comes up after the program, on the port it was given.
TALVO_CHILD_TEST(SampleRunChild, IpcServiceAfterTheProgram) {
    const int port = talvo::test::FreeLoopbackPort(SOCK_STREAM);
    vz::csm::IpcAppMsgHandler::getInstance().setPort(port);
    RunSampleProgram([port](std::uint16_t) { new LateIpcServiceDriver(port); });
}

// --------------------------------------------------------------- parent side

std::vector<std::string> ConsoleLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::istringstream in(talvo::test::ReadTextFile(file));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// A console snapshot's reports without their time of day, each once.
std::set<std::string> Reports(const fs::path& file) {
    std::set<std::string> reports;
    const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d : "));
    for (const std::string& line : ConsoleLines(file)) {
        reports.insert(QString::fromStdString(line).remove(time).toStdString());
    }
    return reports;
}

std::string Joined(const std::set<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(SampleRun, TheConsoleHoldsOnlyTheDeliberateFaultsAtStartWithTheCameraAndTheBench) {
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    talvo::test::ScopedTempDir dir{false};
    const fs::path run = dir.path() / "run";
    fs::copy(TALVO_SAMPLE_DIR, run, fs::copy_options::recursive);
    const int exitCode = talvo::test::RunTestsInChild("SampleRunChild.Run", run.string(), std::chrono::seconds(240));
    const std::string steps = talvo::test::ReadTextFile(run / "steps.txt");
    ASSERT_EQ(steps, "home\nvehicle\narrow\nclosed\ncamera\nbench\npower off\n")
        << talvo::test::ReadTextFile(run / "out.txt");
    EXPECT_EQ(exitCode, 0);

    const std::set<std::string> deliberate = {
        "INVALID_FONT_SIZE - ScreenID_6999 : Non zero font size of 24 with an empty font name in "
        "LabelWidget(font_without_name)",
        "Invalid data - ScreenID_6999 : WidgetID_asymmetric_thumb : <IsAsymThumb> contains invalid data :2",
        "INVALID_TAG_CONTENT - ScreenID_6999 : Enabled Tag is set with an invalid value for "
        "EditTextWidget(cursor_without_image)",
        "MISSING_TAG - ScreenID_6999 : CursorURL and Size Tags are to be mandatory Tags in an "
        "EditTextWidget(cursor_without_image),if Enabled Tag set to true",
        "Invalid data - ScreenID_6999 : <AnimationContentUpdates> contains invalid data :5",
        "Resource not found, File doesn't exist - no_such_image.png",
        // The program runs in the sample folder, which names its project relatively.
        "Load Font - Failed - Font not found : project/fonts/default/damaged.ttf",
        "Row Element Rect is null - Row 0 - Element 0",
    };
    const auto onlyDeliberate = [&](const std::set<std::string>& reports) {
        std::set<std::string> others;
        for (const std::string& report : reports)
            if (deliberate.count(report) == 0) others.insert(report);
        return others;
    };
    for (const char* snapshot : {"console_start.txt", "console_camera.txt"}) {
        SCOPED_TRACE(snapshot);
        EXPECT_EQ(Joined(onlyDeliberate(Reports(run / snapshot))), "");
    }
    // The bench builds the faulty page: every deliberate fault, nothing else.
    const std::set<std::string> bench = Reports(run / "console_bench.txt");
    EXPECT_EQ(Joined(onlyDeliberate(bench)), "");
    for (const std::string& fault : deliberate) EXPECT_EQ(bench.count(fault), 1u) << fault;
    // The bench closed, a language and a theme change bring no line back.
    EXPECT_EQ(ConsoleLines(run / "console_closed.txt"), ConsoleLines(run / "console_bench.txt"));

    // Every screen shown and hidden has its logic or is declared a plain
    // picture (the backdrop hides as the controls open).
    std::string noLogic;
    std::istringstream out(talvo::test::ReadTextFile(run / "out.txt"));
    for (std::string line; std::getline(out, line);)
        if (line.find("iterateScreens failed") != std::string::npos) noLogic += line + "\n";
    EXPECT_EQ(noLogic, "");

    // A start logs no error for what is normal on the desktop: the screens
    // that share an id (the controls homes and their tile grids) are no
    // duplicates, the head-up display settings wait for the IPC service and
    // then reach it (all four), and the missing input-method service is named
    // once, with its reason.
    std::size_t duplicates = 0, hudFailures = 0, imeLines = 0;
    std::istringstream log(talvo::test::ReadTextFile(run / "out.txt"));
    for (std::string line; std::getline(log, line);) {
        duplicates += line.find("Error: Duplicate ScreenBase ID") != std::string::npos ? 1 : 0;
        hudFailures += line.find("[HudSettingsHandle]") != std::string::npos &&
                               line.find("sendMessage failed") != std::string::npos
                           ? 1
                           : 0;
        imeLines += line.find("[ImeClientConnection] name_open") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(duplicates, 0u);
    EXPECT_EQ(hudFailures, 0u);
    EXPECT_LE(imeLines, 1u);
    EXPECT_GE(std::stoi("0" + talvo::test::ReadTextFile(run / "hud_values.txt")), 4);
}

// Where the IPC service comes up after the program (the sample's run starts
// its stand-in first), the head-up display's settings wait for it: none is
// sent, and fails, before the service has answered, and once it has, the
// service receives each of the four.
TEST(SampleRun, TheHeadUpDisplaySettingsWaitForAnIpcServiceThatComesUpAfterTheProgram) {
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    talvo::test::ScopedTempDir dir{false};
    const fs::path run = dir.path() / "run";
    fs::copy(TALVO_SAMPLE_DIR, run, fs::copy_options::recursive);
    const int exitCode =
        talvo::test::RunTestsInChild("SampleRunChild.IpcServiceAfterTheProgram", run.string(), std::chrono::seconds(120));
    const std::string out = talvo::test::ReadTextFile(run / "out.txt");
    ASSERT_EQ(talvo::test::ReadTextFile(run / "steps.txt"), "home\nsettings\n")
        << "kinds received: " << talvo::test::ReadTextFile(run / "hud_kinds.txt") << out;
    EXPECT_EQ(exitCode, 0);
    std::string failed;
    std::istringstream log(out);
    for (std::string line; std::getline(log, line);)
        if (line.find("[HudSettingsHandle]") != std::string::npos && line.find("sendMessage failed") != std::string::npos)
            failed += line + "\n";
    EXPECT_EQ(failed, "");
}

}  // namespace

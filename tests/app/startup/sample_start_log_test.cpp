// The sample as scripts/run starts it, in a fresh process, with the local IPC
// service's stand-in beside it and the sample vehicle sent: a start up to the
// controls home, the vehicle's arrival and a power-off. Its log names no
// failure but those the README lists as the desktop's normal state (a
// vehicle service the desktop has not, each line saying so), on the sample's
// display type and on display type 9.

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/event_loop.h"
#include "app/thread_loop.h"
#include "hmi/controller/hmi_data.h"
#include "platform/susd_client.h"
#include "support/child_process.h"
#include "support/whole_run.h"
#include "support/free_port.h"
#include "support/temp_dir.h"
#include "vehicle/link/ipc_app_msg_handler.h"
#include "sample_child.h"
#include "test_paths.h"

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- child side

void NoteStep(const char* done) { std::ofstream("steps.txt", std::ios::app) << done << "\n"; }

// The start, the vehicle, the power-off, each once what comes before it is done.
class StartLogDriver : public QObject {
public:
    explicit StartLogDriver(std::uint16_t udpPort) : udpPort(udpPort) {
        connect(&timer, &QTimer::timeout, this, [this] { poll(); });
        timer.start(50);
    }

private:
    void poll() {
        switch (step) {
            case 0:  // Started: the controls home is up.
                if (Data_TICK_COUNTER.value() < 3 || !talvo::test::SampleShown("6001")) return;
                sender.start(QStringLiteral("python3"),
                             {QStringLiteral(TALVO_SOURCE_DIR "/tools/vdata_send.py"), QStringLiteral("--port"),
                              QString::number(udpPort), QStringLiteral("--memory"), QStringLiteral("sent.frames"),
                              QStringLiteral("--file"), QStringLiteral("vehicle_state.txt")});
                NoteStep("home");
                ++step;
                return;
            case 1:  // The sample vehicle is sent; the program is given a second to take it in.
                if (sender.state() != QProcess::NotRunning) return;
                NoteStep(sender.exitCode() == 0 ? "vehicle" : "vehicle not sent");
                sentAt = Data_TICK_240MS.value();
                ++step;
                return;
            case 2:  // Power-off, as the start-up/shut-down service asks for it.
                if (Data_TICK_240MS.value() < sentAt + 5) return;
                NoteStep("power off");
                timer.stop();
                ++step;
                powerOff();
                return;
            default:
                return;
        }
    }
    static void powerOff() {
        static plix::ThreadLoop* service = new plix::ThreadLoop("SusdService");
        service->start(-1);
        service->post([]() {
            platform::susd::DeliverPlcState(SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE, SUSD_PLC_STATE_INVALID);
            platform::susd::DeliverPlcState(SUSD_PLC_STATE_RTOS_OFF, SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE);
        });
    }

    std::uint16_t udpPort;
    QTimer timer;
    QProcess sender;
    int step = 0;
    std::int64_t sentAt = 0;
};

// The port of the local IPC service that the parent started.
constexpr char kIpcPortVariable[] = "TALVO_TEST_IPC_PORT";

TALVO_CHILD_TEST(SampleStartLogChild, StartAndPowerOff) {
    vz::csm::IpcAppMsgHandler::getInstance().setPort(qEnvironmentVariableIntValue(kIpcPortVariable));
    talvo::test::RunSample([](std::uint16_t udp) { plix::PostToMainLoop([udp] { new StartLogDriver(udp); }); });
}

// --------------------------------------------------------------- parent side

// The local IPC service's stand-in, tools/ipc_peer.py, as scripts/run starts
// it beside the program (in a process of its own, so that its lines are not
// the program's), on a port of its own; it ends with the object.
class IpcPeer {
public:
    IpcPeer() : port(talvo::test::FreeLoopbackPort(SOCK_STREAM)) {
        const std::string script = TALVO_SOURCE_DIR "/tools/ipc_peer.py";
        const std::string portText = std::to_string(port);
        std::vector<std::string> words = {"python3", "-B", script, "--port", portText, "--no-input"};
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid, "python3", &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~IpcPeer() {
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
    IpcPeer(const IpcPeer&) = delete;
    IpcPeer& operator=(const IpcPeer&) = delete;

    std::uint16_t port;
    pid_t pid = -1;
};

// What a line that reports a failure says ("INVALID" in capitals is a name:
// the camera manager's messages without one of their own), or warns of one
// (the program's own "WARNING"; Qt's "Warning:" lines are its platform's).
const QRegularExpression kFailure(QStringLiteral("(?i)fail|error|not posted|refused|cannot|can't|could not|unable|"
                                                 "damaged|unreadable|duplicate|not found|missing|(?-i:[Ii]nvalid)|"
                                                 "(?-i:WARNING)"));

// The lines the README lists as normal on the desktop, by a part of each.
const char* const kNormalOnTheDesktop[] = {
    // The stores' first start: no file saved yet.
    "[PersistantData] To_Restore_File_Not_Found",
    "[RtosDataPersister::restore] mMap is empty and File not found",
    // No start-up/shut-down service answers.
    "susd_reply_plc_state_completion failed, normal on the desktop",
    // Vehicle services the desktop has not, each line saying so.
    "failed: , vz/libime, normal on the desktop",
    "vcu_inc_open failed attempt: ch_id: errno: , 1, 103, 19, normal on the desktop",
    "[BrightnessMsgHandler] Open, fail, 103, BrightnessChannel, normal on the desktop",
    "k_update_thermal_value failed, normal on the desktop",
};

// The log's lines that report a failure, beyond those.
std::string Failures(const std::string& log) {
    std::string failures;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (!kFailure.match(QString::fromStdString(line)).hasMatch()) continue;
        bool normal = false;
        for (const char* part : kNormalOnTheDesktop) normal = normal || line.find(part) != std::string::npos;
        if (!normal) failures += line + "\n";
    }
    return failures;
}

TEST(SampleStartLog, AStartAndPowerOffLogNoFailureButTheDesktopsOwn) {
    if (talvo::test::InTestChild()) GTEST_SKIP();
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    for (const int displayType : {7, 9}) {
        SCOPED_TRACE("display type " + std::to_string(displayType));
        talvo::test::ScopedTempDir dir{false};
        const fs::path run = dir.path() / "run";
        fs::copy(TALVO_SAMPLE_DIR, run, fs::copy_options::recursive);
        if (displayType != 7) {
            // As scripts/run --display-type makes its run.
            const fs::path set = fs::path(TALVO_SAMPLE_DIR) / "display_types" / ("type" + std::to_string(displayType));
            fs::create_directories(run / "calibration/display_type");
            fs::copy_file(set / "display.override", run / "calibration/display_type/display.override");
            fs::copy_file(set / "HmiApp.ini", run / "HmiApp.ini", fs::copy_options::overwrite_existing);
        }
        IpcPeer ipc;
        ASSERT_GT(ipc.pid, 0);
        ::setenv(kIpcPortVariable, std::to_string(ipc.port).c_str(), 1);
        const int exitCode =
            talvo::test::RunTestsInChild("SampleStartLogChild.StartAndPowerOff", run.string(), std::chrono::seconds(240));
        ::unsetenv(kIpcPortVariable);
        const std::string log = talvo::test::ReadTextFile(run / "out.txt");
        ASSERT_EQ(talvo::test::ReadTextFile(run / "steps.txt"), "home\nvehicle\npower off\n") << log;
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(Failures(log), "");
    }
}

}  // namespace

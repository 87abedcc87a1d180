// The sample as scripts/run starts it, in a fresh process (InitAppMain with
// the Qt renderer on a copy of sample/, its camera system behind the
// simulator's camera manager), walked as a person does: the development
// strip's "Camera" opens the front camera and its exit button closes it;
// the "Susd Simulation" tab's PEPARE SHUTDOWN and RESUME stop and restart
// the controller, which opens the "Vpe Messages" tab again and a further
// Simulation window over the earlier one; reverse then opens the rear camera,
// the Simulation window's trailer entries are offered by the camera menu,
// whose buttons and the trailer list bring their views.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/event_loop.h"
#include "app/startup/init_app_main.h"
#include "app/startup/power_life_cycle.h"
#include "app/startup/rhmi_loader.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/screen/bindable_logic.h"
#include "renderer/rhmi_factory.h"
#include "simulator/dev_simulation.h"
#include "simulator/simulation_window.h"
#include "simulator/simulation_wiring.h"
#include "sample_child.h"
#include "support/child_process.h"
#include "support/free_port.h"
#include "support/temp_dir.h"
#include "support/whole_run.h"
#include "vehicle/link/image_display_desktop.h"
#include "vehicle/link/vdata_client.h"
#include "vehicle/link/vpe_message_queues.h"
#include "widgets/list_widget.h"
#include "test_paths.h"

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- child side

using talvo::test::SampleTap;
using talvo::test::SampleWidget;
bool ResumeWalkShown(const char* screenId) { return talvo::test::SampleShown(screenId); }

void ResumeWalkNote(const QString& text) {
    std::ofstream out("steps.txt", std::ios::app);
    out << text.toStdString() << "\n";
}

// The list of the shown screen of that name (each screen walked has one).
vz_widgets::ListWidget* ResumeWalkList(const char* screenName) {
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->objectName() == QLatin1String(screenName) && widget->isVisible())
            return widget->findChild<vz_widgets::ListWidget*>();
    return nullptr;
}

bool ResumeWalkTapWidget(const char* screenName, const char* id) {
    QWidget* widget = SampleWidget(screenName, id);
    if (widget == nullptr) return false;
    SampleTap(widget, widget->rect().center());
    return true;
}

// The camera menu's buttons run left to right, 110 wide and 8 apart: front,
// rear, bowl, cargo bed, trailer, settings.
enum MenuButton { kFront = 0, kRear, kBowl, kCargoBed, kTrailer, kSettings };
bool ResumeWalkTapMenu(MenuButton button) {
    QWidget* list = ResumeWalkList("camera_vpm_menu");
    if (list == nullptr) return false;
    list->grab();  // lays out the rows and their touch areas
    SampleTap(list, QPoint(button * 118 + 55, 48));
    return true;
}

// The push button of the simulator's panels with that object name.
bool ResumeWalkPress(const char* objectName) {
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (button != nullptr && button->objectName() == QLatin1String(objectName)) {
            button->click();
            return true;
        }
    }
    return false;
}

int ResumeWalkTabs(const QString& label) {
    int count = 0;
    auto* tabs = plix::DevSimulation::instance()->findChild<QTabWidget*>();
    for (int i = 0; tabs != nullptr && i < tabs->count(); ++i)
        if (tabs->tabText(i) == label) ++count;
    return count;
}

// The simulator window's tabs, in their order.
QStringList ResumeWalkTabOrder() {
    QStringList labels;
    auto* tabs = plix::DevSimulation::instance()->findChild<QTabWidget*>();
    for (int i = 0; tabs != nullptr && i < tabs->count(); ++i) labels << tabs->tabText(i);
    return labels;
}

// Walks the run step by step on the main thread's Qt timer: each step waits
// for its condition, then does its part and notes its name.
class ResumeWalkDriver : public QObject {
public:
    explicit ResumeWalkDriver(std::uint16_t udpPort) : udpPort(udpPort) {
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
    bool settled(std::uint32_t ticks) const { return Data_TICK_COUNTER.value() >= since + ticks; }
    void next(const QString& done) {
        ResumeWalkNote(done);
        since = Data_TICK_COUNTER.value();
        ++step;
    }
    static int Viewport() { return static_cast<int>(VwgVwprtSts.value()); }

    void poll() {
        switch (step) {
            case 0:  // Started: the controls home is up.
                if (Data_TICK_COUNTER.value() < 3 || !ResumeWalkShown("6001")) return;
                tabsAtStart = ResumeWalkTabOrder();
                send({QStringLiteral("--file"), QStringLiteral("vehicle_state.txt")});
                next("home");
                return;
            case 1:  // The sample vehicle is sent.
                if (!sent()) return;
                next("vehicle");
                return;
            case 2:  // It has arrived: the strip's camera button.
                if (!settled(25) || !ResumeWalkTapWidget("dev_home", "img_home_camera")) return;
                next("strip camera");
                return;
            case 3:  // The front camera, closed by its exit button.
                if (!ResumeWalkShown("8010") || !settled(10) || !ResumeWalkTapWidget("camera_vpm_front", "grp_img_exit"))
                    return;
                next("front camera");
                return;
            case 4:  // Closed: the home again; then shutdown prepare.
                if (ResumeWalkShown("8010") || !ResumeWalkShown("6001") || !settled(10)) return;
                next("camera closed");
                ResumeWalkPress("mPbPrepareShutDown");
                return;
            case 5:  // Stopped: resume.
                if (IsControllerRunning()) return;
                // The Simulation window where a person has put it, on the screen.
                earlier = LastSimulationWindow();
                if (earlier != nullptr) earlier->move(10, 10);
                next("shutdown prepare");
                ResumeWalkPress("mPbResume");
                return;
            case 6: {  // Running again, the camera manager connected; the
                       // controls home back, as at start (or three seconds on).
                if (!IsControllerRunning() || !vz::csm::IsVpeConnected() || !settled(25)) return;
                if (!ResumeWalkShown("6001") && !settled(150)) return;
                ResumeWalkNote(QStringLiteral("resumed: the controls home %1, the simulator's tabs %2")
                                   .arg(ResumeWalkShown("6001") ? "shown" : "not shown")
                                   .arg(ResumeWalkTabOrder() == tabsAtStart ? "in their order"
                                                                           : ResumeWalkTabOrder().join(", ")));
                // The further window lies over the earlier one, whose edge
                // stays in sight, not in a place of its own.
                Simulation* newer = LastSimulationWindow();
                const bool overEarlier = newer != nullptr && earlier != nullptr && newer != earlier &&
                                         newer->frameGeometry().intersects(earlier->frameGeometry()) &&
                                         newer->frameGeometry().topLeft() != earlier->frameGeometry().topLeft();
                next(QStringLiteral("resumed: %1 Vpe Messages tab, a further Simulation window %2")
                         .arg(ResumeWalkTabs(QStringLiteral("Vpe Messages")))
                         .arg(overEarlier ? "over the earlier one" : "elsewhere"));
                send({QStringLiteral("--signal"), QStringLiteral("VMMP_VehMtnMvmtStatAuth=3")});
                return;
            }
            case 7: {  // Reverse: the rear camera. The trailer camera's
                       // entries of the Simulation window (those the camera
                       // system reports stand checked), then its button.
                if (!sent() || !ResumeWalkShown("8015") || !settled(10)) return;
                for (QAbstractButton* box : LastSimulationWindow()->findChildren<QAbstractButton*>()) {
                    const QString text = box->text();
                    if ((text.startsWith(QLatin1String("Cargo_Bed ")) || text.startsWith(QLatin1String("Rear ")) ||
                         text.startsWith(QLatin1String("Side "))) &&
                        !box->isChecked())
                        box->click();
                }
                next("rear camera");
                return;
            }
            case 8:  // Offered: the menu's trailer button.
                if (!settled(10) || !ResumeWalkTapMenu(kTrailer)) return;
                next("trailer button");
                return;
            case 9: {  // The trailer camera with its rear and side entries.
                if (!ResumeWalkShown("8027") || Viewport() != 14 || !settled(10)) return;
                vz_widgets::ListWidget* list = ResumeWalkList("camera_8027_trailer_camera");
                if (list == nullptr || list->adapter() == nullptr) return;
                next(QStringLiteral("trailer camera: %1 entries").arg(list->adapter()->rowCount()));
                list->grab();
                SampleTap(list, QPoint(120, 80 + 36));  // the second entry: Side
                return;
            }
            case 10:  // The trailering split-mirror view (side); then the cargo bed.
                if (Viewport() != 16 || !settled(10) || !ResumeWalkTapMenu(kCargoBed)) return;
                next("trailer side view");
                return;
            case 11:  // The cargo bed; then the front camera.
                if (!ResumeWalkShown("8017") || Viewport() != 20 || !settled(10) || !ResumeWalkTapMenu(kFront)) return;
                next("cargo bed");
                return;
            case 12:
                if (!ResumeWalkShown("8010") || !settled(10)) return;
                next("front camera");
                timer.stop();
                PowerOffOnRequest();
                return;
            default:
                return;
        }
    }

    std::uint16_t udpPort;
    QTimer timer;
    QProcess sender;
    int step = 0;
    std::uint32_t since = 0;
    QPointer<Simulation> earlier;
    QStringList tabsAtStart;
};

TALVO_CHILD_TEST(SampleResumeChild, Run) {
    talvo::test::RunSample([](std::uint16_t udp) { plix::PostToMainLoop([udp] { new ResumeWalkDriver(udp); }); });
}

// --------------------------------------------------------------- parent side

std::string ResumeWalkRead(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SampleResume, AfterAResumeTheCamerasAnswerAsAtStart) {
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    talvo::test::ScopedTempDir dir{false};
    const fs::path run = dir.path() / "run";
    fs::copy(TALVO_SAMPLE_DIR, run, fs::copy_options::recursive);
    const int exitCode = talvo::test::RunTestsInChild("SampleResumeChild.Run", run.string(), std::chrono::seconds(240));
    const std::string out = ResumeWalkRead(run / "out.txt");
    EXPECT_EQ(ResumeWalkRead(run / "steps.txt"),
              "home\nvehicle\nstrip camera\nfront camera\ncamera closed\nshutdown prepare\n"
              "resumed: the controls home shown, the simulator's tabs in their order\n"
              "resumed: 1 Vpe Messages tab, a further Simulation window over the earlier one\n"
              "rear camera\ntrailer button\ntrailer camera: 2 entries\ntrailer side view\ncargo bed\nfront camera\n")
        << out.substr(out.size() > 20000 ? out.size() - 20000 : 0);
    EXPECT_EQ(exitCode, 0);
    // The line after which scripts/run sends the sample vehicle: at start and
    // after the resume.
    std::size_t brackets = 0;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line == "Stopping:InitTALVOs") ++brackets;
    EXPECT_EQ(brackets, 2u);
}

}  // namespace

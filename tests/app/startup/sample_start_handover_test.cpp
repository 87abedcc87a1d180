// The sample as scripts/run starts it, in fresh processes, one after another:
// each start hands the centre display to the virtual controls (the
// development home opens them as the Android side would), and a tap on the
// controls home's "More controls" at once after the program is up opens the
// home cards. A start whose hand-over the charts missed shows the home but
// leaves it dead to every tap.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include <sched.h>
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
#include "plix/screen/bindable_logic.h"
#include "renderer/rhmi_factory.h"
#include "support/child_process.h"
#include "support/free_port.h"
#include "support/temp_dir.h"
#include "vehicle/link/vdata_client.h"
#include "vehicle/link/vpe_message_queues.h"
#include "test_paths.h"

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- child side

bool HandoverShown(const char* screenId) {
    const auto logics = plix::BindableScreenLogic::registeredUnder(screenId);
    return std::any_of(logics.begin(), logics.end(), [](plix::BindableScreenLogic* logic) { return logic->shown; });
}

// The widget of that id on the shown screen of that name.
QWidget* HandoverWidget(const char* screenName, const char* id) {
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->property("id").toString() != QLatin1String(id) || !widget->isVisible()) continue;
        for (QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget())
            if (up->objectName() == QLatin1String(screenName)) return widget;
    }
    return nullptr;
}

// A press and a release of the left button at the widget's centre, as a
// pointer gives them: to whatever of its display lies topmost there.
void HandoverTap(QWidget* widget) {
    QWidget* window = widget;
    while (window->parentWidget() != nullptr && !window->inherits("vz_widgets::DisplayWidget"))
        window = window->parentWidget();
    const QPoint inWindow = widget->mapTo(window, widget->rect().center());
    QWidget* under = window->childAt(inWindow);
    if (under == nullptr) under = window;
    const QPoint local = under->mapFrom(window, inWindow);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(local), QPointF(inWindow), QPointF(window->mapToGlobal(inWindow)),
                          Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(under, &event);
    }
}

// From the main loop's first turn: "More controls" as soon as the home
// shows it, then the cards within two seconds of ticks, or not.
class HandoverDriver : public QObject {
public:
    HandoverDriver() {
        connect(&timer, &QTimer::timeout, this, [this] { poll(); });
        timer.start(5);
    }

private:
    void finish(const char* outcome) {
        std::ofstream("outcome.txt") << outcome << "\n";
        timer.stop();
        PowerOffOnRequest();
    }
    void poll() {
        if (tappedAt == 0) {
            QWidget* more = HandoverShown("6001") ? HandoverWidget("vc_home", "virtualcontrols_1_0_SeeMoreControls_csm")
                                                  : nullptr;
            if (more == nullptr) {
                if (Data_TICK_COUNTER.value() > 500) finish(HandoverShown("6001") ? "home without its button" : "no home");
                return;
            }
            HandoverTap(more);
            tappedAt = Data_TICK_COUNTER.value() + 1;
            return;
        }
        if (HandoverShown("6002")) {
            finish("cards");
        } else if (Data_TICK_COUNTER.value() > tappedAt + 100) {
            finish(HandoverShown("6001") ? "home dead" : "no home");
        }
    }

    QTimer timer;
    std::uint32_t tappedAt = 0;
};

TEST(SampleStartHandoverChild, Run) {
    if (!talvo::test::InTestChild()) GTEST_SKIP();
    if (std::freopen("out.txt", "w", stdout) == nullptr) std::_Exit(120);
    SetRhmiWidgetFactory([](int displayType, void* data) {
        return CreateRhmiWidget(static_cast<unsigned>(displayType), data);
    });
    SetDisplayWindowLookup([](int displayIndex) { return GetDisplayWidget(static_cast<quint64>(displayIndex)); });
    // Ports and camera-manager queues of its own, so that a program running
    // beside the test keeps its own.
    vz::inc::vdata::link_detail::SetLinkPorts(talvo::test::FreeLoopbackPort(SOCK_DGRAM),
                                              talvo::test::FreeLoopbackPort(SOCK_STREAM));
    const std::string stem = "talvo_test_" + std::to_string(::getpid());
    vz::csm::SetVpeChannelNames(stem + "_hmi_to_vpe", stem + "_vpe_to_hmi");
    // One processor for every thread of the program, as on a loaded
    // machine: a thread started by another waits for its turn.
    cpu_set_t allowed;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &allowed)) {
                CPU_SET(cpu, &one);
                break;
            }
        ::sched_setaffinity(0, sizeof one, &one);
    }
    plix::PostToMainLoop([] { new HandoverDriver(); });
    std::exit(InitAppMain(0, nullptr, nullptr));
}

// --------------------------------------------------------------- parent side

std::string HandoverRead(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The hand-over raced the statechart thread that puts the charts in place
// against the main thread that shows the first screens; on one processor
// (the child's) the main thread won one start in two or more, so ten starts
// show a miss all but surely.
TEST(SampleStartHandover, EveryStartHandsTheDisplayToTheVirtualControls) {
    if (talvo::test::InTestChild()) GTEST_SKIP();
    constexpr int kStarts = 10;
    std::string outcomes, expected, lastMiss;
    for (int start = 1; start <= kStarts; ++start) {
        talvo::test::ScopedTempDir dir{false};
        const fs::path run = dir.path() / "run";
        fs::copy(TALVO_SAMPLE_DIR, run, fs::copy_options::recursive);
        const int exitCode =
            talvo::test::RunTestsInChild("SampleStartHandoverChild.Run", run.string(), std::chrono::seconds(120));
        const std::string outcome = HandoverRead(run / "outcome.txt");
        outcomes += std::to_string(start) + ": " + outcome;
        expected += std::to_string(start) + ": cards\n";
        if (outcome != "cards\n") lastMiss = HandoverRead(run / "out.txt");
        EXPECT_EQ(exitCode, 0) << "start " << start;
    }
    EXPECT_EQ(outcomes, expected) << lastMiss.substr(lastMiss.size() > 20000 ? lastMiss.size() - 20000 : 0);
}

}  // namespace

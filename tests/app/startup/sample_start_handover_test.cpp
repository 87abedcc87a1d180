// The sample as scripts/run starts it, in fresh processes, one after another:
// each start hands the centre display to the virtual controls (the
// development home opens them as the Android side would), and a tap on the
// controls home's "More controls" at once after the program is up opens the
// home cards. A start whose hand-over the charts missed shows the home but
// leaves it dead to every tap.

#include <gtest/gtest.h>

#include <QTimer>

#include <sched.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/event_loop.h"
#include "app/startup/power_life_cycle.h"
#include "hmi/controller/hmi_data.h"
#include "sample_child.h"
#include "support/child_process.h"
#include "support/temp_dir.h"
#include "support/whole_run.h"
#include "test_paths.h"

namespace fs = std::filesystem;

namespace {

using talvo::test::SampleShown;

// ---------------------------------------------------------------- child side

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
            QWidget* more =
                SampleShown("6001") ? talvo::test::SampleWidget("vc_home", "virtualcontrols_1_0_SeeMoreControls_csm")
                                    : nullptr;
            if (more != nullptr) {
                talvo::test::SampleTap(more, more->rect().center());
                tappedAt = Data_TICK_COUNTER.value() + 1;
            } else if (Data_TICK_COUNTER.value() > 500) {
                finish(SampleShown("6001") ? "home without its button" : "no home");
            }
            return;
        }
        if (SampleShown("6002")) {
            finish("cards");
        } else if (Data_TICK_COUNTER.value() > tappedAt + 100) {
            finish(SampleShown("6001") ? "home dead" : "no home");
        }
    }

    QTimer timer;
    std::uint32_t tappedAt = 0;
};

// One processor for every thread of the program, as on a loaded machine: a
// thread started by another waits for its turn.
void HandoverOnOneProcessor() {
    cpu_set_t allowed;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &one);
            break;
        }
    ::sched_setaffinity(0, sizeof one, &one);
}

TALVO_CHILD_TEST(SampleStartHandoverChild, Run) {
    talvo::test::RunSample([](std::uint16_t) {
        HandoverOnOneProcessor();
        plix::PostToMainLoop([] { new HandoverDriver(); });
    });
}

// --------------------------------------------------------------- parent side

// The hand-over raced the statechart thread that puts the charts in place
// against the main thread that shows the first screens; on one processor
// (the child's) the main thread won one start in two or more, so ten starts
// show a miss all but surely.
TEST(SampleStartHandover, EveryStartHandsTheDisplayToTheVirtualControls) {
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    constexpr int kStarts = 10;
    std::string outcomes, expected, lastMiss;
    for (int start = 1; start <= kStarts; ++start) {
        talvo::test::ScopedTempDir dir{false};
        const fs::path run = dir.path() / "run";
        fs::copy(TALVO_SAMPLE_DIR, run, fs::copy_options::recursive);
        const int exitCode =
            talvo::test::RunTestsInChild("SampleStartHandoverChild.Run", run.string(), std::chrono::seconds(120));
        const std::string outcome = talvo::test::ReadTextFile(run / "outcome.txt");
        outcomes += std::to_string(start) + ": " + outcome;
        expected += std::to_string(start) + ": cards\n";
        if (outcome != "cards\n") lastMiss = talvo::test::ReadTextFile(run / "out.txt");
        EXPECT_EQ(exitCode, 0) << "start " << start;
    }
    EXPECT_EQ(outcomes, expected) << lastMiss.substr(lastMiss.size() > 20000 ? lastMiss.size() - 20000 : 0);
}

}  // namespace

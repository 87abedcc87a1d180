// The sample as scripts/run starts it: the simulator's window is made during
// the start but shown only once the home has been drawn, and the simulation
// window is made only then, so that neither holds up the first screen; and a
// start whose home never paints shows them all the same, when the bound runs
// out.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/event_loop.h"
#include "app/startup/dev_simulator_setup.h"
#include "app/startup/power_life_cycle.h"
#include "hmi/controller/hmi_data.h"
#include "renderer/rhmi_factory.h"
#include "sample_child.h"
#include "simulator/dev_simulation.h"
#include "simulator/simulation_window.h"
#include "simulator/simulation_wiring.h"
#include "support/child_process.h"
#include "support/temp_dir.h"
#include "support/whole_run.h"
#include "test_paths.h"

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- child side

bool IsHomePaint(QObject* watched, QEvent* event) {
    return event->type() == QEvent::Paint && watched->inherits("vz_widgets::ScreenWidget") &&
           watched->property("id").toString() == QLatin1String("6001");
}

// "simulator shown, simulation missing": the two windows as they are now.
std::string WindowsNow() {
    QWidget* simulator = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("DevSimulation")) simulator = window;
    Simulation* simulation = LastSimulationWindow();
    auto state = [](QWidget* window) {
        return window == nullptr ? "missing" : window->isVisible() ? "shown" : "hidden";
    };
    return std::string("simulator ") + state(simulator) + ", simulation " + state(simulation);
}

void Note(const std::string& line) { std::ofstream("windows.txt", std::ios::app) << line << "\n"; }

void NoteOnceShown();

// Notes the windows at the home's first paint (seen on its way in), then
// once both show, or that they did not within 500 ticks, and ends the run.
class HomePaintWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (seen || !IsHomePaint(watched, event)) return false;
        seen = true;
        Note("at the home's first paint: " + WindowsNow());
        NoteOnceShown();
        return false;
    }

private:
    bool seen = false;
};

void NoteOnceShown() {
    new talvo::test::SampleWhen(
        [] { return WindowsNow() == "simulator shown, simulation shown" || Data_TICK_COUNTER.value() > 500; },
        [] {
            Note("after it: " + WindowsNow());
            PowerOffOnRequest();
        });
}

// Keeps every paint from the home's screen widget: the home is never drawn.
class HomeNeverPaints : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return IsHomePaint(watched, event); }
};

TALVO_CHILD_TEST(SampleSimulatorWindowsChild, HomeDrawn) {
    talvo::test::RunSample([](std::uint16_t) {
        // The renderer is made once the Qt application exists: watch from there.
        SetRhmiWidgetFactory([](int displayType, void* data) {
            plix::RhmiApi* renderer = CreateRhmiWidget(static_cast<unsigned>(displayType), data);
            qApp->installEventFilter(new HomePaintWatch());
            return renderer;
        });
    });
}

// The bound is the test's: handed over once the start watches for the home
// (the filter installed then sees the home's paints first and keeps them),
// it runs once the home has been shown to the renderer and the display has
// painted for a while, with the windows still held.
TALVO_CHILD_TEST(SampleSimulatorWindowsChild, HomeNeverDrawn) {
    talvo::test::RunSample([](std::uint16_t) {
        SetSimulatorShowBound([](std::function<void()> release) {
            qApp->installEventFilter(new HomeNeverPaints());
            new talvo::test::SampleWhen(
                [] { return talvo::test::SampleShown("6001") && Data_TICK_COUNTER.value() > 100; },
                [release] {
                    Note("before the bound: " + WindowsNow());
                    release();
                    NoteOnceShown();
                });
        });
    });
}

// --------------------------------------------------------------- parent side

std::string RunChild(const char* test) {
    talvo::test::ScopedTempDir dir{false};
    const fs::path run = dir.path() / "run";
    fs::copy(TALVO_SAMPLE_DIR, run, fs::copy_options::recursive);
    const int exitCode = talvo::test::RunTestsInChild(test, run.string(), std::chrono::seconds(120));
    EXPECT_EQ(exitCode, 0) << talvo::test::ReadTextFile(run / "out.txt");
    return talvo::test::ReadTextFile(run / "windows.txt");
}

TEST(SampleSimulatorWindows, ShowRightAfterTheHomesFirstPaint) {
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    EXPECT_EQ(RunChild("SampleSimulatorWindowsChild.HomeDrawn"),
              "at the home's first paint: simulator hidden, simulation missing\n"
              "after it: simulator shown, simulation shown\n");
}

TEST(SampleSimulatorWindows, ShowWhenTheBoundRunsOutWithoutAHome) {
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    EXPECT_EQ(RunChild("SampleSimulatorWindowsChild.HomeNeverDrawn"),
              "before the bound: simulator hidden, simulation missing\n"
              "after it: simulator shown, simulation shown\n");
}

}  // namespace

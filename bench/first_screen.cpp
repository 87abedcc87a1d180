// Spawn to the home screen drawn, each run a fresh process (a cold start of
// the process; the files are in the page cache after the first run):
// - program: the whole program on a copy of sample/, offscreen, until the
//   home screen (6001) has painted for the first time;
// - floor: the least any program could do for the same picture: start a Qt
//   application, read the same screen files with a bare QXmlStreamReader,
//   and show one window with the home screen's images and labels in their
//   places, until that window has painted.
// Repetitions come from the command line (five by default) and are
// interleaved, so load on the machine falls on both alike; the figures are
// printed at the end as median, smallest and largest, with the ratio of the
// medians (lower is better; the goal is 2 at most).

#include <benchmark/benchmark.h>
#include <signal.h>

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QXmlStreamReader>

#include "bench/first_paint.h"
#include "bench/interleaved.h"
#include "bench/program_child.h"
#include "bench/summary.h"

namespace pc = program_child;
namespace fs = std::filesystem;

namespace {

constexpr const char* kProgramFlag = "--run-program";
constexpr const char* kFloorFlag = "--run-floor";
using first_paint::kDrawnFile;
using first_paint::FirstPaint;
using first_paint::NoteDrawn;
constexpr const char* kHomeScreenId = "6001";

// ------------------------------------------------------------ child side

int RunProgram() {
    return pc::RunProgramChild([] {
        // The renderer is made once the Qt application exists: watch its paints.
        SetRhmiWidgetFactory([](int displayType, void* data) {
            plix::RhmiApi* renderer = CreateRhmiWidget(static_cast<unsigned>(displayType), data);
            auto* watcher = new FirstPaint(
                [](QObject* o) {
                    return o->inherits("vz_widgets::ScreenWidget") && o->property("id").toString() == kHomeScreenId;
                },
                [] {
                    NoteDrawn();
                    // Ends the run as a user's Ctrl-C does.
                    ::kill(::getpid(), SIGTERM);
                });
            qApp->installEventFilter(watcher);
            return renderer;
        });
    });
}

// ----------------------------------------------------------- parent side

// The sample copy all runs share; the first (unmeasured) run of the program
// writes its stores there, as any later start finds them.
fs::path& SharedSample() {
    static fs::path dir;
    return dir;
}

void BM_SpawnToHomeScreen(benchmark::State& state, const char* flag) {
    fs::path& dir = SharedSample();
    if (dir.empty()) {
        dir = pc::SampleCopy(TALVO_SAMPLE_DIR, "talvo_first_screen");
        if (dir.empty() || pc::Run(dir, {kProgramFlag}) != 0) {
            state.SkipWithError("the program did not run on the sample");
            return;
        }
    }
    const bool floor = std::strcmp(flag, kFloorFlag) == 0;
    for (auto _ : state) {
        fs::remove(dir / kDrawnFile);
        // The floor is a small program of its own beside this one.
        const pc::Child child = floor ? pc::Spawn(dir, {}, {}, {}, TALVO_FLOOR_PROGRAM) : pc::Spawn(dir, {flag});
        if (pc::Wait(child) != 0) {
            state.SkipWithError("the child did not end cleanly");
            break;
        }
        std::ifstream drawn(dir / kDrawnFile);
        double drawnUs = 0;
        if (!(drawn >> drawnUs)) {
            state.SkipWithError("the child never drew its screen");
            break;
        }
        const double ms = (drawnUs - static_cast<double>(child.spawnedUs)) / 1e3;
        state.SetIterationTime(ms / 1e3);
        state.counters["spawn_to_drawn_ms"] = ms;
        bench_summary::Add(floor ? "spawn to drawn: floor" : "spawn to home screen drawn: program", "ms", ms);
    }
}
BENCHMARK_CAPTURE(BM_SpawnToHomeScreen, program, kProgramFlag)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SpawnToHomeScreen, floor, kFloorFlag)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], kProgramFlag) == 0) return RunProgram();
    if (!InitializeInterleaved(argc, argv, 5)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    bench_summary::Print("Spawn to drawn, fresh processes (lower is better); a shared machine sways these (see uptime)");
    const auto& figures = bench_summary::Figures();
    if (figures.size() == 2) {
        const double program = bench_summary::MedianOf(figures[0].first.find("program") != std::string::npos
                                                           ? figures[0].second.samples
                                                           : figures[1].second.samples);
        const double floor = bench_summary::MedianOf(figures[0].first.find("floor") != std::string::npos
                                                         ? figures[0].second.samples
                                                         : figures[1].second.samples);
        if (floor > 0) std::printf("program : floor, medians %.2f (lower is better)\n", program / floor);
    }
    if (!SharedSample().empty()) fs::remove_all(SharedSample());
    benchmark::Shutdown();
    return 0;
}

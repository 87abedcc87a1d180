// Start to exit of the program on the bundled sample, on the offscreen Qt
// platform. Every run is a fresh process: this program again, in a copy of
// sample/, starting the program as app/startup/main.cpp does. Two ways out:
// - power_off: the start-up/shut-down service reports shutdown-prepare, then
//   off, from a thread of its own once the first HMI tick has run (the
//   simulator's PLC State panel sends the same two reports);
// - no_display: a calibration that names no display configuration, which
//   ends the program straight after its core start.
// Reported: the wall time from spawn to exit, and for power_off the time
// from the off report to the exit, which includes stopping every thread loop
// (no stop may wait out a periodic job's sleep). Every benchmark repeats
// nine times by default, interleaved (--benchmark_repetitions sets another
// number); the figures are printed at the end as median, smallest and
// largest. (What the idle program costs is measured by bench_program_load.)

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>

#include "app/event_loop.h"
#include "app/thread_loop.h"
#include "bench/interleaved.h"
#include "bench/program_child.h"
#include "bench/summary.h"
#include "hmi/controller/hmi_data.h"
#include "platform/susd_client.h"

namespace pc = program_child;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kChildFlag = "--run-program";
constexpr const char* kExitTimeFile = "exit_time_us.txt";

// ------------------------------------------------------------ child side

Clock::time_point gOffReported;

// On the first tick the service reports shutdown-prepare and off on its own thread.
void PowerOffOnFirstTick() {
    static std::atomic<bool> sent{false};
    if (sent.exchange(true)) return;
    static plix::ThreadLoop* service = new plix::ThreadLoop("SusdService");
    service->start(-1);
    service->post([]() {
        platform::susd::DeliverPlcState(SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE, SUSD_PLC_STATE_INVALID);
        gOffReported = Clock::now();
        platform::susd::DeliverPlcState(SUSD_PLC_STATE_RTOS_OFF, SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE);
    });
}

int RunProgram() {
    const int result = pc::RunProgramChild(
        [] { Data_TICK_COUNTER.bind([]() { plix::PostToMainLoop(&PowerOffOnFirstTick); }); });
    if (gOffReported != Clock::time_point()) {
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - gOffReported).count();
        std::ofstream(kExitTimeFile) << us << "\n";
    }
    return result;
}

// ----------------------------------------------------------- parent side

enum class Way { kPowerOff, kNoDisplay };

// One sample copy per way, kept for all its runs: the first (unmeasured)
// run writes the stores, as any later start finds them.
fs::path SampleFor(Way way) {
    static fs::path dirs[2];
    fs::path& dir = dirs[way == Way::kPowerOff ? 0 : 1];
    if (!dir.empty()) return dir;
    dir = pc::SampleCopy(TALVO_SAMPLE_DIR, "talvo_start_exit");
    if (dir.empty()) return dir;
    if (way == Way::kNoDisplay)
        std::ofstream(dir / "calibration" / "display.override") << "DISPLAY_CONFIGURATION_MAPPING:0\n";
    if (pc::Run(dir, {kChildFlag}) != 0) dir.clear();
    return dir;
}

std::vector<fs::path>& Made() {
    static std::vector<fs::path> made;
    return made;
}

void BM_StartToExit(benchmark::State& state, Way way) {
    const fs::path dir = SampleFor(way);
    if (dir.empty()) {
        state.SkipWithError("the program did not run on a copy of the sample");
        return;
    }
    if (std::find(Made().begin(), Made().end(), dir) == Made().end()) Made().push_back(dir);
    const std::string name = way == Way::kPowerOff ? "power_off" : "no_display";
    for (auto _ : state) {
        fs::remove(dir / kExitTimeFile);
        const auto start = Clock::now();
        const int status = pc::Run(dir, {kChildFlag});
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        if (status != 0) {
            state.SkipWithError("the program did not end cleanly");
            break;
        }
        bench_summary::Add(name + ": spawn to exit", "ms", seconds * 1e3);
        std::ifstream exitTime(dir / kExitTimeFile);
        double us = 0;
        if (exitTime >> us) bench_summary::Add(name + ": off report to exit", "ms", us / 1e3);
    }
}
BENCHMARK_CAPTURE(BM_StartToExit, power_off, Way::kPowerOff)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_StartToExit, no_display, Way::kNoDisplay)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], kChildFlag) == 0) return RunProgram();
    if (!InitializeInterleaved(argc, argv, 9)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    bench_summary::Print("Start to exit, fresh processes (lower is better); a shared machine sways these (see uptime)");
    for (const fs::path& dir : Made()) fs::remove_all(dir);
    benchmark::Shutdown();
    return 0;
}

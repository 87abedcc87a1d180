// Start to exit of the program on the bundled sample, on the offscreen Qt
// platform. Every run is a fresh process: this program again, in a copy of
// sample/, starting the program as app/startup/main.cpp does. Two ways out:
// - power_off: the start-up/shut-down service reports shutdown-prepare, then
//   off, from a thread of its own once the first HMI tick has run (the
//   simulator's PLC State panel sends the same two reports);
// - no_display: a calibration that names no display configuration, which
//   ends the program straight after its core start.
// Reported: the median wall time from spawn to exit, and for power_off the
// median time from the off report to the exit, which includes stopping every
// thread loop (no stop may wait out a periodic job's sleep).
// BM_IdleProgram lets the started program idle for a few seconds before the
// power-off and reports what the idle process costs: processor time per
// second of idling (all threads) and voluntary context switches per second,
// that is, how often its threads wake up.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/event_loop.h"
#include "app/startup/init_app_main.h"
#include "app/startup/rhmi_loader.h"
#include "app/thread_loop.h"
#include "hmi/controller/hmi_data.h"
#include "platform/susd_client.h"
#include "renderer/rhmi_factory.h"
#include "vehicle/link/image_display_desktop.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kChildFlag = "--run-program";
constexpr const char* kIdleFlag = "--idle";
constexpr const char* kExitTimeFile = "exit_time_us.txt";
constexpr const char* kIdleFile = "idle.txt";
// The idle run: settling time after the first tick, then the measured time.
constexpr std::int64_t kIdleSettleMs = 1000;
constexpr std::int64_t kIdleMeasuredMs = 4000;

// ------------------------------------------------------------ child side

Clock::time_point gOffReported;
bool gIdleFirst = false;

// Processor time in ms and voluntary context switches of the whole process.
void ProcessUsage(double* cpuMs, double* switches) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    *cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
             (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    *switches = static_cast<double>(usage.ru_nvcsw);
}

// On the first tick the service reports shutdown-prepare and off on its own
// thread; in the idle run it first lets the program idle and notes its usage.
void PowerOffOnFirstTick() {
    static std::atomic<bool> sent{false};
    if (sent.exchange(true)) return;
    static plix::ThreadLoop* service = new plix::ThreadLoop("SusdService");
    service->start(-1);
    service->post([]() {
        if (gIdleFirst) {
            plix::SleepForMs(kIdleSettleMs);
            double cpuBefore = 0, switchesBefore = 0, cpuAfter = 0, switchesAfter = 0;
            ProcessUsage(&cpuBefore, &switchesBefore);
            plix::SleepForMs(kIdleMeasuredMs);
            ProcessUsage(&cpuAfter, &switchesAfter);
            const double seconds = kIdleMeasuredMs / 1e3;
            std::ofstream(kIdleFile) << (cpuAfter - cpuBefore) / seconds << " " << (switchesAfter - switchesBefore) / seconds
                                     << "\n";
        }
        platform::susd::DeliverPlcState(SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE, SUSD_PLC_STATE_INVALID);
        gOffReported = Clock::now();
        platform::susd::DeliverPlcState(SUSD_PLC_STATE_RTOS_OFF, SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE);
    });
}

int RunProgram(bool idleFirst) {
    gIdleFirst = idleFirst;
    SetRhmiWidgetFactory([](int displayType, void* data) {
        return CreateRhmiWidget(static_cast<unsigned>(displayType), data);
    });
    SetDisplayWindowLookup([](int displayIndex) { return GetDisplayWidget(static_cast<quint64>(displayIndex)); });
    Data_TICK_COUNTER.bind([]() { plix::PostToMainLoop(&PowerOffOnFirstTick); });
    const int result = InitAppMain(0, nullptr, nullptr);
    if (gOffReported != Clock::time_point()) {
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - gOffReported).count();
        std::ofstream(kExitTimeFile) << us << "\n";
    }
    return result;
}

// ----------------------------------------------------------- parent side

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Runs this program in child mode in `directory`, its output discarded.
// Answers the exit status, or -1 when it could not be run or was killed.
int RunChild(const fs::path& directory, bool idleFirst = false) {
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string flag = kChildFlag;
    std::string idle = kIdleFlag;
    std::vector<char*> argv{self.data(), flag.data()};
    if (idleFirst) argv.push_back(idle.data());
    argv.push_back(nullptr);
    std::vector<std::string> env{"QT_QPA_PLATFORM=offscreen"};
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0) env.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The child starts in the sample copy; posix_spawn has no chdir action
    // before glibc 2.29 everywhere, so the parent switches around the spawn.
    const fs::path previous = fs::current_path();
    fs::current_path(directory);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    fs::current_path(previous);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

enum class Way { kPowerOff, kNoDisplay };

// A fresh copy of the sample in a temporary folder; empty when none could be made.
fs::path SampleCopy() {
    std::string pattern = (fs::temp_directory_path() / "talvo_start_exit_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return fs::path();
    fs::copy(TALVO_SAMPLE_DIR, pattern, fs::copy_options::recursive);
    return pattern;
}

void BM_StartToExit(benchmark::State& state, Way way) {
    const fs::path dir = SampleCopy();
    if (dir.empty()) {
        state.SkipWithError("no temporary directory");
        return;
    }
    if (way == Way::kNoDisplay) {
        std::ofstream(dir / "calibration" / "display.override") << "DISPLAY_CONFIGURATION_MAPPING:0\n";
    }
    // One unmeasured run first: the first start writes the stores.
    if (RunChild(dir) != 0) {
        state.SkipWithError("the program did not end cleanly");
        fs::remove_all(dir);
        return;
    }
    std::vector<double> totals;
    std::vector<double> exits;
    for (auto _ : state) {
        fs::remove(dir / kExitTimeFile);
        const auto start = Clock::now();
        const int status = RunChild(dir);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        if (status != 0) {
            state.SkipWithError("the program did not end cleanly");
            break;
        }
        totals.push_back(seconds * 1e3);
        std::ifstream exitTime(dir / kExitTimeFile);
        double us = 0;
        if (exitTime >> us) exits.push_back(us / 1e3);
    }
    fs::remove_all(dir);
    state.counters["median_ms"] = Median(totals);
    if (!exits.empty()) state.counters["off_to_exit_median_ms"] = Median(exits);
}
BENCHMARK_CAPTURE(BM_StartToExit, power_off, Way::kPowerOff)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);
BENCHMARK_CAPTURE(BM_StartToExit, no_display, Way::kNoDisplay)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

void BM_IdleProgram(benchmark::State& state) {
    const fs::path dir = SampleCopy();
    if (dir.empty()) {
        state.SkipWithError("no temporary directory");
        return;
    }
    std::vector<double> cpu;
    std::vector<double> wakeUps;
    for (auto _ : state) {
        fs::remove(dir / kIdleFile);
        if (RunChild(dir, true) != 0) {
            state.SkipWithError("the program did not end cleanly");
            break;
        }
        std::ifstream figures(dir / kIdleFile);
        double cpuMsPerSecond = 0, switchesPerSecond = 0;
        if (figures >> cpuMsPerSecond >> switchesPerSecond) {
            cpu.push_back(cpuMsPerSecond);
            wakeUps.push_back(switchesPerSecond);
        }
    }
    fs::remove_all(dir);
    state.counters["idle_cpu_ms_per_s"] = Median(cpu);
    state.counters["idle_wakeups_per_s"] = Median(wakeUps);
}
BENCHMARK(BM_IdleProgram)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], kChildFlag) == 0)
        return RunProgram(argc == 3 && std::strcmp(argv[2], kIdleFlag) == 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

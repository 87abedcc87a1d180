// A log line's cost from the logger to the output (app/log_output.h): a
// signal's change line, as the vehicle-signal pools log it, under a flood
// past the budget (folded by kind) and below the budget (stamped into the
// batch, one write per batch), beside the floor of writing each line at once
// (the stamp, the line and one locked write into standard output's buffer,
// which is what the output did per line before it batched and budgeted).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include "app/log.h"
#include "app/log_output.h"

namespace {

constexpr int kSignals = 112;  // the signals that change under program_load's flood

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int i = 0; i < kSignals; ++i) n.push_back("VirtCtlSignal" + std::to_string(i));
        return n;
    }();
    return names;
}

void LogChanges(benchmark::State& state) {
    static const plix::Logger logger("VDataPool");
    const auto& names = Names();
    int i = 0;
    for (auto _ : state) {
        const int k = i % kSignals;
        logger.log("Signal", static_cast<std::uint16_t>(900 + k), "Signal_name", names[static_cast<std::size_t>(k)],
                   "Value", i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

struct NullFile {
    std::FILE* file = std::fopen("/dev/null", "w");
    ~NullFile() {
        if (file) std::fclose(file);
    }
};

plix::LogOutput::Write WriteTo(std::FILE* file) {
    return [file](const char* data, std::size_t size) {
        std::fwrite(data, 1, size, file);
        std::fflush(file);
    };
}

// Past the budget: every line is folded into its signal's fold.
void BM_FloodFolded(benchmark::State& state) {
    NullFile out;
    plix::LogOutput output(WriteTo(out.file));
    plix::SetLogSink([&output](const char* line) { output.stamped(line); });
    for (unsigned i = 0; i < plix::LogOutput::kLinesPerSecond; ++i) output.stamped("[Bench] the second's budget");
    LogChanges(state);
    plix::SetLogSink(nullptr);
    output.flush();
}
BENCHMARK(BM_FloodFolded);

// Below the budget: every line is stamped into the batch (a clock that moves
// 20 ms a line, 50 lines a second), the batch written when full.
void BM_BelowBudgetWritten(benchmark::State& state) {
    NullFile out;
    std::chrono::steady_clock::time_point now{};
    plix::LogOutput output(WriteTo(out.file), [&now] {
        now += std::chrono::milliseconds(20);
        return plix::LogTime{now, std::chrono::system_clock::time_point(
                                      std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                          now.time_since_epoch()))};
    });
    plix::SetLogSink([&output](const char* line) { output.stamped(line); });
    LogChanges(state);
    plix::SetLogSink(nullptr);
    output.flush();
}
BENCHMARK(BM_BelowBudgetWritten);

// Floor: each line stamped and written at once into a buffered stream.
void BM_FloorWrittenAtOnce(benchmark::State& state) {
    NullFile out;
    std::mutex writing;
    plix::SetLogSink([&](const char* line) {
        std::string text = LogTimestamp();
        text += " [PLIX][TalvoMain]";
        text += line;
        text += '\n';
        std::lock_guard<std::mutex> lock(writing);
        std::fwrite(text.data(), 1, text.size(), out.file);
    });
    LogChanges(state);
    plix::SetLogSink(nullptr);
}
BENCHMARK(BM_FloorWrittenAtOnce);

}  // namespace

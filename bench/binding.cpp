// Bindable values and callback tables against boost::signals2 and libsigc++
// with the same number of slots. Every benchmark repeats five times by
// default, interleaved with the others (--benchmark_repetitions and
// --benchmark_enable_random_interleaving change that); the table printed at
// the end gives the median time of each figure beside its peers', with the
// ratios (below 1: ours is faster).
#include <benchmark/benchmark.h>

#include <boost/signals2/signal.hpp>
#include <cstdio>
#include <map>
#include <sigc++/sigc++.h>
#include <string>
#include <vector>

#include "bench/interleaved.h"
#include "plix/binding/bindable.h"

namespace {

void BM_BindableSet(benchmark::State& state) {
    const int callbacks = static_cast<int>(state.range(0));
    plix::Bindable<int> value{0};
    long sink = 0;
    std::vector<plix::FunctionTable::Handle> handles;
    for (int i = 0; i < callbacks; ++i) handles.push_back(value.bind([&sink] { ++sink; }));
    int v = 0;
    for (auto _ : state) value.set(++v);
    benchmark::DoNotOptimize(sink);
    for (auto h : handles) value.unbind(h);
    state.SetItemsProcessed(state.iterations() * callbacks);
}
constexpr int kRepetitions = 5;

void configure(benchmark::internal::Benchmark* benchmark) {
    benchmark->Repetitions(kRepetitions)->DisplayAggregatesOnly(true)->MinTime(0.2)->Unit(benchmark::kNanosecond);
}

BENCHMARK(BM_BindableSet)->Arg(1)->Arg(10)->Arg(100)->Apply(configure);

void BM_Signals2Emit(benchmark::State& state) {
    const int slots = static_cast<int>(state.range(0));
    boost::signals2::signal<void()> signal;
    long sink = 0;
    for (int i = 0; i < slots; ++i) signal.connect([&sink] { ++sink; });
    for (auto _ : state) signal();
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * slots);
}
BENCHMARK(BM_Signals2Emit)->Arg(1)->Arg(10)->Arg(100)->Apply(configure);

void BM_SigcEmit(benchmark::State& state) {
    const int slots = static_cast<int>(state.range(0));
    sigc::signal<void> signal;
    long sink = 0;
    for (int i = 0; i < slots; ++i) signal.connect([&sink] { ++sink; });
    for (auto _ : state) signal.emit();
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * slots);
}
BENCHMARK(BM_SigcEmit)->Arg(1)->Arg(10)->Arg(100)->Apply(configure);

// Bind and unbind one callback while the node pool is 0 %, 50 % or 98 % full.
void BM_BindUnbind(benchmark::State& state) {
    const auto fill = static_cast<std::size_t>(plix::FunctionTable::kPoolSize * state.range(0) / 100);
    plix::FunctionTable filler;
    for (std::size_t i = 0; i < fill; ++i) filler.append([] {});
    plix::Bindable<int> value{0};
    for (auto _ : state) value.unbind(value.bind([] {}));
    filler.clear();
}
BENCHMARK(BM_BindUnbind)->Arg(0)->Arg(50)->Arg(98)->Apply(configure);

void BM_Signals2ConnectDisconnect(benchmark::State& state) {
    const auto fill = static_cast<std::size_t>(plix::FunctionTable::kPoolSize * state.range(0) / 100);
    boost::signals2::signal<void()> signal;
    for (std::size_t i = 0; i < fill; ++i) signal.connect([] {});
    for (auto _ : state) signal.connect([] {}).disconnect();
}
BENCHMARK(BM_Signals2ConnectDisconnect)->Arg(0)->Arg(50)->Arg(98)->Apply(configure);

// ------------------------------------------------------------------ table

// Prints as the console does and keeps the median real time per iteration
// of every benchmark run repeatedly, in nanoseconds, by function name and
// argument.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !run.error_occurred)
                medians[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // 0 when the benchmark did not run.
    double median(const std::string& key) const {
        auto found = medians.find(key);
        return found == medians.end() ? 0 : found->second;
    }

private:
    std::map<std::string, double> medians;
};

double ratio(double ours, double peer) { return peer > 0 ? ours / peer : 0; }

void printTable(const Collector& collector) {
    std::printf("\nMedian ns of the repetitions; ratio = ours / peer (below 1: ours is faster)\n");
    std::printf("%-26s %10s %10s %7s %10s %7s\n", "", "ours", "libsigc++", "ratio", "Signals2", "ratio");
    for (const char* n : {"1", "10", "100"}) {
        const double ours = collector.median(std::string("BM_BindableSet/") + n);
        const double sigc = collector.median(std::string("BM_SigcEmit/") + n);
        const double signals2 = collector.median(std::string("BM_Signals2Emit/") + n);
        if (ours == 0) continue;
        const std::string row = std::string("set, ") + n + (n[1] ? " callbacks" : " callback");
        std::printf("%-26s %10.1f %10.1f %7.2f %10.1f %7.2f\n", row.c_str(), ours, sigc, ratio(ours, sigc), signals2,
                    ratio(ours, signals2));
    }
    for (const char* fill : {"0", "50", "98"}) {
        const double ours = collector.median(std::string("BM_BindUnbind/") + fill);
        const double signals2 = collector.median(std::string("BM_Signals2ConnectDisconnect/") + fill);
        if (ours == 0) continue;
        const std::string row = std::string("bind+unbind, pool ") + fill + " %";
        std::printf("%-26s %10.1f %10s %7s %10.1f %7.2f\n", row.c_str(), ours, "", "", signals2, ratio(ours, signals2));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!InitializeInterleaved(argc, argv)) return 1;
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    printTable(collector);
    benchmark::Shutdown();
    return 0;
}

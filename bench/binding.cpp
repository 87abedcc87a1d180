// Bindable values and callback tables against libsigc++ and boost::signals2
// on the same work: a set (an emit) with 1, 10, 100 and 1,000 callbacks
// (slots), and one bind and unbind (connect and disconnect) on a value (a
// signal) that holds 0, 2,500 or 4,900 callbacks already (the node pool 0, 50
// and 98 % full). Every benchmark repeats five times by default, interleaved
// with the others (--benchmark_repetitions on the command line sets another
// number); the table printed at the end gives the median processor time of
// each figure beside its peers', with the ratios (lower is better; a ratio
// below 1: ours is faster). Every side counts the callbacks it ran; a run
// that did not run each one once per set (emit) is reported as an error.
// The process runs as many threads as the program (bench/program_threads.h),
// so that every side pays for its locks as it does in the program; each side
// connects and disconnects through its own handle, as its users do.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/signals2/signal.hpp>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sigc++/sigc++.h>
#include <string>
#include <vector>

#include "bench/interleaved.h"
#include "bench/program_threads.h"
#include "bench/summary.h"
#include "plix/binding/bindable.h"

namespace {

// Every callback ran once per iteration.
void checkRuns(benchmark::State& state, long ran, int callbacks) {
    if (ran != static_cast<long>(state.iterations()) * callbacks)
        state.SkipWithError("the callbacks did not all run once per set");
}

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
    checkRuns(state, sink, callbacks);
    state.SetItemsProcessed(state.iterations() * callbacks);
}
void configure(benchmark::internal::Benchmark* benchmark) {
    benchmark->MinTime(0.2)->Unit(benchmark::kNanosecond);
}

void callbackCounts(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Apply(configure);
}

void poolFills(benchmark::internal::Benchmark* benchmark) { benchmark->Arg(0)->Arg(50)->Arg(98)->Apply(configure); }

BENCHMARK(BM_BindableSet)->Apply(callbackCounts);

void BM_Signals2Emit(benchmark::State& state) {
    const int slots = static_cast<int>(state.range(0));
    boost::signals2::signal<void()> signal;
    long sink = 0;
    for (int i = 0; i < slots; ++i) signal.connect([&sink] { ++sink; });
    for (auto _ : state) signal();
    benchmark::DoNotOptimize(sink);
    checkRuns(state, sink, slots);
    state.SetItemsProcessed(state.iterations() * slots);
}
BENCHMARK(BM_Signals2Emit)->Apply(callbackCounts);

void BM_SigcEmit(benchmark::State& state) {
    const int slots = static_cast<int>(state.range(0));
    sigc::signal<void> signal;
    long sink = 0;
    for (int i = 0; i < slots; ++i) signal.connect([&sink] { ++sink; });
    for (auto _ : state) signal.emit();
    benchmark::DoNotOptimize(sink);
    checkRuns(state, sink, slots);
    state.SetItemsProcessed(state.iterations() * slots);
}
BENCHMARK(BM_SigcEmit)->Apply(callbackCounts);

// Bind and unbind one callback on a value that holds `fill` callbacks
// already, which take that share of the process-wide node pool.
std::size_t fillOf(const benchmark::State& state) {
    return static_cast<std::size_t>(plix::FunctionTable::kPoolSize * state.range(0) / 100);
}

void BM_BindUnbind(benchmark::State& state) {
    plix::Bindable<int> value{0};
    std::vector<plix::FunctionTable::Handle> handles;
    for (std::size_t i = 0, n = fillOf(state); i < n; ++i) handles.push_back(value.bind([] {}));
    for (auto _ : state) value.unbind(value.bind([] {}));
    long ran = 0;
    value.bind([&ran] { ++ran; });
    value.set(1);
    if (ran != 1) state.SkipWithError("a bound callback did not run once");
    for (auto h : handles) value.unbind(h);
}
BENCHMARK(BM_BindUnbind)->Apply(poolFills);

void BM_SigcConnectDisconnect(benchmark::State& state) {
    sigc::signal<void> signal;
    for (std::size_t i = 0, n = fillOf(state); i < n; ++i) signal.connect([] {});
    // The iterator that connect gives is libsigc++'s own handle of the slot.
    for (auto _ : state) signal.connect([] {})->disconnect();
    if (signal.size() != fillOf(state)) state.SkipWithError("a slot stayed connected");
}
BENCHMARK(BM_SigcConnectDisconnect)->Apply(poolFills);

void BM_Signals2ConnectDisconnect(benchmark::State& state) {
    boost::signals2::signal<void()> signal;
    for (std::size_t i = 0, n = fillOf(state); i < n; ++i) signal.connect([] {});
    for (auto _ : state) signal.connect([] {}).disconnect();
    if (signal.num_slots() != fillOf(state)) state.SkipWithError("a slot stayed connected");
}
BENCHMARK(BM_Signals2ConnectDisconnect)->Apply(poolFills);

// ------------------------------------------------------------------ table

// Prints as the console does and keeps the median processor time per
// iteration of every benchmark run repeatedly, in nanoseconds, by function
// name and argument.
class Collector : public benchmark::ConsoleReporter {
public:
    Collector() : ConsoleReporter(ColourOptions()) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
                samples[run.run_name.function_name + "/" + run.run_name.args].push_back(
                    run.cpu_accumulated_time / static_cast<double>(run.iterations) * 1e9);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // 0 when the benchmark did not run.
    double median(const std::string& key) const {
        auto found = samples.find(key);
        return found == samples.end() ? 0 : bench_summary::MedianOf(found->second);
    }

private:
    std::map<std::string, std::vector<double>> samples;
};

double ratio(double ours, double peer) { return peer > 0 ? ours / peer : 0; }

void printRow(const std::string& row, double ours, double sigc, double signals2) {
    std::printf("%-30s %10.1f %10.1f %7.2f %10.1f %7.2f\n", row.c_str(), ours, sigc, ratio(ours, sigc), signals2,
                ratio(ours, signals2));
}

void printTable(const Collector& collector) {
    std::printf("\nMedian processor ns of the repetitions (lower is better); ratio = ours / peer (below 1: ours is "
                "faster)\n");
    std::printf("%-30s %10s %10s %7s %10s %7s\n", "", "ours", "libsigc++", "ratio", "Signals2", "ratio");
    for (const char* n : {"1", "10", "100", "1000"}) {
        const double ours = collector.median(std::string("BM_BindableSet/") + n);
        if (ours == 0) continue;
        printRow(std::string("set, ") + n + (n[1] ? " callbacks" : " callback"), ours,
                 collector.median(std::string("BM_SigcEmit/") + n), collector.median(std::string("BM_Signals2Emit/") + n));
    }
    for (const char* fill : {"0", "50", "98"}) {
        const double ours = collector.median(std::string("BM_BindUnbind/") + fill);
        if (ours == 0) continue;
        printRow(std::string("bind+unbind, ") + std::to_string(plix::FunctionTable::kPoolSize * std::atoi(fill) / 100) +
                     " bound",
                 ours, collector.median(std::string("BM_SigcConnectDisconnect/") + fill),
                 collector.median(std::string("BM_Signals2ConnectDisconnect/") + fill));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bench_threads::IdleThreads threads;
    std::printf("threads in the process: %d\n", threads.processThreads());
    return RunInterleavedWithTable<Collector>(argc, argv, [](Collector& c) { printTable(c); });
}

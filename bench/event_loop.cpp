// The task loop against boost::asio's io_context on the same work:
// - queued then run: 100,000 and 1,000,000 jobs posted by one thread, then
//   run by it (what a burst leaves in the queue);
// - posted from 1 and 4 threads while another runs them, 1,000,000 jobs.
// Every benchmark repeats five times by default, interleaved with the others
// (--benchmark_repetitions on the command line sets another number). Times
// are processor time of the whole process (all threads); the table at the end
// gives the median ns per job of each side, its spread, and the ratio (lower
// is better; below 1 ours is faster). Every run counts the jobs that ran on
// both sides; a run that lost or repeated one is reported as an error.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/event_loop.h"
#include "bench/interleaved.h"
#include "bench/summary.h"

namespace {

// Marks the benchmark failed when a run did not run every job exactly once.
bool CheckJobs(benchmark::State& state, long done, long expected) {
    if (done == expected) return true;
    const std::string message = "ran " + std::to_string(done) + " of " + std::to_string(expected) + " jobs";
    state.SkipWithError(message.c_str());
    return false;
}

void BM_EventLoopQueuedThenRun(benchmark::State& state) {
    const auto jobs = state.range(0);
    for (auto _ : state) {
        long done = 0;
        plix::EventLoop loop;
        for (long i = 0; i < jobs; ++i) loop.post([&done] { ++done; });
        loop.stop(false);  // kept for the run, which ends once the queue is empty
        loop.run();
        benchmark::DoNotOptimize(done);
        if (!CheckJobs(state, done, jobs)) break;
    }
    state.SetItemsProcessed(state.iterations() * jobs);
    state.counters["jobs"] = static_cast<double>(jobs);
}

void BM_AsioQueuedThenRun(benchmark::State& state) {
    const auto jobs = state.range(0);
    for (auto _ : state) {
        long done = 0;
        boost::asio::io_context io;
        for (long i = 0; i < jobs; ++i) boost::asio::post(io, [&done] { ++done; });
        io.run();
        benchmark::DoNotOptimize(done);
        if (!CheckJobs(state, done, jobs)) break;
    }
    state.SetItemsProcessed(state.iterations() * jobs);
    state.counters["jobs"] = static_cast<double>(jobs);
}

constexpr long kCrossThreadJobs = 1000000;

void BM_EventLoopPost(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        plix::EventLoop loop;
        long done = 0;
        std::thread runner([&] { loop.run(); });
        std::vector<std::thread> posters;
        for (int t = 0; t < threads; ++t)
            posters.emplace_back([&] {
                for (long i = 0; i < kCrossThreadJobs / threads; ++i) loop.post([&done] { ++done; });
            });
        for (auto& p : posters) p.join();
        loop.stop(true);
        runner.join();
        benchmark::DoNotOptimize(done);
        if (!CheckJobs(state, done, kCrossThreadJobs / threads * threads)) break;
    }
    state.SetItemsProcessed(state.iterations() * kCrossThreadJobs);
    state.counters["jobs"] = static_cast<double>(kCrossThreadJobs);
}

void BM_AsioPost(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        boost::asio::io_context io;
        auto guard = boost::asio::make_work_guard(io);
        long done = 0;
        std::thread runner([&] { io.run(); });
        std::vector<std::thread> posters;
        for (int t = 0; t < threads; ++t)
            posters.emplace_back([&] {
                for (long i = 0; i < kCrossThreadJobs / threads; ++i) boost::asio::post(io, [&done] { ++done; });
            });
        for (auto& p : posters) p.join();
        guard.reset();
        runner.join();
        benchmark::DoNotOptimize(done);
        if (!CheckJobs(state, done, kCrossThreadJobs / threads * threads)) break;
    }
    state.SetItemsProcessed(state.iterations() * kCrossThreadJobs);
    state.counters["jobs"] = static_cast<double>(kCrossThreadJobs);
}

void queued(benchmark::internal::Benchmark* b) {
    b->Arg(100000)->Arg(1000000)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
}
void crossThread(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Arg(4)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_EventLoopQueuedThenRun)->Apply(queued);
BENCHMARK(BM_AsioQueuedThenRun)->Apply(queued);
BENCHMARK(BM_EventLoopPost)->Apply(crossThread);
BENCHMARK(BM_AsioPost)->Apply(crossThread);

// ------------------------------------------------------------------ table

// Keeps the processor ns per job of every repetition, by name and argument.
class Collector : public benchmark::ConsoleReporter {
public:
    Collector() : ConsoleReporter(ColourOptions()) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const auto jobs = run.counters.find("jobs");
            if (jobs == run.counters.end() || run.iterations == 0) continue;
            const double secondsPerIteration = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            perJob[run.run_name.function_name + "/" + run.run_name.args].push_back(secondsPerIteration * 1e9 /
                                                                                   jobs->second.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::vector<double>> perJob;
};

void PrintTable(Collector& c) {
    std::printf("\nMedian processor ns per job (spread), lower is better; ratio = ours / Boost.Asio (below 1: ours "
                "is faster)\n");
    std::printf("%-30s %18s %18s %7s\n", "", "ours", "Boost.Asio", "ratio");
    struct Row {
        const char* name;
        const char* ours;
        const char* peer;
    };
    for (const Row row : {Row{"queued then run, 100k", "BM_EventLoopQueuedThenRun/100000", "BM_AsioQueuedThenRun/100000"},
                          Row{"queued then run, 1M", "BM_EventLoopQueuedThenRun/1000000", "BM_AsioQueuedThenRun/1000000"},
                          Row{"posted by 1 thread, 1M", "BM_EventLoopPost/1", "BM_AsioPost/1"},
                          Row{"posted by 4 threads, 1M", "BM_EventLoopPost/4", "BM_AsioPost/4"}}) {
        const auto& ours = c.perJob[row.ours];
        const auto& peer = c.perJob[row.peer];
        if (ours.empty() || peer.empty()) continue;
        std::printf("%-30s %9.1f (%6.1f) %9.1f (%6.1f) %7.2f\n", row.name, bench_summary::MedianOf(ours), bench_summary::SpreadOf(ours), bench_summary::MedianOf(peer),
                    bench_summary::SpreadOf(peer), bench_summary::MedianOf(ours) / bench_summary::MedianOf(peer));
    }
}

}  // namespace

int main(int argc, char** argv) {
    return RunInterleavedWithTable<Collector>(argc, argv, [](Collector& c) { PrintTable(c); });
}

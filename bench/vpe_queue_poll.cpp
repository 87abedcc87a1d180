// One poll of a camera-manager queue with nothing waiting, as the
// application's receiver makes it every millisecond and the simulator's
// panel at its own pause: the queue as the service makes it (1,024 messages
// of 8 bytes), its memory mapped and checked as the link does.
// - ours: VpeQueueMemory::check, the readiness word and the header read
//   under the queue's lock;
// - the whole memory checked under the lock (VpeQueueMemory::checkAll), what
//   a poll did before (twice, beside a size check of the object and a timed
//   lock) and what an open and a send still do;
// - peer: the queue library's own count (`message_queue::get_num_msg`), its
//   lock taken without a limit and the count read, no check at all.
// And one message sent and received through the memory, beside the same
// through the library.
//
// Opens queues of its own name in /dev/shm: run it inside a private one
// (tools/isolated) on a shared machine. For instruction counts, which the
// machine's load does not sway:
//   valgrind --tool=callgrind --toggle-collect='*BM_EmptyPoll*' build/bench/bench_vpe_queue_poll
//       --benchmark_filter=EmptyPoll --benchmark_repetitions=1 --benchmark_min_time=0.01
// and divide by the iterations printed.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <boost/interprocess/ipc/message_queue.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/interleaved.h"
#include "bench/summary.h"
#include "vehicle/link/vpe_queue_memory.h"

namespace {

namespace bip = boost::interprocess;
using vz::csm::VpeQueueCheck;
using vz::csm::VpeQueueMemory;
using vz::csm::VpeQueueState;

// A queue made as the service makes it, open through the library and through
// its memory; removed at the end.
class Queue {
public:
    Queue() : mName("talvo_bench_poll_" + std::to_string(::getpid())) {
        bip::message_queue::remove(mName.c_str());
        library = std::make_unique<bip::message_queue>(bip::create_only, mName.c_str(), 1024, 8);
        opened = memory.open(mName);
    }
    ~Queue() {
        memory.close();
        library.reset();
        bip::message_queue::remove(mName.c_str());
    }
    bool ready(benchmark::State& state) const {
        if (opened.state == VpeQueueState::Sane) return true;
        state.SkipWithError(opened.why);
        return false;
    }

    std::unique_ptr<bip::message_queue> library;
    VpeQueueMemory memory;

private:
    std::string mName;
    VpeQueueCheck opened;
};

void BM_EmptyPoll(benchmark::State& state) {
    Queue queue;
    if (!queue.ready(state)) return;
    for (auto _ : state) {
        const VpeQueueCheck look = queue.memory.check();
        if (look.state != VpeQueueState::Sane || look.waiting != 0) state.SkipWithError("the poll failed");
        benchmark::DoNotOptimize(look.waiting);
    }
}
BENCHMARK(BM_EmptyPoll);

void BM_WholeMemoryCheck(benchmark::State& state) {
    Queue queue;
    if (!queue.ready(state)) return;
    for (auto _ : state) {
        const VpeQueueCheck look = queue.memory.checkAll();
        if (look.state != VpeQueueState::Sane) state.SkipWithError("the check failed");
        benchmark::DoNotOptimize(look.waiting);
    }
}
BENCHMARK(BM_WholeMemoryCheck);

void BM_LibraryCount(benchmark::State& state) {
    Queue queue;
    if (!queue.ready(state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(queue.library->get_num_msg());
}
BENCHMARK(BM_LibraryCount);

void BM_SendAndReceive(benchmark::State& state) {
    Queue queue;
    if (!queue.ready(state)) return;
    const std::int32_t message[2] = {1047, 5};
    std::vector<unsigned char> buffer(8);
    for (auto _ : state) {
        bool sent = false;
        bool received = false;
        std::size_t size = 0;
        unsigned priority = 0;
        queue.memory.trySend(message, sizeof message, 1, sent);
        queue.memory.tryReceive(buffer, size, priority, received);
        if (!sent || !received) state.SkipWithError("the message did not pass");
    }
}
BENCHMARK(BM_SendAndReceive);

void BM_LibrarySendAndReceive(benchmark::State& state) {
    Queue queue;
    if (!queue.ready(state)) return;
    const std::int32_t message[2] = {1047, 5};
    std::int32_t buffer[2];
    for (auto _ : state) {
        bip::message_queue::size_type size = 0;
        unsigned priority = 0;
        const bool sent = queue.library->try_send(message, sizeof message, 1);
        const bool received = queue.library->try_receive(buffer, sizeof buffer, size, priority);
        if (!sent || !received) state.SkipWithError("the message did not pass");
    }
}
BENCHMARK(BM_LibrarySendAndReceive);

// Keeps each repetition's time per call for the summary.
class Collector : public benchmark::ConsoleReporter {
public:
    Collector() : benchmark::ConsoleReporter(ColourOptions()) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const std::string name = run.run_name.function_name;
            const char* row = name == "BM_EmptyPoll"               ? "empty poll, ours (header under the lock)"
                              : name == "BM_WholeMemoryCheck"      ? "whole memory checked under the lock"
                              : name == "BM_LibraryCount"          ? "empty poll, the library's count (peer)"
                              : name == "BM_SendAndReceive"        ? "send + receive, ours"
                              : name == "BM_LibrarySendAndReceive" ? "send + receive, the library's (peer)"
                                                                   : nullptr;
            if (row != nullptr) bench_summary::Add(row, "ns per call", run.GetAdjustedCPUTime());
        }
        benchmark::ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (!InitializeInterleaved(argc, argv)) return 1;
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    bench_summary::Print("Processor time per call (see uptime: the machine's load sways these)");
    benchmark::Shutdown();
    return 0;
}

// Statechart events handed from one thread to another and dispatched there,
// against a Boost.MSM machine behind the same hand-over.
//
// Statechart: SystemModel::sendEvent on the sending thread; the root
// statechart takes the evG_Event on the model thread (the run-time's main
// thread loop).
// Boost.MSM: every send puts its event, by value, into a mutex-guarded
// queue; the put that finds the queue empty signals an auto-reset flag that
// the dispatcher thread waits on; the dispatcher takes everything queued
// under one lock and feeds it to process_event in order. That is how the
// run-time's event threads hand events over, so the two columns differ in
// dispatch, not in queue design. The peer's events are plain values, as a
// machine written for speed keeps them: it allocates nothing per event,
// where the run-time makes each event on the sending thread and deletes it
// on the statechart thread.
//
// Both sides number the events they dispatch; a run whose dispatched events
// are not the ones sent, in order, is reported as an error.
//
// Each side runs
//  - a burst of 100000 events sent back to back: events per second, from the
//    first send to the last dispatch, and the processor time the process
//    spent per event meanwhile (both threads; less swayed by other load on
//    the machine than the rate). The clock is read once before the first send
//    and once at the last dispatch, not per event on either side;
//  - events paced at 10000 and at 100000 per second for half a second: the
//    latency from send to dispatch, median and 99th percentile. (A burst
//    measures the backlog, not the hand-over.)
// Every benchmark repeats five times by default, interleaved with the others
// (--benchmark_repetitions on the command line sets another number). The
// table printed at the end gives the median and the spread (largest minus
// smallest) of the repetitions of each figure beside its peer's, with their
// ratio taken so that above 1 is always ours better.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/msm/back/state_machine.hpp>
#include <boost/msm/front/state_machine_def.hpp>

#include "bench/interleaved.h"
#include "bench/program_threads.h"
#include "bench/summary.h"
#include "statechart/runtime/system_model.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBurstEvents = 100000;
// Events carry their number in the run modulo this (statechart event ids
// are 16 bits, and the ids the system model refuses lie above it).
constexpr int kEventNumbers = 20000;
constexpr double kPacedSeconds = 0.5;

// Send and dispatch times of one run, by event number. Events are dispatched
// in the order they were sent, so the dispatcher numbers them as they come.
class Trace {
public:
    // With stampEach false (a burst) only the first send and the last
    // dispatch are timed.
    void begin(int events, bool stampEach = true) {
        mExpected = events;
        mStampEach = stampEach;
        mSent.assign(static_cast<std::size_t>(events), Clock::time_point());
        mDispatched.assign(static_cast<std::size_t>(events), Clock::time_point());
        mCount.store(0);
        mOutOfOrder.store(false);
    }
    // Whether an event was dispatched that was not the next one sent.
    bool outOfOrder() const { return mOutOfOrder.load(); }
    void noteSent(int number) { mSent[static_cast<std::size_t>(number)] = Clock::now(); }
    // On the dispatching thread; `sent` is the number the event was sent
    // with (see send in run).
    void noteDispatched(int sent) {
        const int number = mCount.load(std::memory_order_relaxed);
        if (number >= mExpected) return;  // warm-up events outside a run
        if (sent != number % kEventNumbers) mOutOfOrder.store(true, std::memory_order_relaxed);
        if (mStampEach || number + 1 == mExpected) mDispatched[static_cast<std::size_t>(number)] = Clock::now();
        mCount.store(number + 1, std::memory_order_release);
        if (number + 1 == mExpected) {
            std::lock_guard<std::mutex> lock(mMutex);
            mDone.notify_all();
        }
    }
    void waitForAll() {
        std::unique_lock<std::mutex> lock(mMutex);
        mDone.wait(lock, [this] { return mCount.load(std::memory_order_acquire) == mExpected; });
    }

    double eventsPerSecond() const {
        const double seconds = std::chrono::duration<double>(mDispatched.back() - mSent.front()).count();
        return seconds > 0 ? mExpected / seconds : 0;
    }
    // The latency percentile in microseconds.
    double latencyUs(int percent) const {
        std::vector<double> latencies(mSent.size());
        for (std::size_t i = 0; i < mSent.size(); ++i)
            latencies[i] = std::chrono::duration<double, std::micro>(mDispatched[i] - mSent[i]).count();
        const std::size_t at = std::min(latencies.size() - 1, latencies.size() * static_cast<std::size_t>(percent) / 100);
        std::nth_element(latencies.begin(), latencies.begin() + static_cast<std::ptrdiff_t>(at), latencies.end());
        return latencies[at];
    }

private:
    int mExpected = 0;
    bool mStampEach = true;
    std::vector<Clock::time_point> mSent;
    std::vector<Clock::time_point> mDispatched;
    std::atomic<int> mCount{0};
    std::atomic<bool> mOutOfOrder{false};
    std::mutex mMutex;
    std::condition_variable mDone;
};

// Processor time of the whole process, in nanoseconds.
double processCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// Every repetition's figures, by side and figure name.
std::map<std::string, std::map<std::string, std::vector<double>>> gFigures;

// Sends `events` events (a burst when perSecond is 0, else paced at that
// rate), waits until all are dispatched and records the run's figures.
template <class Send>
void run(benchmark::State& state, Trace& trace, const char* side, Send send) {
    const int perSecond = static_cast<int>(state.range(0));
    const int events = perSecond == 0 ? kBurstEvents : static_cast<int>(perSecond * kPacedSeconds);
    double cpuNs = 0;
    for (auto _ : state) {
        trace.begin(events, perSecond != 0);
        cpuNs = processCpuNs();
        if (perSecond == 0) {
            trace.noteSent(0);
            for (int i = 0; i < events; ++i) send(i % kEventNumbers);
        } else {
            const auto period = std::chrono::nanoseconds(1000000000 / perSecond);
            const Clock::time_point start = Clock::now();
            for (int i = 0; i < events; ++i) {
                const Clock::time_point due = start + period * i;
                while (Clock::now() < due) {
                }
                trace.noteSent(i);
                send(i % kEventNumbers);
            }
        }
        trace.waitForAll();
        cpuNs = processCpuNs() - cpuNs;
        if (trace.outOfOrder()) {
            state.SkipWithError("dispatched events differ from those sent");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * events);
    auto& figures = gFigures[side];
    if (perSecond == 0) {
        state.counters["events/s"] = trace.eventsPerSecond();
        state.counters["cpu_ns/event"] = cpuNs / events;
        figures["burst events/s"].push_back(trace.eventsPerSecond());
        figures["burst CPU ns/event"].push_back(cpuNs / events);
        return;
    }
    const std::string rate = std::to_string(perSecond / 1000) + "k/s";
    state.counters["p50_us"] = trace.latencyUs(50);
    state.counters["p99_us"] = trace.latencyUs(99);
    figures[rate + " p50 us"].push_back(trace.latencyUs(50));
    figures[rate + " p99 us"].push_back(trace.latencyUs(99));
}

void configure(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("per_second")->Arg(0)->Arg(10000)->Arg(100000);
    benchmark->Iterations(1)->DisplayAggregatesOnly(true);
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}

// ------------------------------------------------------------- statechart

Trace gChartTrace;

// The system model sends events by number: an event carries the id
// kFirstChartEventId + its number (taken modulo kEventNumbers, see Trace).
constexpr std::int32_t kFirstChartEventId = 1;

// The root statechart: notes the dispatch of every generic event.
class BenchRoot : public OMReactive {
public:
    BenchRoot() : OMReactive(nullptr) { setActiveContext(nullptr, false); }
    int rootStateDispatch() override {
        const IOxfEvent* event = getCurrentEvent();
        if (!event->isTypeOf(evG_Event::kId)) return OMEventNotConsumed;
        gChartTrace.noteDispatched(static_cast<const evG_Event*>(event)->eventId - kFirstChartEventId);
        return OMEventConsumed;
    }
    static OMReactive* make() { return new BenchRoot(); }
};

void BM_StatechartEvents(benchmark::State& state) {
    SystemModel& model = GetSystemModel();
    run(state, gChartTrace, "statechart", [&model](int number) { model.sendEvent(kFirstChartEventId + number); });
}
BENCHMARK(BM_StatechartEvents)->Apply(configure);

// -------------------------------------------------------------- Boost.MSM

namespace msm = boost::msm;

Trace gMsmTrace;

struct Numbered {
    int number;
};

struct MachineDef : msm::front::state_machine_def<MachineDef> {
    struct Idle : msm::front::state<> {};
    struct Active : msm::front::state<> {};
    using initial_state = Idle;

    void note(const Numbered& event) { gMsmTrace.noteDispatched(event.number); }

    struct transition_table
        : boost::mpl::vector<a_row<Idle, Numbered, Active, &MachineDef::note>,
                             a_row<Active, Numbered, Idle, &MachineDef::note>> {};
};
using Machine = msm::back::state_machine<MachineDef>;

// The machine behind the run-time's hand-over (see the top of the file).
class MsmRunner {
public:
    MsmRunner() : mDispatcher([this] { dispatch(); }) {}
    ~MsmRunner() {
        {
            std::lock_guard<std::mutex> lock(mQueueMutex);
            mStop = true;
        }
        signal();
        mDispatcher.join();
    }
    void post(int number) {
        bool wasEmpty;
        {
            std::lock_guard<std::mutex> lock(mQueueMutex);
            wasEmpty = mQueue.empty();
            mQueue.push_back(Numbered{number});
        }
        if (wasEmpty) signal();
    }

private:
    void signal() {
        std::lock_guard<std::mutex> lock(mFlagMutex);
        mSignalled = true;
        mFlagChanged.notify_one();
    }
    void dispatch() {
        Machine machine;
        machine.start();
        std::vector<Numbered> batch;
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(mQueueMutex);
                batch.swap(mQueue);
                if (batch.empty() && mStop) return;
            }
            for (const Numbered& event : batch) machine.process_event(event);
            const bool tookSome = !batch.empty();
            batch.clear();
            if (tookSome) continue;
            std::unique_lock<std::mutex> lock(mFlagMutex);
            mFlagChanged.wait(lock, [this] { return mSignalled; });
            mSignalled = false;
        }
    }

    std::mutex mQueueMutex;
    std::vector<Numbered> mQueue;
    bool mStop = false;
    std::mutex mFlagMutex;
    std::condition_variable mFlagChanged;
    bool mSignalled = false;
    std::thread mDispatcher;
};

MsmRunner* gMsm = nullptr;

void BM_MsmEvents(benchmark::State& state) {
    run(state, gMsmTrace, "Boost.MSM", [](int number) { gMsm->post(number); });
}
BENCHMARK(BM_MsmEvents)->Apply(configure);

// ------------------------------------------------------------------ table

void printTable() {
    const auto& ours = gFigures["statechart"];
    const auto& peer = gFigures["Boost.MSM"];
    std::printf("\nMedians (and spread) of the repetitions; \"ours better\" = how many times better ours is\n");
    std::printf("(the peer's figure over ours where lower is better, ours over the peer's where higher is better):\n");
    std::printf("above 1 ours is better, below 1 the peer is\n");
    std::printf("%-18s %-7s %22s %22s %12s\n", "", "better", "statechart", "Boost.MSM", "ours better");
    struct Row {
        const char* name;
        bool higherIsBetter;
    };
    for (const Row row : {Row{"burst events/s", true}, Row{"burst CPU ns/event", false}, Row{"10k/s p50 us", false},
                          Row{"10k/s p99 us", false}, Row{"100k/s p50 us", false}, Row{"100k/s p99 us", false}}) {
        auto a = ours.find(row.name);
        auto b = peer.find(row.name);
        if (a == ours.end() || b == peer.end()) continue;
        const double x = bench_summary::MedianOf(a->second);
        const double y = bench_summary::MedianOf(b->second);
        const double better = row.higherIsBetter ? (y > 0 ? x / y : 0) : (x > 0 ? y / x : 0);
        std::printf("%-18s %-7s %12.2f (%7.2f) %12.2f (%7.2f) %12.2f\n", row.name, row.higherIsBetter ? "higher" : "lower",
                    x, bench_summary::SpreadOf(a->second), y, bench_summary::SpreadOf(b->second), better);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!InitializeInterleaved(argc, argv)) return 1;
    const bench_threads::IdleThreads threads;
    std::printf("threads in the process: %d and the two of each side\n", threads.processThreads());
    // The statechart run-time starts once and ends once per process.
    SystemModel::setRootFactory(&BenchRoot::make);
    std::thread model([] { GetSystemModel().start(); });
    // Once one event has come through, the loop runs.
    gChartTrace.begin(1);
    GetSystemModel().sendEvent(kFirstChartEventId);
    gChartTrace.waitForAll();

    MsmRunner msm;
    gMsm = &msm;

    benchmark::RunSpecifiedBenchmarks();
    printTable();

    gMsm = nullptr;
    GetSystemModel().stop();
    model.join();
    benchmark::Shutdown();
    return 0;
}

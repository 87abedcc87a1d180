// Events through the statechart run-time against a Boost.MSM machine.
//
// Statechart: SystemModel::sendEvent on one thread, dispatch of the evG_Event
// to the root statechart on the model thread (the run-time's main thread
// loop). Boost.MSM: the same events pushed into a mutex-guarded queue and fed
// to process_event by a consumer thread. Each run sends kEvents events; the
// counters give events per second (first send to last dispatch) and the
// median and 99th percentile of the latency from send to dispatch. Both are
// printed side by side at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// Boost.MSM front end with more than the default number of template arguments.
#include <boost/msm/back/state_machine.hpp>
#include <boost/msm/front/state_machine_def.hpp>

#include "statechart/runtime/system_model.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kEvents = 100000;

// Send and dispatch times of one run, by event number.
struct Run {
    std::vector<Clock::time_point> sent = std::vector<Clock::time_point>(kEvents);
    std::vector<Clock::time_point> dispatched = std::vector<Clock::time_point>(kEvents);
    std::atomic<int> count{0};
    std::mutex mutex;
    std::condition_variable done;

    void reset() { count = 0; }
    void record(int number) {
        dispatched[static_cast<std::size_t>(number)] = Clock::now();
        if (count.fetch_add(1) + 1 == kEvents) {
            std::lock_guard<std::mutex> lock(mutex);
            done.notify_all();
        }
    }
    void waitForAll() {
        std::unique_lock<std::mutex> lock(mutex);
        done.wait(lock, [this] { return count.load() == kEvents; });
    }
};

struct Result {
    double eventsPerSecond = 0;
    double p50Us = 0;
    double p99Us = 0;
};

Result measure(Run& run) {
    std::vector<double> latencies(kEvents);
    for (int i = 0; i < kEvents; ++i)
        latencies[static_cast<std::size_t>(i)] =
            std::chrono::duration<double, std::micro>(run.dispatched[static_cast<std::size_t>(i)] -
                                                      run.sent[static_cast<std::size_t>(i)])
                .count();
    std::sort(latencies.begin(), latencies.end());
    Clock::time_point last = *std::max_element(run.dispatched.begin(), run.dispatched.end());
    double seconds = std::chrono::duration<double>(last - run.sent.front()).count();
    Result result;
    result.eventsPerSecond = seconds > 0 ? kEvents / seconds : 0;
    result.p50Us = latencies[kEvents / 2];
    result.p99Us = latencies[kEvents * 99 / 100];
    return result;
}

void report(benchmark::State& state, const Result& result) {
    state.counters["events/s"] = result.eventsPerSecond;
    state.counters["p50_us"] = result.p50Us;
    state.counters["p99_us"] = result.p99Us;
    state.SetItemsProcessed(state.iterations() * kEvents);
}

// ------------------------------------------------------------- statechart

Run gChartRun;
Result gChartResult;

// The root statechart: notes the dispatch of every generic event.
class BenchRoot : public OMReactive {
public:
    BenchRoot() : OMReactive(nullptr) { setActiveContext(nullptr, false); }
    int rootStateDispatch() override {
        IOxfEvent* event = getCurrentEvent();
        if (!event->isTypeOf(evG_Event::kId)) return OMEventNotConsumed;
        gChartRun.record(static_cast<evG_Event*>(event)->eventId);
        return OMEventConsumed;
    }
    static OMReactive* make() { return new BenchRoot(); }
};

void BM_SystemModelSendEvent(benchmark::State& state) {
    SystemModel& model = GetSystemModel();
    for (auto _ : state) {
        gChartRun.reset();
        for (int i = 0; i < kEvents; ++i) {
            gChartRun.sent[static_cast<std::size_t>(i)] = Clock::now();
            model.sendEvent(i);
        }
        gChartRun.waitForAll();
    }
    gChartResult = measure(gChartRun);
    report(state, gChartResult);
}
BENCHMARK(BM_SystemModelSendEvent)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// -------------------------------------------------------------- Boost.MSM

namespace msm = boost::msm;

Run gMsmRun;
Result gMsmResult;

struct Numbered {
    int number;
};

struct MachineDef : msm::front::state_machine_def<MachineDef> {
    struct Idle : msm::front::state<> {};
    struct Active : msm::front::state<> {};
    using initial_state = Idle;

    void note(const Numbered& event) { gMsmRun.record(event.number); }

    struct transition_table
        : boost::mpl::vector<a_row<Idle, Numbered, Active, &MachineDef::note>,
                             a_row<Active, Numbered, Idle, &MachineDef::note>> {};
};
using Machine = msm::back::state_machine<MachineDef>;

// The consumer thread takes the numbers from a mutex-guarded queue and feeds
// them to the machine.
class MsmRunner {
public:
    MsmRunner() : mConsumer([this] { consume(); }) { mMachine.start(); }
    ~MsmRunner() {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mStop = true;
        }
        mChanged.notify_one();
        mConsumer.join();
    }
    void post(int number) {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mQueue.push_back(number);
        }
        mChanged.notify_one();
    }

private:
    void consume() {
        std::deque<int> batch;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mMutex);
                mChanged.wait(lock, [this] { return mStop || !mQueue.empty(); });
                if (mQueue.empty()) return;
                batch.swap(mQueue);
            }
            for (int number : batch) mMachine.process_event(Numbered{number});
            batch.clear();
        }
    }

    Machine mMachine;
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::deque<int> mQueue;
    bool mStop = false;
    std::thread mConsumer;
};

void BM_MsmMutexQueue(benchmark::State& state) {
    MsmRunner runner;
    for (auto _ : state) {
        gMsmRun.reset();
        for (int i = 0; i < kEvents; ++i) {
            gMsmRun.sent[static_cast<std::size_t>(i)] = Clock::now();
            runner.post(i);
        }
        gMsmRun.waitForAll();
    }
    gMsmResult = measure(gMsmRun);
    report(state, gMsmResult);
}
BENCHMARK(BM_MsmMutexQueue)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    // The statechart run-time starts once and ends once per process.
    SystemModel::setRootFactory(&BenchRoot::make);
    std::thread model([] { GetSystemModel().start(); });

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();

    std::printf("\n%-22s %14s %12s\n", "", "statechart", "Boost.MSM");
    std::printf("%-22s %14.0f %12.0f\n", "events per second", gChartResult.eventsPerSecond,
                gMsmResult.eventsPerSecond);
    std::printf("%-22s %14.2f %12.2f\n", "p50 latency (us)", gChartResult.p50Us, gMsmResult.p50Us);
    std::printf("%-22s %14.2f %12.2f\n", "p99 latency (us)", gChartResult.p99Us, gMsmResult.p99Us);

    GetSystemModel().stop();
    model.join();
    benchmark::Shutdown();
    return 0;
}

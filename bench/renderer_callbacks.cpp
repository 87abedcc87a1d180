// Latency of a widget callback from the moment a widget queues it to the
// moment the application's receiver has it: the renderer's callback queue,
// one pass of the Qt event loop, the registered function, the application's
// relay table and the receiver's virtual call. Reported as p50/p99 over the
// run, plus a burst of queued callbacks drained in order.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QString>
#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/widget_bench_support.h"
#include "plix/screen/rhmi_callbacks.h"
#include "renderer/callbacks.h"

namespace {

using Clock = std::chrono::steady_clock;

// Counts user inputs; every other callback is ignored.
class CountingReceiver : public plix::RhmiCallbacks {
public:
    // Runs on across benchmarks and is not reset, so callers wait for a value relative to the
    // current one.
    int userInputs = 0;
    // Holds the latest input only, which is enough while one callback is outstanding; the burst
    // benchmark does not read it.
    Clock::time_point lastAt{};

    // The time is taken inside the callback, so the rest of the event-loop pass and the return to
    // the waiting loop stay out of the latency.
    void onUserInputCallback(const char*, const char*) override {
        ++userInputs;
        lastAt = Clock::now();
    }
    // This and the empty overrides below leave the count alone, so another kind of callback cannot
    // end a wait early.
    void onFocusEventCallback(const char*, void*) override {}
    void onScreenFocusCallback(const char*, void*) override {}
    void onListRowItemCallback(const char*, std::int32_t) override {}
    void onListStateCallback(const char*, void*) override {}
    void onScreenShowCallback(const char*) override {}
    void onScreenHideCallback(const char*) override {}
    void onTransitionCallback(const char*, void*) override {}
    void onLabelPagingCallback(const char*, void*) override {}
    void onMessageCallback(const char*) override {}
    void onScrollPagingCallback(const char*, void*) override {}
    void onScrollPagingExtendedCallback(const char*, void*) override {}
    void onProgressBarCallback(const char*, int) override {}
    void onProgressBarReleaseCallback(const char*, int) override {}
    void onDynamicListUpdateCallback(const char*) override {}
    void onDynamicListUserInputCallback(const char*, void*) override {}
    void onDynamicListInitialRowIndexCallback(const char*, void*) override {}
    void onDynamicListRowDragCallback(const char*, void*) override {}
    void onDynamicListFocusCallback(const char*, void*) override {}
    void onOpenGLInitCompleteCallback() override {}
    void showAnimationCompleted(const char*) override {}
    void onErrorCallback(const void*) override {}
    void onStateAnimationCallback(const char*, void*) override {}
};

// The initialiser runs once, on the first call, although the benchmark library may call a
// benchmark function several times. The application is set up first, then the receiver is made,
// and only then is dispatch registered. The receiver is not deleted and serves both benchmarks.
CountingReceiver& Receiver() {
    static CountingReceiver* receiver = [] {
        talvo::bench::EnsureOffscreenApplication();
        auto* made = new CountingReceiver;
        renderer::RegisterCallback(0, &plix::RhmiCallbacks::dispatch);
        return made;
    }();
    return *receiver;
}

// Polls without sleeping: processEvents returns when nothing is pending and the count is checked
// again. Only reaching the count ends the loop, so the caller must work out its target before
// posting.
void DrainUntil(const CountingReceiver& receiver, int count) {
    while (receiver.userInputs < count) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Takes a copy because nth_element reorders it and the caller asks twice. The index is rounded
// down: with 200 samples, p = 0.99 gives 0.99 * 199 = 197.01, so index 197. It expects p from 0 to
// 1 and returns 0 for no samples.
double Percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0;
    const auto at = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at), samples.end());
    return samples[at];
}

void BM_WidgetCallbackToReceiver(benchmark::State& state) {
    CountingReceiver& receiver = Receiver();
    const QString widget = QStringLiteral("image_home");
    const QString text = QStringLiteral("Home.onPress");
    std::vector<double> latenciesUs;
    // Room for 65536 samples up front, so the vector does not reallocate during the loop until
    // that many are stored.
    latenciesUs.reserve(1 << 16);
    for (auto _ : state) {
        const int want = receiver.userInputs + 1;
        // Read before the post, so the cost of queueing is part of the latency.
        const Clock::time_point posted = Clock::now();
        renderer::PostWidgetCallback(widget, text, 1);
        DrainUntil(receiver, want);
        // Uses the receiver's own time stamp; storing the sample adds to the benchmark's iteration
        // time but not to the percentiles.
        latenciesUs.push_back(std::chrono::duration<double, std::micro>(receiver.lastAt - posted).count());
    }
    state.counters["p50_us"] = Percentile(latenciesUs, 0.50);
    state.counters["p99_us"] = Percentile(latenciesUs, 0.99);
}
BENCHMARK(BM_WidgetCallbackToReceiver);

// A burst queued at once is delivered one callback per event-loop pass.
void BM_WidgetCallbackBurst(benchmark::State& state) {
    CountingReceiver& receiver = Receiver();
    const int burst = static_cast<int>(state.range(0));
    const QString widget = QStringLiteral("list_row");
    const QString text = QStringLiteral("Row.onPress");
    for (auto _ : state) {
        // Fixed before the first post, so the wait covers the whole burst: from 500 inputs, a
        // burst of 100 waits for 600.
        const int want = receiver.userInputs + burst;
        for (int i = 0; i < burst; ++i) renderer::PostWidgetCallback(widget, text, i);
        DrainUntil(receiver, want);
    }
    // Counts callbacks rather than bursts, so 10 iterations of 100 report 1000 items.
    state.SetItemsProcessed(state.iterations() * burst);
}
BENCHMARK(BM_WidgetCallbackBurst)->Arg(100);

}  // namespace

// The vehicle-signal pool's two halves: the callback that runs on the
// decoder thread under the client's decoder lock (copy and post only), and the
// main-loop update that converts, compares and sets.
#include <benchmark/benchmark.h>

#include "app/event_loop.h"
#include "plix/binding/vdata_pool.h"

namespace {

enum BenchSignal : std::int32_t {};

plix::VDataPool<BenchSignal, 0> gPool{31500, BenchSignal(0), true};

vz::inc::vdata::signal_value Value(std::uint32_t raw) {
    vz::inc::vdata::signal_value v;
    v.signal_id = 31500;
    v.value_type = vz::inc::vdata::kValueEnumerated;
    v.status = vz::inc::vdata::kStatusValid;
    v.setUInt32(raw);
    return v;
}

void DrainMainLoop() {
    plix::StopMainLoop(false);
    plix::RunMainLoop(0);
}

// Cost on the decoder thread per decoded value.
void BM_DecoderCallback(benchmark::State& state) {
    const auto value = Value(1);
    std::int64_t posted = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(plix::VDataPool<BenchSignal, 0>::onVehicleSignal(31500, value));
        if (++posted % 4096 == 0) {
            state.PauseTiming();
            DrainMainLoop();
            state.ResumeTiming();
        }
    }
    DrainMainLoop();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecoderCallback);

// Main-loop update of a value that did not change (the common case).
void BM_MainLoopUpdateUnchanged(benchmark::State& state) {
    gPool.registerPool();
    const auto value = Value(0);
    for (auto _ : state) plix::VDataPool<BenchSignal, 0>::onSignal(31500, value);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MainLoopUpdateUnchanged);

}  // namespace

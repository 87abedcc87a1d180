// Bindable values and callback tables against boost::signals2 and libsigc++
// with the same number of slots.
#include <benchmark/benchmark.h>

#include <boost/signals2/signal.hpp>
#include <sigc++/sigc++.h>
#include <vector>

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
BENCHMARK(BM_BindableSet)->Arg(1)->Arg(10)->Arg(100);

void BM_Signals2Emit(benchmark::State& state) {
    const int slots = static_cast<int>(state.range(0));
    boost::signals2::signal<void()> signal;
    long sink = 0;
    for (int i = 0; i < slots; ++i) signal.connect([&sink] { ++sink; });
    for (auto _ : state) signal();
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * slots);
}
BENCHMARK(BM_Signals2Emit)->Arg(1)->Arg(10)->Arg(100);

void BM_SigcEmit(benchmark::State& state) {
    const int slots = static_cast<int>(state.range(0));
    sigc::signal<void> signal;
    long sink = 0;
    for (int i = 0; i < slots; ++i) signal.connect([&sink] { ++sink; });
    for (auto _ : state) signal.emit();
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * slots);
}
BENCHMARK(BM_SigcEmit)->Arg(1)->Arg(10)->Arg(100);

// Bind and unbind one callback while the node pool is 0 %, 50 % or 98 % full.
void BM_BindUnbind(benchmark::State& state) {
    const auto fill = static_cast<std::size_t>(plix::FunctionTable::kPoolSize * state.range(0) / 100);
    plix::FunctionTable filler;
    for (std::size_t i = 0; i < fill; ++i) filler.append([] {});
    plix::Bindable<int> value{0};
    for (auto _ : state) value.unbind(value.bind([] {}));
    filler.clear();
}
BENCHMARK(BM_BindUnbind)->Arg(0)->Arg(50)->Arg(98);

void BM_Signals2ConnectDisconnect(benchmark::State& state) {
    const auto fill = static_cast<std::size_t>(plix::FunctionTable::kPoolSize * state.range(0) / 100);
    boost::signals2::signal<void()> signal;
    for (std::size_t i = 0; i < fill; ++i) signal.connect([] {});
    for (auto _ : state) signal.connect([] {}).disconnect();
}
BENCHMARK(BM_Signals2ConnectDisconnect)->Arg(0)->Arg(50)->Arg(98);

}  // namespace

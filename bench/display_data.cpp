// Display data item updates through the register: validity, decoding with
// scaling and clamping, the logger's line for a changed value, and the
// listeners bound to the item.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "vehicle/display_data/fu_dyn_data.h"

namespace odi::catalogue {
extern FuDynData<vz::odi::DynRangeData<int, -40, 215>> Item_21_5;
extern FuDynData<vz::odi::DynRangeConvertionData<float, 0, 100, 0>> Item_210_33;
extern FuDynData<int> Item_21_22;
}  // namespace odi::catalogue

namespace {

template <typename Item>
void RunUpdates(benchmark::State& state, Item& item, std::int32_t group, std::uint8_t index, bool changing) {
    const int listeners = static_cast<int>(state.range(0));
    long sink = 0;
    std::vector<typename Item::Handle> handles;
    for (int i = 0; i < listeners; ++i) handles.push_back(item.bind([&sink] { ++sink; }));
    odi::DynamicData record;
    record.groupId = static_cast<std::uint32_t>(group);
    record.signalIndex = index;
    record.type = 3;
    record.invalid = false;
    plix::FunctionRegister& reg = plix::FunctionRegister::getInstance();
    std::uint32_t raw = 0;
    for (auto _ : state) {
        if (changing) raw += 1024;
        record.value = raw % (300 * 1024);
        reg.callFunction(group, index, record);
    }
    benchmark::DoNotOptimize(sink);
    for (auto h : handles) item.unbind(h);
    state.SetItemsProcessed(state.iterations());
}

// A changing range value: scaled by 1/1024, clamped, logged, notified.
void BM_RangeItemChangingValue(benchmark::State& state) {
    RunUpdates(state, odi::catalogue::Item_21_5, 21, 5, true);
}
BENCHMARK(BM_RangeItemChangingValue)->Arg(1)->Arg(10);

// An unchanged conversion value: decoded and notified, no log line.
void BM_ConversionItemSameValue(benchmark::State& state) {
    RunUpdates(state, odi::catalogue::Item_210_33, 210, 33, false);
}
BENCHMARK(BM_ConversionItemSameValue)->Arg(1)->Arg(10);

// A plain integer for comparison.
void BM_IntItemChangingValue(benchmark::State& state) {
    RunUpdates(state, odi::catalogue::Item_21_22, 21, 22, true);
}
BENCHMARK(BM_IntItemChangingValue)->Arg(1)->Arg(10);

}  // namespace

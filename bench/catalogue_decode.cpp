// Frames decoded per second: every signal of each frame unpacked and scaled,
// over a mix of the catalogue's network-1 frames with pseudo-random payloads.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "vehicle/catalogue/FrameCatalogue.h"
#include "vehicle/catalogue/SignalDecoder.h"

namespace {

struct Sample {
    std::int32_t frameId;
    std::vector<std::uint8_t> payload;
};

// Every frame that carries signals and fits the 8-byte limit of network 1.
std::vector<Sample> FrameMix() {
    std::mt19937 random(12345);
    std::vector<Sample> mix;
    std::vector<vz::inc::vdata::signal_value> values;
    for (const auto& [id, frame] : FrameMapNet1()) {
        if (frame.byteLength > 8 || (frame.signalIds.empty() && frame.signalSets.empty())) continue;
        Sample s{id, std::vector<std::uint8_t>(frame.byteLength)};
        for (auto& b : s.payload) b = static_cast<std::uint8_t>(random());
        if (DecodeFrameSignals(s.payload.data(), s.payload.size(), id, values, 1) == kDecodeOk) mix.push_back(s);
    }
    return mix;
}

void BM_DecodeFrames(benchmark::State& state) {
    const std::vector<Sample> mix = FrameMix();
    std::vector<vz::inc::vdata::signal_value> values;
    values.reserve(64);
    std::int64_t frames = 0;
    std::int64_t signals = 0;
    for (auto _ : state) {
        for (const Sample& s : mix) {
            DecodeFrameSignals(s.payload.data(), s.payload.size(), s.frameId, values, 1);
            signals += static_cast<std::int64_t>(values.size());
            benchmark::DoNotOptimize(values.data());
        }
        frames += static_cast<std::int64_t>(mix.size());
    }
    state.SetItemsProcessed(frames);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["signals/s"] = benchmark::Counter(static_cast<double>(signals), benchmark::Counter::kIsRate);
    state.counters["mix_frames"] = static_cast<double>(mix.size());
}
BENCHMARK(BM_DecodeFrames);

}  // namespace

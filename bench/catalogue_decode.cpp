// Frame decoding: every network-1 frame of the catalogue that fits the 8-byte
// payload limit, each decoded once per pass with a pseudo-random payload of
// its own length, so every frame weighs in by the number of signals it
// carries. Beside the catalogue's decoder, on the same payloads:
// - a table-driven decoder: one record per signal (byte, shift, sign, limits,
//   scale), resolved once, walked in a loop;
// - straight-line code generated at build time from the same catalogue
//   (bench_catalogue_decode_gen), every position and scale a constant.
// All three must give identical values before anything is timed.
// BM_DecodeComparison times the three in turn within each iteration and
// prints the decoder's throughput as a ratio of each peer's.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "vehicle/catalogue/FrameCatalogue.h"
#include "vehicle/catalogue/SignalCatalogue.h"
#include "vehicle/catalogue/SignalDecoder.h"

using vz::inc::vdata::signal_value;

namespace {

// The value bytes of a signal_value as one little-endian number.
void Put(signal_value& v, std::uint16_t id, std::uint8_t kind, std::uint8_t status, std::uint8_t second,
         std::uint8_t count, std::uint64_t bits) {
    v.signal_id = id;
    v.value_type = kind;
    v.status = status;
    v.second_status = second;
    v.bytes_count = count;
    v.pad[0] = v.pad[1] = 0;
    std::memcpy(v.value, &bits, sizeof bits);
}

std::uint64_t FloatBits(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// Payload bytes 0 to `length` - 1 (at most 8) as one big-endian word, byte 0
// in bits 63..56 and zeros after the last byte.
std::uint64_t PayloadWord(const std::uint8_t* payload, std::size_t length) {
    std::uint64_t w = 0;
    if (length == 8) {
        std::memcpy(&w, payload, 8);
        return __builtin_bswap64(w);
    }
    for (std::size_t i = 0; i < length; ++i) w |= std::uint64_t{payload[i]} << (56 - 8 * i);
    return w;
}

#include "catalogue_decode_straight.inc"

// The table-driven peer. It serves whole payloads of frames that network 1
// decodes; any other input gives 1.
class TableDecoder {
public:
    TableDecoder() {
        for (const auto& [frameId, frame] : FrameMapNet1()) {
            Frame f{frameId, static_cast<std::uint32_t>(mEntries.size()), 0, 0};
            std::vector<std::uint16_t> ids = frame.signalIds;
            for (const auto& set : frame.signalSets) ids.insert(ids.end(), set.memberIds.begin(), set.memberIds.end());
            bool usable = true;
            for (std::uint16_t id : ids) usable = usable && Add(SignalTableById[id], f.need);
            f.count = static_cast<std::uint32_t>(ids.size());
            if (!usable || f.need > 8) f.need = 0xFF;
            mFrames.push_back(f);
        }
    }

    std::uint8_t decode(std::int32_t frameId, const std::uint8_t* payload, std::size_t length,
                        std::vector<signal_value>& out) const {
        out.clear();
        const auto it = std::lower_bound(mFrames.begin(), mFrames.end(), frameId,
                                         [](const Frame& f, std::int32_t id) { return f.id < id; });
        if (it == mFrames.end() || it->id != frameId || !payload || length == 0 || length > 8 || length < it->need) {
            return 1;
        }
        std::uint8_t buffer[16] = {};
        std::memcpy(buffer, payload, length);
        for (std::uint32_t i = it->first; i < it->first + it->count; ++i) {
            const Entry& e = mEntries[i];
            std::uint64_t w;
            std::memcpy(&w, buffer + e.byte, 8);
            w = __builtin_bswap64(w) << e.lead;
            const std::uint64_t raw = e.bits == 64 ? w : w >> (64 - e.bits);
            const std::uint8_t status = e.invalidBit >= 0 ? (buffer[e.invalidBit / 8] >> (e.invalidBit % 8)) & 1u : 0;
            const std::uint8_t second = e.secondBit >= 0 ? (buffer[e.secondBit / 8] >> (e.secondBit % 8)) & 1u : 0;
            signal_value v;
            switch (e.kind) {
            case kWide:
                Put(v, e.id, 2, status, second, 0, raw * e.factor + e.offset);
                break;
            case 1:
            case 2:
            case 3: {
                std::int64_t x = e.isSigned ? static_cast<std::int64_t>(w) >> (64 - e.bits)
                                            : static_cast<std::int64_t>(raw);
                x = std::max<std::int64_t>(x, e.minimum);
                if (e.maximum != 0) x = std::min<std::int64_t>(x, e.maximum);
                std::uint64_t bits;
                if (e.kind == 3) {
                    bits = FloatBits(static_cast<float>(e.fFactor * static_cast<double>(x) + e.fOffset));
                } else {
                    bits = static_cast<std::uint64_t>(x) * e.factor + e.offset;
                    if (e.kind == 1) bits = static_cast<std::uint32_t>(bits);
                }
                Put(v, e.id, e.kind, status, second, 0, bits);
                break;
            }
            case 4:
                Put(v, e.id, 4, status, second, 0, raw != 0);
                break;
            case 5:
                Put(v, e.id, 5, status, second, 0, static_cast<std::uint32_t>(raw));
                break;
            case 6:
                Put(v, e.id, 6, status, second, e.count, __builtin_bswap64(raw << (64 - 8 * e.count)));
                break;
            default:
                Put(v, e.id, 0, 2, second, 0, 0);
                break;
            }
            out.push_back(v);
        }
        return 0;
    }

private:
    static constexpr std::uint8_t kWide = 7;  // a number of more than 32 bits

    struct Entry {
        std::uint16_t id;
        std::uint8_t byte;  // first payload byte of the signal's 8-byte window
        std::uint8_t lead;  // window bits above the most significant bit
        std::uint8_t bits;
        std::uint8_t kind;
        std::uint8_t count;  // byte count of a Bytes value
        bool isSigned;
        std::int16_t invalidBit;
        std::int16_t secondBit;
        std::int32_t minimum;
        std::int32_t maximum;
        std::uint64_t factor;  // integer parts, for the integer kinds
        std::uint64_t offset;
        double fFactor;
        double fOffset;
    };
    struct Frame {
        std::int32_t id;
        std::uint32_t first;
        std::uint32_t count;
        std::uint8_t need;
    };

    static std::uint64_t Trunc(float value) {
        const double t = std::trunc(static_cast<double>(value));
        return (t > -9.2e18 && t < 9.2e18) ? static_cast<std::uint64_t>(static_cast<std::int64_t>(t)) : 0;
    }

    bool Add(const SignalDescriptor& d, std::uint8_t& need) {
        if (d.network != 1 || d.bitLength == 0 || d.bitLength > 64) return false;
        int start = d.startBit;
        if (d.typeQualifier == 2 || (start == 0 && d.bitLength > 32)) start = (start / 8) * 8 + 7;
        const int last = start / 8 + (d.bitLength - start % 8 + 6) / 8;
        if (last > 7) return false;
        need = static_cast<std::uint8_t>(std::max({int{need}, last + 1, d.invalidBit / 8 + 1, d.secondStatusBit / 8 + 1}));
        Entry e{};
        e.id = d.id;
        e.byte = static_cast<std::uint8_t>(start / 8);
        e.lead = static_cast<std::uint8_t>(7 - start % 8);
        e.bits = static_cast<std::uint8_t>(d.bitLength);
        e.kind = d.valueType;
        if ((d.valueType >= 1 && d.valueType <= 3) && d.bitLength > 32) e.kind = kWide;
        e.count = static_cast<std::uint8_t>((d.bitLength + 7) / 8);
        e.isSigned = d.minimum < 0;
        e.invalidBit = d.invalidBit;
        e.secondBit = d.secondStatusBit;
        e.minimum = d.minimum;
        e.maximum = d.maximum;
        e.factor = Trunc(d.factor);
        e.offset = Trunc(d.offset);
        e.fFactor = d.factor;
        e.fOffset = d.offset;
        mEntries.push_back(e);
        return true;
    }

    std::vector<Entry> mEntries;
    std::vector<Frame> mFrames;
};

struct Sample {
    std::int32_t frameId;
    std::vector<std::uint8_t> payload;
};

// Every frame with signals that fits the 8-byte limit of network 1, in list order.
std::vector<Sample> FrameMix() {
    std::mt19937 random(12345);
    std::vector<Sample> mix;
    std::vector<signal_value> values;
    for (int id : FrameListOrder(1)) {
        const FrameDescriptor& frame = FrameMapNet1().at(id);
        if (frame.byteLength > 8 || (frame.signalIds.empty() && frame.signalSets.empty())) continue;
        Sample s{id, std::vector<std::uint8_t>(frame.byteLength)};
        for (auto& b : s.payload) b = static_cast<std::uint8_t>(random());
        if (DecodeFrameSignals(s.payload.data(), s.payload.size(), id, values, 1) == kDecodeOk) mix.push_back(s);
    }
    return mix;
}

const TableDecoder& Table() {
    static const TableDecoder table;
    return table;
}

enum Which { kOurs, kTable, kGenerated };

std::uint8_t DecodeWith(Which which, const Sample& s, std::vector<signal_value>& out) {
    switch (which) {
    case kOurs: return DecodeFrameSignals(s.payload.data(), s.payload.size(), s.frameId, out, 1);
    case kTable: return Table().decode(s.frameId, s.payload.data(), s.payload.size(), out);
    case kGenerated: return StraightDecode(s.frameId, s.payload.data(), s.payload.size(), out);
    }
    return 1;
}

// Empty when the three decoders agree on every frame of the mix, else what differs.
std::string Disagreement(const std::vector<Sample>& mix) {
    std::vector<signal_value> ours;
    std::vector<signal_value> peer;
    for (const Sample& s : mix) {
        const std::uint8_t result = DecodeWith(kOurs, s, ours);
        for (Which which : {kTable, kGenerated}) {
            const char* name = which == kTable ? "table-driven" : "generated";
            if (DecodeWith(which, s, peer) != result || peer.size() != ours.size()) {
                return std::string(name) + " decoder differs on frame " + std::to_string(s.frameId);
            }
            for (std::size_t i = 0; i < ours.size(); ++i) {
                if (std::memcmp(&ours[i], &peer[i], sizeof(signal_value)) != 0) {
                    return std::string(name) + " decoder differs on signal " + std::to_string(ours[i].signal_id);
                }
            }
        }
    }
    return {};
}

// Decodes the whole mix once; returns the number of signals decoded.
std::int64_t DecodeMix(Which which, const std::vector<Sample>& mix, std::vector<signal_value>& values) {
    std::int64_t signals = 0;
    for (const Sample& s : mix) {
        DecodeWith(which, s, values);
        signals += static_cast<std::int64_t>(values.size());
        benchmark::DoNotOptimize(values.data());
    }
    return signals;
}

// The mix, once the three decoders agree on it; else empty, the benchmark skipped.
std::vector<Sample> CheckedMix(benchmark::State& state) {
    std::vector<Sample> mix = FrameMix();
    if (const std::string error = Disagreement(mix); !error.empty()) {
        state.SkipWithError(error.c_str());
        mix.clear();
    }
    return mix;
}

void BM_DecodeFrames(benchmark::State& state, Which which) {
    const std::vector<Sample> mix = CheckedMix(state);
    if (mix.empty()) return;
    std::vector<signal_value> values;
    values.reserve(64);
    std::int64_t frames = 0;
    std::int64_t signals = 0;
    for (auto _ : state) {
        signals += DecodeMix(which, mix, values);
        frames += static_cast<std::int64_t>(mix.size());
    }
    state.SetItemsProcessed(frames);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["signals/s"] = benchmark::Counter(static_cast<double>(signals), benchmark::Counter::kIsRate);
    state.counters["mix_frames"] = static_cast<double>(mix.size());
    state.counters["mix_signals"] = static_cast<double>(signals / std::max<std::int64_t>(state.iterations(), 1));
}
BENCHMARK_CAPTURE(BM_DecodeFrames, ours, kOurs);
BENCHMARK_CAPTURE(BM_DecodeFrames, table, kTable);
BENCHMARK_CAPTURE(BM_DecodeFrames, generated, kGenerated);

// The three decoders in turn on the same mix in every iteration; the ratios
// are the decoder's throughput over each peer's (above 1: the decoder is faster).
void BM_DecodeComparison(benchmark::State& state) {
    const std::vector<Sample> mix = CheckedMix(state);
    if (mix.empty()) return;
    std::vector<signal_value> values;
    values.reserve(64);
    double seconds[3] = {0, 0, 0};
    std::int64_t signals = 0;
    for (auto _ : state) {
        for (Which which : {kOurs, kTable, kGenerated}) {
            const auto start = std::chrono::steady_clock::now();
            const std::int64_t n = DecodeMix(which, mix, values);
            seconds[which] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (which == kOurs) signals += n;
        }
    }
    const double frames = static_cast<double>(mix.size()) * static_cast<double>(state.iterations());
    state.counters["ours_Mframes/s"] = frames / seconds[kOurs] / 1e6;
    state.counters["table_Mframes/s"] = frames / seconds[kTable] / 1e6;
    state.counters["generated_Mframes/s"] = frames / seconds[kGenerated] / 1e6;
    state.counters["ours_Msignals/s"] = static_cast<double>(signals) / seconds[kOurs] / 1e6;
    state.counters["ours_vs_table"] = seconds[kTable] / seconds[kOurs];
    state.counters["ours_vs_generated"] = seconds[kGenerated] / seconds[kOurs];
}
BENCHMARK(BM_DecodeComparison);

}  // namespace

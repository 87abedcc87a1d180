// Frame decoding: every network-1 frame of the catalogue that fits the 8-byte
// payload limit, each decoded once per pass with a pseudo-random payload of
// its own length, so every frame weighs in by the number of signals it
// carries. Beside the catalogue's decoder, on the same payloads:
// - a table-driven decoder as a good engineer writes it for speed: one record
//   per signal (shift, width, sign, limits, scale, status bit positions)
//   resolved once, a direct index by frame id, the payload read once into a
//   register word and every field, status bits included, taken from it, the
//   values written in place;
// - straight-line code generated at build time from the same catalogue
//   (talvo_decoder_gen --switch), every position and scale a constant, one
//   switch case per frame id. The catalogue library's own decoder is written
//   by the same generator, one function per frame behind a switch of its own,
//   so the two differ in the look-up and the checks around the statements.
// All three must give identical values before anything is timed.
// The mixes: the first quarter, the first half and all of the frames (the
// working set grows), and the frames with standard ids (below 2048) and with
// the larger ids apart (the cost of a signal should not depend on its id).
// Every benchmark repeats five times by default, interleaved with the others
// (--benchmark_repetitions sets another number); the table at the end gives
// the median processor ns per frame and per signal of each decoder and the
// ratios (lower is better; below 1: ours is faster).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/interleaved.h"
#include "bench/summary.h"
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
            Frame f{static_cast<std::uint32_t>(mEntries.size()), 0, 0};
            std::vector<std::uint16_t> ids = frame.signalIds;
            for (const auto& set : frame.signalSets) ids.insert(ids.end(), set.memberIds.begin(), set.memberIds.end());
            bool usable = true;
            for (std::uint16_t id : ids) usable = usable && Add(SignalTableById[id], f.need);
            f.count = static_cast<std::uint32_t>(ids.size());
            if (!usable || f.need > 8) f.need = 0xFF;
            if (frameId < 0 || frameId > 0xFFFF) continue;
            if (mIndex.size() <= static_cast<std::size_t>(frameId)) mIndex.resize(frameId + 1, kNone);
            mIndex[static_cast<std::size_t>(frameId)] = static_cast<std::uint16_t>(mFrames.size());
            mFrames.push_back(f);
        }
    }

    std::uint8_t decode(std::int32_t frameId, const std::uint8_t* payload, std::size_t length,
                        std::vector<signal_value>& out) const {
        const std::uint16_t index =
            frameId >= 0 && static_cast<std::size_t>(frameId) < mIndex.size() ? mIndex[static_cast<std::size_t>(frameId)]
                                                                              : kNone;
        if (index == kNone || !payload || length == 0 || length > 8 || length < mFrames[index].need) {
            out.clear();
            return 1;
        }
        const Frame& frame = mFrames[index];
        const std::uint64_t word = PayloadWord(payload, length);
        out.resize(frame.count);
        signal_value* v = out.data();
        const Entry* e = mEntries.data() + frame.first;
        for (std::uint32_t i = 0; i < frame.count; ++i, ++e, ++v) {
            const std::uint64_t w = word << e->lead;
            const std::uint64_t raw = w >> (64 - e->bits);
            const auto status = static_cast<std::uint8_t>((word >> e->invalidPos) & e->hasInvalid);
            const auto second = static_cast<std::uint8_t>((word >> e->secondPos) & e->hasSecond);
            switch (e->kind) {
            case kWide:
                Put(*v, e->id, 2, status, second, 0, raw * e->factor + e->offset);
                break;
            case 1:
            case 2:
            case 3: {
                std::int64_t x = e->isSigned ? static_cast<std::int64_t>(w) >> (64 - e->bits)
                                             : static_cast<std::int64_t>(raw);
                x = std::max<std::int64_t>(x, e->minimum);
                if (e->maximum != 0) x = std::min<std::int64_t>(x, e->maximum);
                std::uint64_t bits;
                if (e->kind == 3) {
                    bits = FloatBits(static_cast<float>(e->fFactor * static_cast<double>(x) + e->fOffset));
                } else {
                    bits = static_cast<std::uint64_t>(x) * e->factor + e->offset;
                    if (e->kind == 1) bits = static_cast<std::uint32_t>(bits);
                }
                Put(*v, e->id, e->kind, status, second, 0, bits);
                break;
            }
            case 4:
                Put(*v, e->id, 4, status, second, 0, raw != 0);
                break;
            case 5:
                Put(*v, e->id, 5, status, second, 0, static_cast<std::uint32_t>(raw));
                break;
            case 6:
                Put(*v, e->id, 6, status, second, e->count, __builtin_bswap64(raw << (64 - 8 * e->count)));
                break;
            default:
                Put(*v, e->id, 0, 2, second, 0, 0);
                break;
            }
        }
        return 0;
    }

private:
    static constexpr std::uint8_t kWide = 7;  // a number of more than 32 bits
    static constexpr std::uint16_t kNone = 0xFFFF;

    struct Entry {
        std::uint16_t id;
        std::uint8_t lead;  // bits of the payload word above the most significant bit
        std::uint8_t bits;
        std::uint8_t kind;
        std::uint8_t count;  // byte count of a Bytes value
        bool isSigned;
        std::uint8_t invalidPos;  // shift of the status bit to bit 0 of the word
        std::uint8_t secondPos;
        std::uint8_t hasInvalid;  // 1 when the signal has the bit, else 0
        std::uint8_t hasSecond;
        std::int32_t minimum;
        std::int32_t maximum;
        std::uint64_t factor;  // integer parts, for the integer kinds
        std::uint64_t offset;
        double fFactor;
        double fOffset;
    };
    struct Frame {
        std::uint32_t first;
        std::uint32_t count;
        std::uint8_t need;
    };

    static std::uint64_t Trunc(float value) {
        const double t = std::trunc(static_cast<double>(value));
        return (t > -9.2e18 && t < 9.2e18) ? static_cast<std::uint64_t>(static_cast<std::int64_t>(t)) : 0;
    }

    // Bit b of the payload (bit b % 8 of byte b / 8) sits at 63 - 8 * (b / 8) + b % 8 of the word.
    static std::uint8_t WordShift(int bit) { return static_cast<std::uint8_t>(56 - 8 * (bit / 8) + bit % 8); }

    bool Add(const SignalDescriptor& d, std::uint8_t& need) {
        if (d.network != 1 || d.bitLength == 0 || d.bitLength > 64) return false;
        int start = d.startBit;
        if (d.typeQualifier == 2 || (start == 0 && d.bitLength > 32)) start = (start / 8) * 8 + 7;
        const int last = start / 8 + (d.bitLength - start % 8 + 6) / 8;
        if (last > 7) return false;
        need = static_cast<std::uint8_t>(std::max({int{need}, last + 1, d.invalidBit / 8 + 1, d.secondStatusBit / 8 + 1}));
        Entry e{};
        e.id = d.id;
        e.lead = static_cast<std::uint8_t>(8 * (start / 8) + 7 - start % 8);
        e.bits = static_cast<std::uint8_t>(d.bitLength);
        e.kind = d.valueType;
        if ((d.valueType >= 1 && d.valueType <= 3) && d.bitLength > 32) e.kind = kWide;
        e.count = static_cast<std::uint8_t>((d.bitLength + 7) / 8);
        e.isSigned = d.minimum < 0;
        e.hasInvalid = d.invalidBit >= 0 ? 1 : 0;
        e.hasSecond = d.secondStatusBit >= 0 ? 1 : 0;
        e.invalidPos = d.invalidBit >= 0 ? WordShift(d.invalidBit) : 0;
        e.secondPos = d.secondStatusBit >= 0 ? WordShift(d.secondStatusBit) : 0;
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
    std::vector<std::uint16_t> mIndex;  // frame index by frame id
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

// The mixes the benchmarks decode: parts of the whole mix, by list order or by id.
enum Part { kQuarter, kHalf, kAll, kStandardIds, kLargeIds };
const char* const kPartNames[] = {"first quarter of the frames", "first half of the frames", "all frames",
                                  "frames with ids below 2048", "frames with ids 2048 and above"};

std::vector<Sample> PartOf(std::vector<Sample> mix, Part part) {
    switch (part) {
    case kQuarter: mix.resize(mix.size() / 4); break;
    case kHalf: mix.resize(mix.size() / 2); break;
    case kAll: break;
    case kStandardIds:
    case kLargeIds:
        mix.erase(std::remove_if(mix.begin(), mix.end(),
                                 [part](const Sample& s) { return (s.frameId < 2048) != (part == kStandardIds); }),
                  mix.end());
        break;
    }
    return mix;
}

// The mix, once the three decoders agree on all of it; else empty, the benchmark skipped.
std::vector<Sample> CheckedMix(benchmark::State& state, Part part) {
    static const std::vector<Sample> whole = FrameMix();
    static const std::string error = Disagreement(whole);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return {};
    }
    return PartOf(whole, part);
}

void BM_Decode(benchmark::State& state, Which which) {
    const std::vector<Sample> mix = CheckedMix(state, static_cast<Part>(state.range(0)));
    if (mix.empty()) return;
    std::vector<signal_value> values;
    values.reserve(64);
    std::int64_t signals = 0;
    for (auto _ : state) signals = DecodeMix(which, mix, values);
    state.counters["frames"] = static_cast<double>(mix.size());
    state.counters["signals"] = static_cast<double>(signals);
}
void parts(benchmark::internal::Benchmark* b) {
    b->ArgName("part")->DenseRange(kQuarter, kLargeIds)->Unit(benchmark::kMicrosecond);
}
BENCHMARK_CAPTURE(BM_Decode, ours, kOurs)->Apply(parts);
BENCHMARK_CAPTURE(BM_Decode, table, kTable)->Apply(parts);
BENCHMARK_CAPTURE(BM_Decode, generated, kGenerated)->Apply(parts);

// ------------------------------------------------------------------ table

// Processor ns per pass of every repetition, with the pass's frames and
// signals, by decoder and part.
class Collector : public benchmark::ConsoleReporter {
public:
    Collector() : ConsoleReporter(ColourOptions()) {}
    struct Figures {
        std::vector<double> passNs;
        double frames = 0;
        double signals = 0;
    };
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
            Figures& f = figures[run.run_name.function_name + "/" + run.run_name.args];
            f.passNs.push_back(run.cpu_accumulated_time / static_cast<double>(run.iterations) * 1e9);
            f.frames = run.counters.at("frames").value;
            f.signals = run.counters.at("signals").value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, Figures> figures;
};

void PrintTable(Collector& c) {
    std::printf("\nMedian processor ns of the repetitions, lower is better; ratio = ours / peer (below 1: ours is "
                "faster)\n");
    std::printf("%-32s %7s %9s %9s %9s %9s %9s %9s %7s %7s\n", "", "frames", "ours/fr", "table/fr", "gen/fr",
                "ours/sig", "table/sig", "gen/sig", "o:table", "o:gen");
    for (int part = kQuarter; part <= kLargeIds; ++part) {
        const std::string key = "/part:" + std::to_string(part);
        const auto ours = c.figures.find("BM_Decode/ours" + key);
        const auto table = c.figures.find("BM_Decode/table" + key);
        const auto gen = c.figures.find("BM_Decode/generated" + key);
        if (ours == c.figures.end() || table == c.figures.end() || gen == c.figures.end()) continue;
        const double o = bench_summary::MedianOf(ours->second.passNs), t = bench_summary::MedianOf(table->second.passNs),
                     g = bench_summary::MedianOf(gen->second.passNs);
        const double frames = ours->second.frames, signals = ours->second.signals;
        std::printf("%-32s %7.0f %9.1f %9.1f %9.1f %9.2f %9.2f %9.2f %7.2f %7.2f\n", kPartNames[part], frames,
                    o / frames, t / frames, g / frames, o / signals, t / signals, g / signals, o / t, o / g);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return RunInterleavedWithTable<Collector>(argc, argv, [](Collector& c) { PrintTable(c); });
}

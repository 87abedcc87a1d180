#include "vehicle/catalogue/SignalDecoder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "vehicle/catalogue/CatalogueRows.h"
#include "vehicle/catalogue/FrameCatalogue.h"
#include "vehicle/catalogue/SignalCatalogue.h"

using vz::inc::vdata::signal_value;

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "value bytes are written as one little-endian word");

namespace {

// How a raw value becomes the delivered value. The first six are the value
// kinds of the same code; kOpWide is a number of more than 32 bits, kOpNone a
// value type the decoder does not know (delivered as kind 0, status 2).
enum Op : std::uint8_t {
    kOpNone = 0,
    kOpInteger = 1,
    kOpInteger64 = 2,
    kOpFloat = 3,
    kOpBoolean = 4,
    kOpEnumerated = 5,
    kOpBytes = 6,
    kOpWide = 7,
};

// One signal as the decoder reads it on one network, everything the record
// implies resolved once: the start bit after the byte-run rules, the payload
// bytes the signal needs, the value's operation, sign, limits and scale.
struct DecodeStep {
    std::uint16_t id;
    std::uint8_t error;      // 0, or the result every payload gets: 2 unknown id, 14 too long
    std::uint8_t op;         // Op
    std::uint16_t start;     // payload bit of the raw value's most significant bit
    std::uint16_t need;      // payload bytes the value and both flags need
    std::uint8_t bits;       // raw value length, 0 to 64
    std::uint8_t isSigned;   // sign-extend a number of at most 32 bits
    std::uint8_t byteCount;  // kOpBytes: value bytes delivered
    // Where the value and flags lie in a payload of at most 8 bytes read as
    // one big-endian word (byte 0 in bits 63..56); valid when need <= 8.
    std::uint8_t wordShift;   // left shift that puts the raw value's top bit at bit 63
    std::uint8_t invalidPos;  // word bit of the invalid flag
    std::uint8_t secondPos;   // word bit of the second status flag
    std::uint8_t hasInvalid;  // 1 when the signal has an invalid flag
    std::uint8_t hasSecond;   // 1 when the signal has a second status flag
    std::int16_t invalidBit;  // payload bit of the invalid flag; -1 = none
    std::int16_t secondBit;   // payload bit of the second status flag; -1 = none
    std::int32_t minimum;
    std::int32_t maximum;
    float factor;
    float offset;
    std::uint64_t intFactor;  // integer parts of factor and offset, as 64-bit two's complement
    std::uint64_t intOffset;
};

// Integer part of a scale field, toward zero; 0 for a field out of range.
std::int64_t Trunc(float value) {
    const double t = std::trunc(static_cast<double>(value));
    if (!(t > -9.2e18 && t < 9.2e18)) return 0;
    return static_cast<std::int64_t>(t);
}

std::uint8_t WordBit(int bit) { return static_cast<std::uint8_t>(56 - 8 * (bit / 8) + bit % 8); }

// The step of `desc` read on `network`; a null `desc` is the unknown signal `id`.
DecodeStep MakeStep(const SignalDescriptor* desc, std::uint16_t id, std::uint8_t network) {
    DecodeStep s{};
    s.id = id;
    s.invalidBit = -1;
    s.secondBit = -1;
    if (!desc) {
        s.error = kDecodeUnknownSignal;
        return s;
    }
    if (desc->bitLength > 64) {
        s.error = kDecodeTooLong;
        return s;
    }
    const int bits = desc->bitLength;
    int start = desc->startBit;
    if (desc->typeQualifier == 2 || (network == 1 && start == 0 && bits > 32)) start = (start / 8) * 8 + 7;
    int need = 0;
    if (bits > 0) need = start / 8 + (bits - start % 8 + 6) / 8 + 1;
    if (desc->secondStatusBit >= 0) need = std::max(need, desc->secondStatusBit / 8 + 1);
    if (desc->invalidBit >= 0) need = std::max(need, desc->invalidBit / 8 + 1);

    s.start = static_cast<std::uint16_t>(start);
    s.need = static_cast<std::uint16_t>(need);
    s.bits = static_cast<std::uint8_t>(bits);
    s.invalidBit = desc->invalidBit < 0 ? -1 : desc->invalidBit;
    s.secondBit = desc->secondStatusBit < 0 ? -1 : desc->secondStatusBit;
    s.minimum = desc->minimum;
    s.maximum = desc->maximum;
    s.factor = desc->factor;
    s.offset = desc->offset;
    s.intFactor = static_cast<std::uint64_t>(Trunc(desc->factor));
    s.intOffset = static_cast<std::uint64_t>(Trunc(desc->offset));
    switch (desc->valueType) {
    case kOpInteger:
    case kOpInteger64:
    case kOpFloat:
        s.op = bits > 32 ? static_cast<std::uint8_t>(kOpWide) : desc->valueType;
        s.isSigned = bits <= 32 && bits > 0 && desc->minimum < 0;
        break;
    case kOpBoolean:
    case kOpEnumerated:
    case kOpBytes:
        s.op = desc->valueType;
        break;
    default:
        s.op = kOpNone;
        break;
    }
    s.byteCount = static_cast<std::uint8_t>((bits + 7) / 8);
    if (need <= 8) {
        s.wordShift = static_cast<std::uint8_t>(8 * (start / 8) + 7 - start % 8);
        if (s.invalidBit >= 0) {
            s.hasInvalid = 1;
            s.invalidPos = WordBit(s.invalidBit);
        }
        if (s.secondBit >= 0) {
            s.hasSecond = 1;
            s.secondPos = WordBit(s.secondBit);
        }
    }
    return s;
}

// The result of reading `step` from a payload of `length` bytes, tested in
// the order the decoder has always reported: no payload, the record's own
// fault, a length the network refuses, a payload too short for the signal.
inline std::uint8_t CheckStep(const DecodeStep& step, const std::uint8_t* payload, std::size_t length,
                              std::uint8_t network) {
    if (!payload) return kDecodeBadData;
    if (step.error) return step.error;
    if (length == 0 || (network != 0 && length > 8)) return kDecodeBadData;
    if (length < step.need) return kDecodeBadData;
    return kDecodeOk;
}

// Writes the value of `step` with raw value `raw` and both flags into `v`.
inline void Deliver(const DecodeStep& step, std::uint64_t raw, std::uint8_t invalid, std::uint8_t second,
                    signal_value& v) {
    using namespace vz::inc::vdata;
    std::uint8_t kind = step.op;
    std::uint8_t status = invalid ? kStatusInvalid : kStatusValid;
    std::uint8_t count = 0;
    std::uint64_t bits = 0;
    switch (step.op) {
    case kOpWide:
        kind = kValueInteger64;
        bits = raw * step.intFactor + step.intOffset;  // wraps modulo 2^64
        break;
    case kOpInteger:
    case kOpInteger64:
    case kOpFloat: {
        std::int64_t x = static_cast<std::int64_t>(raw);
        if (step.isSigned) x = static_cast<std::int64_t>(raw << (64 - step.bits)) >> (64 - step.bits);
        x = std::max<std::int64_t>(x, step.minimum);
        if (step.maximum != 0) x = std::min<std::int64_t>(x, step.maximum);
        if (step.op == kOpFloat) {
            const float f = static_cast<float>(static_cast<double>(step.factor) * static_cast<double>(x) +
                                               static_cast<double>(step.offset));
            std::uint32_t u;
            std::memcpy(&u, &f, sizeof u);
            bits = u;
        } else {
            bits = static_cast<std::uint64_t>(x) * step.intFactor + step.intOffset;
            if (step.op == kOpInteger) bits = static_cast<std::uint32_t>(bits);
        }
        break;
    }
    case kOpBoolean:
        bits = raw != 0;
        break;
    case kOpEnumerated:
        bits = static_cast<std::uint32_t>(raw);
        break;
    case kOpBytes:
        count = step.byteCount;
        if (count) bits = __builtin_bswap64(raw << (64 - 8 * count));  // most significant byte first
        break;
    default:
        status = kStatusNoValue;
        break;
    }
    v.signal_id = step.id;
    v.value_type = kind;
    v.status = status;
    v.second_status = second;
    v.bytes_count = count;
    v.pad[0] = 0;
    v.pad[1] = 0;
    std::memcpy(v.value, &bits, sizeof bits);
}

// `length` bits from `start` (most significant bit) on; `length` 1 to 64 and in the payload.
std::uint64_t ReadRaw(const std::uint8_t* payload, int start, int length) {
    std::size_t byte = static_cast<std::size_t>(start / 8);
    const int avail = start % 8 + 1;
    std::uint64_t raw = payload[byte] & ((1u << avail) - 1u);
    if (length <= avail) return raw >> (avail - length);
    int need = length - avail;
    ++byte;
    while (need >= 8) {
        raw = (raw << 8) | payload[byte++];
        need -= 8;
    }
    if (need > 0) raw = (raw << need) | (payload[byte] >> (8 - need));
    return raw;
}

std::uint8_t PayloadBit(const std::uint8_t* payload, int bit) {
    return bit < 0 ? 0 : (payload[bit / 8] >> (bit % 8)) & 1u;
}

// Reads a step that CheckStep accepted, from the payload's bytes.
void ReadStep(const DecodeStep& step, const std::uint8_t* payload, signal_value& v) {
    const std::uint64_t raw = step.bits > 0 ? ReadRaw(payload, step.start, step.bits) : 0;
    Deliver(step, raw, PayloadBit(payload, step.invalidBit), PayloadBit(payload, step.secondBit), v);
}

// A payload of 1 to 8 bytes as one big-endian word, zeros after its last
// byte; built in a register, so no narrow store feeds a wide load.
inline std::uint64_t PayloadWord(const std::uint8_t* payload, std::size_t length) {
    std::uint64_t w = 0;
    if (length == 8) {
        std::memcpy(&w, payload, 8);
        return __builtin_bswap64(w);
    }
    std::size_t i = 0;
    if (length >= 4) {
        std::uint32_t head;
        std::memcpy(&head, payload, 4);
        w = std::uint64_t{__builtin_bswap32(head)} << 32;
        i = 4;
    }
    for (; i < length; ++i) w |= std::uint64_t{payload[i]} << (56 - 8 * i);
    return w;
}

// Every frame of network 1 with its steps in decoding order: its signal ids,
// then the members of each carried set. Built once, on first use.
class Network1Plans {
public:
    struct Plan {
        std::uint32_t firstStep;
        std::uint16_t count;
        std::uint8_t wordReady;  // every step reads from an 8-byte word with no record fault
        std::uint8_t need;       // payload bytes the whole frame needs, when word-ready
    };

    Network1Plans() {
        for (const int frameId : FrameListOrder(1)) {
            const auto layout = vz::catalogue::detail::FindFrameLayout(frameId, 1);
            if (!layout.row) continue;
            Plan plan{static_cast<std::uint32_t>(mSteps.size()), 0, 1, 0};
            auto add = [&](std::uint16_t id) {
                const DecodeStep step = MakeStep(vz::catalogue::FindSignal(id, 1), id, 1);
                if (step.error || step.bits == 0 || step.need > 8) plan.wordReady = 0;
                plan.need = static_cast<std::uint8_t>(std::max<int>(plan.need, std::min<int>(step.need, 255)));
                mSteps.push_back(step);
            };
            const auto& row = *layout.row;
            for (std::uint16_t i = 0; i < row.signalCount; ++i) add(layout.signalIds[row.firstSignal + i]);
            for (std::uint16_t s = 0; s < row.setCount; ++s) {
                const auto& set = layout.sets[row.firstSet + s];
                for (std::uint16_t i = 0; i < set.memberCount; ++i) add(layout.memberIds[set.firstMember + i]);
            }
            plan.count = static_cast<std::uint16_t>(mSteps.size() - plan.firstStep);
            const auto index = static_cast<std::uint16_t>(mPlans.size());
            mPlans.push_back(plan);
            if (frameId < 0) continue;  // catalogue frame ids are never negative
            const auto at = static_cast<std::size_t>(frameId);
            if (mDirect.size() <= at) mDirect.resize(at + 1, kNoPlan);
            if (mDirect[at] == kNoPlan) mDirect[at] = index;  // a repeated frame id keeps its first plan
        }
    }

    // One look-up whatever the id: the cost of a frame does not depend on it.
    const Plan* find(std::int32_t frameId) const {
        if (frameId < 0 || static_cast<std::size_t>(frameId) >= mDirect.size()) return nullptr;
        const std::uint16_t index = mDirect[static_cast<std::size_t>(frameId)];
        return index == kNoPlan ? nullptr : &mPlans[index];
    }

    const DecodeStep* steps(const Plan& plan) const { return mSteps.data() + plan.firstStep; }

private:
    static constexpr std::uint16_t kNoPlan = std::numeric_limits<std::uint16_t>::max();

    std::vector<DecodeStep> mSteps;
    std::vector<Plan> mPlans;
    std::vector<std::uint16_t> mDirect;  // plan index by frame id, up to the largest id of the catalogue
};

const Network1Plans& Plans() {
    static const Network1Plans plans;
    return plans;
}

// Decodes `count` steps one by one with every check; the first failing step
// empties `out` and gives its result.
std::uint8_t DecodeStepByStep(const DecodeStep* steps, std::size_t count, const std::uint8_t* payload,
                              std::size_t length, std::uint8_t network, std::vector<signal_value>& out) {
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (const std::uint8_t r = CheckStep(steps[i], payload, length, network)) {
            out.clear();
            return r;
        }
        ReadStep(steps[i], payload, out[i]);
    }
    return kDecodeOk;
}

std::uint8_t DecodeNetwork1Frame(const std::uint8_t* payload, std::size_t length, std::int32_t frameId,
                                 std::vector<signal_value>& out) {
    const Network1Plans& plans = Plans();
    const Network1Plans::Plan* plan = plans.find(frameId);
    if (!plan) {
        out.clear();
        return kDecodeBadData;
    }
    const DecodeStep* steps = plans.steps(*plan);
    if (!(plan->wordReady && payload && length > 0 && length <= 8 && length >= plan->need)) {
        return DecodeStepByStep(steps, plan->count, payload, length, 1, out);
    }
    const std::uint64_t w = PayloadWord(payload, length);
    out.resize(plan->count);
    signal_value* v = out.data();
    for (std::size_t i = 0; i < plan->count; ++i) {
        const DecodeStep& s = steps[i];
        const std::uint64_t raw = (w << s.wordShift) >> (64 - s.bits);
        const auto invalid = static_cast<std::uint8_t>((w >> s.invalidPos) & s.hasInvalid);
        const auto second = static_cast<std::uint8_t>((w >> s.secondPos) & s.hasSecond);
        Deliver(s, raw, invalid, second, v[i]);
    }
    return kDecodeOk;
}

}  // namespace

signal_value UndecodedSignalValue() {
    signal_value v;
    v.value_type = vz::inc::vdata::kValueNone;
    v.status = vz::inc::vdata::kStatusNoValue;
    return v;
}

std::uint8_t UnpackSignal(const std::uint8_t* payload, std::size_t length, const SignalDescriptor& desc,
                          std::uint8_t network, signal_value& out) {
    const DecodeStep step = MakeStep(&desc, desc.id, network);
    if (const std::uint8_t r = CheckStep(step, payload, length, network)) return r;
    ReadStep(step, payload, out);
    return kDecodeOk;
}

std::uint8_t DecodeSignal(const std::uint8_t* payload, std::size_t length, std::uint16_t id, signal_value& out,
                          std::uint8_t network) {
    if (!payload) return kDecodeBadData;
    const SignalDescriptor* desc = vz::catalogue::FindSignal(id, network);
    if (!desc) return kDecodeUnknownSignal;
    return UnpackSignal(payload, length, *desc, network, out);
}

std::uint8_t DecodeFrameSignals(const std::uint8_t* payload, std::size_t length, std::int32_t frameId,
                                std::vector<signal_value>& out, std::uint8_t network) {
    if (network == 1) return DecodeNetwork1Frame(payload, length, frameId, out);
    // Other network flags: the frame's steps made as they are read.
    out.clear();
    const auto layout = vz::catalogue::detail::FindFrameLayout(frameId, network);
    if (!layout.row) return kDecodeBadData;
    std::vector<DecodeStep> steps;
    const auto& row = *layout.row;
    auto add = [&](std::uint16_t id) { steps.push_back(MakeStep(vz::catalogue::FindSignal(id, network), id, network)); };
    for (std::uint16_t i = 0; i < row.signalCount; ++i) add(layout.signalIds[row.firstSignal + i]);
    for (std::uint16_t s = 0; s < row.setCount; ++s) {
        const auto& set = layout.sets[row.firstSet + s];
        for (std::uint16_t i = 0; i < set.memberCount; ++i) add(layout.memberIds[set.firstMember + i]);
    }
    return DecodeStepByStep(steps.data(), steps.size(), payload, length, network, out);
}

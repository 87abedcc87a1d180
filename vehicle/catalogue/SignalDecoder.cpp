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

using namespace vz::catalogue::decode_detail;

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
    std::uint8_t error;       // 0, or the result every payload gets: 2 unknown id, 14 too long
    std::uint8_t op;          // Op
    std::uint16_t start;      // payload bit of the raw value's most significant bit
    std::uint16_t need;       // payload bytes the value and both flags need
    std::uint8_t bits;        // raw value length, 0 to 64
    std::uint8_t isSigned;    // sign-extend a number of at most 32 bits
    std::uint8_t byteCount;   // kOpBytes: value bytes delivered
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

// Writes the value of `step` with raw value `raw` and both flags into `v`.
void Deliver(const DecodeStep& step, std::uint64_t raw, std::uint8_t invalid, std::uint8_t second,
                    vz::inc::vdata::signal_value& v) {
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

// Reads a step that CheckStep accepted, from the payload's bytes.
void ReadStep(const DecodeStep& step, const std::uint8_t* payload, signal_value& v) {
    const std::uint64_t raw = step.bits > 0 ? ReadRaw(payload, step.start, step.bits) : 0;
    Deliver(step, raw, PayloadBit(payload, step.invalidBit), PayloadBit(payload, step.secondBit), v);
}

// A frame of network 1: where its steps lie, in decoding order (its signal
// ids, then the members of each carried set).
struct FramePlan {
    std::uint32_t firstStep;
    std::uint16_t count;
};

// Every frame of network 1, with a direct index by frame id.
struct Network1Plans {
    static constexpr std::uint16_t kNoPlan = 0xFFFF;
    std::vector<DecodeStep> steps;
    std::vector<FramePlan> plans;
    std::vector<std::uint16_t> direct;  // plan index by frame id, up to the largest id of the catalogue
};

Network1Plans MakeNetwork1Plans() {
    Network1Plans made;
    for (const int frameId : FrameListOrder(1)) {
        const auto layout = vz::catalogue::detail::FindFrameLayout(frameId, 1);
        if (!layout.row) continue;
        FramePlan plan{static_cast<std::uint32_t>(made.steps.size()), 0};
        auto add = [&](std::uint16_t id) { made.steps.push_back(MakeStep(vz::catalogue::FindSignal(id, 1), id, 1)); };
        const auto& row = *layout.row;
        for (std::uint16_t i = 0; i < row.signalCount; ++i) add(layout.signalIds[row.firstSignal + i]);
        for (std::uint16_t s = 0; s < row.setCount; ++s) {
            const auto& set = layout.sets[row.firstSet + s];
            for (std::uint16_t i = 0; i < set.memberCount; ++i) add(layout.memberIds[set.firstMember + i]);
        }
        plan.count = static_cast<std::uint16_t>(made.steps.size() - plan.firstStep);
        const auto index = static_cast<std::uint16_t>(made.plans.size());
        made.plans.push_back(plan);
        if (frameId < 0) continue;  // catalogue frame ids are never negative
        const auto at = static_cast<std::size_t>(frameId);
        if (made.direct.size() <= at) made.direct.resize(at + 1, Network1Plans::kNoPlan);
        if (made.direct[at] == Network1Plans::kNoPlan) made.direct[at] = index;  // a repeated id keeps its first plan
    }
    return made;
}

// The plans of network 1, made on first use.
const Network1Plans& Network1() {
    static const Network1Plans plans = MakeNetwork1Plans();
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

namespace vz::catalogue::decode_detail {

std::uint8_t DecodeNetwork1Steps(const std::uint8_t* payload, std::size_t length, std::int32_t frameId,
                                 std::vector<signal_value>& out) {
    const Network1Plans& plans = Network1();
    const std::uint16_t index = frameId >= 0 && static_cast<std::size_t>(frameId) < plans.direct.size()
                                    ? plans.direct[static_cast<std::size_t>(frameId)]
                                    : Network1Plans::kNoPlan;
    if (index == Network1Plans::kNoPlan) {
        out.clear();
        return kDecodeBadData;
    }
    const FramePlan& plan = plans.plans[index];
    return DecodeStepByStep(plans.steps.data() + plan.firstStep, plan.count, payload, length, 1, out);
}

std::uint8_t DecodeOtherNetworkFrame(const std::uint8_t* payload, std::size_t length, std::int32_t frameId,
                                     std::vector<signal_value>& out, std::uint8_t network) {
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

}  // namespace vz::catalogue::decode_detail

#pragma once
// Unpacking of signal values from frame payloads by the catalogue's records.
//
// Bit numbering: bit b is bit (b mod 8) of byte (b div 8), bit 0 the least
// significant bit of its byte. A raw value's most significant bit is
// `startBit`; it continues through the lower bits of that byte, then bits 7 to
// 0 of each following byte (big-endian bit order).
// Byte runs: on network 1 a signal with start bit 0 and more than 32 bits, and
// every row of type qualifier 2, is read as whole bytes from bit 7 of byte
// (startBit div 8).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "app/vdata_types.h"
#include "vehicle/catalogue/SignalDescriptor.h"

// Result codes of the decoder.
constexpr std::uint8_t kDecodeOk = 0;
constexpr std::uint8_t kDecodeBadData = 1;       // no or empty payload, too short, too long, unknown frame
constexpr std::uint8_t kDecodeUnknownSignal = 2;
constexpr std::uint8_t kDecodeTooLong = 14;      // bitLength over 64

// A fresh value: kind 0, status 2 (nothing decoded), second status 0, byte count 0, value 0.
vz::inc::vdata::signal_value UndecodedSignalValue();

// Unpacks the signal `desc` from a payload of `length` bytes read on network
// `network` (non-zero: network 1, which refuses payloads over 8 bytes).
// Returns 0 and fills `out`, or a non-zero result code and leaves `out` as it was.
std::uint8_t UnpackSignal(const std::uint8_t* payload, std::size_t length, const SignalDescriptor& desc,
                          std::uint8_t network, vz::inc::vdata::signal_value& out);

// Looks `id` up on the network that `network` selects (non-zero 1, zero 2)
// and unpacks it: 1 null payload, 2 unknown id, then as UnpackSignal.
std::uint8_t DecodeSignal(const std::uint8_t* payload, std::size_t length, std::uint16_t id,
                          vz::inc::vdata::signal_value& out, std::uint8_t network);

// What the decoder resolves once per signal and frame. The decoding of a
// network-1 frame is inline (DecodeFrameSignals below), so that a caller's
// loop over frames pays no call for it.
namespace vz::catalogue::decode_detail {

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

// A frame of network 1: where its steps lie, in decoding order (its signal
// ids, then the members of each carried set).
struct FramePlan {
    std::uint32_t firstStep;
    std::uint16_t count;
    // Payload bytes the whole frame needs when every step reads from an
    // 8-byte word with no record fault; kNotWordReady otherwise.
    std::uint8_t need;
    static constexpr std::uint8_t kNotWordReady = 0xFF;
};

// Every frame of network 1, with a direct index by frame id.
struct Network1Plans {
    static constexpr std::uint16_t kNoPlan = 0xFFFF;
    std::vector<DecodeStep> steps;
    std::vector<FramePlan> plans;
    std::vector<std::uint16_t> direct;  // plan index by frame id, up to the largest id of the catalogue
};

// Resolves every frame of network 1 from the catalogue.
Network1Plans MakeNetwork1Plans();

// The plans of network 1, made on first use.
inline const Network1Plans& Network1() {
    static const Network1Plans plans = MakeNetwork1Plans();
    return plans;
}

// Decodes `count` steps one by one with every check; the first failing step
// empties `out` and gives its result.
std::uint8_t DecodeStepByStep(const DecodeStep* steps, std::size_t count, const std::uint8_t* payload,
                              std::size_t length, std::uint8_t network,
                              std::vector<vz::inc::vdata::signal_value>& out);

// DecodeFrameSignals on another network than 1: the frame's steps made as they are read.
std::uint8_t DecodeOtherNetworkFrame(const std::uint8_t* payload, std::size_t length, std::int32_t frameId,
                                     std::vector<vz::inc::vdata::signal_value>& out, std::uint8_t network);

// Writes the value of `step` with raw value `raw` and both flags into `v`.
inline void Deliver(const DecodeStep& step, std::uint64_t raw, std::uint8_t invalid, std::uint8_t second,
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

}  // namespace vz::catalogue::decode_detail

// Decodes every signal of frame `frameId`: its signal ids in stored order, then
// the members of each carried signal set. Returns 1 for a frame the network
// does not have; the first failing signal empties `out` and gives its result.
inline std::uint8_t DecodeFrameSignals(const std::uint8_t* payload, std::size_t length, std::int32_t frameId,
                                       std::vector<vz::inc::vdata::signal_value>& out, std::uint8_t network) {
    using namespace vz::catalogue::decode_detail;
    if (network != 1) return DecodeOtherNetworkFrame(payload, length, frameId, out, network);
    const Network1Plans& plans = Network1();
    // One look-up whatever the id: the cost of a frame does not depend on it.
    const std::uint16_t index = frameId >= 0 && static_cast<std::size_t>(frameId) < plans.direct.size()
                                    ? plans.direct[static_cast<std::size_t>(frameId)]
                                    : Network1Plans::kNoPlan;
    if (index == Network1Plans::kNoPlan) {
        out.clear();
        return kDecodeBadData;
    }
    const FramePlan& plan = plans.plans[index];
    const DecodeStep* steps = plans.steps.data() + plan.firstStep;
    // A length of 1 to 8 (0 wraps to the largest value) that holds every step.
    if (!payload || length - 1 >= 8 || length < plan.need) {
        return DecodeStepByStep(steps, plan.count, payload, length, 1, out);
    }
    const std::uint64_t w = PayloadWord(payload, length);
    out.resize(plan.count);
    vz::inc::vdata::signal_value* v = out.data();
    for (std::size_t i = 0; i < plan.count; ++i) {
        const DecodeStep& s = steps[i];
        const std::uint64_t raw = (w << s.wordShift) >> (64 - s.bits);
        const auto invalid = static_cast<std::uint8_t>((w >> s.invalidPos) & s.hasInvalid);
        const auto second = static_cast<std::uint8_t>((w >> s.secondPos) & s.hasSecond);
        Deliver(s, raw, invalid, second, v[i]);
    }
    return kDecodeOk;
}

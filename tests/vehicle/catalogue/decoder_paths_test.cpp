// The decoder's precomputed frame steps and its single-signal path against a
// plain reading of the bit-numbering and value rules, one bit at a time.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "vehicle/catalogue/FrameCatalogue.h"
#include "vehicle/catalogue/SignalCatalogue.h"
#include "vehicle/catalogue/SignalDecoder.h"

using vz::inc::vdata::signal_value;

namespace {

// Truncates toward zero: 2.9 gives 2 and -1.7 gives -1. Values beyond the bounds, which lie just
// inside the 64-bit range, give 0 because converting them would be undefined; 1e30 is one. NaN
// fails both comparisons and also gives 0.
std::int64_t IntegerPart(float value) {
    const double t = std::trunc(static_cast<double>(value));
    return (t > -9.2e18 && t < 9.2e18) ? static_cast<std::int64_t>(t) : 0;
}

// The rules read literally: bit b is bit (b mod 8) of byte (b div 8); a raw
// value runs from its start bit down to bit 0 of that byte, then through bits
// 7 to 0 of each following byte.
std::uint8_t ReferenceUnpack(const std::uint8_t* payload, std::size_t length, const SignalDescriptor& d,
                             std::uint8_t network, signal_value& out) {
    if (!payload) return 1;
    // Tested before the length, so an overlong signal reports 14 even for an empty payload with a
    // non-null pointer. It also keeps raw within its 64 bits.
    if (d.bitLength > 64) return 14;
    // Network 0 takes payloads of any nonzero length; every other flag refuses more than 8 bytes,
    // even if the signal lies in the first one.
    if (length == 0 || (network != 0 && length > 8)) return 1;
    int start = d.startBit;
    // Moves the start to bit 7 of its own byte: 34 becomes 34 / 8 * 8 + 7 = 39. On network 1 a
    // 64-bit value at bit 0 thus starts at 7 and fills bytes 0 to 7; without the move it would
    // need a ninth byte.
    if (d.typeQualifier == 2 || (network == 1 && start == 0 && d.bitLength > 32)) start = start / 8 * 8 + 7;
    std::uint64_t raw = 0;
    int bit = start;
    for (int i = 0; i < d.bitLength; ++i) {
        if (static_cast<std::size_t>(bit / 8) >= length) return 1;
        raw = (raw << 1) | ((payload[bit / 8] >> (bit % 8)) & 1u);
        // From bit 0 of a byte the next bit is bit 7 of the following byte, 15 higher: 8 is
        // followed by 23.
        bit = bit % 8 == 0 ? bit + 15 : bit - 1;
    }
    // A negative position means the signal has no such flag: value stays 0 and the call succeeds.
    // It returns false only for a bit outside the payload.
    auto flag = [&](int b, std::uint8_t& value) {
        if (b < 0) return true;
        if (static_cast<std::size_t>(b / 8) >= length) return false;
        value = (payload[b / 8] >> (b % 8)) & 1u;
        return true;
    };
    std::uint8_t second = 0;
    std::uint8_t invalid = 0;
    // A flag outside the payload fails the whole signal, even when the value itself fits. out has
    // not been written yet, so failures leave it unchanged.
    if (!flag(d.secondStatusBit, second) || !flag(d.invalidBit, invalid)) return 1;

    // Starting from the undecoded value gives the bytes that no setter touches a known content,
    // which the memcmp in the tests needs.
    signal_value v = UndecodedSignalValue();
    v.signal_id = d.id;
    v.second_status = second;
    // Unsigned arithmetic wraps modulo 2^64 instead of overflowing. A negative offset such as -7
    // becomes 2^64 - 7, and adding it still subtracts 7.
    const auto factor = static_cast<std::uint64_t>(IntegerPart(d.factor));
    const auto offset = static_cast<std::uint64_t>(IntegerPart(d.offset));
    switch (d.valueType) {
    case 1:
    case 2:
    case 3:
        // Above 32 bits, types 1 to 3 are all delivered as type 2, without sign extension or
        // limits and with only the integer parts of the scale: factor 2.5 counts as 2.
        if (d.bitLength > 32) {
            v.value_type = 2;
            v.setInt64(static_cast<std::int64_t>(raw * factor + offset));
            break;
        } else {
            std::int64_t x = static_cast<std::int64_t>(raw);
            // A negative minimum marks the field as signed. For 6 bits, raw 0x20 has its top bit
            // set and becomes 32 - 64 = -32. The length test avoids a shift by -1 for an empty
            // value.
            if (d.minimum < 0 && d.bitLength > 0 && (raw >> (d.bitLength - 1)) == 1) x -= std::int64_t{1} << d.bitLength;
            // Limits apply to the unscaled value, after sign extension and before factor and
            // offset: with minimum 10, a raw 5 becomes 10.
            if (x < d.minimum) x = d.minimum;
            // A maximum of 0 means no upper limit, so it cannot express a limit of zero.
            if (d.maximum != 0 && x > d.maximum) x = d.maximum;
            v.value_type = d.valueType;
            if (d.valueType == 3) {
                // The sum is formed in double and rounded to float once; float arithmetic
                // throughout could differ in the last bit and fail the bytewise comparison.
                v.setFloat(static_cast<float>(static_cast<double>(d.factor) * static_cast<double>(x) + d.offset));
            } else if (d.valueType == 1) {
                // Keeps the low 32 bits, so a negative result is stored in two's complement.
                v.setUInt32(static_cast<std::uint32_t>(static_cast<std::uint64_t>(x) * factor + offset));
            } else {
                v.setInt64(static_cast<std::int64_t>(static_cast<std::uint64_t>(x) * factor + offset));
            }
        }
        break;
    case 4:
        v.value_type = 4;
        v.setBool(raw != 0);
        break;
    case 5:
        v.value_type = 5;
        v.setUInt32(static_cast<std::uint32_t>(raw));
        break;
    case 6: {
        v.value_type = 6;
        const int n = (d.bitLength + 7) / 8;
        v.bytes_count = static_cast<std::uint8_t>(n);
        // Most significant byte first, with the value right-aligned in its bytes: 12 bits 0xABC
        // take two bytes, 0x0A and 0xBC.
        for (int i = 0; i < n; ++i) v.value[i] = static_cast<std::uint8_t>(raw >> (8 * (n - 1 - i)));
        break;
    }
    // An unknown type still succeeds, with the id and second status filled in, but it returns
    // before the invalid bit is copied to status.
    default:
        out = v;
        return 0;
    }
    v.status = invalid;
    out = v;
    return 0;
}

// A frame read signal by signal: its ids, then its carried sets' members.
std::uint8_t ReferenceFrame(const std::uint8_t* payload, std::size_t length, const FrameDescriptor& frame,
                            std::uint8_t network, std::vector<signal_value>& out) {
    out.clear();
    std::vector<std::uint16_t> ids = frame.signalIds;
    for (const auto& set : frame.signalSets) ids.insert(ids.end(), set.memberIds.begin(), set.memberIds.end());
    const SignalMap& signals = network != 0 ? SignalMapNet1() : SignalMapNet2();
    for (std::uint16_t id : ids) {
        // Checked inside the loop, so a missing payload wins over an unknown id, while a frame
        // without any signals succeeds even with no payload.
        if (!payload) return 1;
        const auto found = signals.find(id);
        signal_value v;
        // An id absent from the network's map gives 2. The first failing signal decides the
        // frame's result and discards the values already read.
        const std::uint8_t r = found == signals.end() ? 2 : ReferenceUnpack(payload, length, found->second, network, v);
        if (r != 0) {
            out.clear();
            return r;
        }
        out.push_back(v);
    }
    return 0;
}

std::string Describe(const std::vector<std::uint8_t>& payload) {
    std::string text;
    for (std::uint8_t b : payload) text += std::to_string(b) + " ";
    return text;
}

// Values are passed by position and must follow the member order of SignalDescriptor. The defaults
// describe an unsigned field with no upper limit whose raw value passes through unscaled.
SignalDescriptor Row(std::uint16_t start, std::uint16_t bits, std::uint8_t type, std::int32_t minimum = 0,
                     std::int32_t maximum = 0, float factor = 1, float offset = 0) {
    return SignalDescriptor{"T", 9, 1, 0, 0, 0, type, 0, start, bits, -1, -1, 0, 1, 0, minimum, maximum, factor, offset};
}

}  // namespace

// Runs each record on three network flags and 33 payloads, comparing result codes and output
// bytes. Flag 2 separates the two network rules: it shares the 8-byte limit with network 1 but not
// the start-bit-0 rule.
TEST(DecoderPaths, EdgeRecordsMatchThePlainReading) {
    struct Case {
        const char* what;
        SignalDescriptor d;
    };
    // Some records need a ninth byte and so decode only on network 0 with 9 or 10 bytes. The
    // 33-bit one at bit 39 takes bytes 4 to 7 for 32 bits and one bit of byte 8.
    std::vector<Case> cases = {
        {"signed 6 bits at the last bits of byte 7", Row(61, 6, 1, -32, 31)},
        {"signed 32 bits, unaligned", Row(3, 32, 1, INT32_MIN, INT32_MAX, 3, -7)},
        {"unsigned 32 bits, clamped to its maximum", Row(7, 32, 1, 0, 1000)},
        {"unsigned 31 bits as Integer64 with factor 1000", Row(7, 31, 2, 0, INT32_MAX, 1000)},
        {"positive minimum", Row(12, 5, 1, 10, 20)},
        {"signed Float", Row(7, 15, 3, -16384, 16383, 0.1f, 3.5f)},
        {"Integer with fractional scale", Row(7, 15, 1, 0, 0, 2.9f, -1.7f)},
        {"Integer with a scale out of range", Row(7, 15, 1, 0, 0, 1e30f, -1e30f)},
        {"64 bits from bit 7", Row(7, 64, 2, 0, 0, 3, -2)},
        {"64 bits from bit 0 (byte run on network 1 only)", Row(0, 64, 2)},
        {"64 bits unaligned", Row(3, 64, 2)},
        {"33-bit Float delivered as Integer64", Row(39, 33, 3, -1, 0, 2.5f, 1)},
        {"1-bit Boolean at bit 0 of byte 7", Row(56, 1, 4)},
        {"Boolean of 3 bits", Row(2, 3, 4)},
        {"Enumerated of 16 bits across bytes", Row(3, 16, 5)},
        {"Bytes of 12 bits", Row(5, 12, 6)},
        {"Bytes of 64 bits", Row(7, 64, 6)},
        {"empty value", Row(7, 0, 1)},
        {"empty Bytes value", Row(7, 0, 6)},
        {"unknown value type", Row(7, 8, 0)},
        {"value type beyond the known ones", Row(7, 8, 9)},
        {"65 bits", Row(7, 65, 6)},
    };
    // With qualifier 2 the start moves from 34 to 39, so the 24 bits are exactly bytes 4 to 6.
    Case byteRun{"byte run from a mid-byte start", Row(34, 24, 6)};
    byteRun.d.typeQualifier = 2;
    cases.push_back(byteRun);
    // The value lies in byte 0 but both flags lie in byte 7, so payloads shorter than 8 bytes must
    // fail.
    Case flags{"invalid and second status at the frame's last bits", Row(7, 8, 1, 0, 255, 1, 2000)};
    flags.d.invalidBit = 63;
    flags.d.secondStatusBit = 56;
    cases.push_back(flags);
    // Bit 70 is in byte 8, so this record decodes only on network 0 from 9 bytes up.
    Case farFlag{"second status beyond eight bytes", Row(7, 8, 5)};
    farFlag.d.secondStatusBit = 70;
    cases.push_back(farFlag);

    // The fixed seed makes the payloads the same on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::vector<std::vector<std::uint8_t>> payloads;
    for (std::size_t length = 0; length <= 10; ++length) {
        payloads.emplace_back(length, 0x00);
        payloads.emplace_back(length, 0xFF);
        std::vector<std::uint8_t> mixed(length);
        for (auto& b : mixed) b = static_cast<std::uint8_t>(random());
        payloads.push_back(mixed);
    }
    for (const Case& c : cases) {
        for (std::uint8_t network : {0, 1, 2}) {
            for (const auto& payload : payloads) {
                SCOPED_TRACE(std::string(c.what) + ", network " + std::to_string(network) + ", payload " +
                             Describe(payload));
                // Both outputs start out equal, so after a failed decode the memcmp also shows
                // that the decoder left its output untouched.
                signal_value expected = UndecodedSignalValue();
                signal_value actual = UndecodedSignalValue();
                // data() of an empty vector may or may not be null; passing nullptr explicitly
                // settles which check a zero length meets.
                const std::uint8_t* data = payload.empty() ? nullptr : payload.data();
                ASSERT_EQ(ReferenceUnpack(data, payload.size(), c.d, network, expected),
                          UnpackSignal(data, payload.size(), c.d, network, actual));
                ASSERT_EQ(0, std::memcmp(&expected, &actual, sizeof actual));
            }
        }
    }
}

TEST(DecoderPaths, EveryCatalogueFrameMatchesThePlainReading) {
    std::mt19937 random(11);
    std::vector<signal_value> expected;
    std::vector<signal_value> actual;
    for (std::uint8_t network : {1, 0}) {
        for (const auto& [frameId, frame] : network ? FrameMapNet1() : FrameMapNet2()) {
            // Covers the shortest payloads, both sides of the 8-byte limit and of the frame's own
            // length. Repeated lengths do no harm.
            std::vector<std::size_t> lengths = {0, 1, 2, 7, 8, 9, frame.byteLength, frame.byteLength + 1};
            for (std::size_t length : lengths) {
                for (int round = 0; round < 3; ++round) {
                    std::vector<std::uint8_t> payload(length);
                    for (auto& b : payload) b = round == 0 ? 0xFF : static_cast<std::uint8_t>(random());
                    SCOPED_TRACE("frame " + std::to_string(frameId) + ", network " + std::to_string(network) +
                                 ", payload " + Describe(payload));
                    const std::uint8_t* data = payload.empty() ? nullptr : payload.data();
                    // Stale entries show that the decoder replaces the list, and empties it on
                    // failure, rather than appending.
                    actual.assign(2, UndecodedSignalValue());
                    const std::uint8_t want = ReferenceFrame(data, length, frame, network, expected);
                    ASSERT_EQ(want, DecodeFrameSignals(data, length, frameId, actual, network));
                    // Must precede the loop, which indexes expected by the size of actual.
                    ASSERT_EQ(expected.size(), actual.size());
                    for (std::size_t i = 0; i < actual.size(); ++i) {
                        ASSERT_EQ(0, std::memcmp(&expected[i], &actual[i], sizeof(signal_value))) << "signal " << i;
                    }
                }
            }
        }
    }
}

// The straight-line decoding generated from the catalogue against the
// table-driven reading of the same frame, step by step with every check, for
// every network-1 frame at every length: payloads with each bit set alone and
// cleared alone (a wrong position or width shows in one of them), all clear,
// all set and random ones. The generated decoding serves every frame that the
// table-driven reading can decode from 8 bytes.
TEST(DecoderPaths, GeneratedFrameDecodingMatchesTheTableDrivenReading) {
    using namespace vz::catalogue::decode_detail;
    std::vector<std::array<std::uint8_t, 8>> patterns;
    // Order matters: patterns[1], the all-set payload, is used by index below to build the cleared
    // patterns and to probe each frame.
    patterns.push_back({});
    patterns.push_back({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    for (int bit = 0; bit < 64; ++bit) {
        std::array<std::uint8_t, 8> set{};
        // Bit 10 gives byte 1 the value 0x04; the cleared counterpart then holds 0xFB there and
        // 0xFF elsewhere.
        set[bit / 8] = static_cast<std::uint8_t>(1u << (bit % 8));
        patterns.push_back(set);
        std::array<std::uint8_t, 8> cleared = patterns[1];
        cleared[bit / 8] = static_cast<std::uint8_t>(~set[bit / 8]);
        patterns.push_back(cleared);
    }
    std::mt19937 random(29);
    for (int i = 0; i < 16; ++i) {
        std::array<std::uint8_t, 8> mixed;
        for (auto& b : mixed) b = static_cast<std::uint8_t>(random());
        patterns.push_back(mixed);
    }

    std::size_t served = 0;
    std::vector<signal_value> expected;
    std::vector<signal_value> actual;
    for (const int frameId : FrameListOrder(1)) {
        SCOPED_TRACE("frame " + std::to_string(frameId));
        const auto& full = patterns[1];
        const bool decodable = DecodeNetwork1Steps(full.data(), 8, frameId, expected) == kDecodeOk;
        // Any result but kNotStraight means the generated code handles the frame. This must agree
        // with whether the table-driven steps succeed on the same 8 bytes.
        const bool generated = DecodeStraightNet1(PayloadWord(full.data(), 8), 8, frameId, actual) != kNotStraight;
        EXPECT_EQ(decodable, generated);
        if (generated) ++served;
        for (std::size_t length = 1; length <= 8; ++length) {
            for (const auto& pattern : patterns) {
                const std::vector<std::uint8_t> payload(pattern.begin(), pattern.begin() + length);
                SCOPED_TRACE("payload " + Describe(payload));
                actual.assign(2, UndecodedSignalValue());
                // expected is not reset between rounds, so the comparison relies on this call
                // replacing its contents, on failure too.
                const std::uint8_t want = DecodeNetwork1Steps(payload.data(), length, frameId, expected);
                // Goes through the public entry point, so the choice between the two decodings is
                // tested along with the generated code, including lengths too short for the frame.
                ASSERT_EQ(want, DecodeFrameSignals(payload.data(), length, frameId, actual, 1));
                ASSERT_EQ(expected.size(), actual.size());
                for (std::size_t i = 0; i < actual.size(); ++i) {
                    ASSERT_EQ(0, std::memcmp(&expected[i], &actual[i], sizeof(signal_value)))
                        << "signal " << actual[i].signal_id;
                }
            }
        }
    }
    // Without this the test would pass even if neither decoding handled a single frame.
    EXPECT_GT(served, 0u);
}

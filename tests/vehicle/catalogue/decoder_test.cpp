#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "PayloadBits.h"
#include "vehicle/catalogue/FrameCatalogue.h"
#include "vehicle/catalogue/SignalCatalogue.h"
#include "vehicle/catalogue/SignalDecoder.h"

using vz::inc::vdata::signal_value;
namespace vd = vz::inc::vdata;

namespace {

signal_value Decode(std::vector<std::uint8_t> payload, std::uint16_t id, std::uint8_t network = 1,
                    std::uint8_t expectResult = 0) {
    signal_value v = UndecodedSignalValue();
    EXPECT_EQ(expectResult, DecodeSignal(payload.data(), payload.size(), id, v, network)) << "signal " << id;
    return v;
}

std::uint16_t IdOf(const char* name) {
    for (const auto& row : SignalListNet1()) {
        if (std::strcmp(row.name, name) == 0) return row.id;
    }
    for (const auto& row : SignalListNet2()) {
        if (std::strcmp(row.name, name) == 0) return row.id;
    }
    ADD_FAILURE() << "no signal " << name;
    return 0;
}

}  // namespace

TEST(SignalDecoder, WorkedExamplesDecodeExactly) {
    // Integer with an invalid bit: raw 2330, 2 x 2330 - 22534.
    signal_value v = Decode({0x12, 0x34, 0, 0, 0, 0, 0, 0}, 2);
    EXPECT_EQ(2, v.signal_id);
    EXPECT_EQ(vd::kValueInteger, v.value_type);
    EXPECT_EQ(-17874, v.asInt32());
    EXPECT_EQ(vd::kStatusValid, v.status);
    v = Decode({0x12, 0x35, 0, 0, 0, 0, 0, 0}, 2);
    EXPECT_EQ(-17874, v.asInt32());
    EXPECT_EQ(vd::kStatusInvalid, v.status);

    // Float with an offset: raw 98 at start bit 14.
    v = Decode({0, 0x31, 0x00, 0, 0, 0, 0, 0}, IdOf("BatVlt"));
    EXPECT_EQ(vd::kValueFloat, v.value_type);
    EXPECT_EQ(12.8f, v.asFloat());
    EXPECT_EQ(vd::kStatusValid, v.status);

    // Signed Float with invalid and second status bits.
    v = Decode({0xFF, 0xFE, 0x00}, IdOf("ActvTrlrProfLifetmEcon"));
    EXPECT_EQ(-0.1f, v.asFloat());
    EXPECT_EQ(0, v.second_status);
    EXPECT_EQ(vd::kStatusValid, v.status);
    v = Decode({0xFF, 0xFF, 0x80}, IdOf("ActvTrlrProfLifetmEcon"));
    EXPECT_EQ(-0.1f, v.asFloat());
    EXPECT_EQ(1, v.second_status);
    EXPECT_EQ(vd::kStatusInvalid, v.status);

    v = Decode({23, 0, 0, 0, 0}, IdOf("InfoUTCYr"));
    EXPECT_EQ(2023, v.asInt32());

    // A 64-bit block from start bit 0 is the whole payload, byte 0 most significant.
    v = Decode({1, 2, 3, 4, 5, 6, 7, 8}, IdOf("ActvSftyOprtrCrtclNtfns_PCSM"));
    EXPECT_EQ(vd::kValueInteger64, v.value_type);
    EXPECT_EQ(0x0102030405060708LL, v.asInt64());

    v = Decode({1, 2, 3, 4, 5, 6}, IdOf("RmtDevBTMACAddr"));
    EXPECT_EQ(vd::kValueBytes, v.value_type);
    EXPECT_EQ(6, v.bytes_count);
    const std::uint8_t mac[8] = {1, 2, 3, 4, 5, 6, 0, 0};
    EXPECT_EQ(0, std::memcmp(mac, v.value, 8));
}

TEST(SignalDecoder, ScalingAndLimits) {
    struct Case {
        const char* name;
        std::uint64_t raw;
        double expected;  // Integer value, or the exact float
    };
    const Case cases[] = {
        {"ASSLC_MtxSnkBal", 0x20, -32},          // most negative 6-bit value
        {"ASSLC_MtxSnkBal", 0x3F, -1},
        {"ASSLC_AudFdbkSnkLvl", 0, -127.5},
        {"ASSLC_AudFdbkSnkLvl", 255, 0},
        {"AATP_ActAxlTrqAuth", 0, -22534},
        {"AATP_ActAxlTrqAuth", 32767, 43000},
        {"ArbdEngTemp", 0, -40},
        {"ArbdEngTemp", 255, 215},
        {"ASVSC_VolReq", 127, static_cast<double>(100.00005f)},  // computed in double, rounded once
        {"EngLifetmRotns", 2147483647, 2147483647000.0},         // Integer64 of 31 bits, factor 1000
    };
    for (const Case& c : cases) {
        const std::uint16_t id = IdOf(c.name);
        const SignalDescriptor& d = SignalTableById[id];
        std::vector<std::uint8_t> payload(8, 0);
        PutRaw(payload, d.startBit, d.bitLength, c.raw);
        const signal_value v = Decode(payload, id);
        switch (v.value_type) {
        case vd::kValueFloat: EXPECT_EQ(static_cast<float>(c.expected), v.asFloat()) << c.name; break;
        case vd::kValueInteger: EXPECT_EQ(static_cast<std::int32_t>(c.expected), v.asInt32()) << c.name; break;
        case vd::kValueInteger64: EXPECT_EQ(static_cast<std::int64_t>(c.expected), v.asInt64()) << c.name; break;
        default: ADD_FAILURE() << c.name << " kind " << int(v.value_type);
        }
    }
    EXPECT_NE(100.0f, 100.00005f);
}

TEST(SignalDecoder, ClampsWithSigned64BitComparisonsAndZeroMaximumMeansNoLimit) {
    SignalDescriptor d = SignalTableById[2];  // 15 bits at start bit 7, maximum 32767
    d.invalidBit = -1;
    d.factor = 1;
    d.offset = 0;
    d.maximum = 1000;
    std::vector<std::uint8_t> p(2, 0);
    PutRaw(p, 7, 15, 5000);
    signal_value v;
    ASSERT_EQ(0, UnpackSignal(p.data(), p.size(), d, 1, v));
    EXPECT_EQ(1000, v.asInt32());
    d.maximum = 0;
    ASSERT_EQ(0, UnpackSignal(p.data(), p.size(), d, 1, v));
    EXPECT_EQ(5000, v.asInt32());
    d.minimum = -16384;  // now signed: raw 0x7FFF is -1, below a minimum of -16384 nothing
    PutRaw(p, 7, 15, 0x4000);
    ASSERT_EQ(0, UnpackSignal(p.data(), p.size(), d, 1, v));
    EXPECT_EQ(-16384, v.asInt32());
    // Integer uses the integer parts of factor and offset.
    d.minimum = 0;
    d.factor = 2.9f;
    d.offset = -1.7f;
    PutRaw(p, 7, 15, 10);
    ASSERT_EQ(0, UnpackSignal(p.data(), p.size(), d, 1, v));
    EXPECT_EQ(19, v.asInt32());
}

TEST(SignalDecoder, LongValuesWrapWithoutSignExtension) {
    SignalDescriptor d = SignalTableById[IdOf("ActvSftyOprtrCrtclNtfns_PCSM")];
    d.minimum = -1;      // ignored above 32 bits
    d.factor = 3.0f;
    d.offset = -2.0f;
    const std::vector<std::uint8_t> p(8, 0xFF);
    signal_value v;
    ASSERT_EQ(0, UnpackSignal(p.data(), p.size(), d, 1, v));
    EXPECT_EQ(static_cast<std::int64_t>(~std::uint64_t{0} * 3u - 2u), v.asInt64());
    EXPECT_EQ(vd::kValueInteger64, v.value_type);
}

TEST(SignalDecoder, StartBitZeroRuleAppliesOnlyOnNetworkOne) {
    SignalDescriptor d = SignalTableById[IdOf("ActvSftyOprtrCrtclNtfns_PCSM")];
    d.typeQualifier = 0;
    const std::vector<std::uint8_t> p = {1, 2, 3, 4, 5, 6, 7, 8, 0x80};
    signal_value v;
    // Any flag but 1 reads from bit 0 of byte 0: 1 bit of byte 0, bytes 1 to 7, then 7 bits of byte 8.
    // Flag 2 still refuses more than 8 bytes, so it cannot reach the ninth byte.
    EXPECT_EQ(1, UnpackSignal(p.data(), p.size(), d, 2, v));
    ASSERT_EQ(0, UnpackSignal(p.data(), p.size(), d, 0, v));
    EXPECT_EQ(static_cast<std::int64_t>((std::uint64_t{1} << 63) | (0x02030405060708ULL << 7) | 0x40), v.asInt64());
}

TEST(SignalDecoder, ByteRunRowsReadWholeBytes) {
    // 24-bit run at start bit 32 is bytes 4 to 6; the 7-bit neighbour at 62 and the
    // second status bit 63 lie in byte 7.
    const std::uint16_t addr = IdOf("ChrgComBdgeMdaAccssCtlAddr1");
    const std::vector<std::uint8_t> p = {0, 0, 0, 0, 0xAA, 0xBB, 0xCC, 0xFF};
    signal_value v = Decode(p, addr);
    EXPECT_EQ(vd::kValueBytes, v.value_type);
    EXPECT_EQ(3, v.bytes_count);
    EXPECT_EQ(0xAA, v.value[0]);
    EXPECT_EQ(0xBB, v.value[1]);
    EXPECT_EQ(0xCC, v.value[2]);
    EXPECT_EQ(1, v.second_status);

    v = Decode({0, 1, 2, 3, 4, 5, 6, 0}, IdOf("ChrgStnMediaAccssCtlAddr"));
    EXPECT_EQ(6, v.bytes_count);
    const std::uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 0, 0};
    EXPECT_EQ(0, std::memcmp(bytes, v.value, 8));
}

TEST(SignalDecoder, ResultCodesInOrder) {
    const std::vector<std::uint8_t> eight(8, 0);
    signal_value v = UndecodedSignalValue();
    EXPECT_EQ(1, DecodeSignal(nullptr, 8, 2, v, 1));
    EXPECT_EQ(1, DecodeSignal(nullptr, 8, 7135, v, 1));  // no payload is tested first
    EXPECT_EQ(2, DecodeSignal(eight.data(), 8, 7135, v, 1));
    EXPECT_EQ(2, DecodeSignal(eight.data(), 8, 0, v, 1));
    EXPECT_EQ(2, DecodeSignal(eight.data(), 8, 5287, v, 1));  // network-2 id on network 1
    EXPECT_EQ(14, DecodeSignal(eight.data(), 0, IdOf("ImsrvSndKey"), v, 1));  // before the length checks
    EXPECT_EQ(14, DecodeSignal(eight.data(), 8, IdOf("ImsrvSndKeyReq"), v, 1));
    EXPECT_EQ(1, DecodeSignal(eight.data(), 0, 2, v, 1));
    const std::vector<std::uint8_t> nine(9, 0);
    EXPECT_EQ(1, DecodeSignal(nine.data(), 9, IdOf("InfoUTCYr"), v, 1));  // lies in byte 0, still refused
    EXPECT_EQ(1, DecodeSignal(eight.data(), 8, IdOf("ChrgCommCtlrMACAddr"), v, 1));
    EXPECT_EQ(1, DecodeSignal(eight.data(), 1, 2, v, 1));  // 15 bits need two bytes
    // Value fits, invalid bit (bit 22, byte 2) does not.
    EXPECT_EQ(1, DecodeSignal(eight.data(), 2, IdOf("BatVlt"), v, 1));
    // Second status bit 8 needs byte 1 of a signal that fits in byte 0.
    SignalDescriptor d = SignalTableById[IdOf("InfoUTCYr")];
    d.invalidBit = -1;
    d.secondStatusBit = 8;
    EXPECT_EQ(1, UnpackSignal(eight.data(), 1, d, 1, v));
    d.secondStatusBit = -1;
    EXPECT_EQ(0, UnpackSignal(eight.data(), 1, d, 1, v));
    // A failed decode leaves the output alone.
    signal_value untouched = UndecodedSignalValue();
    EXPECT_EQ(1, DecodeSignal(eight.data(), 1, 2, untouched, 1));
    EXPECT_EQ(vd::kStatusNoValue, untouched.status);
    EXPECT_EQ(0, untouched.signal_id);
}

TEST(SignalDecoder, NetworkTwoSignals) {
    std::vector<std::uint8_t> p(64, 0);
    const std::uint16_t hrzn = IdOf("ARDG2_FrwdCamAlgnHrzn");
    EXPECT_EQ(-40, Decode(p, hrzn, 0).asInt32());
    PutRaw(p, 319, 7, 127);
    EXPECT_EQ(87, Decode(p, hrzn, 0).asInt32());
    PutRaw(p, 75, 13, 0x1FFF);
    EXPECT_EQ(-1 * 0.003906f, Decode(p, IdOf("ARDG1_HstLnLtOfst"), 0).asFloat());
    // Not found on network 1, which is reported before the payload length.
    Decode(p, hrzn, 1, 2);
    const std::vector<std::uint8_t> eight(8, 0);
    Decode(eight, hrzn, 1, 2);

    std::vector<std::uint8_t> turbo(12, 0);
    PutRaw(turbo, 7, 12, 7);
    PutBit(turbo, 10, true);
    PutBit(turbo, 11, true);
    const signal_value v = Decode(turbo, IdOf("EngTrboSpdDispVal"), 0);
    EXPECT_EQ(vd::kStatusInvalid, v.status);
    EXPECT_EQ(1, v.second_status);
}

TEST(SignalDecoder, InvalidBitChangesOnlyTheStatus) {
    const std::uint16_t id = IdOf("ArbdEngTemp");
    std::vector<std::uint8_t> p(8, 0);
    PutRaw(p, 13, 8, 100);
    const signal_value valid = Decode(p, id);
    PutBit(p, 14, true);  // the invalid flag, beside the value's bits 13..8 and 23..22
    const signal_value invalid = Decode(p, id);
    EXPECT_EQ(vd::kStatusValid, valid.status);
    EXPECT_EQ(vd::kStatusInvalid, invalid.status);
    EXPECT_EQ(0, std::memcmp(valid.value, invalid.value, 8));
}

TEST(FrameDecoder, DecodesDirectSignalsThenCarriedSets) {
    std::vector<std::uint8_t> payload(8, 0);
    std::vector<signal_value> values;
    ASSERT_EQ(0, DecodeFrameSignals(payload.data(), payload.size(), 1406, values, 1));
    const std::vector<std::uint16_t> expected = {216, 675, 676, 809, 1453, 2408, 3448, 226, 227, 228, 229, 230, 140,
                                                 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152};
    std::vector<std::uint16_t> ids;
    for (const auto& v : values) ids.push_back(v.signal_id);
    EXPECT_EQ(expected, ids);

    ASSERT_EQ(0, DecodeFrameSignals(payload.data(), payload.size(), 196, values, 1));
    ids.clear();
    for (const auto& v : values) ids.push_back(v.signal_id);
    EXPECT_EQ((std::vector<std::uint16_t>{1319, 1320, 1321, 1322, 1323}), ids);

    // Set members decode at their own bits: flags of set 6 are bits 7..0 and 15..11.
    payload[0] = 0x80;  // bit 7: signal 140
    ASSERT_EQ(0, DecodeFrameSignals(payload.data(), payload.size(), 1406, values, 1));
    EXPECT_EQ(140, values[12].signal_id);
    EXPECT_TRUE(values[12].asBool());
    EXPECT_FALSE(values[13].asBool());
}

TEST(FrameDecoder, FailuresEmptyTheList) {
    std::vector<std::uint8_t> payload(8, 0);
    std::vector<signal_value> values(3);
    EXPECT_EQ(1, DecodeFrameSignals(payload.data(), payload.size(), 39, values, 1));
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(1, DecodeFrameSignals(payload.data(), payload.size(), 64, values, 1));  // network-2 frame id
    // 1042 carries the 384-bit key: 14 for the whole frame.
    EXPECT_EQ(14, DecodeFrameSignals(payload.data(), payload.size(), 1042, values, 1));
    EXPECT_TRUE(values.empty());
    // A short payload fails on its first signal that does not fit.
    EXPECT_EQ(1, DecodeFrameSignals(payload.data(), 2, 1406, values, 1));
    EXPECT_TRUE(values.empty());
    std::vector<std::uint8_t> big(64, 0);
    ASSERT_EQ(0, DecodeFrameSignals(big.data(), big.size(), 64, values, 0));
    EXPECT_EQ(48u, values.size());
    EXPECT_EQ(5287, values.front().signal_id);
}

/*
 * Feeds hand-built byte packets to parse_vdata_packet and checks which frame records come back, or
 * that none do. The first test is a table: each case pairs a packet with the records expected from
 * it, and one loop runs them through the parser. Rejection shows up here as an empty result, with
 * no separate error to check. The second test builds the largest packet that a one-byte L allows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "vehicle/link/vdata_packet.h"

namespace {

struct Expected {
    // Id after decoding, low byte first: 0x34 0x12 gives 0x1234. A top nibble of F is cleared, so
    // 0x34 0xF2 gives 0x0234, while 0x34 0xE2 stays 0xE234.
    std::uint16_t frameId;
    std::vector<std::uint8_t> data;
};

struct Case {
    const char* name;
    std::vector<std::uint8_t> packet;
    std::vector<Expected> records;
};

TEST(VDataPacket, ParsesFrameListsAndSingleValues) {
    // After 0xC1 come L, N and then records of two id bytes, a data count and the data; L is the
    // packet size minus 2, so a 7-byte packet has L 5. After 0xC4 come L, which must be 3, two id
    // bytes and one value byte.
    const std::vector<Case> cases = {
        {"one record", {0xC1, 0x05, 0x01, 0x34, 0x12, 0x01, 0x7F}, {{0x1234, {0x7F}}}},
        {"top nibble set keeps 12 bits", {0xC1, 0x05, 0x01, 0x34, 0xF2, 0x01, 0x7F}, {{0x0234, {0x7F}}}},
        {"other top nibble kept", {0xC1, 0x05, 0x01, 0x34, 0xE2, 0x01, 0x7F}, {{0xE234, {0x7F}}}},
        {"L not length - 2", {0xC1, 0x06, 0x01, 0x34, 0x12, 0x01, 0x7F}, {}},
        {"L zero", {0xC1, 0x00, 0x01}, {}},
        {"N zero", {0xC1, 0x05, 0x00, 0x34, 0x12, 0x01, 0x7F}, {}},
        {"more records than N", {0xC1, 0x09, 0x01, 0x01, 0x00, 0x01, 0xAA, 0x02, 0x00, 0x01, 0xBB}, {}},
        {"two records within N",
         {0xC1, 0x09, 0x03, 0x01, 0x00, 0x01, 0xAA, 0x02, 0x00, 0x01, 0xBB},
         {{0x0001, {0xAA}}, {0x0002, {0xBB}}}},
        {"record of 17 bytes",
         {0xC1, 0x15, 0x01, 0x01, 0x00, 0x11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
         {}},
        {"record of 16 bytes",
         {0xC1, 0x14, 0x01, 0x01, 0x00, 0x10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         {{0x0001, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}}}},
        {"record of 0 bytes", {0xC1, 0x04, 0x01, 0x05, 0x00, 0x00}, {{0x0005, {}}}},
        {"record longer than the packet", {0xC1, 0x05, 0x01, 0x34, 0x12, 0x02, 0x7F}, {}},
        {"trailing header announcing data is dropped",
         {0xC1, 0x08, 0x05, 0x34, 0x12, 0x01, 0x7F, 0x35, 0x12, 0x02},
         {{0x1234, {0x7F}}}},
        // Bytes that no record accounts for: the packet is malformed.
        {"one trailing byte", {0xC1, 0x06, 0x05, 0x34, 0x12, 0x01, 0x7F, 0x35}, {}},
        {"two trailing bytes", {0xC1, 0x07, 0x05, 0x34, 0x12, 0x01, 0x7F, 0x35, 0x12}, {}},
        // N is the most records a packet may hold: fewer is a whole packet.
        {"one record of at most 2", {0xC1, 0x05, 0x02, 0x34, 0x12, 0x01, 0x7F}, {{0x1234, {0x7F}}}},
        {"one record of at most 255", {0xC1, 0x05, 0xFF, 0x34, 0x12, 0x01, 0x7F}, {{0x1234, {0x7F}}}},
        {"frame list without a record header", {0xC1, 0x02, 0x01, 0x34}, {}},
        {"single value", {0xC4, 0x03, 0x34, 0x12, 0x7F}, {{0x1234, {0x7F}}}},
        {"single value, 12-bit id", {0xC4, 0x03, 0xA0, 0xF5, 0x01}, {{0x05A0, {0x01}}}},
        {"single value too long", {0xC4, 0x03, 0x34, 0x12, 0x7F, 0x00}, {}},
        {"single value with L 2", {0xC4, 0x02, 0x34, 0x12}, {}},
        {"single value cut short", {0xC4}, {}},
        {"other kind", {0xE1, 0x05, 0x01, 0x34, 0x12, 0x01, 0x7F}, {}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto records = parse_vdata_packet(c.packet.data(), static_cast<int>(c.packet.size()));
        // Has to abort on a mismatch, because the loop below indexes both lists with the same i.
        ASSERT_EQ(records.size(), c.records.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].frameId, c.records[i].frameId);
            ASSERT_EQ(records[i].length, c.records[i].data.size());
            EXPECT_EQ(std::vector<std::uint8_t>(records[i].data, records[i].data + records[i].length),
                      c.records[i].data);
        }
    }
    // The length is positive, so the empty result must come from the null pointer and not from the
    // size.
    EXPECT_TRUE(parse_vdata_packet(nullptr, 7).empty());
}

TEST(VDataPacket, LongestFrameListIsAccepted) {
    // L is one byte: 257 bytes hold 14 records of 14 data bytes and one of 13.
    std::vector<std::uint8_t> packet = {0xC1, 0xFF, 0xFF};
    for (int r = 0; r < 15; ++r) {
        // Each record has a 3-byte header: 14 * 17 + 16 = 254, plus 3 leading bytes makes 257, and
        // L is 257 - 2 = 255.
        const int n = r < 14 ? 14 : 13;
        packet.insert(packet.end(), {static_cast<std::uint8_t>(r), 0x00, static_cast<std::uint8_t>(n)});
        packet.insert(packet.end(), static_cast<std::size_t>(n), static_cast<std::uint8_t>(r));
    }
    ASSERT_EQ(packet.size(), 257u);
    const auto records = parse_vdata_packet(packet.data(), static_cast<int>(packet.size()));
    ASSERT_EQ(records.size(), 15u);
    EXPECT_EQ(records.back().frameId, 14);
    EXPECT_EQ(records.back().length, 13);
}

}  // namespace

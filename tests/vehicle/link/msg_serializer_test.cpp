/*
 * Checks the conversion between typed messages and records made of a type byte, a length byte and
 * the payload. Writers append one record to a buffer, deSerialize walks a buffer of several
 * records and yields one MsgInfo for each it decodes, and parseRecord checks a single record and
 * gives a view into the caller's bytes. Expected bytes are written out in full, because byte order
 * and length differ from type to type. The captured log tells apart refusals that return the same
 * false.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "vehicle/link/msg_serializer.h"

namespace {

using namespace vz::odi;
using Bytes = std::vector<std::uint8_t>;

const MsgSerializer kSerializer;

// The C++ type of the argument picks the record type and the byte order: a bare std::uint16_t
// becomes type 13 and a std::uint8_t type 12, so changing an argument's type changes what is sent.
TEST(MsgSerializer, WritesEachRecordTypeWithItsByteOrder) {
    struct Case {
        const char* name;
        std::function<bool(ByteBuffer&)> write;
        Bytes expected;
    };
    // The two bytes of each word differ, so a swapped order shows: 0x0102 is 01 02 in type 4 and
    // 02 01 in type 5. The flag value has one byte for its number, so 0x1234 leaves only 34.
    const std::vector<Case> cases = {
        {"hud little-endian", [](ByteBuffer& b) { return kSerializer.serialize(HudMsg{0x0502}, b); },
         {0x06, 0x02, 0x02, 0x05}},
        {"type 4 big-endian", [](ByteBuffer& b) { return kSerializer.serialize(Be16Value{0x0102}, b); },
         {0x04, 0x02, 0x01, 0x02}},
        {"type 14 big-endian", [](ByteBuffer& b) { return kSerializer.serialize(Be16Value14{0x0102}, b); },
         {0x0E, 0x02, 0x01, 0x02}},
        {"type 5 little-endian", [](ByteBuffer& b) { return kSerializer.serialize(Le16Value{0x0102}, b); },
         {0x05, 0x02, 0x02, 0x01}},
        {"type 13 little-endian", [](ByteBuffer& b) { return kSerializer.serialize(std::uint16_t{0x0102}, b); },
         {0x0D, 0x02, 0x02, 0x01}},
        {"type 12", [](ByteBuffer& b) { return kSerializer.serialize(std::uint8_t{7}, b); }, {0x0C, 0x01, 0x07}},
        {"client name", [](ByteBuffer& b) { return kSerializer.serialize(ClientName{1}, b); }, {0x09, 0x01, 0x01}},
        {"answer", [](ByteBuffer& b) { return kSerializer.serialize(ConnectionStatus::AlreadyConnected, b); },
         {0x0A, 0x01, 0x66}},
        {"susd", [](ByteBuffer& b) { return kSerializer.serialize(SusdMsg{3}, b); }, {0x07, 0x01, 0x03}},
        {"rcc", [](ByteBuffer& b) { return kSerializer.serialize(RccMsg{4}, b); }, {0x08, 0x01, 0x04}},
        {"fcc", [](ByteBuffer& b) { return kSerializer.serialize(FccMsg{13}, b); }, {0x0F, 0x01, 0x0D}},
        {"flag value low bytes", [](ByteBuffer& b) { return kSerializer.serialize(FlagValue{true, 0x1234}, b); },
         {0x01, 0x02, 0x01, 0x34}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteBuffer out = {0xAA};  // appended to, never cleared
        ASSERT_TRUE(c.write(out));
        Bytes expected = {0xAA};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(out, expected);
    }
}

// Here the type is a run-time field and not a C++ type, and fewer types are accepted: 5, 7, 8 and
// 15 are refused although they have typed writers above.
TEST(MsgSerializer, GenericSerializeWritesOnlyItsTypes) {
    struct Case {
        std::uint8_t type;
        Bytes expected;  // empty: refused
    };
    // With the value 100 (0x64), types 4 and 14 put the zero byte first and types 6 and 13 put it
    // last.
    const std::vector<Case> cases = {
        {1, {0x01, 0x02, 0x01, 0x64}}, {4, {0x04, 0x02, 0x00, 0x64}}, {6, {0x06, 0x02, 0x64, 0x00}},
        {9, {0x09, 0x01, 0x64}},       {10, {0x0A, 0x01, 0x64}},      {12, {0x0C, 0x01, 0x64}},
        {13, {0x0D, 0x02, 0x64, 0x00}}, {14, {0x0E, 0x02, 0x00, 0x64}}, {0, {}}, {2, {}}, {3, {}}, {5, {}},
        {7, {}}, {8, {}}, {15, {}}, {16, {}}, {255, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SendMsgData msg;
        msg.type = c.type;
        // Only the member that belongs to the type is filled; a type that is to be refused gets
        // the byte.
        if (c.type == 1) {
            msg.value.flagValue = FlagValue{true, 100};
        } else if (c.type == 4 || c.type == 6 || c.type == 13 || c.type == 14) {
            msg.value.word = 100;
        } else {
            msg.value.byte = 100;
        }
        ByteBuffer out;
        EXPECT_EQ(kSerializer.serialize(msg, out), !c.expected.empty());
        // A refused message must leave the buffer empty, with no header bytes written before the
        // refusal.
        EXPECT_EQ(out, c.expected);
    }
}

TEST(MsgSerializer, GarageDoorEntryKeepsItsWholeNameWhateverTheCount) {
    UgdoMsg in;
    in.mStrLe = 3;  // the number of remotes, not the name length
    in.mChannelNum = 2;
    // The filler stays behind the name's own NUL, so the last byte of the field is still an x when
    // the writer gets it.
    std::memset(in.mRemoteName, 'x', sizeof in.mRemoteName);  // no NUL: the writer forces one
    std::memcpy(in.mRemoteName, "Garage left", 11);
    in.mRemoteName[11] = '\0';
    ByteBuffer out;
    ASSERT_TRUE(kSerializer.serialize(in, out));
    // Two header bytes and a fixed payload of 44, however short the name is.
    ASSERT_EQ(out.size(), 46u);
    EXPECT_EQ(out[0], 11);
    EXPECT_EQ(out[1], 44);
    // Payload offset 41 is the last byte of the name field: 39 characters and this NUL.
    EXPECT_EQ(out[2 + 41], 0);

    std::vector<MsgInfo> infos;
    ASSERT_TRUE(kSerializer.deSerialize(out, infos));
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].value.mUgdoMsg.mStrLe, 3);
    EXPECT_EQ(infos[0].value.mUgdoMsg.mChannelNum, 2);
    EXPECT_STREQ(infos[0].value.mUgdoMsg.mRemoteName, "Garage left");

    // A name filling the whole field arrives as 39 characters.
    std::memset(in.mRemoteName, 'y', sizeof in.mRemoteName);
    out.clear();
    ASSERT_TRUE(kSerializer.serialize(in, out));
    // This undoes the NUL the writer has just forced, so the reader has to end the string itself.
    out[2 + 41] = 'y';  // a peer that sends no NUL
    infos.clear();
    ASSERT_TRUE(kSerializer.deSerialize(out, infos));
    EXPECT_EQ(std::string(infos[0].value.mUgdoMsg.mRemoteName), std::string(39, 'y'));
}

TEST(MsgSerializer, DeserializesMessagesOfSeveralRecords) {
    talvo::test::LogCapture log;
    std::vector<MsgInfo> infos;
    ASSERT_TRUE(kSerializer.deSerialize({0x0F, 0x01, 0x0C, 0x0F, 0x01, 0x14}, infos));
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0].type, 15);
    EXPECT_EQ(infos[0].value.byte, 12);
    EXPECT_EQ(infos[1].value.byte, 20);
    // Type 15 is decoded and still logs this line, once for each of the two records.
    EXPECT_EQ(log.count("[MsgSerializer] Unknown Msg received"), 2u);

    infos.clear();
    log.clear();
    // Four records of four bytes each, of types 6, 4, 1 and 13. The same two-byte payload form
    // gives 0x0502 from 02 05 in type 6, but 0x0102 from 01 02 in type 4.
    ASSERT_TRUE(kSerializer.deSerialize(
        {0x06, 0x02, 0x02, 0x05, 0x04, 0x02, 0x01, 0x02, 0x01, 0x02, 0x07, 0x09, 0x0D, 0x02, 0x34, 0x12}, infos));
    ASSERT_EQ(infos.size(), 4u);
    EXPECT_EQ(infos[0].value.word, 0x0502);
    EXPECT_EQ(infos[1].value.word, 0x0102);
    EXPECT_TRUE(infos[2].value.flagValue.flag);
    EXPECT_EQ(infos[2].value.flagValue.value, 9);
    EXPECT_EQ(infos[3].value.word, 0x1234);
    EXPECT_EQ(log.count("[MsgSerializer] Unknown Msg received"), 1u);  // only before type 13

    // Stepping follows the declared length; decoding the type's own size.
    infos.clear();
    // The first record declares 3 bytes but its type needs one: 05 is taken, both EE are skipped,
    // and the next record starts at offset 2 + 3 = 5.
    ASSERT_TRUE(kSerializer.deSerialize({0x08, 0x03, 0x05, 0xEE, 0xEE, 0x07, 0x01, 0x06}, infos));
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0].length, 3);
    EXPECT_EQ(infos[0].value.byte, 5);
    EXPECT_EQ(infos[1].value.byte, 6);
}

// A false result does not empty the list: records decoded before the bad one stay in it, so a
// caller has to check the result and not just the size.
TEST(MsgSerializer, MalformedMessagesStopAtTheBadRecord) {
    struct Case {
        const char* name;
        Bytes in;
        std::size_t kept;  // records decoded before the bad one
        bool dumped;       // the byte dump was logged
    };
    // An unknown type logs the dump, while a wrong length or a cut-off header fails without it. In
    // the row with the length past the end, type 6 is kept, then type 15 declares 5 bytes where
    // one is left. A type 6 record with one byte fits the buffer but is too short for its word.
    const std::vector<Case> cases = {
        {"single byte", {0x06}, 0, false},
        {"unknown type", {0x02, 0x01, 0x00}, 0, true},
        {"answer type is not decoded", {0x0A, 0x01, 0x64}, 0, true},
        {"unknown after a good record", {0x06, 0x02, 0x01, 0x00, 0x10, 0x00}, 1, true},
        {"length past the end", {0x06, 0x02, 0x01, 0x00, 0x0F, 0x05, 0x01}, 1, false},
        {"length 255 in a short buffer", {0x0B, 0xFF, 0x00}, 0, false},
        {"shorter than its type", {0x06, 0x01, 0x01}, 0, false},
        {"garage entry cut short", {0x0B, 0x02, 0x01, 0x02}, 0, false},
        {"trailing lone byte", {0x07, 0x01, 0x01, 0x07}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        talvo::test::LogCapture log;
        std::vector<MsgInfo> infos;
        EXPECT_FALSE(kSerializer.deSerialize(c.in, infos));
        EXPECT_EQ(infos.size(), c.kept);
        EXPECT_EQ(log.contains("[MsgSerializer] deSerialize :in.size " + std::to_string(c.in.size())), c.dumped);
    }
}

// Looks at the first record only. An accepted record may still log the unknown-type line, as type
// 9 does, so that line alone does not mean refusal.
TEST(MsgSerializer, ParseRecordAcceptsOneWholeRecord) {
    struct Case {
        const char* name;
        Bytes in;
        bool accepted;
        bool unknownLogged;
    };
    // Types 6 and 7 must fill the buffer exactly: one more byte and they are refused. Type 9 may
    // be followed by another record, but needs a payload that lies within the buffer. Type 0x20
    // passes even with length 0, whereas types 0 and 3 are refused without the unknown-type line.
    const std::vector<Case> cases = {
        {"client name", {0x09, 0x01, 0x02}, true, true},
        {"hud of four bytes", {0x06, 0x02, 0x01, 0x02}, true, false},
        {"susd of four bytes", {0x07, 0x01, 0x03, 0x00}, false, false},
        {"fcc of three bytes", {0x0F, 0x01, 0x0C}, true, false},
        {"hud of five bytes", {0x06, 0x02, 0x01, 0x02, 0x00}, false, false},
        {"type 0", {0x00, 0x01, 0x00}, false, false},
        {"type 3", {0x03, 0x01, 0x00}, false, false},
        {"one byte", {0x09}, false, false},
        {"client name without payload", {0x09, 0x00}, false, true},
        {"client name longer than the buffer", {0x09, 0x05, 0x01}, false, true},
        {"client name followed by a record", {0x09, 0x01, 0x02, 0x0F, 0x01, 0x0C}, true, true},
        {"unknown type", {0x20, 0x00}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        talvo::test::LogCapture log;
        RecordView view;
        ASSERT_EQ(kSerializer.parseRecord(c.in, view), c.accepted);
        EXPECT_EQ(log.contains("[MsgSerializer] deSerialize : unknown MsgType"), c.unknownLogged);
        if (c.accepted) {
            EXPECT_EQ(view.type, c.in[0]);
            // The length is the declared one, so for the client name followed by a record it is 1
            // and the view stops before the second record.
            EXPECT_EQ(view.length, c.in[1]);
            // The payload is not copied: the view points into the input, which must outlive it.
            EXPECT_EQ(view.payload, c.in.data() + 2);
        } else {
            // Every refusal here logs the dump, even for a single byte, unlike deSerialize on a
            // whole message.
            EXPECT_TRUE(log.contains("[MsgSerializer] deSerialize :in.size " + std::to_string(c.in.size())));
        }
    }
}

// The readers that take a bare pointer get no length with it, so null is the one bad input they
// can recognise.
TEST(MsgSerializer, ReadersRefuseANullPayload) {
    HudMsg hud{};
    UgdoMsg ugdo;
    FlagValue flag;
    ClientName id{};
    EXPECT_FALSE(kSerializer.deSerialize(nullptr, hud));
    EXPECT_FALSE(kSerializer.deSerialize(nullptr, ugdo));
    EXPECT_FALSE(kSerializer.deSerialize(nullptr, flag));
    EXPECT_FALSE(kSerializer.deSerialize(nullptr, id));
    ByteBuffer out;
    // The view claims two bytes but has none; it is refused before its type and length reach the
    // buffer.
    EXPECT_FALSE(kSerializer.serialize(RecordView{6, 2, nullptr}, out));
    EXPECT_TRUE(out.empty());
}

}  // namespace

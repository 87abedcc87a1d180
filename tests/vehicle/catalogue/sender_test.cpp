/*
 * Exercises the functions that turn a signal id and a raw number into a signal_value and pass it
 * to an installed sender, along with the text form used for logging. The fixture replaces the
 * process-wide sender and log sink with recorders, so each test can inspect what was sent, what
 * was logged and which result came back. The builder and log-text tests need neither recorder and
 * run without the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/log.h"
#include "vehicle/catalogue/SignalLog.h"
#include "vehicle/catalogue/SignalSender.h"

using vz::inc::vdata::signal_value;
namespace vd = vz::inc::vdata;

namespace {

// Installs a recording sender and a log capture for one test.
class SenderTest : public ::testing::Test {
protected:
    // Both lambdas capture this, so they may stay installed only while the fixture object lives.
    void SetUp() override {
        plix::SetLogSink([this](const char* line) { lines.emplace_back(line); });
        vz::catalogue::SetSignalSender([this](const signal_value& v) {
            sent.push_back(v);
            return result;
        });
    }
    // Removes the recorders before the fixture is destroyed; a later send or log line would
    // otherwise write into dead vectors.
    void TearDown() override {
        vz::catalogue::SetSignalSender(nullptr);
        plix::SetLogSink(nullptr);
    }
    std::vector<signal_value> sent;
    std::vector<std::string> lines;
    // What the recording sender returns. A test can change it to check that the caller gets the
    // sender's own result.
    std::uint8_t result = 0;
};

}  // namespace

TEST_F(SenderTest, ValueKindComesFromTheRow) {
    // 5203 Boolean, 5153 Integer, 5195 Enumerated, 5735 Float (sent as Enumerated).
    ASSERT_EQ(0, SendSignalByteValue(5203, 2));
    ASSERT_EQ(0, SendSignalValue(5203, 2));
    // 0x100 has a zero low byte, so the expected 1 shows that the whole short is tested against 0,
    // not its low byte.
    ASSERT_EQ(0, SendSignalShortValue(5203, 0x100));
    ASSERT_EQ(0, SendSignalValue(5153, -5));
    ASSERT_EQ(0, SendSignalShortValue(5195, 23));
    ASSERT_EQ(0, SendSignalValue(5735, 40));
    ASSERT_EQ(6u, sent.size());
    EXPECT_EQ(vd::kValueBoolean, sent[0].value_type);
    EXPECT_EQ(2, sent[0].value[0]);  // the byte unchanged
    EXPECT_EQ(1, sent[1].value[0]);  // value not 0
    EXPECT_EQ(1, sent[2].value[0]);
    EXPECT_EQ(vd::kValueInteger, sent[3].value_type);
    EXPECT_EQ(-5, sent[3].asInt32());
    EXPECT_EQ(vd::kValueEnumerated, sent[4].value_type);
    EXPECT_EQ(23u, sent[4].asUInt32());
    EXPECT_EQ(vd::kValueEnumerated, sent[5].value_type);
    EXPECT_EQ(40u, sent[5].asUInt32());
    for (const signal_value& v : sent) {
        EXPECT_EQ(vd::kStatusValid, v.status);
        EXPECT_EQ(0, v.second_status);
        EXPECT_EQ(0, v.bytes_count);
    }
    EXPECT_EQ(5203, sent[0].signal_id);
}

TEST_F(SenderTest, IdIsTakenTo16BitsAndTheSendersResultReturned) {
    result = 255;
    // 0x10000 + 688 is 66224, whose low 16 bits are 688. The 255 here comes from the recorder,
    // since the signal is found and sent.
    EXPECT_EQ(255, SendSignalByteValue(0x10000u + 688, 1));
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(688, sent[0].signal_id);
}

TEST_F(SenderTest, UnknownIdOrNoSenderFailsWithALogLine) {
    EXPECT_EQ(255, SendSignalValue(7135, 1));
    EXPECT_EQ(255, SendSignalShortValue(5287, 1));  // a network-2 signal
    EXPECT_EQ(255, SendSignalByteValue(0, 1));
    EXPECT_TRUE(sent.empty());
    // One line per failed call, in call order, so lines[0] belongs to id 7135.
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ("[SignalSender] SendSignalValue: no such signal, 7135", lines[0]);
    vz::catalogue::SetSignalSender(nullptr);
    // 5203 is a known id, so this call passes the lookup and fails on the missing sender, which
    // has a message of its own.
    EXPECT_EQ(255, SendSignalValue(5203, 1));
    EXPECT_EQ("[SignalSender] SendSignalValue: no vehicle-data sender, 5203", lines.back());
}

TEST(SignalValueBuilders, FillOnlyKnownIds) {
    signal_value v;
    v.signal_id = 9;
    EXPECT_FALSE(vz::catalogue::MakeSignalValue(7135, 1, v));
    // A refused build leaves the output as it was, including the id set beforehand.
    EXPECT_EQ(9, v.signal_id);
    ASSERT_TRUE(vz::catalogue::MakeSignalByteValue(1400, 0xFF, v));
    EXPECT_EQ(vd::kValueBoolean, v.value_type);
    EXPECT_EQ(0xFF, v.value[0]);
    ASSERT_TRUE(vz::catalogue::MakeSignalShortValue(5153, 0xFFFF, v));
    // The short is widened without a sign: 0xFFFF becomes 65535, not -1.
    EXPECT_EQ(65535, v.asInt32());
}

TEST(SignalLogText, SensitiveValuesAreRedacted) {
    using vz::catalogue::SignalValueLogText;
    signal_value v;
    v.signal_id = 6760;  // a PIN digit
    v.value_type = vd::kValueInteger;
    v.setInt32(7);
    EXPECT_EQ("***", SignalValueLogText(v));
    // Only the id changes here; value and type stay the same, so redaction is decided by the
    // signal id.
    v.signal_id = 6787;  // SD269P_MAC
    EXPECT_EQ("***", SignalValueLogText(v));
    EXPECT_EQ("***", vz::catalogue::SignalNumberLogText(6763, 4));
    EXPECT_EQ("4", vz::catalogue::SignalNumberLogText(5153, 4));

    v.signal_id = 5153;
    EXPECT_EQ("7", SignalValueLogText(v));
    v.value_type = vd::kValueFloat;
    v.setFloat(12.5f);
    EXPECT_EQ("12.5", SignalValueLogText(v));
    v.value_type = vd::kValueBytes;
    // Zeroes the value bytes left by the float before the two test bytes are written. The text
    // then shows as many bytes as bytes_count gives.
    v.setInt64(0);
    v.value[0] = 0x0A;
    v.value[1] = 0xFF;
    v.bytes_count = 2;
    EXPECT_EQ("[0A,FF]", SignalValueLogText(v));
    v.value_type = vd::kValueNone;
    EXPECT_EQ("-", SignalValueLogText(v));
}

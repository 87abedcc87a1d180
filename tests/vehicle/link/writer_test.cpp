/*
 * Checks how signal sets are written to the vdata client and how a request is followed by its
 * no-action. A hook in place of the send keeps each record and can refuse it. Tests call
 * WriteSignalSet or sendRequest, then compare the captured records and the log lines with what is
 * expected. The hook points into the running fixture, so it is set before a test and removed after
 * it. Time is a bound tick counter that the test moves by hand.
 */
#include <gtest/gtest.h>

#include <map>

#include "support/fake_request_state.h"
#include "support/log_capture.h"
#include "vehicle/link/signal_set_writer.h"
#include "vehicle/link/vdata_client.h"

namespace {

using namespace vz::inc::vdata;

class SignalSetWriter : public ::testing::Test {
protected:
    void SetUp() override {
        InstallVDataClient();
        // The record is stored before the status is chosen, so sent also holds refused records and
        // its size counts attempts, not successes.
        link_detail::SendHooks().signalSet = [this](const signal_set_value& v) {
            sent.push_back(v);
            return refuse ? static_cast<vdata_status>(1) : kVDataOk;
        };
    }
    // The hook captures this; left in place, it would let a later send write into a destroyed
    // fixture.
    void TearDown() override { link_detail::SendHooks().signalSet = nullptr; }

    // Counts lines, not occurrences: a line holding the text twice adds one.
    std::size_t linesWith(const std::string& part) const {
        std::size_t n = 0;
        for (const auto& l : log.lines()) n += l.find(part) != std::string::npos;
        return n;
    }

    // (id, type, value) of each element of the last record sent.
    std::vector<std::tuple<std::uint16_t, std::uint8_t, std::int32_t>> lastElements() const {
        std::vector<std::tuple<std::uint16_t, std::uint8_t, std::int32_t>> out;
        // back() needs at least one record, so callers first make a write that reaches the hook.
        for (const signal_value& v : sent.back().values) {
            EXPECT_EQ(v.status, 0);
            EXPECT_EQ(v.second_status, 0);
            EXPECT_EQ(v.bytes_count, 0);
            // A boolean is read from its first value byte, other types as a 32-bit integer, so
            // both fit one tuple type.
            out.emplace_back(v.signal_id, v.value_type, v.value_type == kValueBoolean ? v.value[0] : v.asInt32());
        }
        return out;
    }

    talvo::test::LogCapture log;
    std::vector<signal_set_value> sent;
    bool refuse = false;
};

using Elements = std::vector<std::tuple<std::uint16_t, std::uint8_t, std::int32_t>>;

TEST_F(SignalSetWriter, UnknownAndReceivedSetsAreRefused) {
    EXPECT_EQ(WriteSignalSet(69, std::map<std::uint16_t, std::uint16_t>{}), kWriteSetFailed);
    EXPECT_TRUE(log.contains("[Vdata] signal setId Id Not found , 69"));
    EXPECT_EQ(WriteSignalSet(2, std::map<std::uint16_t, bool>{{217, true}}), kWriteSetFailed);
    EXPECT_TRUE(log.contains("[Vdata] signal setId Id write signal size error, 2"));
    EXPECT_TRUE(sent.empty());

    // The refusal now comes from the hook, so the write fails after the record was built and has
    // its own log line.
    refuse = true;
    EXPECT_EQ(WriteSignalSet(26, std::map<std::uint16_t, bool>{}), kWriteSetFailed);
    EXPECT_TRUE(log.contains("[Vdata] signal setId Id sending failed, 26"));
}

TEST_F(SignalSetWriter, EveryMemberIsWrittenAndOnlyGivenLoggableOnesAreLogged) {
    EXPECT_EQ(WriteSignalSet(26, std::map<std::uint16_t, bool>{}), kWriteSetOk);
    // An empty map still sends the whole set: the members go out as 0, and none is logged because
    // the caller gave no value.
    EXPECT_EQ(lastElements(), (Elements{{4970, 4, 0}, {4971, 4, 0}, {4972, 4, 0}}));
    EXPECT_EQ(linesWith("get_name = "), 0u);
    EXPECT_TRUE(log.contains("[Vdata] signalset sent sucessfully, 26"));

    log.clear();
    // 9999 is not a member of set 26 and is dropped without an error: three elements go out and
    // one line is logged, for 4971.
    EXPECT_EQ(WriteSignalSet(26, std::map<std::uint16_t, bool>{{4971, true}, {9999, true}}), kWriteSetOk);
    EXPECT_EQ(sent.back().set_id, 26);
    EXPECT_EQ(lastElements(), (Elements{{4970, 4, 0}, {4971, 4, 1}, {4972, 4, 0}}));
    EXPECT_EQ(linesWith("get_name = "), 1u);
    EXPECT_TRUE(log.contains(std::string("[Vdata] get_name = , ") + GetSignalName(4971) + ", Get_val = , 1"));

    // A floating-point member goes out as type 5, without a log line.
    log.clear();
    EXPECT_EQ(WriteSignalSet(7, std::map<std::uint16_t, std::uint16_t>{{5735, 20}}), kWriteSetOk);
    // Guards against a loop that passes because no element matched.
    bool found = false;
    for (const signal_value& v : sent.back().values) {
        if (v.signal_id != 5735) continue;
        found = true;
        EXPECT_EQ(v.value_type, kValueEnumerated);
        EXPECT_EQ(v.asInt32(), 20);
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(linesWith("get_name = "), 0u);

    EXPECT_EQ(WriteSignalSet(24, std::map<std::uint16_t, std::int32_t>{{4936, 2}}), kWriteSetOk);
    EXPECT_EQ(lastElements(), (Elements{{4935, 5, 0}, {4936, 5, 2}, {4937, 5, 0}, {4938, 5, 0}}));
}

TEST_F(SignalSetWriter, PinDigitsNeverReachTheLog) {
    std::map<std::uint16_t, std::int32_t> pin;
    // The digits must reach the record while the log shows *** in their place.
    for (std::uint16_t id = 6758; id <= 6763; ++id) pin[id] = 7;
    EXPECT_EQ(WriteSignalSet(40, pin), kWriteSetOk);
    for (const signal_value& v : sent.back().values) {
        EXPECT_EQ(v.asInt32(), 7);
    }
    // Without this, the loop below would also pass on a log that has no value lines.
    EXPECT_GT(linesWith("get_name = "), 0u);
    for (const auto& line : log.lines()) {
        SCOPED_TRACE(line);
        if (line.find("get_name = ") != std::string::npos) {
            EXPECT_NE(line.find("Get_val = , ***"), std::string::npos);
        }
    }
}

TEST_F(SignalSetWriter, RequestIsFollowedByNoActionAfterTwelveTicks) {
    plix::Bindable<std::uint32_t> ticks(100);
    talvo::test::FakeSignalSetRequests service(ticks);

    HvacRequestHandler::sendRequest(service, 26, std::map<std::uint16_t, bool>{{4971, true}});
    ASSERT_EQ(sent.size(), 1u);
    // The request made at tick 100 is due at 100 + 12 = 112, so the loop stops one tick short, at
    // 111.
    for (std::uint32_t t = 101; t < 112; ++t) ticks.set(t);
    EXPECT_EQ(sent.size(), 1u);

    // A second request within the time-out replaces the first.
    HvacRequestHandler::sendRequest(service, 0, std::map<std::uint16_t, std::uint16_t>{{77, 1}});
    ASSERT_EQ(sent.size(), 2u);
    // The second request went out at 111 and is due at 123. Passing 112 without a send shows that
    // the first deadline is gone.
    for (std::uint32_t t = 112; t < 123; ++t) ticks.set(t);
    EXPECT_EQ(sent.size(), 2u);
    ticks.set(123);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent.back().set_id, 0);
    for (const signal_value& v : sent.back().values) EXPECT_EQ(v.asInt32(), 0);
    EXPECT_FALSE(service.pending());
    // Nothing is pending any more, so later ticks send nothing.
    ticks.set(200);
    EXPECT_EQ(sent.size(), 3u);

    // A refused write is logged, and its no-action is attempted all the same.
    refuse = true;
    HvacRequestHandler::sendRequest(service, 26, std::map<std::uint16_t, bool>{});
    EXPECT_TRUE(log.contains("[HvacRequestHandler] sendRequest: Failed sending SignalSet:, 26"));
    // Requested at 200, due at 212. The hook still refuses, so the no-action logs a failure of its
    // own.
    ticks.set(212);
    EXPECT_TRUE(log.contains("[VDataHelper] sendSignalSetNoAction::Send Signal: Sending signal failed"));
}

}  // namespace

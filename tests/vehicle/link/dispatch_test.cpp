/*
 * Feeds hand-built packets to process_vdata_packet and checks what reaches the signal, set and
 * frame callbacks, the drop counters and the frame cache. The work is done inside the call, so a
 * test can look at the results right after Process without waiting. Callbacks run while the
 * dispatch holds the registration lock, so they may call get_signal but cannot register anything.
 * Code that writes to the decoder's callback maps directly has to take that lock itself.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <system_error>

#include "link_test_util.h"
#include "vehicle/catalogue/SignalDecoder.h"
#include "vehicle/catalogue/SignalSet.h"
#include "vehicle/link/vdata_client.h"

namespace {

using namespace vz::inc::vdata;
using talvo::test::FrameCarrying;
using talvo::test::FrameListPacket;
using talvo::test::TestSignal;
using talvo::test::TestFrame;


// The length is narrowed to 16 bits, so a packet built here must stay below 65536 bytes.
void Process(const std::vector<std::uint8_t>& packet) {
    process_vdata_packet(packet.data(), static_cast<std::uint16_t>(packet.size()));
}

// The recorded callbacks capture the fixture. cleanup_vdata in TearDown drops them, so none is
// left pointing at a fixture that is gone.
class VDataDispatch : public ::testing::Test {
protected:
    void SetUp() override { InstallVDataClient(); }
    void TearDown() override { cleanup_vdata(); }

    // Registers a recording callback for each id.
    void record(const std::vector<std::uint16_t>& ids) {
        ASSERT_EQ(register_signal_callback(ids, [this](const signal_value& v) {
                      // InDispatch must be true for as long as a callback runs; it marks the time
                      // in which the registration lock is held.
                      EXPECT_TRUE(link_detail::InDispatch());
                      received.push_back(v);
                      return kVDataOk;
                  }),
                  kVDataOk);
    }

    std::vector<signal_value> received;
};

TEST_F(VDataDispatch, DeliversDecodedValuesToRegisteredSignalsOnly) {
    const TestFrame frame = FrameCarrying(TestSignal(), 3);
    std::vector<signal_value> all;
    // Decodes the same frame directly to prove that it carries other signals too. Without them,
    // "registered signals only" would hold trivially.
    ASSERT_EQ(DecodeFrameSignals(frame.payload.data(), frame.payload.size(), frame.frameId, all, 1), kDecodeOk);
    ASSERT_GT(all.size(), 1u) << "the frame should carry more than the registered signal";

    record({TestSignal()});
    // The same frame twice in one packet gives two deliveries: an unchanged value is not filtered
    // out.
    Process(FrameListPacket({frame, frame}));

    ASSERT_EQ(received.size(), 2u);
    for (const signal_value& v : received) {
        EXPECT_EQ(v.signal_id, TestSignal());
        EXPECT_EQ(v.value_type, kValueEnumerated);
        EXPECT_EQ(v.status, kStatusValid);
        EXPECT_EQ(v.asUInt32(), 3u);
    }
}

TEST_F(VDataDispatch, DropsWhatDoesNotDecode) {
    record({TestSignal()});
    TestFrame good = FrameCarrying(TestSignal(), 1);

    // Two separate counts are checked: a packet that cannot be split into records is dropped
    // whole, while a record that cannot be decoded is dropped alone.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> packet;
        bool packetDropped;
        bool frameDropped;
    };
    TestFrame tooLong = good;
    tooLong.payload.assign(9, 0);
    TestFrame empty = good;
    empty.payload.clear();
    TestFrame unknown = good;
    unknown.frameId = 0x0FFF;
    std::vector<std::uint8_t> malformed = FrameListPacket({good});
    // Byte 1 is the packet's length. Raised by one, it promises a byte that is not there.
    malformed[1] = static_cast<std::uint8_t>(malformed[1] + 1);
    // One byte after the last record, counted by L: a byte no record holds.
    std::vector<std::uint8_t> trailing = malformed;
    // Now the raised length agrees with the packet's size, but the extra byte belongs to no
    // record, so the packet is still dropped whole.
    trailing.push_back(0x00);
    // The row "a kind without records" is the one that expects neither count to rise: such a
    // packet is ignored, not counted as dropped.
    const std::vector<Case> cases = {
        {"network-1 frame of 9 bytes", FrameListPacket({tooLong}), false, true},
        {"frame of 0 bytes", FrameListPacket({empty}), false, true},
        {"frame id not in the catalogue", FrameListPacket({unknown}), false, true},
        {"malformed frame list", malformed, true, false},
        {"a byte after the last record", trailing, true, false},
        {"malformed single value", {0xC4, 0x03, 0x01}, true, false},
        {"a kind without records", {0xE1, 0x01, 0x02}, false, false},
        {"a first byte that is no packet kind", {0x5A, 0x01, 0x34, 0x12, 0x01, 0x7F}, true, false},
        {"a single byte that is no packet kind", {0x00}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters keep running from case to case, so the difference around the call is
        // compared, not the total.
        const auto packets = link_detail::DroppedPacketCount();
        const auto frames = link_detail::DroppedFrameCount();
        Process(c.packet);
        EXPECT_TRUE(received.empty());
        EXPECT_EQ(link_detail::DroppedPacketCount() - packets, c.packetDropped ? 1u : 0u);
        EXPECT_EQ(link_detail::DroppedFrameCount() - frames, c.frameDropped ? 1u : 0u);
    }
    // A bad frame costs only itself: the good one in the same packet arrives.
    Process(FrameListPacket({tooLong, good}));
    EXPECT_EQ(received.size(), 1u);
    // The count is the most records the packet may hold: one record of at
    // most 2 or 255 is a whole packet.
    for (const std::uint8_t most : {2, 255}) {
        std::vector<std::uint8_t> packet = FrameListPacket({good});
        // Byte 2 holds the record count. A larger number than the packet really has is accepted,
        // and the one record is still delivered.
        packet[2] = most;
        const auto packets = link_detail::DroppedPacketCount();
        Process(packet);
        EXPECT_EQ(link_detail::DroppedPacketCount(), packets);
    }
    // One delivery from the mixed packet and one from each of the two packets in the loop.
    EXPECT_EQ(received.size(), 3u);
}

TEST_F(VDataDispatch, RegistrationKeepsOneCallbackPerId) {
    // 512 ids is the longest list accepted. Adding one more makes 513, and both register and
    // unregister then refuse the call.
    std::vector<std::uint16_t> many(512);
    for (std::size_t i = 0; i < many.size(); ++i) many[i] = static_cast<std::uint16_t>(i + 1);
    EXPECT_EQ(register_signal_callback(many, [](const signal_value&) { return kVDataOk; }), kVDataOk);
    many.push_back(TestSignal());
    int tooMany = 0;
    EXPECT_EQ(register_signal_callback(many, [&](const signal_value&) { ++tooMany; return kVDataOk; }),
              kVDataTooManyIds);
    EXPECT_EQ(unregister_signal_callback(many), kVDataTooManyIds);

    int first = 0;
    int second = 0;
    register_signal_callback({TestSignal()}, [&](const signal_value&) { ++first; return kVDataOk; });
    // Replaces the callback registered just before. Naming the id twice in one list does not lead
    // to two calls for one value.
    register_signal_callback({TestSignal(), TestSignal()}, [&](const signal_value&) { ++second; return kVDataOk; });
    Process(FrameListPacket({FrameCarrying(TestSignal(), 2)}));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(tooMany, 0);

    // Id 7000 was not registered in this test; an unknown entry in the list does not turn the
    // result into an error.
    EXPECT_EQ(unregister_signal_callback({TestSignal(), 7000}), kVDataOk);
    Process(FrameListPacket({FrameCarrying(TestSignal(), 2)}));
    EXPECT_EQ(second, 1);

    // Registered again to show that cleanup_vdata also ends delivery, without an unregister call.
    register_signal_callback({TestSignal()}, [&](const signal_value&) { ++second; return kVDataOk; });
    cleanup_vdata();
    Process(FrameListPacket({FrameCarrying(TestSignal(), 2)}));
    EXPECT_EQ(second, 1);
}

TEST_F(VDataDispatch, CallbacksCannotChangeRegistrationsDuringDispatch) {
    // The inner registration asks for the lock that the running dispatch already holds on this
    // thread. It throws instead of hanging, and the exception passes through the callback and out
    // of Process.
    register_signal_callback({TestSignal()}, [](const signal_value&) {
        register_signal_callback({1}, [](const signal_value&) { return kVDataOk; });
        return kVDataOk;
    });
    const std::vector<std::uint8_t> packet = FrameListPacket({FrameCarrying(TestSignal(), 2)});
    EXPECT_THROW(Process(packet), std::system_error);
    // The lock was released on the way out.
    EXPECT_EQ(unregister_signal_callback({TestSignal()}), kVDataOk);
}

TEST_F(VDataDispatch, GetSignalAndNames) {
    // Takes the first entry without a check, so the table of network 2 must not be empty.
    const std::uint16_t network2Id = Network2SignalTable().begin()->first;
    struct Case {
        std::uint16_t id;
        vdata_status result;
    };
    for (const Case& c : {Case{0, kVDataUnknownSignal}, Case{7134 + 1, kVDataUnknownSignal},
                          Case{TestSignal(), kVDataOk}, Case{network2Id, kVDataOk}}) {
        SCOPED_TRACE(c.id);
        signal_value out;
        // A marker value: still finding 77 afterwards proves that the output was left alone, even
        // where the result is kVDataOk.
        out.signal_id = 77;
        EXPECT_EQ(get_signal(c.id, out), c.result);
        EXPECT_EQ(out.signal_id, 77) << "get_signal never fills the value";
    }
    // Id 0 has a name although get_signal refuses it. Id 7135 is refused as well and has no name,
    // which shows as a null pointer.
    EXPECT_STREQ(GetSignalName(0), "INVALID");
    EXPECT_STREQ(GetSignalName(TestSignal()), vz::catalogue::FindSignal(TestSignal(), 1)->name);
    EXPECT_STREQ(GetSignalName(network2Id), Network2SignalTable().begin()->second.name);
    EXPECT_EQ(GetSignalName(7135), nullptr);

    // From a callback the lock is busy: get_signal answers at once.
    vdata_status inside = 99;
    register_signal_callback({TestSignal()}, [&](const signal_value& v) {
        signal_value out;
        // The variable starts at 99, so finding kVDataOk later also proves that this callback ran.
        inside = get_signal(v.signal_id, out);
        return kVDataOk;
    });
    Process(FrameListPacket({FrameCarrying(TestSignal(), 2)}));
    EXPECT_EQ(inside, kVDataOk);
}

TEST_F(VDataDispatch, SetCallbackRunsPerCallbackMemberWithTheWholeRecord) {
    constexpr std::uint16_t kSet = 6;
    const std::vector<std::uint16_t>& members = SignalSetTable().at(kSet).receivedSignals;
    // Built around the set's first received signal; the loop below then collects which members of
    // the set the frame carries.
    const TestFrame frame = FrameCarrying(members.front(), 1);
    std::vector<signal_value> all;
    ASSERT_EQ(DecodeFrameSignals(frame.payload.data(), frame.payload.size(), frame.frameId, all, 1), kDecodeOk);
    std::vector<std::uint16_t> inFrame;
    for (const signal_value& v : all)
        if (std::find(members.begin(), members.end(), v.signal_id) != members.end()) inFrame.push_back(v.signal_id);
    // Two members are needed to tell "once per member with a callback" from "once per frame".
    ASSERT_GE(inFrame.size(), 2u);

    std::vector<signal_set_value> sets;
    {
        // The map is written directly, so the lock must be held. The block ends before record(),
        // because registering takes the same lock.
        auto lock = link_detail::LockForChange();
        link_detail::Decoder().setCallbacks[kSet] = [&](const signal_set_value& s) { sets.push_back(s); };
    }
    record({inFrame[0], inFrame[1]});
    Process(FrameListPacket({frame}));

    // Two members of the set have signal callbacks, so the set callback runs twice. Both calls
    // carry all the signals decoded from the record, not just the members of the set.
    ASSERT_EQ(sets.size(), 2u);
    for (const signal_set_value& s : sets) {
        EXPECT_EQ(s.set_id, kSet);
        EXPECT_EQ(s.values.size(), all.size());
    }
}

TEST_F(VDataDispatch, FrameCallbackSeesTheRecordAndItIsCached) {
    const TestFrame frame = FrameCarrying(TestSignal(), 5);
    std::vector<FrameMessage> messages;
    {
        auto lock = link_detail::LockForChange();
        link_detail::Decoder().frameCallbacks[frame.frameId] = [&](const FrameMessage& m) { messages.push_back(m); };
    }
    Process(FrameListPacket({frame}));

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].frameId, frame.frameId);
    ASSERT_EQ(messages[0].length, frame.payload.size());
    EXPECT_EQ(std::memcmp(messages[0].data, frame.payload.data(), frame.payload.size()), 0);

    FrameCache& cache = link_detail::Decoder().frameCache;
    // The cache has a mutex of its own, apart from the registration lock, and its entries are read
    // under it.
    std::lock_guard<std::mutex> lock(cache.mutex);
    const FrameCacheEntry& entry = cache.entries.at(frame.frameId);
    // A cached entry is a small header followed by the payload: low byte of the frame id, high
    // byte, payload length. An 8-byte payload thus takes 11 bytes.
    ASSERT_EQ(entry.size, frame.payload.size() + 3);
    EXPECT_EQ(entry.bytes[0], frame.frameId & 0xFF);
    EXPECT_EQ(entry.bytes[1], frame.frameId >> 8);
    EXPECT_EQ(entry.bytes[2], frame.payload.size());
    EXPECT_EQ(std::memcmp(entry.bytes.get() + 3, frame.payload.data(), frame.payload.size()), 0);
    EXPECT_GT(entry.timestampNs, 0);
}

}  // namespace

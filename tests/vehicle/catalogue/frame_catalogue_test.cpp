/*
 * Checks the frame tables of both networks, reading them as id-keyed maps, as ordered id lists and
 * through FindFrameDescriptor, which fills a descriptor owned by the caller. Selected frames are
 * compared with literal rows, and the signal ids that frames carry are looked up in the signal map
 * of the same network. The tests share no state of their own and can run in any order.
 */
#include <gtest/gtest.h>

#include <set>

#include "vehicle/catalogue/FrameCatalogue.h"
#include "vehicle/catalogue/SignalCatalogue.h"

TEST(FrameCatalogue, HoldsEveryFrameInKeyOrder) {
    const FrameMap& map = FrameMapNet1();
    ASSERT_EQ(613u, map.size());
    EXPECT_EQ(40, map.begin()->first);
    EXPECT_EQ(45221, map.rbegin()->first);
    for (const auto& [id, frame] : map) {
        EXPECT_EQ(id, frame.frameId);
        EXPECT_EQ(1, frame.network);
    }
    // The argument 1 selects the first network and 0 the second, although first-network
    // descriptors hold 1 in their network field. List order is separate from key order: 1393 leads
    // the list while 40 is the smallest key.
    const std::vector<int> order = FrameListOrder(1);
    ASSERT_EQ(613u, order.size());
    EXPECT_EQ(1393, order.front());
    EXPECT_EQ(45210, order.back());
    EXPECT_EQ((std::vector<int>{64, 65, 1430, 1535, 2318, 1501}), FrameListOrder(0));
}

TEST(FrameCatalogue, FramesGivenInFull) {
    struct Case {
        int id;
        int transmit;
        int bytes;
        std::vector<std::uint16_t> signalIds;
    };
    const Case cases[] = {
        {1393, 0, 8, {176}},
        {1305, 1, 8, {785, 1558, 1559, 1561, 1562, 2105, 2116, 2117, 2118, 2119, 5735, 5736, 7078, 5101, 5137, 5138, 5139}},
        {1406, 0, 8, {216, 675, 676, 809, 1453, 2408, 3448}},
        {196, 0, 8, {}},
        {1040, 0, 16, {7116}},
        {1042, 1, 48, {7113}},
        {1928, 1, 19, {6783}},
        {1049, 0, 8, {6930, 7041}},
        {2018, 0, 8, {6931, 7042}},
        {40, 0, 8, {2334, 2335, 2336, 2337}},
        {2030, 1, 8, {7119}},
        {0xA030, 1, 1, {6891}},
        {0xA014, 0, 2, {4968}},
        {45221, 0, 2, {7132}},
        {45210, 0, 2, {6920}},
    };
    for (const Case& c : cases) {
        FrameDescriptor f;
        // ASSERT ends the test at the first id that is not found, so the field checks below never
        // read a descriptor left over from the previous row.
        ASSERT_TRUE(FindFrameDescriptor(c.id, f, 1)) << c.id;
        EXPECT_EQ(c.transmit, f.transmit) << c.id;
        EXPECT_EQ(static_cast<std::uint64_t>(c.bytes), f.byteLength) << c.id;
        EXPECT_EQ(c.signalIds, f.signalIds) << c.id;
    }
    // The rows above do not cover signalSets, so two frames that carry sets are checked separately
    // here.
    FrameDescriptor f;
    ASSERT_TRUE(FindFrameDescriptor(1406, f, 1));
    ASSERT_EQ(2u, f.signalSets.size());
    EXPECT_EQ(3, f.signalSets[0].setId);
    EXPECT_EQ((std::vector<std::uint16_t>{226, 227, 228, 229, 230}), f.signalSets[0].memberIds);
    EXPECT_EQ(6, f.signalSets[1].setId);
    EXPECT_EQ(13u, f.signalSets[1].memberIds.size());
    ASSERT_TRUE(FindFrameDescriptor(182, f, 1));
    ASSERT_EQ(1u, f.signalSets.size());
    EXPECT_EQ((std::vector<std::uint16_t>{7107, 7108, 7109, 7110, 7111}), f.signalSets[0].memberIds);

    // 1882: 64 one-bit flags filling the payload.
    ASSERT_TRUE(FindFrameDescriptor(1882, f, 1));
    ASSERT_EQ(64u, f.signalIds.size());
    std::set<int> bits;
    for (std::uint16_t id : f.signalIds) {
        EXPECT_EQ(1, SignalMapNet1().at(id).bitLength);
        bits.insert(SignalMapNet1().at(id).startBit);
    }
    // A std::set drops duplicates, so 64 distinct start bits for 64 one-bit signals prove that no
    // two flags share a position.
    EXPECT_EQ(64u, bits.size());
}

TEST(FrameCatalogue, AbsentFramesAndNetworks) {
    FrameDescriptor f;
    // The marker 7 shows whether a failed lookup writes to its output; it must survive the whole
    // loop of misses.
    f.frameId = 7;
    // 64 is a real frame, but only of the other network, and 0xB000 (45056) lies between the
    // smallest and largest keys without having a row.
    for (int id : {0, 39, 2047, 0xB000, -1, 64}) EXPECT_FALSE(FindFrameDescriptor(id, f, 1)) << id;
    EXPECT_EQ(7, f.frameId);
    EXPECT_FALSE(FindFrameDescriptor(40, f, 0));

    ASSERT_TRUE(FindFrameDescriptor(64, f, 0));
    EXPECT_EQ(48u, f.signalIds.size());
    EXPECT_EQ(5287, f.signalIds.front());
    EXPECT_EQ(5334, f.signalIds.back());
    EXPECT_EQ(64u, f.byteLength);
    EXPECT_TRUE(f.signalSets.empty());
    // 1535 exists on both networks with other contents.
    ASSERT_TRUE(FindFrameDescriptor(1535, f, 0));
    // The same descriptor held the 48 signals of frame 64 a moment ago, so a list of exactly one
    // id shows that a lookup replaces the lists and does not append to them.
    EXPECT_EQ(std::vector<std::uint16_t>{6782}, f.signalIds);
    EXPECT_EQ(15u, f.byteLength);
    ASSERT_TRUE(FindFrameDescriptor(1535, f, 1));
    EXPECT_EQ(std::vector<std::uint16_t>{3319}, f.signalIds);
    EXPECT_EQ(6u, f.byteLength);
    EXPECT_EQ(1, f.transmit);
}

TEST(FrameCatalogue, CopiesAreIndependentOfTheTable) {
    FrameDescriptor copy;
    ASSERT_TRUE(FindFrameDescriptor(1406, copy, 1));
    copy.signalIds.clear();
    copy.signalSets[0].memberIds.push_back(1);
    // Read from the map after the copy was changed, so a list shared with the table would show up
    // here as 0 signals or 6 members.
    FrameDescriptor again = FrameMapNet1().at(1406);
    EXPECT_EQ(7u, again.signalIds.size());
    EXPECT_EQ(5u, again.signalSets[0].memberIds.size());
    again = copy;  // assignment replaces both lists
    EXPECT_TRUE(again.signalIds.empty());
    EXPECT_EQ(6u, again.signalSets[0].memberIds.size());
}

TEST(FrameCatalogue, EverySignalTravelsInAtMostOneFrame) {
    // Declared outside the network loop, so an id carried by one frame of each network also counts
    // as a duplicate.
    std::set<std::uint16_t> seen;
    for (const FrameMap* map : {&FrameMapNet1(), &FrameMapNet2()}) {
        // Comparing addresses works because FrameMapNet1() returns a reference to the same map on
        // each call.
        const SignalMap& signals = map == &FrameMapNet1() ? SignalMapNet1() : SignalMapNet2();
        for (const auto& [id, frame] : *map) {
            auto visit = [&](std::uint16_t s) {
                EXPECT_TRUE(seen.insert(s).second) << s << " in frame " << id;
                EXPECT_EQ(1u, signals.count(s)) << s << " in frame " << id;
            };
            for (std::uint16_t s : frame.signalIds) visit(s);
            for (const auto& set : frame.signalSets) {
                for (std::uint16_t s : set.memberIds) visit(s);
            }
        }
    }
    // Guards against the loops above passing on empty lists: the second network's plain signals
    // and the first network's set members must total 130.
    EXPECT_EQ(93u + 37u, [&] {
        std::size_t n = 0;
        for (const auto& [id, frame] : FrameMapNet2()) n += frame.signalIds.size();
        for (const auto& [id, frame] : FrameMapNet1()) {
            for (const auto& set : frame.signalSets) n += set.memberIds.size();
        }
        return n;
    }());
}

/*
 * Cross-checks the tables that describe signal sets, signal groups, bit layouts and the flat
 * catalogue arrays. Sets are followed from a member signal back to its set, and from a transmitted
 * set through its layout to the group it belongs to. The signal table, indexed by signal id,
 * supplies the names, lengths and group ids that tie these together. A few sets and frames are
 * also compared with literal values, so that tables agreeing on the same wrong content would still
 * be caught.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "vehicle/catalogue/FrameCatalogue.h"
#include "vehicle/catalogue/SignalCatalogue.h"
#include "vehicle/catalogue/SignalGroups.h"
#include "vehicle/catalogue/SignalSet.h"

namespace {

// Compares field by field; the id lists must match in order as well as in content.
bool SameFrame(const FrameDescriptor& a, const FrameDescriptor& b) {
    // The size check on signalSets has to come before the loop, which indexes b by the length of
    // a.
    if (a.frameId != b.frameId || a.transmit != b.transmit || a.network != b.network ||
        a.byteLength != b.byteLength || a.signalIds != b.signalIds || a.signalSets.size() != b.signalSets.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.signalSets.size(); ++i) {
        if (a.signalSets[i].setId != b.signalSets[i].setId || a.signalSets[i].memberIds != b.signalSets[i].memberIds)
            return false;
    }
    return true;
}

}  // namespace

TEST(SignalSetTable, ReverseLookupSearchesReceivedSetsOnly) {
    struct Case {
        std::uint16_t signal;
        bool found;
        std::uint16_t set;
    };
    const Case cases[] = {
        {7107, true, 68}, {7111, true, 68}, {140, true, 6}, {217, true, 2}, {1323, true, 67},
        {4970, false, 0},  // a member of the transmitted set 26
        {2, false, 0},     // in no set
        {0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signal);
        // 999 is a marker: when the lookup fails, the output must still hold it.
        std::uint16_t set = 999;
        EXPECT_EQ(c.found, FindSignalSetOfSignal(c.signal, set));
        EXPECT_EQ(c.found ? c.set : 999, set);
    }
    EXPECT_EQ(0u, SignalSetTable().count(69));
    EXPECT_EQ(25u, SignalSetTable().at(37).transmittedSignals.size());
    for (std::uint16_t id : {10, 11, 12, 13, 15, 22, 23, 25, 63, 64, 65, 66}) {
        EXPECT_EQ(2u, SignalSetTable().at(id).transmittedSignals.size()) << id;
    }
}

TEST(SignalSetTable, MembersStandInNameOrderAndHaveKeys) {
    for (const auto& [id, set] : SignalSetTable()) {
        if (id == 68) continue;  // kept in its own order
        // A set fills the list that matches its kind, so the kind decides which one to read.
        const auto& members = set.kind == kReceivedSignalSet ? set.receivedSignals : set.transmittedSignals;
        for (std::size_t i = 1; i < members.size(); ++i) {
            // Strictly less in strcmp's byte order, which also rules out two members with the same
            // name.
            EXPECT_LT(std::strcmp(SignalTableById[members[i - 1]].name, SignalTableById[members[i]].name), 0)
                << "set " << id << " at " << i;
        }
    }
    // A key is the set id shifted left by 16 bits, combined with the signal id. For set 26 (0x1A)
    // and signal 4970 (0x136A) that gives 0x1A136A.
    const auto& keys = SignalSetMemberKeys();
    EXPECT_EQ(511u, keys.size());
    EXPECT_EQ(1u, keys.count(0x4D));      // set 0, signal 77
    EXPECT_EQ(1u, keys.count(0x1A136A));  // set 26, signal 4970
    // These are received sets, and their members must have no key.
    for (std::uint32_t set : {2u, 3u, 6u, 67u, 68u}) {
        for (std::uint16_t member : SignalSetTable().at(static_cast<std::uint16_t>(set)).receivedSignals) {
            EXPECT_EQ(0u, keys.count(set << 16 | member)) << set << "/" << member;
        }
    }
}

TEST(SignalGroups, EveryTransmittedSetIsTheImageOfOneGroup) {
    const auto& groups = SignalGroupTable();
    const auto& layouts = SignalGroupLayoutTable();
    ASSERT_EQ(66u, groups.size());
    // Two fewer than the groups: 0xE065 and 0xE066, checked at the end, have no transmitted set
    // and so no layout.
    ASSERT_EQ(64u, layouts.size());
    for (std::uint16_t received : {2, 3, 6, 67, 68}) EXPECT_EQ(0u, layouts.count(received)) << received;
    std::set<std::uint16_t> groupsWithSet;
    for (const auto& [setId, layout] : layouts) {
        SCOPED_TRACE("set " + std::to_string(setId));
        const SignalSet& set = SignalSetTable().at(setId);
        ASSERT_EQ(kTransmittedSignalSet, set.kind);
        ASSERT_EQ(1u, groups.count(layout.groupId));
        const SignalGroupDefinition& group = groups.at(layout.groupId);
        EXPECT_EQ(group.groupKind, layout.groupKind);
        groupsWithSet.insert(layout.groupId);
        // Data fields, then protection fields, each in the set's order; the
        // layout lists the members in the set's order.
        std::vector<std::uint16_t> data, protection;
        // Splits the set's members by name suffix while keeping their order, so the comparisons
        // with the group check order as well as membership.
        for (std::uint16_t id : set.transmittedSignals) {
            const std::string name = SignalTableById[id].name;
            // The $ anchors the match to the end of the name, so a name with _MAC in the middle
            // still counts as data.
            const bool isProtection = std::regex_search(name, std::regex("_(ARC|FCnt|MAC|Filler)$"));
            (isProtection ? protection : data).push_back(id);
            EXPECT_EQ(layout.groupId, SignalTableById[id].groupId) << id;
        }
        EXPECT_EQ(data, group.dataSignals);
        EXPECT_EQ(protection, group.protectionSignals);
        // Must hold before the loop below, which uses one index for both lists.
        ASSERT_EQ(set.transmittedSignals.size(), layout.entries.size());
        for (std::size_t i = 0; i < layout.entries.size(); ++i) {
            EXPECT_EQ(set.transmittedSignals[i], layout.entries[i].signalId);
            EXPECT_EQ(SignalTableById[layout.entries[i].signalId].bitLength, layout.entries[i].bitLength);
        }
    }
    for (std::uint16_t lone : {0xE065, 0xE066}) {
        EXPECT_EQ(0u, groupsWithSet.count(lone));
        ASSERT_EQ(1u, groups.count(lone));
        // A group without a set still describes one data signal.
        EXPECT_EQ(1u, groups.at(lone).dataSignals.size());
    }
    EXPECT_EQ(std::vector<std::uint16_t>{6678}, groups.at(0xE065).dataSignals);
    EXPECT_STREQ("SrlDat42_Prtctd", groups.at(0xE022).name);
    // The order is that of the set, not numeric: 3838 stands between 6889 and 6890, as it does in
    // set 60's layout in the next test.
    EXPECT_EQ((std::vector<std::uint16_t>{6888, 6889, 3838, 6890}), groups.at(0xE022).protectionSignals);
}

TEST(SignalGroups, LayoutsGivenInFull) {
    using Entry = std::tuple<std::uint16_t, std::uint16_t, std::uint16_t>;
    // Each entry is the signal id, the position of its lowest bit and its length. In set 7, signal
    // 1561 has 27 bits ending at 29: 24 bits fill bytes 0 to 2, and the last three are 31, 30 and
    // 29.
    const std::vector<std::pair<std::uint16_t, std::vector<Entry>>> cases = {
        {0, {{77, 4, 1}, {82, 3, 1}, {86, 2, 1}, {93, 1, 1}, {94, 0, 1}, {95, 15, 1}, {103, 14, 1}, {104, 13, 1},
             {109, 12, 1}}},
        {7, {{785, 32, 1}, {1558, 35, 2}, {1559, 24, 5}, {1561, 29, 27}, {1562, 37, 3}, {2105, 52, 4}, {2116, 46, 2},
             {2117, 42, 2}, {2118, 44, 2}, {2119, 40, 2}, {5735, 58, 6}, {5736, 57, 1}, {7078, 56, 1}, {5101, 33, 2},
             {5137, 49, 1}, {5138, 50, 2}, {5139, 48, 1}}},
        {26, {{4970, 63, 1}, {4971, 62, 1}, {4972, 61, 1}}},
        {40, {{6758, 14, 4}, {6759, 10, 4}, {6760, 22, 4}, {6761, 18, 4}, {6762, 30, 4}, {6763, 26, 4}}},
        {60, {{1554, 39, 1}, {1555, 38, 1}, {1556, 36, 1}, {1557, 35, 1}, {6871, 32, 1}, {6888, 33, 2}, {6889, 24, 5},
              {3838, 56, 24}, {6890, 29, 27}}},
    };
    for (const auto& [setId, want] : cases) {
        SCOPED_TRACE("set " + std::to_string(setId));
        std::vector<Entry> got;
        for (const SignalGroupLayoutEntry& e : SignalGroupLayoutTable().at(setId).entries) {
            got.emplace_back(e.signalId, e.lsbPosition, e.bitLength);
        }
        EXPECT_EQ(want, got);
    }
    // Start, length and expected lowest bit. Positions count down within a byte and continue at
    // the top bit of the next one. From 0 with length 7 the walk is 0, 15, 14, 13, 12, 11, 10, so
    // the result is 10; from 7 with length 64 it ends at 56, the lowest bit of byte 7.
    const std::tuple<int, int, int> walks[] = {{7, 4, 4}, {0, 7, 10}, {3, 3, 1}, {5, 1, 5}, {7, 64, 56}};
    for (auto [start, length, lsb] : walks) {
        EXPECT_EQ(lsb, GroupLsbPosition(static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(length)))
            << start << "/" << length;
    }
}

TEST(CatalogueArrays, HoldBothNetworksInListOrder) {
    const auto& frames = CatalogueFrameArray();
    ASSERT_EQ(kCatalogueFrameArraySize, frames.size());
    std::size_t sent = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const FrameDescriptor& f = frames[i];
        // The first network fills indexes 0 to 612 and the second follows from 613.
        EXPECT_EQ(i < 613 ? 1 : 2, f.network) << i;
        const FrameMap& table = f.network == 1 ? FrameMapNet1() : FrameMapNet2();
        ASSERT_EQ(1u, table.count(f.frameId)) << i;
        EXPECT_TRUE(SameFrame(table.at(f.frameId), f)) << i;
        // Adding the flag counts the transmitted frames, since transmit is 1 for those and 0 for
        // received ones.
        sent += f.transmit;
    }
    EXPECT_EQ(143u, sent);
    EXPECT_EQ(1393, frames[0].frameId);
    EXPECT_EQ(std::vector<std::uint16_t>{176}, frames[0].signalIds);
    EXPECT_EQ(64, frames[613].frameId);
    EXPECT_EQ(1501, frames[618].frameId);
    EXPECT_EQ(std::vector<std::uint16_t>{7051}, frames[618].signalIds);
    // Ids 1501 and 1535 exist on both networks, so each occurs twice in the array and an id alone
    // does not identify an entry.
    for (std::size_t i : {116u, 618u}) EXPECT_EQ(1501, frames[i].frameId) << i;
    for (std::size_t i : {254u, 616u}) EXPECT_EQ(1535, frames[i].frameId) << i;
    std::vector<std::size_t> withSets;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (!frames[i].signalSets.empty()) withSets.push_back(i);
    }
    // These indexes are all below 613, so the frames with sets belong to the first network.
    EXPECT_EQ((std::vector<std::size_t>{127, 265, 307, 374}), withSets);

    EXPECT_EQ(kCatalogueSignalArraySize, CatalogueSignalArray.size());
    EXPECT_STREQ("ARDG1_FrmTmStm1", CatalogueSignalArray[5287].name);
    EXPECT_EQ(2, CatalogueSignalArray[5287].network);
    // Comparing the addresses of the first characters proves that both tables point at one string,
    // which equal text would not.
    EXPECT_EQ(&SignalMapNet2().at(5287).name[0], &CatalogueSignalArray[5287].name[0]);  // shared name text
    // The index equals the signal id. Slot 0 therefore exists too, and holds an entry named
    // INVALID.
    EXPECT_EQ(1, CatalogueSignalArray[1].id);
    EXPECT_STREQ("INVALID", CatalogueSignalArray[0].name);
    EXPECT_EQ(0, CatalogueSignalArray[0].invalidBit);
    EXPECT_EQ(0, CatalogueSignalArray[0].secondStatusBit);
}

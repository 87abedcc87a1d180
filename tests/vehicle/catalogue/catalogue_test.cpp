/*
 * Checks that the list, the id map and the by-id table hold the same signal rows for both
 * networks, then pins sample rows, lookups and signal sets to known values. SameRecord and
 * ListOrder carry the comparison and ordering rules for the agreement test. Later tests go through
 * the public lookups, including ids that are out of range or belong to the other network. The last
 * ones join the set table to the frame map to show that signals written by the application really
 * are sent. One test installs a process-wide client and has to remove it again before it ends.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "plix/binding/vdata_client.h"
#include "vehicle/catalogue/FrameCatalogue.h"
#include "vehicle/catalogue/SignalCatalogue.h"
#include "vehicle/catalogue/SignalSet.h"

namespace {

// Names are compared as pointers, not as text, so two records match only when they share the same
// string. Factor and offset are compared exactly, without a tolerance.
bool SameRecord(const SignalDescriptor& a, const SignalDescriptor& b) {
    return a.name == b.name && a.id == b.id && a.network == b.network && a.secondaryId == b.secondaryId &&
           a.validitySignalId == b.validitySignalId && a.maskSignalId == b.maskSignalId &&
           a.valueType == b.valueType && a.typeQualifier == b.typeQualifier && a.startBit == b.startBit &&
           a.bitLength == b.bitLength && a.invalidBit == b.invalidBit && a.secondStatusBit == b.secondStatusBit &&
           a.groupId == b.groupId && a.extraFlag == b.extraFlag && a.defaultValue == b.defaultValue &&
           a.minimum == b.minimum && a.maximum == b.maximum && a.factor == b.factor && a.offset == b.offset;
}

// Names starting with "SUM_" go after the others, lower-case ones included: eLSDActrTrqPctg comes
// before a "SUM_" name although plain strcmp says the opposite. Two equal names give false, so a
// repeated neighbour fails the order check too.
bool ListOrder(const char* a, const char* b) {
    const bool sumA = std::strncmp(a, "SUM_", 4) == 0;
    const bool sumB = std::strncmp(b, "SUM_", 4) == 0;
    if (sumA != sumB) return sumB;
    return std::strcmp(a, b) < 0;
}

}  // namespace

TEST(SignalCatalogue, MapsListsAndTableAgree) {
    for (auto [list, map, network] : {std::tuple{SignalListNet1(), &SignalMapNet1(), 1},
                                      std::tuple{SignalListNet2(), &SignalMapNet2(), 2}}) {
        EXPECT_EQ(list.size(), map->size());
        const SignalDescriptor* previous = nullptr;
        for (const SignalDescriptor& row : list) {
            if (previous) {
                EXPECT_TRUE(ListOrder(previous->name, row.name)) << previous->name << " / " << row.name;
            }
            previous = &row;
            EXPECT_EQ(network, row.network);
            ASSERT_EQ(1u, map->count(row.id));
            EXPECT_TRUE(SameRecord(row, map->at(row.id))) << row.name;
            // The table is indexed by the id itself, so a row stored in the wrong slot shows up
            // here.
            EXPECT_TRUE(SameRecord(row, SignalTableById[row.id])) << row.name;
        }
    }
    std::size_t invalid = 0;
    for (std::size_t id = 0; id < kSignalTableSize; ++id) {
        const SignalDescriptor& e = SignalTableById[id];
        if (e.network != 0) continue;
        ++invalid;
        EXPECT_STREQ("INVALID", e.name);
        // Empty slots hold 0 in both flag positions, unlike real rows, which use -1 for no flag.
        // The network must therefore be checked before a flag position is relied on.
        EXPECT_TRUE(e.id == 0 && e.valueType == 0 && e.startBit == 0 && e.bitLength == 0 && e.invalidBit == 0 &&
                    e.secondStatusBit == 0 && e.maximum == 0 && e.factor == 0.0f)
            << id;
    }
    // Each slot is either empty or a row of one network. An id present in both maps would be
    // counted twice and break this sum.
    EXPECT_EQ(kSignalTableSize, invalid + SignalMapNet1().size() + SignalMapNet2().size());
    EXPECT_EQ(93u, SignalMapNet2().size());
    EXPECT_EQ(5287, SignalMapNet2().begin()->first);
    EXPECT_EQ(7051, SignalMapNet2().rbegin()->first);
}

// Between the id and the second number each row also gives its network, which is 1 in all of them.
TEST(SignalCatalogue, RowsThatShowEachKindHaveEveryField) {
    // name, id, secondaryId, validity, mask, valueType, qualifier, start, length, invalid, second status,
    // group, extra flag, default, minimum, maximum, factor, offset
    const SignalDescriptor rows[] = {
        {"AAASSRP_StrgReqStsAuth", 1, 1, 0, 0, 0, 5, 0, 1, 2, -1, -1, 0, 1, 0, 0, 0, 0.0f, 0.0f},
        {"AATP_ActAxlTrqAuth", 2, 1, 0, 0, 0, 1, 0, 7, 15, 8, -1, 0, 1, 0, 0, 32767, 2.0f, -22534.0f},
        {"ABSPr", 4, 1, 0, 0, 0, 4, 0, 56, 1, -1, -1, 0, 1, 1, 0, 0, 0.0f, 0.0f},
        {"ASSLC_MtxSnkBal", 132, 1, 9751, 0, 0, 1, 0, 22, 6, -1, -1, 0xE000, 1, 0, -32, 31, 1.0f, 0.0f},
        {"ActvTrlrProfLifetmEcon", 177, 1, 0, 0, 0, 3, 0, 7, 15, 23, 8, 0, 1, 0, -16384, 16383, 0.1f, 0.0f},
        {"BatVlt", 621, 1, 0, 0, 0, 3, 0, 14, 8, 22, -1, 0, 1, 98, 0, 255, 0.1f, 3.0f},
        {"InfoUTCYr", 6024, 1, 14587, 14588, 0, 1, 0, 7, 8, 32, -1, 0, 1, 19, 0, 255, 1.0f, 2000.0f},
        {"OffbrdEngyXferMinSOCReq", 6678, 1, 14956, 0, 14957, 1, 0, 45, 7, -1, 54, 0xE065, 1, 127, 0, 127, 1.0f, 0.0f},
        {"EngLifetmRotns", 1256, 1, 10897, 0, 0, 2, 0, 7, 31, -1, -1, 0, 1, 0, 0, 2147483647, 1000.0f, 0.0f},
        {"ActvSftyOprtrCrtclNtfns_PCSM", 176, 1, 0, 0, 0, 2, 2, 0, 64, -1, -1, 0, 0, 0, 0, 0, 1.0f, 0.0f},
        {"RmtDevBTMACAddr", 3598, 1, 0, 0, 0, 6, 2, 0, 48, -1, -1, 0, 1, 0, 0, 0, 0.0f, 0.0f},
        {"ChrgCommCtlrMACAddr", 6783, 1, 14820, 0, 14821, 6, 2, 96, 48, -1, 151, 0, 1, 0, 0, 0, 0.0f, 0.0f},
        {"ImsrvSndKey", 7113, 1, 15325, 0, 0, 6, 2, 0, 384, -1, -1, 0, 1, 0, 0, 0, 0.0f, 0.0f},
        {"VCU_Internal_RrCtlDispFltIndOn", 7134, 1, 0, 0, 0, 1, 0, 7, 8, -1, -1, 0, 0, 0, 0, 255, 1.0f, 0.0f},
        {"SUM_VehSpdAvgDrvn_Prtctd_FsFA", 6920, 1, 0, 0, 0, 4, 0, 0, 1, -1, -1, 0, 0, 0, 0, 0, 0.0f, 0.0f},
        {"VirtKeyPinToStrtCustEntdPINDgt1", 6758, 1, 15018, 0, 0, 1, 0, 1, 4, -1, -1, 0xE068, 1, 15, 0, 15, 1.0f, 0.0f},
        {"OtltsOffPwrModeTmrReqVal", 6702, 1, 14987, 0, 14988, 1, 0, 51, 11, -1, 56, 0xE066, 1, 0, 0, 2047, 1.0f, 0.0f},
        {"HVACICR2_TempLtLvl", 1702, 1, 9927, 0, 0, 1, 0, 8, 7, -1, -1, 0xE005, 1, 16, 0, 127, 1.0f, -16.0f},
    };
    for (const SignalDescriptor& want : rows) {
        const SignalDescriptor& got = SignalTableById[want.id];
        SignalDescriptor expected = want;
        // The literal in this test need not have the same address as the catalogue's string. The
        // text is compared separately, and the pointer is borrowed so that SameRecord can judge
        // the remaining fields.
        expected.name = got.name;
        EXPECT_STREQ(want.name, got.name);
        EXPECT_TRUE(SameRecord(expected, got)) << want.name;
    }
    // The list is ordered by name, so it ends with a "SUM_" row, while the highest id, 7134,
    // stands earlier.
    EXPECT_EQ(6920, SignalListNet1().rows[SignalListNet1().size() - 1].id);  // last row of the list
    EXPECT_EQ(1, SignalListNet1().rows[0].id);
}

TEST(SignalCatalogue, FactorsKeepTheirOwnSinglePrecisionValues) {
    const std::pair<std::uint16_t, float> factors[] = {
        {578, 0.392157f}, {927, 0.0015258789f}, {1798, 0.001525902f}, {5076, 0.024414062f},
        {3682, 0.09765f},  {168, 0.787402f},     {5735, 1.587302f},
    };
    // An exact comparison is wanted: 0.392157 and 0.3921569 are close, but they are different
    // floats, as the checks below confirm.
    for (auto [id, factor] : factors) EXPECT_EQ(factor, SignalTableById[id].factor) << id;
    EXPECT_NE(0.392157f, 0.3921569f);
    EXPECT_NE(0.3921569f, 0.39215687f);
}

TEST(SignalCatalogue, NamesAndLookups) {
    using vz::catalogue::SignalNameOf;
    EXPECT_STREQ("INVALID", SignalNameOf(0));
    EXPECT_STREQ("AATP_ActAxlTrqAuth", SignalNameOf(2));
    // Id 5287 is missing from the network-1 map, yet the name lookup finds it, because that lookup
    // covers both networks.
    EXPECT_EQ(0u, SignalMapNet1().count(5287));
    EXPECT_STREQ("ARDG1_FrmTmStm1", SignalNameOf(5287));
    EXPECT_STREQ("ESCCmpttvModeStat", SignalNameOf(7051));
    EXPECT_STREQ("RrVirtBmpUserCtlAllwd", SignalNameOf(6782));  // the pool id with no network-1 row
    // Past the end of the table the name is null, so callers have to check it before printing.
    // SignalLogName returns a printable text for the same id.
    EXPECT_EQ(nullptr, SignalNameOf(7135));
    EXPECT_EQ(nullptr, SignalNameOf(65535));
    EXPECT_STREQ("UNKNOWN", vz::catalogue::SignalLogName(7135));
    EXPECT_STREQ("INVALID", SignalTableById[0].name);

    SignalDescriptor out{};
    // The value 99 is a marker: if it survives the failed lookup, the output record was left
    // untouched.
    out.id = 99;
    EXPECT_FALSE(FindSignalDescriptor(5287, out, 1));
    EXPECT_EQ(99, out.id);
    EXPECT_TRUE(FindSignalDescriptor(5287, out, 0));
    EXPECT_EQ(2, out.network);
    // Id 2 exists only in network 1, and flag 0 selects network 2.
    EXPECT_FALSE(FindSignalDescriptor(2, out, 0));
    EXPECT_TRUE(FindSignalDescriptor(2, out, 7));  // any non-zero flag is network 1
    EXPECT_STREQ("AATP_ActAxlTrqAuth", out.name);
    // Id 0 has a name, "INVALID", but its slot is empty, so the descriptor lookup fails.
    EXPECT_FALSE(FindSignalDescriptor(0, out, 1));
    EXPECT_FALSE(FindSignalDescriptor(7135, out, 1));
    EXPECT_EQ(15, SignalTableById[6758].maximum);  // the "no digit entered" value
}

TEST(SignalCatalogue, MakeSignalMapKeepsTheFirstOfARepeatedId) {
    const SignalDescriptor list[] = {
        {"FirstOne", 10, 1, 0, 0, 0, 4, 0, 0, 1, -1, -1, 0, 1, 0, 0, 0, 0.0f, 0.0f},
        {"Another", 11, 1, 0, 0, 0, 4, 0, 1, 1, -1, -1, 0, 1, 0, 0, 0, 0.0f, 0.0f},
        {"SecondOne", 10, 1, 0, 0, 0, 5, 0, 0, 2, -1, -1, 0, 1, 0, 0, 0, 0.0f, 0.0f},
    };
    // The third row repeats id 10 with another type and length, so three rows give two entries and
    // the later one is dropped.
    const SignalMap map = MakeSignalMap(SignalList{list, 3});
    ASSERT_EQ(2u, map.size());
    EXPECT_STREQ("FirstOne", map.at(10).name);
}

TEST(SignalCatalogue, SensitiveSignals) {
    using vz::catalogue::IsSensitiveSignal;
    // These six ids are the transmitted members of set 40.
    for (std::uint16_t id = 6758; id <= 6763; ++id) EXPECT_TRUE(IsSensitiveSignal(id)) << id;
    for (std::uint16_t id : {6787, 6890, 7113, 7116}) EXPECT_TRUE(IsSensitiveSignal(id)) << id;  // SD*_MAC, keys
    // The refused ids include the next one after that run, 6764, and 7135, which lies past the
    // table and gives false.
    for (std::uint16_t id : {0, 2, 6764, 3598, 6783, 7135}) EXPECT_FALSE(IsSensitiveSignal(id)) << id;
}

TEST(SignalCatalogue, InstalledAsTheVehicleDataClientsNameLookup) {
    // The vehicle-data link installs a client whose signalName() is the catalogue's.
    struct Client : vz::inc::vdata::IVDataClient {
        vz::inc::vdata::vdata_status registerSignalCallback(const std::vector<std::uint16_t>&,
                                                            vz::inc::vdata::SignalCallback) override {
            return 0;
        }
        vz::inc::vdata::vdata_status unregisterSignalCallback(const std::vector<std::uint16_t>&) override { return 0; }
        const char* signalName(std::uint16_t id) const override { return vz::catalogue::SignalNameOf(id); }
    } client;
    vz::inc::vdata::SetVDataClient(&client);
    EXPECT_STREQ("INVALID", GetSignalName(0));
    EXPECT_STREQ("CamVidICS_DispAct", GetSignalName(688));
    EXPECT_EQ(nullptr, GetSignalName(7135));
    // The client is a local object, so the installed pointer must be cleared before it goes out of
    // scope. The checks above use EXPECT, which lets the test reach this line even when one fails.
    vz::inc::vdata::SetVDataClient(nullptr);
}

TEST(SignalSetTable, HoldsEverySetWithItsMembers) {
    const auto& table = SignalSetTable();
    ASSERT_EQ(69u, table.size());
    EXPECT_EQ(0, table.begin()->first);
    // With 69 entries running from 0 to 68, the set ids have no gaps.
    EXPECT_EQ(68, table.rbegin()->first);
    std::size_t received = 0, transmitted = 0;
    for (const auto& [id, set] : table) {
        EXPECT_EQ(id, set.id);
        // Comparing the two truth values checks both directions: a received set must have received
        // members, and a set of another kind must have none.
        EXPECT_EQ(set.kind == kReceivedSignalSet, !set.receivedSignals.empty());
        EXPECT_EQ(set.kind == kTransmittedSignalSet, !set.transmittedSignals.empty());
        received += set.receivedSignals.size();
        transmitted += set.transmittedSignals.size();
    }
    // This matches the 37 carried signals that the frame layout test counts.
    EXPECT_EQ(37u, received);
    EXPECT_EQ(511u, transmitted);
    EXPECT_EQ((std::vector<std::uint16_t>{6758, 6759, 6760, 6761, 6762, 6763}), table.at(40).transmittedSignals);
    // The vectors are compared in order, and the members are not sorted by id: 7111 comes first
    // here.
    EXPECT_EQ((std::vector<std::uint16_t>{7111, 7109, 7107, 7110, 7108}), table.at(68).receivedSignals);
    EXPECT_EQ((std::vector<std::uint16_t>{1554, 1555, 1556, 1557, 6871, 6888, 6889, 3838, 6890}),
              table.at(60).transmittedSignals);
}

TEST(SignalCatalogue, RequestRowsAreSentSignals) {
    // The sets and single signals the application writes: every one has a second
    // number and travels in a frame this unit sends; set members have value kinds.
    const std::uint16_t writtenSets[] = {0, 7, 8, 9, 21, 22, 24, 25, 26, 38, 40, 44, 46, 49, 51, 60};
    const std::uint16_t single[] = {80,   87,   90,   98,   100,  105,  1400, 1570, 1783, 1786, 1862, 2491,
                                    2785, 2787, 2810, 2855, 3332, 3664, 3674, 4336, 4371, 4825, 4826, 5063,
                                    5065, 5087, 5089, 5091, 5093, 5095, 5097, 5099, 5105, 5107, 5108, 5126,
                                    5132, 5136, 5144, 5153, 5189, 5195, 5196, 5200, 5203, 5387, 5705, 5742,
                                    6168, 6678, 6693, 6701, 6702, 6709, 6712, 6731, 6756, 688};
    // The 58 single ids are joined by the 142 set members, which makes the 200 checked below.
    std::vector<std::uint16_t> ids(std::begin(single), std::end(single));
    std::size_t members = 0;
    for (std::uint16_t set : writtenSets) {
        for (std::uint16_t id : SignalSetTable().at(set).transmittedSignals) {
            ids.push_back(id);
            ++members;
        }
    }
    EXPECT_EQ(142u, members);
    EXPECT_EQ(200u, ids.size());
    std::map<std::uint16_t, bool> transmitFrameOf;
    for (const auto& [frameId, frame] : FrameMapNet1()) {
        // Only directly held signals are entered, so a signal that travels in a carried set stays
        // out of this map.
        for (std::uint16_t id : frame.signalIds) transmitFrameOf[id] = frame.transmit == 1;
    }
    for (std::uint16_t id : ids) {
        ASSERT_EQ(1u, SignalMapNet1().count(id)) << id;
        EXPECT_NE(0, SignalMapNet1().at(id).secondaryId) << id;
        // operator[] yields false for an id with no entry, so a signal found in no frame fails
        // just like one in a received frame.
        EXPECT_TRUE(transmitFrameOf[id]) << id;
    }
}

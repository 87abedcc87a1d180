/*
 * Walks the network-1 signal, frame and signal-set tables and compares totals, names, numbers and
 * bit positions with fixed expectations. The tests only read the shared catalogue tables, so their
 * order does not matter. Rows come from the signal list where the whole table is counted, and from
 * the id map where frames refer to signals by number. NameRange sorts rows into the counted
 * blocks, and BitsOf turns a descriptor into the bit numbers with which the frame test finds
 * overlaps. Adding, removing or moving a row means updating the totals here as well.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "vehicle/catalogue/FrameCatalogue.h"
#include "vehicle/catalogue/SignalCatalogue.h"
#include "vehicle/catalogue/SignalSet.h"

// The complete network-1 tables: counts by name range and value type, and the
// layout rules every frame and signal keeps.

namespace {

// The name ranges the catalogue is kept in: A, B-E, F-I, J-P, Q-S, then T-Z
// with the lower-case names and the trailing "SUM_" block.
int NameRange(const char* name) {
    // This prefix is tested before the first letter, because 'S' would otherwise put these names
    // in range 4.
    if (std::strncmp(name, "SUM_", 4) == 0) return 5;
    const char c = name[0];
    if (c == 'A') return 0;
    if (c >= 'B' && c <= 'E') return 1;
    if (c >= 'F' && c <= 'I') return 2;
    if (c >= 'J' && c <= 'P') return 3;
    if (c >= 'Q' && c <= 'S') return 4;
    return 5;
}

// Payload bits of a signal's value as the decoder reads them, then its flag bits.
std::vector<int> BitsOf(const SignalDescriptor& s) {
    int bit = s.startBit;
    // For these rows the start names a byte rather than the value's top bit, so the walk begins at
    // bit 7 of that byte. A start of 96 becomes 96 / 8 * 8 + 7 = 103, and a start of 0 becomes 7.
    if (s.typeQualifier == 2 || (bit == 0 && s.bitLength > 32)) bit = bit / 8 * 8 + 7;
    std::vector<int> bits;
    for (int i = 0; i < s.bitLength; ++i) {
        bits.push_back(bit);
        // Bits count down inside a byte, and after its bit 0 the value continues at bit 7 of the
        // next byte, 15 higher. A start of 14 with length 8 gives 14, 13, 12, 11, 10, 9, 8, 23.
        bit = bit % 8 ? bit - 1 : bit + 15;
    }
    // A position of -1 means the signal has no such flag, while 0 is a real position.
    if (s.invalidBit >= 0) bits.push_back(s.invalidBit);
    if (s.secondStatusBit >= 0) bits.push_back(s.secondStatusBit);
    return bits;
}

}  // namespace

// Column 0 counts rows and columns 1 to 6 are indexed by valueType itself. In the first range 28 +
// 1 + 14 + 694 + 182 + 0 = 919.
TEST(CatalogueRows, CountsByNameRangeAndValueType) {
    // rows, then Integer, Integer64, Float, Boolean, Enumerated, Bytes
    const std::array<std::array<std::size_t, 7>, 6> want = {{
        {919, 28, 1, 14, 694, 182, 0},
        {1007, 74, 6, 81, 521, 321, 4},
        {1216, 227, 2, 81, 557, 346, 3},
        {1230, 152, 6, 40, 655, 377, 0},
        {1200, 156, 19, 15, 437, 570, 3},
        {1127, 151, 32, 62, 401, 475, 6},
    }};
    std::array<std::array<std::size_t, 7>, 6> got{};
    std::array<std::size_t, 7> total{};
    for (const SignalDescriptor& row : SignalListNet1()) {
        auto& range = got[NameRange(row.name)];
        ++range[0];
        // valueType is an index on the next line, so a bad value must end the test here: 7 would
        // write past the array, and 0 would count the row twice in column 0.
        ASSERT_TRUE(row.valueType >= 1 && row.valueType <= 6) << row.name;
        ++range[row.valueType];
        ++total[0];
        ++total[row.valueType];
    }
    for (std::size_t r = 0; r < want.size(); ++r) {
        SCOPED_TRACE("name range " + std::to_string(r));
        EXPECT_EQ(want[r], got[r]);
    }
    EXPECT_EQ((std::array<std::size_t, 7>{6699, 788, 66, 293, 3265, 2271, 16}), total);
    EXPECT_EQ(6699u, SignalMapNet1().size());
    // The map is ordered by id, so its ends hold the highest and lowest ids. With 6699 ids between
    // 1 and 7134, 435 numbers have no network-1 row.
    EXPECT_EQ(7134, SignalMapNet1().rbegin()->first);
    EXPECT_EQ(1, SignalMapNet1().begin()->first);
}

TEST(CatalogueRows, NamesSecondNumbersAndFieldCounts) {
    std::set<std::string> names;
    std::set<int> secondNumbers;
    std::size_t sent = 0, byteRuns = 0;
    std::size_t invalid = 0, secondStatus = 0, grouped = 0, extraZero = 0, withMaximum = 0, signedRows = 0,
                withDefault = 0;
    std::set<std::uint16_t> groups;
    for (const SignalDescriptor& row : SignalListNet1()) {
        invalid += row.invalidBit >= 0;
        secondStatus += row.secondStatusBit >= 0;
        extraZero += row.extraFlag == 0;
        withMaximum += row.maximum != 0;
        signedRows += row.minimum < 0;
        withDefault += row.defaultValue != 0;
        if (row.groupId != 0) {
            ++grouped;
            groups.insert(row.groupId);
        }
        // Shifting a 64-bit value by 64 or more is undefined, so longer rows skip this check. In a
        // 7-bit field a default of 127 shifts to 0 and passes, while 128 would leave 1.
        if (row.bitLength < 64) {
            EXPECT_EQ(0u, row.defaultValue >> row.bitLength) << row.name;  // the default fits the field
        }
        const std::size_t length = std::strlen(row.name);
        EXPECT_TRUE(length >= 5 && length <= 40) << row.name;
        EXPECT_EQ(length, std::strspn(row.name, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_"))
            << row.name;
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        if (row.typeQualifier == 2) ++byteRuns;
        // A second number of 0 means the row has none. Counters meant for the whole list must stay
        // above this line.
        if (row.secondaryId == 0) continue;
        ++sent;
        EXPECT_GT(row.secondaryId, 7134) << row.name;
        EXPECT_EQ(0u, SignalMapNet1().count(row.secondaryId)) << row.name;
        EXPECT_TRUE(secondNumbers.insert(row.secondaryId).second) << row.name;
    }
    // These are the rows that travel in sent frames; the frame test counts 5488 received ones, and
    // 1211 + 5488 = 6699.
    EXPECT_EQ(1211u, sent);
    EXPECT_EQ(47u, byteRuns);
    EXPECT_EQ(273u, invalid);
    EXPECT_EQ(67u, secondStatus);
    EXPECT_EQ(513u, grouped);
    EXPECT_EQ(66u, groups.size());
    EXPECT_EQ(123u, extraZero);
    EXPECT_EQ(1082u, withMaximum);
    EXPECT_EQ(114u, signedRows);
    EXPECT_EQ(272u, withDefault);
}

// Each frame's direct signals are joined with the members of its carried sets, and the combined
// list is checked. frameOf and groupFrame last for the whole walk because they prove rules between
// frames, while owner starts empty for each frame because bit numbers repeat from one frame to the
// next.
TEST(CatalogueRows, EveryFrameKeepsTheLayoutRules) {
    std::map<std::uint16_t, int> frameOf;
    std::map<std::uint16_t, int> groupFrame;
    std::size_t direct = 0, carried = 0, receiveFrames = 0, receivedSignals = 0;
    for (const auto& [id, frame] : FrameMapNet1()) {
        SCOPED_TRACE("frame " + std::to_string(id));
        ASSERT_TRUE(frame.transmit == 0 || frame.transmit == 1);
        std::vector<std::uint16_t> all = frame.signalIds;
        direct += frame.signalIds.size();
        for (const CarriedSignalSet& set : frame.signalSets) {
            EXPECT_EQ(0, frame.transmit) << "carried sets travel only in received frames";
            const SignalSet& entry = SignalSetTable().at(set.setId);
            // Comparing as sets ignores member order. A member listed twice is not seen here but
            // fails the "travels twice" check below.
            EXPECT_EQ(std::set<std::uint16_t>(entry.receivedSignals.begin(), entry.receivedSignals.end()),
                      std::set<std::uint16_t>(set.memberIds.begin(), set.memberIds.end()))
                << "set " << set.setId;
            all.insert(all.end(), set.memberIds.begin(), set.memberIds.end());
            carried += set.memberIds.size();
        }
        if (frame.transmit == 0) {
            ++receiveFrames;
            receivedSignals += all.size();
        }
        std::map<int, std::uint16_t> owner;
        // Fields in these two frames may share bits; the frame-length and one-frame-per-signal
        // rules still apply to them.
        const bool overlapAllowed = id == 1049 || id == 2018;
        for (std::uint16_t s : all) {
            ASSERT_EQ(1u, SignalMapNet1().count(s)) << s;
            const SignalDescriptor& d = SignalMapNet1().at(s);
            EXPECT_TRUE(frameOf.emplace(s, id).second) << s << " travels twice";
            // The frame's direction decides which fields a row may fill: a sent signal needs a
            // second number, and a received one has no second number, group, validity or mask
            // signal.
            if (frame.transmit) {
                EXPECT_NE(0, d.secondaryId) << s;
            } else {
                EXPECT_TRUE(d.secondaryId == 0 && d.groupId == 0 && d.validitySignalId == 0 && d.maskSignalId == 0)
                    << s;
            }
            if (id >= 0xA000 && id < 0xB000 && frame.transmit) {
                // Second numbers do not repeat between rows, so a frame in this range can carry
                // just one signal.
                EXPECT_EQ(id, d.secondaryId) << s;  // internal sent frames
            }
            if (d.groupId != 0) {
                // The first signal of a group records its frame and later ones get that stored
                // entry back, so a group spread over two frames fails.
                EXPECT_EQ(id, groupFrame.emplace(d.groupId, id).first->second) << "group of " << s;
            }
            if (d.bitLength > 64) {
                // Such a signal is measured against the whole frame, not bit by bit: 384 bits need
                // a frame of 48 bytes.
                EXPECT_EQ(frame.byteLength * 8, d.bitLength) << s << " fills its frame";
                continue;
            }
            for (int bit : BitsOf(d)) {
                EXPECT_LT(static_cast<std::uint64_t>(bit / 8), frame.byteLength) << s << " bit " << bit;
                auto [it, fresh] = owner.emplace(bit, s);
                EXPECT_TRUE(fresh || overlapAllowed) << s << " and " << it->second << " share bit " << bit;
            }
        }
    }
    EXPECT_EQ(6662u, direct);
    EXPECT_EQ(37u, carried);
    // 6662 direct and 37 carried signals make 6699, the number of rows, so each row has exactly
    // one frame.
    EXPECT_EQ(6699u, frameOf.size());
    EXPECT_EQ(470u, receiveFrames);
    EXPECT_EQ(5488u, receivedSignals);
}

TEST(CatalogueRows, LookupsAlongTheList) {
    struct Case {
        std::uint16_t id;
        const char* name;  // null: no signal
    };
    const Case cases[] = {
        {1, "AAASSRP_StrgReqStsAuth"},     {567, "AxlLcksServIO"},
        {568, "B2RChmEvntStat"},           {1310, "ExtdHillStrtAstCustSetAvl"},
        {1311, "FAXVCHiPrtyFltChmEvntStat"}, {2296, "IonzrCtrlCstStAvl"},
        {7117, "ImsrvSndKey_FlwCtrl"},     {2297, "JKDLHSR_HptcStReqPuls"},
        {3363, "PwrtrnExhPrtclFiltManRegnReq"}, {7079, "PsngrAirbgCtfVirtCtlSts"},
        {5753, "QdZnAudVolCtlAval"},       {7048, "SysPwrMdeAutoShtdnEnbld"},
        {3364, "RCMHSR_HptcStReqPuls"},    {7120, "SrlDat480_PCSM"},
        {4345, "TAC_AudChConctStat"},      {5286, "eLSDActrTrqPctg"},
        {5800, "SUM_SPMP_SysPwrModeAuth_LcFA"}, {6920, "SUM_VehSpdAvgDrvn_Prtctd_FsFA"},
        {7134, "VCU_Internal_RrCtlDispFltIndOn"}, {2659, nullptr},
        {2740, nullptr},                   {2762, nullptr},
        {2938, nullptr},                   {5287, nullptr},
        {7135, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto it = SignalMapNet1().find(c.id);
        // A null name asks for absence from network 1 only; 5287, for one, is a network-2 id.
        if (!c.name) {
            EXPECT_EQ(SignalMapNet1().end(), it);
            continue;
        }
        ASSERT_NE(SignalMapNet1().end(), it);
        EXPECT_STREQ(c.name, it->second.name);
    }
    // Rows given by id only are in the map and stand at their places in the list.
    for (std::uint16_t id : {110, 3863, 3867, 4330, 4344, 6713, 6174, 6175}) {
        EXPECT_EQ(1u, SignalMapNet1().count(id)) << id;
    }
    // Both comparisons are strict and by byte value, so capitals sort before lower-case letters
    // and a name equal to a bound fails.
    auto between = [](std::uint16_t id, const char* low, const char* high) {
        const char* name = SignalMapNet1().at(id).name;
        return std::strcmp(low, name) < 0 && std::strcmp(name, high) < 0;
    };
    EXPECT_TRUE(between(110, "APASrchingSftBtnSts", "APAVMR_NAvalIndOn"));
    for (std::uint16_t id = 3863; id <= 3867; ++id) {
        EXPECT_TRUE(between(id, "SPMP_SysPwrModeAuth", "SSID1P_LatAccelAuth")) << id;
    }
    for (std::uint16_t id = 4330; id <= 4344; ++id) {
        EXPECT_TRUE(between(id, "StrtModeElecSeltnIndReq", "SyncTmrVal")) << id;
    }
    EXPECT_TRUE(between(6713, "StrtModeElecSeltnIndReq", SignalMapNet1().at(4330).name));
    EXPECT_TRUE(between(6174, "VehOdoStrdDispVal_PCSM", SignalMapNet1().at(6175).name));
    EXPECT_TRUE(between(6175, SignalMapNet1().at(6174).name, "VehPtchAng"));
}

TEST(CatalogueRows, FamiliesKeepTheirLayouts) {
    const SignalMap& map = SignalMapNet1();
    // Searches only the signals a frame holds directly, so a member of a carried set gives -1, as
    // an unknown id does.
    auto frameOf = [](std::uint16_t id) {
        for (const auto& [frameId, frame] : FrameMapNet1()) {
            for (std::uint16_t s : frame.signalIds) {
                if (s == id) return frameId;
            }
        }
        return -1;
    };
    // Eight diagnostic slots of five rows: Name, Status, Pending, Unavailable, Denied.
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE("slot " + std::to_string(k));
        // Denied sits one id before Name, so slot 1 covers ids 949 to 953, with Name at bit 7 and
        // Denied at bit 47.
        const std::uint16_t name = static_cast<std::uint16_t>(950 + 5 * (k - 1));
        EXPECT_EQ(8 * k - 1, map.at(name).startBit);
        EXPECT_EQ(8 * k - 7, map.at(name + 2).startBit);  // Status
        EXPECT_EQ(8 * k - 6, map.at(name + 1).startBit);  // Pending
        EXPECT_EQ(8 * k - 8, map.at(name + 3).startBit);  // Unavailable
        EXPECT_EQ(48 - k, map.at(name - 1).startBit);     // Denied
    }
    // Numbered flags run down consecutive bits; three flags share bit 56 in three frames.
    const int fcaStart[] = {16, 31, 30, 29, 28, 27, 26};
    // After bit 16, the lowest of byte 2, the run continues at bit 31, the top of byte 3, by the
    // same step of 15 that BitsOf takes.
    for (int k = 0; k < 7; ++k) EXPECT_EQ(fcaStart[k], map.at(static_cast<std::uint16_t>(6660 + k)).startBit) << k;
    std::set<int> sharedFrames;
    for (const SignalDescriptor& row : SignalListNet1()) {
        // The prefix has 22 characters, so index 22 is the digit and index 23 must end the name.
        // The order of the tests keeps the last read inside the string.
        if (std::strncmp(row.name, "CustMdEVPedMpCstmAvFlg", 22) == 0 && row.name[22] >= '1' && row.name[22] <= '3' &&
            row.name[23] == '\0') {
            EXPECT_EQ(56, row.startBit) << row.name;
            sharedFrames.insert(frameOf(row.id));
        }
    }
    EXPECT_EQ(3u, sharedFrames.size());
    EXPECT_STREQ("DM6Pending", map.at(976).name);
    EXPECT_STREQ("DM6Denied", map.at(974).name);
    // In slot 6 Pending is at bit 8 * 6 - 6 = 42 and Denied at 48 - 6 = 42, so they cannot share a
    // frame.
    EXPECT_NE(frameOf(976), frameOf(974));
    // The rear-right seat rows repeat their right-front twins, id + 80.
    for (std::uint16_t id = 3449; id <= 3495; ++id) {
        // Ids 3449 to 3495 pair with 3369 to 3415, and names are compared after the two-letter
        // prefix.
        const SignalDescriptor& rear = map.at(id);
        const SignalDescriptor& front = map.at(static_cast<std::uint16_t>(id - 80));
        EXPECT_EQ(0, std::strncmp(rear.name, "RR", 2)) << rear.name;
        EXPECT_STREQ(front.name + 2, rear.name + 2);
        EXPECT_TRUE(rear.valueType == front.valueType && rear.startBit == front.startBit &&
                    rear.bitLength == front.bitLength && rear.minimum == front.minimum && rear.maximum == front.maximum)
            << rear.name;
    }
    struct Case {
        const char* name;
        std::int32_t minimum, maximum;
        std::uint64_t defaultValue;
    };
    const Case cases[] = {
        {"InfoPsngSysLng", -1073741824, 1073741823, 0}, {"ImsrvSndKeyAut", 0, 536870911, 0},
        {"GPSQM_PPSPstnDilutnPrcsn", 0, 1023, 1023},   {"InfoAuxBrightnessLvl", 0, 65535, 65530},
        {"InfoBklghtBrightnessLvl", 0, 65535, 65530},  {"RCMHSR_HptcStReqPuls", 0, 63, 0},
    };
    std::map<std::string, const SignalDescriptor*> byName;
    for (const SignalDescriptor& row : SignalListNet1()) byName[row.name] = &row;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // operator[] would insert a null pointer for an absent name and the next lines would
        // follow it, so presence is checked first.
        ASSERT_EQ(1u, byName.count(c.name));
        EXPECT_EQ(c.minimum, byName[c.name]->minimum);
        EXPECT_EQ(c.maximum, byName[c.name]->maximum);
        EXPECT_EQ(c.defaultValue, byName[c.name]->defaultValue);
    }
    // Second numbers that run along a family.
    const std::pair<const char*, int> second[] = {
        {"ADASIS_NAVILINK_BldUpFlg", 8222}, {"ADASIS_NAVILINK_SpdLmtPsdSpd", 8848},
        {"ADASIS_NAVILINK_SpdLmtRcmdSpd", 8240}, {"ASSLC_AudFdbkSnkLvl", 9748},
        {"ASSLC_VcSrcActOnMtx", 9758}, {"ASTC_DrvrFrtTctlLvl", 8218},
        {"ASTC_RRTctlLvl", 8221}, {"ASTC_AmpLwPwrSt", 9772},
        {"RPSU_Dy", 11788}, {"RPSU_Yr", 11795},
        {"ZALC_LRMtxSnkLvl", 10596}, {"ZALC_VcSrcActvOnRRMtx", 10612},
    };
    for (auto [name, number] : second) EXPECT_EQ(number, byName.at(name)->secondaryId) << name;
    EXPECT_EQ(63, byName.at("LIB1TempFlt")->invalidBit);
    // The comparison is exact, because these two rows hold neighbouring but different float
    // values.
    EXPECT_EQ(0.3921569f, byName["DrPstnLF"]->factor);
    EXPECT_EQ(0.39215687f, byName["DslExhFldLvlPct"]->factor);
    EXPECT_EQ(0.09765f, byName["RrBlw2Cmd"]->factor);
}

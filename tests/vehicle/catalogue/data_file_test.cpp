/*
 * Parses the tab-separated data files at run time and holds each row against the catalogue entry
 * with the same id. ReadTsv turns a file into rows keyed by column name, Num converts their cells,
 * and CheckSignals or the frame test looks up the descriptor and compares it. The row and entry
 * counts are compared as well, since a lookup per row cannot notice an extra entry in the map. The
 * build must define TALVO_CATALOGUE_DATA_DIR as the directory of the data files.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "vehicle/catalogue/FrameCatalogue.h"
#include "vehicle/catalogue/SignalCatalogue.h"

// The compiled tables hold every row of the data files, field for field, and
// every frame carries exactly the signals whose rows name it.

namespace {

// The first line that is neither blank nor a # comment names the columns. Cells beyond the header
// are dropped, and a short row lacks the missing keys, so a later at() throws and fails the test.
// A file that cannot be opened records a failure and yields no rows.
std::vector<std::map<std::string, std::string>> ReadTsv(const std::string& file) {
    std::ifstream in(std::string(TALVO_CATALOGUE_DATA_DIR) + "/" + file);
    EXPECT_TRUE(in.good()) << file;
    std::vector<std::map<std::string, std::string>> rows;
    std::string line;
    std::vector<std::string> header;
    auto split = [](const std::string& text) {
        std::vector<std::string> out;
        std::stringstream ss(text);
        std::string cell;
        while (std::getline(ss, cell, '\t')) out.push_back(cell);
        // getline gives no cell after a final tab, so "a\t" would split into one cell and the
        // empty last column would be missing from the row.
        if (!text.empty() && text.back() == '\t') out.emplace_back();
        return out;
    };
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (header.empty()) {
            header = split(line);
            continue;
        }
        auto cells = split(line);
        std::map<std::string, std::string> row;
        for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
        rows.push_back(row);
    }
    return rows;
}

// Base 0 accepts decimal and 0x forms, but a leading zero means octal: "010" is 8. An empty cell
// gives 0.
long long Num(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 0); }

void CheckSignals(const char* file, const SignalMap& map, const FrameMap& frames) {
    // Reverse index from signal id to frame id, built from signalIds only; members of carried sets
    // are not entered.
    std::map<std::uint16_t, int> frameOf;
    for (const auto& [id, frame] : frames) {
        for (std::uint16_t s : frame.signalIds) frameOf[s] = id;
    }
    const auto rows = ReadTsv(file);
    EXPECT_EQ(map.size(), rows.size()) << file;
    for (const auto& r : rows) {
        const auto id = static_cast<std::uint16_t>(Num(r.at("id")));
        auto it = map.find(id);
        ASSERT_NE(map.end(), it) << file << " id " << id;
        const SignalDescriptor& d = it->second;
        EXPECT_EQ(r.at("name"), d.name);
        EXPECT_EQ(Num(r.at("valueType")), d.valueType) << d.name;
        EXPECT_EQ(Num(r.at("typeQualifier")), d.typeQualifier) << d.name;
        EXPECT_EQ(Num(r.at("startBit")), d.startBit) << d.name;
        EXPECT_EQ(Num(r.at("bitLength")), d.bitLength) << d.name;
        EXPECT_EQ(Num(r.at("invalidBit")), d.invalidBit) << d.name;
        EXPECT_EQ(Num(r.at("secondStatusBit")), d.secondStatusBit) << d.name;
        EXPECT_EQ(Num(r.at("groupId")), d.groupId) << d.name;
        EXPECT_EQ(Num(r.at("extraFlag")), d.extraFlag) << d.name;
        EXPECT_EQ(static_cast<unsigned long long>(Num(r.at("defaultValue"))), d.defaultValue) << d.name;
        EXPECT_EQ(Num(r.at("minimum")), d.minimum) << d.name;
        EXPECT_EQ(Num(r.at("maximum")), d.maximum) << d.name;
        // Parsing straight to float rounds once, which the exact comparison relies on; going
        // through double could round twice.
        EXPECT_EQ(std::strtof(r.at("factor").c_str(), nullptr), d.factor) << d.name;
        EXPECT_EQ(std::strtof(r.at("offset").c_str(), nullptr), d.offset) << d.name;
        EXPECT_EQ(Num(r.at("secondaryId")), d.secondaryId) << d.name;
        EXPECT_EQ(Num(r.at("validitySignalId")), d.validitySignalId) << d.name;
        EXPECT_EQ(Num(r.at("maskSignalId")), d.maskSignalId) << d.name;
        const std::string& frame = r.at("frame");
        // count() leaves the index unchanged, whereas operator[] below inserts 0 for an id that no
        // frame lists, which then differs from any nonzero frame id.
        if (frame.empty()) {
            EXPECT_EQ(0u, frameOf.count(id)) << d.name;
        } else {
            EXPECT_EQ(Num(frame), frameOf[id]) << d.name;
        }
    }
}

}  // namespace

TEST(CatalogueData, SignalRowsAreCompiledFieldForField) {
    CheckSignals("signals_net1.tsv", SignalMapNet1(), FrameMapNet1());
    CheckSignals("signals_net2.tsv", SignalMapNet2(), FrameMapNet2());
}

TEST(CatalogueData, FrameRowsAreCompiledInListOrder) {
    // The middle value is the network flag: 1 selects network 1 and 0 selects network 2.
    for (auto [file, network, map] : {std::tuple{"frames_net1.tsv", 1, &FrameMapNet1()},
                                      std::tuple{"frames_net2.tsv", 0, &FrameMapNet2()}}) {
        const auto rows = ReadTsv(file);
        const auto order = FrameListOrder(static_cast<std::uint8_t>(network));
        // Must stop the test on a mismatch, because the loop indexes order by row number.
        ASSERT_EQ(rows.size(), order.size());
        EXPECT_EQ(rows.size(), map->size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int id = static_cast<int>(Num(rows[i].at("frameId")));
            EXPECT_EQ(id, order[i]);
            const FrameDescriptor& f = map->at(id);
            EXPECT_EQ(Num(rows[i].at("transmit")), f.transmit) << id;
            EXPECT_EQ(static_cast<unsigned long long>(Num(rows[i].at("byteLength"))), f.byteLength) << id;
        }
    }
}

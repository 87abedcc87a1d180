// The order file: what a stored order looks like byte for byte, and what the
// reader makes of damaged or unusual files.

#include "screens/virtual_controls/quick_controls/quick_controls_order.h"

#include <gtest/gtest.h>

#include "order_file.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using talvo::test::ReadOrderFile;
using talvo::test::WriteOrderFile;

using vz::csm::QuickControlsOrder;

TEST(QuickControlsOrderFile, ThirtyTwoCodesAreStoredUnderTheKeysAToZAndTheSixCharactersAfterIt) {
    talvo::test::ScopedTempDir dir;
    QuickControlsOrder order{1, 2, 37, 3, 4, 5, 38};
    for (std::uint8_t code = 6; code <= 30; ++code) order.push_back(code);
    ASSERT_TRUE(vz::csm::StoreQuickControlsOrder("QuickControls", order));

    std::string expected = "A=1,B=2,C=37,D=3,E=4,F=5,G=38,";
    for (int p = 7; p < 32; ++p) expected += std::string(1, static_cast<char>(65 + p)) + "=" + std::to_string(p - 1) + ",";
    EXPECT_EQ(ReadOrderFile(), expected);
    EXPECT_EQ(vz::csm::RestoreQuickControlsOrder("QuickControls"), order);
}

// The home stores its order at every hide: the same order again writes no
// file, but a file changed or removed since is written anew.
TEST(QuickControlsOrderFile, TheSameOrderAgainWritesNothingUnlessTheFileChanged) {
    talvo::test::ScopedTempDir dir;
    const QuickControlsOrder order{4, 2, 9};
    const auto inode = [] {
        struct stat seen {};
        return ::stat("QuickControls", &seen) == 0 ? seen.st_ino : 0;
    };
    ASSERT_TRUE(vz::csm::StoreQuickControlsOrder("QuickControls", order));
    const auto written = inode();
    ASSERT_NE(written, 0u);
    ASSERT_TRUE(vz::csm::StoreQuickControlsOrder("QuickControls", order));
    EXPECT_EQ(inode(), written);  // a store renames a new file over the old one
    EXPECT_EQ(ReadOrderFile(), "A=4,B=2,C=9,");

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"changed by someone else", [] { WriteOrderFile("A=7,"); }},
        {"removed", [] { std::remove("QuickControls"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        ASSERT_TRUE(vz::csm::StoreQuickControlsOrder("QuickControls", order));
        EXPECT_EQ(ReadOrderFile(), "A=4,B=2,C=9,");
    }
    ASSERT_TRUE(vz::csm::StoreQuickControlsOrder("QuickControls", {9, 4, 2}));
    EXPECT_EQ(ReadOrderFile(), "A=9,B=4,C=2,");
}

TEST(QuickControlsOrderFile, TheReaderTakesWholePairsOnlyAndNeverFails) {
    struct Case {
        const char* content;
        QuickControlsOrder order;
    };
    const Case cases[] = {
        {"B=5,A=7,", {7, 5}},         // key order, not file order
        {"A=3,A=9,", {3}},            // the first value of a key stays
        {"A=12,B=13", {12}},          // a last pair without "," is lost alone
        {"A=12,B,", {}},              // a damaged last pair empties the order
        {"A=12,,B=4,", {12, 4}},      // a damaged pair in the middle is skipped
        {"A=3, B=4,", {3}},           // only the first word counts
        {"A= 7,", {}},                // ... so "A=" alone is the last pair
        // A pair that is no position and tile code is dropped whole, never
        // read in part: digits before other text, codes past 255, a key of
        // more than one letter.
        {"A=7x,B=4,", {4}},
        {"A=300,B=-1,C=257,D=abc,E=07,F=9,", {9}},
        {"A=5,BB=6,a=7,", {5, 7}},
        {"", {}},
    };
    talvo::test::ScopedTempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        WriteOrderFile(c.content);
        EXPECT_EQ(vz::csm::RestoreQuickControlsOrder("QuickControls"), c.order);
    }
    std::remove("QuickControls");
    EXPECT_EQ(vz::csm::RestoreQuickControlsOrder("QuickControls"), QuickControlsOrder{});
}

// A file cut mid-pair, or holding pairs that are noise, is named once with
// its path and what is wrong, however often the home reads it; an empty
// file is an empty store and says nothing.
TEST(QuickControlsOrderFile, ADamagedFileIsNamedOnceWithItsPathAndAnEmptyOneSaysNothing) {
    talvo::test::ScopedTempDir dir;
    const std::string path = std::filesystem::absolute("QuickControls").string();
    const struct {
        const char* content;
        QuickControlsOrder order;
        std::vector<std::string> lines;
    } cases[] = {
        {"A=5,B=3,C=1", {5, 3},
         {"[PersistantData] To_Restore_File_Damaged: " + path + ": text after the last \",\" (a pair cut short) dropped"}},
        {"A=5,B=3,C=", {5, 3},
         {"[PersistantData] To_Restore_File_Damaged: " + path + ": text after the last \",\" (a pair cut short) dropped"}},
        {"A=5,B=1x,", {5},
         {"[ics_virtual_controls_controls_home] restoreOrder: " + path +
          ": pair B=1x is no position and tile code (0 to 255), dropped"}},
        {"", {}, {}},
        {" \n", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        WriteOrderFile(c.content);
        talvo::test::LogCapture log;
        EXPECT_EQ(vz::csm::RestoreQuickControlsOrder("QuickControls"), c.order);
        EXPECT_EQ(vz::csm::RestoreQuickControlsOrder("QuickControls"), c.order);
        EXPECT_EQ(log.lines(), c.lines);
    }
}

// A code that comes again keeps its first position: the repeats are
// dropped with one line, so no tile is drawn twice.
TEST(QuickControlsOrderFile, RepeatedCodesKeepTheirFirstPositionWithOneLine) {
    std::string thirtyTwoThrees;
    for (int p = 0; p < 32; ++p) thirtyTwoThrees += std::string(1, static_cast<char>(65 + p)) + "=3,";
    struct Case {
        std::string content;
        QuickControlsOrder order;
        const char* logged;
    };
    const Case cases[] = {
        {thirtyTwoThrees, {3}, "[ics_virtual_controls_controls_home] restoreOrder: repeated tile codes dropped, 31"},
        {"A=5,B=3,C=5,D=7,E=3,F=5,", {5, 3, 7},
         "[ics_virtual_controls_controls_home] restoreOrder: repeated tile codes dropped, 3"},
        {"A=3,B=4,C=3,", {3, 4},
         "[ics_virtual_controls_controls_home] restoreOrder: repeated tile codes dropped, 1"},
        {"A=5,B=3,C=7,", {5, 3, 7}, nullptr},
    };
    talvo::test::ScopedTempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        WriteOrderFile(c.content);
        talvo::test::LogCapture log;
        EXPECT_EQ(vz::csm::RestoreQuickControlsOrder("QuickControls"), c.order);
        EXPECT_EQ(log.countContaining("repeated tile codes"), c.logged != nullptr ? 1 : 0);
        if (c.logged != nullptr) { EXPECT_TRUE(log.contains(c.logged)); }
    }
}

// The next order stored replaces a file whose content the reader could not
// take whole (a damaged pair, codes that are none, a code twice, words after
// the first) only after the file is kept beside it.
TEST(QuickControlsOrderFile, AFileNotReadWholeIsKeptBeforeTheNextOrderReplacesIt) {
    std::string randomBytes(4096, '\0');
    for (std::size_t i = 0; i < randomBytes.size(); ++i) randomBytes[i] = static_cast<char>((i * 2654435761u) >> 7);
    const struct {
        std::string content;
        bool kept;
    } cases[] = {{randomBytes, true},   {"A=12,B=13", true},   {"A=12,B,", true},      {"A=7x,", true},
                 {"A=300,B=4,", true},  {"A=5,B=3,C=5,", true}, {"A=3, B=4,", true},  {"A=5,B=3,C=7,", false},
                 {"", false}};
    talvo::test::ScopedTempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content.substr(0, 40));
        std::remove("QuickControls.bak");
        WriteOrderFile(c.content);
        vz::csm::RestoreQuickControlsOrder("QuickControls");
        ASSERT_TRUE(vz::csm::StoreQuickControlsOrder("QuickControls", {9, 4, 2}));
        EXPECT_EQ(ReadOrderFile(), "A=9,B=4,C=2,");
        std::ifstream copy("QuickControls.bak", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), c.kept ? c.content : "");
    }
}

}  // namespace

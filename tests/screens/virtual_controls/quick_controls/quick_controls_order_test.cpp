// The order file: what a stored order looks like byte for byte, and what the
// reader makes of damaged or unusual files.

#include "screens/virtual_controls/quick_controls/quick_controls_order.h"

#include <gtest/gtest.h>

#include "order_file.h"

#include <fstream>
#include <iterator>
#include <string>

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

TEST(QuickControlsOrderFile, TheReaderKeepsItsQuirksAndNeverFails) {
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
        {"A=7x,", {7}},               // digits up to the first other character
        {"A=3, B=4,", {3}},           // only the first word counts
        {"A= 7,", {}},                // ... so "A=" alone is the last pair
        {"A=300,B=-1,C=257,D=abc,", {44, 255, 1, 0}},  // low 8 bits; no digits give 0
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

}  // namespace

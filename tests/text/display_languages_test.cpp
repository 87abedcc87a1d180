// The display-language table: which ids are served as themselves, what they
// map to, name texts and the keyboard's reverse walk.

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "text/display_languages.h"

namespace {

TEST(DisplayLanguages, TableAndSupportedList) {
    std::vector<std::uint32_t> ids;
    for (const auto& entry : DisplayLanguageTable()) ids.push_back(entry.first);
    const std::vector<std::uint32_t> expected = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                                 13, 14, 15, 16, 17, 19, 20, 21, 22, 23, 24, 25, 26,
                                                 27, 28, 29, 30, 31, 32, 35, 40, 41, 42, 43, 48, 99};
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(SupportedDisplayLanguages(),
              (std::vector<std::uint32_t>{0, 1, 2, 3, 6, 8, 12, 13, 14, 17, 23, 24, 25, 30, 31, 32, 42, 43}));
    // The supported languages reach exactly the catalogue languages with
    // complete data.
    std::vector<int> catalogue;
    for (std::uint32_t id : SupportedDisplayLanguages()) catalogue.push_back(CatalogueLanguageOf(id));
    EXPECT_EQ(catalogue, (std::vector<int>{8, 4, 20, 36, 26, 27, 21, 0, 41, 22, 32, 29, 37, 39, 15, 12, 17, 10}));
}

TEST(DisplayLanguages, UnsupportedIdsAreServedAsNorthAmericanEnglish) {
    struct Case {
        std::uint32_t id;
        int keyboard;
        int catalogue;
    };
    const Case cases[] = {
        {0, 0, 8},    {13, 13, 0}, {25, 25, 37}, {43, 48, 10},
        {4, 0, 8},    // in the table (French, 16) but not supported
        {16, 0, 8},   // Turkish: never served
        {99, 0, 8},   // in the table (keyboard 19, catalogue 7) but not supported
        {18, 0, 8},   // not in the table
        {0xFFFFFFFFu, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(KeyboardLanguageOf(c.id), c.keyboard);
        EXPECT_EQ(CatalogueLanguageOf(c.id), c.catalogue);
    }
}

TEST(DisplayLanguages, NameTexts) {
    const auto& names = DisplayLanguageNameTexts();
    EXPECT_EQ(names.size(), 36u);
    for (const auto& [id, text] : names) {
        EXPECT_NE(id, 42u);
        EXPECT_NE(id, 48u);
        EXPECT_NE(id, 99u);
        SetDisplayLanguageNameText(id, text);
    }
    EXPECT_EQ(DisplayLanguageNameTextOf(0), 9686);
    EXPECT_EQ(DisplayLanguageNameTextOf(43), 9694);
    EXPECT_EQ(DisplayLanguageNameTextOf(42), 0);  // Hebrew keeps no name text
    // Display id 4 has its own name text, but is served as display id 0.
    EXPECT_EQ(DisplayLanguageTable().at(4).nameTextIndex, 9677);
    EXPECT_EQ(DisplayLanguageNameTextOf(4), 9686);

    SetDisplayLanguageNameText(4, 1234);
    EXPECT_EQ(DisplayLanguageTable().at(4).nameTextIndex, 1234);
    EXPECT_EQ(DisplayLanguageNameTextOf(4), 9686);
    SetDisplayLanguageNameText(4, 9677);

    SetDisplayLanguageNameText(18, 1234);  // outside the table: ignored
    EXPECT_EQ(DisplayLanguageTable().size(), 39u);
    EXPECT_EQ(DisplayLanguageTable().count(18), 0u);
}

TEST(DisplayLanguages, KeyboardReverseWalkIsAscending) {
    EXPECT_EQ(DisplayLanguageOfKeyboard(48), 43u);  // not 48
    EXPECT_EQ(DisplayLanguageOfKeyboard(19), 19u);  // not 99
    EXPECT_EQ(DisplayLanguageOfKeyboard(7), 7u);
    EXPECT_EQ(DisplayLanguageOfKeyboard(1000), 0u);
}

}  // namespace

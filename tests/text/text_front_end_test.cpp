// The text front end over the compiled-in catalogue: rows and texts as the
// data gives them, the plural tables and the plural language's way to the
// renderer.

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/store/shared_bindables.h"
#include "support/fake_rhmi.h"
#include "text/display_languages.h"
#include "text/languages/languages.h"
#include "text/text_front_end.h"

namespace {

using talvo::test::FakeRhmi;

const std::vector<int> kCatalogueLanguages = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                              14, 15, 16, 17, 18, 19, 20, 21, 22, 26, 27, 28, 29,
                                              30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 41};

constexpr const char* kCharCount = "virtualcontrols_1_5_6_1_OptionCharCount_csm";
constexpr const char* kHours = "virtualcontrols_1_14_hours_csm";

class TextFrontEnd : public ::testing::Test {
protected:
    void SetUp() override {
        SetRhmiApi(&fake, false);
        fake.clearCalls();
    }
    void TearDown() override {
        SetPluralLanguage(8);
        DisplayLang.set(plix::LANG_ENGLISH_NORTH_AMERICA);
        SetRhmiApi(nullptr, false);
    }

    static std::string ExpectOutOfRange(void (*call)()) {
        try {
            call();
        } catch (const std::out_of_range& e) {
            return e.what();
        }
        return "no exception";
    }

    FakeRhmi fake;
};

TEST_F(TextFrontEnd, RowsOfEveryLanguageAreCompleteAndShareTheEmptyText) {
    std::vector<int> ids;
    for (const auto& [id, row] : CatalogueRows()) {
        ids.push_back(id);
        SCOPED_TRACE(id);
        ASSERT_EQ(row.size(), 18774u);
        for (std::size_t index = 0; index < row.size(); ++index) {
            const char* text = row[index];
            ASSERT_NE(text, nullptr) << index;
            if (*text == '\0') {
                ASSERT_EQ(text, CatalogueTextAt(0)) << index;
            }
        }
        EXPECT_STREQ(row[18773], "");
        EXPECT_EQ(row.at(18773), row[18773]);
    }
    EXPECT_EQ(ids, kCatalogueLanguages);
}

TEST_F(TextFrontEnd, TextsComeBackAsTheDataHoldsThem) {
    struct Case {
        int language;
        unsigned index;
        const char* text;
    };
    const Case cases[] = {
        {8, 3218, "HI"},
        {4, 3218, "HOCH"},
        {0, 3218, "مرتفع"},
        {1, 3218, "^HI^"},                                 // pseudo-translated: markers kept
        {1, 18692, "|min|"},                               // bar-wrapped
        {8, 17647, "%1$s is unavailable and can't be reset. Schedule service."},
        {8, 6650, "Use \\u00B0 for degrees"},              // a backslash, not an escape
        {8, 2843, "Press \xee\x84\xa4 to confirm"},         // private-use character U+E124
        {37, 18717, "^Alert\x7f\xe0\xb9\x81\xe0\xb8\x88\xe0\xb9\x89\xe0\xb8\x87\xe0\xb9\x80\xe0\xb8\x95\xe0\xb8\xb7"
                    "\xe0\xb8\xad\xe0\xb8\x99^"},            // DEL inside
        {8, 3942, "%1s"},
        {8, 8918, "Press %1$S"},
        {8, 17587, "%1$s% | %2$s mi"},
        {2, 2843, ""},                                     // reduced rows leave it empty
        {8, 18773, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.language) + "/" + std::to_string(c.index));
        EXPECT_STREQ(CatalogueText(c.language, c.index), c.text);
    }
    // Equal texts are stored once, within a row and across rows.
    const auto& rows = CatalogueRows();
    EXPECT_EQ(rows.at(8)[3151], rows.at(8)[17920]);  // "Off"
    EXPECT_EQ(rows.at(6)[3218], rows.at(8)[3218]);
    EXPECT_STREQ(CatalogueText(13, 3218), "");  // no language 13
}

// The English texts the screens fetch by index reach them through the front
// end: quick-control tile labels, home cards, card rows and options, smart-
// control rows (line breaks kept), camera and climate texts. Display
// language 0 and any unsupported one show them; a supported language without
// a text of its own at the slot shows the empty text.
TEST_F(TextFrontEnd, EnglishTextsOfTheScreensComeThroughTheFrontEnd) {
    struct Case {
        unsigned index;
        const char* english;
    };
    const Case cases[] = {
        {17332, "Child Safety Locks"},   {17379, "Power Assist Steps"},  {17361, "Passenger Airbag"},
        {17320, "Conversation Enhance"}, {17337, "HUD"},                 {18327, "Rear Control Lock"},
        {17392, "Universal\nRemotes"},   {18199, "One-Pedal\nDriving"},  {17710, "Off / Manual"},
        {17683, "Off"},                  {18373, "AUX 1"},               {17805, "Skewstep"},
        {9019, "Hitch"},                 {3190, "HEAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        for (plix::eLanguageType display : {plix::LANG_ENGLISH_NORTH_AMERICA, plix::LANG_FRENCH}) {
            DisplayLang.set(display);
            EXPECT_EQ(GetCatalogueText(c.index), c.english);
        }
    }
    // German words every text of the screens, the served languages without a
    // translation show them in English: no language leaves one empty.
    DisplayLang.set(plix::LANG_GERMAN);
    EXPECT_EQ(GetCatalogueText(17332), "Kindersicherung");
    EXPECT_EQ(GetCatalogueText(17392), "Universal-\nfernbedienungen");
    DisplayLang.set(plix::LANG_ITALIAN);
    EXPECT_EQ(GetCatalogueText(17392), "Universal\nRemotes");
    EXPECT_EQ(GetCatalogueText(17314), "Doors & Windows");
}

TEST_F(TextFrontEnd, IndexPastTheRowIsRefused) {
    EXPECT_EQ(ExpectOutOfRange([] { CatalogueRows().at(8).at(18774); }), "invalid array<T, N> subscript");
    EXPECT_EQ(ExpectOutOfRange([] { CatalogueText(8, 18774); }), "invalid array<T, N> subscript");
    EXPECT_EQ(ExpectOutOfRange([] { GetCatalogueText(std::numeric_limits<unsigned>::max()); }),
              "invalid array<T, N> subscript");
}

// A language switch as the HMI services make it: the display language's
// catalogue language goes to the renderer and the plural lookups.
TEST_F(TextFrontEnd, DisplayLanguageSwitchReachesTextsPluralsAndRenderer) {
    struct Step {
        plix::eLanguageType display;
        const char* high;
        const char* oneCharacter;
    };
    const Step steps[] = {
        {plix::LANG_ENGLISH_NORTH_AMERICA, "HI", "%1$s character"},
        {plix::LANG_ARABIC, "مرتفع", "%1$s حرف واحد"},
        {plix::LANG_FRENCH, "HI", "%1$s character"},  // served as display language 0
        {plix::LANG_SPANISH_LATIN_AMERICA, "ALTO", "%1$s carácter"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.display);
        DisplayLang.set(step.display);
        EXPECT_EQ(SetPluralLanguage(CatalogueLanguageOf(step.display)), 0);
        EXPECT_EQ(GetCatalogueText(3218), step.high);
        EXPECT_EQ(PluralText(kCharCount, 1), step.oneCharacter);
    }
    EXPECT_EQ(fake.callsTo("setLanguage"), (std::vector<std::string>{"8", "0", "8", "10"}));
}

// The catalogue texts the application shows by index: the climate texts, the
// language names, the outlets name, the remote's and the aux switches' default
// names and the diagonal-driving names.
std::vector<unsigned> IndicesTheApplicationUses() {
    std::vector<unsigned> indices = {3142, 3150, 3151, 3190, 3218, 3219, 17528, 17804, 17805, 17810, 18177};
    for (unsigned i = 9665; i <= 9705; ++i) indices.push_back(i);
    for (unsigned i = 18373; i <= 18378; ++i) indices.push_back(i);
    return indices;
}

TEST_F(TextFrontEnd, EachSupportedDisplayLanguageShowsItsOwnTextsAndAnyOtherEnglish) {
    struct Case {
        int display;
        int catalogue;
        const char* off;      // 3151
        const char* outlets;  // 17528
    };
    const Case supported[] = {
        {0, 8, "Off", "Power Outlets"},          {1, 4, "Aus", "Steckdosen"},
        {2, 20, "Spento", "Prese di corrente"},  {3, 36, "Av", "Eluttag"},
        {6, 26, "Uit", "Stopcontacten"},         {8, 27, "Av", "Strømuttak"},
        {12, 21, "オフ", "電源コンセント"},      {13, 0, "إيقاف", "مآخذ الطاقة"},
        {14, 41, "关", "电源插座"},              {17, 22, "끄기", "전원 콘센트"},
        {23, 32, "Выкл", "Розетки"},             {24, 29, "Desligado", "Tomadas"},
        {25, 37, "ปิด", "ปลั๊กไฟ"},                 {30, 39, "Вимк", "Розетки"},
        {31, 15, "Arrêt", "Prises de courant"},  {32, 12, "Apagado", "Tomas de corriente"},
        {42, 17, "כבוי", "שקעי חשמל \u200e(230V)\u200e"},           {43, 10, "Apagado", "Tomacorrientes"},
    };
    const std::vector<unsigned> indices = IndicesTheApplicationUses();
    for (const Case& c : supported) {
        SCOPED_TRACE(c.display);
        DisplayLang.set(static_cast<plix::eLanguageType>(c.display));
        EXPECT_EQ(GetCatalogueText(3151), c.off);
        EXPECT_EQ(GetCatalogueText(17528), c.outlets);
        for (unsigned index : indices) {
            SCOPED_TRACE(index);
            const std::string text = GetCatalogueText(index);
            EXPECT_EQ(text, CatalogueText(c.catalogue, index));
            ASSERT_FALSE(text.empty());
            EXPECT_NE(text.front(), '^');  // written in the language, not awaiting translation
        }
        if (c.catalogue != 8) {
            // Worded in the language itself, not in English.
            for (unsigned index : {9685u, 17804u, 17805u, 17810u, 18177u, 18373u, 18378u})
                EXPECT_NE(GetCatalogueText(index), CatalogueText(8, index)) << index;
        }
    }
    for (int display : {4, 7, 15, 16, 20, 22, 27, 28, 29, 35, 99, 18}) {
        SCOPED_TRACE(display);
        DisplayLang.set(static_cast<plix::eLanguageType>(display));
        for (unsigned index : indices) EXPECT_EQ(GetCatalogueText(index), CatalogueText(8, index)) << index;
    }
}

TEST_F(TextFrontEnd, PluralTextByCategory) {
    ASSERT_EQ(CurrentPluralLanguage(), 8);  // the start, restored after every test
    struct Case {
        const char* id;
        std::uint32_t category;
        const char* text;
    };
    const Case cases[] = {
        {kCharCount, 1, "%1$s character"},
        {kCharCount, 0, "%1$s characters"},
        {kCharCount, 5, "%1$s characters"},
        {kCharCount, 6, ""},
        {kCharCount, std::numeric_limits<std::uint32_t>::max(), ""},
        {"Virtualcontrols_1_5_6_1_OptionCharCount_csm", 1, ""},  // case matters
        {"virtualcontrols_1_5_6_1_OptionCharCount", 1, ""},
        {"phone_23_0Z_new_messages_number_csm", 1, "%1$s new message"},
        {"phone_23_0Z_new_messages_number_csm", 2, ""},  // an empty form, not "other"
        {"sxm_9_1_4_trialExpires2_csm", 1, "Trial ends in %1$s day"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + "/" + std::to_string(c.category));
        EXPECT_EQ(PluralText(c.id, c.category), c.text);
    }
}

TEST_F(TextFrontEnd, PluralLanguageWithoutTheTextOrWithoutATable) {
    // Language 1 has the reduced key set, which no display language selects.
    EXPECT_EQ(SetPluralLanguage(1), 0);
    EXPECT_EQ(PluralText(kHours, 1), "");
    EXPECT_EQ(PluralText(kCharCount, 1), "^%1$s character^");
    // No table at all: nothing found, nothing added.
    EXPECT_EQ(SetPluralLanguage(13), 0);
    EXPECT_EQ(CurrentPluralLanguage(), 13);
    EXPECT_EQ(PluralText(kCharCount, 1), "");
    EXPECT_EQ(PluralTables().count(13), 0u);
    EXPECT_EQ(PluralTables().size(), 37u);
}

TEST_F(TextFrontEnd, RefusedLanguageStaysCurrent) {
    fake.setResult("setLanguage", -1);
    EXPECT_EQ(SetPluralLanguage(4), -1);
    EXPECT_EQ(CurrentPluralLanguage(), 4);
    EXPECT_EQ(PluralText(kHours, 1), "%1$s Stunde");
    EXPECT_EQ(fake.callsTo("setLanguage"), std::vector<std::string>{"4"});
}

TEST_F(TextFrontEnd, PluralTablesCarryTheirLanguagesKeySets) {
    std::map<int, std::size_t> keySet;
#define CATALOGUE_LANGUAGE(id, name, keys) keySet[id] = keys;
#include "text/languages/catalogue_languages.def"
    const auto& tables = PluralTables();
    ASSERT_EQ(tables.size(), keySet.size());
    for (const auto& [id, table] : tables) {
        SCOPED_TRACE(id);
        EXPECT_EQ(table->size(), keySet.at(id));
        EXPECT_EQ(table->count("sxm_9_1_4_trialExpires2_csm"), keySet.at(id) == 107 ? 1u : 0u);
        EXPECT_EQ(table->count(kHours), keySet.at(id) == 71 ? 0u : 1u);
        const auto& phone = table->at("phone_23_0Z_new_messages_number_csm");
        for (std::size_t form : {0, 2, 3, 4}) EXPECT_EQ(phone[form], "");
        EXPECT_NE(phone[1], "");
        EXPECT_NE(phone[5], "");
    }
    // The registry refers to each language's own table.
    EXPECT_EQ(tables.at(37), &PluralTableOfLanguage37());
    EXPECT_EQ(&PluralTableOfLanguage37(), &PluralTableOfLanguage37());
}

TEST(PluralTableFromList, KeepsTheFirstEntryOfAnId) {
    const PluralEntry list[] = {
        {"a_csm", {"a0", "a1", "a2", "a3", "a4", "a5"}},
        {"b_csm", {"b0", "b1", "b2", "b3", "b4", "b5"}},
        {"b_csm", {"x", "x", "x", "x", "x", "x"}},
        {"c_csm", {"", "c1", "", "", "", "c5"}},
    };
    const PluralTable table = PluralTableFromList(std::begin(list), std::end(list));
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at("b_csm")[1], "b1");
    EXPECT_EQ(table.at("c_csm")[0], "");
    EXPECT_TRUE(PluralTableFromList(list, list).empty());
}

TEST(PluralTables, RacingFirstUsersGetOneRegistry) {
    std::vector<const void*> seen(4);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &PluralTables(); });
    for (auto& t : threads) t.join();
    for (const void* registry : seen) EXPECT_EQ(registry, &PluralTables());
}

}  // namespace

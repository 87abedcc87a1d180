// The crawl's judgements on records made up here as the crawl makes them: a
// key pad's key, and a row of its table of exceptions held to a state.

#include <gtest/gtest.h>

#include "sample_crawl_titles.h"

namespace {

using talvo::test::CrawlDigitKeyFault;
using talvo::test::CrawlRowStateHolds;

// A key of a key pad answers with its own digit: a cell it fills, or the
// whole entry sent and answered. A key after a wrong entry that only clears
// it shows no digit of its own.
TEST(SampleCrawlTitles, AKeyPadKeyAnswersWithACellItFills) {
    const std::string normal = "image 11/icn_radio_button_normal.png", filled = "image 11/icn_radio_button_selected.png",
                      wrong = "image 11/icn_error.png";
    const auto cells = [](std::vector<std::string> looks) {
        std::map<std::string, std::string> snapshot{{"6091 lbl_title", "text Enter PIN #ffffff"}};
        for (std::size_t i = 0; i < looks.size(); ++i)
            snapshot["6091 img_error_btn" + std::to_string(i + 1)] = looks[i];
        return snapshot;
    };
    struct Case {
        const char* name;
        std::string key, words;
        std::map<std::string, std::string> before, after;
        bool answered, faulty;
    };
    const std::vector<Case> cases = {
        {"the first digit", "img_keypad_bg8", "8", cells({normal, normal, normal, normal}),
         cells({filled, normal, normal, normal}), false, false},
        {"a new entry after a wrong one", "img_keypad_bg8", "8", cells({wrong, wrong, wrong, wrong}),
         cells({filled, normal, normal, normal}), false, false},
        {"the last digit sends the entry", "img_keypad_bg3", "3", cells({filled, filled, filled, normal}),
         cells({wrong, wrong, wrong, wrong}), true, false},
        {"a dead key clears the wrong entry alone", "img_keypad_bg8", "8", cells({wrong, wrong, wrong, wrong}),
         cells({normal, normal, normal, normal}), false, true},
        {"a dead key", "img_keypad_bg9", "9", cells({filled, normal, normal, normal}),
         cells({filled, normal, normal, normal}), false, true},
        {"not a key of the pad", "img_ptos_help", "Help", cells({normal}), cells({normal}), false, false},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        const std::string fault = CrawlDigitKeyFault("6091", one.key, one.words, one.before, one.after, one.answered, false);
        EXPECT_EQ(!fault.empty(), one.faulty) << fault;
        if (one.faulty) {
            EXPECT_NE(fault.find("the key " + one.words + " "), std::string::npos) << fault;
        }
    }
}

// A row held to a state ("~<widget>") excuses a tap's fault only while the
// row's screen drew the widget ("~!": while it did not).
TEST(SampleCrawlTitles, ARowHeldToAStateHoldsWhileItsWidgetIsDrawn) {
    const std::set<std::string> withNote = {"6091 img_ptos_help", "6091 choreography_9_1F_ForgotPINNote_csm"};
    const std::set<std::string> withoutNote = {"6091 img_ptos_help"};
    struct Case {
        const char* row;
        const std::set<std::string>* drawn;
        bool holds;
        const char* page;
    };
    const std::vector<Case> cases = {
        {"6091~choreography_9_1F_ForgotPINNote_csm", &withNote, true, "6091"},
        {"6091~choreography_9_1F_ForgotPINNote_csm", &withoutNote, false, "6091"},
        {"6091~!choreography_9_1F_ForgotPINNote_csm", &withoutNote, true, "6091"},
        {"6091~choreography_9_1F_ForgotPINNote_csm", nullptr, false, "6091"},
        {"8018@8010", nullptr, true, "8018@8010"},
        {"8018@8010~img_x", &withNote, false, "8018@8010"},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.row);
        std::string page;
        EXPECT_EQ(CrawlRowStateHolds(one.row, one.drawn, page), one.holds);
        EXPECT_EQ(page, one.page);
    }
}

}  // namespace

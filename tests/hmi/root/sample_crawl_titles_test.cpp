// The crawl's judgements on records made up here as the crawl makes them: a
// row of its table of exceptions held to a state.

#include <gtest/gtest.h>

#include "sample_crawl_titles.h"

namespace {

using talvo::test::CrawlRowStateHolds;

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

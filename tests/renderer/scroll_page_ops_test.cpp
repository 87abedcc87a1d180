// Scroll page operations on a built screen whose four pages are included
// screens: paging with its reports, taking pages out of the strip and back,
// the range, moving widgets into pages and the swipe threshold.

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "built_screens.h"
#include "support/wait_for.h"
#include "widgets/screen_widget.h"
#include "widgets/widget_callbacks.h"

namespace {

using talvo::test::Renderer;
using vz_widgets::ScrollPagingRecord;
using vz_widgets::ScrollPageWidget;

// Drives the scroll page through the renderer's operations, by widget name, and checks return
// codes, the widget's own state and the logged messages. Paging reports come by another way: the
// renderer calls a plain function for callback type 26, which copies the record into this
// process-wide list for the test to read. The fixture empties the list and registers the callback
// before it builds the screen. The operations number pages from 1, apart from configurePage, while
// the widget's own methods count from 0.
std::vector<ScrollPagingRecord>& Reports() {
    static std::vector<ScrollPagingRecord> reports;
    return reports;
}

// The type is checked before the cast, since data is untyped. The record is copied because the
// tests read it after the callback has returned.
void ReceivePaging(const char*, plix::RhmiCallbackType type, int, void* data) {
    if (type == 26 && data != nullptr) Reports().push_back(*static_cast<const ScrollPagingRecord*>(data));
}

QString Image(const QString& id) {
    return QStringLiteral("<ImageWidget><ID>%1</ID><Location><LocationX>5</LocationX><LocationY>6</LocationY>"
                          "</Location><Size><SizeW>10</SizeW><SizeH>10</SizeH></Size></ImageWidget>")
        .arg(id);
}

// An 800-pixel-wide scroll page "pages" of four pages P1 to P4, and an
// image "loose" beside it.
QString PagedScreen() {
    QString pages;
    for (int p = 1; p <= 4; ++p)
        pages += QStringLiteral("<PageWidget><ID>page_%1</ID><IncludeScreen>P%1</IncludeScreen>"
                                "<PageIndex>%2</PageIndex></PageWidget>")
                     .arg(p)
                     .arg(p - 1);
    return QStringLiteral("<ScrollPageWidget><ScrollPageID>pages</ScrollPageID><Location><LocationX>0</LocationX>"
                          "<LocationY>0</LocationY></Location><Size><SizeW>800</SizeW><SizeH>200</SizeH></Size>"
                          "<CircularScroll>0</CircularScroll>%1</ScrollPageWidget>")
               .arg(pages) +
           Image("loose");
}

class ScrollPageOpsTest : public talvo::test::BuiltScreensTest {
protected:
    // A failed ASSERT here keeps gtest from running the test body, so the tests use pages without
    // a null check and count on four pages.
    void SetUp() override {
        BuiltScreensTest::SetUp();
        Reports().clear();
        Renderer().registerCallback(26, &ReceivePaging);
        for (int p = 1; p <= 4; ++p) addIncluded(QStringLiteral("P%1").arg(p), Image(QStringLiteral("img%1").arg(p)));
        screen = build("S1", PagedScreen());
        pages = widget<ScrollPageWidget>(screen, "pages");
        ASSERT_NE(pages, nullptr);
        ASSERT_EQ(pages->pageCount(), 4);
    }
    // The callback goes before the base teardown, so nothing done there can add to the list.
    void TearDown() override {
        Renderer().registerCallback(26, nullptr);
        BuiltScreensTest::TearDown();
    }
    // Page offsets in page widths, of the pages in the strip.
    std::vector<int> offsets() const {
        // A page out of the strip gives -1. With 800-pixel pages, x 1600 gives 1600 / 800 = 2; the
        // division drops a remainder of a few pixels.
        std::vector<int> result;
        for (int p = 0; p < pages->pageCount(); ++p)
            result.push_back(pages->pageShown(p) ? pages->page(p)->x() / pages->width() : -1);
        return result;
    }

    RhmiWidget::Screen* screen = nullptr;
    ScrollPageWidget* pages = nullptr;
};

TEST_F(ScrollPageOpsTest, ShowsPagesAndReportsThemAtOnce) {
    ASSERT_EQ(Renderer().showPage("pages", 3, 0), 0);
    EXPECT_EQ(pages->currentPage(), 2);
    EXPECT_EQ(pages->pageStrip()->x(), -1600);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].pageCount, 4);
    EXPECT_EQ(Reports()[0].currentPage, 3);
    EXPECT_EQ(Reports()[0].previousPage, 2);
    EXPECT_EQ(Reports()[0].nextPage, 4);
    EXPECT_EQ(Reports()[0].state, 3);

    ASSERT_EQ(Renderer().showPage("pages", 1, 0), 0);
    EXPECT_EQ(pages->pageStrip()->x(), 0);
    EXPECT_EQ(Reports().back().currentPage, 1);

    // Animated: reported at once, the strip arrives when the animation ends.
    ASSERT_EQ(Renderer().setScrollPageScrollSpeed("pages", 40), 0);
    ASSERT_EQ(Renderer().showPage("pages", 2, 1), 0);
    EXPECT_EQ(Reports().back().currentPage, 2);
    // The wait runs updateRHMI on each try and asks for the end of the animation too, since the
    // position alone would not prove that it is over.
    EXPECT_TRUE(talvo::test::WaitFor([&] {
        Renderer().updateRHMI(0);
        return pages->pageStrip()->x() == -800 && !pages->animating();
    }));

    EXPECT_EQ(Renderer().showPage("pages", 5, 0), -1);
    EXPECT_EQ(Renderer().showPage("missing", 1, 0), -1);
    EXPECT_EQ(messages(), QStringList({"ERROR: Failed to showPage, pages", "ERROR: Failed to showPage, missing"}));
}

// A grid asks for a page count the scroll page refuses with every vehicle
// value it shows: the report and the caller's result are made in full the
// first time, then as a count at most every ten seconds.
TEST_F(ScrollPageOpsTest, RepeatedRefusalsAreFoldedWhateverTheRate) {
    using namespace std::chrono_literals;
    std::chrono::steady_clock::time_point now{};
    renderer::RhmiOperationFrame::setReportClock([&now] { return now; });
    // 25 s of refusals every 2 ms, and another page's once.
    for (int i = 0; i < 12500; ++i) {
        // Each pass makes two reports, one from setPageCount and one from inspectResult, and each
        // is folded on its own. The refusal at 0 s is written in full; the 5000th repeat comes at
        // 5000 * 2 ms = 10 s and is written as a count, the next 5000 at 20 s. The last 2499
        // repeats are not yet in the log when the loop ends.
        Renderer().inspectResult(Renderer().setPageCount("pages", 9), "setPageCount", "Failed");
        now += 2ms;
    }
    // Folding goes by the message with its widget name, so this first refusal for another widget
    // is written in full.
    EXPECT_EQ(Renderer().setPageCount("missing", 2), -1);
    const QStringList expected{
        "ERROR: Failed to SetPageCount, pages",
        "[setPageCount] Failed, -1",
        "ERROR: Failed to SetPageCount, pages (repeated 5000 more times)",
        "[setPageCount] Failed, -1 (repeated 5000 more times)",
        "ERROR: Failed to SetPageCount, pages (repeated 5000 more times)",
        "[setPageCount] Failed, -1 (repeated 5000 more times)",
        "ERROR: Failed to SetPageCount, missing",
    };
    EXPECT_EQ(messages(), expected);
    EXPECT_EQ(pages->lastPage(), 3);
    // The clock lambda refers to the local now, so it must be removed before the test returns, or
    // a later report would read a dead variable.
    renderer::RhmiOperationFrame::setReportClock(nullptr);
}

TEST_F(ScrollPageOpsTest, TakesPagesOutOfTheStripAndBack) {
    Renderer().showPage("pages", 3, 0);
    ASSERT_EQ(Renderer().hidePage("pages", 2), 0);
    // The pages behind the hidden one close the gap: page 3 goes from offset 2 to 1, page 4 from 3
    // to 2.
    EXPECT_EQ(offsets(), std::vector<int>({0, -1, 1, 2}));
    // The current page is an index into all pages, not a place in the strip, so hiding an earlier
    // page leaves it at 2.
    EXPECT_EQ(pages->currentPage(), 2);
    // configurePage counts from 0: page 1 is the page hidden as 2.
    ASSERT_EQ(Renderer().configurePage("pages", 1, 1), 0);
    EXPECT_EQ(offsets(), std::vector<int>({0, 1, 2, 3}));

    EXPECT_EQ(Renderer().hidePage("missing", 1), -1);
    EXPECT_EQ(Renderer().configurePage("missing", 0, 0), -1);
    EXPECT_EQ(messages(), QStringList({"ERROR: Failed to hidePage, missing",
                                       "ERROR: configurePage, Failed to find Scrollpagewidget \"missing\" in visible "
                                       "screens"}));
}

TEST_F(ScrollPageOpsTest, NarrowsTheRange) {
    ASSERT_EQ(Renderer().setPageCount("pages", 3), 0);
    EXPECT_EQ(pages->lastPage(), 2);
    EXPECT_EQ(Reports().back().pageCount, 3);
    EXPECT_EQ(Renderer().setPageCount("pages", 5), -1);
    EXPECT_EQ(pages->lastPage(), 2);

    Reports().clear();
    ASSERT_EQ(Renderer().setStartPage("pages", 3), 0);
    EXPECT_EQ(pages->firstPage(), 2);
    // The current page was index 0, which now lies before the range, so it moves to the new first
    // page. This one call gives two reports.
    EXPECT_EQ(pages->currentPage(), 2);
    EXPECT_EQ(Reports().size(), 2u);

    // The arguments are a start page and a count, not a first and last page: 2 and 3 cover pages 2
    // to 4, indexes 1 to 3, which widens the range again. 3 and 4 would need a page 6 and are
    // refused.
    ASSERT_EQ(Renderer().setPageRange("pages", 2, 3), 0);
    EXPECT_EQ(pages->firstPage(), 1);
    EXPECT_EQ(pages->lastPage(), 3);
    EXPECT_EQ(pages->currentPage(), 1);
    EXPECT_EQ(Renderer().setPageRange("pages", 3, 4), -1);
    EXPECT_EQ(messages(), QStringList({"ERROR: Failed to SetPageCount, pages", "ERROR: Failed to setPageRange, pages"}));
}

TEST_F(ScrollPageOpsTest, MovesWidgetsIntoPagesAndSetsSwiping) {
    QWidget* loose = screen->widgetsByName.value("loose");
    ASSERT_NE(loose, nullptr);
    // Kept to show that a call for page 0 returns 0 and yet moves nothing: a result of 0 does not
    // prove a move.
    QWidget* home = loose->parentWidget();
    EXPECT_EQ(Renderer().assignWidgetToPage("pages", "loose", 0), 0);  // no page 0: stays
    EXPECT_EQ(loose->parentWidget(), home);
    ASSERT_EQ(Renderer().assignWidgetToPage("pages", "loose", 2), 0);
    EXPECT_EQ(loose->parentWidget(), pages->page(1));
    EXPECT_EQ(loose->pos(), QPoint(5, 6));
    EXPECT_EQ(Renderer().assignWidgetToPage("pages", "nothing", 2), -1);

    ASSERT_EQ(Renderer().setScrollTransitionThreshold("pages", 25), 0);
    // The threshold is given in percent of the width: 25 percent of 800 pixels is 200. The refused
    // values 150 and -1 leave it there.
    EXPECT_EQ(pages->swipeThreshold(), 200);
    EXPECT_EQ(Renderer().setScrollTransitionThreshold("pages", 150), -1);
    EXPECT_EQ(Renderer().setScrollTransitionThreshold("pages", -1), -1);
    EXPECT_EQ(Renderer().setScrollTransitionThreshold("missing", 10), -1);
    EXPECT_EQ(pages->swipeThreshold(), 200);

    ASSERT_EQ(Renderer().setScrollPageCircularScroll("pages", 1), 0);
    EXPECT_TRUE(pages->circular());
    // The refused thresholds log nothing and show just in their return value.
    EXPECT_EQ(messages(), QStringList({"ERROR: Widget not found assignWidgetToPage, Failed to find \"nothing\" "
                                       "widget in any visible screen"}));
}

}  // namespace

// A focus left on a page while the scroll page shows another takes no input:
// Enter does not act on the covered page's control; the input goes to the
// page shown, whose own control takes it once its focus is back.
TEST_F(ScrollPageOpsTest, AFocusOnACoveredPageTakesNoInput) {
    Renderer().registerCallback(0, &talvo::test::CallbackRecorder::Receive);
    // Both tiles have tab position 1, 1, so the screen name given to setFocus picks between them,
    // and the text enter1 or enter2 tells which tile acted on input 137.
    const auto tile = [](int p) {
        return QStringLiteral("<ImageWidget><ID>tile%1</ID><Location><LocationX>5</LocationX><LocationY>6</LocationY>"
                              "</Location><Size><SizeW>10</SizeW><SizeH>10</SizeH></Size><TabOrder><TabV>1</TabV>"
                              "<TabH>1</TabH></TabOrder><InputWidgetMapping><UserInput>137</UserInput>"
                              "<WidgetCallback>enter%1</WidgetCallback></InputWidgetMapping></ImageWidget>")
            .arg(p);
    };
    for (int p = 1; p <= 2; ++p) addIncluded(QStringLiteral("Q%1").arg(p), tile(p));
    const QString grid = QStringLiteral(
        "<ScrollPageWidget><ScrollPageID>grid</ScrollPageID><Location><LocationX>0</LocationX><LocationY>0"
        "</LocationY></Location><Size><SizeW>800</SizeW><SizeH>200</SizeH></Size><CircularScroll>0</CircularScroll>"
        "<PageWidget><ID>grid_1</ID><IncludeScreen>Q1</IncludeScreen><PageIndex>0</PageIndex></PageWidget>"
        "<PageWidget><ID>grid_2</ID><IncludeScreen>Q2</IncludeScreen><PageIndex>1</PageIndex></PageWidget>"
        "</ScrollPageWidget>");
    RhmiWidget::Screen* home = build("S2", grid);
    home->includedScreens = QStringList{"Q1", "Q2"};
    std::size_t seen = 0;
    // Gives the callback texts since the previous call. Waiting callbacks are delivered first, or
    // they would be missed; seen then moves to the end, so an Enter is counted once.
    const auto entered = [&seen] {
        deliverCallbacks();
        QStringList texts;
        const auto calls = talvo::test::CallbackRecorder::of({0});
        for (std::size_t i = seen; i < calls.size(); ++i) texts << calls[i].text;
        seen = calls.size();
        return texts;
    };

    // The first page shown: its tile takes Enter.
    ASSERT_EQ(Renderer().setFocus("Q1", 1, 1), 0);
    EXPECT_EQ(Renderer().handleUserInput(137), 0);
    EXPECT_EQ(entered(), QStringList{"enter1"});

    // The second page shown, the focus still on the first page's tile.
    ASSERT_EQ(Renderer().showPage("grid", 2, 0), 0);
    ASSERT_EQ(Renderer().setFocus("Q1", 1, 1), 0);
    Renderer().handleUserInput(137);
    // Neither tile acts: this input moves the focus to screen Q2 but does not press tile2.
    EXPECT_EQ(entered(), QStringList{});
    EXPECT_EQ(Access::focusScreenName(Renderer()), "Q2");
    EXPECT_FALSE(widget<core_widget::Widget>(home, "tile1")->focus()) << "no frame is left on the covered page";
    EXPECT_TRUE(messages().contains("[handleUserInput] focus on the page Q1 that the page Q2 covers: the input goes "
                                    "to Q2, -1"));

    ASSERT_EQ(Renderer().setFocus("Q2", 1, 1), 0);
    EXPECT_EQ(Renderer().handleUserInput(137), 0);
    EXPECT_EQ(entered(), QStringList{"enter2"});
    Renderer().registerCallback(0, nullptr);
}

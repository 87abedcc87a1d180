/*
 * Drives a pager with mouse events and direct page requests, and checks where its pages lie and
 * what it reports. The fixture installs a raiser that stores each paging record, and build() then
 * makes a pager whose 300 pixel wide pages sit side by side on a strip. Bringing a page to the
 * front moves the strip to the left by that page's position. Drags and animated requests need
 * settle() before the strip's final place is checked. Page indexes in calls such as showPage()
 * start at 0, while the page numbers in the records start at 1.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <vector>

#include "widget_test_support.h"
#include "widgets/screen_widget.h"
#include "widgets/widget_callbacks.h"

namespace {

using talvo::test::SendMouse;
using vz_widgets::ScreenWidget;
using vz_widgets::ScrollPageWidget;
using vz_widgets::ScrollPagingRecord;

using Record = std::vector<int>;  // count, current, previous, next, state

class ScrollPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        vz_widgets::WidgetCallbackRaisers raisers;
        raisers.scrollPage = [this](const QString& id, ScrollPagingRecord* r) {
            ids << id;
            // The fields are copied during the call, so no test relies on the record pointer
            // afterwards.
            records.push_back({r->pageCount, r->currentPage, r->previousPage, r->nextPage, r->state});
        };
        vz_widgets::SetWidgetCallbackRaisers(raisers);
        parent.resize(300, 200);
    }
    // The raiser captures this fixture, and the pager is destroyed only after TearDown; clearing
    // the raisers keeps a late event from reaching a dead fixture.
    void TearDown() override { vz_widgets::SetWidgetCallbackRaisers({}); }

    void build(int pages, bool circular) {
        scroll = new ScrollPageWidget(&parent);
        scroll->setProperty("id", "pager");
        scroll->setProperty("CircularScroll", circular ? 1 : 0);
        scroll->resize(300, 200);
        for (int i = 0; i < pages; ++i) {
            auto* page = new ScreenWidget;
            page->setProperty("id", QString("page%1").arg(i));
            page->setGeometry(0, 0, 300, 200);
            scroll->addPage(page);
        }
        parent.show();
        // Drops what the set-up itself reported, so the records a test reads come from its own
        // actions. The ids are not cleared.
        records.clear();
    }

    // With equal positions no move is sent, which makes the gesture a plain click.
    void drag(int fromX, int toX) {
        SendMouse(scroll, QEvent::MouseButtonPress, QPoint(fromX, 100));
        if (toX != fromX) SendMouse(scroll, QEvent::MouseMove, QPoint(toX, 100));
        SendMouse(scroll, QEvent::MouseButtonRelease, QPoint(toX, 100));
    }

    // Waiting runs the event loop, which the animation needs to advance. A time-out after five
    // seconds gives false, hence the ASSERT_TRUE around the calls.
    bool settle() {
        return QTest::qWaitFor([this] { return !scroll->animating(); }, 5000);
    }

    QWidget parent;
    // Owned by parent through Qt's object tree; null until build() runs.
    ScrollPageWidget* scroll = nullptr;
    QStringList ids;
    std::vector<Record> records;
};

TEST_F(ScrollPageTest, DragBeyondTheThresholdPagesAndReportsWhenTheTimeLineEnds) {
    build(3, false);
    EXPECT_EQ(scroll->swipeThreshold(), 150);
    EXPECT_EQ(scroll->page(2)->pos(), QPoint(600, 0));
    drag(200, 20);  // 60 % of the width to the left
    // The current page changes on release, before the strip has finished moving.
    EXPECT_EQ(scroll->currentPage(), 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(records.back(), (Record{3, 2, 1, 3, 1}));
    EXPECT_EQ(ids.back(), "pager");
    EXPECT_EQ(scroll->pageStrip()->x(), -300);
    EXPECT_EQ(static_cast<ScreenWidget*>(scroll->page(1))->contentOffset(), QPoint(0, 0));

    drag(100, 100);  // no movement: state 2, same page
    EXPECT_EQ(records.back(), (Record{3, 2, 1, 3, 2}));

    scroll->showPage(0, false);
    drag(20, 200);  // to the right from the first page: stays
    ASSERT_TRUE(settle());
    EXPECT_EQ(scroll->currentPage(), 0);
    EXPECT_EQ(scroll->pageStrip()->x(), 0);
}

TEST_F(ScrollPageTest, CircularPagingWrapsThroughTheEdge) {
    build(4, true);
    drag(20, 200);  // to the right from page 0
    EXPECT_EQ(scroll->currentPage(), 3);
    ASSERT_TRUE(settle());
    EXPECT_EQ(records.back(), (Record{4, 4, 3, 1, 1}));

    scroll->showPage(0, false);
    EXPECT_EQ(scroll->pageStrip()->x(), 0);
    records.clear();
    scroll->setScrollSpeed(100);
    EXPECT_TRUE(scroll->showPage(3, true));  // one step down with the wrap, against three up
    // Wrap mode holds only while the strip moves: after settling it is off, and the strip lies at
    // the regular place of page 3, -3 x 300.
    EXPECT_TRUE(scroll->wrapMode());
    // Searched for instead of taken from the back, so its place among the request's records does
    // not matter.
    EXPECT_NE(std::find(records.begin(), records.end(), Record{4, 4, 3, 1, 3}), records.end());
    ASSERT_TRUE(settle());
    EXPECT_EQ(scroll->pageStrip()->x(), -900);
    EXPECT_FALSE(scroll->wrapMode());

    // Later animated requests move the strip again, and the pages' content
    // offsets with it: the page in front lies at the widget's origin.
    EXPECT_TRUE(scroll->showPage(2, true));
    ASSERT_TRUE(settle());
    EXPECT_EQ(scroll->pageStrip()->x(), -600);
    EXPECT_EQ(scroll->currentPage(), 2);
    for (int page = 0; page < 4; ++page)
        EXPECT_EQ(static_cast<ScreenWidget*>(scroll->page(page))->contentOffset(), QPoint(300 * page - 600, 0)) << page;
}

TEST_F(ScrollPageTest, HiddenPagesCloseTheGap) {
    build(3, false);
    scroll->configurePage(1, false);
    EXPECT_EQ(scroll->page(2)->pos(), QPoint(300, 0));
    EXPECT_FALSE(scroll->page(1)->isVisible());
    drag(200, 20);
    EXPECT_EQ(scroll->currentPage(), 2);
    ASSERT_TRUE(settle());
    // Hiding page 1 changes neither the count nor the numbering. The previous page skips number 2
    // and is 1; nothing follows page 3, so it is its own next page.
    EXPECT_EQ(records.back(), (Record{3, 3, 1, 3, 1}));

    scroll->configurePage(1, true);
    EXPECT_EQ(scroll->page(2)->pos(), QPoint(600, 0));
    EXPECT_EQ(scroll->pageStrip()->width(), 900);
}

TEST_F(ScrollPageTest, RequestsAndRange) {
    build(3, false);
    EXPECT_TRUE(scroll->showPage(2, false));
    EXPECT_TRUE(scroll->showPage(1, false));
    EXPECT_EQ(scroll->pageStrip()->x(), -300);
    EXPECT_FALSE(scroll->showPage(3, false));
    EXPECT_EQ(records.back(), (Record{3, 2, 1, 3, 3}));

    EXPECT_EQ(scroll->setPageCount(5), -1);
    // The argument acts as the index of the last page: 1 leaves two pages, and 5 is refused with
    // only three built.
    EXPECT_EQ(scroll->setPageCount(1), 0);
    EXPECT_EQ(scroll->lastPage(), 1);
    EXPECT_EQ(records.back(), (Record{2, 2, 1, 2, 3}));
    EXPECT_TRUE(scroll->setStartPage(0));
    EXPECT_EQ(records.back(), (Record{2, 1, 1, 2, 3}));

    QWidget extra;
    // The page number here starts at 1, so 2 means page(1). The local widget dies before the
    // fixture's parent and so leaves the object tree in time; the other order would delete it
    // twice.
    scroll->assignWidgetToPage(&extra, 2);
    EXPECT_EQ(extra.parentWidget(), scroll->page(1));
}

TEST_F(ScrollPageTest, SearchesEndWhenNoPageIsShown) {
    build(3, true);
    for (int i = 0; i < 3; ++i) scroll->configurePage(i, false);
    drag(200, 20);
    EXPECT_EQ(scroll->currentPage(), 0);
    // With circular paging and every page hidden, a search for a shown neighbour has nothing to
    // find. It must stop and give back the page it began from, index 1, reported as 2.
    const ScrollPagingRecord record = scroll->pagingRecord(1);
    EXPECT_EQ(record.previousPage, 2);
    EXPECT_EQ(record.nextPage, 2);
}

}  // namespace

/*
 * Checks how a list lays out, caches and paints the rows of a fake adapter. Layout can be read
 * back at once through the first row, the offset and the paint list, while backgrounds and
 * overlays are checked in grabbed images. Rows are cached as built elements, so a test that edits
 * rows already laid out drops them from the cache and reloads before it looks. Comparing element
 * pointers before and after a change shows whether an element was rebuilt or kept.
 */
#include "widgets/list_widget.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QWheelEvent>
#include <functional>

#include "list_fake_adapter.h"
#include "support/wait_for.h"
#include "widget_test_support.h"
#include "widgets/debug_highlight.h"
#include "widgets/resource_manager.h"

namespace {

using talvo::test::FakeListAdapter;
using talvo::test::Grab;
using talvo::test::Solid;
using talvo::test::MessageLog;
using vz_widgets::ListWidget;

// Both ends are included: Rows(0, 4) has five entries. If from is greater than to, the result is
// empty.
std::vector<std::uint32_t> Rows(std::uint32_t from, std::uint32_t to) {
    std::vector<std::uint32_t> rows;
    for (std::uint32_t r = from; r <= to; ++r) rows.push_back(r);
    return rows;
}

// A vertical list 100 x 200 px whose rows are 40 px high: five rows fit.
class ListWidgetTest : public ::testing::Test {
protected:
    // The rows have no elements yet, and nothing is painted. Returning the adapter lets a test set
    // a field in the same statement.
    FakeListAdapter* attach(std::size_t rows) {
        adapter = new FakeListAdapter(rows);
        adapter->rowNormal = Solid(QSize(100, 40), Qt::red);
        adapter->rowFocus = Solid(QSize(100, 40), Qt::green);
        // Sized before the adapter is set, so the first layout already works with the 200 px
        // height.
        list.resize(100, 200);
        list.setAdapter(adapter);
        return adapter;
    }

    ListWidget list;
    // Owned by the list once set, so it must not be used after the list is gone.
    FakeListAdapter* adapter = nullptr;
};

TEST_F(ListWidgetTest, PagingAndScrollingMoveTheFirstRowAndThePaintList) {
    // Watching starts before attach(), because the status is sent while the list takes its
    // adapter.
    QSignalSpy status(&list, &ListWidget::setScrollbarStatus);
    attach(20);
    ASSERT_EQ(status.count(), 1);
    // 20 rows of 40 px are 800 px in a 200 px view, so the list reports that it scrolls.
    EXPECT_TRUE(status.at(0).at(0).toBool());
    EXPECT_EQ(list.paintList(), Rows(0, 4));
    EXPECT_EQ(list.lastVisibleRow(), 4u);

    struct Step {
        const char* name;
        std::function<void()> action;
        std::uint32_t first;
        int offset;
        std::vector<std::uint32_t> painted;
    };
    // The steps run in order on one list, each starting where the one before left off. Rows 18 and
    // 19 fill only 80 px, so scrolling to 18 ends on row 14 moved up by 40 px: rows 15 to 19 are
    // in view and row 14 lies just above it, though it stays in the paint list. Scrolling to 15
    // fills the view exactly and needs no offset.
    const Step steps[] = {
        {"page forward", [&] { list.pageForward(); }, 5, 0, Rows(5, 9)},
        {"page backward", [&] { list.pageBackward(); }, 0, 0, Rows(0, 4)},
        // The rows ran out: the offset pulls earlier rows in to fill the view.
        {"scroll to 18", [&] { list.scrollToRow(18); }, 14, -40, Rows(14, 19)},
        {"scroll to 15", [&] { list.scrollToRow(15); }, 15, 0, Rows(15, 19)},
        // Without wrapping a page forward at the end keeps the last page.
        {"page forward at the end", [&] { list.pageForward(); }, 14, -40, Rows(14, 19)},
        {"initial row 0 refused", [&] { list.setInitialRowIndex(0); }, 14, -40, Rows(14, 19)},
        // The offset is kept, and a whole row of it moves on by one.
        {"initial row 3", [&] { list.setInitialRowIndex(3); }, 3, 0, Rows(3, 7)},
    };
    // The last step's numbers fit an initial row counted from one: 3 means row 2, the offset of
    // -40 left from before hides it whole, and the view starts at row 3 with offset 0. Counted
    // that way, 0 names no row.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.action();
        EXPECT_EQ(list.firstVisibleRow(), step.first);
        EXPECT_EQ(list.scrollOffset(), step.offset);
        EXPECT_EQ(list.paintList(), step.painted);
    }
}

TEST_F(ListWidgetTest, WrappingListsContinueWithRowZeroAndPageToTheStart) {
    attach(20);
    list.setWrapEnabled(true);
    list.scrollToRow(17);
    // Rows 17 to 19 take 120 px, and rows 0 and 1 fill the remaining 80.
    EXPECT_EQ(list.paintList(), (std::vector<std::uint32_t>{17, 18, 19, 0, 1}));
    list.scrollToRow(15);
    // Rows 15 to 19 fill the view, so the next page would begin at 20, past the last row, and
    // starts again at 0.
    list.pageForward();
    EXPECT_EQ(list.firstVisibleRow(), 0u);
    EXPECT_EQ(list.paintList(), Rows(0, 4));

    // One wheel notch up at the top steps back over the wrap point.
    QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent() delivers the event before it returns, so the new position can be checked right
    // away.
    QCoreApplication::sendEvent(&list, &wheel);
    EXPECT_EQ(list.firstVisibleRow(), 19u);
    EXPECT_EQ(list.scrollOffset(), 0);
    EXPECT_EQ(list.paintList(), (std::vector<std::uint32_t>{19, 0, 1, 2, 3}));
}

TEST_F(ListWidgetTest, ListsThatFitStayAtTheTopAndKeepTheirLatches) {
    // circular is set after the list has taken the adapter, so the reload below is what makes the
    // list read it.
    attach(3)->circular = true;
    list.reloadRows();
    EXPECT_TRUE(list.allRowsFit());
    EXPECT_FALSE(list.scrollable());
    // Three rows take 120 of 200 px, so there is nowhere to scroll to and both calls leave the
    // list at the top.
    list.scrollToRow(2);
    list.pageBackward();
    EXPECT_EQ(list.firstVisibleRow(), 0u);
    EXPECT_EQ(list.scrollOffset(), 0);

    // More rows later: wrapping stays off for good, the list now scrolls.
    QSignalSpy status(&list, &ListWidget::setScrollbarStatus);
    adapter->resizeRows(20);
    // Still true although 800 px no longer fit: once set, this flag does not follow the row count,
    // unlike scrollable().
    EXPECT_TRUE(list.allRowsFit());
    EXPECT_TRUE(list.scrollable());
    // With wrapping off, a page back from the top stays there instead of going to the end.
    list.pageBackward();
    EXPECT_EQ(list.firstVisibleRow(), 0u);
    EXPECT_EQ(list.scrollOffset(), 0);

    // Fewer rows again: the scroll bar keeps being told the list scrolls.
    adapter->resizeRows(2);
    // Created after the first layout, the spy counts one status for each resizeRows(); entry 1
    // belongs to the change to two rows.
    ASSERT_EQ(status.count(), 2);
    EXPECT_TRUE(status.at(1).at(0).toBool());

    adapter->resizeRows(0);
    EXPECT_TRUE(list.rowCache().empty());
    EXPECT_EQ(status.count(), 3);
}

TEST_F(ListWidgetTest, FocusRowShowsTheFocusBackground) {
    attach(20);
    list.setFocusRow(2);
    QImage image = Grab(&list);
    // y 100 is the middle of row 2, and y 20 below is the middle of row 0, which must keep the
    // normal background.
    EXPECT_EQ(image.pixel(50, 2 * 40 + 20), QColor(Qt::green).rgba());
    EXPECT_EQ(image.pixel(50, 20), QColor(Qt::red).rgba());
    list.setFocusRow(25);  // beyond the rows: nothing changes
    EXPECT_EQ(list.focusRow(), 2u);

    // A row that cannot take the focus is painted with the normal background, even though it was
    // made the focus row before.
    list.setRowFocusable(2, false);
    image = Grab(&list);
    EXPECT_EQ(image.pixel(50, 2 * 40 + 20), QColor(Qt::red).rgba());
}

// The knob's focus on the list: its focus row shows from the moment the list
// takes the focus, and goes with it.
TEST_F(ListWidgetTest, TheFocusRowShowsWhileTheListHasTheFocus) {
    attach(20);
    EXPECT_EQ(Grab(&list).pixel(50, 20), QColor(Qt::red).rgba());
    // No focus row was set in this test, yet row 0 turns green as soon as the list itself has the
    // focus.
    list.setFocused(true);
    EXPECT_TRUE(list.rowFocusShown());
    EXPECT_EQ(Grab(&list).pixel(50, 20), QColor(Qt::green).rgba());
    list.setFocused(false);
    EXPECT_FALSE(list.rowFocusShown());
    EXPECT_EQ(Grab(&list).pixel(50, 20), QColor(Qt::red).rgba());
}

TEST_F(ListWidgetTest, DebugOverlayTintsRowsAndNamesThem) {
    attach(20);
    const QImage plain = Grab(&list);
    SetDebugHighlightEnabled(true);
    const QImage overlay = Grab(&list);
    // The switch is global, so it is turned off right after the grab, before any check, and the
    // tests that follow paint without the overlay.
    SetDebugHighlightEnabled(false);
    // The tint covers the row; the centred "Row - 3/20" label draws over the
    // middle of row 2 only.
    EXPECT_NE(overlay.pixel(5, 85), plain.pixel(5, 85));
    int labelPixels = 0;
    // Row 2 covers y 80 to 119, so y 100 crosses its centred label. (5, 85) lies to the left of
    // the text and gives the plain tint; pixels that differ from it belong to the label.
    for (int x = 20; x < 80; ++x)
        if (overlay.pixel(x, 100) != overlay.pixel(5, 85)) ++labelPixels;
    EXPECT_GT(labelPixels, 0);
}

TEST_F(ListWidgetTest, EmptyElementRectanglesAreReportedAndLeftOut) {
    attach(20);
    FakeListAdapter::Element image;
    image.rect = QRect(0, 0, 10, 10);
    image.normal = Solid(QSize(10, 10), Qt::blue);
    FakeListAdapter::Element empty = image;
    empty.rect = QRect();
    // Row 7 is outside the first view of rows 0 to 4, so it has not been built yet and no cache
    // has to be dropped for this edit.
    adapter->rows[7].elements = {image, image, image, empty};
    MessageLog messages;
    list.scrollToRow(5);
    EXPECT_TRUE(messages.contains("Row Element Rect is null - Row 7 - Element 3"));
    // The empty element is skipped alone; the three others of its row are still built.
    EXPECT_EQ(list.rowCache().at(7).elements.size(), 3u);

    adapter->rows[8].elements = {image};
    adapter->rows[8].elements[0].type = 9;
    // Row 8 was built when the list scrolled to row 5, so without this the reload would go on
    // using its old elements.
    list.dropCachedRows({8});
    list.reloadRows();
    EXPECT_TRUE(messages.contains("Element not found - Failed to find elemet in ListWidget"));
}

// Pressed or framed by the knob's focus, an element keeps its own look under
// its focused picture: a frame (clear inside) shows the element's own state
// through it; an opaque focused picture covers it; an element without one
// looks the same focused.
TEST_F(ListWidgetTest, AFocusedElementKeepsItsOwnLookUnderItsFocusedPicture) {
    attach(20);
    QPixmap frame = Solid(QSize(10, 10), Qt::transparent);
    {
        // The block ends the painter before the pixmap is copied into the cases; a pixmap should
        // not be copied while a painter is active on it.
        QPainter painter(&frame);
        painter.fillRect(QRect(0, 0, 10, 2), Qt::yellow);
    }
    struct Case {
        const char* what;
        QPixmap focus;
        // inside is read at (5, 5) and edge at (5, 0). The frame is drawn in rows 0 and 1 only, so
        // just the edge point meets its yellow.
        QRgb inside, edge;
    } cases[] = {
        {"a frame", frame, QColor(Qt::blue).rgba(), QColor(Qt::yellow).rgba()},
        {"an opaque picture", Solid(QSize(10, 10), Qt::yellow), QColor(Qt::yellow).rgba(), QColor(Qt::yellow).rgba()},
        {"no focused picture", QPixmap(), QColor(Qt::blue).rgba(), QColor(Qt::blue).rgba()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeListAdapter::Element image;
        image.rect = QRect(0, 0, 10, 10);
        image.normal = Solid(QSize(10, 10), Qt::blue);
        image.focus = c.focus;
        adapter->rows[0].elements = {image};
        list.dropCachedRows({});
        list.reloadRows();
        const QImage focused = list.elementLook(0, 0, true).toImage();
        ASSERT_FALSE(focused.isNull());
        EXPECT_EQ(focused.pixel(5, 5), c.inside);
        EXPECT_EQ(focused.pixel(5, 0), c.edge);
        // The unfocused look must stay blue in all three cases, whatever the focused picture is.
        EXPECT_EQ(list.elementLook(0, 0, false).toImage().pixel(5, 5), QColor(Qt::blue).rgba());
    }
}

TEST_F(ListWidgetTest, ElementsRenderOpacityZOrderAndProgress) {
    attach(20);
    FakeListAdapter::Element image;
    image.rect = QRect(0, 0, 10, 10);
    image.normal = Solid(QSize(10, 10), Qt::blue);
    image.focus = Solid(QSize(10, 10), Qt::yellow);
    // Applies to the normal picture alone: half of 255 is about 128, while the focused picture is
    // expected at full alpha.
    image.opacity = 0.5;
    // The bar keeps z order 0, so it comes before the image in the cached row although the adapter
    // lists it second. index() still gives the adapter's number, 1.
    image.zOrder = 5;
    FakeListAdapter::Element bar;
    bar.type = 3;
    bar.id = "bar";
    bar.rect = QRect(20, 0, 50, 10);
    bar.track = Solid(QSize(50, 10), Qt::black);
    bar.fill = Solid(QSize(50, 10), Qt::white);
    for (std::uint32_t r = 0; r < 3; ++r) adapter->rows[r].elements = {image, bar};
    // Stops at the full bar: 150 fills all 50 px. As 150 fits in 8 bits, this is a limit at 100
    // and not the cut of the next line.
    adapter->rows[1].elements[1].progress = 150;
    adapter->rows[2].elements[1].progress = 300;  // only the low 8 bits count: 44
    // No row is named here, and rows 0 to 2 must all be rebuilt to show their new elements.
    list.dropCachedRows({});
    list.reloadRows();

    const auto& row0 = list.rowCache().at(0).elements;
    ASSERT_EQ(row0.size(), 2u);
    EXPECT_EQ(row0[0]->index(), 1u);  // lower z first
    const QImage normal = row0[1]->image(false).toImage();
    const QImage focused = row0[1]->image(true).toImage();
    EXPECT_NEAR(qAlpha(normal.pixel(5, 5)), 128, 2);
    EXPECT_EQ(qAlpha(focused.pixel(5, 5)), 255);

    // Counts white pixels along the middle of the 10 px high bar. The bar is 50 px wide, so each
    // percent is half a pixel: 44 gives 22.
    auto filled = [&](std::uint32_t row) {
        const QImage bar = list.rowCache().at(row).elements[0]->image(false).toImage();
        int white = 0;
        for (int x = 0; x < bar.width(); ++x)
            if (bar.pixel(x, 5) == QColor(Qt::white).rgba()) ++white;
        return white;
    };
    EXPECT_EQ(filled(0), 0);
    EXPECT_EQ(filled(1), 50);
    EXPECT_EQ(filled(2), 22);

    // The override rebuilds that one row; the others keep their elements.
    const ListWidget::ElementPtr untouched = list.rowCache().at(0).elements[0];
    list.setProgressValue(1, "bar", 40);
    EXPECT_EQ(filled(1), 20);
    EXPECT_EQ(list.rowCache().at(0).elements[0], untouched);
    // An id that the row does not have changes nothing, so the bar stays at the 20 px that 40
    // percent gave.
    list.setProgressValue(1, "other", 90);
    EXPECT_EQ(filled(1), 20);
}

TEST_F(ListWidgetTest, ActivityOverrideRunsTheIndicatorOfOneRow) {
    attach(20);
    FakeListAdapter::Element spinner;
    spinner.type = 2;
    spinner.id = "spin";
    spinner.rect = QRect(0, 0, 10, 10);
    spinner.frames = {Solid(QSize(10, 10), Qt::red), Solid(QSize(10, 10), Qt::green)};
    adapter->rows[1].elements = {spinner};
    adapter->rows[3].elements = {spinner};
    list.dropCachedRows({});
    list.reloadRows();
    // Looks the element up on each call, since starting the indicator may replace the elements of
    // its row. The cast gives null if the element is of another kind.
    auto activity = [&](std::uint32_t row) {
        return dynamic_cast<ListWidget::ActivityElement*>(list.rowCache().at(row).elements[0].get());
    };
    ASSERT_NE(activity(1), nullptr);
    const ListWidget::ElementPtr other = list.rowCache().at(3).elements[0];

    // The adapter's own period is 0, so the list needs this one before the indicator starts.
    list.setActivityPeriod(5);
    list.startActivityIndicator(1, "spin");
    // Frames advance by timer, which needs the event loop to run; 1 is the second of the two
    // frames.
    EXPECT_TRUE(talvo::test::WaitFor([&] {
        QCoreApplication::processEvents();
        return activity(1)->currentFrame() == 1;
    }));
    EXPECT_EQ(activity(3)->currentFrame(), 0);  // period 0: no timer
    // Row 3 has an element with the same id, but the call names row 1, so row 3 keeps the very
    // same element.
    EXPECT_EQ(list.rowCache().at(3).elements[0], other);
}

TEST_F(ListWidgetTest, ThresholdFiresOnceWhenItsRowIsPainted) {
    attach(20);
    QSignalSpy reached(&list, &ListWidget::thresholdLimitReached);
    // With 20 rows, painting rows 0 to 4 stays below the limit, and painting rows 15 to 19 reaches
    // it.
    list.setThreshold(3);
    Grab(&list);
    EXPECT_EQ(reached.count(), 0);
    list.scrollToRow(15);
    Grab(&list);
    // Stops here when the count is wrong, since the lines below read the first entry.
    ASSERT_EQ(reached.count(), 1);
    EXPECT_EQ(reached.at(0).at(0).toUInt(), 0u);
    EXPECT_EQ(reached.at(0).at(1).toUInt(), 4u);
    list.scrollToRow(0);
    Grab(&list);
    list.scrollToRow(15);
    Grab(&list);
    // Leaving the end and painting it again sends nothing more while the threshold is unchanged.
    EXPECT_EQ(reached.count(), 1);

    list.setThreshold(20);  // at the row count: never
    list.scrollToRow(0);
    Grab(&list);
    EXPECT_EQ(reached.count(), 1);
}

TEST_F(ListWidgetTest, HiddenRowsLeaveThePaintListAndComeBackAtItsEnd) {
    attach(20);
    // This call counts rows from one, so 2 hides row 1. The paint list shrinks to four rows; row 5
    // is not pulled in to fill the gap.
    list.setRowVisible(2, false);
    EXPECT_EQ(list.paintList(), (std::vector<std::uint32_t>{0, 2, 3, 4}));
    EXPECT_FALSE(list.rowCache().count(1));
    list.pageForward();
    // Paging builds the paint list anew, and the hidden row must stay out of it.
    list.pageBackward();
    EXPECT_EQ(list.paintList(), (std::vector<std::uint32_t>{0, 2, 3, 4}));
    list.setRowVisible(2, true);
    // Showing a row that is already shown must not add it a second time.
    list.setRowVisible(2, true);
    EXPECT_EQ(list.paintList(), (std::vector<std::uint32_t>{0, 2, 3, 4, 1}));
}

TEST_F(ListWidgetTest, ElementStateChangesRebuildOneElement) {
    attach(20);
    FakeListAdapter::Element image;
    image.rect = QRect(0, 0, 10, 10);
    image.normal = Solid(QSize(10, 10), Qt::blue);
    adapter->rows[0].elements = {image, image};
    adapter->rows[0].elements[1].rect = QRect(20, 0, 10, 10);
    list.dropCachedRows({});
    list.reloadRows();
    const ListWidget::ElementPtr kept = list.rowCache().at(0).elements[0];
    // Both elements started with the same picture, so the new colour tells the rebuilt one from
    // the kept one.
    adapter->rows[0].elements[1].normal = Solid(QSize(10, 10), Qt::yellow);
    // The adapter's data is changed before the signal is sent, because the list reads the element
    // again in response.
    adapter->changed(0, 1);
    EXPECT_EQ(list.rowCache().at(0).elements[0], kept);
    EXPECT_EQ(list.rowCache().at(0).elements[1]->image(false).toImage().pixel(5, 5), QColor(Qt::yellow).rgba());
    const QImage shown = Grab(&list);
    EXPECT_EQ(shown.pixel(5, 5), QColor(Qt::blue).rgba());
    // Element 1 covers x 20 to 29, so x 25 lies inside it.
    EXPECT_EQ(shown.pixel(25, 5), QColor(Qt::yellow).rgba());
    EXPECT_EQ(list.hasElement(0, ""), true);
    // The last row is 19; asking for row 20 gives false.
    EXPECT_EQ(list.hasElement(20, ""), false);
}

TEST_F(ListWidgetTest, LabelsDrawTheirTextAndAnswerLabelText) {
    attach(20);
    FakeListAdapter::Element label;
    label.type = 0;
    label.id = "title";
    label.rect = QRect(0, 0, 100, 40);
    label.style.text = "Hello";
    label.style.color = Qt::black;
    label.style.pixelSize = 20;
    label.style.alignment = Qt::AlignCenter;
    adapter->rows[0].elements = {label};
    list.dropCachedRows({});
    list.reloadRows();
    const QImage text = list.rowCache().at(0).elements[0]->image(false).toImage();
    int inked = 0;
    for (int x = 0; x < text.width(); ++x)
        for (int y = 0; y < text.height(); ++y)
            if (qAlpha(text.pixel(x, y)) > 0) ++inked;
    // The exact number of inked pixels depends on the font, so a low bound is enough to show that
    // text was drawn.
    EXPECT_GT(inked, 20);
    // labelText() counts rows from one: 1 is the adapter's row 0. Row 0 and an unknown id both
    // give an empty text.
    EXPECT_EQ(list.labelText(1, "title"), "Hello");
    EXPECT_EQ(list.labelText(0, "title"), "");
    EXPECT_EQ(list.labelText(1, "other"), "");
}

TEST_F(ListWidgetTest, LabelsRunRightToLeftOnlyInWrapAnywhereLanguagesThatAskForIt) {
    attach(20);
    FakeListAdapter::Element label;
    label.type = 0;
    label.rect = QRect(0, 0, 100, 40);
    label.style.text = "Hi";
    label.style.color = Qt::black;
    label.style.pixelSize = 20;
    label.style.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    label.style.direction = 1;
    adapter->rows[0].elements = {label};
    core_widget::ResourceManager* manager = core_widget::ResourceManager::defaultManager();
    // Saved and put back at the end, because the manager is shared and this fixture does not set a
    // language of its own.
    const std::int32_t language = manager->language();
    struct Case {
        std::int32_t language;
        bool inkOnTheRight;
    };
    // The style is the same for both: aligned left, direction 1. Only the language decides which
    // side the text is on.
    for (const Case& c : {Case{17, true}, Case{3, false}}) {
        SCOPED_TRACE(c.language);
        manager->setLanguage(c.language);
        // The label's picture is cached with its row, so it has to be built again in the new
        // language.
        list.dropCachedRows({});
        list.reloadRows();
        const QImage text = list.rowCache().at(0).elements[0]->image(false).toImage();
        int left = 0, right = 0;
        for (int x = 0; x < text.width(); ++x)
            for (int y = 0; y < text.height(); ++y)
                if (qAlpha(text.pixel(x, y)) > 0) ++(x < 50 ? left : right);
        // "Hi" at 20 px is much narrower than the 100 px label, so its ink lies mostly in one
        // half, split at x 50.
        EXPECT_EQ(right > left, c.inkOnTheRight);
    }
    manager->setLanguage(language);
}

TEST(ListWidgetOwnershipTest, TheListDeletesItsAdapterButNotAReplacedOne) {
    // A QPointer turns null when its object is deleted, which lets the test see what the list did
    // with each adapter.
    QPointer<FakeListAdapter> first = new FakeListAdapter(3);
    QPointer<FakeListAdapter> second = new FakeListAdapter(3);
    {
        ListWidget list;
        list.setAdapter(first);
        list.setAdapter(second);
        // Setting the adapter also gives it a pointer back to its list.
        EXPECT_EQ(second->listWidget, &list);
    }
    EXPECT_TRUE(second.isNull());
    ASSERT_FALSE(first.isNull());
    // A replaced adapter belongs to the caller again, so the test deletes it; the ASSERT above
    // makes sure it still exists.
    delete first.data();
}

}  // namespace

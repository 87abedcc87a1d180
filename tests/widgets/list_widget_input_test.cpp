/*
 * Sends mouse and wheel events to a list and checks what it reports and where it ends up. The
 * fixture writes the list's signals as short strings into one list of events, so a test can
 * compare both their content and their order. Pointer events are resolved against the positions
 * recorded at the last paint, so a test that changes what is shown has to grab the list again
 * before it relies on them.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStringList>
#include <QWheelEvent>

#include "list_fake_adapter.h"
#include "support/wait_for.h"
#include "widget_test_support.h"
#include "widgets/list_widget.h"

namespace {

using talvo::test::FakeListAdapter;
using talvo::test::Grab;
using talvo::test::Solid;
using talvo::test::MessageLog;
using talvo::test::SendMouse;
using vz_widgets::ListWidget;

// A vertical list 100 px wide whose rows (40 px unless given) each carry a
// button image at (60, 0, 20, 20) with the context "play".
class ListInputTest : public ::testing::Test {
protected:
    void attach(std::size_t rows, int height = 200, int rowSize = 40) {
        // Not deleted by the fixture: the list deletes the adapter it holds when it is destroyed.
        adapter = new FakeListAdapter(rows, rowSize);
        adapter->rowNormal = Solid(QSize(100, rowSize), Qt::red);
        FakeListAdapter::Element button;
        button.id = "btn";
        button.context = "play";
        button.rect = QRect(60, 0, 20, 20);
        button.normal = Solid(QSize(20, 20), Qt::blue);
        // Each row gets its own copy of the button, so a test can change one row without touching
        // the others.
        for (auto& row : adapter->rows) row.elements = {button};
        list.resize(100, height);
        list.setAdapter(adapter);
        // Connected after setAdapter(), so signals sent while the list takes the adapter are not
        // in events. A second attach() in one test would connect again and record each signal
        // twice.
        connect();
        Grab(&list);  // records where rows and elements are
    }

    void connect() {
        QObject::connect(&list, &ListWidget::rowSelected, [this](uint32_t row) { events << QString("row %1").arg(row); });
        QObject::connect(&list, &ListWidget::elementSelected, [this](uint32_t row, QString id, QString context) {
            events << QString("element %1 %2 %3").arg(row).arg(id, context);
        });
        QObject::connect(&list, &ListWidget::getIndex, [this](uint32_t row) { events << QString("index %1").arg(row); });
        QObject::connect(&list, &ListWidget::rowDragged,
                         [this](uint32_t from, uint32_t to) { events << QString("dragged %1 %2").arg(from).arg(to); });
    }

    // Press at the first point, move through the others, release at the last.
    void gesture(const std::vector<QPoint>& points) {
        // At least one point is needed. With a single point no move is sent, which makes the
        // gesture a tap.
        SendMouse(&list, QEvent::MouseButtonPress, points.front());
        for (std::size_t i = 1; i < points.size(); ++i) SendMouse(&list, QEvent::MouseMove, points[i]);
        SendMouse(&list, QEvent::MouseButtonRelease, points.back());
    }

    void wheel(int delta) {
        // Qt counts wheel angles in eighths of a degree: a delta of 120 is 15 degrees, one notch
        // of a common mouse wheel.
        QWheelEvent event(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&list, &event);
    }

    ListWidget list;
    FakeListAdapter* adapter = nullptr;
    QStringList events;
};

TEST_F(ListInputTest, TapsSelectRowsAndElementsThenReportTheFirstRow) {
    attach(20);
    gesture({{20, 60}});
    gesture({{70, 50}});
    // Both taps land in row 1, which covers y 40 to 79. (70, 50) is inside its button, x 60 to 79
    // and y 40 to 59, and selects the element without selecting the row as well. The index is the
    // first visible row, 0, not the tapped one.
    EXPECT_EQ(events, (QStringList{"row 1", "index 0", "element 1 btn play", "index 0"}));
    // The row count, 20, stands for no focus row.
    EXPECT_EQ(list.focusRow(), 20u);  // the press state is cleared
}

TEST_F(ListInputTest, OneLargeMoveStepCancelsThePressManySmallOnesDoNot) {
    attach(20);
    // The pointer returns to where it was pressed, so the distance at the release is 0 and only
    // the size of a step can have cancelled the press.
    gesture({{20, 60}, {50, 60}, {20, 60}});  // one step of 30 px
    EXPECT_EQ(events, (QStringList{"index 0"}));
    events.clear();
    // Ten steps of 10 px there and back again.
    std::vector<QPoint> points{{20, 60}};
    // The pointer gets 50 px away from the press, further than the single 30 px step that
    // cancelled it, yet the row is still selected.
    for (int x = 30; x <= 70; x += 10) points.push_back({x, 60});
    for (int x = 60; x >= 20; x -= 10) points.push_back({x, 60});
    gesture(points);
    EXPECT_EQ(events, (QStringList{"row 1", "index 0"}));
}

TEST_F(ListInputTest, ReleasesSnapToTheNearestRowBoundary) {
    struct Case {
        int move;
        int snapped;
    };
    // Half a row is 40 px. A move of 30 falls back to 0 and one of 50 goes on to a full row, -80;
    // exactly 40 lies between the two and stays. All three are below half the 200 px view, so none
    // is a flick.
    const Case cases[] = {{-30, 0}, {-50, -80}, {-40, -40}};
    attach(20, 200, 80);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        // Clears the offset left by the previous case, which the next gesture would otherwise add
        // to.
        list.scrollToRow(0);
        events.clear();
        gesture({{20, 100}, {20, 100 + c.move / 2}, {20, 100 + c.move}});
        EXPECT_EQ(list.scrollOffset(), c.snapped);
        EXPECT_EQ(events.back(), "index 0");
    }
}

TEST_F(ListInputTest, FlicksNeitherSelectNorSnap) {
    attach(20);
    std::vector<QPoint> points{{20, 180}};
    for (int y = 160; y >= 60; y -= 20) points.push_back({20, y});  // 120 px, beyond half the view
    gesture(points);
    EXPECT_TRUE(events.isEmpty());
    // 120 px of travel over rows of 40 px is three rows. Not even the index is reported after a
    // flick.
    EXPECT_EQ(list.firstVisibleRow(), 3u);
}

TEST_F(ListInputTest, WheelNotchesScrollOneRow) {
    attach(20);
    list.scrollToRow(5);
    // A negative delta moves towards later rows.
    wheel(-120);
    EXPECT_EQ(list.firstVisibleRow(), 6u);
    wheel(60);  // 7.5 degrees round up to one step
    EXPECT_EQ(list.firstVisibleRow(), 5u);
    wheel(20);  // 2.5 degrees: 3, and 3 / 15 rounds to no step
    EXPECT_EQ(list.firstVisibleRow(), 5u);
    EXPECT_EQ(list.scrollOffset(), 0);
}

TEST_F(ListInputTest, OnlyAHorizontalMoveBeyondTheThresholdSwipesARowAway) {
    attach(20);
    adapter->swipeEnabled = true;
    MessageLog messages;
    // 5 px across in all, too little for a swipe.
    gesture({{20, 60}, {23, 62}, {25, 62}});  // a wobbling tap
    EXPECT_TRUE(list.swipedRows().empty());
    gesture({{20, 60}, {40, 60}, {60, 61}});
    EXPECT_TRUE(messages.contains("swipe right"));
    EXPECT_EQ(list.swipedRows(), (std::set<std::uint32_t>{1}));
    list.reloadRows();
    EXPECT_EQ(list.swipedRows(), (std::set<std::uint32_t>{1}));
    // The rows below move up into its place.
    EXPECT_EQ(list.hits().count(1), 1u);
    Grab(&list);
    EXPECT_EQ(list.hits().count(1), 0u);
    // Row 2 now starts at 40, where row 1 was.
    EXPECT_EQ(list.hits().at(2).rect.top(), 40);
}

TEST_F(ListInputTest, ALongPressThenADragMovesTheRow) {
    // Ten rows of 40 px fill the 400 px exactly, so both the source and the target are in view
    // without scrolling.
    attach(10, 400);
    adapter->dragEnabled = true;
    adapter->rowFocus = Solid(QSize(100, 40), Qt::green);  // the drag image
    for (auto& row : adapter->rows) row.elements[0].longPress = true;
    Grab(&list);  // the draggable paint records the drag targets
    // y is 210, inside row 5 (200 to 239) and inside its button, whose long press starts the drag.
    SendMouse(&list, QEvent::MouseButtonPress, {70, 5 * 40 + 10});
    // The press turns into a drag only after some time, so events are processed while waiting.
    // Without a drag the steps below would mean nothing, hence the ASSERT.
    ASSERT_TRUE(talvo::test::WaitFor([&] {
        QCoreApplication::processEvents();
        return list.dragging();
    }));
    SendMouse(&list, QEvent::MouseMove, {70, 150});
    // A drag in progress paints the dragged row at the pointer.
    EXPECT_EQ(Grab(&list).pixel(75, 155), QColor(Qt::green).rgba());
    // y 100 lies in row 2, which covers 80 to 119, so row 5 is dropped there.
    SendMouse(&list, QEvent::MouseButtonRelease, {70, 100});
    EXPECT_TRUE(events.contains("dragged 5 2"));
    // Maps a place in the list to the adapter's row. Row 5 takes place 2, and rows 2, 3 and 4 each
    // move down one to places 3, 4 and 5; the adapter's own rows keep their order.
    const auto& order = list.displayOrder();
    EXPECT_EQ(order.at(2), 5u);
    EXPECT_EQ(order.at(3), 2u);
    EXPECT_EQ(order.at(4), 3u);
    EXPECT_EQ(order.at(5), 4u);
    Grab(&list);
    EXPECT_FALSE(list.dragging());
}

}  // namespace

#include "widgets/scroll_bar_widget.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>

#include "list_fake_adapter.h"
#include "support/wait_for.h"
#include "widget_test_support.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"
#include "widgets/list_widget.h"
#include "widgets/resource_manager.h"

namespace {

using talvo::test::SendMouse;
using vz_widgets::ImageWidget;
using vz_widgets::LabelWidget;
using vz_widgets::ScrollBarWidget;

// A bar of 20 x 340: start arrow at the top, a 300 pixel track (and thumb
// image) from y 20, end arrow at the bottom; its label shows 10 lines.
struct Bar {
    Bar() {
        bar.resize(20, 340);
        addPart(ScrollBarWidget::StartArrow, QRect(0, 0, 20, 20));
        addPart(ScrollBarWidget::Track, QRect(0, 20, 20, 300));
        thumb = addPart(ScrollBarWidget::Thumb, QRect(0, 20, 20, 300));
        thumb->setProperty("Scaling", 1);
        thumb->setProperty("MinimumSize", 40);
        addPart(ScrollBarWidget::EndArrow, QRect(0, 320, 20, 20));
        label.resize(200, 10 * QFontMetrics(label.resourceManager()->font(TextStyle())).height());
        bar.setLabelTarget(&label);
    }

    ImageWidget* addPart(int type, QRect geometry) {
        auto* part = new ImageWidget(&bar);
        part->setGeometry(geometry);
        part->setProperty("ScrollType", type);
        bar.setPart(type, part);
        return part;
    }

    void setLines(int count) {
        QVector<QString> lines;
        for (int i = 0; i < count; ++i) lines << QString("line %1\n").arg(i);
        label.setScrollLines(lines);
        label.scrollToLine(0);
    }

    void press(QPoint at) { SendMouse(&bar, QEvent::MouseButtonPress, at); }
    void release(QPoint at) { SendMouse(&bar, QEvent::MouseButtonRelease, at); }

    ScrollBarWidget bar;
    LabelWidget label;
    ImageWidget* thumb = nullptr;
};

class ScrollBarTest : public ::testing::Test, public Bar {};

TEST_F(ScrollBarTest, ThumbFollowsTheVisibleShareOnceAndTheTargetsPosition) {
    struct Case {
        int lines;
        int height;
    };
    for (const Case& c : {Case{30, 100}, Case{300, 40}}) {
        SCOPED_TRACE(c.lines);
        Bar fresh;
        fresh.setLines(c.lines);
        ASSERT_EQ(fresh.label.lastVisibleLine(), 9);
        fresh.bar.setThumbPosition(0);
        EXPECT_TRUE(fresh.bar.laidOut());
        EXPECT_EQ(fresh.thumb->height(), c.height);
        EXPECT_EQ(fresh.thumb->pos(), QPoint(0, 20));
    }

    setLines(30);
    bar.setThumbPosition(3);
    EXPECT_EQ(thumb->height(), 100);
    EXPECT_EQ(thumb->pos(), QPoint(0, 45));  // 3 x (300 - 50) / 30 + 20
    // Laid out once: more lines do not resize the thumb.
    setLines(300);
    bar.setThumbPosition(0);
    EXPECT_EQ(thumb->height(), 100);
    EXPECT_EQ(thumb->pos(), QPoint(0, 20));
    // With the last line in view the thumb sits at the bottom of the track.
    setLines(30);
    label.scrollToLine(20);
    ASSERT_EQ(label.lastVisibleLine(), 29);
    bar.setThumbPosition(1);
    EXPECT_EQ(thumb->pos(), QPoint(0, 220));
}

TEST_F(ScrollBarTest, TrackPressesAndDragsJumpToTheProportionalLine) {
    setLines(30);
    struct Case {
        int y;
        int line;
    };
    // 10 pixels per line; a point goes to the line before its own.
    const Case cases[] = {{125, 9}, {25, 0}, {215, 18}, {60, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        press(QPoint(5, c.y));
        EXPECT_EQ(label.firstVisibleLine(), c.line);
        release(QPoint(5, c.y));
    }
    SendMouse(&bar, QEvent::MouseMove, QPoint(5, 95));
    EXPECT_EQ(label.firstVisibleLine(), 6);
    SendMouse(&bar, QEvent::MouseMove, QPoint(5, 335));  // off the track
    EXPECT_EQ(label.firstVisibleLine(), 6);
}

TEST_F(ScrollBarTest, ArrowsStepOncePerPressAndShowTheirFocus) {
    setLines(30);
    auto* endArrow = static_cast<ImageWidget*>(bar.parts().value(ScrollBarWidget::EndArrow));
    press(QPoint(5, 330));
    EXPECT_EQ(label.firstVisibleLine(), 1);
    EXPECT_TRUE(endArrow->focus());
    release(QPoint(5, 330));
    EXPECT_FALSE(endArrow->focus());
    press(QPoint(5, 330));
    press(QPoint(5, 5));
    EXPECT_EQ(label.firstVisibleLine(), 1);

    // A label without lines never lays the bar out, but its arrows still step it.
    Bar empty;
    empty.press(QPoint(5, 330));
    empty.bar.setThumbPosition(4);
    EXPECT_FALSE(empty.bar.laidOut());
    EXPECT_EQ(empty.thumb->pos(), QPoint(0, 20));
}

TEST_F(ScrollBarTest, AutoRepeatStepsWhileHeldAndOnceMoreAfterAnyRelease) {
    setLines(30);
    bar.setAutoRepeatInterval(10);
    const auto pump = [](auto condition) {
        return talvo::test::WaitFor([&] {
            QCoreApplication::processEvents();
            return condition();
        });
    };
    press(QPoint(5, 330));
    EXPECT_EQ(label.firstVisibleLine(), 0);  // the first step comes one interval later
    ASSERT_TRUE(pump([&] { return label.firstVisibleLine() >= 2; }));
    const int atRelease = label.firstVisibleLine();
    release(QPoint(5, 150));  // over the track, not an arrow
    ASSERT_TRUE(pump([&] { return !bar.repeating(); }));
    EXPECT_EQ(label.firstVisibleLine(), atRelease + 1);

    // The same timer serves the next press, in the other direction.
    press(QPoint(5, 5));
    ASSERT_TRUE(pump([&] { return label.firstVisibleLine() < atRelease; }));
    release(QPoint(5, 5));
    ASSERT_TRUE(pump([&] { return !bar.repeating(); }));
}

TEST_F(ScrollBarTest, ListTargetPagesJumpsAndMovesTheThumb) {
    // Five rows of 40 pixels in view, thirty rows.
    vz_widgets::ListWidget list;
    auto* adapter = new talvo::test::FakeListAdapter(30);
    list.resize(100, 200);
    bar.setListTarget(&list);
    QObject::connect(&list, &vz_widgets::ListWidget::setScroll, &bar, &ScrollBarWidget::setThumbPosition);
    QObject::connect(&list, &vz_widgets::ListWidget::setScrollbarStatus, &bar, &ScrollBarWidget::setScrollBarVisible);
    list.setAdapter(adapter);
    ASSERT_EQ(list.lastVisibleRow(), 4u);
    EXPECT_TRUE(bar.scrollBarShown());  // the rows do not fit

    press(QPoint(5, 330));
    release(QPoint(5, 330));
    EXPECT_EQ(list.firstVisibleRow(), 5u);
    EXPECT_EQ(thumb->height(), 50);  // a sixth of the track
    press(QPoint(5, 125));
    EXPECT_EQ(list.firstVisibleRow(), 9u);
    EXPECT_EQ(thumb->pos(), QPoint(0, 102));  // 9 x (300 - 25) / 30 + 20
    press(QPoint(5, 5));
    EXPECT_EQ(list.firstVisibleRow(), 4u);
}

TEST_F(ScrollBarTest, VisibilityFollowsTheTarget) {
    bar.show();
    bar.setScrollBarVisible(false);
    EXPECT_TRUE(bar.isHidden());
    EXPECT_FALSE(bar.scrollBarShown());
    bar.setScrollBarVisible(true);
    EXPECT_FALSE(bar.isHidden());
}

}  // namespace

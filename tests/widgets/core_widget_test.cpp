/*
 * Checks the base widget's rules: how alpha drives visibility and opacity, when focus and refresh
 * hooks run, how children are stacked, and what the debug overlay paints. Small subclasses record
 * hooks or paint a known colour, and the tests read back the log, the properties or grabbed
 * pixels. Showing all widgets is a pair of calls, showAllChildren and endShowAll, and what happens
 * between them affects what is restored. The debug and tool tip switches reach beyond one widget,
 * so the tests leave them off.
 */
#include "widgets/core_widget.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QPainter>
#include <QStringList>
#include <QVariant>

#include "support/qt_window_tests.h"  // once per program
#include "widget_test_support.h"
#include "widgets/debug_highlight.h"
#include "widgets/resource_manager.h"

namespace {

using core_widget::Widget;
using talvo::test::Grab;

// Records the hooks in the order they run.
class RecordingWidget : public Widget {
public:
    using Widget::changeEvent;
    using Widget::Widget;
    // Null until a test sets it, so hooks that run earlier, or on a widget left out, record
    // nothing.
    QStringList* log = nullptr;
    void onAlphaChanged(std::uint32_t alpha) override {
        if (log) log->append(QString("onAlphaChanged %1 visible=%2").arg(alpha).arg(isVisible()));
        Widget::onAlphaChanged(alpha);
    }
    // Logs before calling the base class, which passes the refresh on, so a parent is listed ahead
    // of its children.
    void refreshTheme() override {
        if (log) log->append("theme " + objectName());
        Widget::refreshTheme();
    }
    void refreshLanguage() override {
        if (log) log->append("language " + objectName());
        Widget::refreshLanguage();
    }
};

class NoVisibilityWidget : public Widget {
public:
    using Widget::Widget;
    bool alphaControlsVisibility() const override { return false; }
};

TEST(CoreWidgetTest, AlphaSetsVisibilityThenSignalsThenHook) {
    QWidget top;
    RecordingWidget widget(&top);
    QStringList log;
    widget.log = &log;
    // isVisible() is false below a hidden parent, so the window must be shown for the log to tell
    // 0 from 1.
    top.show();
    QObject::connect(&widget, &Widget::alphaChanged, [&](uint32_t alpha) {
        log.append(QString("alphaChanged %1 visible=%2").arg(alpha).arg(widget.isVisible()));
    });

    // 100 is the starting alpha, and setting an equal value runs neither the signal nor the hook.
    widget.setAlpha(100);  // unchanged
    EXPECT_TRUE(log.isEmpty());
    widget.setAlpha(0);
    widget.setAlpha(100);
    EXPECT_EQ(log, (QStringList{"alphaChanged 0 visible=0", "onAlphaChanged 0 visible=0", "alphaChanged 100 visible=1",
                                "onAlphaChanged 100 visible=1"}));

    NoVisibilityWidget dimming(&top);
    dimming.show();
    // With alphaControlsVisibility() false, alpha 0 leaves the widget shown instead of hiding it
    // as above.
    dimming.setAlpha(0);
    EXPECT_TRUE(dimming.isVisible());
}

TEST(CoreWidgetTest, AlphaPropertyTruncatesAndOpacityFollows) {
    Widget widget;
    ASSERT_TRUE(widget.setProperty("alpha", 37.9));
    // The property takes a floating-point number but alpha is an integer: 37.9 is cut to 37, not
    // rounded to 38.
    EXPECT_EQ(widget.alpha(), 37u);
    EXPECT_FLOAT_EQ(widget.property("alpha").toFloat(), 37.0f);
    widget.setAlpha(50);
    EXPECT_DOUBLE_EQ(widget.effectiveOpacity(), 0.5);

    Widget child(&widget);
    child.setAlpha(0);
    // Show-all overrides opacity whatever the alpha: 50 and 0 both read as 1.0 afterwards.
    widget.showAllChildren();
    EXPECT_DOUBLE_EQ(widget.effectiveOpacity(), 1.0);
    EXPECT_DOUBLE_EQ(child.effectiveOpacity(), 1.0);
    EXPECT_TRUE(child.isVisible());
}

// "View All" shows every widget at full opacity until its end, which gives
// back what it changed, but for the application's own shows and hides
// meanwhile.
TEST(CoreWidgetTest, ShowAllIsGivenBackAtItsEnd) {
    Widget top;
    top.show();
    Widget hidden(&top), faint(&top), shownMeanwhile(&top), hiddenMeanwhile(&top);
    for (Widget* widget : {&hidden, &shownMeanwhile}) widget->hide();
    faint.setAlpha(30);
    // Hidden inside a hidden parent, so both levels have to be shown and later given back.
    Widget inside(&hidden);
    inside.hide();

    top.showAllChildren();
    for (Widget* widget : {&hidden, &faint, &inside, &shownMeanwhile, &hiddenMeanwhile}) {
        EXPECT_TRUE(widget->isVisible());
        EXPECT_DOUBLE_EQ(widget->effectiveOpacity(), 1.0);
    }
    // The widget is already visible through show-all, yet this call counts as the application's
    // wish and keeps it shown after the end.
    shownMeanwhile.show();
    hiddenMeanwhile.hide();
    // Noting again would take the forced visibility for the original one, and hidden would then
    // stay shown after the end.
    top.showAllChildren();  // a second one notes nothing anew

    top.endShowAll();
    // isHidden() reads the widget's own flag, so inside can be judged apart from its hidden
    // parent.
    EXPECT_TRUE(hidden.isHidden());
    EXPECT_TRUE(inside.isHidden());
    EXPECT_FALSE(shownMeanwhile.isHidden());
    EXPECT_TRUE(hiddenMeanwhile.isHidden());
    EXPECT_TRUE(faint.isVisible());
    EXPECT_DOUBLE_EQ(faint.effectiveOpacity(), 0.3);
    EXPECT_DOUBLE_EQ(top.effectiveOpacity(), 1.0);
    EXPECT_FALSE(faint.property("OverrideAlpha").isValid());

    hidden.show();  // the application's own, after the end
    // The first end has used up what was noted, so this one must leave the new show alone.
    top.endShowAll();
    EXPECT_FALSE(hidden.isHidden());
}

TEST(CoreWidgetTest, FocusEmitsOnlyOnChange) {
    Widget widget;
    int emitted = 0;
    QObject::connect(&widget, &Widget::focusChanged, [&](bool) { ++emitted; });
    // Focus starts as false, so this call and the repeated true emit nothing, which leaves one
    // signal.
    widget.setFocused(false);
    widget.setFocused(true);
    widget.setFocused(true);
    EXPECT_EQ(emitted, 1);
    EXPECT_TRUE(widget.property("focus").toBool());
}

TEST(CoreWidgetTest, ZOrderStacksHighestFirstAndEarlierAboveEqual) {
    Widget parent;
    Widget low(&parent), firstFive(&parent), secondFive(&parent);
    QWidget plain(&parent);  // not a Widget: left where it is
    low.setProperty("ZOrder", 1);
    firstFive.setProperty("ZOrder", 5);
    secondFive.setProperty("ZOrder", 5);
    parent.applyZOrder();

    // Children are listed bottom to top.
    QList<QObject*> order;
    // Qt reorders children() when a widget is raised or lowered, so the list shows the stacking;
    // the cast leaves out plain.
    for (QObject* child : parent.children())
        if (qobject_cast<Widget*>(child)) order.append(child);
    EXPECT_EQ(order, (QList<QObject*>{&low, &secondFive, &firstFive}));
}

TEST(CoreWidgetTest, ResourceManagerComesFromTheWidgetChain) {
    QWidget plainParent;
    Widget orphan;
    // A plain QWidget parent has no manager to pass on, so the lookup ends at the default, as it
    // does without a parent.
    Widget underPlain(&plainParent);
    EXPECT_EQ(orphan.resourceManager(), core_widget::ResourceManager::defaultManager());
    EXPECT_EQ(underPlain.resourceManager(), core_widget::ResourceManager::defaultManager());
}

TEST(CoreWidgetTest, RefreshWalksTheTreeAndParentChangeRunsThemeFirst) {
    QStringList log;
    RecordingWidget newParent;  // outlives the child it takes over
    RecordingWidget root, child(&root), grandChild(&child);
    root.setObjectName("root");
    child.setObjectName("child");
    grandChild.setObjectName("grand");
    // newParent gets no log, so the lines after the move come from the moved widget alone.
    for (RecordingWidget* w : {&root, &child, &grandChild}) w->log = &log;

    QEvent language(QEvent::LanguageChange);
    // Called directly, since RecordingWidget makes changeEvent public. A language change refreshes
    // the tree from the root down and brings no theme refresh.
    root.changeEvent(&language);
    EXPECT_EQ(log, (QStringList{"language root", "language child", "language grand"}));

    log.clear();
    grandChild.setParent(&newParent);
    EXPECT_EQ(log, (QStringList{"theme grand", "language grand"}));
}

// Red-ish: the outline and the size label are drawn in red.
bool IsRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80; }
// All three channels must be bright, so the red outline cannot count as white; the thresholds
// leave room for blended text edges.
bool IsWhite(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200; }

int CountPixels(const QImage& image, QRect area, bool (*test)(QRgb)) {
    int count = 0;
    // bottom() and right() of a QRect are the last pixels inside it, hence <=. The area must lie
    // within the image.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) count += test(image.pixel(x, y)) ? 1 : 0;
    return count;
}

class BlackWidget : public Widget {
public:
    using Widget::Widget;

protected:
    void paintEvent(QPaintEvent* event) override {
        {
            // A widget can have one active painter at a time, so the block ends this one before
            // the base class paints over the black.
            QPainter painter(this);
            painter.fillRect(rect(), Qt::black);
        }
        Widget::paintEvent(event);
    }
};

TEST(CoreWidgetTest, DebugOverlayDrawsOutlineSizeAndZOrder) {
    BlackWidget widget;
    widget.resize(200, 80);
    // Were the overlay dimmed too, red over black would come out near 128 and fail the limit of
    // 200 in IsRed.
    widget.setAlpha(50);  // the overlay stays opaque

    SetDebugHighlightEnabled(false);
    EXPECT_EQ(CountPixels(Grab(&widget), QRect(0, 0, 200, 80), IsRed), 0);
    Widget::PenPair pens;
    // While the highlight is off, the call returns false and leaves the pens as they were.
    EXPECT_FALSE(widget.highlightPen(pens));
    EXPECT_EQ(pens.first, QPen());

    SetDebugHighlightEnabled(true);
    QImage image = Grab(&widget);
    SetDebugHighlightEnabled(false);
    // Outline: the pen of width 3 covers rows 0..2 at the top (dash-dot-dot, so not every pixel).
    EXPECT_GT(CountPixels(image, QRect(0, 0, 200, 3), IsRed), 60);
    // "(200x80)" in the middle, "z0" in white at the top left.
    EXPECT_GT(CountPixels(image, QRect(60, 30, 80, 20), IsRed), 20);
    EXPECT_GT(CountPixels(image, QRect(2, 2, 30, 20), IsWhite), 5);

    widget.setProperty("ZOrder", 2);
    SetDebugHighlightEnabled(true);
    image = Grab(&widget);
    SetDebugHighlightEnabled(false);
    // The z label moves right with the order: it is gone from x 3 to 87 and is found from x 92 on.
    EXPECT_EQ(CountPixels(image, QRect(3, 3, 85, 20), IsWhite), 0);
    EXPECT_GT(CountPixels(image, QRect(92, 2, 30, 20), IsWhite), 5);
}

// Measures PlixPainter::adjustedRect from inside a paint event.
class AdjustProbe : public Widget {
public:
    using Widget::Widget;
    int penWidth = 0;
    // Kept as a member because a painter on a widget works only during its paint event, while the
    // test compares afterwards.
    QRect adjusted;

protected:
    void paintEvent(QPaintEvent*) override {
        PlixPainter painter(this);
        painter.setPen(QPen(Qt::red, penWidth));
        adjusted = painter.adjustedRect(rect());
    }
};

TEST(CoreWidgetTest, AdjustedRectMovesInByHalfThePen) {
    struct Case {
        int penWidth;
        QRect expected;
    };
    AdjustProbe widget;
    widget.resize(100, 50);
    // The 100x50 rectangle ends at (99, 49). Pen 3 moves the top left in by 3 / 2 = 1 and the
    // bottom right by the remaining 2, to (97, 47); pen 4 takes 2 from both. Width 0, which Qt
    // still draws one pixel wide, moves nothing.
    for (const Case& c : {Case{3, QRect(QPoint(1, 1), QPoint(97, 47))}, Case{4, QRect(QPoint(2, 2), QPoint(97, 47))},
                          Case{0, QRect(0, 0, 100, 50)}}) {
        SCOPED_TRACE(c.penWidth);
        widget.penWidth = c.penWidth;
        // The grab forces the paint event that fills adjusted; without it the value of the case
        // before would be compared.
        Grab(&widget);
        EXPECT_EQ(widget.adjusted, c.expected);
    }
}

TEST(CoreWidgetTest, ToolTipFlagIsAnApplicationProperty) {
    // Both states are set here, so the result does not depend on earlier tests.
    SetToolTipEnabled(true);
    EXPECT_TRUE(IsToolTipEnabled());
    SetToolTipEnabled(false);
    EXPECT_FALSE(IsToolTipEnabled());
}

}  // namespace

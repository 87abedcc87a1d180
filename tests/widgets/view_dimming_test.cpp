/*
 * Checks two overlay-like widgets by what they paint and report. The dimming widget is laid over a
 * white parent, and the grabbed pixel shows how much white is left. Both tests flip the
 * program-wide debug highlight switch and turn it off again, because the view test starts by
 * expecting no highlight pen.
 */
#include <gtest/gtest.h>

#include <QPalette>

#include "widget_test_support.h"
#include "widgets/debug_highlight.h"
#include "widgets/dimming_widget.h"
#include "widgets/view_widget.h"

namespace {

using talvo::test::Grab;

TEST(DimmingWidgetTest, DarkensByItsAlphaAndStaysShownAtZero) {
    struct Case {
        std::uint32_t alpha;
        double remaining;  // share of the background that shows through
    };
    QWidget screen;
    screen.resize(20, 20);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    screen.setPalette(palette);
    screen.setAutoFillBackground(true);
    // Created before the parent is shown, so it becomes visible together with it.
    vz_widgets::DimmingWidget dimming(&screen);
    dimming.resize(20, 20);
    screen.show();
    // An alpha of 50 should leave 255 * 0.5 = 127.5, hence the tolerance of 2; 150 must look like
    // 100, fully black.
    for (const Case& c : {Case{0, 1.0}, Case{50, 0.5}, Case{100, 0.0}, Case{150, 0.0}}) {
        SCOPED_TRACE(c.alpha);
        dimming.setAlpha(c.alpha);
        EXPECT_TRUE(dimming.isVisible());
        const QRgb pixel = Grab(&screen).pixel(10, 10);
        EXPECT_NEAR(qRed(pixel), 255 * c.remaining, 2);
        EXPECT_EQ(qRed(pixel), qBlue(pixel));
    }
    core_widget::Widget::PenPair pens;
    SetDebugHighlightEnabled(true);
    // Even with the switch on, this widget offers no pen.
    EXPECT_FALSE(dimming.highlightPen(pens));
    SetDebugHighlightEnabled(false);
}

TEST(ViewWidgetTest, FramedInCyanAndTouchTransparentOnRequest) {
    vz_widgets::ViewWidget view;
    core_widget::Widget::PenPair pens;
    EXPECT_FALSE(view.highlightPen(pens));
    SetDebugHighlightEnabled(true);
    EXPECT_TRUE(view.highlightPen(pens));
    SetDebugHighlightEnabled(false);
    EXPECT_EQ(pens.first.color(), QColor(Qt::cyan));
    EXPECT_EQ(pens.first.width(), 3);
    EXPECT_EQ(pens.first.style(), Qt::DashDotDotLine);
    view.setTouchTransparent(true);
    EXPECT_TRUE(view.testAttribute(Qt::WA_TransparentForMouseEvents));
    view.setTouchTransparent(false);
    EXPECT_FALSE(view.testAttribute(Qt::WA_TransparentForMouseEvents));
}

}  // namespace

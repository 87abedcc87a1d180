/*
 * Checks a label widget through its getters and through the pixels it paints. The fixture puts the
 * label on a display widget and gives the shared resource manager a theme, a folder with one font
 * and the same text id in two languages. A test sets the style, size and text mode, hands the
 * label a text, then compares the drawn text, line count and measured width, or grabs the label
 * and looks for red or blue pixels.
 */
#include "widgets/label_widget.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetrics>
#include <utility>

#include "widget_test_support.h"
#include "widgets/display_widget.h"
#include "widgets/resource_manager.h"

namespace {

using core_widget::ResourceManager;
using talvo::test::Grab;
using talvo::test::ImageFolder;
using vz_widgets::LabelWidget;

const QChar kEllipsis(0x2026);

class LabelWidgetTest : public ::testing::Test {
protected:
    // A failed copy ends the set-up here, and googletest then skips the test body, so no test
    // measures text in a substitute font.
    void SetUp() override {
        ASSERT_TRUE(QFile::copy(TALVO_TEST_FONT, folder.file("Body.ttf")));
        manager->setTheme("Day");
        manager->addFontDirectories({folder.path()});
        manager->setLanguageStrings(0, {{"title", "Lights"}});
        manager->setLanguageStrings(1, {{"title", "Feux"}});
        // The manager is shared between tests, and one may leave it on another language: the
        // right-to-left test ends on 5.
        manager->setLanguage(0);
        style.fontFamily = "Body";
        style.pixelSize = 20;
        style.color = Qt::red;
        style.alignment = Qt::AlignLeft | Qt::AlignTop;
        label.setNormalStyle(style);
    }

    // Box heights are built from this line spacing, so the expected line counts do not depend on
    // the font's exact metrics.
    int step() const { return QFontMetrics(manager->font(style)).lineSpacing(); }

    ImageFolder folder;
    ResourceManager* manager = ResourceManager::defaultManager();
    TextStyle style;
    vz_widgets::DisplayWidget display;
    // Declared after the display it is built on, so it is destroyed first and the display is still
    // there when the label goes.
    LabelWidget label{&display};
};

TEST_F(LabelWidgetTest, TextIdFollowsTheLanguageAndMissingTextsShowNothing) {
    label.setTextId("title");
    EXPECT_EQ(label.text(), "Lights");
    manager->setLanguage(1);  // the display refreshes its tree
    EXPECT_EQ(label.text(), "Feux");

    label.setTextId("absent");
    EXPECT_EQ(label.text(), "");
    label.setLiteralText("Literal");
    manager->setLanguage(0);
    EXPECT_EQ(label.text(), "Literal");
    label.setTextId("absent");  // a literal label shows the id itself
    EXPECT_EQ(label.text(), "absent");
}

TEST_F(LabelWidgetTest, CutToHeightKeepsTheLinesThatFitAndElidesTheLast) {
    struct Case {
        const char* what;
        QString text;
        int width;
        int lines;  // of height that fit
        QString expected;  // "…" at the end means elided
        int lineCount;
    };
    const Case cases[] = {
        {"long text", "alpha beta gamma delta epsilon zeta eta theta iota", 120, 2, "", 2},
        {"line feed ends a line", "one\ntwo\nthree", 300, 2, "one\n", 2},
        {"short text", "Hi", 300, 2, "Hi", 1},
        {"nothing but the ellipsis", "Wide", 22, 1, "Wide", 1},
        {"empty", "", 300, 2, "", 0},
    };
    label.setTextMode(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The extra half line keeps the count clear of rounding: for 2 lines the box is 2.5 steps
        // high, so two lines fit and a third cannot.
        label.resize(c.width, c.lines * step() + step() / 2);
        label.setLiteralText(c.text);
        EXPECT_EQ(label.lineCount(), c.lineCount);
        // Where the long text breaks depends on the font, so its empty expected string is not
        // compared; the start and the ellipsis are checked instead.
        if (QString(c.what) == "long text") {
            EXPECT_TRUE(label.drawnText().endsWith(kEllipsis));
            EXPECT_TRUE(label.drawnText().startsWith("alpha"));
        } else if (QString(c.what) == "line feed ends a line") {
            EXPECT_TRUE(label.drawnText().startsWith(c.expected));
        } else {
            EXPECT_EQ(label.drawnText(), c.expected);
        }
        // The ellipsis counts towards the width too, so an elided last line must still stay inside
        // the box.
        EXPECT_LE(label.textWidth(), c.width);
    }

    label.setTextMode(0);  // one block, wrapped when drawn
    label.resize(120, 200);
    label.setLiteralText(cases[0].text);
    EXPECT_EQ(label.drawnText(), cases[0].text);
    EXPECT_EQ(label.lineCount(), 1);
}

int CountColour(const QImage& image, bool (*test)(QRgb)) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += test(image.pixel(x, y)) ? 1 : 0;
    return count;
}
// Green is not looked at, so yellow would pass as well. Half-blended edge pixels drop out: red
// mixed evenly with white has a blue value near 128, above the limit of 100.
bool Reddish(QRgb p) { return qAlpha(p) > 128 && qRed(p) > 150 && qBlue(p) < 100; }
bool Bluish(QRgb p) { return qAlpha(p) > 128 && qBlue(p) > 150 && qRed(p) < 100; }

TEST_F(LabelWidgetTest, FocusStyleDrawsButTheNormalStyleMeasures) {
    label.resize(300, 100);
    label.setLiteralText("Focus");
    // Taken before the focus style exists. That style has twice the pixel size, so measuring with
    // it would change the width compared at the end.
    const int width = label.textWidth();
    TextStyle focus = style;
    focus.pixelSize = 40;
    focus.color = Qt::blue;
    label.setFocusStyle(focus);

    EXPECT_GT(CountColour(Grab(&label), Reddish), 20);
    label.setFocused(true);
    const QImage focused = Grab(&label);
    // No red may remain: the focus style takes the place of the normal one instead of being
    // painted over it.
    EXPECT_EQ(CountColour(focused, Reddish), 0);
    EXPECT_GT(CountColour(focused, Bluish), 20);
    EXPECT_EQ(label.textWidth(), width);
}

// The rows a painted label's red pixels take, from its grab.
std::pair<int, int> RedRows(const QImage& image) {
    // An image without red gives {-1, -1}. Rows are scanned from the top, so red in rows 4 to 18
    // gives {4, 18}.
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Reddish(image.pixel(x, y))) {
                if (first < 0) first = y;
                last = y;
            }
    return {first, last};
}

TEST_F(LabelWidgetTest, TheDrawnTextAreaIsWhereTheLabelPaintsAndShowsWhereItsBoxCutsIt) {
    const int line = step();
    struct Case {
        const char* text;
        QSize size;
        Qt::Alignment alignment;
        bool cutRight, cutTop, cutBottom;
    };
    // At 120 px the longer text needs more than one line. In a box one line high it runs over the
    // bottom when aligned to the top, and over both edges when centred. The last case is a single
    // word wider than 60 px, which has no place to wrap and so passes the right edge.
    const Case cases[] = {
        {"Lights", {200, 2 * line}, Qt::AlignLeft | Qt::AlignTop, false, false, false},
        {"Front and rear lights", {120, line}, Qt::AlignLeft | Qt::AlignTop, false, false, true},
        {"Front and rear lights", {120, line}, Qt::AlignLeft | Qt::AlignVCenter, false, true, true},
        {"Front and rear lights", {120, 3 * line}, Qt::AlignLeft | Qt::AlignVCenter, false, false, false},
        {"Bewegungssensor", {60, 3 * line}, Qt::AlignLeft | Qt::AlignTop, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " in " << c.size.width() << " x " << c.size.height());
        TextStyle s = style;
        s.alignment = static_cast<std::int32_t>(c.alignment);
        label.setNormalStyle(s);
        label.resize(c.size);
        label.setLiteralText(c.text);
        const QRect area = label.drawnTextArea();
        // QRect::right() and bottom() name the last pixel inside the rectangle. A box 120 px wide
        // has columns 0 to 119, so a right edge of 120 is already outside, hence >= and not >.
        EXPECT_EQ(area.right() >= c.size.width(), c.cutRight) << area.right();
        EXPECT_EQ(area.top() < 0, c.cutTop) << area.top();
        EXPECT_EQ(area.bottom() >= c.size.height(), c.cutBottom) << area.bottom();
        // A text that fits is where the label paints it (to a pixel of a
        // glyph's smoothed edge); of one that does not, the label paints
        // only the lines that its box holds whole.
        if (c.cutRight || c.cutTop || c.cutBottom) continue;
        const auto rows = RedRows(Grab(&label));
        EXPECT_NEAR(rows.first, area.top(), 1);
        EXPECT_NEAR(rows.second, area.bottom(), 1);
    }
}

TEST_F(LabelWidgetTest, RightToLeftNeedsTheLanguageAndTheDirection) {
    struct Case {
        int language;
        int direction;
        bool rightToLeft;
    };
    // Direction 1 turns the text in languages 0 and 17 but not in 5, and language 0 with direction
    // 0 stays left to right, so neither setting is enough alone.
    for (const Case& c : {Case{0, 1, true}, Case{17, 1, true}, Case{0, 0, false}, Case{5, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.language << "/" << c.direction);
        manager->setLanguage(c.language);
        TextStyle s = style;
        s.direction = c.direction;
        label.setNormalStyle(s);
        EXPECT_EQ(label.rightToLeft(), c.rightToLeft);
    }
}

TEST_F(LabelWidgetTest, ScrollingWithoutScrollLinesKeepsTheText) {
    label.setLiteralText("Keep me");
    // With no scroll lines set, scrolling has nothing to show and must not replace the literal
    // text.
    label.scrollLineDown();
    label.scrollToLine(0);
    EXPECT_EQ(label.text(), "Keep me");

    label.resize(300, step());
    label.setScrollLines({"first ", "second ", "third"});
    label.scrollToLine(1);
    EXPECT_TRUE(label.text().startsWith("second"));
    EXPECT_EQ(label.firstVisibleLine(), 1);
    label.scrollToLine(7);  // outside: ignored
    EXPECT_EQ(label.firstVisibleLine(), 1);
    label.scrollLineUp();
    EXPECT_TRUE(label.text().startsWith("first"));
}

// A timer id of -1 stands for no running timer. The page index is read from the class, not from
// this label, so it is not per-label state.
TEST_F(LabelWidgetTest, ManualWrapStartsThePagingTimer) {
    label.setTextMode(2);
    EXPECT_NE(label.pagingTimerId(), -1);
    EXPECT_EQ(LabelWidget::pageIndex(), 0);
    label.stopPaging();
    EXPECT_EQ(label.pagingTimerId(), -1);
}

}  // namespace

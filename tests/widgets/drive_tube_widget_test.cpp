/*
 * Feeds values to setDriveTube and checks the two arcs that the widget derives from them and from
 * the geometry of a reference widget, first as numbers and then as painted pixels. The fixture
 * gives the widget its size, colours and reference before a test sends a value. The angles and the
 * shift of arc A carry over from one far value to the next, so the order of calls matters. The
 * last test checks how colour text becomes a style sheet.
 */
#include "widgets/drive_tube_widget.h"

#include <gtest/gtest.h>

#include "widget_test_support.h"

namespace {

using vz_widgets::DriveTubeWidget;
using Arc = DriveTubeWidget::Arc;

// The tolerance absorbs float rounding in expected values such as 533.3333.
void ExpectArc(const Arc& actual, const Arc& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.width, expected.width, 1e-3);
    EXPECT_NEAR(actual.height, expected.height, 1e-3);
    EXPECT_NEAR(actual.start, expected.start, 1e-3);
    EXPECT_NEAR(actual.span, expected.span, 1e-3);
}

// A 1200 x 400 screen with the reference widget at (100, 200), 40 x 20.
class DriveTubeTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen.resize(1200, 400);
        reference->setGeometry(100, 200, 40, 20);
        tube->setGeometry(0, 0, 1200, 400);
        tube->setEdgeColor("255,0,0");
        tube->setInnerColor("0,0,255,255");
        tube->setReferenceWidget(reference);
    }
    // Declared before the two pointers below, whose widgets take it as their parent. As their
    // QObject parent it also deletes them.
    QWidget screen;
    QWidget* reference = new QWidget(&screen);
    DriveTubeWidget* tube = new DriveTubeWidget(&screen);
};

TEST_F(DriveTubeTest, NearMiddleAndFarValuesShapeTheArcs) {
    struct Case {
        int value;
        Arc a, b;
    };
    // At 300 both circles centre on (640, 200): 100 + 1080 / 2 and 140 + 1000 / 2 across. Their
    // radii, 540 and 500, differ by the 40 of the reference's width.
    const Case cases[] = {
        {0, {100, -20, 0, 400, -180, -90}, {140, -20, 0, 400, -180, -90}},
        {100, {100, -20, 100, 400, -180, -90}, {140, -20, 100, 400, -180, -90}},
        {300, {100, -340, 1080, 1080, -183, -190}, {140, -300, 1000, 1000, -183, -200}},
        {301, {100, -340, 1080, 1080, -183, -190}, {140, -300, 1000, 1000, -183, -200}},  // not a multiple of 3
        // Far: the starting angles, then one step of 1.5 degrees and a shift
        // of 2 x height / 360 for a rising multiple of 50.
        {2000, {100 - 2 * 533.3333f / 360, -46.6667f, 533.3333f, 533.3333f, -223.5f, -148.5f},
         {140, 60, 320, 320, -180, -200}},
        {2050, {100 - 2 * 533.3333f / 360 - 2 * 516.6667f / 360, -38.3333f, 516.6667f, 516.6667f, -225, -147},
         {140, 70, 300, 300, -180, -200}},
    };
    // One widget runs through the cases in order, and 2050 builds on what 2000 left: the start of
    // arc A goes from -223.5 to -225, its span from -148.5 to -147.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        tube->setDriveTube(c.value, 1, 1000);
        ExpectArc(tube->arcA(), c.a);
        ExpectArc(tube->arcB(), c.b);
    }
    // The latch is set: a falling multiple of 50 only turns back by 1.5.
    tube->setDriveTube(2000, 1, 1000);
    EXPECT_NEAR(tube->arcA().start, -223.5f, 1e-3);
}

TEST_F(DriveTubeTest, PaintsThinArcsInTheEdgeColourAndTheWideArcInTheInnerColour) {
    tube->setDriveTube(2000, 1, 1000);
    const QImage image = talvo::test::Grab(tube);
    int red = 0, blue = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The gap between the two limits leaves out pixels where colours blend at an edge.
            red += qRed(p) > 200 && qGreen(p) < 50 && qBlue(p) < 50;
            blue += qBlue(p) > 200 && qRed(p) < 50 && qGreen(p) < 50;
        }
    EXPECT_GT(red, 50);
    EXPECT_GT(blue, red);  // the wide arc is as wide as the reference widget
}

TEST_F(DriveTubeTest, ValuesWaitForTheReferenceWidget) {
    DriveTubeWidget lone(&screen);
    lone.setGeometry(0, 0, 1200, 400);
    lone.setDriveTube(100, 1, 1000);
    // The arcs stay at their defaults until a reference is set. The stored 100 then gives the same
    // arc as the 100 case above.
    ExpectArc(lone.arcA(), Arc{});
    lone.grab();  // paints with the default wide pen
    lone.setReferenceWidget(reference);
    ExpectArc(lone.arcA(), Arc{100, -20, 100, 400, -180, -90});
}

TEST(DriveTubeStyleTest, BackgroundColourTextBecomesAStyleSheet) {
    struct Case {
        const char* text;
        const char* sheet;
    };
    // Missing colour parts read as 0 and a missing alpha as 255. The alpha is repeated as the
    // opacity.
    const Case cases[] = {
        {"10,20,30,40", "background-color: rgba(10,20,30,40);opacity: 40;"},
        {"10,20", "background-color: rgba(10,20,0,255);opacity: 255;"},
        {"", "background-color: rgba(0,0,0,255);opacity: 255;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QWidget widget;
        vz_widgets::ApplyRgbaStyleSheet(&widget, c.text);
        EXPECT_EQ(widget.styleSheet(), c.sheet);
    }
}

}  // namespace

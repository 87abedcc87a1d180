/*
 * Renders the guide line widget off screen and judges it by the colour of its pixels and by the
 * points of its outer line. The fixture keeps its own copies of the fixed and dynamic settings. A
 * test edits those copies, and paint() hands them to the widget together with an angle before it
 * grabs the image. bend() goes through the same path and then reads the points, so they belong to
 * the angle just painted.
 */
#include "widgets/rvc_guideline_widget.h"

#include <gtest/gtest.h>

#include <cmath>

#include "widget_test_support.h"

namespace {

using talvo::test::Grab;
using vz_widgets::RvcDynamicData;
using vz_widgets::RvcFixedData;
using vz_widgets::RVCCGuideLineWidget;

bool IsGuideRed(QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; }
bool IsYellow(QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 60; }

// The mean row of the pixels that pass, or -1 when none does.
double MeanRow(const QImage& image, bool (*pass)(QRgb)) {
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (pass(image.pixel(x, y))) {
                sum += y;
                ++count;
            }
    // Rows start at 0, so -1 cannot be a real mean: tests read a result of 0 or more as "drawn"
    // and exactly -1 as "nothing drawn".
    return count ? sum / count : -1;
}

class GuideLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        widget.resize(800, 480);
        fixed = {1.0f, 5.0f, 0};
        dynamic = RvcDynamicData{};
        dynamic.segmentCount = 4;
        dynamic.tickLength = 4.5f;
        dynamic.firstTickLength = 1.0f;
        dynamic.firstDashLength = 0.2f;
        dynamic.dashLength = 0.5f;
        dynamic.baseLineWidth = 6;
        dynamic.tickLift = 0.1f;
    }
    // Pushes both structs again on each call, so a test may change a field between two paints; the
    // change stays in force for later calls.
    QImage paint(std::int16_t angle) {
        widget.setRvcFixedData(fixed);
        widget.setRvcDynamicData(dynamic);
        widget.setRvcAngle(angle, 0);
        return Grab(&widget);
    }
    // How far the outer line's far end lies from where it starts.
    double bend(std::int16_t angle) {
        paint(angle);
        return widget.outerPoints().last().x();
    }

    RVCCGuideLineWidget widget;
    RvcFixedData fixed{};
    RvcDynamicData dynamic{};
};

TEST_F(GuideLineTest, NearestStepIsRedAndFurtherStepsYellow) {
    const QImage image = paint(0);
    const double red = MeanRow(image, IsGuideRed);
    const double yellow = MeanRow(image, IsYellow);
    ASSERT_GE(red, 0);
    ASSERT_GE(yellow, 0);
    EXPECT_GT(red, yellow);  // the first step lies nearer the bottom
    EXPECT_GE(MeanRow(paint(130), IsGuideRed), 0);
}

TEST_F(GuideLineTest, LinesBendWithTheSteeringAngle) {
    // One degree is about 0.0175 radians and pi / 390 about 0.0081, so the smaller input has the
    // larger bend.
    EXPECT_GT(bend(13), bend(14));  // one degree, against pi / 390
    // Exact equality: the angle acts in steps, and 26 and 38 fall on the same one.
    EXPECT_DOUBLE_EQ(bend(26), bend(38));
    EXPECT_GT(bend(130), bend(26));
    EXPECT_LT(bend(-13), 0);  // the other way
    // Small negative angles turn by one degree too instead of not at all.
    EXPECT_DOUBLE_EQ(RVCCGuideLineWidget::turnAngle(-5), -RVCCGuideLineWidget::turnAngle(5));
    EXPECT_TRUE(std::isfinite(bend(-5)));
}

TEST_F(GuideLineTest, NothingIsDrawnWithoutAWheelbaseOrSteps) {
    struct Case {
        float wheelbase;
        std::int8_t steps;
        std::int16_t angle;
    };
    // Each case spoils one input and leaves the other usable, and each kind of bad input is tried
    // both straight ahead and turned.
    const Case cases[] = {{0, 4, 0}, {-1, 4, 20}, {5, 0, 20}, {5, -3, 0}};
    for (const Case& c : cases) {
        // Without the cast the int8_t would print as a character.
        SCOPED_TRACE(testing::Message() << c.wheelbase << " " << int(c.steps));
        fixed.wheelbaseScale = c.wheelbase;
        dynamic.segmentCount = c.steps;
        const QImage image = paint(c.angle);
        EXPECT_EQ(MeanRow(image, IsGuideRed), -1);
        EXPECT_EQ(MeanRow(image, IsYellow), -1);
    }
    RVCCGuideLineWidget untouched;
    untouched.resize(200, 200);
    EXPECT_EQ(MeanRow(Grab(&untouched), IsGuideRed), -1);
}

TEST_F(GuideLineTest, StepCountsAreKeptWithinThePointArrays) {
    // 127 is the largest value the int8_t field can hold.
    dynamic.segmentCount = 127;
    paint(40);
    EXPECT_EQ(widget.outerPoints().size(), RVCCGuideLineWidget::kMaxSegments);
    dynamic.segmentCount = 1;  // no centre dash, but the step is drawn
    EXPECT_GE(MeanRow(paint(40), IsGuideRed), 0);
}

}  // namespace

// The ring gauge: arc points, thumb placement, drawing and touch handling.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plix/screen/circular_progress_bar.h"
#include "plix/screen/rhmi_api.h"
#include "support/fake_rhmi.h"

namespace {

using talvo::test::FakeRhmi;
using Texts = std::vector<std::string>;
using Gauge = CustomCircularProgressBar;

constexpr double kPi = 3.14159265358979;

// A 200-pixel ring at (100, 50) on the screen with a 40-pixel thumb: centre
// (200, 150) on the screen, radius 90 with the 20-pixel line.
class GaugeTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetRhmiApi(&fake, false);
        fake.hooks.getWidgetPos = [](const char* widget, std::int16_t* x, std::int16_t* y, int* width, int* height) {
            if (std::string(widget) == "ring") {
                *x = 100;
                *y = 50;
                *width = 200;
            } else {
                *height = 40;
            }
            return 0;
        };
        fake.hooks.getTouchCoords = [this](int* x, int* y) {
            *x = touchX;
            *y = touchY;
            return 0;
        };
        Gauge::fillPoints.clear();
        Gauge::fillCount = 0;
        Gauge::previousValue = 0;
        Gauge::fillColor = 0xFFFFFFFFu;
        Gauge::lineWidth = 20;
        Gauge::released = true;
        Gauge::moved = false;
        gauge.initialize();
        fake.clearCalls();
    }
    void TearDown() override { SetRhmiApi(nullptr, false); }

    // A touch on the ring at that percentage.
    void TouchAt(double percent, int event) {
        const double angle = percent * 3.6 * kPi / 180;
        touchX = static_cast<int>(std::lround(200 + std::sin(angle) * 90));
        touchY = static_cast<int>(std::lround(150 - std::cos(angle) * 90));
        gauge.onTouchEvent(event);
    }
    void TouchAtPoint(int x, int y, int event) {
        touchX = x;
        touchY = y;
        gauge.onTouchEvent(event);
    }

    FakeRhmi fake;
    Gauge gauge{"ring", "thumb"};
    int touchX = 0;
    int touchY = 0;
};

TEST_F(GaugeTest, InitialiseReadsTheGeometryAndRestsTheThumbOnTop) {
    EXPECT_FLOAT_EQ(gauge.centreX, 100);
    EXPECT_FLOAT_EQ(gauge.centreY, 100);
    EXPECT_FLOAT_EQ(gauge.radius, 90);
    EXPECT_FLOAT_EQ(gauge.thumbSize, 40);
    EXPECT_FLOAT_EQ(gauge.thumbX, 180);
    EXPECT_FLOAT_EQ(gauge.thumbY, 40);

    // Without a thumb the line width is the touch band; a failed query
    // reads as position and width 0.
    fake.hooks.getWidgetPos = nullptr;
    fake.setResult("getWidgetPos", -1);
    Gauge plain("ring", "");
    plain.setLineWidth(10);
    plain.setRadiusInset(5);
    plain.initialize();
    EXPECT_EQ(fake.callsTo("cdwRegisterOnDraw"), Texts{"ring, function"});
    EXPECT_EQ(fake.callsTo("inspectResult").front(),
              "-1, CustomCircularProgressBar::initialize, getWidgetPos Failed, null");
    EXPECT_EQ(fake.count("setWidgetPos"), 0);
    EXPECT_FLOAT_EQ(plain.thumbSize, 10);
    EXPECT_FLOAT_EQ(plain.centreX, 0);
    EXPECT_FLOAT_EQ(plain.radius, -10);
}

TEST_F(GaugeTest, ValuesBuildTheArcAndMoveTheThumbToItsEnd) {
    struct Case {
        std::int16_t value;
        std::size_t points;
        const char* thumb;
    };
    const Case cases[] = {
        {0, 0, "thumb, 180, 40"},      // the top of the ring
        {1, 3, "thumb, 183, 40"},      // angles 0, 1 and 2
        {45, 162, "thumb, 209, 215"},  // 162 degrees: the end at 161
        {100, 360, "thumb, 180, 40"},  // closed: the last point is the first
    };
    for (const Case& c : cases) {
        fake.clearCalls();
        gauge.setValue(c.value);
        EXPECT_EQ(Gauge::fillPoints.size(), c.points) << c.value;
        EXPECT_EQ(Gauge::fillCount, static_cast<std::int16_t>(c.points));
        EXPECT_EQ(fake.callsTo("cdwInvalidate"), Texts{"ring"});
        EXPECT_EQ(fake.callsTo("setWidgetPos"), Texts{c.thumb}) << c.value;
        EXPECT_EQ(gauge.getValue(), static_cast<std::uint16_t>(c.value));
    }
    EXPECT_FLOAT_EQ(Gauge::fillPoints.back().x, Gauge::fillPoints.front().x);
    EXPECT_FLOAT_EQ(Gauge::fillPoints.back().y, Gauge::fillPoints.front().y);
    EXPECT_FLOAT_EQ(Gauge::fillPoints.front().x, 100);
    EXPECT_FLOAT_EQ(Gauge::fillPoints.front().y, 10);
    EXPECT_NEAR(Gauge::fillPoints[90].x, 190, 1e-3);
    EXPECT_NEAR(Gauge::fillPoints[90].y, 100, 1e-3);
}

TEST_F(GaugeTest, DrawingHandsTheArcToTheRenderer) {
    std::vector<int> drawn;
    fake.hooks.cdwDrawLine = [&](void* context, const plix::RhmiPoint* points, std::uint16_t count, int colour,
                                 std::int16_t width) {
        drawn = {static_cast<int>(reinterpret_cast<std::intptr_t>(context)), static_cast<int>(points[count - 1].y),
                 count, colour, width};
        return 0;
    };
    gauge.setFillColor(0x11223344);
    gauge.setValue(1);
    Gauge::drawProgressBar(reinterpret_cast<void*>(7));
    EXPECT_EQ(drawn, (std::vector<int>{7, 10, 3, 0x11223344, 20}));

    drawn.clear();
    gauge.setValue(0);
    Gauge::drawProgressBar(reinterpret_cast<void*>(7));
    EXPECT_TRUE(drawn.empty());
}

TEST_F(GaugeTest, TouchesOnTheRingSetTheValueAndOthersAreIgnored) {
    struct Case {
        int x, y;
        int value;  // -1: ignored
    };
    const Case cases[] = {
        {290, 150, 25},  // straight right of the centre: on an axis, it counts
        {200, 60, 0},    // the top, where the thumb rests
        {200, 240, 50},  // the bottom
        {110, 150, 75},  // the left
        {200, 150, -1},  // the centre
        {270, 150, -1},  // just inside the ring's inner edge (90 - 20)
        {271, 150, 25},  // on it
        {310, 150, -1},  // outside
    };
    for (const Case& c : cases) {
        gauge.setValue(60);
        fake.clearCalls();
        TouchAtPoint(c.x, c.y, Gauge::kTouchPressed);
        EXPECT_EQ(fake.count("getTouchCoords"), 1);
        EXPECT_EQ(gauge.getValue(), c.value < 0 ? 60 : c.value) << c.x << "," << c.y;
        TouchAtPoint(c.x, c.y, Gauge::kTouchReleased);
    }
    gauge.setValue(60);
    TouchAt(45, Gauge::kTouchPressed);
    EXPECT_EQ(gauge.getValue(), 45);
    EXPECT_EQ(Gauge::fillCount, 162);
}

TEST_F(GaugeTest, DragAcrossTheTopSnapsToTheEndUntilReleased) {
    gauge.setValue(98);
    TouchAt(98, Gauge::kTouchPressed);
    EXPECT_EQ(gauge.getValue(), 98);
    TouchAt(3, 0);  // moved: a jump of 95 across the top
    EXPECT_EQ(gauge.getValue(), 100);
    EXPECT_EQ(Gauge::fillCount, 360);
    EXPECT_TRUE(gauge.snapped);

    fake.clearCalls();
    TouchAt(10, 0);  // held at the end
    EXPECT_EQ(fake.count("getTouchCoords"), 0);
    EXPECT_EQ(gauge.getValue(), 100);
    TouchAt(10, Gauge::kTouchReleased);  // only clears the snap
    EXPECT_FALSE(gauge.snapped);
    EXPECT_EQ(gauge.getValue(), 100);

    // The other way round snaps to 0; a press alone never snaps.
    gauge.setValue(2);
    TouchAt(2, Gauge::kTouchPressed);
    TouchAt(97, 0);
    EXPECT_EQ(gauge.getValue(), 0);
    TouchAt(97, Gauge::kTouchReleased);
    TouchAt(97, Gauge::kTouchPressed);
    EXPECT_EQ(gauge.getValue(), 97);
    EXPECT_FALSE(gauge.snapped);
}

}  // namespace

#include "widgets/custom_drawing_widget.h"

#include <gtest/gtest.h>

#include "widget_test_support.h"

namespace {

using talvo::test::Grab;
using vz_widgets::CustomDrawingWidget;

// What the screen logic's draw function does: a red square and a blue line
// across it that turns down at the right, its colour carrying an alpha byte.
CustomDrawingWidget* gCanvas = nullptr;
int gDrawCalls = 0;
bool gAnswers[2] = {false, false};

void DrawGauge(void* handle) {
    ++gDrawCalls;
    const plix::RhmiPoint square[] = {{10, 10}, {60.9f, 10}, {60.9f, 60.9f}, {10, 60.9f}};
    const plix::RhmiPoint line[] = {{0, 35}, {70, 35}, {70, 75}};
    gAnswers[0] = gCanvas->drawPolygon(handle, square, 4, 0xff0000);
    gAnswers[1] = gCanvas->drawLine(handle, line, 3, 0x400000ffu, 6);
}

void OtherDraw(void*) {}

TEST(CustomDrawingTest, RegisteredFunctionDrawsPolygonsBelowPolylines) {
    CustomDrawingWidget canvas;
    canvas.resize(80, 80);
    gCanvas = &canvas;
    gDrawCalls = 0;
    canvas.registerOnDraw("gauge", &DrawGauge);
    EXPECT_EQ(gDrawCalls, 1);
    EXPECT_TRUE(gAnswers[0] && gAnswers[1]);
    EXPECT_EQ(canvas.name(), "gauge");
    ASSERT_EQ(canvas.polygons().size(), 1);
    EXPECT_EQ(canvas.polygons()[0].polygon.at(1), QPoint(60, 10));  // truncated

    const QImage image = Grab(&canvas);
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(20, 35), qRgb(0, 0, 255));  // the line, opaque, over the square
    EXPECT_EQ(image.pixel(70, 60), qRgb(0, 0, 255));
    EXPECT_NE(image.pixel(65, 50), qRgb(255, 0, 0));  // the polyline's bend is not filled

    // Invalidation asks again; the canvas holds one set of figures.
    canvas.invalidate();
    EXPECT_EQ(gDrawCalls, 2);
    EXPECT_EQ(canvas.polygons().size(), 1);
    EXPECT_EQ(canvas.polylines().size(), 1);
    gCanvas = nullptr;
}

TEST(CustomDrawingTest, ForeignHandlesAndEmptyLinesAreRefused) {
    CustomDrawingWidget canvas;
    const plix::RhmiPoint points[] = {{1, 1}, {5, 5}};
    EXPECT_FALSE(canvas.drawLine(nullptr, points, 2, 0, 1));  // nothing registered
    canvas.invalidate();                                      // only empties
    canvas.registerOnDraw("gauge", &OtherDraw);
    const void* handle = reinterpret_cast<void*>(&OtherDraw);
    const void* foreign = reinterpret_cast<void*>(&DrawGauge);
    EXPECT_FALSE(canvas.drawLine(foreign, points, 2, 0, 1));
    EXPECT_FALSE(canvas.drawPolygon(foreign, points, 2, 0));
    EXPECT_FALSE(canvas.drawLine(handle, points, 0, 0, 1));
    EXPECT_TRUE(canvas.polylines().isEmpty());
    EXPECT_TRUE(canvas.drawPolygon(handle, points, 0, 0));  // an empty polygon is kept
    EXPECT_EQ(canvas.polygons().size(), 1);
}

}  // namespace

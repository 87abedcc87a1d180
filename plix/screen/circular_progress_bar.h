#pragma once
// A ring gauge drawn into a renderer custom-draw widget. The value (percent)
// shows as an arc from the top of the ring, clockwise; touching or dragging
// along the ring sets it. An optional thumb widget follows the arc's end.
//
// The arc, its drawing settings and the touch state are process-wide: the
// renderer calls the drawing routine without an object, so every gauge of
// the process shares them.
//
// UI thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "plix/screen/rhmi_types.h"

class CustomCircularProgressBar {
public:
    static constexpr int kTouchPressed = 77;
    static constexpr int kTouchReleased = 78;

    CustomCircularProgressBar(const std::string& widgetName, const std::string& thumbName);

    // Set before initialize; the first two change the shared settings.
    void setLineWidth(std::int16_t width);
    void setFillColor(std::uint32_t color);
    void setRadiusInset(float inset);

    // Reads the widget geometry, registers the drawing routine and places
    // the thumb.
    void initialize();
    void setValue(std::int16_t value);
    std::uint16_t getValue() const;
    // 77 pressed, 78 released, anything else moved.
    void onTouchEvent(int event);
    // Rebuilds the arc from the shared point count and asks for a repaint;
    // with snap, a jump of more than 75 across the top sticks to 100 or 0.
    void sendDataToDrawProgressBar(bool snap);
    // Moves the thumb's centre onto the arc's end (the top without an arc).
    void setThumbPostion();
    // The routine the renderer runs when the widget repaints.
    static void drawProgressBar(void* context);

    // The point of the ring at a whole-degree angle (0 at the top, clockwise),
    // in the widget's own pixels.
    plix::RhmiPoint pointAtAngle(int degrees) const;

    std::string widgetName;
    std::string thumbName;
    std::int16_t value = 0;
    float thumbX = 0;
    float thumbY = 0;
    float thumbSize = 0;
    float widgetX = 0;
    float widgetY = 0;
    float radiusInset = 0;
    float centreX = 0;
    float centreY = 0;
    float radius = 0;
    bool snapped = false;

    // Shared by every gauge.
    static std::vector<plix::RhmiPoint> fillPoints;
    static std::int16_t fillCount;  // arc points to draw: the value in degrees
    static std::int16_t previousValue;
    static std::uint32_t fillColor;
    static std::int16_t lineWidth;
    static bool released;
    static bool moved;
};

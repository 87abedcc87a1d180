/*
 * Turns a percent value or a touch into an arc of points, one per degree, which the renderer draws
 * as a line. setValue and onTouchEvent both clear the shared points, set the value and the point
 * count, and go through sendDataToDrawProgressBar, which fills the points, asks for a repaint and
 * moves the thumb. The renderer's repaint then runs drawProgressBar, which reads nothing but the
 * shared state. initialize has to come first, because the centre, the radius and the touch band
 * come from the widget's geometry.
 */
#include "plix/screen/circular_progress_bar.h"

#include <algorithm>
#include <cmath>

#include "app/persistant_data.h"
#include "plix/screen/rhmi_api.h"

std::vector<plix::RhmiPoint> CustomCircularProgressBar::fillPoints;
std::int16_t CustomCircularProgressBar::fillCount = 0;
// The value at the last rebuild; a drag is compared with it to tell a crossing of the top from an
// ordinary step.
std::int16_t CustomCircularProgressBar::previousValue = 0;
std::uint32_t CustomCircularProgressBar::fillColor = 0xFFFFFFFFu;
std::int16_t CustomCircularProgressBar::lineWidth = 20;
// True between touches; an event other than a press that arrives then does not turn moved on.
bool CustomCircularProgressBar::released = true;
bool CustomCircularProgressBar::moved = false;

namespace {

constexpr float kPi = 3.1415927f;

}  // namespace

CustomCircularProgressBar::CustomCircularProgressBar(const std::string& widget, const std::string& thumb)
    : widgetName(widget), thumbName(thumb) {}

void CustomCircularProgressBar::setLineWidth(std::int16_t width) { lineWidth = width; }

void CustomCircularProgressBar::setFillColor(std::uint32_t color) { fillColor = color; }

void CustomCircularProgressBar::setRadiusInset(float inset) { radiusInset = inset; }

// Sine goes to x and minus cosine to y because y grows downwards: 0 degrees gives (centreX,
// centreY - radius), 90 gives (centreX + radius, centreY).
plix::RhmiPoint CustomCircularProgressBar::pointAtAngle(int degrees) const {
    const float radians = static_cast<float>(degrees) * kPi / 180.0f;
    return plix::RhmiPoint{std::sin(radians) * radius + centreX, centreY - std::cos(radians) * radius};
}

void CustomCircularProgressBar::initialize() {
    std::int16_t x = 0;
    std::int16_t y = 0;
    int width = 0;
    plix::RhmiApi* api = GetRhmiApi(false);
    const int result = api->getWidgetPos(widgetName.c_str(), &x, &y, &width, nullptr);
    api->inspectResult(result, "CustomCircularProgressBar::initialize", "getWidgetPos Failed");
    if (result != 0) {
        x = 0;
        y = 0;
        width = 0;
    }
    // Zero marks the thumb as not measured, so setThumbPostion queries its height and works out
    // the resting place again.
    thumbSize = 0;
    centreX = static_cast<float>(width) * 0.5f;
    // Only the width is read, so the ring is laid out for a square widget.
    centreY = centreX;
    radius = static_cast<float>(width) * 0.5f - (static_cast<float>(lineWidth) * 0.5f + radiusInset);
    widgetX = x;
    widgetY = y;

    api = GetRhmiApi(false);
    api->inspectResult(api->cdwRegisterOnDraw(widgetName.c_str(), &CustomCircularProgressBar::drawProgressBar),
                       "CustomCircularProgressBar::initialize", "cdwRegisterOnDraw Failed");
    if (thumbName.empty()) {
        // Without a thumb the size still sets how far from the ring a touch may land: half the
        // line width to each side.
        thumbSize = lineWidth;
    } else {
        setThumbPostion();
    }
}

void CustomCircularProgressBar::setValue(std::int16_t newValue) {
    fillPoints.clear();
    value = newValue;
    // The division truncates: 33 gives 11880 / 100 = 118 points, 100 gives 360.
    fillCount = static_cast<std::int16_t>(static_cast<int>(newValue) * 360 / 100);
    sendDataToDrawProgressBar(false);
}

std::uint16_t CustomCircularProgressBar::getValue() const { return static_cast<std::uint16_t>(value); }

// Points are appended, so setValue and onTouchEvent clear fillPoints before they call this.
void CustomCircularProgressBar::sendDataToDrawProgressBar(bool snap) {
    // Dragging from 90 past the top to 10 gives 80, above 75, so the gauge is held full; from 10
    // back to 90 gives -80 and holds it empty.
    if (snap && previousValue - value > 75) {
        fillCount = 360;
        value = 100;
        snapped = true;
    }
    if (snap && previousValue - value < -75) {
        fillCount = 0;
        value = 0;
        snapped = true;
    }
    for (int angle = 0; angle < fillCount; ++angle) {
        fillPoints.push_back(pointAtAngle(angle));
    }
    // The angles stop at 359, so a full ring has its last point replaced by the first to close the
    // line.
    if (fillCount == 360 && !fillPoints.empty()) {
        fillPoints.back() = fillPoints.front();
    }
    plix::RhmiApi* api = GetRhmiApi(false);
    api->inspectResult(api->cdwInvalidate(widgetName.c_str()), "CustomCircularProgressBar::sendDataToDrawProgressBar",
                       "cdwInvalidate Failed");
    if (!thumbName.empty()) {
        setThumbPostion();
    }
    previousValue = value;
}

void CustomCircularProgressBar::drawProgressBar(void* context) {
    // A line needs two points; at value 0 the list is empty and nothing is drawn.
    if (fillPoints.size() < 2) {
        return;
    }
    // The renderer reads `count` points: never more than there are.
    const std::size_t count = std::min(static_cast<std::size_t>(std::max<int>(fillCount, 0)), fillPoints.size());
    plix::RhmiApi* api = GetRhmiApi(false);
    api->inspectResult(api->cdwDrawLine(context, fillPoints.data(), static_cast<std::uint16_t>(count),
                                        static_cast<int>(fillColor), lineWidth),
                       "CustomCircularProgressBar::drawProgressBar", "cdwDrawLine for fill circle Failed");
}

void CustomCircularProgressBar::setThumbPostion() {
    // Measured once and then kept; a failed query leaves the size at zero, so the next call tries
    // again.
    if (NearlyEqual(thumbSize, 0.0f, 0.01f)) {
        int height = 0;
        plix::RhmiApi* api = GetRhmiApi(false);
        const int result = api->getWidgetPos(thumbName.c_str(), nullptr, nullptr, nullptr, &height);
        api->inspectResult(result, "CustomCircularProgressBar::setThumbPostion", "getWidgetPos Failed");
        if (result != 0) {
            height = 0;
        }
        thumbSize = static_cast<float>(height);
        // The resting place at the top. The centre is relative to the widget, so the widget's
        // position is added, and half the size comes off to get from the thumb's centre to its
        // corner.
        thumbX = centreX + widgetX - thumbSize * 0.5f;
        thumbY = centreY + widgetY - (thumbSize * 0.5f + radius);
    }
    float x = thumbX;
    float y = thumbY;
    // The arc's end; a point count that outruns the points keeps the top.
    if (fillCount > 0 && static_cast<std::size_t>(fillCount) <= fillPoints.size()) {
        const plix::RhmiPoint& end = fillPoints[static_cast<std::size_t>(fillCount) - 1];
        x = widgetX - thumbSize * 0.5f + end.x;
        y = widgetY - thumbSize * 0.5f + end.y;
    }
    plix::RhmiApi* api = GetRhmiApi(false);
    api->inspectResult(api->setWidgetPos(thumbName.c_str(), static_cast<std::int16_t>(static_cast<int>(x)),
                                         static_cast<std::int16_t>(static_cast<int>(y))),
                       "CustomCircularProgressBar::setThumbPostion", "setWidgetPos Failed");
}

void CustomCircularProgressBar::onTouchEvent(int event) {
    if (event == kTouchPressed) {
        released = false;
        moved = false;
    } else if (event == kTouchReleased || released) {
        if (event == kTouchReleased) {
            released = true;
        }
        // The release that ends a snapped drag must not set the value again, or the finger's place
        // beyond the top would undo the 100 or 0.
        if (snapped) {
            snapped = false;
            return;
        }
    } else {
        moved = true;
    }
    if (snapped && (value == 0 || value == 100)) {
        return;
    }

    int touchX = 0;
    int touchY = 0;
    plix::RhmiApi* api = GetRhmiApi(false);
    const int result = api->getTouchCoords(&touchX, &touchY);
    api->inspectResult(result, "getTouchCoords", "Failed");
    if (result != 0) {
        touchX = 0;
        touchY = 0;
    }
    const float dx = static_cast<float>(touchX) - widgetX - centreX;
    const float dy = static_cast<float>(touchY) - widgetY - centreY;
    // The true distance: a touch straight above, below or beside the centre
    // (where the thumb rests) counts as well.
    const float distance = std::hypot(dx, dy);
    const float halfThumb = thumbSize * 0.5f;
    // Radius 85 and size 20 accept distances between 75 and 95, both ends excluded.
    if (!(distance > radius - halfThumb && distance < radius + halfThumb)) {
        return;
    }

    fillPoints.clear();
    // With dx first, atan2 measures from straight down; the subtraction makes it clockwise from
    // the top: above gives 180 - 180 = 0, right 180 - 90 = 90, left 180 + 90 = 270. At 90 the arc
    // gets 90 points and the value is 25.
    const float angle = 180.0f - std::atan2(dx, dy) * 180.0f / kPi;
    fillCount = static_cast<std::int16_t>(std::lround(angle));
    value = static_cast<std::int16_t>(std::lround(angle * 100.0f / 360.0f));
    // A press leaves moved false and may jump any distance; only a drag can snap.
    sendDataToDrawProgressBar(moved);
}

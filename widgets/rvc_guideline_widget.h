#pragma once
// The dynamic guide lines of the rear camera view: the two wheel paths for
// the current steering angle, a dashed centre line between them and cross
// ticks at each distance step (the nearest step red, the others yellow),
// drawn in a ground plane that the painter tilts into perspective. The
// renderer sets the steering angle and the two parameter records; nothing
// repaints by itself.

#include <QPen>
#include <QPointF>
#include <QVector>
#include <array>
#include <cstddef>
#include <cstdint>

#include "widgets/core_widget.h"

namespace vz_widgets {

// The fixed drawing parameters (also the payload of the "rvcFixedData"
// property of external widgets).
struct RvcFixedData {
    float trackWidthScale;  // line distance = trunc(width * 18 / 100) * this
    float wheelbaseScale;   // wheelbase = trunc(height * 9 / 100) * this; <= 0 draws nothing
    std::int32_t reserved;
};
static_assert(sizeof(RvcFixedData) == 12, "three 32-bit values");
static_assert(offsetof(RvcFixedData, wheelbaseScale) == 4, "fixed data layout");

// The dynamic drawing parameters (also the payload of "rvcDynamicData").
struct RvcDynamicData {
    float tickLift;                 // straight-mode tick lift per step, in wheelbase units
    std::int8_t segmentCount;       // number of steps
    float tickLength;
    float firstTickLength;
    std::int32_t reserved1;
    std::int16_t centreOffsetX;     // percent of the width
    std::int16_t centreOffsetY;     // percent of the width
    std::int32_t reserved2;
    float firstDashLength;
    float dashLength;
    std::int8_t reserved3[3];
    std::int8_t widthTaperEnabled;  // non-zero: nearer steps are thicker
    std::int8_t baseLineWidth;      // pixels
    float widthTaperPerSegment;
    float transparency;             // painter opacity = 1 - this
    std::int8_t shiftMode;
};
static_assert(offsetof(RvcDynamicData, segmentCount) == 4, "dynamic data layout");
static_assert(offsetof(RvcDynamicData, tickLength) == 8, "dynamic data layout");
static_assert(offsetof(RvcDynamicData, centreOffsetX) == 20, "dynamic data layout");
static_assert(offsetof(RvcDynamicData, firstDashLength) == 28, "dynamic data layout");
static_assert(offsetof(RvcDynamicData, widthTaperEnabled) == 39, "dynamic data layout");
static_assert(offsetof(RvcDynamicData, widthTaperPerSegment) == 44, "dynamic data layout");
static_assert(offsetof(RvcDynamicData, shiftMode) == 52, "dynamic data layout");
static_assert(sizeof(RvcDynamicData) == 56, "dynamic data layout");

class RVCCGuideLineWidget : public core_widget::Widget {
public:
    static constexpr int kMaxSegments = 100;

    explicit RVCCGuideLineWidget(QWidget* parent = nullptr);
    ~RVCCGuideLineWidget() override;

    // Keeps the angle (the second value is not used); returns 1.
    int setRvcAngle(std::int16_t angle, std::int16_t second);
    void setRvcDynamicData(const RvcDynamicData& data) { mDynamic = data; }
    void setRvcFixedData(const RvcFixedData& data) { mFixed = data; }

    std::int32_t steeringAngle() const { return mSteeringAngle; }
    // The turn angle (radians) that an angle bends the lines by.
    static double turnAngle(std::int32_t steeringAngle);
    // The step end points of the last paint, nearest first.
    QVector<QPointF> outerPoints() const;
    QVector<QPointF> innerPoints() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Start angle of the circle of radius r (centre y at the base line).
    double startAngle(double r, double baseY) const;
    // Fills the point arrays for n steps; returns the previous points before
    // the first step and the centre x.
    void computePoints(int n, QPointF& outerStart, QPointF& innerStart);

    QPen mPen;
    RvcFixedData mFixed{};
    RvcDynamicData mDynamic{};
    std::int32_t mSteeringAngle = 0;
    std::int32_t mLineShift = 50;
    QPointF mPreviousOuter;
    QPointF mPreviousInner;
    double mStartAngle = 0.0;
    double mInnerRadius = 0.0;
    int mPointCount = 0;
    std::array<QPointF, kMaxSegments> mOuterPoints{};
    std::array<QPointF, kMaxSegments> mInnerPoints{};
};

}  // namespace vz_widgets

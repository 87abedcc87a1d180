/*
 * Draws two curved wheel lines, a centre line and cross ticks for a steering angle, worked out
 * anew whenever they are painted. paintEvent() limits the number of steps, lets computePoints()
 * fill the point arrays and then joins each usable pair of points to the pair before it.
 * computePoints() turns the angle into a radius through turnAngle() and asks startAngle() how far
 * each circle can be followed. The setters only store values, so a change shows at the next paint.
 */
#include "widgets/rvc_guideline_widget.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <limits>

namespace vz_widgets {

namespace {

// The drawing's own values of pi and pi / 2.
constexpr double kPi = 3.142857;
// kPi lies about 0.00126 above pi, so sin(kPi) is not zero: on a circle of radius 2500 it lifts a
// point by about 3 pixels. startAngle() and computePoints() both build on these two values, so
// they change together.
constexpr double kHalfPi = 1.5714285;

bool Finite(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// Rounds towards zero. The cast is undefined for NaN or a value outside int, so paintEvent() tests
// its points with Drawable() first.
int Trunc(double v) { return static_cast<int>(v); }

QPoint TruncPoint(double x, double y) { return QPoint(Trunc(x), Trunc(y)); }

bool Marks9999(const QPointF& p) { return Trunc(p.x()) == 9999 || Trunc(p.y()) == 9999; }

// A coordinate that int cannot hold is treated like an unbounded one.
bool Drawable(const QPointF& p) {
    // Half of int's range leaves some room for the shifts and offsets added between this test and
    // Trunc().
    const double limit = std::numeric_limits<int>::max() / 2;
    return Finite(p) && std::abs(p.x()) < limit && std::abs(p.y()) < limit;
}

}  // namespace

RVCCGuideLineWidget::RVCCGuideLineWidget(QWidget* parent) : core_widget::Widget(parent) {}

RVCCGuideLineWidget::~RVCCGuideLineWidget() = default;

int RVCCGuideLineWidget::setRvcAngle(std::int16_t angle, std::int16_t) {
    mSteeringAngle = angle;
    return 1;
}

double RVCCGuideLineWidget::turnAngle(std::int32_t angle) {
    // One degree for the smallest angles on either side (an angle of -1 to
    // -13 would otherwise give no turn and an unbounded radius).
    if (angle >= 0 && angle <= 13) return kPi / 180;
    if (angle < 0 && angle >= -13) return -kPi / 180;
    // The integer division makes the turn change in steps of 13: angles 130 to 142 all give 10 *
    // kPi / 390, about 0.081.
    return (angle / 13) * kPi / 390;
}

double RVCCGuideLineWidget::startAngle(double r, double baseY) const {
    const double d = r > 0 ? (width() - 1) - 0.01 * width() : 0.01 * width();
    // Either limit is NaN when the circle is too small to reach it, and the other then decides.
    // With both NaN the result is NaN, the points become NaN and Drawable() rejects them.
    const double byHeight = std::acos((std::abs(baseY) - 0.01 * height()) / std::abs(r)) - kHalfPi;
    const double byWidth = std::asin(-d / r) - kHalfPi;
    if (std::isnan(byHeight)) return byWidth;
    if (std::isnan(byWidth)) return byHeight;
    // With baseY beyond 1% of the height both angles are negative, so the larger one is the
    // shorter sweep: the arc ends at the limit it meets first.
    return std::max(byHeight, byWidth);
}

void RVCCGuideLineWidget::computePoints(int n, QPointF& outerStart, QPointF& innerStart) {
    // Needs n from 1 to kMaxSegments: it divides by n and indexes the arrays unchecked.
    // turnAngle() never returns zero, so even an angle of 0 gives a very wide circle, not a
    // division by zero.
    const double t = turnAngle(mSteeringAngle);
    const int h9 = height() * 9 / 100;
    const int w18 = width() * 18 / 100;
    const double wheelbase = h9 * static_cast<double>(mFixed.wheelbaseScale);
    const double radius = wheelbase / std::tan(t);
    const double track = w18 * static_cast<double>(mFixed.trackWidthScale);
    const double outerRadius = radius + track / 2;
    mInnerRadius = radius - track / 2;
    const double baseY = Trunc(h9 * static_cast<double>(mFixed.wheelbaseScale));
    const double centreX = outerRadius;

    const auto fill = [&](double r, std::array<QPointF, kMaxSegments>& points) {
        mStartAngle = startAngle(r, baseY);
        double step = mStartAngle / n;
        // The sweep is negative. Turning its sign for a positive radius makes y fall from baseY
        // with each step on either side, so both kinds of turn run away from the base line.
        if (r > 0) step = -step;
        for (int k = 1; k <= n; ++k) {
            const double angle = kPi + k * step;
            points[k - 1] = QPointF(centreX + r * std::cos(angle), baseY + r * std::sin(angle));
        }
    };
    fill(outerRadius, mOuterPoints);
    fill(mInnerRadius, mInnerPoints);
    mPointCount = n;
    // Both circles share one centre at x = outerRadius, so the outer line starts near x = 0 and
    // the inner one near x = track.
    outerStart = QPointF(centreX + outerRadius * std::cos(kPi), baseY);
    innerStart = QPointF(centreX + mInnerRadius * std::cos(kPi), baseY);
}

QVector<QPointF> RVCCGuideLineWidget::outerPoints() const {
    return QVector<QPointF>(mOuterPoints.begin(), mOuterPoints.begin() + mPointCount);
}

QVector<QPointF> RVCCGuideLineWidget::innerPoints() const {
    return QVector<QPointF>(mInnerPoints.begin(), mInnerPoints.begin() + mPointCount);
}

void RVCCGuideLineWidget::paintEvent(QPaintEvent*) {
    const int w = width();
    const int h = height();
    const bool turning = mSteeringAngle != 0;
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Viewport and window together halve the drawing: an 800 x 480 widget is painted into its
        // upper left 400 x 240 pixels before the ground transform is counted.
        painter.setViewport(0, 0, w / 2, h / 2);
        painter.setWindow(0, 0, w, h);
        QTransform ground;
        ground.translate(w / 2, h - 50);
        ground.rotate(60, Qt::XAxis);
        painter.setWorldTransform(ground);
        mPen.setJoinStyle(Qt::RoundJoin);
        mPen.setCapStyle(Qt::FlatCap);
        painter.setOpacity(1.0 - mDynamic.transparency);
        // Written as a negation so that NaN is refused too. This return also skips
        // paintDebugHighlight().
        if (!(mFixed.wheelbaseScale > 0)) return;

        // The steps fit the point arrays.
        const int n = std::clamp<int>(mDynamic.segmentCount, 0, kMaxSegments);
        mPointCount = 0;
        if (n > 0) {
            const int h9 = h * 9 / 100;
            // With a height of 480, h9 is 43, so a dashLength of 5 over 10 steps gives dashes of
            // 21.5.
            const float dash = static_cast<float>(h9) * mDynamic.dashLength / n;
            // One step has no further pieces to share the first dash with: it draws none.
            const bool firstDash = n > 1;
            const float firstDashLength =
                firstDash ? static_cast<float>(h * 50 / 100) * mDynamic.firstDashLength / (n - 1) : 0.0f;

            computePoints(n, mPreviousOuter, mPreviousInner);
            // Midway between the two starting points, about half the track. It stays fixed through
            // the loop.
            const double half = (mPreviousOuter.x() + mPreviousInner.x()) / 2;
            const double offX = mDynamic.centreOffsetX * w * 0.01;
            const double offY = mDynamic.centreOffsetY * w * 0.01;
            const int w4 = w * 4 / 100;
            int outerShift = 0, innerShift = 0, centreShift = 0;
            // Mode 0 moves all three lines left by mLineShift, mode 1 none, and the other modes
            // move the outer line fully, the centre line by half and the inner line not at all.
            if (turning) {
                if (mDynamic.shiftMode == 0) {
                    outerShift = innerShift = centreShift = mLineShift;
                } else if (mDynamic.shiftMode != 1) {
                    outerShift = mLineShift;
                    centreShift = mLineShift / 2;
                }
            }
            // The running y of the centre line. Each dash starts where the last one ended, cut to
            // a whole pixel, and not at the y of the step's points.
            float yc = static_cast<float>(Trunc(mPreviousInner.y()));

            for (int i = 0; i < n; ++i) {
                const QPointF po = mPreviousOuter, pi = mPreviousInner;
                const QPointF co = mOuterPoints[i], ci = mInnerPoints[i];
                // Drawable() has to come before Marks9999(), which casts to int. A skipped step
                // leaves the previous points and yc as they were, so the next usable step is
                // joined to the last usable point.
                if (!Drawable(po) || !Drawable(pi) || Marks9999(po) || Marks9999(pi)) continue;
                if (!Drawable(co) || !Drawable(ci)) continue;

                mPen.setColor(i == 0 ? Qt::red : Qt::yellow);
                int penWidth = mDynamic.baseLineWidth;
                // With 10 steps, a base of 2 and a taper of 0.5, the first step is 7 wide and the
                // last 2.
                if (mDynamic.widthTaperEnabled != 0) penWidth += Trunc((n - i) * mDynamic.widthTaperPerSegment);
                mPen.setWidth(penWidth);
                painter.setPen(mPen);

                // Tick units taken from the gap between the lines: with outer x 0 and inner x 144,
                // k1 is 64.8 and k2 is 207.36.
                const double k1 = (0.9 * ci.x() - co.x()) * 0.5;
                const double k2 = (0.9 * ci.x() - co.x()) * 1.6;
                const bool first = i == 0;
                if (!turning) {
                    const int lift = Trunc(i * h9 * static_cast<double>(mDynamic.tickLift));
                    if (first) {
                        painter.drawLine(TruncPoint(po.x(), po.y()), TruncPoint(co.x(), co.y()));
                        painter.drawLine(TruncPoint(pi.x(), pi.y()), TruncPoint(ci.x(), ci.y()));
                        if (firstDash) {
                            painter.drawLine(TruncPoint(half + offX, pi.y() - offY),
                                             TruncPoint(half + offX, pi.y() - offY - firstDashLength));
                            yc = static_cast<float>(Trunc(pi.y())) - firstDashLength;
                        }
                        painter.drawLine(TruncPoint(co.x(), co.y()),
                                         TruncPoint(co.x() + mDynamic.firstTickLength * k1, ci.y()));
                        painter.drawLine(TruncPoint(ci.x(), co.y()),
                                         TruncPoint(ci.x() - mDynamic.firstTickLength * k1, ci.y()));
                    } else {
                        painter.drawLine(QPointF(TruncPoint(po.x(), po.y())), co);
                        painter.drawLine(QPointF(TruncPoint(pi.x(), pi.y())), ci);
                        painter.drawLine(TruncPoint(half + offX, yc - offY), TruncPoint(half + offX, yc - offY - dash));
                        yc = static_cast<float>(Trunc(yc - dash));
                        // Here a larger tickLength gives a shorter tick, and 5 gives none: at a
                        // width of 800, w4 is 32 and a tickLength of 3 reaches 64. When turning,
                        // the reach grows with tickLength instead.
                        const double reach = (5 - mDynamic.tickLength) * w4;
                        painter.drawLine(TruncPoint(co.x(), co.y() - lift), TruncPoint(co.x() + reach, ci.y() - lift));
                        painter.drawLine(TruncPoint(ci.x(), co.y() - lift), TruncPoint(ci.x() - reach, ci.y() - lift));
                    }
                } else {
                    painter.drawLine(TruncPoint(po.x() - outerShift, po.y()), TruncPoint(co.x() - outerShift, co.y()));
                    painter.drawLine(TruncPoint(pi.x() - innerShift, pi.y()), TruncPoint(ci.x() - innerShift, ci.y()));
                    // The outer line starts near x = 0, so adding its x to half makes the centre
                    // line follow the outer line's bend.
                    const double fromX = half + po.x() + offX - centreShift;
                    const double toX = half + co.x() + offX - centreShift;
                    if (first) {
                        if (firstDash) {
                            painter.drawLine(TruncPoint(fromX, pi.y() - offY),
                                             TruncPoint(toX, pi.y() - offY - firstDashLength));
                            yc = static_cast<float>(Trunc(pi.y())) - firstDashLength;
                        }
                    } else {
                        painter.drawLine(TruncPoint(fromX, yc - offY), TruncPoint(toX, yc - offY - dash));
                        yc = static_cast<float>(Trunc(yc - dash));
                    }
                    const double reach = first ? mDynamic.firstTickLength * k1 : mDynamic.tickLength * k2;
                    painter.drawLine(TruncPoint(co.x() - outerShift, co.y()),
                                     TruncPoint(co.x() + reach - outerShift, ci.y()));
                    painter.drawLine(TruncPoint(ci.x() - innerShift, co.y()),
                                     TruncPoint(ci.x() - reach - innerShift, ci.y()));
                }
                mPreviousOuter = co;
                mPreviousInner = ci;
            }
        }
    }
    // The block above has ended its painter by now, as Qt allows only one active painter on a
    // widget at a time.
    if (turning) paintDebugHighlight();
}

}  // namespace vz_widgets

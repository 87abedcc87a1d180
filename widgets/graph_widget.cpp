/*
 * Collects the values of a distance graph and paints them as a textured polyline over a scrolling
 * grid. addGraphPoint() fills one slot after another until the visible range is full, then
 * rebuilds the shown window from the kept history; addGraphPoints() replaces the window outright.
 * paintEvent() derives slot width, grid and line from that window and the file-level point count.
 * After setGraphConfiguration(), updateVisiblePoints() has to run for a new range to take effect,
 * because adding and painting both read the stored number of visible points.
 */
#include "widgets/graph_widget.h"

#include <QPainter>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "widgets/critical_issue.h"
#include "widgets/resource_manager.h"

namespace vz_widgets {

namespace {

// Slots in use and the divisor for the slot width in paintEvent(), which therefore draws grid,
// polyline and level line only while it is above 0.
std::int16_t gPointCount = 0;
std::int16_t gImperialStepCount = 1;

int GraphTrunc(double v) { return static_cast<int>(v); }

QColor Colour(const GraphColor& c) { return QColor(c.red, c.green, c.blue, 255); }

QPen GridPen(const QColor& colour, int width) {
    return QPen(QBrush(colour, Qt::SolidPattern), width, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
}

}  // namespace

GraphWidget::GraphWidget(QWidget* parent) : core_widget::Widget(parent) {}

GraphWidget::~GraphWidget() = default;

std::int16_t GraphWidget::pointCount() { return gPointCount; }

std::int16_t GraphWidget::imperialStepCount() { return gImperialStepCount; }

double GraphWidget::historyValue(std::int64_t index) const {
    // Indices count the values ever added, so the front of the deque has index mHistorySize minus
    // its length: with 10 added and 4 kept, first is 6 and index 7 reads mHistory[1].
    const std::int64_t first = mHistorySize - static_cast<std::int64_t>(mHistory.size());
    if (index < first || index >= mHistorySize) return 0;
    return mHistory[static_cast<std::size_t>(index - first)];
}

void GraphWidget::addGraphPoint(double value) {
    mLastValue = value;
    if (mShown.isEmpty()) gPointCount = 0;
    mHistory.push_back(value);
    ++mHistorySize;
    // Only the values that can still come into view are kept.
    const auto keep = static_cast<std::size_t>(std::max(1.0, std::ceil(mVisiblePoints)));
    while (mHistory.size() > keep) mHistory.pop_front();

    // With 4 visible points the first four values take keys 0 to 3. At the fifth, mHistorySize is
    // 5 and d is 1, so keys 0 to 3 are refilled with values 1 to 4 and value 0 drops out.
    if (mVisiblePoints > gPointCount) {
        mShown[gPointCount] = value;
        ++gPointCount;
    } else {
        mShown.clear();
        const std::int64_t d = mHistorySize - static_cast<std::int64_t>(mVisiblePoints);
        if (d > 0)
            for (int i = 0; i < mVisiblePoints; ++i) mShown[i] = historyValue(d + i);
    }
    mCleared = false;
    update();
}

void GraphWidget::addGraphPoints(const double* values, int count) {
    gPointCount = static_cast<std::int16_t>(count);
    mShown.clear();
    // A null array leaves the window empty; otherwise each value is rounded to float precision on
    // its way in.
    for (int i = 0; values && i < count; ++i) mShown[i] = static_cast<float>(values[i]);
    mCleared = false;
    update();
}

void GraphWidget::clearGraph() {
    mCleared = true;
    mShown.clear();
    gPointCount = 0;
    // The imperial grid starts over too; its step count otherwise carries over from one paint to
    // the next.
    gImperialStepCount = 1;
    update();
}

void GraphWidget::setGraphUnits(int units) {
    mImperial = units == 1;
    update();
}

void GraphWidget::showGraphDottedLine() {
    mDottedShown = true;
    update();
}

void GraphWidget::hideGraphDottedLine() {
    mDottedShown = false;
    update();
}

void GraphWidget::setGraphConfiguration(const GraphConfiguration& configuration) {
    mConfiguration = configuration;
    mXMinorColor = Colour(configuration.xGridMinorColor);
    mXMajorColor = Colour(configuration.xGridMajorColor);
    mYMinorColor = Colour(configuration.yGridMinorColor);
    mYMajorColor = Colour(configuration.yGridMajorColor);
    mBadGridReported = false;
}

void GraphWidget::setDottedLine(int width, int dash, int gap, const QColor& colour) {
    mDottedWidth = width;
    mDash = dash;
    mGap = gap;
    mDottedColor = colour;
}

void GraphWidget::setGraphLine(const QString& imagePath, int width) {
    mGraphLinePath = imagePath;
    mGraphLineImage = core_widget::LoadPicture(imagePath);
    mGraphLineWidth = width;
}

void GraphWidget::setBackgroundColor(const QColor& colour) {
    QPalette palette;
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(colour, Qt::SolidPattern));
    setPalette(palette);
    // Without auto-fill Qt would not paint the palette's Window brush behind a child widget.
    setAutoFillBackground(true);
}

void GraphWidget::updateVisiblePoints() {
    mVisiblePoints = mConfiguration.xIntervalMax / mConfiguration.xIntervalMinor;
    // A zero xIntervalMinor gives infinity or NaN, and both fail isfinite(). With 0 visible points
    // addGraphPoint() leaves the window empty.
    if (!std::isfinite(mVisiblePoints) || mVisiblePoints < 0) {
        reportBadGrid(QStringLiteral("xIntervalMinor"));
        mVisiblePoints = 0;
    }
}

void GraphWidget::reportBadGrid(const QString& which) {
    // paintEvent() meets the same bad interval on every repaint, so the flag holds back repeats
    // until setGraphConfiguration() clears it.
    if (mBadGridReported) return;
    mBadGridReported = true;
    ReportCriticalIssue(QStringLiteral("GraphWidget grid interval not usable"),
                        QStringLiteral("%1 of \"%2\"").arg(which, property("id").toString()));
}

void GraphWidget::paintEvent(QPaintEvent*) {
    {
        // The enclosing block ends this painter before paintDebugHighlight() runs, since Qt allows
        // only one active painter on a widget.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Drawn in the parent's coordinates.
        const QRect g = geometry();
        // Maps the geometry rectangle onto the widget's own area: for a widget at (100, 50),
        // logical point (100, 50) is its top left corner.
        painter.setWindow(g);
        const int x = g.x(), y = g.y(), w = g.width(), h = g.height();
        const GraphConfiguration& c = mConfiguration;
        const int n = gPointCount;
        if (n > 0) {
            // Horizontal grid.
            if (c.yIntervalMinor > 0) {
                const double majorEvery = (c.yIntervalMajor - c.yIntervalMinor) / c.yIntervalMinor;
                const QPen minor = GridPen(mYMinorColor, c.yGridMinorWidth);
                const QPen major = GridPen(mYMajorColor, c.yGridMajorWidth);
                // The bound is inclusive, so a line on the bottom edge is drawn as well: height
                // 100 with interval 25 gives lines at 0, 25, 50, 75 and 100.
                for (int k = 0; h / c.yIntervalMinor >= k; ++k) {
                    const int ly = GraphTrunc(y + k * c.yIntervalMinor);
                    painter.setPen(std::fmod(k, majorEvery) == 0 ? major : minor);
                    painter.drawLine(x, ly, x + w, ly);
                }
            } else {
                reportBadGrid(QStringLiteral("yIntervalMinor"));
            }

            // Vertical grid.
            const int slot = w / n;
            // Whole pixels: a width of 800 with 30 slots gives 26, and the 20 left over stay
            // unused at the right. The polyline steps by the same quotient, which keeps its points
            // on the metric lines.
            mSlotWidth = slot;
            const int v = static_cast<int>(std::lround(mVisiblePoints));
            const bool full = mShown.size() == v;
            const std::int64_t history = mHistorySize;
            const QPen minor = GridPen(mXMinorColor, c.xGridMinorWidth);
            const QPen major = GridPen(mXMajorColor, c.xGridMajorWidth);
            if (!(c.xIntervalMinor > 0)) {
                reportBadGrid(QStringLiteral("xIntervalMinor"));
            } else if (!mImperial) {
                const int mj = GraphTrunc(c.xIntervalMajor / c.xIntervalMinor);
                if (mj <= 0) reportBadGrid(QStringLiteral("xIntervalMajor"));
                for (int i = 0; mj > 0 && i <= n; ++i) {
                    const int lx = GraphTrunc(x + static_cast<double>(i) * slot);
                    // Once the window is full, lines are numbered by value index so that major
                    // lines travel left with the data. With 23 values, 20 visible and mj 5, i = 2
                    // has index 5 and is major; one value later that line is at i = 1.
                    const std::int64_t index = full ? history - v + i : i;
                    painter.setPen(index % mj == 0 ? major : minor);
                    painter.drawLine(lx, y, lx, y + h);
                }
            } else if (!(c.xIntervalMinorImperial > 0)) {
                reportBadGrid(QStringLiteral("xIntervalMinorImperial"));
            } else if (!full) {
                // Slots per imperial step: 1 mile over slots of 0.5 km is about 3.2, so these
                // lines generally fall between the slots.
                const double q = c.xIntervalMinorImperial * 1.60934 / c.xIntervalMinor;
                const int majorEvery = GraphTrunc(c.xIntervalMajorImperial / c.xIntervalMinorImperial);
                for (int i = 0; i <= n; ++i) {
                    for (int j = 0; j < gImperialStepCount; ++j) {
                        if (gImperialStepCount * q > i * c.xIntervalMinor) {
                            const int lx = GraphTrunc(x + j * q * slot);
                            painter.setPen(majorEvery > 0 && j % majorEvery == 0 ? major : minor);
                            painter.drawLine(lx, y, lx, y + h);
                        }
                    }
                    // With q at 3.2, slot 3 raises the count from 1 to 2 and slot 6 from 2 to 3.
                    // The limit keeps the 16-bit counter from overflowing.
                    if (i == gImperialStepCount * GraphTrunc(q) && gImperialStepCount < INT16_MAX) ++gImperialStepCount;
                }
            } else {
                const double q = c.xIntervalMinorImperial * 1.60934 / c.xIntervalMinor;
                const int a = static_cast<int>(std::lround(q));
                const int majorEvery = GraphTrunc(c.xIntervalMajorImperial * 1.60934 / c.xIntervalMinor);
                if (a <= 0) {
                    reportBadGrid(QStringLiteral("xIntervalMinorImperial"));
                } else {
                    const double z = w / (c.xIntervalMax * 0.621371 / c.xIntervalMinorImperial);
                    // r tells how many slots the window start lies past a multiple of a, and p is
                    // the offset of the first minor line. With 25 values, 20 visible and a = 3, r
                    // is 2 and p is z / 3, one slot in. A remainder of 0 becomes a, which puts the
                    // line at the left edge instead of a full step away.
                    int r = static_cast<int>(GraphTrunc(history - mVisiblePoints) % a);
                    if (r == 0) r = a;
                    double p = z - r * z / a;
                    for (int j = 0; j < n; ++j) {
                        const std::int64_t k = history - v + j;
                        if (k % a == 0) {
                            painter.setPen(minor);
                            painter.drawLine(GraphTrunc(x + p), y, GraphTrunc(x + p), y + h);
                            p += z;
                        } else if (majorEvery > 0 && k % majorEvery == 0) {
                            painter.setPen(major);
                            painter.drawLine(GraphTrunc(x + p), y, GraphTrunc(x + p), y + h);
                        }
                    }
                }
            }

            // Graph line.
            if (!mCleared && !mShown.isEmpty()) {
                QPen line(QBrush(mGraphLineImage), mGraphLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
                painter.setPen(line);
                const bool fullLine = mShown.size() >= mVisiblePoints;
                int cx = x;
                QPoint previous(x, GraphTrunc(y + mShown.first()));
                int j = 0;
                for (auto it = mShown.cbegin(); it != mShown.cend(); ++it, ++j) {
                    // A full window starts with its first value on the left edge. While it is
                    // still filling, the first value ends one slot in, after a level segment from
                    // the edge.
                    if (!(fullLine && j == 0)) cx += w / n;
                    const QPoint end(cx, GraphTrunc(y + it.value()));
                    painter.drawLine(previous, end);
                    previous = end;
                }
            }

            // Dotted level line.
            if (mDottedShown) {
                QPen dotted(mDottedColor, mDottedWidth);
                dotted.setStyle(Qt::CustomDashLine);
                // Qt measures the pattern in pen widths: width 2 with dash 3 and gap 4 means 6 and
                // 8 pixels. If both are 0, no pattern is set.
                if (mDash > 0 || mGap > 0) dotted.setDashPattern({qreal(mDash), qreal(mGap)});
                dotted.setCapStyle(Qt::RoundCap);
                painter.setPen(dotted);
                // The level counts upwards from the bottom edge, unlike the values: height 200 and
                // level 50 draw at y + 150.
                const int ly = GraphTrunc(y + h - mLevel);
                painter.drawLine(x, ly, x + w, ly);
            }
        }
    }
    paintDebugHighlight();
}

}  // namespace vz_widgets

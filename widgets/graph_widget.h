#pragma once
// A scrolling line graph over distance: a grid of horizontal and vertical
// lines (vertical steps metric, or imperial on request), a polyline of the
// latest values stroked with a textured pen, and an optional dotted level
// line. Once the visible range is full, each new value pushes the oldest
// out of view. Values are vertical pixel offsets from the widget's top edge.

#include <QColor>
#include <QMap>
#include <QPixmap>
#include <QString>
#include <QVector>
#include <cstddef>
#include <cstdint>
#include <deque>

#include "widgets/core_widget.h"

namespace vz_widgets {

struct GraphColor {
    std::uint8_t red, green, blue;
};

// The grid settings (also the payload of the graph configuration calls).
struct GraphConfiguration {
    double xIntervalMinor;          // km per slot
    double xIntervalMajor;          // km
    double xIntervalMax;            // km across the graph
    double xIntervalMinorImperial;  // miles
    double xIntervalMajorImperial;  // miles
    std::int32_t xGridMinorWidth;
    std::int32_t xGridMajorWidth;
    GraphColor xGridMinorColor;
    GraphColor xGridMajorColor;
    double yIntervalMinor;          // pixels between horizontal lines
    double yIntervalMajor;
    double yValueMin;               // kept, not used in drawing
    double yValueMax;
    std::int32_t yGridMinorWidth;
    std::int32_t yGridMajorWidth;
    GraphColor yGridMinorColor;
    GraphColor yGridMajorColor;
};
static_assert(sizeof(GraphColor) == 3, "three 8-bit components");
static_assert(offsetof(GraphConfiguration, xGridMinorWidth) == 40, "configuration layout");
static_assert(offsetof(GraphConfiguration, xGridMajorColor) == 51, "configuration layout");
static_assert(offsetof(GraphConfiguration, yIntervalMinor) == 56, "configuration layout");
static_assert(offsetof(GraphConfiguration, yGridMinorWidth) == 88, "configuration layout");
static_assert(offsetof(GraphConfiguration, yGridMajorColor) == 99, "configuration layout");
static_assert(sizeof(GraphConfiguration) == 104, "configuration layout");

class GraphWidget : public core_widget::Widget {
    Q_OBJECT

public:
    explicit GraphWidget(QWidget* parent = nullptr);
    ~GraphWidget() override;

    void addGraphPoint(double value);
    // Shows exactly these values, one per slot; the history stays.
    void addGraphPoints(const double* values, int count);
    // No line (and no grid) until the next value; the history stays.
    void clearGraph();
    // 1 imperial, anything else metric.
    void setGraphUnits(int units);
    void setGraphLevel(double level) { mLevel = level; }
    void showGraphDottedLine();
    void hideGraphDottedLine();
    void getGraphConfiguration(GraphConfiguration& out) const { out = mConfiguration; }
    // Grid spacing and colours; the number of visible points stays.
    void setGraphConfiguration(const GraphConfiguration& configuration);
    void setDottedLine(int width, int dash, int gap, const QColor& colour);
    void setGraphLine(const QString& imagePath, int width);
    void setBackgroundColor(const QColor& colour);
    // Visible points = xIntervalMax / xIntervalMinor.
    void updateVisiblePoints();

    double visiblePoints() const { return mVisiblePoints; }
    QMap<int, double> shownValues() const { return mShown; }
    double lastValue() const { return mLastValue; }
    std::int64_t historySize() const { return mHistorySize; }
    bool imperial() const { return mImperial; }
    bool cleared() const { return mCleared; }

    // Shared by every graph widget.
    static std::int16_t pointCount();
    static std::int16_t imperialStepCount();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The value added as the index-th (from 0) of this widget, 0 when no
    // longer kept.
    double historyValue(std::int64_t index) const;
    // Reports an unusable grid interval once per configuration.
    void reportBadGrid(const QString& which);

    double mVisiblePoints = 0;
    double mLastValue = 0;
    QMap<int, double> mShown;
    // The latest values (as many as fit across the graph) and how many were
    // ever added; older values are never shown again.
    std::deque<double> mHistory;
    std::int64_t mHistorySize = 0;
    QColor mXMinorColor, mXMajorColor, mYMinorColor, mYMajorColor;
    QColor mDottedColor;
    int mDottedWidth = 0;
    int mDash = 0;
    int mGap = 0;
    QString mGraphLinePath;
    QPixmap mGraphLineImage;
    int mGraphLineWidth = 0;
    double mSlotWidth = 0;
    GraphConfiguration mConfiguration{};
    double mLevel = 0;
    bool mDottedShown = false;
    bool mCleared = false;
    bool mImperial = false;
    bool mBadGridReported = false;
};

}  // namespace vz_widgets

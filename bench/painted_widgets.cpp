// Painted widgets: adding a point to a full graph and painting it (the
// history held stays the visible window however many points arrive; an idle
// graph does not repaint), and painting the rear-camera guide lines.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "widget_bench_support.h"
#include "widgets/graph_widget.h"
#include "widgets/rvc_guideline_widget.h"

namespace {

using talvo::bench::EnsureOffscreenApplication;
using talvo::bench::PaintCounter;

// The widget stays hidden while timed: render() paints straight into the image, so no window
// system or event loop enters the figure. Showing it and counting repaints come after the loop,
// untimed.
void BM_FullGraphAddAndPaint(benchmark::State& state) {
    EnsureOffscreenApplication();
    vz_widgets::GraphWidget graph;
    graph.resize(800, 300);
    vz_widgets::GraphConfiguration c{};
    c.xIntervalMinor = 0.1;
    c.xIntervalMajor = 1;
    c.xIntervalMax = 20;  // 200 visible points
    c.xGridMinorWidth = c.xGridMajorWidth = c.yGridMinorWidth = c.yGridMajorWidth = 1;
    c.xGridMajorColor = {200, 200, 200};
    c.yIntervalMinor = 20;
    c.yIntervalMajor = 100;
    graph.setGraphConfiguration(c);
    graph.updateVisiblePoints();
    graph.clearGraph();
    QImage target(800, 300, QImage::Format_ARGB32_Premultiplied);
    double value = 0;
    for (auto _ : state) {
        // The step of 0.05 takes the sine through a full turn in about 126 points, with values
        // between 50 and 250.
        graph.addGraphPoint(150 + 100 * std::sin(value += 0.05));
        graph.render(&target);
    }
    state.SetItemsProcessed(state.iterations());

    // The filter goes in only after the first show's events are processed, so that show's own
    // paints are not counted as idle ones.
    PaintCounter counter;
    graph.show();
    QCoreApplication::processEvents();
    graph.installEventFilter(&counter);
    for (int i = 0; i < 100; ++i) QCoreApplication::processEvents();
    state.counters["idle_repaints"] = counter.paints;
    // Reads the history still held, not the number of iterations.
    state.counters["points_added"] = static_cast<double>(graph.historySize());
}
BENCHMARK(BM_FullGraphAddAndPaint)->Unit(benchmark::kMicrosecond);

void BM_GuideLinesPaint(benchmark::State& state) {
    EnsureOffscreenApplication();
    vz_widgets::RVCCGuideLineWidget lines;
    lines.resize(800, 480);
    vz_widgets::RvcDynamicData d{};
    // The count is narrowed to eight signed bits, so an Arg above 127 would not arrive intact.
    d.segmentCount = static_cast<std::int8_t>(state.range(0));
    d.tickLength = 4.5f;
    d.firstTickLength = 1;
    d.firstDashLength = 0.2f;
    d.dashLength = 0.5f;
    d.baseLineWidth = 4;
    lines.setRvcFixedData({1.0f, 5.0f, 0});
    lines.setRvcDynamicData(d);
    QImage target(800, 480, QImage::Format_ARGB32_Premultiplied);
    std::int16_t angle = -400;
    for (auto _ : state) {
        lines.setRvcAngle(angle, 0);
        // Successive paints never get the same angle: from -400 it climbs by 13 to 393, then 406,
        // and starts over, a cycle of 63 angles.
        angle = static_cast<std::int16_t>(angle >= 400 ? -400 : angle + 13);
        lines.render(&target);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GuideLinesPaint)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

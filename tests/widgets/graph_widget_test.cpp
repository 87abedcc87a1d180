#include "widgets/graph_widget.h"

#include <gtest/gtest.h>

#include "widget_test_support.h"
#include "widgets/critical_issue.h"

namespace {

using talvo::test::Grab;
using vz_widgets::GraphConfiguration;
using vz_widgets::GraphWidget;

const QRgb kMinor = qRgb(0, 255, 0);
const QRgb kMajor = qRgb(0, 0, 255);
const QRgb kLine = qRgb(255, 0, 0);
const QRgb kBackground = qRgb(255, 255, 255);

// A 200 x 100 graph at (10, 20) of its screen: 1 km slots, major lines every
// 5 km, 10 km across (10 slots of 20 pixels when full); horizontal lines
// every 25 pixels in the background colour.
class GraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen.resize(300, 200);
        graph->setGeometry(10, 20, 200, 100);
        graph->clearGraph();  // the counters are shared by every graph
        GraphConfiguration c{};
        c.xIntervalMinor = 1;
        c.xIntervalMajor = 5;
        c.xIntervalMax = 10;
        c.xIntervalMinorImperial = 1;
        c.xIntervalMajorImperial = 5;
        c.xGridMinorWidth = 2;  // two pixels: the line's left pixel is fully covered
        c.xGridMajorWidth = 2;
        c.xGridMinorColor = {0, 255, 0};
        c.xGridMajorColor = {0, 0, 255};
        c.yIntervalMinor = 25;
        c.yIntervalMajor = 50;
        c.yGridMinorWidth = 1;
        c.yGridMajorWidth = 1;
        c.yGridMinorColor = {255, 255, 255};
        c.yGridMajorColor = {255, 255, 255};
        graph->setGraphConfiguration(c);
        graph->updateVisiblePoints();
        graph->setBackgroundColor(Qt::white);
        graph->setGraphLine(images.writeImage("line.png", QSize(4, 4), Qt::red), 4);
    }
    void add(int count, double value = 90) {
        for (int i = 0; i < count; ++i) graph->addGraphPoint(value);
    }
    QRgb at(int x, int y) { return Grab(graph).pixel(x, y); }

    talvo::test::ImageFolder images;
    QWidget screen;
    GraphWidget* graph = new GraphWidget(&screen);
};

TEST_F(GraphTest, FillsThenScrollsTheMetricGrid) {
    EXPECT_EQ(graph->visiblePoints(), 10);
    EXPECT_EQ(at(100, 12), kBackground);  // no values: only the background

    add(5, 50);
    EXPECT_EQ(GraphWidget::pointCount(), 5);
    // Five slots of 40 pixels; major lines at slots 0 and 5.
    EXPECT_EQ(at(100, 50), kLine);
    EXPECT_EQ(at(0, 12), kMajor);
    EXPECT_EQ(at(40, 12), kMinor);
    EXPECT_EQ(at(20, 12), kBackground);

    for (int i = 0; i < 10; ++i) graph->addGraphPoint(i);
    EXPECT_EQ(GraphWidget::pointCount(), 10);
    EXPECT_EQ(graph->historySize(), 15);
    // The window shows the last ten values.
    ASSERT_EQ(graph->shownValues().size(), 10);
    EXPECT_EQ(graph->shownValues().first(), 0);
    EXPECT_EQ(graph->shownValues().last(), 9);
    // Full: slots of 20 pixels, majors where the distance is a multiple of 5.
    EXPECT_EQ(at(100, 12), kMajor);
    EXPECT_EQ(at(80, 12), kMinor);
    graph->addGraphPoint(10);
    EXPECT_EQ(graph->shownValues().first(), 1);
    EXPECT_EQ(at(80, 12), kMajor);  // the grid moved one slot left
    EXPECT_EQ(at(100, 12), kMinor);
}

TEST_F(GraphTest, ImperialUnitsStepInMiles) {
    graph->setGraphUnits(1);
    add(5);
    graph->grab();
    EXPECT_GT(GraphWidget::imperialStepCount(), 1);  // grows while filling and persists
    const auto steps = GraphWidget::imperialStepCount();
    graph->grab();
    EXPECT_EQ(GraphWidget::imperialStepCount(), steps);

    add(11);
    // Full: a line every 2 km (1.6 rounded), 200 / 6.21 pixels apart.
    EXPECT_EQ(at(64, 12), kMinor);
    EXPECT_EQ(at(80, 12), kBackground);
    graph->setGraphUnits(2);  // anything but 1 is metric
    EXPECT_FALSE(graph->imperial());
    EXPECT_EQ(at(80, 12), kMajor);  // 10 km

    graph->clearGraph();
    EXPECT_EQ(GraphWidget::imperialStepCount(), 1);
}

TEST_F(GraphTest, SetValuesClearAndConfigurationAtRunTime) {
    std::vector<double> values(20, 30.4);
    graph->addGraphPoints(values.data(), 20);
    EXPECT_EQ(GraphWidget::pointCount(), 20);
    EXPECT_EQ(graph->shownValues().size(), 20);
    EXPECT_EQ(at(100, 30), kLine);
    EXPECT_EQ(at(10, 12), kMinor);  // slots of 10 pixels

    graph->clearGraph();
    EXPECT_TRUE(graph->cleared());
    EXPECT_EQ(at(100, 30), kBackground);
    EXPECT_EQ(at(0, 12), kBackground);  // no grid either

    GraphConfiguration c{};
    graph->getGraphConfiguration(c);
    c.xIntervalMax = 40;
    c.xGridMinorColor = {255, 0, 255};
    graph->setGraphConfiguration(c);
    EXPECT_EQ(graph->visiblePoints(), 10);
    add(2);
    EXPECT_EQ(at(100, 12), qRgb(255, 0, 255));

    graph->setDottedLine(2, 20, 1, Qt::black);
    graph->setGraphLevel(30);
    graph->showGraphDottedLine();
    EXPECT_EQ(at(50, 70), qRgb(0, 0, 0));
    graph->hideGraphDottedLine();
    EXPECT_EQ(at(50, 70), kBackground);
}

TEST_F(GraphTest, UnusableIntervalsSkipTheirGridWithACriticalIssue) {
    struct Case {
        double GraphConfiguration::*field;
        const char* name;
    };
    const Case cases[] = {{&GraphConfiguration::yIntervalMinor, "yIntervalMinor"},
                          {&GraphConfiguration::xIntervalMinor, "xIntervalMinor"},
                          {&GraphConfiguration::xIntervalMajor, "xIntervalMajor"}};
    SetCriticalConsoleSuppressed(true);  // reports go to the log
    add(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphConfiguration config{};
        graph->getGraphConfiguration(config);
        const double kept = config.*c.field;
        config.*c.field = 0;
        graph->setGraphConfiguration(config);
        talvo::test::MessageLog log;
        graph->grab();  // returns: no endless loop, no division by zero
        EXPECT_TRUE(log.contains("GraphWidget grid interval not usable"));
        EXPECT_TRUE(log.contains(c.name));
        config.*c.field = kept;
        graph->setGraphConfiguration(config);
    }
}

}  // namespace

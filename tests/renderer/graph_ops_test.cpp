// Graph and drive tube operations on built screens.

#include <gtest/gtest.h>

#include <QString>
#include <cstring>

#include "built_screens.h"
#include "widgets/drive_tube_widget.h"
#include "widgets/graph_widget.h"

namespace {

using talvo::test::Renderer;
using vz_widgets::DriveTubeWidget;
using vz_widgets::GraphConfiguration;
using vz_widgets::GraphWidget;

// A graph of ten points: a span of 10 with one point per unit.
const QString kGraph = QStringLiteral(
    "<GraphWidget><ID>trip</ID><Location><LocationX>0</LocationX><LocationY>0</LocationY></Location>"
    "<Size><SizeW>400</SizeW><SizeH>200</SizeH></Size><Axis><AxisX><IntervalMinor>1</IntervalMinor>"
    "<IntervalMajor>5</IntervalMajor><IntervalMax>10</IntervalMax></AxisX><AxisY><IntervalMinor>20</IntervalMinor>"
    "<IntervalMajor>100</IntervalMajor></AxisY></Axis></GraphWidget>");

// The ID "tube" is the name the drive tube calls below have to pass, as the graph calls pass
// "trip".
const QString kDriveTube = QStringLiteral(
    "<DriveTubeWidget><ID>tube</ID><Location><LocationX>0</LocationX><LocationY>0</LocationY></Location>"
    "<Size><SizeW>400</SizeW><SizeH>200</SizeH></Size></DriveTubeWidget>");

class GraphOpsTest : public talvo::test::BuiltScreensTest {
protected:
    // Looks on the one screen given, whereas the Renderer() calls go by name alone, so a test with
    // two screens can check each graph by itself.
    GraphWidget* graph(RhmiWidget::Screen* screen) {
        return widget<GraphWidget>(screen, "trip");
    }
};

// A call answers 0 when taken and -1 when refused. A bulk call replaces what the graph showed:
// after 12.5 and then three values it holds three points, not four.
TEST_F(GraphOpsTest, TakesPointsAndRefusesCountsTheGraphCannotHold) {
    GraphWidget* trip = graph(build("S1", kGraph));
    ASSERT_NE(trip, nullptr);
    EXPECT_EQ(Renderer().addGraphPoint("trip", 12.5), 0);
    EXPECT_EQ(trip->shownValues().value(0), 12.5);

    const double values[] = {1.0, 2.0, 3.0};
    EXPECT_EQ(Renderer().addGraphPoints("trip", values, 3), 0);
    EXPECT_EQ(trip->shownValues().values(), QList<double>({1.0, 2.0, 3.0}));

    struct Refused {
        const double* values;
        int count;
    };
    // The array holds three values, so a count of 32768, one above the largest signed 16-bit
    // number, must be refused before anything is read. Null with a count of 2 is refused too,
    // while null with 0 further down is accepted and empties the graph.
    for (const Refused& c : {Refused{values, -1}, Refused{values, 32768}, Refused{nullptr, 2}}) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(Renderer().addGraphPoints("trip", c.values, c.count), -1);
        // A refused call must leave the earlier points standing, not clear them first.
        EXPECT_EQ(trip->shownValues().size(), 3);
    }
    // The same refusal again is folded into a count: one report.
    EXPECT_EQ(messages().size(), 1);

    EXPECT_EQ(Renderer().addGraphPoints("trip", nullptr, 0), 0);
    EXPECT_TRUE(trip->shownValues().isEmpty());
    EXPECT_EQ(GraphWidget::pointCount(), 0);
    EXPECT_EQ(Renderer().clearGraph("trip"), 0);
    EXPECT_TRUE(trip->cleared());
}

TEST_F(GraphOpsTest, ExchangesTheWholeConfigurationAndSetsUnits) {
    RhmiWidget::Screen* first = build("A", kGraph);
    RhmiWidget::Screen* second = build("B", kGraph);

    GraphConfiguration sent{};
    sent.xIntervalMinor = 2;
    sent.xIntervalMax = 40;
    sent.xGridMajorColor = {10, 20, 30};
    sent.yValueMin = -7.25;  // kept with the record though never drawn
    sent.yValueMax = 99.5;
    sent.yGridMajorWidth = 3;
    ASSERT_EQ(Renderer().setGraphConfiguration("trip", &sent), 0);
    GraphConfiguration back;
    // Filled with a pattern so that a byte the call fails to write differs from the record sent;
    // zeros could pass for fields that were left at zero.
    std::memset(&back, 0xAB, sizeof back);
    ASSERT_EQ(Renderer().getGraphConfiguration("trip", &back), 0);
    EXPECT_EQ(std::memcmp(&back, &sent, sizeof sent), 0);
    EXPECT_EQ(graph(first)->visiblePoints(), 10);  // the capacity stays as built

    // Only 1 means imperial. It comes first so that 2 has a setting to switch back, and both
    // screens are checked because one call by name reaches the graph on each.
    for (int units : {1, 2, 0}) {
        SCOPED_TRACE(units);
        EXPECT_EQ(Renderer().setGraphUnits("trip", units), 0);
        EXPECT_EQ(graph(first)->imperial(), units == 1);
        EXPECT_EQ(graph(second)->imperial(), units == 1);
    }
    EXPECT_EQ(Renderer().setGraphLevel("trip", 40), 0);
    EXPECT_EQ(Renderer().showGraphDottedLine("trip"), 0);
    EXPECT_EQ(Renderer().hideGraphDottedLine("trip"), 0);
    EXPECT_TRUE(messages().isEmpty());
}

// The three calls word their titles differently, down to the space before the first comma, so the
// texts are compared whole and in call order. A failed read also leaves the caller's record as it
// was.
TEST_F(GraphOpsTest, ReportsMissingGraphsWithTheirOwnTitles) {
    GraphConfiguration untouched{};
    untouched.xIntervalMax = 5;
    EXPECT_EQ(Renderer().addGraphPoint("none", 1), -1);
    EXPECT_EQ(Renderer().getGraphConfiguration("none", &untouched), -1);
    EXPECT_EQ(untouched.xIntervalMax, 5);
    EXPECT_EQ(Renderer().setDriveTubeOuterColor("none", 0), -1);
    EXPECT_EQ(messages(),
              QStringList({"ERROR: Widget not found , Failed to find \"none\" Widget in any visible screen",
                           "ERROR: Widget not found getGraphConfiguration, Failed to find \"none\" GraphWidget in "
                           "any visible screen",
                           "ERROR: Widget not found, Failed to find \"none\" Widget in any visible screen"}));
}

// The colour is packed with red in the top byte and alpha in the lowest, unlike Qt's own QRgb,
// which has alpha on top: 0xFF804020 gives 255, 128, 64 and alpha 32. As an int that value is
// negative, so the unpacking must cope with the sign bit.
TEST_F(GraphOpsTest, UnpacksDriveTubeColours) {
    RhmiWidget::Screen* screen = build("S1", kDriveTube);
    auto* tube = widget<DriveTubeWidget>(screen, "tube");
    ASSERT_NE(tube, nullptr);
    EXPECT_EQ(Renderer().setDriveTubeInnerColor("tube", static_cast<int>(0xFF804020u)), 0);
    EXPECT_EQ(tube->innerColor(), QColor(255, 128, 64, 32));
    EXPECT_EQ(Renderer().setDriveTubeOuterColor("tube", 0x11223344), 0);
    // 0x11223344 unpacks to 17, 34, 51 and 68; the alpha byte appears twice, in the colour and as
    // the opacity.
    EXPECT_EQ(tube->styleSheet(), "background-color: rgba(17,34,51,68);opacity: 68;");
    EXPECT_EQ(Renderer().setDriveTubeWidget("tube", 100, 1, 150), 0);
}

}  // namespace

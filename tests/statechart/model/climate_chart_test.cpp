/*
 * Runs the climate chart by itself and reads back, as text lines, the show and hide calls it makes
 * at the start and on close and restart numbers.
 */
#include "statechart/model/apps/CClimateState.h"

#include "app_chart_fixture.h"

namespace {

using apptest::Lines;
using ClimateChart = apptest::AppChartTest<CClimateState>;

TEST_F(ClimateChart, ShowsTheBarAtStartAndOnlyCloseAndRestartMoveIt) {
    EXPECT_EQ(begin(), (Lines{"show 9001 0"}));
    EXPECT_EQ(chart.rootLeaf(), CClimateState::kClimateBar);

    // 19404 is the restart, which changes nothing while the bar is open.
    EXPECT_EQ(run({21205, 27653, 19404}), Lines{});
    // The second close finds the chart closed already and adds no hide.
    EXPECT_EQ(run({19403, 19403}), (Lines{"hide 9001 0"}));
    EXPECT_EQ(chart.rootChild(), CClimateState::kClimateClosed);
    EXPECT_EQ(chart.openChild(), CClimateState::kNoState);
    EXPECT_EQ(run({19404, 19404}), (Lines{"show 9001 0"}));
    EXPECT_EQ(chart.rootChild(), CClimateState::kClimateOpen);
    EXPECT_EQ(chart.mainChild(), CClimateState::kClimateBar);

    std::uint16_t inRange = 18100, outside = 12;
    EXPECT_EQ(chart.getIntegerValue(inRange), 0);
    EXPECT_EQ(chart.getIntegerValue(outside), 0);
    EXPECT_FALSE(chart.getFlagValue(inRange));
}

}  // namespace

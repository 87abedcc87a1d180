/*
 * Feeds the CAPAAppState chart event ids and simulated time, compares the exact order of the calls
 * it makes, then checks the leaf it rests in. Screens and snack bars are two regions of one chart,
 * so the call lists mix both while each leaf belongs to one region. The rows of a table share that
 * chart: begin() has to come first, and reset() before each row brings back the default states and
 * an empty call list.
 */
#include "statechart/model/apps/CAPAAppState.h"

#include "app_chart_fixture.h"

namespace {

using apptest::Lines;
using apptest::operator+;
using apptest::wait;
using ApaChart = apptest::AppChartTest<CAPAAppState>;

// A screen is entered through the base screen: 7031 is hidden and shown again before 7004 goes up.
// The lists for 7001 and 7002 below start with the same pair.
const Lines kToPerpLeftPark = {"hide 7031 0", "show 7031 0", "show 7004 17"};
const Lines kToCameraView = {"hide 7031 0",         "show 7031 0", "raise 406", "show 7015 0", "show 8034 0",
                             "handleEvent 515 1"};
// 407 is raised before anything is hidden. 7031 is not touched here; the pair at the head of the
// next screen's list follows.
const Lines kLeaveCameraView = {"raise 407", "hide 7015 0", "hide 8034 0", "handleEvent 515 0"};

TEST_F(ApaChart, ScreenEventsReplaceTheScreenOnTheBaseScreenInTableOrder) {
    EXPECT_EQ(begin(), (Lines{"show 7031 0"}));
    struct Row {
        const char* name;
        std::vector<int> steps;
        Lines calls;
        std::int32_t leaf;
    };
    // In the first row the second 14213 is not dropped as a duplicate: it hides 7004 and repeats
    // the whole entry, seven calls in all. In the last row the second 19403 finds the chart closed
    // and adds nothing, and 19404 shows 7031 without bringing 7002 back.
    const Row rows[] = {
        {"the same screen twice is shown again", {14213, 14213},
         kToPerpLeftPark + Lines{"hide 7004 0"} + kToPerpLeftPark, 36},
        {"back and the park drawer both lead to 7001", {14223, 14212},
         {"hide 7031 0", "show 7031 0", "show 7001 17", "hide 7001 0", "hide 7031 0", "show 7031 0", "show 7001 17"},
         40},
        {"the camera view blocks the layouts until a screen event leaves it", {14203, 14213},
         kToCameraView + kLeaveCameraView + kToPerpLeftPark, 36},
        {"ids that are not listed change nothing", {14201, 21205, 27653}, {}, CAPAAppState::kApaNoScreen},
        {"close hides the screen, then the base screen; restart shows the base only", {14207, 19403, 19403, 19404},
         {"hide 7031 0", "show 7031 0", "show 7002 17", "hide 7002 0", "hide 7031 0", "show 7031 0"},
         CAPAAppState::kApaNoScreen},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        reset();
        EXPECT_EQ(run(row.steps), row.calls);
        EXPECT_EQ(chart.screenLeaf(), row.leaf);
    }
}

TEST_F(ApaChart, SnackBarsAreAnnouncedByTheScreenRegionAndShownOneStepLater) {
    begin();
    run({14213});
    chart.forwardEvent(14235);
    // run() would drain the queue and hide the step in between, so the event is forwarded directly
    // and the driver is held to one step.
    EXPECT_FALSE(driver.runUntilIdle(1));  // the posted snack-bar event is left
    EXPECT_EQ(zerm.takeCalls(), Lines{});
    EXPECT_EQ(driver.queued(), 1u);
    EXPECT_EQ(run({}), (Lines{"popup 7020 17"}));
    EXPECT_EQ(chart.snackBarLeaf(), CAPAAppState::kApaCanceledSnackBar);
    // The pop-up came up before time moved, so 10900 ms leave it standing and the next 100 ms
    // complete its 11 s.
    EXPECT_EQ(run({wait(10900)}), Lines{});
    EXPECT_EQ(run({wait(100)}), (Lines{"drop 7020 18"}));
    EXPECT_EQ(chart.snackBarLeaf(), CAPAAppState::kApaNoSnackBar);
    EXPECT_EQ(chart.screenLeaf(), 36);
}

TEST_F(ApaChart, SnackBarRegionFollowsItsTable) {
    begin();
    struct Row {
        const char* name;
        std::vector<int> steps;
        Lines calls;
        std::int32_t leaf;
    };
    // The pause counts from 14229, not from the screen event after it: with 3000 ms between 14229
    // and 14213, the 14233 that follows shows 7019 at once. During the pause the first 14205 only
    // ends it and the second shows 7018. In the last row 3 s pass while closed and 7019 is dropped
    // once, so closing also ends its timeout.
    const Row rows[] = {
        {"speed snack bar for 3 s", {14233, wait(2900)}, {"popup 7019 17"}, CAPAAppState::kApaSpeedSnackBar},
        {"speed snack bar times out", {14233, wait(3000)}, {"popup 7019 17", "drop 7019 18"},
         CAPAAppState::kApaNoSnackBar},
        {"deactivated snack bar for 3 s", {14205, wait(3000)}, {"popup 7018 17", "drop 7018 18"},
         CAPAAppState::kApaNoSnackBar},
        {"a snack bar that is up ignores others; deactivation dismisses it", {14233, 14235, 14205},
         {"popup 7019 17", "drop 7019 18"}, CAPAAppState::kApaNoSnackBar},
        {"no snack bar over the camera view; its exit pauses them; deactivation ends the pause",
         {14203, 14205, 14235, 14229, 14213, 14233, 14205, 14205},
         kToCameraView + kLeaveCameraView + kToPerpLeftPark + Lines{"popup 7018 17"},
         CAPAAppState::kApaDeactivatedSnackBar},
        {"the camera exit pause holds snack bars back", {14203, 14229, 14213, 14233},
         kToCameraView + kLeaveCameraView + kToPerpLeftPark, CAPAAppState::kApaCameraExitPause},
        {"the camera exit pause lasts 3 s", {14203, 14229, wait(3000), 14213, 14233},
         kToCameraView + kLeaveCameraView + kToPerpLeftPark + Lines{"popup 7019 17"},
         CAPAAppState::kApaSpeedSnackBar},
        {"blocked until unblocked", {14233, 14256, 14233, 14205, 14255, 14235},
         {"popup 7019 17", "drop 7019 18", "popup 7020 17"}, CAPAAppState::kApaCanceledSnackBar},
        {"close with a snack bar up: screens first, then the pop-up; restart shows 7031 only",
         {14213, 14233, 19403, wait(3000), 19404},
         kToPerpLeftPark + Lines{"popup 7019 17", "hide 7004 0", "hide 7031 0", "drop 7019 18", "show 7031 0"},
         CAPAAppState::kApaNoSnackBar},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        reset();
        EXPECT_EQ(run(row.steps), row.calls);
        EXPECT_EQ(chart.snackBarLeaf(), row.leaf);
    }
    reset();
    EXPECT_EQ(driver.pendingTimeouts(), 0);
}

}  // namespace

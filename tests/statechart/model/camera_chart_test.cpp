/*
 * Drives the CCameraAppState chart with view codes, notification codes and waits, and checks its
 * calls, entry and exit traces and resulting states. Views and notifications are regions that
 * change independently, and a code that means nothing to the current state is ignored. Each test
 * begins the chart once; table rows then rely on reset() to close and restart it, which also
 * discards the calls and traces of the row before.
 */
#include "statechart/model/apps/CCameraAppState.h"

#include "app_chart_fixture.h"

namespace {

using apptest::Lines;
using apptest::operator+;
using apptest::wait;
using CameraChart = apptest::AppChartTest<CCameraAppState>;
using C = CCameraAppState;

// Entering the frame shows its own screens with the default sub-view, 8015, in the middle.
// Sub-view codes swap that one entry and leave the other five standing.
const Lines kVpmEntry = {"show 8009 0", "show 8034 0", "show 8015 0", "show 8018 0", "show 8028 0", "show 8029 0"};

TEST_F(CameraChart, ViewCodesSelectTheViewAndItsSubViews) {
    EXPECT_EQ(begin(), (Lines{"show 8019 0"}));
    struct Row {
        const char* name;
        std::vector<int> steps;
        Lines calls;
        Lines trace;
        std::int32_t view;
        std::int32_t inner;  // sub-view or rear view
    };
    // Leaving the frame hides the sub-view first, then 8018, 8028 and 8029, and 8009 and 8034
    // last. A screen that the next view also uses is still hidden and shown again, as 8009 is for
    // code 7. No sub-view is remembered: in {8, 48, 8} the second 8 hides 8016 and enters at 8015.
    const Row rows[] = {
        {"frame, then the trailer sub-view", {8, 67}, kVpmEntry + Lines{"hide 8015 0", "show 8027 0"},
         {"On Entry Camera_Trailer"}, C::kCameraVpmViews, C::kCameraTrailer},
        {"leaving the frame from the trailer", {8, 67, 7},
         kVpmEntry + Lines{"hide 8015 0", "show 8027 0", "hide 8027 0", "hide 8018 0", "hide 8028 0", "hide 8029 0",
                           "hide 8009 0", "hide 8034 0", "show 8009 0"},
         {"On Entry Camera_Trailer", "On Exit Camera_Trailer"}, C::kCameraTopDownView, C::kNoState},
        {"the frame again starts over at its default sub-view", {8, 48, 8},
         kVpmEntry + Lines{"hide 8015 0", "show 8016 0", "hide 8016 0", "hide 8018 0", "hide 8028 0", "hide 8029 0",
                           "hide 8009 0", "hide 8034 0"} +
             kVpmEntry,
         {}, C::kCameraVpmViews, C::kDefaultSubView},
        {"a rear view leaves and re-enters the rear frame", {6, 23, 28},
         {"show 8034 0", "hide 8034 0", "show 8034 0", "show 8001 0", "hide 8001 0", "hide 8034 0", "show 8034 0",
          "show 8002 0"},
         {}, C::kCameraRvcViews, 47},
        {"sub-view codes do nothing in the rear frame, rear codes nothing in the frame", {6, 67, 8, 23},
         Lines{"show 8034 0", "hide 8034 0"} + kVpmEntry, {}, C::kCameraVpmViews, C::kDefaultSubView},
        {"system error", {26, 26}, {"show 8008 0", "hide 8008 0", "show 8008 0"}, {}, C::kCameraSystemError,
         C::kNoState},
        {"unlisted codes change nothing", {1, 66, 99}, {}, {}, C::kCameraNoView, C::kNoState},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        reset();
        EXPECT_EQ(run(row.steps), row.calls);
        EXPECT_EQ(trace.take(), row.trace);
        EXPECT_EQ(chart.viewsChild(), row.view);
        // The two frames keep their inner state apart, so the view decides which one is read. In a
        // view without sub-views subView() gives kNoState.
        EXPECT_EQ(row.view == C::kCameraRvcViews ? chart.rvcView() : chart.subView(), row.inner);
    }
}

TEST_F(CameraChart, NotificationCodesReplaceThePopupAndTimedOnesFallAfterThreeSeconds) {
    begin();
    struct Row {
        const char* name;
        std::vector<int> steps;
        Lines calls;
        std::int32_t leaf;
    };
    // In the third row 4000 ms have passed since 59 but only 2000 since 61. Had the first timer
    // run on, it would have dropped 6156 after 1000 ms. In the row with 81, 5000 ms, 66 and 11000
    // ms, the original 11 s run out during the second wait, and the single drop shows that 66
    // stopped that timer.
    const Row rows[] = {
        {"timed pop-up", {59, wait(2900)}, {"popup 8025 0"}, 8},
        {"timed pop-up falls", {59, wait(3000)}, {"popup 8025 0", "drop 8025 0"}, C::kNoState},
        {"a second code within 3 s restarts the timer", {59, wait(2000), 61, wait(2000)},
         {"popup 8025 0", "drop 8025 0", "popup 6156 0"}, 9},
        {"... and its pop-up falls 3 s after it came", {59, wait(2000), 61, wait(3000)},
         {"popup 8025 0", "drop 8025 0", "popup 6156 0", "drop 6156 0"}, C::kNoState},
        {"held pop-up stays until 66", {78, wait(30000), 66, 66}, {"popup 8030 0", "drop 8030 0"}, C::kNoState},
        {"a held pop-up replaced by a timed one", {79, 62}, {"popup 8031 0", "drop 8031 0", "popup 6155 0"}, 10},
        {"long pop-up falls after 11 s", {81, wait(10900)}, {"popup 8033 0"}, C::kLongNotification},
        {"... or at once on 66", {81, wait(5000), 66, wait(11000)}, {"popup 8033 0", "drop 8033 0"}, C::kNoState},
        {"... and by itself after 11 s", {81, wait(11000)}, {"popup 8033 0", "drop 8033 0"}, C::kNoState},
        {"66 does not dismiss a timed pop-up", {63, 66}, {"popup 6154 0"}, 12},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        reset();
        EXPECT_EQ(run(row.steps), row.calls);
        EXPECT_EQ(chart.notificationLeaf(), row.leaf);
    }
}

TEST_F(CameraChart, CloseExitsTheRegionsInOrderAndRestartShowsOnlyTheSmartControls) {
    begin();
    // The view goes first, from the sub-view outwards, then 8019, and the notification last. The
    // second 19403, the 59 sent while closed and the second 19404 add no calls, so 8019 is shown
    // once and no pop-up returns.
    EXPECT_EQ(run({8, 67, 78, 19403, 19403, 59, 19404, 19404}),
              (kVpmEntry + Lines{"hide 8015 0", "show 8027 0", "popup 8030 0", "hide 8027 0", "hide 8018 0",
                                "hide 8028 0", "hide 8029 0", "hide 8009 0", "hide 8034 0", "hide 8019 0",
                                "drop 8030 0", "show 8019 0"}));
    EXPECT_EQ(trace.take(), (Lines{"On Entry Camera_Trailer", "On Exit Camera_Trailer"}));
    EXPECT_EQ(chart.rootChild(), C::kCameraOpen);
    EXPECT_EQ(chart.viewsChild(), C::kCameraNoView);
    EXPECT_EQ(chart.notificationsChild(), C::kCameraNoNotification);
    // Closes within the pop-up's 3 s. run() also empties the call list, so a drop in the 4000 ms
    // that follow could only come from a timeout that outlived the close.
    run({59, 19403});
    EXPECT_EQ(run({wait(4000)}), Lines{});
    EXPECT_EQ(driver.pendingTimeouts(), 0);
}

}  // namespace

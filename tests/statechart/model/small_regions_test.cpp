/*
 * Drives the view manager's small regions through golden sequences and compares the resulting
 * listener calls line by line. run sends a number through the system model, lets time pass or
 * counts a screen input, and gathers the calls after each step. The table tests give each row a
 * view manager of its own, since a region's state would otherwise carry over into the next row;
 * the other tests begin the fixture's vm and build on the steps before. Several time limits are
 * bracketed by stopping 100 ms short of them and then stepping on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/screen_inputs.h"
#include "statechart/model/events/events.h"
#include "statechart/model/view_manager/small_regions.h"
#include "view_manager_fixture.h"

namespace {

using namespace vmtest;

// A golden sequence: numbers sent (0: let 100 ms pass) and the calls that
// follow, without the key owner's 520 calls.
struct Step {
    int number;  // 0: advance by `ms`; -1: an input to the screen `ms`
    int ms = 0;
};

class RegionTest : public ViewManagerTest {
protected:
    // Acts on the chart that begin last made the root's target, so the same steps serve vm and a
    // fresh view manager.
    Lines run(const std::vector<Step>& steps) {
        Lines all;
        for (const Step& step : steps) {
            if (step.number == 0) {
                driver.advance(step.ms);
            } else if (step.number == -1) {
                // The driver is not run here, so a use of the screen shows its effect only in a
                // later step that lets a timeout fire.
                plix::CountScreenInput(std::to_string(step.ms));
            } else {
                GetSystemModel().sendEvent(step.number);
                EXPECT_TRUE(driver.runUntilIdle());
            }
            Lines calls = withoutNumberLogs(withoutKeyOwner(zerm.take()));
            all.insert(all.end(), calls.begin(), calls.end());
        }
        return all;
    }
    // Compares whole strings, so a carrier recorded as 21397(21216) does not count as 21216. It
    // reads the fixture's vm and knows nothing of a view manager made by onFresh.
    long count(int id) const { return std::count(vm.dispatched.begin(), vm.dispatched.end(), std::to_string(id)); }
};

// The notification lasts 11000 ms from the latest 408. Sent again after 5000 ms, it is hidden and
// shown anew, and it is still up 10900 ms later, 15900 ms after the first. Without 21422 before
// it, 408 shows nothing. On leaving, 7071 goes before 7061, the reverse of how they came.
TEST_F(RegionTest, TouchShowsItsScreensWhileDisabled) {
    struct Row {
        const char* name;
        std::vector<Step> steps;
        Lines calls;
    };
    const Row rows[] = {
        {"notification times out", {{21422}, {408}, {0, 10900}}, {"show 7061 0", "show 7071 0"}},
        {"after 11 s", {{21422}, {408}, {0, 11000}, {21423}},
         {"show 7061 0", "show 7071 0", "hide 7071 0", "hide 7061 0"}},
        {"enabled while the notification is up", {{21422}, {408}, {21423}, {0, 12000}},
         {"show 7061 0", "show 7071 0", "hide 7071 0", "hide 7061 0"}},
        {"again restarts it", {{21422}, {408}, {0, 5000}, {408}, {0, 10900}},
         {"show 7061 0", "show 7071 0", "hide 7071 0", "show 7071 0"}},
        {"a notification while enabled", {{408}, {0, 12000}}, {}},
        {"left with AppsActive", {{21422}, {408}, {21403}}, {"show 7061 0", "show 7071 0", "hide 7071 0",
                                                            "hide 7061 0", "hide 6078 0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        onFresh([&](ObservedViewManager&) { EXPECT_EQ(run(row.steps), row.calls); });
    }
}

// The steps share one vm and the counts add up until dispatched is cleared, so each expected count
// includes what the earlier steps posted.
TEST_F(RegionTest, ReverseBlocksTheLayoutsAndAsksForTheCameraAfterOneSecond) {
    begin();
    EXPECT_EQ(run({{21216}}), Lines{"handleEvent 515 1"});
    EXPECT_TRUE(vm.reverseEngaged);
    EXPECT_EQ(count(evI_Block_Layouts::kId), 1);
    EXPECT_EQ(count(evI_Start_Camera::kId), 0);
    // The second runs from 21216: 900 ms here and 100 ms below make 1000. 21211 in between neither
    // restarts nor ends it.
    run({{21211}, {0, 900}});
    EXPECT_EQ(count(evI_Start_Camera::kId), 0);
    run({{0, 100}});
    EXPECT_EQ(count(evI_Start_Camera::kId), 1);
    // Leaving the camera application ends reverse without unblocking.
    run({{21399}});
    EXPECT_FALSE(vm.reverseEngaged);
    EXPECT_EQ(count(evI_UnBlock_Layouts::kId), 0);
    run({{21216}, {0, 1000}, {21446}});
    EXPECT_FALSE(vm.reverseEngaged);
    EXPECT_EQ(count(evI_UnBlock_Layouts::kId), 1);
    // Left while starting: the camera is never asked for.
    vm.dispatched.clear();
    // 2000 ms is well past the 1000 ms start, so a timeout that outlived the exit would show up as
    // a request for the camera.
    run({{21216}, {21403}, {0, 2000}});
    EXPECT_EQ(count(evI_UnBlock_Layouts::kId), 1);
    EXPECT_EQ(count(evI_Start_Camera::kId), 0);
    EXPECT_FALSE(vm.reverseEngaged);
}

// The popup's time is 11000 ms. With an input to 6090 at 10000 ms it stays at 11000 and is still
// up at 13900; without another use it drops at 14000, and an input to 6001 does not count as one.
// An input at 5000 ms is too early to prolong it. A request made between 406 and 407 is lost:
// unblocking does not show it later.
TEST_F(RegionTest, TheSmartControlsPopupShowsForElevenSecondsUnlessBlocked) {
    struct Row {
        const char* name;
        std::vector<Step> steps;
        Lines calls;
    };
    const Lines shown = {"popup 6090 0", "handleEvent 510 1"};
    const Lines dropped = {"drop 6090 0", "handleEvent 510 0"};
    auto join = [](std::initializer_list<Lines> parts) {
        Lines all;
        for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    const Row rows[] = {
        {"times out", {{21257}, {0, 10900}, {0, 100}}, join({shown, dropped})},
        {"selected again restarts", {{21257}, {0, 5000}, {21257}, {0, 10900}}, join({shown, dropped, shown})},
        {"used in its last seconds, it stays", {{21257}, {0, 10000}, {-1, 6090}, {0, 1000}, {0, 2900}}, shown},
        {"then closes once as long passes unused",
         {{21257}, {0, 10000}, {-1, 6090}, {0, 1000}, {-1, 6001}, {0, 3000}}, join({shown, dropped})},
        {"used long before its end, it closes in time", {{21257}, {0, 5000}, {-1, 6090}, {0, 6000}},
         join({shown, dropped})},
        {"cancelled", {{21257}, {21283}, {0, 12000}}, join({shown, dropped})},
        {"cancel while idle", {{21283}}, {}},
        {"blocked, then unblocked", {{21257}, {406}, {21257}, {407}, {0, 12000}}, join({shown, dropped})},
        {"left with AppsActive", {{21257}, {21403}}, join({shown, dropped, {"hide 6078 0"}})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        onFresh([&](ObservedViewManager&) { EXPECT_EQ(run(row.steps), row.calls); });
    }
}

TEST_F(RegionTest, VolumeKnobAndTimeDisplayAreDecidedOnEntry) {
    struct Row {
        int volumeKnob, timeDisplay;
        Lines entry, exit;
    };
    const Row rows[] = {
        {1, 0, {"log Inside ics_vehicle_volume_knob::Action on Entry ", "show 6141 0"},
         {"log Inside ics_vehicle_volume_knob::Action on Exit ", "hide 6141 0"}},
        {0, 1, {"show 9011 0"}, {"hide 9011 0"}},
        {2, 2, {}, {}},
        {1, 1, {"log Inside ics_vehicle_volume_knob::Action on Entry ", "show 6141 0", "show 9011 0"},
         {"hide 9011 0", "log Inside ics_vehicle_volume_knob::Action on Exit ", "hide 6141 0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.volumeKnob) + "/" + std::to_string(row.timeDisplay));
        set(512, row.volumeKnob);
        set(521, row.timeDisplay);
        // begin forgets the calls of the first entry, so the test leaves with 21403 and comes back
        // with 15803 to see both exit and entry. Of the values tried, only 1 shows a screen; 0 and
        // 2 do not.
        ObservedViewManager fresh(context());
        begin(fresh);
        Lines exit = row.exit;
        exit.push_back("hide 6078 0");
        EXPECT_EQ(run({{21403}}), exit);
        Lines entry = {"show 6078 0"};
        entry.insert(entry.end(), row.entry.begin(), row.entry.end());
        EXPECT_EQ(run({{15803}}), entry);
        // The attribute is read only on entry.
        set(512, 0);
        set(521, 0);
        EXPECT_EQ(run({{27900}}), Lines{});
        // The root must let go of the chart before fresh is destroyed at the end of the iteration.
        root.setTarget(nullptr);
    }
}

TEST_F(RegionTest, TheVirtualOffBurndownFeedsItsProgressUntilItEnds) {
    begin();
    Lines calls = run({{21426}, {0, 3800}});
    // Guards the iterator arithmetic below, which reaches six calls from the front and four from
    // the back.
    ASSERT_GE(calls.size(), 8u);
    // Progress grows by 2.66 a step and is sent without its fraction: 2.66, 5.32, 7.98 and 10.64
    // go out as 2, 5, 7 and 10.
    EXPECT_EQ(Lines(calls.begin(), calls.begin() + 6),
              (Lines{"log Inside ics_virtualoff_burndown::Action on Entry ", "show 7072 0", "sendEvent 517 2",
                     "sendEvent 517 5", "sendEvent 517 7", "sendEvent 517 10"}));
    // 37 steps of 2.66 before the 3750 ms end, which sends 100 anyway.
    EXPECT_EQ(Lines(calls.end() - 4, calls.end()),
              (Lines{"sendEvent 517 98", "log Inside ics_virtualoff_burndown::Action on Exit ", "sendEvent 517 100",
                     "hide 7072 0"}));
    // Two entry calls, 37 progress values and three exit calls. At 100 ms a step the 37th falls at
    // 3700 ms with 98.42; a 38th would come after the end at 3750 ms.
    EXPECT_EQ(calls.size(), 2u + 37u + 3u);
    EXPECT_EQ(vm.burndownProgress, 100.0f);

    // Ended early; a second entry during the burndown is not taken.
    calls = run({{21426}, {0, 200}, {21426}, {21427}, {0, 4000}});
    EXPECT_EQ(calls, (Lines{"log Inside ics_virtualoff_burndown::Action on Entry ", "show 7072 0", "sendEvent 517 2",
                            "sendEvent 517 5", "log Inside ics_virtualoff_burndown::Action on Exit ",
                            "sendEvent 517 100", "hide 7072 0"}));
    EXPECT_EQ(run({{21427}}), Lines{});
}

TEST_F(RegionTest, PowerModeSnackBarsReplaceEachOtherAndTimeOut) {
    begin();
    const std::string vcOff = "ICS_VC_PPM_VEHICLE_OFF_SNACKBAR", camConfirm = "ICS_CAMERA_PPM_CONFIRM_OFF_SNACKBAR";
    // The old snack bar is dropped before the new one pops up, and the overlay notices follow
    // suit: 21433 on each entry, 21434 on the exit between them.
    EXPECT_EQ(run({{21346}, {0, 2000}, {21369}}),
              (Lines{"log Inside " + vcOff + "::Action on Entry ", "popup 6145 0",
                     "log Inside " + vcOff + "::Action on Exit ", "drop 6145 0",
                     "log Inside " + camConfirm + "::Action on Entry ", "popup 6148 0"}));
    Lines overlay;
    for (const std::string& id : vm.dispatched)
        if (id == "21433" || id == "21434") overlay.push_back(id);
    EXPECT_EQ(overlay, (Lines{"21433", "21434", "21433"}));
    // 3000 ms after the second.
    EXPECT_EQ(run({{0, 2900}}), Lines{});
    EXPECT_EQ(run({{0, 100}}), (Lines{"log Inside " + camConfirm + "::Action on Exit ", "drop 6148 0"}));

    // The head-light menu has no timeout and ignores the cancel.
    EXPECT_EQ(run({{21309}, {21317}, {0, 5000}}), Lines{"popup 6226 0"});
    EXPECT_EQ(run({{21310}}), Lines{"drop 6226 0"});
    // The same 21317 that left 6226 up takes this snack bar down.
    EXPECT_EQ(run({{21347}, {21317}}),
              (Lines{"log Inside ICS_VC_PPM_CONFIRM_OFF_SNACKBAR::Action on Entry ", "popup 6146 0",
                     "log Inside ICS_VC_PPM_CONFIRM_OFF_SNACKBAR::Action on Exit ", "drop 6146 0"}));
}

}  // namespace

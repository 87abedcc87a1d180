/*
 * Tests the regions of the overlay host: setting icon, notifications, snack bar, emergency pop-up,
 * one-pedal overlay, full-screen screens and brightness. Each test builds a view manager with its
 * host, sends numbers or raises event objects, runs until idle, then compares the recorded calls
 * and the leaf states. The regions affect each other through events, so a block raised by one
 * shows up as calls from another. Leaving AppsActive with 21403 closes them and 15803 enters them
 * again, and a leaf of 0 stands for a region that is not active.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "statechart/model/events/events.h"
#include "statechart/model/view_manager/overlay_regions.h"
#include "view_manager_fixture.h"

namespace {

using namespace vmtest;
using OHR = OverlayHostRegion;
using SIR = SettingIconRegion;
using NR = NotificationRegion;

// Keeps order and repeats, so an expected list can be put together from named steps.
Lines join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The lines that start with one of the prefixes.
Lines only(const Lines& lines, std::initializer_list<const char*> prefixes) {
    // The result follows the order of the lines, not of the prefixes, so calls from several
    // regions can be compared in the order they were made.
    Lines kept;
    for (const std::string& line : lines)
        for (const char* prefix : prefixes)
            if (line.rfind(prefix, 0) == 0) {
                kept.push_back(line);
                // Stops at the first match, so a line that fits two prefixes is kept once.
                break;
            }
    return kept;
}

// Numbers go through run and event objects through raise. Both wait until the chart is idle and
// empty the call record, so each result holds just the calls made since the last one was taken.
class OverlayTest : public ViewManagerTest {
protected:
    // Runs the body on a view manager with its overlay host, begun and at
    // rest (AppsActive at Home).
    template <typename Body>
    void onHost(Body body) {
        ObservedViewManager fresh(context(), true);
        begin(fresh);
        body(fresh, static_cast<OHR&>(fresh.region(VM::Region::OverlayHost)));
        // The view manager lives only in this function, so the root must stop pointing at it
        // before it is destroyed. A failed ASSERT inside the body returns from the body alone, so
        // this line still runs.
        root.setTarget(nullptr);
    }
    // Sends the numbers one at a time, running to rest after each; answers
    // the calls without the model's "log <number>" lines and the key owner's.
    Lines run(const std::vector<int>& numbers) {
        Lines all;
        for (int number : numbers) {
            // Each number is worked off before the next is sent, including the events the chart
            // raises for itself, so the rows describe settled states.
            GetSystemModel().sendEvent(number);
            EXPECT_TRUE(driver.runUntilIdle());
            Lines calls = withoutNumberLogs(withoutKeyOwner(zerm.take()));
            all.insert(all.end(), calls.begin(), calls.end());
        }
        return all;
    }
    // Raises an event on the view manager and runs to rest.
    Lines raise(CViewManager& chart, IOxfEvent* event) {
        // Needed for events with a payload: the system model refuses numbers such as 21416 and
        // 21417, so those have to arrive as objects.
        chart.raise(event);
        EXPECT_TRUE(driver.runUntilIdle());
        return withoutKeyOwner(zerm.take());
    }
};

// ------------------------------------------------------------- setting icon

TEST_F(OverlayTest, TheSettingIconIsShownEnabledOnEntryAndHiddenOnExit) {
    onHost([&](ObservedViewManager&, OHR& host) {
        EXPECT_EQ(host.settingIcon().control(), SIR::kSettingIconShown);
        EXPECT_EQ(host.settingIcon().shown(), SIR::kSettingIconEnabled);
        // The other regions make calls on this exit too, so only the icon's own setData lines are
        // compared.
        EXPECT_EQ(only(run({21403}), {"setData"}), Lines{"setData 524 0"});
        EXPECT_FALSE(host.isActive());
        EXPECT_EQ(only(run({15803}), {"setData"}), (Lines{"setData 524 1", "setData 523 2"}));
        EXPECT_TRUE(host.settingIcon().isActive());
    });
}

TEST_F(OverlayTest, TheSettingIconFollowsDisablesAndAnimations) {
    // A disable leaves the shown icon and enters it again: 524 goes to 0 and back to 1, then 523
    // is set to 1 for disabled. The return to enabled inside the shown state needs just 523 set to
    // 2, while a return from hidden needs 524 set to 1 first.
    const Lines reDisabled = {"setData 524 0", "setData 524 1", "setData 523 1"};
    const Lines hidden = {"setData 524 0"};
    const Lines backEnabled = {"setData 524 1", "setData 523 2"};
    const std::string entry = "Camera_INACTIVE STATE TRACE 1 ENTRY";
    const std::string exit = "Camera_INACTIVE STATE TRACE 1 EXIT";
    struct Row {
        const char* name;
        std::vector<int> numbers;
        Lines calls;
        Lines traces;
        std::int32_t control, shown;
        std::int32_t camera, vsd, noivi;
    };
    // In the second row, 21452 disables the icon with the camera part inactive, which prints the
    // entry. The first 21447 makes the camera active, printing the exit and no setData. The next
    // 21447 enters disabled anew with only the camera active, so the effect of 21452 is gone. In
    // the hidden row, 21455 and 21456 both hide the icon: 21454 ends one, 21457 ends the other and
    // enables it, and the camera disable sent in between is not remembered.
    const Row rows[] = {
        {"camera disable, then enable joins back",
         {21447, 21448},
         join({reDisabled, {"setData 523 2"}}),
         {entry, exit},
         SIR::kSettingIconShown,
         SIR::kSettingIconEnabled,
         0, 0, 0},
        {"a second disable resets the others",
         {21452, 21447, 21447},
         join({reDisabled, reDisabled}),
         {entry, exit},
         SIR::kSettingIconShown,
         SIR::kSettingIconDisabled,
         SIR::kCameraActive, SIR::kVsdInactive, SIR::kNoIviInactive},
        {"two disables joined after both end",
         {21452, 21450, 21453, 21451},
         join({reDisabled, {"setData 523 2"}}),
         {entry, exit},
         SIR::kSettingIconShown,
         SIR::kSettingIconEnabled,
         0, 0, 0},
        {"one of two ended: still disabled",
         {21450, 21447, 21448},
         reDisabled,
         {entry, exit, entry},
         SIR::kSettingIconShown,
         SIR::kSettingIconDisabled,
         SIR::kCameraInactive, SIR::kVsdInactive, SIR::kNoIviActive},
        {"hidden ignores the camera; the last clear animation enables",
         {21447, 21455, 21448, 21456, 21454, 21447, 21457},
         join({reDisabled, hidden, backEnabled}),
         {},
         SIR::kSettingIconShown,
         SIR::kSettingIconEnabled,
         0, 0, 0},
        {"a second hide re-enters hidden and clears the others",
         {21458, 21456, 21458, 21459},
         join({hidden, backEnabled}),
         {},
         SIR::kSettingIconShown,
         SIR::kSettingIconEnabled,
         0, 0, 0},
        {"brand animation", {21460, 21461}, join({hidden, backEnabled}), {}, SIR::kSettingIconShown,
         SIR::kSettingIconEnabled, 0, 0, 0},
        {"enable events while shown are ignored", {21454, 21457, 21459, 21461, 21448, 21451, 21453}, {}, {},
         SIR::kSettingIconShown, SIR::kSettingIconEnabled, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        onHost([&](ObservedViewManager& chart, OHR& host) {
            // Taken after the start, so configurations held by other regions cancel out in the
            // comparison.
            const auto nullConfigs = chart.getNullConfigCount();
            EXPECT_EQ(only(run(row.numbers), {"setData"}), row.calls);
            EXPECT_EQ(trace.take(), row.traces);
            const SettingIconRegion& icon = host.settingIcon();
            EXPECT_EQ(icon.control(), row.control);
            EXPECT_EQ(icon.shown(), row.shown);
            EXPECT_EQ(icon.disabled(SIR::kCamera), row.camera);
            EXPECT_EQ(icon.disabled(SIR::kVsd), row.vsd);
            EXPECT_EQ(icon.disabled(SIR::kNoIvi), row.noivi);
            // Every completion leaf gives its null configuration back.
            if (row.shown == SIR::kSettingIconEnabled) {
                // Compared only when the icon ends up enabled, since a disabled icon may still
                // hold configurations for parts that have completed.
                EXPECT_EQ(chart.getNullConfigCount(), nullConfigs);
            }
        });
    }
}

TEST_F(OverlayTest, HidingAnimationsKeepTheOthersClear) {
    onHost([&](ObservedViewManager&, OHR& host) {
        // Two different animations hide the icon together, each tracked in its own part.
        run({21458, 21456});
        const SettingIconRegion& icon = host.settingIcon();
        EXPECT_EQ(icon.control(), SIR::kSettingIconHidden);
        EXPECT_EQ(icon.hidden(SIR::kShutDown), SIR::kShutDownAnimHiding);
        EXPECT_EQ(icon.hidden(SIR::kApproach), SIR::kApproachAnimHiding);
        // A hide whose animation is already running enters the hidden state afresh, so only the
        // shutdown part is left hiding and the approach part is clear again.
        run({21458});
        EXPECT_EQ(icon.hidden(SIR::kShutDown), SIR::kShutDownAnimHiding);
        EXPECT_EQ(icon.hidden(SIR::kApproach), SIR::kApproachAnimClear);
        EXPECT_EQ(icon.hidden(SIR::kWelcome), SIR::kWelcomeAnimClear);
        EXPECT_EQ(icon.hidden(SIR::kBrand), SIR::kBrandAnimClear);
    });
}

TEST_F(OverlayTest, LeavingWhileDisabledPrintsTheCameraExitAndHidesTheIcon) {
    onHost([&](ObservedViewManager& chart, OHR& host) {
        const auto nullConfigs = chart.getNullConfigCount();
        run({21452});
        // Drops the entry line printed by the disable, so the check after the exit sees the exit
        // line alone.
        trace.take();
        // The exit sends one hide and does not enable the icon first.
        EXPECT_EQ(only(run({21403}), {"setData"}), Lines{"setData 524 0"});
        EXPECT_EQ(trace.take(), Lines{"Camera_INACTIVE STATE TRACE 1 EXIT"});
        EXPECT_FALSE(host.settingIcon().isActive());
        // Entered again: enabled, with no null configuration left behind.
        EXPECT_EQ(only(run({15803}), {"setData"}), (Lines{"setData 524 1", "setData 523 2"}));
        EXPECT_EQ(chart.getNullConfigCount(), nullConfigs);
    });
}

// ------------------------------------------------------------- notification

TEST_F(OverlayTest, NotificationsAskForTheirOverlays) {
    // The leaf tells which notification is active, while current is the pop-up id the view manager
    // remembers, 0 when there is none.
    struct Row {
        const char* name;
        std::vector<int> numbers;
        Lines popups;
        std::int32_t leaf;
        std::int32_t current;
    };
    // A change of notification drops the old pop-up before asking for the new one. In the dialogs
    // row, 21408 asks for 6061, 21409 replaces it with 6067, the second 21408 goes back to 6061,
    // and 21410 ends at 6062. Factory reset starts only when no NOIVI or thermal notification is
    // up, whereas 21412 is taken straight from NOIVI.
    const Row rows[] = {
        {"NOIVI", {21406}, {"popup 6058 0"}, NR::kNoIviNotification, 6058},
        {"NOIVI ended", {21406, 21405}, {"popup 6058 0", "drop 6058 0"}, NR::kNoNotification, 0},
        {"thermal warning", {21414, 21413}, {"popup 6065 0", "drop 6065 0"}, NR::kNoNotification, 0},
        {"thermal warning ended by the reset exit", {21414, 21407}, {"popup 6065 0", "drop 6065 0"},
         NR::kNoNotification, 0},
        {"factory reset not taken in NOIVI", {21406, 21408}, {"popup 6058 0"}, NR::kNoIviNotification, 6058},
        {"factory reset not taken in thermal warning", {21414, 21408}, {"popup 6065 0"}, NR::kThermalWarning, 6065},
        {"factory reset dialogs", {21408, 21409, 21408, 21410},
         {"popup 6061 0", "drop 6061 0", "popup 6067 0", "drop 6067 0", "popup 6061 0", "drop 6061 0",
          "popup 6062 0"},
         NR::kFactoryResetConfirmation, 6062},
        {"maintenance ended", {21408, 21407}, {"popup 6061 0", "drop 6061 0"}, NR::kNoNotification, 0},
        {"RTOS from NOIVI", {21406, 21412}, {"popup 6058 0", "drop 6058 0", "popup 6063 0"}, NR::kRtosInProgress,
         6063},
        {"recovery again starts afresh", {21411, 21411}, {"popup 6068 0", "drop 6068 0", "popup 6068 0"},
         NR::kRecoveryInProgress, 6068},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        onHost([&](ObservedViewManager& chart, OHR& host) {
            EXPECT_EQ(only(run(row.numbers), {"popup", "drop"}), row.popups);
            EXPECT_EQ(host.notification().leaf(), row.leaf);
            EXPECT_EQ(chart.notificationPopup, row.current);
        });
    }
}

TEST_F(OverlayTest, RecoveryDuringFactoryResetLeavesAndEntersMaintenanceInOrder) {
    // Many events are dispatched on the way, so only those the two notifications send on leaving
    // and entering are compared.
    const std::set<std::string> notices = {"21416", "21417", "21450", "21451", "21437", "21438"};
    struct Row {
        int systemState;
        Lines sent;
    };
    // The rows differ in one event: with state 0 a second 21451 comes between 21438 and 21437, and
    // with 19 it is left out. In both, the hide request 21416 goes out before the show request
    // 21417, which gives the drop and pop-up order checked below.
    const Row rows[] = {
        {0, {"21416", "21451", "21438", "21451", "21437", "21450", "21417", "21450"}},
        {19, {"21416", "21451", "21438", "21437", "21450", "21417", "21450"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.systemState);
        set(513, row.systemState);
        onHost([&](ObservedViewManager& chart, OHR&) {
            run({21408});
            // Forgets what the start and the factory reset dispatched, so the list begins with the
            // recovery.
            chart.dispatched.clear();
            EXPECT_EQ(only(run({21411}), {"popup", "drop"}), (Lines{"drop 6061 0", "popup 6068 0"}));
            Lines sent;
            for (const std::string& id : chart.dispatched)
                if (notices.count(id)) sent.push_back(id);
            EXPECT_EQ(sent, row.sent);
        });
    }
}

TEST_F(OverlayTest, TheOverlaySubRegionOwnsThePopup) {
    onHost([&](ObservedViewManager& chart, OHR& host) {
        auto show = [&](int id) { return only(raise(chart, new evI_Show_Overlay(id)), {"popup", "drop"}); };
        auto hide = [&](int id) { return only(raise(chart, new evI_Hide_Overlay(id)), {"popup", "drop"}); };
        auto block = [&](bool on) {
            // The two event classes differ, so both arms are cast to the common base to give the
            // conditional one type.
            return only(raise(chart, on ? static_cast<IOxfEvent*>(new evI_Block_Snackbar())
                                        : static_cast<IOxfEvent*>(new evI_Unblock_Snackbar())),
                        {"popup", "drop"});
        };
        EXPECT_EQ(show(6065), Lines{"popup 6065 0"});
        // One overlay is up at a time: the current one is dropped before the next is asked for.
        EXPECT_EQ(show(6058), (Lines{"drop 6065 0", "popup 6058 0"}));
        // The carried id is hidden, not the current one.
        EXPECT_EQ(hide(6067), Lines{"drop 6067 0"});
        // The remembered id is cleared although the hide named 6067 and 6058 was the one
        // remembered.
        EXPECT_EQ(chart.notificationPopup, 0);
        // An id of 0 stands for no pop-up, so neither a hide nor a show of it makes a call.
        EXPECT_EQ(hide(0), Lines{});
        EXPECT_EQ(show(0), Lines{});
        EXPECT_EQ(show(6065), Lines{"popup 6065 0"});
        // Blocked: the id is kept and shown again on the unblock.
        EXPECT_EQ(block(true), Lines{"drop 6065 0"});
        EXPECT_EQ(host.notification().overlay(), NR::kOverlayBlocked);
        EXPECT_EQ(chart.notificationPopup, 6065);
        EXPECT_EQ(block(false), Lines{"popup 6065 0"});
        // Requests while blocked only change the id.
        block(true);
        EXPECT_EQ(show(6058), Lines{});
        EXPECT_EQ(chart.notificationPopup, 6058);
        EXPECT_EQ(hide(6058), Lines{});
        EXPECT_EQ(chart.notificationPopup, 0);
        // The hide during the block cleared the id, so the unblock finds nothing to bring back.
        EXPECT_EQ(block(false), Lines{});
        // A plain event of a request's id carries no id and is left alone.
        EXPECT_EQ(only(raise(chart, new OMEvent(evI_Show_Overlay::kId)), {"popup", "drop"}), Lines{});
        EXPECT_EQ(chart.notificationPopup, 0);
        // Leaving hides the remembered pop-up.
        show(6063);
        // No hide request was sent for 6063; the exit drops it from the remembered id.
        EXPECT_EQ(only(run({21403}), {"popup", "drop"}), Lines{"drop 6063 0"});
        EXPECT_EQ(chart.notificationPopup, 0);
    });
}

// ------------------------------------------------------ the other regions

TEST_F(OverlayTest, TheSnackBarChartGetsEveryNumberUntilBlocked) {
    onHost([&](ObservedViewManager&, OHR& host) {
        // Numbers are passed on as they are, even 12345, which lies outside the event packages.
        EXPECT_EQ(only(run({21307, 12345}), {"snackbar"}), (Lines{"snackbar 21307", "snackbar 12345"}));
        // The block reaches the chart as a close, 19403, in place of 21339, and the 21307 after it
        // is held back.
        EXPECT_EQ(only(run({21339, 21307}), {"snackbar"}), (Lines{"snackbar 19403"}));
        EXPECT_EQ(host.snackBar(), OHR::kSnackBarBlocked);
        // The unblock itself reaches the restarted chart too.
        EXPECT_EQ(only(run({21338, 21307}), {"snackbar"}),
                  (Lines{"snackbar 19404", "snackbar 21338", "snackbar 21307"}));
        // The exit closes the chart in the same way as a block does.
        EXPECT_EQ(only(run({21403}), {"snackbar"}), (Lines{"snackbar 19403"}));
    });
}

TEST_F(OverlayTest, TheControlsClosingThemselvesLeaveTheSnackBarChartOpen) {
    // The controls home's back key sends 19403 by number to close the
    // controls; the snack-bar chart, which the region keeps active, must not
    // take it as its own close, or no snack bar shows again.
    onHost([&](ObservedViewManager&, OHR& host) {
        // 19403 and 19404 are filtered out when they arrive by number, so the region alone decides
        // when the chart closes or restarts, and 27875 still gets through.
        EXPECT_EQ(only(run({19403, 19404, 27875}), {"snackbar"}), (Lines{"snackbar 27875"}));
        EXPECT_EQ(host.snackBar(), OHR::kSnackBarActive);
    });
}

TEST_F(OverlayTest, TheEmergencyPopupBlocksSnackBarsAndComesBackByHistory) {
    onHost([&](ObservedViewManager&, OHR& host) {
        run({27862});
        ASSERT_EQ(host.onePedal(), OHR::kOnePedalShown);
        run({21414});  // thermal warning overlay 6065 up
        // The emergency pop-up is asked for first, then the block takes down the thermal overlay
        // and the one-pedal overlay. The snack-bar chart still receives 21260 before the block
        // closes it with 19403.
        EXPECT_EQ(only(run({21260}), {"popup", "drop", "hide", "snackbar"}),
                  (Lines{"popup 6097 0", "drop 6065 0", "hide 6015 17", "snackbar 21260", "snackbar 19403"}));
        EXPECT_EQ(host.snackBar(), OHR::kSnackBarBlocked);
        EXPECT_EQ(host.onePedal(), OHR::kOnePedalBlocked);
        EXPECT_EQ(host.notification().overlay(), NR::kOverlayBlocked);
        // Its end unblocks: the remembered overlay comes back, the one-pedal
        // overlay stays down.
        EXPECT_EQ(only(run({21280}), {"popup", "drop", "show", "snackbar"}),
                  (Lines{"drop 6097 0", "popup 6065 0", "snackbar 19404"}));
        EXPECT_EQ(host.snackBar(), OHR::kSnackBarActive);
        EXPECT_EQ(host.onePedal(), OHR::kOnePedalIdle);
        EXPECT_EQ(host.ppmEmergency(), OHR::kPpmEmergencyIdle);
        // Left with AppsActive while shown and entered again: shown by history.
        run({21260});
        // The region keeps its last state as history on the way out, which is what the next entry
        // goes by.
        EXPECT_EQ(only(run({21403}), {"popup 6097", "drop 6097"}), Lines{"drop 6097 0"});
        EXPECT_EQ(host.ppmHistory(), OHR::kPpmEmergencyShown);
        // Only 6097 returns. The thermal overlay does not, as the exit cleared the remembered
        // notification.
        EXPECT_EQ(only(run({15803}), {"popup", "drop"}), Lines{"popup 6097 0"});
        EXPECT_EQ(host.ppmEmergency(), OHR::kPpmEmergencyShown);
        // The pop-up blocking region's entry unblocks snack bars after the
        // pop-up blocked them: they must stay blocked while it is up.
        EXPECT_EQ(host.snackBar(), OHR::kSnackBarBlocked);
        EXPECT_EQ(host.notification().overlay(), NR::kOverlayBlocked);
        run({21280});
        EXPECT_EQ(host.snackBar(), OHR::kSnackBarActive);
        EXPECT_EQ(host.notification().overlay(), NR::kOverlayAllowed);
        // Left while idle this time, so the history is idle and the next entry asks for no pop-up.
        run({21403});
        EXPECT_EQ(host.ppmHistory(), OHR::kPpmEmergencyIdle);
        EXPECT_EQ(only(run({15803}), {"popup", "drop"}), Lines{});
    });
}

TEST_F(OverlayTest, TheOnePedalOverlayFollowsItsEventsAndTheSnackBarBlock) {
    struct Row {
        const char* name;
        std::vector<int> numbers;
        Lines calls;
        std::int32_t state;
    };
    const Lines shown = {"show 6015 17"};
    const Lines hidden = {"hide 6015 17"};
    // A block matters only while the overlay is up: it hides it and ignores a new enable, and the
    // unblock leads to idle without showing it again. A block that arrives while idle is not
    // remembered, so 21339 followed by 27862 still shows the overlay.
    const Row rows[] = {
        {"shown and left", {27862, 21348}, join({shown, hidden}), OHR::kOnePedalIdle},
        {"blocked, enable ignored, unblocked idle", {27862, 21339, 27862, 21338}, join({shown, hidden}),
         OHR::kOnePedalIdle},
        {"a block while idle is ignored", {21339, 27862}, shown, OHR::kOnePedalShown},
        {"left with AppsActive", {27862, 21403}, join({shown, hidden}), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        onHost([&](ObservedViewManager&, OHR& host) {
            EXPECT_EQ(only(run(row.numbers), {"show 6015", "hide 6015"}), row.calls);
            EXPECT_EQ(host.onePedal(), row.state);
        });
    }
}

TEST_F(OverlayTest, FullScreenScreensReplaceEachOtherUnlessBlocked) {
    struct Row {
        const char* name;
        std::vector<int> numbers;
        Lines calls;
        std::int32_t leaf;
    };
    // Opening one screen hides the one before it. Two screens also drop a pop-up when they open:
    // 6114 drops 6121 and 6113 drops 6090. In the download row, the first 27885 leaves 6115 alone
    // and the second hides 6113. A request made during a block is lost, so the unblocked row shows
    // only the 6115 asked for afterwards.
    const Row rows[] = {
        {"summary closed", {21294, 21290}, {"show 6116 0", "hide 6116 0"}, OHR::kFullScreenIdle},
        {"replaced", {21294, 21292}, {"show 6116 0", "hide 6116 0", "show 6114 0", "drop 6121 0"},
         OHR::kRangeReserveScreen},
        {"the download closes only the outlets screen", {21293, 27885, 21291, 27885},
         {"show 6115 0", "hide 6115 0", "show 6113 0", "drop 6090 0", "hide 6113 0"}, OHR::kFullScreenIdle},
        {"blocked while shown", {21294, 21389, 21293}, {"show 6116 0", "hide 6116 0"}, OHR::kFullScreenBlocked},
        {"unblocked", {21389, 21388, 21293}, {"show 6115 0"}, OHR::kPeekInScreen},
        {"left with AppsActive", {21292, 21403}, {"show 6114 0", "drop 6121 0", "hide 6114 0"}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        onHost([&](ObservedViewManager& chart, OHR& host) {
            // Leaves out what the start dispatched, so the counts below belong to this row.
            chart.dispatched.clear();
            const Lines calls = run(row.numbers);
            // The prefixes cover the screens, which are numbered 61xx, and the two pop-ups dropped
            // with them, and leave out calls such as the hide of 6078 on exit.
            EXPECT_EQ(only(calls, {"show 61", "hide 61", "drop 6121", "drop 6090"}), row.calls);
            EXPECT_EQ(host.fullScreenLeaf(), row.leaf);
            // Every shown screen asks for the brightness and the keys, and
            // gives them back when it goes.
            const auto count = [&](int id) {
                return std::count(chart.dispatched.begin(), chart.dispatched.end(), std::to_string(id));
            };
            // Relies on the order of the leaf values: the screens start at kSummaryScreen, and
            // idle, blocked and 0 lie below it.
            const bool up = row.leaf >= OHR::kSummaryScreen;
            // The difference is what counts, not the totals: replacing 6116 with 6114 claims the
            // keys twice and releases them once, which leaves 1.
            EXPECT_EQ(count(evI_Mfc_Fullscreen_Consume::kId) - count(evI_Mfc_Fullscreen_Ignore::kId), up ? 1 : 0);
            EXPECT_EQ(count(evI_Set_Brightness_On::kId) - count(evI_Set_Brightness_Off::kId), up ? 1 : 0);
        });
    }
}

TEST_F(OverlayTest, BrightnessRequestsAreFollowedOnlyWhileTracking) {
    struct Row {
        const char* name;
        std::vector<int> numbers;
        Lines calls;
        std::int32_t state;
    };
    // Tracking is already on after the start at home. 21441 ends it, so a later 21442 makes no
    // call, while 21440 keeps it on and only resets the request. Whichever way the on state is
    // left, a closing "handleEvent 510 0" follows, so the brightness does not stay raised.
    const Row rows[] = {
        {"on and off", {21442, 21443}, {"handleEvent 510 1", "handleEvent 510 0"}, OHR::kBrightnessOff},
        {"idle ignores requests", {21441, 21442}, {}, OHR::kBrightnessIdle},
        {"home entry turns a request off", {21442, 21440}, {"handleEvent 510 1", "handleEvent 510 0"},
         OHR::kBrightnessOff},
        {"home exit turns a request off", {21442, 21441}, {"handleEvent 510 1", "handleEvent 510 0"},
         OHR::kBrightnessIdle},
        {"left while on", {21442, 21403}, {"handleEvent 510 1", "handleEvent 510 0"}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        onHost([&](ObservedViewManager&, OHR& host) {
            // Narrowed to 510 because other regions send handleEvent calls as well.
            EXPECT_EQ(only(run(row.numbers), {"handleEvent 510"}), row.calls);
            EXPECT_EQ(host.brightness(), row.state);
        });
    }
}

}  // namespace

/*
 * Tests the view manager as a whole: the order in which its regions are entered, offered events
 * and left, how a number from the system model is reposted and forwarded, and which application or
 * animation ends up in front. Attributes and a few public flags are set first, then numbers are
 * sent, and the listener calls, the part probes' notes and the current leaf are compared. Events
 * that the chart posts to itself are handled after the current step, which is why the parts' notes
 * often follow the view manager's own calls. Tests that build a fresh chart detach it from the
 * root before it is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "statechart/model/apps/CApp.h"
#include "statechart/model/events/events.h"
#include "statechart/model/view_manager/CViewManager.h"
#include "support/statechart_harness.h"
#include "view_manager_fixture.h"

namespace {

using namespace vmtest;

// A region that notes its entry, exit and the events offered to it; it
// takes the events of one id.
class NotingRegion : public ViewManagerRegion {
public:
    // A takes of 0 means that the region takes no event.
    NotingRegion(CViewManager& vm, std::string name, OMEventId takes = 0)
        : ViewManagerRegion(vm), mName(std::move(name)), mTakes(takes) {}
    void enter() override {
        mActive = true;
        gNotes->note("enter " + mName);
    }
    void exit() override {
        // Leaving a region that was not entered stays silent, so each exit note stands for a real
        // earlier entry.
        if (!mActive) return;
        mActive = false;
        gNotes->note("exit " + mName);
    }
    // Only 27900 is noted, which keeps Home's notices and the numbers that move the chart out of
    // the expected lists. The return value says whether the region took the event.
    bool dispatch() override {
        const IOxfEvent* event = vm().getCurrentEvent();
        if (!event->isTypeOf(27900)) return false;
        gNotes->note("offer " + mName);
        return mTakes != 0 && event->isTypeOf(mTakes);
    }
    bool isActive() const override { return mActive; }

private:
    std::string mName;
    OMEventId mTakes;
    bool mActive = false;
};

TEST_F(ViewManagerTest, BeginShowsTheFirstScreensAndEntersTheRegionsBeforeTheSmartControls) {
    // Indexed by the Region value, so the order must match the enum. The application slot is
    // skipped below and keeps its real region, because the test checks its leaf.
    const char* names[] = {"climate", "volume", "overlay", "scpopup", "application",
                           "reverse", "touch",  "blocking", "keys",   "time",
                           "ppm",     "virtualoff"};
    for (int slot = 0; slot < VM::kRegionCount; ++slot) {
        if (static_cast<VM::Region>(slot) == VM::Region::Application) continue;
        vm.setRegion(static_cast<VM::Region>(slot), std::make_unique<NotingRegion>(vm, names[slot]));
    }
    // Started by hand rather than with begin, which would clear the very calls that are checked
    // here.
    vm.startBehavior();
    root.setTarget(&vm);
    ASSERT_TRUE(driver.runUntilIdle());
    const Lines expected = {
        "log Inside View Manager Main state",
        "show 7050 0", "show 6132 0",
        "enter climate", "enter volume", "enter overlay", "enter scpopup",  // application: Home, no calls
        "enter reverse", "enter touch", "enter blocking", "enter keys", "enter time",
        "show 6078 0", "enter ppm", "enter virtualoff",
    };
    // take keeps the log text that the main state writes first. 6078 comes after the time region
    // and before ppm and virtualoff, so those two are entered last.
    EXPECT_EQ(zerm.take(), expected);
    EXPECT_EQ(vm.applicationLeaf(), VM::kHome);
    EXPECT_EQ(VM::currentApplication(), 0);
    // Home posted its notices; nothing took them.
    EXPECT_EQ(vm.dispatched, (Lines{std::to_string(evI_Mfc_Ignore::kId), std::to_string(evI_Home_Entry::kId)}));
}

TEST_F(ViewManagerTest, RegionsAreOfferedEventsInDispatchOrderAndLeftInReverseEntryOrder) {
    const char* names[] = {"climate", "volume", "overlay", "scpopup", "application", "reverse",
                           "touch",   "blocking", "keys",  "time",    "ppm",         "virtualoff"};
    for (int slot = 0; slot < VM::kRegionCount; ++slot) {
        if (static_cast<VM::Region>(slot) == VM::Region::Application) continue;
        // The climate region takes the probe event: the others are still offered it.
        vm.setRegion(static_cast<VM::Region>(slot),
                     std::make_unique<NotingRegion>(vm, names[slot], slot == 0 ? 27900 : 0));
    }
    begin();
    // Volume and time are missing because they are entered and left but not offered the event, and
    // the application region is real and notes nothing. Climate takes the event, yet the regions
    // after it still get it.
    EXPECT_EQ(send({27900}), (Lines{"offer climate", "offer overlay", "offer scpopup", "offer reverse",
                                     "offer touch", "offer blocking", "offer keys", "offer ppm",
                                     "offer virtualoff"}));
    // Reverse order holds from time back to climate. What follows, the hiding of 6078 and the
    // exits of ppm and virtualoff, comes in the same order as on entry.
    EXPECT_EQ(send({evS_Hmi_Inactive::kId}),
              (Lines{"exit time", "exit keys", "exit blocking", "exit touch", "exit reverse",
                     // application: Home's exit posts only
                     "exit scpopup", "exit overlay", "exit volume", "exit climate", "hide 6078 0", "exit ppm",
                     "exit virtualoff"}));
    EXPECT_EQ(vm.runningChild(), VM::kHmiInactive);
    // Entering HmiActive towards an application shows 6078 first and enters
    // the application region last.
    EXPECT_EQ(send({15802}), (Lines{"show 6078 0", "enter ppm", "enter virtualoff", "enter climate", "enter volume",
                                    "enter overlay", "enter scpopup", "enter reverse", "enter touch",
                                    "enter blocking", "enter keys", "enter time", "show 6100 0",
                                    "handleEvent 510 1", "vc 19404", "vc 15802"}));
    EXPECT_EQ(vm.applicationLeaf(), VM::kVcSystemModel);
}

TEST_F(ViewManagerTest, NumbersAreRepostedAsAPlainEventAndThenAsTheForwardingCarrier) {
    begin();
    send({21205});
    // The three-element slice below needs at least this many. More may follow, since only the
    // first three are compared.
    ASSERT_GE(vm.dispatched.size(), 3u);
    EXPECT_EQ(Lines(vm.dispatched.begin(), vm.dispatched.begin() + 3), (Lines{"21201", "21205", "21397(21205)"}));

    vm.dispatched.clear();
    EXPECT_EQ(send({21428}), Lines{"handleEvent 518 1"});
    EXPECT_EQ(vm.dispatched, (Lines{"21201", "21428", "21397(21428)"}));

    // A number whose low 16 bits name an event: the plain event has those bits,
    // the carrier keeps the number.
    vm.dispatched.clear();
    // 80536 is 65536 + 15000, so its low 16 bits are 15000.
    send({80536});
    EXPECT_EQ(vm.dispatched, (Lines{"21201", "15000", "21397(80536)"}));
}

TEST_F(ViewManagerTest, IviReadyIsSeenWhileItIsReposted) {
    begin();
    EXPECT_FALSE(vm.iviReadySeen);
    GetSystemModel().sendEvent(21306);
    // The number travels in a single event at first, so a limit of one step below handles exactly
    // the reposting.
    ASSERT_EQ(driver.queued(), 1u);
    // The carrier step alone sets it, before the plain event is handled.
    driver.runUntilIdle(1);
    EXPECT_TRUE(vm.iviReadySeen);
    // The plain 21306 and the 21397 carrier are now waiting, neither of them handled yet.
    EXPECT_EQ(driver.queued(), 2u);
}

TEST_F(ViewManagerTest, TheApplicationInFrontGetsTheForwardedNumbers) {
    begin();
    // The part is opened with 19404 before it gets the number that brought it to the front.
    EXPECT_EQ(send({21213}), (Lines{"show 6100 0", "handleEvent 510 1", "vc 19404", "vc 21213"}));
    EXPECT_EQ(trace.take(), Lines{"Inside VC system model21213"});
    EXPECT_EQ(VM::currentApplication(), 2);
    EXPECT_EQ(send({27653}), Lines{"vc 27653"});
    EXPECT_EQ(trace.take(), Lines{"Inside VC system model27653"});

    // Home forwards nothing.
    EXPECT_EQ(send({21205}), (Lines{"hide 6100 0", "handleEvent 510 0", "vc 19403"}));
    EXPECT_EQ(send({27653}), Lines{});
    EXPECT_TRUE(trace.take().empty());
    EXPECT_EQ(VM::currentApplication(), 0);

    // A plain event of the carrier's id carries no number: not taken.
    send({21213});
    // Empties the trace of the 21213 just sent, so that any line found below must come from the
    // bare event.
    trace.take();
    talvo::test::ChartDriver::post(vm, evA_Event::kId);
    ASSERT_TRUE(driver.runUntilIdle());
    EXPECT_TRUE(trace.take().empty());
    EXPECT_EQ(calls(), Lines{});
}

// The kind in attribute 516 outranks the system state in 513: kind 5 leads to the pin-to-start
// screen even with state 18. Only kind 0 lets the state decide, state 0 giving Home and 18 the
// virtual controls. Kinds 12 and -1 match no branch, so the region waits in the choice itself. The
// pin-to-start screens show 6100 but do not open the controls part, hence no vc notes.
TEST_F(ViewManagerTest, VsdChoiceFollowsThePinToStartKindAndTheSystemState) {
    struct Row {
        int kind, state;
        Lines calls;
        std::int32_t leaf;
    };
    const Row rows[] = {
        {0, 0, {}, VM::kHome},
        {0, 18, {"show 6100 0", "handleEvent 510 1", "vc 19404", "vc 15801"}, VM::kVcSystemModel},
        {1, 0, {"show 6091 0", "show 6100 0", "handleEvent 510 1"}, VM::kPinToStart},
        {5, 18, {"show 6091 0", "show 6100 0", "handleEvent 510 1"}, VM::kPinToStart},
        {9, 0, {"show 6091 0", "show 6100 0", "handleEvent 510 1"}, VM::kPinToStart},
        {3, 0, {"show 6110 0", "show 6100 0", "handleEvent 510 1"}, VM::kPinToStartSuccessful},
        {7, 0, {"show 6110 0", "show 6100 0", "handleEvent 510 1"}, VM::kPinToStartSuccessful},
        {8, 0, {"show 6111 0", "show 6100 0", "handleEvent 510 1"}, VM::kPinToStartNfc},
        {12, 0, {}, VM::kVsdChoice},
        {-1, 0, {}, VM::kVsdChoice},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.kind) + "/" + std::to_string(row.state));
        ObservedViewManager fresh(context());
        begin(fresh);
        set(516, row.kind);
        set(513, row.state);
        EXPECT_EQ(send({15801}), row.calls);
        EXPECT_EQ(fresh.applicationLeaf(), row.leaf);
        if (row.leaf == VM::kVsdChoice) {
            // The attribute alone changes nothing; the next event retries.
            set(516, 2);
            EXPECT_EQ(fresh.applicationLeaf(), VM::kVsdChoice);
            // 402 serves only as a next event; its arrival makes the choice look at the attribute
            // again and find kind 2.
            EXPECT_EQ(send({402}), (Lines{"show 6091 0", "show 6100 0", "handleEvent 510 1"}));
            EXPECT_EQ(fresh.applicationLeaf(), VM::kPinToStart);
        }
        root.setTarget(nullptr);
    }
}

TEST_F(ViewManagerTest, TheCameraApplicationIsEnteredAndLeftByTheReverseAndSystemState) {
    struct Row {
        const char* name;
        bool reverse;
        bool iviReady;
        int state;
        std::int32_t cameraLeaf;
        Lines exitCalls;  // after the camera's own exit calls
        std::int32_t leafAfter;
    };
    // The camera makes these four calls on each exit, whatever leaf it was in and wherever it
    // goes, so the rows list only what differs. setData 503 1 appears just in the row where IVI
    // ready has not been seen.
    const Lines cameraExit = {"handleEvent 511 1", "handleEvent 510 0", "handleEvent 519 0", "handleEvent 515 0"};
    const Row rows[] = {
        {"not in reverse, to virtual controls", false, false, 19, VM::kRvcNotInReverse,
         {"setData 503 1", "show 6100 0", "handleEvent 510 1", "camera 19403", "camera 19404", "vc 19404",
          "vc 21399"},
         VM::kVcSystemModel},
        {"in reverse, ivi ready, through the choice", true, true, 18, VM::kRvcInReverse,
         {"show 6100 0", "handleEvent 510 1", "camera 19403", "camera 19404", "vc 19404", "vc 21399"},
         VM::kVcSystemModel},
        {"by history", false, true, 0, VM::kRvcNotInReverse, {"camera 19403", "camera 19404"}, VM::kHome},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ObservedViewManager fresh(context());
        begin(fresh);
        // Written directly to put the chart in the wanted condition without the calls that the
        // reverse events would add. The reverse flag decides which camera leaf 21206 enters.
        fresh.reverseEngaged = row.reverse;
        fresh.iviReadySeen = row.iviReady;
        EXPECT_EQ(send({21206}), (Lines{"handleEvent 510 1", "handleEvent 519 1", "handleEvent 515 1", "camera 19404",
                                        "camera 21206"}));
        EXPECT_EQ(fresh.applicationLeaf(), row.cameraLeaf);
        EXPECT_EQ(VM::currentApplication(), 1);
        // Again while the camera is up: nothing is re-entered.
        EXPECT_EQ(send({21206}), Lines{"camera 21206"});
        trace.take();
        set(513, row.state);
        // The part's notes 19403 and 19404 come after these because closing and reopening the part
        // is posted, not done within the exit.
        Lines expected = cameraExit;
        expected.insert(expected.end(), row.exitCalls.begin(), row.exitCalls.end());
        EXPECT_EQ(send({21399}), expected);
        EXPECT_EQ(fresh.applicationLeaf(), row.leafAfter);
        root.setTarget(nullptr);
        set(513, 0);
    }
}

// Home while the camera is in front of the controls (a hard key closes the
// controls behind it): the camera's exit lands on Home, not on the controls
// by history; the camera part is left open with its bar, as from the start.
TEST_F(ViewManagerTest, HomeDuringTheCameraMakesItsExitLandOnHome) {
    begin();
    send({21213});
    // The camera now covers the virtual controls, which makes them the place that history would
    // return to.
    send({21206});
    ASSERT_EQ(vm.applicationLeaf(), VM::kRvcNotInReverse);
    EXPECT_EQ(send({21205}), Lines{"camera 21205"});
    EXPECT_EQ(vm.applicationLeaf(), VM::kRvcNotInReverse) << "the camera stays until it closes";
    // With IVI ready seen, the exit does not include setData 503 1, so the expected calls are the
    // camera's own and its part's.
    vm.iviReadySeen = true;
    EXPECT_EQ(send({21399}), (Lines{"handleEvent 511 1", "handleEvent 510 0", "handleEvent 519 0",
                                    "handleEvent 515 0", "camera 19403", "camera 19404"}));
    EXPECT_EQ(vm.applicationLeaf(), VM::kHome);
    EXPECT_EQ(VM::currentApplication(), 0);
}

TEST_F(ViewManagerTest, TheCameraGivesWayToParkAssistOnlyOutOfReverse) {
    begin();
    // Set before 21206, since the flag picks the leaf on entry; 21217 later moves the camera out
    // of reverse.
    vm.reverseEngaged = true;
    send({21206});
    ASSERT_EQ(vm.applicationLeaf(), VM::kRvcInReverse);
    // In reverse the request is swallowed.
    EXPECT_EQ(send({21212}), Lines{"camera 21212"});
    EXPECT_EQ(vm.applicationLeaf(), VM::kRvcInReverse);
    send({21217});
    // The same 21212 is sent again from here, so the leaf is the only thing that differs between
    // the refusal and the change to park assist.
    ASSERT_EQ(vm.applicationLeaf(), VM::kRvcNotInReverse);
    // The camera forwards the number; the notice it raised moves the region
    // one step later, before the camera handles the number.
    EXPECT_EQ(send({21212}), (Lines{"handleEvent 511 1", "handleEvent 510 0", "handleEvent 519 0", "handleEvent 515 0",
                                    "handleEvent 510 1", "handleEvent 522 1", "camera 21212", "camera 19403",
                                    "camera 19404", "apa 19404"}));
    EXPECT_EQ(vm.applicationLeaf(), VM::kApaSystemModel);
    EXPECT_EQ(VM::currentApplication(), 3);
    EXPECT_EQ(send({14221}), Lines{"apa 14221"});
    EXPECT_EQ(trace.take().back(), "Inside APA system model14221");
    // Leaving park assist: to the virtual controls with system state 19.
    set(513, 19);
    // Here the new application does get the number that caused the change, unlike 21212 above,
    // which went to the camera part and not to park assist.
    EXPECT_EQ(send({21402}), (Lines{"handleEvent 510 0", "handleEvent 522 0", "show 6100 0", "handleEvent 510 1",
                                    "apa 19403", "vc 19404", "vc 21402"}));
    EXPECT_EQ(vm.applicationLeaf(), VM::kVcSystemModel);
}

// The approach animation takes its length from attribute 508, 4 giving 4000 ms; welcome lasts
// 15000 ms and shut-down 2000 ms. handleEvent 501 1 appears twice on a timeout, once for the
// timeout itself and once for the exit; an animation cut short sends it once. System state 3 leads
// on to HmiInactive, state 0 back to Home.
TEST_F(ViewManagerTest, AnimationsEndOnTheirTimeoutIntoHomeOrHmiInactive) {
    struct Row {
        const char* name;
        int event;
        int approachSeconds;
        Lines entry;
        int lastsMs;
        Lines exit;
        int systemState;
        std::int32_t runningAfter;
    };
    // 6078 is hidden and shown again on the way into an animation, so the return to Home needs no
    // further show.
    const Lines leaveHome = {"hide 6078 0", "show 6078 0"};
    const Row rows[] = {
        {"approach, 4 s, into HMI inactive", 21386, 4, {"handleEvent 506 1", "setData 526 1"}, 4000,
         {"handleEvent 501 1", "handleEvent 506 0", "handleEvent 501 1", "setData 526 0", "hide 6078 0"}, 3,
         VM::kHmiInactive},
        {"welcome, into Home", 21207, 0, {"handleEvent 504 1"}, 15000,
         {"handleEvent 501 1", "handleEvent 504 0", "handleEvent 501 1"}, 0, VM::kHmiActive},
        {"shut-down, into Home", 21209, 0, {"show 1002 0", "handleEvent 510 1"}, 2000,
         {"handleEvent 501 1", "handleEvent 501 1", "hide 1002 0", "handleEvent 510 0"}, 0, VM::kHmiActive},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ObservedViewManager fresh(context());
        begin(fresh);
        // Starts as true so that the check at the end can tell that shut-down, and not the initial
        // value, made it false.
        fresh.iviReadySeen = true;
        set(508, row.approachSeconds);
        set(513, row.systemState);
        Lines entry = leaveHome;
        entry.insert(entry.end(), row.entry.begin(), row.entry.end());
        EXPECT_EQ(send({row.event}), entry);
        EXPECT_EQ(fresh.appsHostChild(), VM::kAnimationHost);
        EXPECT_EQ(fresh.applicationLeaf(), 0);  // AppsActive's regions stay left
        // Not taken during an animation: only AppsActive has it.
        EXPECT_EQ(send({21403}), Lines{});
        EXPECT_EQ(fresh.runningChild(), VM::kHmiActive);
        // Stops 100 ms short of the end to show that nothing happens early; the next 100 ms reach
        // it exactly.
        driver.advance(row.lastsMs - 100);
        EXPECT_EQ(calls(), Lines{});
        driver.advance(100);
        EXPECT_EQ(calls(), row.exit);
        EXPECT_EQ(fresh.runningChild(), row.runningAfter);
        if (row.runningAfter == VM::kHmiActive) {
            EXPECT_EQ(fresh.appsHostChild(), VM::kAppsActive);
            EXPECT_EQ(fresh.applicationLeaf(), VM::kHome);
        }
        if (row.event == 21209) {
            EXPECT_FALSE(fresh.iviReadySeen);
        }
        root.setTarget(nullptr);
        set(513, 0);
    }
}

TEST_F(ViewManagerTest, SystemStatesLeaveAnAnimationOrHmiInactiveTowardsTheirApplication) {
    begin();
    send({21207});
    // 15806 is not AnimationHost's: it reaches ViewManagerRunning, which has no transition for it.
    EXPECT_EQ(send({15806}), Lines{});
    EXPECT_EQ(vm.appsHostChild(), VM::kAnimationHost);
    // The exit sends 504 0 and a single 501 1, as no timeout fired. 6078 is not touched, because
    // the chart stays in HmiActive.
    EXPECT_EQ(send({15802}), (Lines{"handleEvent 504 0", "handleEvent 501 1", "show 6100 0", "handleEvent 510 1",
                                    "vc 19404", "vc 15802"}));
    EXPECT_EQ(vm.applicationLeaf(), VM::kVcSystemModel);
    driver.advance(20000);  // the animation's timeout went with it
    EXPECT_EQ(calls(), Lines{});

    // From here the starting point is HmiInactive, where 6078 is hidden, so the next entry has to
    // show it before the application's screens.
    send({21403});
    ASSERT_EQ(vm.runningChild(), VM::kHmiInactive);
    vm.dispatched.clear();
    set(516, 4);
    EXPECT_EQ(send({15801}),
              (Lines{"show 6078 0", "show 6091 0", "show 6100 0", "handleEvent 510 1"}));
    EXPECT_EQ(vm.applicationLeaf(), VM::kPinToStart);
    // The way from HmiInactive to the pin-to-start choice goes through a posted notice, so it must
    // be among the dispatched events.
    EXPECT_NE(std::find(vm.dispatched.begin(), vm.dispatched.end(), std::to_string(evI_VSD_ENTRY::kId)),
              vm.dispatched.end());
}

TEST_F(ViewManagerTest, TheStartupAnimationWaitsForIviReadyAndKeepsTheSystemAlive) {
    begin();
    // This animation runs inside the application region, not in AnimationHost, so 6078 stays as it
    // is and applicationLeaf has a value.
    EXPECT_EQ(send({21208}), (Lines{"show 1001 0", "handleEvent 510 1", "handleEvent 509 1"}));
    EXPECT_EQ(vm.applicationLeaf(), VM::kStartupKeepAlive);
    // The 1000 ms step without IVI ready: the animation goes on.
    driver.advance(1000);
    EXPECT_EQ(calls(), Lines{"handleEvent 501 1"});
    // The keep-alive repeats every 15 s.
    driver.advance(14000);
    // 1000 + 14000 ms reach the first repeat at 15000, and the next 15000 the second at 30000. The
    // 1000 ms step does not come again.
    EXPECT_EQ(calls(), Lines{"handleEvent 509 1"});
    driver.advance(15000);
    EXPECT_EQ(calls(), Lines{"handleEvent 509 1"});
    // Restarting it while it runs starts both timeouts anew.
    EXPECT_EQ(send({21208}), (Lines{"hide 1001 0", "handleEvent 501 1", "handleEvent 510 0", "show 1001 0",
                                    "handleEvent 510 1", "handleEvent 509 1"}));
    // Counted from the restart, 900 ms are quiet and 1000 bring the step, so the old timeouts did
    // not carry over.
    driver.advance(900);
    EXPECT_EQ(calls(), Lines{});
    driver.advance(100);
    EXPECT_EQ(calls(), Lines{"handleEvent 501 1"});
    // IVI ready ends it at once.
    EXPECT_EQ(send({21306}), (Lines{"hide 1001 0", "handleEvent 501 1", "handleEvent 510 0"}));
    EXPECT_EQ(vm.applicationLeaf(), VM::kHome);
    EXPECT_TRUE(vm.iviReadySeen);
    // Two keep-alive periods pass in silence, so the repeat ended with the animation.
    driver.advance(30000);
    EXPECT_EQ(calls(), Lines{});

    // Seen before: the 1000 ms step ends it.
    send({21208});
    zerm.clear();
    driver.advance(1000);
    // The first 501 1 is the step itself. Because the flag is already set, the exit follows at
    // once with its own 501 1.
    EXPECT_EQ(calls(), (Lines{"handleEvent 501 1", "hide 1001 0", "handleEvent 501 1", "handleEvent 510 0"}));

    // Refused while reverse is engaged: not consumed anywhere.
    vm.reverseEngaged = true;
    EXPECT_EQ(send({21208}), Lines{});
    EXPECT_EQ(vm.applicationLeaf(), VM::kHome);
}

// Pin-to-start is reached through 21244, covered by the camera and brought back by history on
// 21399, which shows its screens again. setData 503 1 is expected because this chart has not seen
// IVI ready.
TEST_F(ViewManagerTest, HistoryBringsBackThePinToStartScreens) {
    begin();
    set(516, 1);
    send({21244});
    ASSERT_EQ(vm.applicationLeaf(), VM::kPinToStart);
    // The same request again with kind 5 is not HomeOrVirtualControls's.
    set(516, 5);
    EXPECT_EQ(send({21244}), Lines{});
    send({21206});
    zerm.clear();
    EXPECT_EQ(send({21399}), (Lines{"handleEvent 511 1", "handleEvent 510 0", "handleEvent 519 0",
                                    "handleEvent 515 0", "setData 503 1", "show 6091 0", "show 6100 0",
                                    "handleEvent 510 1", "camera 19403", "camera 19404"}));
    EXPECT_EQ(vm.applicationLeaf(), VM::kPinToStart);
}

// Welcome would end 15000 ms after 21207. It is left at 1000 ms, so the 20000 ms that follow cover
// the remaining 14000, and a timeout still alive would make calls or move the leaf.
TEST_F(ViewManagerTest, AStaleTimeoutChangesNothing) {
    begin();
    send({21207});
    driver.advance(1000);
    send({15803});  // leaves the animation before its 15 s
    ASSERT_EQ(vm.applicationLeaf(), VM::kHome);
    zerm.clear();
    driver.advance(20000);
    EXPECT_EQ(calls(), Lines{});
    EXPECT_EQ(vm.applicationLeaf(), VM::kHome);
}

}  // namespace

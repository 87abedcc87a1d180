// The flyout auto-close timer: it asks the statecharts to close the flyout
// (21349) on the 16th count of the 240 ms counter after its last arming,
// once per arming, and leaves nothing bound when disarmed.

#include "screens/climate/hvac_flyout_timer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "support/model_event_log.h"

namespace {

using Events = std::vector<std::string>;
// Moves the 240 ms counter by hand and records the events sent to the statecharts. Starting the
// timer binds it to the counter, and the sixteenth count sends the close event and unbinds it. An
// explicit exit sends the event at once, while clearing only unbinds. Several tests compare the
// number of free nodes in the function table before and after, which shows that the bindings were
// given back.
const Events kClose{"21349"};

class FlyoutTimer : public ::testing::Test {
protected:
    // The counter is shared by the process, so each test hands it on at 0.
    void TearDown() override { TickCounter240ms.set(0); }
    static void advance(int counts) {
        // Goes up one at a time, because a single jump would reach the timer as one change only.
        for (int i = 0; i < counts; ++i) TickCounter240ms.set(TickCounter240ms.value() + 1);
    }
    talvo::test::ModelEventLog model;
};

TEST_F(FlyoutTimer, ClosesOnTheSixteenthCountOnceAndEachArmingRestartsTheCount) {
    struct Case {
        const char* name;
        std::uint32_t start;
    };
    // The counter running over its 32-bit end changes nothing.
    for (const Case& c : {Case{"from 7", 7u}, Case{"across the wrap", 0xFFFFFFF8u}}) {
        SCOPED_TRACE(c.name);
        model.events.clear();
        TickCounter240ms.set(c.start);
        const std::size_t freeBefore = plix::FunctionTable::freeNodeCount();
        HvacFlyoutTimerHelper timer;
        timer.startTimer();
        advance(10);
        timer.startTimer();  // a touch
        // By now 25 counts have passed since the first start but 15 since the second, so nothing
        // may be sent yet. One more makes 16.
        advance(15);
        EXPECT_TRUE(model.events.empty());
        EXPECT_TRUE(timer.armed());
        advance(1);
        EXPECT_EQ(model.events, kClose);
        EXPECT_FALSE(timer.armed());
        EXPECT_EQ(plix::FunctionTable::freeNodeCount(), freeBefore);
        // More than two further periods pass without a second event, because closing also ended
        // the arming.
        advance(40);
        EXPECT_EQ(model.events, kClose);
    }
}

TEST_F(FlyoutTimer, ExitClosesAtOnceArmedOrNot) {
    HvacFlyoutTimerHelper timer;
    timer.exitFlyout();
    EXPECT_EQ(model.events, kClose);
    timer.startTimer();
    timer.exitFlyout();
    EXPECT_EQ(model.events, (Events{"21349", "21349"}));
    EXPECT_FALSE(timer.armed());
    // Twenty counts are more than a full period, so a binding left by the exit would show as a
    // third event.
    advance(20);
    EXPECT_EQ(model.events.size(), 2u);
}

TEST_F(FlyoutTimer, ClearingIsQuietAndSafeTwice) {
    talvo::test::LogCapture log;
    const std::size_t freeBefore = plix::FunctionTable::freeNodeCount();
    HvacFlyoutTimerHelper timer;
    // Clears a timer that was not started. Like the repeated clear below, it must log no failed
    // unbinding.
    timer.clearTimer();
    timer.startTimer();
    timer.clearTimer();
    timer.clearTimer();
    advance(20);
    EXPECT_TRUE(model.events.empty());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(plix::FunctionTable::freeNodeCount(), freeBefore);
}

// A binding removed behind the timer's back: the failure is logged and the
// timer still ends disarmed.
TEST_F(FlyoutTimer, ABindingRemovedElsewhereIsLoggedAndForgotten) {
    HvacFlyoutTimerHelper timer;
    timer.startTimer();
    // Takes the binding out directly, so the handle the timer still holds no longer refers to
    // anything when it is cleared.
    TickCounter240ms.callBacks.remove(timer.tickBinding);
    talvo::test::LogCapture log;
    timer.clearTimer();
    EXPECT_FALSE(timer.armed());
    EXPECT_TRUE(log.contains("[HvacFlyoutTimerHelper] clearTimer unbinding failed"));
}

TEST_F(FlyoutTimer, TwoFlyoutsCloseIndependentlyAndADestroyedOneNever) {
    const std::size_t freeBefore = plix::FunctionTable::freeNodeCount();
    HvacFlyoutTimerHelper first;
    HvacFlyoutTimerHelper second;
    first.startTimer();
    advance(5);
    second.startTimer();
    {
        HvacFlyoutTimerHelper destroyed;
        destroyed.startTimer();
    }
    // The first timer reaches 5 + 11 = 16 and closes, while the second stands at 11 and needs 5
    // more. The destroyed one was armed at the same count as the second, so had it stayed bound, a
    // third event would appear with the last advance.
    advance(11);
    EXPECT_EQ(model.events, kClose);
    EXPECT_TRUE(second.armed());
    advance(5);
    EXPECT_EQ(model.events, (Events{"21349", "21349"}));
    EXPECT_EQ(plix::FunctionTable::freeNodeCount(), freeBefore);
}

}  // namespace

// The value animations of the screen bases, stepped on an injected clock.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plix/screen/rhmi_api.h"
#include "plix/screen/screen_base.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"

namespace {

using plix::ScreenBase;
using talvo::test::FakeRhmi;
using talvo::test::LogCapture;
using Animation = ScreenBase::Animation;
using Texts = std::vector<std::string>;

// Nanoseconds. It lives at namespace scope because the clock is installed as a plain function,
// which can capture nothing.
std::int64_t gNowNs = 0;
std::int64_t FakeClock() { return gNowNs; }

class AnimatedScreen : public ScreenBase {
public:
    explicit AnimatedScreen(const std::string& id) : ScreenBase(id) {}
    void onScreenShow() override {}
    void onScreenHide() override {}
};

bool IsRunning(const std::shared_ptr<Animation>& animation) {
    for (const auto& entry : ScreenBase::runningAnimations()) {
        if (entry == animation) return true;
    }
    return false;
}

// The renderer and the clock are installed process-wide, so each test takes both out again; the
// fake is a member and could otherwise be called after its end.
class ScreenAnimation : public ::testing::Test {
protected:
    void SetUp() override {
        SetRhmiApi(&fake, false);
        fake.clearCalls();
        gNowNs = 0;
        ScreenBase::setAnimationClock(&FakeClock);
    }
    void TearDown() override {
        ScreenBase::setAnimationClock(nullptr);
        SetRhmiApi(nullptr, false);
    }

    // One tick at that time.
    void TickAt(std::int64_t ms) {
        gNowNs = ms * 1000000;
        ScreenBase::stepAnimations();
    }

    // The values sent to the renderer since the last call.
    Texts Sent() {
        Texts sent;
        for (const auto& call : fake.calls()) {
            if (call.operation == "setProgressBar" || call.operation == "setAnimFrame") sent.push_back(call.text());
        }
        fake.clearCalls();
        return sent;
    }

    FakeRhmi fake;
};

// Kind 1 sends through setProgressBar, kind 0 through setAnimFrame. The first tick after
// animateTo() starts the run's clock, so with 1000 ms to go from 0 to 100 the tick at 500 gives
// 50. The tick that reaches the end also takes the animation off the list.
TEST_F(ScreenAnimation, RunToATargetSendsChangedValuesAndLeavesTheRunningList) {
    AnimatedScreen screen("6141");
    auto bar = screen.getAnimation("prg_volume", {0, 100}, 1);
    bool finished = false;
    bar->onFinished = [&] { finished = true; };

    bar->animateTo(100, 1000);
    EXPECT_TRUE(IsRunning(bar));
    TickAt(0);
    EXPECT_TRUE(Sent().empty());  // 0 was the last value sent
    TickAt(500);
    EXPECT_EQ(Sent(), Texts{"setProgressBar(prg_volume, 50)"});
    TickAt(1000);
    EXPECT_EQ(Sent(), Texts{"setProgressBar(prg_volume, 100)"});
    EXPECT_FALSE(IsRunning(bar));
    EXPECT_EQ(bar->current, 100);

    EXPECT_FALSE(finished);  // posted to the main loop
    talvo::test::DrainMainLoop();
    EXPECT_TRUE(finished);

    // A zero-length run sends its target at the next tick and does not finish.
    finished = false;
    auto frame = screen.getAnimation("anim_mute", {0, 30}, 0);
    frame->onFinished = [&] { finished = true; };
    frame->jumpTo(12);
    TickAt(1020);
    EXPECT_EQ(Sent(), Texts{"setAnimFrame(anim_mute, 12)"});
    EXPECT_FALSE(IsRunning(frame));
    talvo::test::DrainMainLoop();
    EXPECT_FALSE(finished);
}

TEST_F(ScreenAnimation, QueuedRunsStartWhereThePreviousEnded) {
    AnimatedScreen screen("6142");
    auto bar = screen.getAnimation("prg", {0, 100}, 1);
    bar->animateTo(100, 1000);
    bar->animateTo(20, 500);
    TickAt(0);
    TickAt(1000);
    TickAt(1020);  // the second run's clock starts
    TickAt(1270);
    TickAt(1520);
    // The tick at 1000 ends the first run and the one at 1020 starts the second from 100, with no
    // new value to send. At 1270, 250 of 500 ms have passed: 100 - 80 * 250 / 500 = 60.
    EXPECT_EQ(Sent(), (Texts{"setProgressBar(prg, 100)", "setProgressBar(prg, 60)", "setProgressBar(prg, 20)"}));
    EXPECT_FALSE(IsRunning(bar));
}

TEST_F(ScreenAnimation, BackAndForthAndOverAndOverNeverEnd) {
    AnimatedScreen screen("6143");
    auto swing = screen.getAnimation("swing", {0, 20}, 0);
    swing->animateTo(20, 100, 1);
    // Mode 1 turns round at each end. The ticks at 120 and 240 only start the clock of the next
    // leg, which is why six ticks give three values.
    for (std::int64_t t : {0, 100, 120, 220, 240, 340}) TickAt(t);
    EXPECT_EQ(Sent(), (Texts{"setAnimFrame(swing, 20)", "setAnimFrame(swing, 0)", "setAnimFrame(swing, 20)"}));
    EXPECT_TRUE(IsRunning(swing));
    swing->clearSteps();  // the next tick drops it

    auto loop = screen.getAnimation("loop", {0, 10}, 0);
    loop->animateTo(10, 100, 2);
    // Mode 2 jumps back to 0 instead of turning round: the tick at 520 restarts the run and sends
    // 0, and 570 is halfway through it again, which gives 5.
    for (std::int64_t t : {400, 500, 520, 570, 620}) TickAt(t);
    EXPECT_EQ(Sent(), (Texts{"setAnimFrame(loop, 10)", "setAnimFrame(loop, 0)", "setAnimFrame(loop, 5)",
                             "setAnimFrame(loop, 10)"}));
    EXPECT_TRUE(IsRunning(loop));

    EXPECT_FALSE(IsRunning(swing));
    // Takes effect at once, unlike clearSteps(), which leaves the animation listed until the next
    // tick.
    screen.stopAnimations();
    EXPECT_FALSE(IsRunning(loop));
    EXPECT_TRUE(loop->steps.empty());
}

TEST_F(ScreenAnimation, IntegerArithmeticTruncatesTowardZero) {
    struct Case {
        std::int32_t from, to;
        std::int64_t atMs;
        std::int32_t expected;
    };
    // The change is truncated, not the final value. From 7 to 0 at half time the change is -3.5,
    // cut to -3, which gives 4; rounding down would give 3. The last row needs 64 bits on the way:
    // 2000000000 * 999 does not fit in 32.
    const Case cases[] = {{0, 7, 500, 3}, {7, 0, 500, 4}, {-7, 0, 500, -4}, {0, 2000000000, 999, 1998000000}};
    AnimatedScreen screen("6144");
    std::int64_t start = 0;
    for (const Case& c : cases) {
        // Each row needs its own widget name, because getAnimation() keeps the first range it was
        // given for a name.
        const std::string widget = "w" + std::to_string(c.from) + "_" + std::to_string(c.to);
        auto animation = screen.getAnimation(widget, {c.from, c.to}, 0);
        animation->animateTo(c.to, 1000);
        TickAt(start);
        TickAt(start + c.atMs);
        EXPECT_EQ(animation->current, c.expected) << c.from << " to " << c.to;
        // Keeps the clock moving forward: the first row's drop tick at 1999 falls before the next
        // row's start at 2000.
        start += 2000;
        animation->clearSteps();
        TickAt(start - 1);  // drops it
    }
}

TEST_F(ScreenAnimation, StopAtSendsAtOnceAndKeepsCurrent) {
    AnimatedScreen screen("6145");
    auto bar = screen.getAnimation("prg", {0, 100}, 1);
    bar->animateTo(100, 1000);
    TickAt(0);
    TickAt(300);
    Sent();
    LogCapture capture;
    // stopAt() writes 5 to the renderer without a tick, while current keeps the 30 reached at 300
    // ms. The next tick only drops the animation, so 5 remains the last value sent and is not
    // overwritten by 30.
    bar->stopAt(5);
    EXPECT_EQ(Sent(), Texts{"setProgressBar(prg, 5)"});
    EXPECT_EQ(bar->current, 30);
    EXPECT_TRUE(IsRunning(bar));
    TickAt(320);
    EXPECT_FALSE(IsRunning(bar));
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(ScreenAnimation, HidingStopsAndShowingDoesNotRestart) {
    AnimatedScreen screen("6146");
    screen.show();
    auto bar = screen.getAnimation("prg", {0, 100}, 1);
    bar->animateTo(100, 1000);
    TickAt(0);
    screen.hide("6146");
    EXPECT_FALSE(IsRunning(bar));
    EXPECT_TRUE(bar->steps.empty());
    screen.show();
    // Half of the original run time; had the run survived, 50 would be sent here.
    TickAt(500);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ScreenAnimation, GetAnimationKeepsTheFirstRangeAndUnheldAnimationsNeverRun) {
    AnimatedScreen screen("6147");
    auto first = screen.getAnimation("prg", {0, 100}, 1);
    auto again = screen.getAnimation("prg", {5, 50}, 0);
    EXPECT_EQ(first, again);
    EXPECT_EQ(again->rangeStart, 0);
    EXPECT_EQ(again->rangeEnd, 100);
    EXPECT_EQ(again->kind, 1);

    // The counter is shared by all animations, so the test compares with its value just before the
    // run.
    const std::int32_t before = ScreenBase::nextRunId;
    first->animateToEnd(100);
    EXPECT_EQ(first->runId, before);
    EXPECT_EQ(ScreenBase::nextRunId, before + 1);
    first->clearSteps();
    TickAt(0);

    // An animation its owner does not hold keeps its step and never runs.
    auto stray = std::make_shared<Animation>("stray", &screen, std::make_pair(0, 10), 0);
    stray->animateToEnd(100);
    EXPECT_FALSE(IsRunning(stray));
    EXPECT_EQ(stray->steps.size(), 1u);
}

TEST_F(ScreenAnimation, RendererFailureCountsAsSent) {
    AnimatedScreen screen("6148");
    auto bar = screen.getAnimation("prg", {0, 100}, 1);
    fake.setResult("setProgressBar", -1);
    bar->animateTo(40, 0);
    TickAt(0);
    // The renderer answered -1, yet 40 is noted as the last value sent; the failure is reported
    // through inspectResult().
    EXPECT_EQ(bar->lastPushed, 40);
    EXPECT_EQ(fake.callsTo("inspectResult"), Texts{"-1, setProgressBar, setCurrentValue Failed, null"});
}

// At the end of the inner scope one completion is posted and one run is still listed. The screen's
// destruction has to cancel both, since each refers to the screen.
TEST_F(ScreenAnimation, DestroyedScreenGetsNoCompletion) {
    bool finished = false;
    {
        AnimatedScreen screen("6149");
        auto bar = screen.getAnimation("prg", {0, 100}, 1);
        // A completion that reached a destroyed screen would use it after free.
        bar->onFinished = [&finished, &screen] { finished = !screen.shown; };
        bar->animateTo(100, 100);
        TickAt(0);
        TickAt(100);  // posts the completion
        auto running = screen.getAnimation("other", {0, 10}, 0);
        running->animateTo(10, 1000);
    }
    EXPECT_TRUE(ScreenBase::runningAnimations().empty());
    talvo::test::DrainMainLoop();
    EXPECT_FALSE(finished);
    TickAt(200);  // nothing of the screen is stepped any more
    EXPECT_EQ(Sent(), Texts{"setProgressBar(prg, 100)"});  // sent before the screen went
}

}  // namespace

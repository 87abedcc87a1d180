/*
 * Checks the open and closed skeleton that application charts inherit from CApp, and the handling
 * of timeouts by a small chart built on it. Events are queued by close(), restart() or
 * forwardEvent() and take effect only when the driver runs, so the tests drain the queue before
 * they look at states. One probe records what the skeleton answers to each event, while the timed
 * chart is judged by its show and hide calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statechart/model/apps/CApp.h"
#include "statechart/model/events/events.h"
#include "support/statechart_harness.h"

namespace {

using talvo::test::ChartTest;

// CApp's own skeleton, recording the events it was offered and whether a
// transition took them.
class Probe : public CApp {
public:
    using CApp::CApp;
    // Lets CApp make its transition first and passes its answer on unchanged, so recording does
    // not alter the behaviour under test.
    int rootStateDispatch() override {
        const IOxfEvent* event = getCurrentEvent();
        int code = CApp::rootStateDispatch();
        seen.push_back({event->getId(), code});
        if (event->isTypeOf(27653)) matched27653 = true;
        return code;
    }
    // Holds the id rather than the event, so a record can be read after the dispatch is over.
    struct Seen {
        OMEventId id;
        int code;
    };
    std::vector<Seen> seen;
    bool matched27653 = false;
};

// Stands in for the view manager on the model road: hands every number that
// reaches the root on to the probe as the view manager's application states
// do.
class Forwarder : public OMReactive {
public:
    Forwarder(IOxfActive* context, CApp& app) : OMReactive(context), app(app) {}
    // Unpacks the number and queues it for the app, which handles it in a later dispatch of its
    // own. The answer given here therefore tells whether the event was queued, not whether the app
    // took it.
    int rootStateDispatch() override {
        if (auto* carrier = dynamic_cast<evG_Event*>(getCurrentEvent())) return app.forwardEvent(carrier->eventId);
        return OMEventNotConsumed;
    }
    // Not owned; the app has to outlive the forwarder.
    CApp& app;
};

class AppBase : public ChartTest {
protected:
    Probe app{context()};
};

TEST_F(AppBase, NumbersSentThroughTheModelReachTheAppAsPlainEventsOfTheirId) {
    app.startBehavior();
    Forwarder forwarder(context(), app);
    root.setTarget(&forwarder);
    GetSystemModel().sendEvent(27653);
    ASSERT_TRUE(driver.runUntilIdle());
    // The forwarder is a local of this test, so the root must let go of it before it is destroyed.
    root.setTarget(nullptr);
    EXPECT_TRUE(app.matched27653);
    // One entry means that the carrier event itself never reached the probe, only the plain event
    // made from its number.
    ASSERT_EQ(app.seen.size(), 1u);
    EXPECT_EQ(app.seen[0].code, OMEventNotConsumed);
    EXPECT_EQ(app.rootChild(), CApp::kAppOpen);
}

TEST_F(AppBase, CloseRestartAndForwardedControlEventsMoveBetweenOpenAndClosed) {
    enum Op { Close, Restart, Forward19403, Forward19404, ForwardOther };
    struct Row {
        const char* name;
        std::vector<Op> ops;
        std::int32_t state;
        std::vector<int> codes;  // of each event dispatched
    };
    // A code of 1 means a transition took the event, 0 that it was ignored. An ignored event is
    // still dispatched, so "close twice" gives {1, 0} and ends closed.
    const Row rows[] = {
        {"close", {Close}, CApp::kAppClosed, {1}},
        {"close twice", {Close, Close}, CApp::kAppClosed, {1, 0}},
        {"close then restart", {Close, Restart}, CApp::kAppOpen, {1, 1}},
        {"restart while open", {Restart}, CApp::kAppOpen, {0}},
        {"forwarded close", {Forward19403}, CApp::kAppClosed, {1}},
        {"forwarded close and restart", {Forward19403, Forward19404}, CApp::kAppOpen, {1, 1}},
        {"forwarded restart while open", {Forward19404}, CApp::kAppOpen, {0}},
        {"other id", {ForwardOther, Close, ForwardOther}, CApp::kAppClosed, {0, 1, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new probe for each row keeps the recorded codes and the state of one row out of the
        // next.
        Probe probe(context());
        probe.startBehavior();
        ASSERT_EQ(probe.rootChild(), CApp::kAppOpen);
        for (Op op : row.ops) {
            switch (op) {
            case Close: probe.close(); break;
            case Restart: probe.restart(); break;
            case Forward19403: EXPECT_TRUE(probe.forwardEvent(19403)); break;
            // 19404 + 65536 is 84940, whose low 16 bits are 19404 again, so it has to restart the
            // app like the plain id.
            case Forward19404: EXPECT_TRUE(probe.forwardEvent(19404 + 65536)); break;  // low 16 bits
            case ForwardOther: EXPECT_TRUE(probe.forwardEvent(21205)); break;
            }
            // Draining after each operation lets the next one meet a settled state.
            ASSERT_TRUE(driver.runUntilIdle());
        }
        EXPECT_EQ(probe.rootChild(), row.state);
        // Neither state of the bare skeleton has children, so the leaf is the root's child itself.
        EXPECT_EQ(probe.rootLeaf(), row.state);
        std::vector<int> codes;
        for (const auto& s : probe.seen) codes.push_back(s.code);
        EXPECT_EQ(codes, row.codes);
    }
    EXPECT_TRUE(zerm.lines().empty());
}

TEST_F(AppBase, RestartBeginsAChartThatNeverStartedAndItsRestartEventIsThenIgnored) {
    EXPECT_FALSE(app.isBehaviorStarted());
    // restart() starts the behaviour at once and still queues its event, which then finds the app
    // open and is not consumed.
    app.restart();
    EXPECT_TRUE(app.isBehaviorStarted());
    EXPECT_EQ(app.rootChild(), CApp::kAppOpen);
    ASSERT_EQ(driver.queued(), 1u);
    ASSERT_TRUE(driver.runUntilIdle());
    ASSERT_EQ(app.seen.size(), 1u);
    EXPECT_EQ(app.seen[0].id, evI_ReStart_App::kId);
    EXPECT_EQ(app.seen[0].code, OMEventNotConsumed);
    EXPECT_EQ(app.rootChild(), CApp::kAppOpen);
}

TEST_F(AppBase, ForwardingIntoAContextThatRefusesAnswersFalse) {
    // Declared before the probe that points to it, so it is destroyed after it.
    class Refusing : public IOxfActive {
    public:
        void endDispatching() override {}
        bool queueEvent(IOxfEvent*, const IOxfEventGenerationParams&) override { return false; }
        void start() override {}
        int dispatch(IOxfEvent*) override { return 0; }
    } refusing;
    Probe closed(&refusing);
    EXPECT_FALSE(closed.forwardEvent(21205));
    closed.close();  // refused and disposed of; nothing left behind
    EXPECT_EQ(driver.queued(), 0u);
}

// An application chart with one timed state, written on CApp the way the
// application charts are: AppOpen holds Idle (10) and Waiting (11); 27601
// enters Waiting, which shows 6001, times out after 500 ms and hides it on
// exit; 27602 leaves Waiting early; evI_Close_App closes from either.
class TimedApp : public CApp {
public:
    enum : std::int32_t { kIdle = 10, kWaiting = 11 };
    // Registers the handle with CApp, which is how forgetTimeout() can find it and set it to null.
    explicit TimedApp(IOxfActive* context) : CApp(context) { watchTimeout(waitTimeout); }

    void rootStateEntry() override { enterOpen(); }
    // The open child is asked first; what it does not take falls through to the close check shared
    // by Idle and Waiting. A second 27601 during Waiting matches neither and is not consumed, so
    // it does not restart the 500 ms.
    int rootStateDispatch() override {
        if (!getCurrentEvent()) return OMEventNotConsumed;
        if (mRootChild == kAppOpen) {
            if (mOpenChild == kWaiting) {
                if (isTimeout(waitTimeout) || isEvent(27602)) {
                    exitWaiting();
                    mOpenChild = kIdle;
                    return OMEventConsumed;
                }
            } else if (isEvent(27601)) {
                mOpenChild = kWaiting;
                show(6001, 17);
                startTimeout(waitTimeout, 500);
                return OMEventConsumed;
            }
            if (isEvent(evI_Close_App::kId)) {
                // Waiting is left before the root changes, so 6001 is hidden and its timeout
                // stopped on this way out too.
                if (mOpenChild == kWaiting) exitWaiting();
                mOpenChild = kNoState;
                setRootState(kAppClosed);
                return OMEventConsumed;
            }
            return OMEventNotConsumed;
        }
        if (isEvent(evI_ReStart_App::kId)) {
            enterOpen();
            return OMEventConsumed;
        }
        return OMEventNotConsumed;
    }

    // Null while no timeout is held; isTimeout() compares the current event with it, so an event
    // from an older timeout does not match.
    IOxfTimeout* waitTimeout = nullptr;
    std::int32_t mOpenChild = kNoState;

private:
    void enterOpen() {
        setRootState(kAppOpen);
        mOpenChild = kIdle;
    }
    // Shared by the timeout, 27602 and the close, so whichever comes first gives one hide for the
    // one show.
    void exitWaiting() {
        stopTimeout(waitTimeout);
        hide(6001, 17);
    }
};

TEST_F(ChartTest, TimeoutsFallDueInSimulatedTimeAndStaleOnesChangeNothing) {
    TimedApp app(context());
    app.startBehavior();
    struct Row {
        const char* name;
        std::vector<int> events;  // 0: let 100 ms pass
        std::vector<std::string> calls;
        std::int32_t state;
    };
    const std::vector<int> wait400 = {27601, 0, 0, 0, 0};
    // Five zeros make 500 ms, just enough for the timeout; four leave it 100 ms short. In the
    // third row 27602 comes after 100 ms and 500 more pass, beyond the 400 that were left, without
    // a second hide.
    const Row rows[] = {
        {"not yet due", wait400, {"show 6001 17"}, TimedApp::kWaiting},
        {"due", {27601, 0, 0, 0, 0, 0}, {"show 6001 17", "hide 6001 17"}, TimedApp::kIdle},
        {"left early, the timeout never comes", {27601, 0, 27602, 0, 0, 0, 0, 0, 27601, 0},
         {"show 6001 17", "hide 6001 17", "show 6001 17"}, TimedApp::kWaiting},
        {"closed while waiting", {27601, 19403, 0, 0, 0, 0, 0, 0}, {"show 6001 17", "hide 6001 17"},
         TimedApp::kNoState},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The chart is shared by the rows, so each starts with a close and a restart into Idle.
        // The calls are cleared only after that, because a row that ended in Waiting makes this
        // close hide 6001.
        app.forwardEvent(19403);
        app.forwardEvent(19404);
        driver.advance(1000);
        zerm.clear();
        for (int id : row.events) {
            if (id == 0)
                driver.advance(100);
            else
                app.forwardEvent(id);
            ASSERT_TRUE(driver.runUntilIdle());
        }
        EXPECT_EQ(zerm.takeCalls(), row.calls);
        EXPECT_EQ(app.mOpenChild, row.state);
    }
    app.forwardEvent(19403);
    driver.runUntilIdle();
    // The last row already ended closed, so the extra close changes nothing; no path through the
    // rows may leave a handle or a pending timeout behind.
    EXPECT_EQ(app.waitTimeout, nullptr);
    EXPECT_EQ(driver.pendingTimeouts(), 0);
}

TEST_F(ChartTest, ADeliveredTimeoutIsForgottenByTheChartThatHeldIt) {
    TimedApp app(context());
    app.startBehavior();
    app.forwardEvent(27601);
    driver.runUntilIdle();
    ASSERT_NE(app.waitTimeout, nullptr);
    // Null is refused even though an empty handle is null as well; only the timeout actually held
    // gives true and empties the handle.
    EXPECT_FALSE(app.forgetTimeout(nullptr));
    IOxfTimeout* held = app.waitTimeout;
    EXPECT_TRUE(app.forgetTimeout(held));
    EXPECT_EQ(app.waitTimeout, nullptr);
    // The timeout still falls due but no longer matches the (empty) handle.
    driver.advance(600);
    EXPECT_EQ(app.mOpenChild, TimedApp::kWaiting);
}

}  // namespace

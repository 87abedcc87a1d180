#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "chart_test_support.h"
#include "statechart/runtime/om_reactive.h"
#include "statechart/runtime/om_thread.h"

namespace {

using namespace charttest;

TEST(OMReactive, EventsFromThreeThreadsAreDispatchedOnItsThreadInPutOrder) {
    TestThread thread;
    Chart* chart = new Chart(thread.get());
    chart->setShouldDelete(false);
    std::mutex putOrder;
    int next = 0;
    std::vector<std::thread> senders;
    for (int s = 0; s < 3; ++s) {
        senders.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                std::lock_guard<std::mutex> lock(putOrder);
                ASSERT_TRUE(chart->send(new EvA(++next)));
            }
        });
    }
    for (std::thread& sender : senders) sender.join();
    ASSERT_TRUE(WaitFor([&] { return chart->seenCount() == 600; }));

    std::vector<Chart::Seen> seen = chart->seenEvents();
    for (int i = 0; i < 600; ++i) {
        EXPECT_EQ(seen[i].payload, i + 1);
        EXPECT_EQ(seen[i].thread, thread.id());
    }
    EXPECT_FALSE(chart->overlapped);
    delete thread.thread;
    thread.thread = nullptr;
    delete chart;
}

TEST(OMReactive, RunToCompletionRefusesAReentrantEvent) {
    TestThread thread;
    Chart* chart = new Chart(thread.get());
    chart->setShouldDelete(false);
    std::atomic<int> reentrantCode{-1};
    std::atomic<bool> innerSynchronous{false};
    chart->step = [&](Chart& self, IOxfEvent* event) {
        if (!event->isTypeOf(EvA::kId)) return static_cast<int>(OMEventNotConsumed);
        EvB inner(7);
        reentrantCode = self.handleEventDirectly(&inner);
        innerSynchronous = inner.isSynchronous();
        return static_cast<int>(OMEventConsumed);
    };
    chart->send(new EvA(1));
    chart->send(new EvB(2));  // not consumed by the statechart
    ASSERT_TRUE(WaitFor([&] { return chart->seenCount() == 2; }));
    delete thread.thread;
    thread.thread = nullptr;

    EXPECT_EQ(reentrantCode, OMEventNotConsumed);
    EXPECT_TRUE(innerSynchronous);
    EXPECT_EQ(chart->seenCountOf(EvB::kId), 1u);  // the re-entrant one never reached the dispatch
    EXPECT_EQ(chart->notConsumed, (std::vector<int>{0, 1}));
    delete chart;
}

TEST(OMReactive, NullTransitionsStopAfterAHundredStepsWithOneReport) {
    TestThread thread;
    Chart chart(thread.get());
    chart.setShouldDelete(false);
    int nullSteps = 0;
    chart.step = [&](Chart& self, IOxfEvent* event) {
        if (event->isTypeOf(OMNullEventId)) {
            ++nullSteps;  // two states whose completion transitions lead to each other
            return static_cast<int>(OMEventConsumed);
        }
        self.pushNullConfig();
        return static_cast<int>(OMEventConsumed);
    };
    EvA trigger;
    StderrCapture err;
    EXPECT_EQ(chart.handleEvent(&trigger), OMEventConsumed);
    EXPECT_EQ(err.text(), "Exception - Infinite Loop of null transitions found\n");
    EXPECT_EQ(nullSteps, 100);
    EXPECT_EQ(chart.getNullConfigCount(), 0);
    EXPECT_EQ(chart.getCurrentEvent(), nullptr);

    // Transitions that settle stop as soon as no null configuration is left.
    nullSteps = 0;
    chart.step = [&](Chart& self, IOxfEvent* event) {
        if (!event->isTypeOf(OMNullEventId)) {
            for (int i = 0; i < 3; ++i) self.pushNullConfig();
        } else {
            ++nullSteps;
            self.popNullConfig();
        }
        return static_cast<int>(OMEventConsumed);
    };
    StderrCapture quiet;
    EXPECT_EQ(chart.handleEvent(&trigger), OMEventConsumed);
    EXPECT_EQ(quiet.text(), "");
    EXPECT_EQ(nullSteps, 3);
}

TEST(OMReactive, NullConfigCountReportsUnderflowAndOverflow) {
    TestThread thread;
    Chart chart(thread.get());
    chart.setShouldDelete(false);
    {
        StderrCapture err;
        chart.popNullConfig();
        EXPECT_EQ(err.text(), "underflow in OMReactive less then 0 Null Configs\n");
        EXPECT_EQ(chart.getNullConfigCount(), 0);
    }
    for (int i = 0; i < 0xFFFF; ++i) chart.pushNullConfig();
    EXPECT_EQ(chart.getNullConfigCount(), 0xFFFF);
    StderrCapture err;
    chart.pushNullConfig();
    EXPECT_EQ(err.text(), "overflow in OMReactive too many active Null Configs\n");
    EXPECT_EQ(chart.getNullConfigCount(), 0xFFFF);
    EXPECT_EQ(chart.getStatus() & ~OMReactive::kNullConfigCountMask, 0u);  // no other bit touched
}

TEST(OMReactive, StartBehaviorDefersInitialNullTransitionsToItsThread) {
    TestThread thread;
    Chart* chart = new Chart(thread.get());
    chart->setShouldDelete(false);
    std::atomic<platform::ThreadId> entryThread{0};
    chart->entry = [&](Chart& self) {
        entryThread = platform::CurrentThreadId();
        self.pushNullConfig();
        self.pushNullConfig();
    };
    chart->step = [](Chart& self, IOxfEvent* event) {
        if (event->isTypeOf(OMNullEventId)) self.popNullConfig();
        return static_cast<int>(OMEventConsumed);
    };
    EXPECT_TRUE(chart->startBehavior());
    EXPECT_EQ(entryThread.load(), platform::CurrentThreadId());
    chart->send(new EvA(1));
    ASSERT_TRUE(WaitFor([&] { return chart->seenCount() == 3; }));

    std::vector<Chart::Seen> seen = chart->seenEvents();
    EXPECT_EQ(seen[0].id, OMNullEventId);
    EXPECT_EQ(seen[1].id, OMNullEventId);
    EXPECT_EQ(seen[2].id, EvA::kId);
    EXPECT_EQ(seen[0].thread, thread.id());

    EXPECT_TRUE(chart->startBehavior());  // a second start does not enter again
    EXPECT_EQ(chart->entries, 1);
    delete thread.thread;
    thread.thread = nullptr;
    delete chart;
}

TEST(OMReactive, TerminationTakesTwoTripsAndDeletesOnlyWhenAsked) {
    for (bool shouldDelete : {true, false}) {
        SCOPED_TRACE(shouldDelete ? "shouldDelete" : "kept");
        TestThread thread;
        Gate gate;
        std::atomic<bool> destroyed{false};
        Chart* chart = new Chart(thread.get());
        chart->destroyedFlag = &destroyed;
        chart->setShouldDelete(shouldDelete);
        chart->step = [&](Chart&, IOxfEvent* event) {
            if (event->isTypeOf(EvA::kId)) gate.pass();
            return static_cast<int>(OMEventConsumed);
        };
        int liveB = EvB::live;
        int liveA = EvA::live;
        chart->send(new EvA(1));
        ASSERT_TRUE(WaitFor([&] { return gate.entered.load(); }));
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(chart->send(new EvB(i)));
        chart->terminate();
        chart->terminate();  // a second request changes nothing
        EXPECT_FALSE(chart->send(new EvA(2)));  // refused and deleted at once
        EXPECT_EQ(EvA::live, liveA + 1);
        gate.open = true;

        // A probe on the same thread tells when everything queued so far ran.
        Chart probe(thread.get());
        probe.setShouldDelete(false);
        probe.send(new EvA(3));
        probe.send(new EvA(4));
        ASSERT_TRUE(WaitFor([&] { return probe.seenCount() == 2; }));
        EXPECT_EQ(EvB::live, liveB);  // handed over, ignored, deleted
        if (shouldDelete) {
            EXPECT_TRUE(destroyed);
        } else {
            EXPECT_FALSE(destroyed);
            EXPECT_EQ(chart->seenCount(), 1u);
            EXPECT_EQ(chart->getStatus() & OMReactive::kTerminationResent, 0u);
        }
        delete thread.thread;
        thread.thread = nullptr;
        if (!shouldDelete) delete chart;
    }
}

TEST(OMReactive, RequestedTerminationEndsThroughTheThread) {
    TestThread thread;
    std::atomic<bool> destroyed{false};
    Chart* chart = new Chart(thread.get());
    chart->destroyedFlag = &destroyed;
    chart->step = [](Chart& self, IOxfEvent* event) {
        if (event->isTypeOf(EvA::kId)) self.requestTerminate();  // reached a terminating state
        return static_cast<int>(OMEventConsumed);
    };
    chart->send(new EvA(1));
    ASSERT_TRUE(WaitFor([&] { return destroyed.load(); }));
}

TEST(OMReactive, HandleEventAnswersByTerminationState) {
    struct Row {
        const char* name;
        bool shouldDelete;
        bool requestBefore;
        int expected;
        std::size_t dispatched;
    };
    const Row rows[] = {
        {"plain", true, false, OMEventConsumed, 1},
        {"requested, deletes", true, true, OMEventConsumed, 0},
        {"requested, kept", false, true, OMTerminationRequested, 1},
    };
    TestThread thread;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Chart chart(thread.get());
        chart.setShouldDelete(row.shouldDelete);
        if (row.requestBefore) chart.requestTerminate();
        EvA event;
        EXPECT_EQ(chart.handleEvent(&event), row.expected);
        EXPECT_EQ(chart.seenCount(), row.dispatched);
        chart.setShouldDelete(false);
    }

    Chart terminating(thread.get());
    terminating.setShouldDelete(false);
    terminating.storeActiveContext(nullptr);
    terminating.terminate();  // no context: the termination event is refused
    EvA event;
    EXPECT_EQ(terminating.handleEvent(&event), OMEventIgnored);
    EXPECT_EQ(terminating.handleEvent(nullptr), OMEventIgnored);
    EXPECT_FALSE(terminating.startBehavior());
    int live = EvA::live;
    EXPECT_FALSE(terminating.send(new EvA(1)));
    EXPECT_EQ(EvA::live, live);
    EXPECT_FALSE(terminating.send(nullptr));
}

TEST(OMReactive, HandleEventDirectlyRunsOnTheCallerAndDeletesWhenTerminated) {
    TestThread thread;
    std::atomic<bool> destroyed{false};
    Chart* chart = new Chart(thread.get());
    chart->destroyedFlag = &destroyed;
    chart->step = [](Chart& self, IOxfEvent*) {
        self.requestTerminate();
        return static_cast<int>(OMEventConsumed);
    };
    EvA event;
    EXPECT_EQ(chart->handleEventDirectly(&event), OMEventConsumed);
    EXPECT_TRUE(event.isSynchronous());
    EXPECT_TRUE(destroyed);
}

TEST(OMReactive, StartBehaviorTerminatesWhenTheEntryRequestedIt) {
    TestThread thread;
    std::atomic<bool> destroyed{false};
    Chart* chart = new Chart(thread.get());
    chart->destroyedFlag = &destroyed;
    chart->entry = [](Chart& self) { self.requestTerminate(); };
    EXPECT_FALSE(chart->startBehavior());
    EXPECT_TRUE(WaitFor([&] { return destroyed.load(); }));
}

TEST(OMReactive, OwnedContextFollowsTheReactive) {
    OMThread* owned = new OMThread("owned");
    Chart chart(nullptr);
    chart.setActiveContext(owned, true);
    EXPECT_TRUE(chart.ownsActiveContext());
    EXPECT_EQ(chart.getActiveContext(), owned);
    chart.setShouldDelete(false);
    EXPECT_FALSE(owned->isDeleteOnEnd());
    chart.setActiveContext(nullptr, false);  // no context at all: the main thread
    EXPECT_EQ(chart.getActiveContext(), OMMainThread::instance(false));
    chart.setActiveContext(owned, true);

    owned->start();
    chart.terminate();  // an owned thread ends its dispatching
    EXPECT_FALSE(owned->isAccepting());
    delete owned;
}

TEST(OMReactive, TimeoutsGoThroughTheTimerService) {
    TestThread thread;
    Chart* chart = new Chart(thread.get());
    chart->setShouldDelete(false);
    {
        StderrCapture err;
        EXPECT_EQ(chart->scheduleTimeout(1000, nullptr), nullptr);  // no timer manager
        EXPECT_EQ(err.text(), "");
    }

    FakeTimerService service;
    ScopedTimerService scope(&service);
    int live = FakeTimeout::live;

    // Delivered: recognised by identity, then forgotten when deleted.
    std::atomic<bool> matched{false};
    chart->step = [&](Chart& self, IOxfEvent* event) {
        if (event->isTypeOf(OMTimeoutEventId) && event == self.timeoutHandle) matched = true;
        return static_cast<int>(OMEventConsumed);
    };
    chart->timeoutHandle = chart->scheduleTimeout(100, nullptr);
    ASSERT_NE(chart->timeoutHandle, nullptr);
    EXPECT_EQ(chart->timeoutHandle->getDelay(), 100);
    service.fire(service.pending.back());
    ASSERT_TRUE(WaitFor([&] { return FakeTimeout::live == live; }));
    EXPECT_TRUE(matched);
    EXPECT_EQ(chart->timeoutHandle, nullptr);

    // Cancelled before it fell due: never reaches the statechart.
    chart->timeoutHandle = chart->scheduleTimeout(100, nullptr);
    IOxfTimeout* cancelled = chart->timeoutHandle;
    chart->cancelTimeout(chart->timeoutHandle);
    EXPECT_EQ(chart->timeoutHandle, nullptr);
    EXPECT_TRUE(cancelled->isCancelled());
    service.fire(cancelled);

    // Cancelled after it was posted, while it waits in the queue.
    Gate gate;
    chart->step = [&](Chart&, IOxfEvent* event) {
        if (event->isTypeOf(EvA::kId)) gate.pass();
        return static_cast<int>(OMEventConsumed);
    };
    chart->send(new EvA(1));
    ASSERT_TRUE(WaitFor([&] { return gate.entered.load(); }));
    chart->timeoutHandle = chart->scheduleTimeout(100, nullptr);
    service.fire(chart->timeoutHandle);
    chart->cancelTimeout(chart->timeoutHandle);
    gate.open = true;
    ASSERT_TRUE(WaitFor([&] { return FakeTimeout::live == live; }));
    EXPECT_EQ(chart->seenCountOf(OMTimeoutEventId), 1u);  // only the first one

    // No room in the timer manager: the timeout is lost and deleted.
    service.accept = false;
    StderrCapture err;
    EXPECT_EQ(chart->scheduleTimeout(100, nullptr), nullptr);
    EXPECT_EQ(err.text(), "Could not create timeout. It is lost\n");
    EXPECT_EQ(FakeTimeout::live, live);

    delete thread.thread;
    thread.thread = nullptr;
    delete chart;
}

}  // namespace

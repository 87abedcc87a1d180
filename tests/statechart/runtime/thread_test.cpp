#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "chart_test_support.h"
#include "platform/thread.h"
#include "statechart/runtime/om_framework.h"
#include "statechart/runtime/om_thread.h"
#include "statechart/runtime/om_thread_manager.h"

namespace {

using namespace charttest;

// True once the thread behind the handle has ended (a closed handle was
// closed by the handle closer, which waits for the end first).
bool threadEnded(OMOSHandle handle) {
    return platform::WaitForThread(handle, 5000) || platform::HandleThreadId(handle) == 0;
}

OMOSHandle handleOf(OMThread* thread) {
    OMOSHandle handle = nullptr;
    thread->getOsThread()->getOsHandle(handle);
    return handle;
}

// Makes the chart hold its thread's loop at the gate while it dispatches an
// EvB; other events it consumes at once.
void holdOnEvB(Chart* chart, Gate& gate) {
    chart->step = [&gate](Chart&, IOxfEvent* event) {
        if (event->isTypeOf(EvB::kId)) gate.pass();
        return static_cast<int>(OMEventConsumed);
    };
}

TEST(OMThread, EndDispatchingDropsQueuedEventsButStillDispatchesTermination) {
    OMThread* thread = new OMThread("ending");
    thread->setDeleteOnEnd(false);
    Chart* chart = new Chart(thread);
    chart->setShouldDelete(false);
    Chart* terminated = new Chart(thread);  // deletes itself when its termination completes
    Gate gate;
    chart->step = [&](Chart&, IOxfEvent*) {
        gate.pass();
        return static_cast<int>(OMEventConsumed);
    };
    OMOSHandle handle = handleOf(thread);
    thread->start();

    int live = EvA::live;
    chart->send(new EvA(0));
    ASSERT_TRUE(WaitFor([&] { return gate.entered.load(); }));
    for (int i = 1; i <= 10; ++i) ASSERT_TRUE(chart->send(new EvA(i)));
    thread->endDispatching();
    EXPECT_FALSE(thread->isAccepting());
    terminated->terminate();  // its termination event queues behind the end request
    gate.open = true;

    ASSERT_TRUE(threadEnded(handle));  // the loop ended after the end event came round twice
    EXPECT_EQ(chart->seenCount(), 1u);
    EXPECT_EQ(EvA::live, live);  // the ten were deleted unseen
    // The termination event was dispatched: it went round once more, but the
    // loop had ended before its second trip.
    EXPECT_NE(terminated->getStatus() & OMReactive::kTerminationResent, 0u);
    EXPECT_EQ(thread->getOsThread(), nullptr);  // cleaned up by its own end
    EXPECT_FALSE(OMThreadManager::instance().isRegistered(thread));
    EXPECT_FALSE(thread->getEventQueue().hasMessageQueue());
    delete thread;
    delete chart;
    delete terminated;
}

// Events still queued when a thread goes are disposed of with its queue;
// the thread's own end event is not (it is part of the thread).
TEST(OMThread, EventsStillQueuedAreDisposedWhenTheThreadGoes) {
    OMThread* thread = new OMThread("neverRun");
    Chart* chart = new Chart(thread);
    chart->setShouldDelete(false);
    const int live = EvA::live;
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(chart->send(new EvA(i)));
    thread->endDispatching();
    EXPECT_EQ(EvA::live, live + 50);
    delete thread;  // never started
    EXPECT_EQ(EvA::live, live);
    delete chart;
}

TEST(OMThread, CancelledEventsAreDeletedWithoutDispatch) {
    TestThread thread;
    Chart* first = new Chart(thread.get());
    Chart* second = new Chart(thread.get());
    first->setShouldDelete(false);
    second->setShouldDelete(false);
    Gate gate;
    holdOnEvB(first, gate);
    int live = EvA::live;
    first->send(new EvB(0));
    ASSERT_TRUE(WaitFor([&] { return gate.entered.load(); }));
    for (int i = 0; i < 3; ++i) first->send(new EvA(i));
    second->send(new EvA(10));
    second->send(new EvA(11));
    EvA* single = new EvA(12);
    second->send(single);
    thread->cancelEvents(first);  // the loop is held inside a dispatch
    thread->cancelEvent(single);
    gate.open = true;

    ASSERT_TRUE(WaitFor([&] { return second->seenCount() == 2; }));
    ASSERT_TRUE(WaitFor([&] { return EvA::live == live; }));
    EXPECT_EQ(first->seenCount(), 1u);
    EXPECT_EQ(second->seenEvents()[1].payload, 11);
    delete thread.thread;
    thread.thread = nullptr;
    delete first;
    delete second;
}

// The loop takes everything queued in one go: cancelling still reaches the
// events it has taken and not yet dispatched, and they count as queued.
TEST(OMThread, CancellingReachesEventsTheLoopHasTakenButNotYetDispatched) {
    OMThread* thread = new OMThread("batch");
    thread->setDeleteOnEnd(false);
    Chart* first = new Chart(thread);
    Chart* second = new Chart(thread);
    first->setShouldDelete(false);
    second->setShouldDelete(false);
    Gate gate;
    holdOnEvB(first, gate);
    const int live = EvA::live;
    first->send(new EvB(0));
    for (int i = 1; i <= 3; ++i) {
        first->send(new EvA(i));
        second->send(new EvA(10 + i));
    }
    thread->start();
    ASSERT_TRUE(WaitFor([&] { return gate.entered.load(); }));
    EXPECT_FALSE(thread->getEventQueue().isEmpty());
    second->send(new EvA(20));
    thread->cancelEvents(first);  // the loop is held inside the dispatch of the first event
    gate.open = true;

    ASSERT_TRUE(WaitFor([&] { return second->seenCount() == 4; }));
    ASSERT_TRUE(WaitFor([&] { return EvA::live == live; }));
    EXPECT_EQ(first->seenCount(), 1u);
    std::vector<int> payloads;
    for (const auto& seen : second->seenEvents()) payloads.push_back(seen.payload);
    EXPECT_EQ(payloads, (std::vector<int>{11, 12, 13, 20}));
    delete thread;
    delete first;
    delete second;
}

TEST(OMThread, ThreadDeletedFromOutsideWaitsForItsLoop) {
    OMThread* thread = new OMThread("outside");
    thread->setDeleteOnEnd(false);
    Chart* chart = new Chart(thread);
    chart->setShouldDelete(false);
    Gate gate;
    holdOnEvB(chart, gate);
    OMOSHandle handle = handleOf(thread);
    thread->start();
    int live = EvA::live;
    chart->send(new EvB(0));
    ASSERT_TRUE(WaitFor([&] { return gate.entered.load(); }));
    chart->send(new EvA(1));
    std::atomic<bool> deleting{false};
    std::thread deleter([&] {
        deleting = true;
        delete thread;
    });
    ASSERT_TRUE(WaitFor([&] { return deleting.load(); }));
    // The deleter asks the loop to end and waits for it: the object is still
    // there while the dispatch is held.
    ASSERT_TRUE(WaitFor([&] { return !thread->isAccepting(); }));
    gate.open = true;
    deleter.join();
    EXPECT_EQ(platform::HandleThreadId(handle), 0u);  // joined and closed by the deleter
    EXPECT_EQ(EvA::live, live);
    EXPECT_EQ(chart->seenCount(), 1u);
    delete chart;
}

TEST(OMThread, ThreadDestroyedFromInsideItsOwnDispatchLeavesTheLoop) {
    OMThread* thread = new OMThread("selfDestroy");
    Chart* chart = new Chart(thread);
    chart->setShouldDelete(false);
    std::atomic<bool> destroyedIt{false};
    chart->step = [&](Chart&, IOxfEvent*) {
        thread->destroyThread();  // deletes the thread object on its own thread
        destroyedIt = true;
        return static_cast<int>(OMEventConsumed);
    };
    OMOSHandle handle = handleOf(thread);
    thread->start();
    chart->send(new EvA(1));
    ASSERT_TRUE(WaitFor([&] { return destroyedIt.load(); }));
    EXPECT_TRUE(threadEnded(handle));
    platform::CloseThreadHandle(handle);
    delete chart;
}

TEST(OMMainThread, NothingIsRecordedBeforeFirstUse) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool none = OMMainThread::instance(false) == nullptr && GetRecordedMainThread() == nullptr;
            OMMainThread* created = OMMainThread::instance(true);
            bool same = created && created == OMMainThread::instance(true) && created == OMMainThread::instance(false);
            bool wrapsMe = created && created->getOsThread()->isCurrentThread();
            std::exit(none && same && wrapsMe ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(OMMainThread, LoopRunsInTheStartingThreadAndComesBackAfterCleanUp) {
    OMMainThread* main = OMMainThread::instance(true);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main, OMMainThread::instance(false));
    Chart* chart = new Chart();  // no context: the main thread
    chart->setShouldDelete(false);
    EXPECT_EQ(chart->getActiveContext(), main);

    std::atomic<platform::ThreadId> modelId{0};
    std::thread model([&] {
        modelId = platform::CurrentThreadId();
        main->start(0);
    });
    chart->send(new EvA(1));
    chart->send(new EvA(2));
    ASSERT_TRUE(WaitFor([&] { return chart->seenCount() == 2; }));
    EXPECT_EQ(chart->seenEvents()[0].thread, modelId.load());
    EXPECT_FALSE(main->getOsThread()->isCurrentThread());  // it follows the loop's thread

    main->endDispatching();
    model.join();
    main->destroyThread();  // cleaned up, never deleted
    EXPECT_EQ(main->getOsThread(), nullptr);
    EXPECT_FALSE(OMThreadManager::instance().isRegistered(main));
    ForgetMainThread();

    OMMainThread* again = OMMainThread::instance(true);  // reinitialised
    EXPECT_EQ(again, main);
    EXPECT_TRUE(again->isAccepting());
    ASSERT_NE(again->getOsThread(), nullptr);
    EXPECT_TRUE(OMThreadManager::instance().isRegistered(again));

    // With its own thread "mainThread".
    again->start(1);
    OMOSHandle handle = handleOf(again);
    platform::ThreadId ownId = again->getOsThread()->getThreadId();
    chart->send(new EvA(3));
    ASSERT_TRUE(WaitFor([&] { return chart->seenCount() == 3; }));
    EXPECT_EQ(chart->seenEvents()[2].thread, ownId);
    again->endDispatching();
    ASSERT_TRUE(threadEnded(handle));
    again->destroyThread();  // from outside: waits for the thread's own clean-up
    EXPECT_EQ(again->getOsThread(), nullptr);
    ForgetMainThread();
    OMMainThread::instance(true);
    delete chart;
}

}  // namespace

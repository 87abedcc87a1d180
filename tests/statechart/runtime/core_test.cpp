/*
 * Checks the balanced map, the thread registry and the cores that share processing time among
 * requests. The map is verified as a whole tree after each add and removal. Tests that end the
 * framework's threads or replace its notion of time run in a process of their own, which keeps
 * their effects away from the tests that follow. Work done on other threads is awaited through
 * atomics, event flags or timer counts before results are read. Time advances when a test steps or
 * ticks the manual timer manager, so completion times can be compared exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "chart_test_support.h"
#include "statechart/runtime/om_core.h"
#include "statechart/runtime/om_framework.h"
#include "statechart/runtime/om_map.h"
#include "statechart/runtime/om_thread_manager.h"
#include "statechart/runtime/om_timer_manager.h"

namespace {

using namespace charttest;
using Map = OMMap<unsigned long, int*>;

// Checks the search order, the parent links and the height balance; answers
// the height.
int checkSubtree(const Map::Item* item, const Map::Item* parent, bool& ok) {
    // An empty subtree counts as 0 and a leaf as 1, the same scale as the stored heights compared
    // below.
    if (!item) return 0;
    if (item->parent != parent) ok = false;
    // A key equal to its parent's is accepted on the smaller side but not on the greater one.
    if (item->smaller && item->smaller->key > item->key) ok = false;
    if (item->greater && !(item->greater->key > item->key)) ok = false;
    int smaller = checkSubtree(item->smaller, item, ok);
    int greater = checkSubtree(item->greater, item, ok);
    if (std::abs(smaller - greater) > 1) ok = false;
    int height = std::max(smaller, greater) + 1;
    if (item->height != height) ok = false;
    return height;
}

bool balanced(const Map& map) {
    bool ok = true;
    checkSubtree(map.getRoot(), nullptr, ok);
    return ok;
}

// Ascending keys would turn an unbalanced search tree into a chain of 1000 items. Checking after
// each step makes a failure name the first key that broke the tree.
TEST(OMMap, AscendingKeysStayBalancedThroughAddsAndRemovals) {
    Map map;
    std::vector<int> values(1000);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(map.add(static_cast<unsigned long>(i), &values[i]));
        ASSERT_TRUE(balanced(map)) << "after key " << i;
    }
    EXPECT_EQ(map.getCount(), 1000);
    // 1.44 * log2(1000) is about 14.35, hence the limit of 14.
    EXPECT_LE(map.getHeight(), 14) << "an AVL tree of 1000 items is at most 1.44 log2(n) high";
    EXPECT_EQ(map.lookUp(737), &values[737]);
    EXPECT_EQ(map.lookUp(5000), nullptr);

    // The keys are exactly 0 to 999, so a counter is enough to prove that iteration is in
    // ascending order with no gaps or repeats.
    unsigned long expected = 0;
    OMPosition position;
    for (map.getFirst(position); position; map.getNext(position)) {
        EXPECT_EQ(map.getKey(position), expected);
        EXPECT_EQ(map.getCurrent(position), &values[expected]);
        ++expected;
    }
    EXPECT_EQ(expected, 1000u);

    // Taking out every second key removes inner items as well as leaves, so relinking and
    // rebalancing are both exercised while the odd keys must stay reachable.
    for (unsigned long key = 0; key < 1000; key += 2) {
        ASSERT_TRUE(map.remove(key));
        ASSERT_TRUE(balanced(map)) << "after removing " << key;
    }
    EXPECT_FALSE(map.remove(0));
    EXPECT_EQ(map.getCount(), 500);
    EXPECT_EQ(map.lookUp(2), nullptr);
    EXPECT_EQ(map.lookUp(3), &values[3]);
    map.removeAll();
    EXPECT_EQ(map.getCount(), 0);
    EXPECT_EQ(map.getHeight(), 0);
}

TEST(OMThreadManager, RegisteringTwiceLeavesOneEntry) {
    OMThread* thread = new OMThread("twice");
    // The test deletes the thread itself, so the thread must not do so when it ends.
    thread->setDeleteOnEnd(false);
    OMThreadManager& manager = OMThreadManager::instance();
    manager.registerThread(thread);
    OMList<OMThread*> threads;
    manager.copyThreads(threads);
    int entries = 0;
    OMPosition position;
    // Counting the matches in a copy of the registry exposes a duplicate entry.
    for (threads.getFirst(position); position; threads.getNext(position)) entries += threads.getCurrent(position) == thread;
    EXPECT_EQ(entries, 1);
    delete thread;
    EXPECT_EQ(manager.isRegistered(thread), 0);
}

TEST(OMThreadManager, FrameworkEventReachesTheReactiveMarkedAsTheFrameworks) {
    TestThread thread;
    Chart* chart = new Chart(thread.get());
    chart->setShouldDelete(false);
    std::atomic<bool> framework{false};
    chart->step = [&](Chart&, IOxfEvent* event) {
        if (event->getId() == OMFrameworkEventId) framework = event->isFrameworkEvent();
        return static_cast<int>(OMEventConsumed);
    };
    // A null destination must be tolerated without effect; the single event awaited below comes
    // from the second call.
    OMThreadManager::instance().sendFrameworkEvent(nullptr);
    OMThreadManager::instance().sendFrameworkEvent(chart);
    ASSERT_TRUE(WaitFor([&] { return chart->seenCountOf(OMFrameworkEventId) == 1; }));
    EXPECT_TRUE(framework);
    // The thread goes before the chart, so that no event can still be on its way into the chart or
    // its lambda. Clearing the pointer keeps the wrapper from holding a deleted thread.
    delete thread.thread;
    thread.thread = nullptr;
    delete chart;
}

OMThread* startedThread(const char* name, bool deleteOnEnd) {
    OMThread* thread = new OMThread(name);
    // Set before the start, so that the thread never runs with the other setting.
    thread->setDeleteOnEnd(deleteOnEnd);
    thread->start();
    return thread;
}

TEST(OMThreadManager, EndOtherThreadsEndsDeleteOnEndThreadsButTheSparedOne) {
    runInOwnProcess([] {
        OMThreadManager& manager = OMThreadManager::instance();
        OMThread* a = startedThread("endA", true);
        OMThread* b = startedThread("endB", true);
        OMThread* spared = startedThread("spared", true);
        OMThread* kept = startedThread("kept", false);
        EXPECT_EQ(manager.endOtherThreads(spared), nullptr);
        EXPECT_TRUE(IsFrameworkEnding());
        // The ended threads deleted themselves and left the registry.
        EXPECT_TRUE(WaitFor([&] { return !manager.isRegistered(a) && !manager.isRegistered(b); }));
        // These two stay for different reasons: one was passed as the thread to spare, the other
        // is not marked for deletion on end.
        EXPECT_EQ(manager.isRegistered(spared), 1);
        EXPECT_EQ(manager.isRegistered(kept), 1);
        EXPECT_TRUE(spared->isAccepting());
    });
}

TEST(OMThreadManager, EndOtherThreadsHandsBackTheCallersOwnThread) {
    runInOwnProcess([] {
        OMThread* own = startedThread("own", true);
        Chart* chart = new Chart(own);
        chart->setShouldDelete(false);
        std::atomic<OMThread*> result{nullptr};
        // The step runs on the chart's own thread, so the call comes from inside a framework
        // thread. Although null spares nobody by argument, that thread is left running and
        // returned to its caller.
        chart->step = [&](Chart&, IOxfEvent*) {
            result = OMThreadManager::instance().endOtherThreads(nullptr);
            return static_cast<int>(OMEventConsumed);
        };
        ASSERT_TRUE(chart->send(new EvA(1)));
        ASSERT_TRUE(WaitFor([&] { return result.load() != nullptr; }));
        EXPECT_EQ(result.load(), own);
        EXPECT_TRUE(own->isAccepting()) << "not asked to end";
    });
}

TEST(OMThreadManager, EndAllThreadsEmptiesTheRegistryAndDestroysDeleteOnEndThreads) {
    runInOwnProcess([] {
        OMThreadManager& manager = OMThreadManager::instance();
        OMThread* caller = startedThread("caller", true);
        OMThread* other = startedThread("other", true);
        OMThread* kept = startedThread("kept", false);
        Chart* chart = new Chart(caller);
        chart->setShouldDelete(false);
        std::atomic<bool> done{false};
        std::atomic<OMThread*> result{nullptr};
        chart->step = [&](Chart&, IOxfEvent*) {
            result = manager.endAllThreads();
            // Set after the result, so a reader that sees it also sees the result. The result
            // alone could not signal completion, because null is a possible answer.
            done = true;
            return static_cast<int>(OMEventConsumed);
        };
        ASSERT_TRUE(chart->send(new EvA(1)));
        ASSERT_TRUE(WaitFor([&] { return done.load(); }));
        EXPECT_EQ(result.load(), caller) << "the caller's own thread is handed back, not destroyed";
        EXPECT_EQ(manager.getThreadCount(), 0);
        EXPECT_EQ(manager.isRegistered(other), 0);
        EXPECT_TRUE(kept->isAccepting()) << "a thread that is not deleted on end is only forgotten";
    });
}

// The core divides its time evenly among open requests. With 30, 60 and 90 pending, the first
// needs 3 * 30 = 90. The others then have 30 and 60 left, so the second ends 2 * 30 later at 150,
// and the last 30 run alone until 180.
TEST(OMCore, ThreeRequestsTogetherCompleteAt90And150And180) {
    runInOwnProcess([] {
        ManualTimerManager timers(false);
        TestThread thread("requester");
        thread->attachCore(4);
        OMCore* core = thread->getCore();
        ASSERT_NE(core, nullptr);
        EXPECT_EQ(OMCore::findCore(4), core);
        EXPECT_EQ(core->getActiveState(), OMCore::Idle);
        // Time may only be stepped once the core has taken its queued events and no timer work is
        // in progress; otherwise the clock could move before the next timeout is armed.
        auto settled = [&] {
            return core->getThread()->getEventQueue().isEmpty() && timers->getBusyCount() == 0;
        };

        OMOSFactory* factory = OMOSFactory::instance();
        OMOSEventFlag* flags[3] = {factory->createEventFlag(), factory->createEventFlag(), factory->createEventFlag()};
        const std::uint32_t times[3] = {30, 60, 90};
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(core->send(new OMTimeRequestEvent(times[i], flags[i])));

        const std::uint32_t completions[3] = {90, 150, 180};
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(WaitFor(settled));
            timers->step();
            EXPECT_EQ(timers->getElapsedTime(), completions[i]);
            EXPECT_EQ(flags[i]->wait(5000), OMOSWaitSignalled) << "request " << i;
            // A wait of 0 only polls, which shows that the longer requests are still unserved
            // without delaying the test.
            for (int later = i + 1; later < 3; ++later) EXPECT_EQ(flags[later]->wait(0), OMOSWaitTimedOut);
        }
        ASSERT_TRUE(WaitFor(settled));
        EXPECT_EQ(core->getBusyTime(), 180u);
        EXPECT_EQ(core->getActiveState(), OMCore::Idle);
    });
}

TEST(OMCore, ARequestWhileServingChargesTheTimeServedAndReArms) {
    runInOwnProcess([] {
        ManualTimerManager timers(true, 100, 10);  // 10 ms per tick
        OMCore* core = new OMCore(7);
        ASSERT_TRUE(core->startBehavior());
        OMOSFactory* factory = OMOSFactory::instance();
        OMOSEventFlag* first = factory->createEventFlag();
        OMOSEventFlag* second = factory->createEventFlag();

        ASSERT_TRUE(core->send(new OMTimeRequestEvent(100, first)));
        // The first timeout must be armed before the clock moves, or the four ticks would not
        // count as time served.
        ASSERT_TRUE(WaitFor([&] { return timers->getPendingCount() == 1; }));
        for (int i = 0; i < 4; ++i) timers.tick();  // 40 ms served
        ASSERT_TRUE(core->send(new OMTimeRequestEvent(50, second)));
        // 60 and 50 left, two requests: the next completes 100 ms later.
        ASSERT_TRUE(WaitFor([&] { return timers->getPendingCount() == 2; }));
        while (timers->getElapsedTime() < 140) timers.tick();
        EXPECT_EQ(second->wait(5000), OMOSWaitSignalled);
        EXPECT_EQ(first->wait(0), OMOSWaitTimedOut);
        // By 140 the first request has received another 50 of its remaining 60, so 10 are left.
        // Waiting for the new timeout ensures that the single tick to 150 completes it.
        ASSERT_TRUE(WaitFor([&] { return timers->getPendingCount() == 1; }));
        timers.tick();
        EXPECT_EQ(timers->getElapsedTime(), 150u);
        EXPECT_EQ(first->wait(5000), OMOSWaitSignalled);
        // The signal to the requester does not prove that the core has finished its step, so the
        // busy time is read only once it is idle. It equals the sum of both requests, 100 + 50.
        ASSERT_TRUE(WaitFor([&] { return core->getActiveState() == OMCore::Idle; }));
        EXPECT_EQ(core->getBusyTime(), 150u);
    });
}

TEST(OMCore, AttachCoreGivesSharedCoresInSimulatedTimeAndOnlyAffinityInRealTime) {
    runInOwnProcess([] {
        TestThread first("first");
        TestThread second("second");
        {
            ManualTimerManager timers(true);
            const std::uint32_t current = first->getOsThread()->getAffinity();
            ASSERT_NE(current, 0u);
            // Isolates the lowest set bit: for 12 (binary 1100) the result is 4. Taking a bit from
            // the current mask picks a processor the thread is already allowed to use.
            const std::uint32_t lowest = current & (~current + 1);
            first->attachCore(lowest);
            EXPECT_EQ(first->getCore(), nullptr);
            EXPECT_EQ(first->getOsThread()->getAffinity(), lowest);
            EXPECT_EQ(OMCore::coreCount(), 0);
        }
        // The real-time manager is gone with the block above, so from here on attaching creates a
        // core, and equal numbers lead to the same one.
        ManualTimerManager timers(false);
        first->attachCore(8);
        second->attachCore(8);
        ASSERT_NE(first->getCore(), nullptr);
        EXPECT_EQ(first->getCore(), second->getCore());
        OMCore* core = first->getCore();
        first->attachCore(16);
        EXPECT_EQ(first->getCore(), core) << "a thread keeps the core it has";
        // Still one: the refused change to 16 did not leave an extra core behind.
        EXPECT_EQ(OMCore::coreCount(), 1);

        // A thread asking its core for time waits until it has been served.
        std::atomic<bool> served{false};
        // The request blocks its caller, so it needs a thread of its own while this one advances
        // the time. Stepping before the timeout is pending would leave the requester waiting.
        std::thread requester([&] { served = OMCore::requestTime(second.get(), 20); });
        ASSERT_TRUE(WaitFor([&] { return timers->getPendingCount() == 1; }));
        timers->step();
        requester.join();
        EXPECT_TRUE(served);
        EXPECT_EQ(timers->getElapsedTime(), 20u);
        EXPECT_FALSE(OMCore::requestTime(nullptr, 20));
    });
}

}  // namespace

// The main thread is known for what it is even while it is not recorded (as
// while it is being made on first use): a framework end meanwhile only takes
// it out of the registry and never deletes it (it lives in static storage).
TEST(OMThreadManager, AnUnrecordedMainThreadIsNeverDestroyed) {
    runInOwnProcess([] {
        OMThreadManager& manager = OMThreadManager::instance();
        OMMainThread* mainThread = OMMainThread::instance(true);
        // The thread must be in the registry first, or ending all threads would not come across it
        // and the test would prove nothing.
        ASSERT_EQ(manager.isRegistered(mainThread), 1);
        EXPECT_TRUE(mainThread->isMainThread());
        ForgetMainThread();
        EXPECT_EQ(manager.endAllThreads(), nullptr);
        EXPECT_EQ(manager.isRegistered(mainThread), 0);
        EXPECT_TRUE(mainThread->isAccepting());  // still the object it was
        EXPECT_NE(mainThread->getOsThread(), nullptr);
    });
}

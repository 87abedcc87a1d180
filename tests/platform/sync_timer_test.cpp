/*
 * Runs locks, events, semaphores and timer threads against real second threads. The sync tests use
 * zero or short timeouts to show that nothing can be taken, and a wait of -1 to hand a signal to a
 * waiter. The timer tests share variables with a tick on the timer's own thread and poll them
 * through WaitFor, so they do not depend on how fast ticks arrive.
 */
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/sync.h"
#include "platform/thread.h"
#include "platform/timer_thread.h"
#include "support/wait_for.h"

namespace {

using talvo::test::WaitFor;

// Two locks need two unlocks: the probe still fails after the first and succeeds after the second.
// Each probe needs a thread of its own, because the owner's tryLock would succeed by reentrancy
// and prove nothing.
TEST(PlatformSync, RecursiveMutexIsReentrantForItsOwnerOnly) {
    platform::RecursiveMutex mutex;
    mutex.lock();
    mutex.lock();
    bool otherGotIt = true;
    std::thread([&] { otherGotIt = mutex.tryLock(); }).join();
    EXPECT_FALSE(otherGotIt);
    mutex.unlock();
    std::thread([&] { otherGotIt = mutex.tryLock(); }).join();
    EXPECT_FALSE(otherGotIt);
    mutex.unlock();
    std::thread([&] {
        otherGotIt = mutex.tryLock();
        if (otherGotIt) mutex.unlock();
    }).join();
    EXPECT_TRUE(otherGotIt);
}

TEST(PlatformSync, AutoResetEventIsConsumedByOneWait) {
    platform::AutoResetEvent event;
    EXPECT_FALSE(event.wait(0));
    event.signal();
    event.signal();  // a set flag stays set once
    EXPECT_TRUE(event.wait(0));
    EXPECT_FALSE(event.wait(0));
    event.signal();
    event.reset();
    EXPECT_FALSE(event.isSignalled());
    EXPECT_FALSE(event.wait(10));

    std::atomic<bool> woke{false};
    // Either order works: a signal sent before the wait begins stays set and is taken at once.
    std::thread waiter([&] { woke = event.wait(-1); });
    event.signal();
    waiter.join();
    EXPECT_TRUE(woke);
    EXPECT_FALSE(event.isSignalled());
}

TEST(PlatformSync, SemaphoreCountsUpToItsMaximum) {
    // Starts at 1 of at most 2: the first signal makes it 2, the second is refused and leaves it
    // at 2.
    platform::Semaphore semaphore(1, 2);
    EXPECT_TRUE(semaphore.signal());
    EXPECT_FALSE(semaphore.signal());
    EXPECT_EQ(semaphore.count(), 2);
    EXPECT_TRUE(semaphore.wait(0));
    EXPECT_TRUE(semaphore.wait(0));
    EXPECT_FALSE(semaphore.wait(10));

    std::atomic<bool> taken{false};
    std::thread waiter([&] { taken = semaphore.wait(-1); });
    semaphore.signal();
    waiter.join();
    EXPECT_TRUE(taken);
    EXPECT_EQ(semaphore.count(), 0);
}

TEST(PlatformTimer, PeriodicTimerTicksUntilTheTickAnswersFalse) {
    std::atomic<int> ticks{0};
    // A period of 0 is raised to the minimum. Ticks 1 to 4 answer true; the fifth computes 5 < 5,
    // answers false and ends the timer.
    platform::TimerThread timer(platform::TimerThread::Kind::Periodic, 0, [&] { return ++ticks < 5; });
    EXPECT_EQ(timer.periodMs(), platform::TimerThread::kMinimumPeriodMs);
    ASSERT_TRUE(WaitFor([&] { return timer.isStopped(); }));
    timer.stop();
    EXPECT_EQ(ticks, 5);
}

TEST(PlatformTimer, StopWaitsForARunningTick) {
    std::atomic<bool> inTick{false};
    std::atomic<bool> release{false};
    // Both sides draw their place from this counter, so the tick's end must take 1 and the return
    // of stop() 2.
    std::atomic<int> order{0};
    int tickEnded = 0;
    int stopReturned = 0;
    platform::TimerThread timer(platform::TimerThread::Kind::Periodic, 1, [&] {
        inTick = true;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        tickEnded = ++order;
        return true;
    });
    ASSERT_TRUE(WaitFor([&] { return inTick.load(); }));
    std::thread stopper([&] {
        timer.stop();
        stopReturned = ++order;
    });
    // isStopped() turns true while the tick is still held, so it tells that a stop was asked for,
    // not that the tick has ended.
    ASSERT_TRUE(WaitFor([&] { return timer.isStopped(); }));
    release = true;
    stopper.join();
    EXPECT_EQ(tickEnded, 1);
    EXPECT_EQ(stopReturned, 2);
}

TEST(PlatformTimer, TimerDestroyedFromItsOwnTickEndsCleanly) {
    std::size_t before = platform::OpenThreadHandleCount();
    std::atomic<bool> destroyed{false};
    std::atomic<platform::TimerThread*> timer{nullptr};
    std::atomic<bool> published{false};
    std::atomic<int> ticks{0};
    timer = new platform::TimerThread(platform::TimerThread::Kind::Periodic, 1, [&] {
        if (!published) return true;  // ticked before the constructor returned
        ++ticks;
        // The exchange gives the pointer to one tick only, so the timer is deleted once.
        platform::TimerThread* self = timer.exchange(nullptr);
        if (self) {
            delete self;  // from its own thread: returns at once
            destroyed = true;
        }
        return true;
    });
    published = true;
    ASSERT_TRUE(WaitFor([&] { return destroyed.load(); }));
    EXPECT_TRUE(WaitFor([&] { return platform::OpenThreadHandleCount() == before; }));
    EXPECT_EQ(ticks, 1);
}

TEST(PlatformTimer, IdleTimerRunsAtIdlePriority) {
    std::atomic<int> policy{-1};
    std::atomic<int> ticks{0};
    platform::TimerThread timer(platform::TimerThread::Kind::Idle, 1, [&] {
        // 0 means the calling thread, so the policy has to be read inside the tick.
        policy = sched_getscheduler(0);
        ++ticks;
        return true;
    });
    ASSERT_TRUE(WaitFor([&] { return ticks >= 3; }));
    ASSERT_NE(timer.handle(), nullptr);
    timer.stop();
    int after = ticks;
    EXPECT_EQ(policy, SCHED_IDLE);
    EXPECT_EQ(timer.handle(), nullptr);
    EXPECT_EQ(ticks, after);
}

}  // namespace

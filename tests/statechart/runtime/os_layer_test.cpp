#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "chart_test_support.h"
#include "platform/thread.h"
#include "statechart/runtime/om_framework.h"
#include "statechart/runtime/om_os.h"
#include "statechart/runtime/om_os_std.h"

namespace {

using namespace charttest;

struct EntryProbe {
    std::atomic<bool> ran{false};
    std::atomic<OMOSThreadId> id{0};
    std::atomic<bool> sawItselfCurrent{false};
    OMOSThread* thread = nullptr;
    std::atomic<bool> ready{false};
};

void probeEntry(void* argument) {
    auto* probe = static_cast<EntryProbe*>(argument);
    while (!probe->ready) std::this_thread::yield();
    probe->id = OMOSFactory::instance()->getCurrentThreadId();
    probe->sawItselfCurrent = probe->thread->isCurrentThread();
    probe->ran = true;
}

TEST(OMOSFactory, ThreadsAreCreatedSuspendedAndRunAfterStart) {
    OMOSFactory* factory = OMOSFactory::instance();
    EXPECT_EQ(factory, OMOSFactory::instance());
    EntryProbe probe;
    OMOSThread* thread = factory->createThread(&probeEntry, &probe, "probe", 0);
    ASSERT_NE(thread, nullptr);
    probe.thread = thread;
    probe.ready = true;
    thread->setPriority(0);
    OMOSHandle handle = nullptr;
    EXPECT_EQ(thread->getOsHandle(handle), thread->getThreadId());
    ASSERT_NE(handle, nullptr);
    EXPECT_FALSE(factory->waitOnThread(handle, 20));
    EXPECT_FALSE(probe.ran);
    EXPECT_FALSE(thread->isCurrentThread());

    thread->start();
    ASSERT_TRUE(WaitFor([&] { return probe.ran.load(); }));
    EXPECT_EQ(probe.id.load(), thread->getThreadId());
    EXPECT_TRUE(probe.sawItselfCurrent);

    thread->setEndOSThreadInDtor(0);  // the owner closes the handle itself
    delete thread;
    EXPECT_TRUE(factory->waitOnThread(handle, 5000));
    EXPECT_FALSE(factory->waitOnThread(handle, 0));  // closed by the first wait
    EXPECT_FALSE(factory->waitOnThread(nullptr, 0));
}

TEST(OMOSFactory, ThreadDestroyedBeforeItStartedNeverRunsItsEntry) {
    std::size_t before = platform::OpenThreadHandleCount();
    EntryProbe probe;
    probe.ready = true;
    OMOSThread* thread = OMOSFactory::instance()->createThread(&probeEntry, &probe, nullptr, 0);
    probe.thread = thread;
    delete thread;  // from another thread: asked to end, waited for, handle closed
    EXPECT_FALSE(probe.ran);
    EXPECT_EQ(platform::OpenThreadHandleCount(), before);
}

TEST(OMOSFactory, WrapperFollowsTheCallingThreadAndNeverEndsIt) {
    OMOSFactory* factory = OMOSFactory::instance();
    OMOSThread* wrapper = factory->createWrapperThread(0);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_TRUE(wrapper->isCurrentThread());
    EXPECT_EQ(wrapper->getThreadId(), factory->getCurrentThreadId());
    bool currentElsewhere = true;
    std::thread([&] { currentElsewhere = wrapper->isCurrentThread(); }).join();
    EXPECT_FALSE(currentElsewhere);
    EXPECT_EQ(wrapper->resume(), 0);
    EXPECT_EQ(wrapper->suspend(), -1);
    wrapper->setEndOSThreadInDtor(1);
    delete wrapper;  // this thread goes on
    SUCCEED();
}

TEST(OMOSFactory, MutexEventFlagAndSemaphore) {
    OMOSFactory* factory = OMOSFactory::instance();
    OMOSMutex* mutex = factory->createMutex();
    mutex->lock();
    mutex->lock();
    EXPECT_NE(mutex->getOsHandle(), nullptr);
    mutex->unlock();
    mutex->unlock();
    delete mutex;

    OMOSEventFlag* flag = factory->createEventFlag();
    EXPECT_EQ(flag->wait(0), OMOSWaitTimedOut);
    flag->signal();
    EXPECT_EQ(flag->wait(-1), OMOSWaitSignalled);
    flag->signal();
    flag->reset();
    EXPECT_EQ(flag->wait(5), OMOSWaitTimedOut);
    delete flag;

    OMOSSemaphore* semaphore = factory->createSemaphore(0, 1, "unused");
    EXPECT_FALSE(semaphore->wait(0));
    semaphore->signal();
    semaphore->signal();  // at its maximum
    EXPECT_TRUE(semaphore->wait(-1));
    EXPECT_FALSE(semaphore->wait(0));
    delete semaphore;
}

TEST(OMOSMessageQueue, PutSignalsAReaderThatWaitsOnAnEmptyQueue) {
    OMOSMessageQueue* queue = OMOSFactory::instance()->createMessageQueue(true, 2);
    EXPECT_TRUE(queue->isEmpty());
    EXPECT_FALSE(queue->isFull());
    EXPECT_EQ(queue->get(), nullptr);

    std::atomic<void*> received{nullptr};
    std::thread reader([&] {
        queue->pend();
        received = queue->get();
    });
    queue->put(reinterpret_cast<void*>(1), OMOSEventGenerationParams::defaultParams());
    reader.join();
    EXPECT_EQ(received.load(), reinterpret_cast<void*>(1));

    for (std::intptr_t n = 2; n <= 6; ++n) EXPECT_TRUE(queue->put(reinterpret_cast<void*>(n), std::uint8_t{0}));
    EXPECT_FALSE(queue->isFull());  // growable
    queue->pend();                  // not empty: returns at once
    OMList<void*> list;
    queue->getMessageList(list);
    ASSERT_EQ(list.getCount(), 5);
    OMPosition position;
    list.getFirst(position);
    EXPECT_EQ(list.getCurrent(position), reinterpret_cast<void*>(6));  // newest first
    for (std::intptr_t n = 2; n <= 6; ++n) EXPECT_EQ(queue->get(), reinterpret_cast<void*>(n));
    EXPECT_TRUE(queue->isEmpty());
    EXPECT_EQ(queue->getOsHandle(), nullptr);
    delete queue;

    OMOSMessageQueue* fixed = OMOSFactory::instance()->createMessageQueue(false, 3);
    EXPECT_TRUE(fixed->put(reinterpret_cast<void*>(1), std::uint8_t{0}));
    EXPECT_TRUE(fixed->put(reinterpret_cast<void*>(2), std::uint8_t{0}));
    EXPECT_TRUE(fixed->isFull());
    EXPECT_FALSE(fixed->put(reinterpret_cast<void*>(3), std::uint8_t{0}));
    delete fixed;
}

// A reader takes everything queued under one lock and hands it out one by
// one: what it took still counts as queued and comes before later puts. A
// fixed queue keeps to its capacity whatever the reader has taken.
TEST(OMOSMessageQueue, MessagesTakenByTheReaderStayQueuedAheadOfLaterOnes) {
    auto message = [](std::intptr_t n) { return reinterpret_cast<void*>(n); };
    OMOSMessageQueue* queue = OMOSFactory::instance()->createMessageQueue(true, 4);
    for (std::intptr_t n = 1; n <= 5; ++n) ASSERT_TRUE(queue->put(message(n), std::uint8_t{0}));
    EXPECT_EQ(queue->get(), message(1));
    ASSERT_TRUE(queue->put(message(6), std::uint8_t{0}));
    EXPECT_FALSE(queue->isEmpty());
    queue->pend();  // not empty: returns at once
    OMList<void*> list;
    queue->getMessageList(list);
    std::vector<void*> listed;
    OMPosition position;
    for (list.getFirst(position); list.getCurrent(position); list.getNext(position))
        listed.push_back(list.getCurrent(position));
    EXPECT_EQ(listed, (std::vector<void*>{message(6), message(5), message(4), message(3), message(2)}));
    for (std::intptr_t n = 2; n <= 6; ++n) EXPECT_EQ(queue->get(), message(n));
    EXPECT_TRUE(queue->isEmpty());
    EXPECT_EQ(queue->get(), nullptr);
    delete queue;

    OMOSMessageQueue* fixed = OMOSFactory::instance()->createMessageQueue(false, 3);
    EXPECT_TRUE(fixed->put(message(1), std::uint8_t{0}));
    EXPECT_TRUE(fixed->put(message(2), std::uint8_t{0}));
    EXPECT_EQ(fixed->get(), message(1));
    EXPECT_TRUE(fixed->put(message(3), std::uint8_t{0}));
    EXPECT_FALSE(fixed->put(message(4), std::uint8_t{0}));  // 2 and 3 still fill it
    EXPECT_EQ(fixed->get(), message(2));
    EXPECT_EQ(fixed->get(), message(3));
    delete fixed;
}

struct TickProbe {
    std::atomic<int> ticks{0};
    std::atomic<bool> block{false};
    std::atomic<bool> inTick{false};
    std::atomic<int>* sequence = nullptr;
    std::atomic<int> lastTickEnd{0};
};

void countTick(void* argument) {
    auto* probe = static_cast<TickProbe*>(argument);
    probe->inTick = true;
    while (probe->block) std::this_thread::yield();
    ++probe->ticks;
    if (probe->sequence) probe->lastTickEnd = ++*probe->sequence;
    probe->inTick = false;
}

TEST(OMOSTimer, TickTimerRunsAtLeastAtTheFinestPeriodAndDestroyWaitsForARunningTick) {
    std::atomic<int> sequence{0};
    TickProbe probe;
    probe.sequence = &sequence;
    auto* timer = static_cast<StdTimer*>(OMOSFactory::instance()->createTickTimer(0, &countTick, &probe));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->periodMs(), 1);  // below the finest period: runs at it
    EXPECT_EQ(timer->getOsHandle(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return probe.ticks >= 3; }));

    probe.block = true;
    ASSERT_TRUE(WaitFor([&] { return probe.inTick.load(); }));
    std::atomic<bool> destroying{false};
    int deleteReturned = 0;
    std::thread destroyer([&] {
        destroying = true;
        delete timer;
        deleteReturned = ++sequence;
    });
    ASSERT_TRUE(WaitFor([&] { return destroying.load(); }));
    probe.block = false;
    destroyer.join();
    EXPECT_GT(deleteReturned, probe.lastTickEnd.load());  // no tick outlives the timer
    EXPECT_FALSE(probe.inTick);
}

TEST(OMOSTimer, TimersStopCallingBackWhileTheFrameworkIsEndingAfterTheRunningTick) {
    std::atomic<int> sequence{0};
    TickProbe probe;
    probe.sequence = &sequence;
    OMOSTimer* timer = OMOSFactory::instance()->createTickTimer(1, &countTick, &probe);
    ASSERT_TRUE(WaitFor([&] { return probe.ticks >= 1; }));

    // The end's wait returns after the tick that was running, and no tick
    // starts after the flag.
    probe.block = true;
    ASSERT_TRUE(WaitFor([&] { return probe.inTick.load(); }));
    std::atomic<bool> waiting{false};
    int waitReturned = 0;
    std::thread ender([&] {
        SetFrameworkEnding(true);
        waiting = true;
        WaitForTimerCallbacks();
        waitReturned = ++sequence;
    });
    ASSERT_TRUE(WaitFor([&] { return waiting.load(); }));
    probe.block = false;
    ender.join();
    EXPECT_GT(waitReturned, probe.lastTickEnd.load());
    EXPECT_TRUE(WaitFor([&] { return !static_cast<StdTimer*>(timer)->isRunning(); }));
    const int after = probe.ticks;
    SetFrameworkEnding(false);
    delete timer;
    EXPECT_EQ(probe.ticks, after);
}

struct IdleProbe {
    std::atomic<int> ticks{0};
    OMOSTimer* timer = nullptr;
    std::atomic<bool> deleteFromTick{false};
    std::atomic<bool> deleted{false};
};

void idleTick(void* argument) {
    auto* probe = static_cast<IdleProbe*>(argument);
    ++probe->ticks;
    if (probe->deleteFromTick.exchange(false)) {
        delete probe->timer;  // the idle thread stops itself
        probe->deleted = true;
    }
}

TEST(OMOSTimer, IdleTimerCallsBackOnItsOwnThreadAndMayStopItself) {
    std::size_t before = platform::OpenThreadHandleCount();
    IdleProbe probe;
    probe.timer = OMOSFactory::instance()->createIdleTimer(&idleTick, &probe);
    ASSERT_NE(probe.timer, nullptr);
    EXPECT_NE(probe.timer->getOsHandle(), nullptr);
    probe.timer->setAffinity(0);  // no mask: nothing changes
    ASSERT_TRUE(WaitFor([&] { return probe.ticks >= 2; }));
    probe.deleteFromTick = true;
    ASSERT_TRUE(WaitFor([&] { return probe.deleted.load(); }));
    int after = probe.ticks;
    // The handle went to the handle closer, or stays open when none runs.
    EXPECT_TRUE(WaitFor([&] { return platform::OpenThreadHandleCount() <= before + 1; }));
    EXPECT_EQ(probe.ticks, after);
}

}  // namespace

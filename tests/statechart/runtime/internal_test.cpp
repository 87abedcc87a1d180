#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "chart_test_support.h"
#include "platform/thread.h"
#include "statechart/runtime/om_error.h"
#include "statechart/runtime/om_handle_closer.h"
#include "statechart/runtime/om_port.h"
#include "statechart/runtime/om_protected.h"
#include "statechart/runtime/om_thread_manager.h"

namespace {

using namespace charttest;

TEST(PrintFrameworkError, WritesTheTextAsItIs) {
    StderrCapture err;
    PrintFrameworkError(nullptr);
    PrintFrameworkError("\n\nHeap overflow\n\n");
    PrintFrameworkError("no line end");
    EXPECT_EQ(err.text(), "\n\nHeap overflow\n\nno line end");
}

TEST(OMProtected, LocksRecursivelyAndUnlocksAtTheEndOfAGuardedScope) {
    OMProtected guarded;
    EXPECT_TRUE(guarded.hasMutex());
    EXPECT_EQ(&guarded.getProtected(), &guarded);
    {
        OMResourceGuard<OMProtected> outer(guarded);
        OMResourceGuard<OMProtected> inner(guarded);  // the same thread again
    }
    std::atomic<bool> locked{false};
    std::thread([&] {
        OMResourceGuard<OMProtected> lock(guarded);
        locked = true;
    }).join();
    EXPECT_TRUE(locked);

    guarded.cleanup();
    EXPECT_FALSE(guarded.hasMutex());
    guarded.lock();  // nothing to lock
    guarded.unlock();
    guarded.ensureMutex();
    EXPECT_TRUE(guarded.hasMutex());
}

TEST(OMThreadManager, RegistersEachThreadOnce) {
    OMThreadManager& manager = OMThreadManager::instance();
    OMThread* thread = new OMThread("registry");
    EXPECT_EQ(manager.isRegistered(thread), 1);
    manager.registerThread(thread);
    OMList<OMThread*> threads;
    manager.copyThreads(threads);
    int entries = 0;
    OMPosition position;
    for (threads.getFirst(position); position; threads.getNext(position))
        entries += threads.getCurrent(position) == thread;
    EXPECT_EQ(entries, 1);
    delete thread;  // never started: cleaned up from here
    EXPECT_EQ(manager.isRegistered(thread), 0);
}

TEST(OMDefaultReactivePort, InboundStampsThePortAndHandsOnToItsTarget) {
    TestThread thread;
    Chart* chart = new Chart(thread.get());
    chart->setShouldDelete(false);
    OMDefaultReactivePort port;
    OMDefaultInBound& in = port.getInBound();
    EXPECT_EQ(in.getPort(), &port);

    int live = EvA::live;
    EvA* orphan = new EvA(1);
    EXPECT_FALSE(in.send(orphan));  // no target: left to the caller
    EXPECT_EQ(EvA::live, live + 1);
    delete orphan;
    EXPECT_FALSE(in.send(nullptr));
    EXPECT_EQ(in.getActiveContext(), nullptr);
    EXPECT_EQ(in.getCurrentEvent(), nullptr);

    int member = 0;  // stands for the owner's port member
    in.setTarget(chart);
    in.setPort(&member);
    std::atomic<void*> seenPort{nullptr};
    chart->step = [&](Chart& self, IOxfEvent* event) {
        seenPort = event->getPort();
        return static_cast<int>(OMEventConsumed);
    };
    EXPECT_TRUE(in.send(new EvA(2)));
    ASSERT_TRUE(WaitFor([&] { return chart->seenCount() == 1; }));
    EXPECT_EQ(seenPort.load(), &member);
    EXPECT_EQ(in.getActiveContext(), thread.get());
    EXPECT_TRUE(in.startBehavior());
    EXPECT_FALSE(in.forgetTimeout(nullptr));
    EXPECT_EQ(in.handleEvent(nullptr), OMEventNotConsumed);
    EXPECT_EQ(in.scheduleTimeout(10, nullptr), nullptr);

    delete thread.thread;
    thread.thread = nullptr;
    delete chart;
}

TEST(OMDefaultReactivePort, OutboundWithoutTargetDisposesTheEventOnce) {
    OMDefaultReactivePort port;
    OMDefaultOutBound& out = port.getOutBound();
    int live = EvA::live;
    EXPECT_FALSE(out.send(new EvA(1)));
    EXPECT_EQ(EvA::live, live);
    EvA kept;
    kept.setDeleteAfterConsume(0);
    EXPECT_FALSE(out.send(&kept));  // disposing an embedded event deletes nothing
    EXPECT_FALSE(out.send(nullptr));
    EXPECT_TRUE(out.startBehavior());
    EXPECT_EQ(out.getActiveContext(), nullptr);

    TestThread thread;
    Chart* chart = new Chart(thread.get());
    chart->setShouldDelete(false);
    out.setTarget(chart);
    EXPECT_TRUE(out.send(new EvA(2)));
    ASSERT_TRUE(WaitFor([&] { return chart->seenCount() == 1; }));
    delete thread.thread;
    thread.thread = nullptr;
    delete chart;
}

// The handle closer is process-wide; these run in a process of their own.

std::atomic<int> gClosed{0};
void countingClose(OMOSHandle handle) {
    ++gClosed;
    CloseHandleRoutine(handle);
}

int threadsThatEndThemselvesLeaveNoHandle() {
    if (OMHandleCloser::startedInstance() != nullptr) return 1;
    OMHandleCloser* closer = OMHandleCloser::start(&countingClose);
    if (!closer || OMHandleCloser::startedInstance() != closer) return 2;
    if (!closer->startBehavior()) return 3;
    std::size_t before = platform::OpenThreadHandleCount();
    for (int i = 0; i < 3; ++i) {
        OMThread* thread = new OMThread("selfEnding");  // deletes itself when it ends
        thread->start();
        thread->endDispatching();
    }
    if (!WaitFor([&] { return gClosed == 3; })) return 4;
    if (!WaitFor([&] { return platform::OpenThreadHandleCount() == before; })) return 5;

    // Framework end: the closer's thread ends and can be started again.
    OMOSHandle closerHandle = nullptr;
    closer->getThread()->getOsThread()->getOsHandle(closerHandle);
    closer->stopThread();
    if (!OMOSFactory::instance()->waitOnThread(closerHandle, 5000)) return 6;
    if (!WaitFor([&] { return closer->getThread()->getOsThread() == nullptr; })) return 7;
    if (OMHandleCloser::start(nullptr) != closer || !closer->getThread()->getOsThread()) return 8;
    if (!closer->startBehavior()) return 9;
    OMThread* thread = new OMThread("afterRestart");
    thread->start();
    thread->endDispatching();
    if (!WaitFor([&] { return gClosed == 4; })) return 10;
    return 0;
}

TEST(OMHandleCloser, ClosesTheHandleOfEveryThreadThatEndedItself) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(threadsThatEndThemselvesLeaveNoHandle()), ::testing::ExitedWithCode(0), "");
}

int closerWithoutFunctionConsumesNothing() {
    OMHandleCloser* closer = OMHandleCloser::instance(nullptr);
    if (OMHandleCloser::startedInstance() != nullptr) return 1;
    if (!closer->startBehavior()) return 2;
    OMOSHandle handle = platform::DuplicateCurrentThreadHandle();
    std::size_t open = platform::OpenThreadHandleCount();
    int live = EvA::live;
    closer->closeHandle(handle);  // not consumed; disposed by the thread
    Chart probe(closer->getThread());
    probe.setShouldDelete(false);
    probe.send(new EvA(1));
    if (!WaitFor([&] { return probe.seenCount() == 1 && EvA::live == live; })) return 3;
    if (platform::OpenThreadHandleCount() != open) return 4;  // the handle stays open
    if (OMHandleCloser::start(&CloseHandleRoutine) != closer || OMHandleCloser::startedInstance()) return 5;
    return 0;
}

TEST(OMHandleCloser, WithoutCloseFunctionLeavesHandlesOpen) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(closerWithoutFunctionConsumesNothing()), ::testing::ExitedWithCode(0), "");
}

}  // namespace

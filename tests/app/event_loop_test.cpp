#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/event_loop.h"
#include "app/thread_loop.h"
#include "platform/thread.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"

using talvo::test::LogCapture;
using talvo::test::WaitFor;

TEST(EventLoop, PriorityFirstThenPostingOrder) {
    plix::EventLoop loop;
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) loop.post([&order, i] { order.push_back(i); });
    loop.post([&order] { order.push_back(9); }, 1);
    loop.stop(false);
    loop.run();
    EXPECT_EQ(order, (std::vector<int>{9, 0, 1, 2}));
}

TEST(EventLoop, StopRunsQueuedTasksAndLeavesTasksPostedByTheLast) {
    plix::EventLoop loop;
    int ran = 0;
    for (int i = 0; i < 3; ++i) loop.post([&] { ++ran; });
    loop.post([&] {
        ++ran;
        loop.post([&] { ran += 100; });
    });
    loop.stop(false);
    loop.run();
    EXPECT_EQ(ran, 4);
    loop.stop(false);
    loop.run();  // the left-over task runs in the next run
    EXPECT_EQ(ran, 104);
}

TEST(EventLoop, StopBeforeRunIsKeptAndWaitOnIdleLoopReturns) {
    plix::EventLoop loop;
    loop.stop(true);  // not running: returns at once
    bool ran = false;
    loop.post([&] { ran = true; });
    loop.run();  // the stop requested before is still pending
    EXPECT_TRUE(ran);
    EXPECT_FALSE(loop.isRunning());
}

TEST(EventLoop, ThrowingTaskIsLoggedAndTheLoopGoesOn) {
    LogCapture capture;
    plix::EventLoop loop;
    bool after = false;
    loop.post([] { throw std::runtime_error("boom"); });
    loop.post([] { throw 7; });
    loop.post([&] { after = true; });
    loop.stop(false);
    loop.run();
    EXPECT_TRUE(after);
    std::size_t reported = 0;
    for (const std::string& line : capture.lines()) reported += line.rfind("[EventLoop] ", 0) == 0;
    EXPECT_EQ(reported, 2u);  // one line per throwing task
}

TEST(EventLoop, ProfilingLogsOnlyTasksAboveThreshold) {
    LogCapture capture;
    plix::EventLoop loop;
    loop.setName("Prof");
    loop.setProfiling(true, 20);
    loop.post([] {}, 0, "quick");
    loop.post([] { plix::SleepForMs(30); }, 0, "slow");
    loop.stop(false);
    loop.run();
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("[EventLoop] Prof, slow, ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[0].substr(lines[0].size() - 4), ", ms");
}

TEST(EventLoop, MainLoopKeepsEachSendersOrder) {
    constexpr int kPerSender = 2000;
    std::vector<std::pair<int, int>> seen;
    std::vector<std::thread> senders;
    for (int s = 0; s < 3; ++s)
        senders.emplace_back([s, &seen] {
            for (int i = 0; i < kPerSender; ++i) plix::PostToMainLoop([s, i, &seen] { seen.emplace_back(s, i); });
        });
    for (auto& t : senders) t.join();
    talvo::test::DrainMainLoop();
    ASSERT_EQ(seen.size(), 3u * kPerSender);
    int next[3] = {0, 0, 0};
    for (auto [s, i] : seen) EXPECT_EQ(i, next[s]++);
}

TEST(ThreadLoop, PostBeforeStartIsDroppedAndTasksRunOnTheLoopThread) {
    LogCapture capture;
    plix::ThreadLoop loop("Worker");
    std::atomic<bool> early{false};
    loop.post([&] { early = true; });
    EXPECT_TRUE(capture.contains("[ThreadLoop] Error, Not Posted, Worker"));
    EXPECT_EQ(loop.threadId(), -1);

    loop.start();
    std::atomic<std::int64_t> ranOn{0};
    std::vector<int> order;
    std::vector<std::thread> senders;
    for (int i = 0; i < 100; ++i) loop.post([&order, i] { order.push_back(i); });
    loop.post([&] { ranOn = plix::ThreadUtil::currentThreadId(); });
    ASSERT_TRUE(WaitFor([&] { return ranOn.load() != 0; }));
    EXPECT_EQ(ranOn.load(), loop.threadId());
    EXPECT_FALSE(early.load());
    loop.stop(true);
    EXPECT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
    EXPECT_TRUE(capture.containsSubstring("[ThreadLoop] Stoping, Worker, "));
    EXPECT_TRUE(capture.containsSubstring("[ThreadLoop] Stopped, Worker, "));
}

TEST(ThreadLoop, LifecycleMessages) {
    LogCapture capture;
    {
        plix::ThreadLoop never(nullptr);
        never.stop(false);
    }
    EXPECT_EQ(capture.count("[ThreadLoop] Error Stopping, ThreadLoop, -1"), 2u);  // stop, then the destructor
    EXPECT_TRUE(capture.contains("[ThreadLoop] Created, ThreadLoop"));

    plix::ThreadLoop loop("Twice");
    loop.start();
    loop.start();
    EXPECT_TRUE(capture.contains("[ThreadLoop] already started, Twice"));
    EXPECT_TRUE(WaitFor([&] { return capture.contains("[ThreadLoop] Default priority is set already"); }));
    loop.stop(true);
    // A second stop of a loop that ran is a quiet no-op.
    loop.stop(true);
    EXPECT_FALSE(capture.containsSubstring("[ThreadLoop] Error Stopping, Twice"));
    EXPECT_EQ(capture.count("[ThreadLoop] Stopped, Twice, " + std::to_string(loop.threadId())), 1u);

    // A stopped loop runs newly posted tasks once started again.
    loop.start();
    std::atomic<bool> ran{false};
    loop.post([&] { ran = true; });
    EXPECT_TRUE(WaitFor([&] { return ran.load(); }));
}

TEST(ThreadLoop, RestartRefusedWhileTheOldThreadStillRuns) {
    LogCapture capture;
    plix::ThreadLoop loop("Busy");
    loop.start();
    std::atomic<bool> release{false};
    std::atomic<bool> entered{false};
    loop.post([&] {
        entered = true;
        while (!release) std::this_thread::yield();
    });
    ASSERT_TRUE(WaitFor([&] { return entered.load(); }));
    loop.stop(false);
    capture.clear();
    loop.start();
    EXPECT_TRUE(capture.contains("[ThreadLoop] already started, Busy"));
    release = true;
    ASSERT_TRUE(WaitFor([&] { return !loop.eventLoop().isRunning(); }));
    loop.start();
    EXPECT_TRUE(loop.isStarted());
}

TEST(ThreadLoop, PeriodicJobRepeatsAfterBodyPlusPeriodUntilStopped) {
    plix::ThreadLoop loop("Periodic");
    std::vector<std::chrono::steady_clock::time_point> starts;
    std::mutex m;
    loop.postPeriodic(
        [&] {
            {
                std::lock_guard<std::mutex> lock(m);
                starts.push_back(std::chrono::steady_clock::now());
            }
            plix::SleepForMs(10);
        },
        40000);
    loop.start();
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard<std::mutex> lock(m);
        return starts.size() >= 3;
    }));
    loop.stop(true);
    std::lock_guard<std::mutex> lock(m);
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_GE(starts[i] - starts[i - 1], std::chrono::milliseconds(50));
}

// A job with a long period is asleep when the stop comes; the stop wakes it
// instead of waiting out the hour (a fault here hangs until ctest's timeout).
// A period past the clock's range is a sleep until the stop, not none.
TEST(ThreadLoop, StopWakesAPeriodicJobAsleepInItsPeriod) {
    for (const std::int64_t periodUs : {std::int64_t{3600} * 1000 * 1000, std::numeric_limits<std::int64_t>::max()})
    for (const bool viaStopAll : {false, true}) {
        SCOPED_TRACE(std::string(viaStopAll ? "StopAll" : "stop") + ", period " + std::to_string(periodUs));
        plix::ThreadLoop loop("Hourly");
        std::atomic<int> runs{0};
        loop.postPeriodic([&] { ++runs; }, periodUs);
        loop.start();
        ASSERT_TRUE(WaitFor([&] { return runs.load() >= 1; }));
        // Time for a job that did not sleep to run again.
        EXPECT_FALSE(WaitFor([&] { return runs.load() > 1; }, std::chrono::milliseconds(50)));
        if (viaStopAll)
            plix::ThreadLoop::StopAll();
        else
            loop.stop(true);
        EXPECT_FALSE(loop.eventLoop().isRunning());
        EXPECT_EQ(runs.load(), 1);
    }
}

// A task that waits (a connection retry) or blocks outside the loop (a read
// ended by the stop hook) wakes for the stop, by stop and by StopAll alike.
TEST(ThreadLoop, WaitingTasksWakeForTheStop) {
    for (const bool viaStopAll : {false, true}) {
        SCOPED_TRACE(viaStopAll ? "StopAll" : "stop");
        plix::ThreadLoop loop("Retrying");
        std::atomic<bool> waiting{false}, woken{false}, stoppedSeen{false};
        std::mutex m;
        std::condition_variable blocked;
        bool released = false;
        loop.setStopHook([&] {
            std::lock_guard<std::mutex> lock(m);
            released = true;
            blocked.notify_all();
        });
        loop.start();
        loop.post([&] {
            waiting = true;
            woken = plix::WaitForStop(std::chrono::hours(1));
            stoppedSeen = plix::StopRequestedOnThisLoop();
            std::unique_lock<std::mutex> lock(m);
            blocked.wait(lock, [&] { return released; });
        });
        ASSERT_TRUE(WaitFor([&] { return waiting.load(); }));
        if (viaStopAll)
            plix::ThreadLoop::StopAll();
        else
            loop.stop(true);
        EXPECT_FALSE(loop.eventLoop().isRunning());
        EXPECT_TRUE(woken.load());
        EXPECT_TRUE(stoppedSeen.load());
    }
    // Off a loop thread the wait is a plain pause.
    EXPECT_FALSE(plix::WaitForStop(std::chrono::milliseconds(1)));
    EXPECT_FALSE(plix::StopRequestedOnThisLoop());
}

TEST(ThreadLoop, StopAllStopsEveryStartedLoop) {
    plix::ThreadLoop a("A"), b("B");
    a.start();
    b.start();
    plix::ThreadLoop::StopAll();
    EXPECT_FALSE(a.isStarted());
    EXPECT_FALSE(b.isStarted());
}

TEST(ThreadUtil, NullNameIsReported) {
    LogCapture capture;
    plix::ThreadUtil::setCurrentThreadName(nullptr);
    EXPECT_TRUE(capture.contains("[ThreadUtil] Thread Name is nullptr"));
}

// Takes from the calling thread (and the threads it starts) the right to
// raise thread priorities, as a desktop user is without it.
void DropTheRightToRaisePriorities() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    ASSERT_EQ(syscall(SYS_capget, &header, data), 0);
    data[CAP_SYS_NICE / 32].effective &= ~(1u << (CAP_SYS_NICE % 32));
    data[CAP_SYS_NICE / 32].permitted &= ~(1u << (CAP_SYS_NICE % 32));
    ASSERT_EQ(syscall(SYS_capset, &header, data), 0);
}

// Thread loops that ask for a high priority where the system refuses it run
// at the default: one plain line says so, and no line calls it an error.
TEST(ThreadUtil, APriorityTheSystemRefusesIsSaidOnceAndNoError) {
    LogCapture capture;
    int refused = 0;
    std::atomic<int> ran{0};
    std::thread([&] {
        DropTheRightToRaisePriorities();
        refused = platform::SetCurrentThreadPriority(2);
        plix::ThreadUtil::setCurrentThreadPriority(2);
        plix::ThreadLoop first("High1"), second("High2");
        first.start(2);
        second.start(2);
        first.post([&] { ++ran; });
        second.post([&] { ++ran; });
        first.stop(true);
        second.stop(true);
    }).join();
    ASSERT_NE(refused, 0) << "the system let the thread raise its priority";
    EXPECT_EQ(ran.load(), 2);
    EXPECT_EQ(capture.countContaining("Error"), 0);
    EXPECT_LE(capture.countContaining("[ThreadUtil] Thread priorities are left as they are"), 1);
}

// A stop with wait that comes right after start (before the loop thread runs
// its loop) still waits for the tasks posted before it.
TEST(ThreadLoop, StopRightAfterStartWaitsForTheTasksPostedBefore) {
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        auto ran = std::make_unique<std::atomic<bool>>(false);
        plix::ThreadLoop loop("Quick");
        loop.start();
        std::atomic<bool>* flag = ran.get();
        loop.post([flag] { *flag = true; });
        loop.stop(true);
        EXPECT_TRUE(ran->load());
        ran.reset();  // what the task used goes as soon as the stop returned
    }
}

// While a stop waits, the running task may still use its own loop; a task
// that stops its own loop with wait does not wait for itself.
TEST(ThreadLoop, TasksMayUseTheirLoopWhileItStops) {
    LogCapture capture;
    plix::ThreadLoop loop("SelfUse");
    loop.start();
    std::atomic<bool> entered{false}, release{false}, done{false};
    std::string seenName;
    bool seenStarted = true;
    loop.post([&] {
        entered = true;
        while (!release) std::this_thread::yield();
        seenName = loop.name();
        seenStarted = loop.isStarted();
        loop.post([] {});  // refused: the loop is stopping
        done = true;
    });
    ASSERT_TRUE(WaitFor([&] { return entered.load(); }));
    std::thread stopper([&] { loop.stop(true); });
    ASSERT_TRUE(WaitFor([&] { return capture.containsSubstring("[ThreadLoop] Stoping, SelfUse, "); }));
    release = true;
    stopper.join();
    EXPECT_TRUE(done.load());
    EXPECT_EQ(seenName, "SelfUse");
    EXPECT_FALSE(seenStarted);
    EXPECT_TRUE(capture.contains("[ThreadLoop] Error, Not Posted, SelfUse"));

    plix::ThreadLoop own("StopsItself");
    own.start();
    std::atomic<bool> stopped{false};
    own.post([&] {
        own.stop(true);
        stopped = true;
    });
    ASSERT_TRUE(WaitFor([&] { return stopped.load(); }));
    EXPECT_FALSE(own.isStarted());
    ASSERT_TRUE(WaitFor([&] { return !own.eventLoop().isRunning(); }));
}

// StopAll while other threads make and destroy loops.
TEST(ThreadLoop, StopAllWhileLoopsAreDestroyed) {
    std::atomic<bool> finish{false};
    std::atomic<int> cycles{0};
    std::vector<std::thread> makers;
    for (int m = 0; m < 3; ++m)
        makers.emplace_back([&] {
            while (!finish) {
                plix::ThreadLoop loop("Churn");
                loop.start();
                loop.post([] {});
                ++cycles;
            }
        });
    ASSERT_TRUE(WaitFor([&] { return cycles.load() > 10; }));
    for (int i = 0; i < 20; ++i) plix::ThreadLoop::StopAll();
    finish = true;
    for (auto& t : makers) t.join();
}

TEST(ThreadLoop, PeriodicJobThatThrowsKeepsItsPeriod) {
    plix::ThreadLoop loop("Thrower");
    std::atomic<int> runs{0};
    loop.postPeriodic(
        [&] {
            if (++runs == 1) throw std::runtime_error("first run fails");
        },
        1000);
    loop.start();
    EXPECT_TRUE(WaitFor([&] { return runs.load() >= 3; }));
    loop.stop(true);
}

/*
 * Drives threads through their handles: suspend counts, exit requests, waiting, closing, priority
 * and affinity. A thread from CreateThread is held until ResumeThread brings its count to zero, so
 * a test can set it up first, then resume, wait and close. Routines report through captured
 * locals, and the plain ones are read only after WaitForThread has succeeded. Handle counts are
 * compared with the count at the start of the test, not with zero.
 */
#include "platform/thread.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include "support/wait_for.h"

namespace {

using talvo::test::WaitFor;

TEST(PlatformThread, IdsAreNonZeroStableAndDistinctPerThread) {
    platform::ThreadId mine = platform::CurrentThreadId();
    EXPECT_NE(mine, 0u);
    EXPECT_EQ(mine, platform::CurrentThreadId());
    std::set<platform::ThreadId> ids{mine};
    // Each thread is joined before the next starts, so the ids must stay distinct even after their
    // threads have ended.
    for (int i = 0; i < 3; ++i) {
        platform::ThreadId other = 0;
        std::thread([&] { other = platform::CurrentThreadId(); }).join();
        EXPECT_TRUE(ids.insert(other).second) << "id reused: " << other;
    }
}

TEST(PlatformThread, CreatedThreadRunsOnlyWhenItsSuspendCountReachesZero) {
    std::atomic<bool> ran{false};
    std::atomic<platform::ThreadId> seenId{0};
    platform::ThreadId id = 0;
    platform::Handle handle = platform::CreateThread(
        [&] {
            seenId = platform::CurrentThreadId();
            ran = true;
        },
        "gated", 0, &id);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(platform::HandleThreadId(handle), id);

    // Both calls return the count from before the call. It starts at 1: suspending returns 1 and
    // leaves 2, the first resume returns 2 and leaves 1, so the thread is still held. The next
    // resume returns 1, leaves 0 and lets it run.
    EXPECT_EQ(platform::SuspendThread(handle), 1);  // suspended twice now
    EXPECT_EQ(platform::ResumeThread(handle), 2);
    EXPECT_FALSE(platform::WaitForThread(handle, 20));
    EXPECT_FALSE(ran);

    EXPECT_EQ(platform::ResumeThread(handle), 1);
    EXPECT_TRUE(platform::WaitForThread(handle, 5000));
    EXPECT_TRUE(ran);
    EXPECT_EQ(seenId.load(), id);
    EXPECT_EQ(platform::ResumeThread(handle), 0);
    EXPECT_EQ(platform::SuspendThread(handle), -1);  // running threads cannot be suspended
    EXPECT_TRUE(platform::CloseThreadHandle(handle));
}

TEST(PlatformThread, ExitRequestBeforeStartSkipsTheRoutine) {
    std::atomic<bool> ran{false};
    platform::Handle handle = platform::CreateThread([&] { ran = true; }, nullptr, 0, nullptr);
    // The count is still 1 here. The request alone lets the thread end, so the wait succeeds
    // without a resume.
    platform::RequestThreadExit(handle);
    EXPECT_TRUE(platform::WaitForThread(handle, 5000));
    EXPECT_EQ(platform::ResumeThread(handle), 1);  // the gate is gone; nothing runs
    EXPECT_TRUE(platform::CloseThreadHandle(handle));
    EXPECT_FALSE(ran);
}

TEST(PlatformThread, ExitRequestReachesARunningRoutine) {
    std::atomic<bool> polling{false};
    platform::Handle handle = platform::CreateThread(
        [&] {
            polling = true;
            while (!platform::CurrentThreadExitRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        },
        nullptr, 0, nullptr);
    platform::ResumeThread(handle);
    // The request must find the routine running; sent earlier, it could skip the routine instead
    // of reaching its loop.
    ASSERT_TRUE(WaitFor([&] { return polling.load(); }));
    EXPECT_FALSE(platform::WaitForThread(handle, 0));
    platform::RequestThreadExit(handle);
    EXPECT_TRUE(platform::WaitForThread(handle, 5000));
    EXPECT_TRUE(platform::CloseThreadHandle(handle));
}

TEST(PlatformThread, HandlesAreClosedOnceAndCounted) {
    std::size_t before = platform::OpenThreadHandleCount();
    platform::Handle handle = platform::CreateThread([] {}, nullptr, 0, nullptr);
    platform::Handle self = platform::DuplicateCurrentThreadHandle();
    EXPECT_EQ(platform::OpenThreadHandleCount(), before + 2);
    platform::ResumeThread(handle);
    EXPECT_TRUE(platform::WaitForThread(handle, 5000));
    // A zero timeout only asks. A longer one would have this thread wait for its own end.
    EXPECT_FALSE(platform::WaitForThread(self, 0));  // this thread runs on
    EXPECT_TRUE(platform::CloseThreadHandle(handle));
    EXPECT_TRUE(platform::CloseThreadHandle(self));
    EXPECT_EQ(platform::OpenThreadHandleCount(), before);

    // A closed handle and a null one are answered with each call's failure value: false, 0 or -1.
    // The wait fails although the thread has ended, because the handle no longer stands for it.
    EXPECT_FALSE(platform::CloseThreadHandle(handle));
    EXPECT_FALSE(platform::WaitForThread(handle, 0));
    EXPECT_FALSE(platform::WaitForThread(nullptr, 0));
    EXPECT_EQ(platform::HandleThreadId(handle), 0u);
    EXPECT_EQ(platform::ResumeThread(nullptr), -1);
}

TEST(PlatformThread, HandleOnAForeignThreadIsSignalledWhenThatThreadEnds) {
    std::atomic<platform::Handle> handle{nullptr};
    std::atomic<bool> release{false};
    std::thread foreign([&] {
        // This thread was not made by CreateThread; asking for a handle from inside it is enough
        // to make it waitable.
        handle = platform::DuplicateCurrentThreadHandle();
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    ASSERT_TRUE(WaitFor([&] { return handle.load() != nullptr; }));
    EXPECT_FALSE(platform::WaitForThread(handle, 0));
    release = true;
    // Waiting before the join shows that the thread's end signals the handle, not the join.
    EXPECT_TRUE(platform::WaitForThread(handle, 5000));
    foreign.join();
    EXPECT_TRUE(platform::CloseThreadHandle(handle));
}

TEST(PlatformThread, DetachedThreadStaysWaitable) {
    std::size_t before = platform::OpenThreadHandleCount();
    platform::Handle handle = platform::CreateThread([] {}, nullptr, 0, nullptr);
    // Detaching does not close the handle: it can still be waited on, and must still be closed for
    // the count to return to its start.
    platform::DetachThread(handle);
    platform::ResumeThread(handle);
    EXPECT_TRUE(platform::WaitForThread(handle, 5000));
    EXPECT_TRUE(platform::CloseThreadHandle(handle));
    EXPECT_EQ(platform::OpenThreadHandleCount(), before);
}

TEST(PlatformThread, NamePriorityAndAffinityApplyToTheThread) {
    std::string name;
    int policy = -1;
    int nice = 0;
    std::uint32_t affinityInside = 0;
    platform::Handle handle = platform::CreateThread(
        [&] {
            char buffer[32] = {};
            pthread_getname_np(pthread_self(), buffer, sizeof(buffer));
            name = buffer;
            policy = sched_getscheduler(0);
            errno = 0;
            // On Linux the nice value belongs to the thread, so the thread id is passed and not
            // the process id.
            nice = getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
            cpu_set_t set;
            CPU_ZERO(&set);
            pthread_getaffinity_np(pthread_self(), sizeof(set), &set);
            // The platform mask has 32 bits, so only CPUs 0 to 31 are compared.
            for (int cpu = 0; cpu < 32; ++cpu)
                if (CPU_ISSET(cpu, &set)) affinityInside |= 1u << cpu;
        },
        "a-rather-long-thread-name", 0, nullptr);

    EXPECT_TRUE(platform::SetThreadPriority(handle, -1));  // below normal: nice 5
    std::uint32_t mask = platform::GetThreadAffinity(handle);
    ASSERT_NE(mask, 0u);
    // Keeps only the lowest set bit: for a mask of 12 (binary 1100), ~mask + 1 ends in 0100, and
    // the two share 4. Taking a CPU from the present mask makes sure the thread may run on it.
    std::uint32_t lowest = mask & (~mask + 1);
    // Setting returns the mask that was in force before.
    EXPECT_EQ(platform::SetThreadAffinity(handle, lowest), mask);
    EXPECT_EQ(platform::GetThreadAffinity(handle), lowest);
    // Priority and affinity were set while the thread was held, so the routine sees both from its
    // first line.
    platform::ResumeThread(handle);
    ASSERT_TRUE(platform::WaitForThread(handle, 5000));
    platform::CloseThreadHandle(handle);

    EXPECT_EQ(name, "a-rather-long-t");  // the system keeps 15 characters
    EXPECT_EQ(policy, SCHED_OTHER);
    EXPECT_EQ(nice, 5);
    EXPECT_EQ(affinityInside, lowest);
}

TEST(PlatformThread, IdlePriorityUsesTheIdleClass) {
    int policy = -1;
    platform::Handle handle = platform::CreateThread([&] { policy = sched_getscheduler(0); }, nullptr, 0, nullptr);
    // Where -1 only raises the nice value within the normal class, -15 moves the thread to another
    // scheduling class.
    EXPECT_TRUE(platform::SetThreadPriority(handle, -15));
    platform::ResumeThread(handle);
    ASSERT_TRUE(platform::WaitForThread(handle, 5000));
    platform::CloseThreadHandle(handle);
    EXPECT_EQ(policy, SCHED_IDLE);
    EXPECT_FALSE(platform::SetThreadPriority(handle, 0));  // closed
}

}  // namespace

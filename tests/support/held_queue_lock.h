#pragma once
// A peer process that takes the lock of camera-manager queues and keeps it:
// stopped (SIGSTOP) while holding it, as a debugger or the shell can leave a
// process, or dead while holding it, as a process killed inside the queue
// library leaves the lock (the library's lock is not robust: a dead holder's
// lock stays taken for good). The queues' own operations then wait for the
// lock without a limit.
//
// Code under test that waits for the lock without a limit would hang the test
// with it. So the peer lets go by itself after a deadline (a stopped peer goes
// on and unlocks; a dead peer's locks are unlocked on its behalf), and the test
// fails: it then ends within seconds instead of at the test runner's timeout.

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <boost/interprocess/ipc/message_queue.hpp>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace talvo::test {

class HeldQueueLock {
public:
    enum class Peer { Stopped, Dead };

    // Far above what the tests hold a lock for (well under two seconds).
    static constexpr std::chrono::seconds kDeadline{10};

    // Maps the queues named (they must exist), then forks the peer, which
    // locks each queue's lock and stops or ends; returns once it has.
    HeldQueueLock(const std::vector<std::string>& names, Peer peer) {
        std::vector<Mutex*>& locks = mLocks;
        for (const std::string& name : names) {
            const int fd = ::shm_open(("/" + name).c_str(), O_RDWR | O_CLOEXEC, 0);
            if (fd < 0) return;
            struct stat status {};
            if (::fstat(fd, &status) != 0 || status.st_size <= 0) {
                ::close(fd);
                return;
            }
            const auto size = static_cast<std::size_t>(status.st_size);
            void* base = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            ::close(fd);
            if (base == MAP_FAILED) return;
            mMaps.push_back({base, size});
            // The header follows the readiness word; its lock is the library's own type.
            auto* header = reinterpret_cast<Header*>(static_cast<unsigned char*>(base) + kHeaderAt);
            locks.push_back(&header->m_mutex);
        }
        mPid = ::fork();
        if (mPid < 0) return;
        if (mPid == 0) {
            // Only the locks and signals between fork and _exit.
            for (Mutex* lock : locks) lock->lock();
            if (peer == Peer::Dead) ::_exit(0);
            ::raise(SIGSTOP);
            for (Mutex* lock : locks) lock->unlock();
            ::_exit(0);
        }
        int status = 0;
        const pid_t done = ::waitpid(mPid, &status, peer == Peer::Stopped ? WUNTRACED : 0);
        mHeld = done == mPid && (peer == Peer::Stopped ? WIFSTOPPED(status) : WIFEXITED(status));
        if (done == mPid && peer == Peer::Dead) mPid = -1;
        mDeadPeer = mHeld && peer == Peer::Dead;
        if (mHeld) mWatchdog = std::thread([this] { watch(); });
    }

    ~HeldQueueLock() {
        {
            std::lock_guard<std::mutex> guard(mWatch);
            mEnded = true;
        }
        mWake.notify_all();
        if (mWatchdog.joinable()) mWatchdog.join();
        release();
        for (const Map& map : mMaps) ::munmap(map.base, map.size);
    }

    HeldQueueLock(const HeldQueueLock&) = delete;
    HeldQueueLock& operator=(const HeldQueueLock&) = delete;

    // Whether the peer holds the locks (or died holding them).
    bool held() const { return mHeld; }

    // Lets the peer go: a stopped peer goes on, unlocks and ends; a dead
    // peer's locks are unlocked on its behalf (once: by then a waiter of the
    // code under test may hold them). Safe from the watchdog and the test.
    void release() {
        std::lock_guard<std::mutex> guard(mRelease);
        if (mPid > 0) {
            ::kill(mPid, SIGCONT);
            ::waitpid(mPid, nullptr, 0);
            mPid = -1;
        }
        if (mDeadPeer) {
            // The library's lock is a plain process-shared mutex, which
            // keeps no owner check: the unlock frees it for the waiters.
            for (Mutex* lock : mLocks) lock->unlock();
            mDeadPeer = false;
        }
    }

private:
    void watch() {
        std::unique_lock<std::mutex> guard(mWatch);
        if (mWake.wait_for(guard, kDeadline, [this] { return mEnded; })) return;
        guard.unlock();
        ADD_FAILURE() << "the queues' lock was held for " << kDeadline.count()
                      << " s: the code under test waits for it without a limit; the peer lets go now";
        std::fprintf(stderr, "held queue lock: deadline passed, letting go\n");
        release();
    }

    using Header = boost::interprocess::ipcdetail::mq_hdr_t<boost::interprocess::offset_ptr<void>>;
    using Mutex = boost::interprocess::interprocess_mutex;
    static constexpr std::size_t kHeaderAt = boost::interprocess::ipcdetail::managed_open_or_create_impl<
        boost::interprocess::shared_memory_object, 0, true, false>::ManagedOpenOrCreateUserOffset;

    struct Map {
        void* base;
        std::size_t size;
    };
    pid_t mPid = -1;
    bool mHeld = false;
    bool mDeadPeer = false;
    std::vector<Map> mMaps;
    std::vector<Mutex*> mLocks;
    std::mutex mRelease;
    std::mutex mWatch;
    std::condition_variable mWake;
    bool mEnded = false;
    std::thread mWatchdog;
};

// Runs `stop` on a thread of its own and answers whether it returned within
// `limit`. When it did not, `unblock` runs, so that a failing test ends
// instead of hanging with it.
inline bool ReturnsWithin(const std::function<void()>& stop, std::chrono::seconds limit,
                          const std::function<void()>& unblock) {
    std::promise<void> done;
    std::future<void> returned = done.get_future();
    std::thread runner([&] {
        stop();
        done.set_value();
    });
    const bool inTime = returned.wait_for(limit) == std::future_status::ready;
    if (!inTime) unblock();
    runner.join();
    return inTime;
}

}  // namespace talvo::test

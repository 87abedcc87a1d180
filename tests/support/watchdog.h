#pragma once
// A limit on a test that could block for good when the mend it checks is
// broken: opening a FIFO that no writer opens, a queue whose memory another
// process damaged, a lock that is never let go. A thread blocked there cannot
// be made to return, so past the limit the watchdog names the test and what
// it guards, and ends the test program with a failure: a broken mend shows
// within the limit instead of at the test runner's timeout.
//
// Armed while the object lives; a test or fixture holds one for its whole
// run (or for the part that could block).

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace talvo::test {

// Well within the 30 s in which a blocked test must have failed, far above
// what the guarded tests take.
constexpr std::chrono::seconds kWatchdogLimit{20};

class Watchdog {
public:
    explicit Watchdog(std::string what, std::chrono::seconds limit = kWatchdogLimit) : mWhat(std::move(what)) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        mTest = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : std::string("a test");
        mThread = std::thread([this, limit] {
            std::unique_lock<std::mutex> lock(mMutex);
            if (mWake.wait_for(lock, limit, [this] { return mDone; })) return;
            std::fprintf(stderr, "%s: still running after %lld s, blocked (%s); the test program ends here: FAILED\n",
                         mTest.c_str(), static_cast<long long>(limit.count()), mWhat.c_str());
            std::fflush(stderr);
            std::_Exit(1);
        });
    }
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mDone = true;
        }
        mWake.notify_all();
        mThread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::string mWhat;
    std::string mTest;
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mDone = false;
    std::thread mThread;
};

}  // namespace talvo::test

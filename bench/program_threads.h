#pragma once
// Idle threads that make a benchmark process look like the program's: the
// program always runs many threads, and with more than one thread in the
// process the C library and the C++ run-time take their locks and reference
// counts with atomic instructions (a one-thread process skips those), so a
// figure taken in a one-thread process flatters whatever locks. The threads
// sleep on a condition variable for the life of the process and cost nothing
// else. $TALVO_BENCH_THREADS sets their number (the program's own count of
// threads, less the benchmark's main thread, by default).

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace bench_threads {

// The threads of the program idle on the sample project (Threads: in
// /proc/<pid>/status), the main thread included.
constexpr int kProgramThreads = 20;

class IdleThreads {
public:
    IdleThreads() {
        int total = kProgramThreads;
        if (const char* text = std::getenv("TALVO_BENCH_THREADS")) total = std::atoi(text);
        for (int i = 1; i < total; ++i)
            mThreads.emplace_back([this] {
                std::unique_lock<std::mutex> lock(mMutex);
                mWake.wait(lock, [this] { return mStop; });
            });
    }
    ~IdleThreads() {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mStop = true;
        }
        mWake.notify_all();
        for (std::thread& thread : mThreads) thread.join();
    }
    IdleThreads(const IdleThreads&) = delete;
    IdleThreads& operator=(const IdleThreads&) = delete;

    // The threads of the process with these: the main thread and the idle ones.
    int processThreads() const { return static_cast<int>(mThreads.size()) + 1; }

private:
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mStop = false;
    std::vector<std::thread> mThreads;
};

}  // namespace bench_threads

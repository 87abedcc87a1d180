#include <atomic>
#include <condition_variable>
#include <mutex>

#include "statechart/runtime/om_framework_state.h"

namespace {

std::atomic<bool> gFrameworkEnding{false};
std::atomic<OMMainThread*> gMainThread{nullptr};
std::atomic<long> gMainThreadStackSize{0};

}  // namespace

bool IsFrameworkEnding() { return gFrameworkEnding.load(std::memory_order_acquire); }

void SetFrameworkEnding(bool ending) { gFrameworkEnding.store(ending, std::memory_order_release); }

namespace {

// The callbacks running now. The flag is read under the mutex when a callback
// enters, and the ending side sets it before it takes the mutex to wait, so a
// callback either entered before the wait (and is waited for) or sees the flag.
struct TimerCallbacks {
    std::mutex mutex;
    std::condition_variable left;
    int running = 0;
};

TimerCallbacks& Callbacks() {
    static TimerCallbacks* callbacks = new TimerCallbacks;  // timer threads may outlive static destruction
    return *callbacks;
}

thread_local int tTimerCallbackDepth = 0;

}  // namespace

bool EnterTimerCallback() {
    TimerCallbacks& callbacks = Callbacks();
    std::lock_guard<std::mutex> lock(callbacks.mutex);
    if (IsFrameworkEnding()) return false;
    ++callbacks.running;
    ++tTimerCallbackDepth;
    return true;
}

void LeaveTimerCallback() {
    TimerCallbacks& callbacks = Callbacks();
    {
        std::lock_guard<std::mutex> lock(callbacks.mutex);
        --callbacks.running;
        --tTimerCallbackDepth;
    }
    callbacks.left.notify_all();
}

void WaitForTimerCallbacks() {
    TimerCallbacks& callbacks = Callbacks();
    std::unique_lock<std::mutex> lock(callbacks.mutex);
    // A callback that ends the framework waits for the others only.
    const int own = tTimerCallbackDepth;
    callbacks.left.wait(lock, [&] { return callbacks.running <= own; });
}

bool InstallMainThread(OMMainThread* thread) {
    OMMainThread* expected = nullptr;
    return thread && gMainThread.compare_exchange_strong(expected, thread);
}

OMMainThread* GetRecordedMainThread() { return gMainThread.load(std::memory_order_acquire); }

void ForgetMainThread() { gMainThread.store(nullptr, std::memory_order_release); }

void SetMainThreadStackSize(long size) { gMainThreadStackSize.store(size); }

long GetMainThreadStackSize() { return gMainThreadStackSize.load(); }

namespace {

std::atomic<std::uint32_t> gMainThreadAffinityMask{0};
std::atomic<std::uint32_t> gTimerAffinityMask{0};
std::atomic<std::uint32_t> gHandleCloserAffinityMask{0};

}  // namespace

std::uint32_t GetMainThreadAffinityMask() { return gMainThreadAffinityMask.load(); }
void SetMainThreadAffinityMask(std::uint32_t mask) { gMainThreadAffinityMask.store(mask); }
std::uint32_t GetTimerAffinityMask() { return gTimerAffinityMask.load(); }
void SetTimerAffinityMask(std::uint32_t mask) { gTimerAffinityMask.store(mask); }
std::uint32_t GetHandleCloserAffinityMask() { return gHandleCloserAffinityMask.load(); }
void SetHandleCloserAffinityMask(std::uint32_t mask) { gHandleCloserAffinityMask.store(mask); }

/*
 * Runs a tick function on a gated thread until the tick answers false or stop() is called. Both
 * timer loops wait on the shared state's condition variable between ticks, so stop() can wake them
 * early. The thread holds the state, not the timer object, and so may outlive it.
 */
#include "platform/timer_thread.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace platform {

struct TimerThread::State {
    std::mutex mutex;
    std::condition_variable changed;
    bool stop = false;
    std::function<bool()> tick;
};

namespace {

using Clock = std::chrono::steady_clock;

void runPeriodic(const std::shared_ptr<TimerThread::State>& state, unsigned periodMs);
void runIdle(const std::shared_ptr<TimerThread::State>& state, unsigned periodMs);

}  // namespace

TimerThread::TimerThread(Kind kind, unsigned periodMs, std::function<bool()> tick, const char* name)
    : mState(std::make_shared<State>()), mKind(kind), mPeriodMs(std::max(periodMs, kMinimumPeriodMs)) {
    mState->tick = std::move(tick);
    auto state = mState;
    unsigned period = mPeriodMs;
    if (kind == Kind::Periodic)
        mHandle = CreateThread([state, period] { runPeriodic(state, period); }, name, 0, &mThreadId);
    else
        mHandle = CreateThread([state, period] { runIdle(state, period); }, name, 0, &mThreadId);
    mOwnsHandle = mHandle != nullptr;
    if (kind == Kind::Idle) SetThreadPriority(mHandle, -15);
    // Resumed last, so that mHandle, mThreadId and the priority are in place before the first
    // tick, which may call stop().
    ResumeThread(mHandle);
}

TimerThread::~TimerThread() { stop(); }

void TimerThread::stop() {
    {
        std::lock_guard<std::mutex> lock(mState->mutex);
        mState->stop = true;
        mState->changed.notify_all();
    }
    if (isTimerThread()) {
        if (mOwnsHandle) CloseThreadHandle(mHandle);  // the thread frees itself when it ends
        mOwnsHandle = false;
        return;
    }
    if (mHandle) WaitForThread(mHandle, -1);  // false once closed by its new owner: ended
    // Closed after the wait, because a closed handle can no longer be waited on.
    if (mOwnsHandle) CloseThreadHandle(mHandle);
    mOwnsHandle = false;
}

bool TimerThread::isStopped() const {
    std::lock_guard<std::mutex> lock(mState->mutex);
    return mState->stop;
}

bool TimerThread::isTimerThread() const { return mThreadId != 0 && CurrentThreadId() == mThreadId; }

Handle TimerThread::releaseHandle() {
    Handle handle = mOwnsHandle ? mHandle : nullptr;
    mOwnsHandle = false;
    return handle;
}

namespace {

bool callTick(const std::shared_ptr<TimerThread::State>& state, std::unique_lock<std::mutex>& lock) {
    // Unlocked so that the tick may call stop() or isStopped(), which take this mutex; the
    // caller's next wait needs it locked again.
    lock.unlock();
    bool goOn = state->tick();
    lock.lock();
    if (!goOn) state->stop = true;
    return goOn && !state->stop;
}

void runPeriodic(const std::shared_ptr<TimerThread::State>& state, unsigned periodMs) {
    const auto period = std::chrono::milliseconds(periodMs);
    auto next = Clock::now() + period;
    std::unique_lock<std::mutex> lock(state->mutex);
    while (!state->changed.wait_until(lock, next, [&] { return state->stop; })) {
        if (!callTick(state, lock)) break;
        next += period;
        auto now = Clock::now();
        // With a 10 ms period and a tick due at 100 that ends at 135, next is 110, so the ticks
        // for 110, 120 and 130 follow at once. Ending at 250 it is 140 behind, over 100, so next
        // becomes 260.
        if (now - next > 10 * period) next = now + period;
    }
}

void runIdle(const std::shared_ptr<TimerThread::State>& state, unsigned periodMs) {
    const auto period = std::chrono::milliseconds(periodMs);
    std::unique_lock<std::mutex> lock(state->mutex);
    // The period counts from the end of the last tick: a 4 ms tick with a 10 ms period starts
    // about every 14 ms.
    while (!state->changed.wait_for(lock, period, [&] { return state->stop; })) {
        if (!callTick(state, lock)) break;
    }
}

}  // namespace

}  // namespace platform

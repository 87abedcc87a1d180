#pragma once
// A timer on a thread of its own, on the steady clock.
//
// Periodic: calls the tick every period at a fixed rate (a tick that runs late
// is followed at once by the ones that fell due meanwhile, up to ten periods
// behind; beyond that the timer starts counting again from now).
// Idle: the thread runs at idle priority, sleeps one period, then calls the
// tick and sleeps again, as long as it is not stopped.
// A tick that answers false stops the timer. Ticks never overlap.

#include <functional>
#include <memory>

#include "platform/thread.h"

namespace platform {

class TimerThread {
public:
    enum class Kind { Periodic, Idle };
    // The finest period the timer offers; shorter periods run at this one.
    static constexpr unsigned kMinimumPeriodMs = 1;

    TimerThread(Kind kind, unsigned periodMs, std::function<bool()> tick, const char* name = nullptr);
    // Stops the timer (see stop()).
    ~TimerThread();

    TimerThread(const TimerThread&) = delete;
    TimerThread& operator=(const TimerThread&) = delete;

    // Asks the timer to stop. From another thread it waits until a running
    // tick has finished and the thread has ended; from the timer's own thread
    // (inside a tick) it returns at once and the thread ends after the tick.
    void stop();

    bool isStopped() const;
    bool isTimerThread() const;
    Kind kind() const { return mKind; }
    unsigned periodMs() const { return mPeriodMs; }

    // The thread's handle while the timer owns it, else null.
    Handle handle() const { return mOwnsHandle ? mHandle : nullptr; }
    // Gives the handle to the caller, who then closes it; stop() still waits
    // for the thread to end.
    Handle releaseHandle();

    // Shared by the timer object and its thread, so that a timer destroyed
    // from inside its own tick leaves its thread something to read.
    struct State;

private:
    std::shared_ptr<State> mState;
    Kind mKind;
    unsigned mPeriodMs;
    Handle mHandle = nullptr;
    ThreadId mThreadId = 0;
    bool mOwnsHandle = false;
};

}  // namespace platform

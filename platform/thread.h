#pragma once
// Threads of our own making and handles on threads.
//
// Every thread of the process gets a small id of its own (never 0, never
// reused). A thread made with CreateThread starts behind a gate: it exists at
// once but runs its routine only after ResumeThread brought its suspend count
// to 0. A handle names one thread; it can be waited on (it is signalled when
// the thread has ended) and it is closed exactly once. Handles are never
// reused, so a handle that was closed already is simply unknown afterwards.
//
// Nothing here kills a thread. Ending is cooperative: RequestThreadExit sets a
// flag that the thread's routine reads with CurrentThreadExitRequested (and
// releases a thread still waiting at its gate without running its routine).

#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform {

using ThreadId = std::uint32_t;
using Handle = void*;

// Id of the calling thread; assigned on first use, never 0.
ThreadId CurrentThreadId();

// Makes a thread that waits at its start gate (suspend count 1) and then runs
// `routine`. The name (may be null) names the thread in the system when it
// starts. The stack size is not applied: every thread gets the default stack.
// Writes the new thread's id to `id` when given; returns its handle, or null
// when the system could not make a thread.
Handle CreateThread(std::function<void()> routine, const char* name, std::size_t stackSize, ThreadId* id);

// Decrements the suspend count of a thread that waits at its gate; the thread
// runs when it reaches 0. Returns the previous count (0 for a running thread),
// or -1 for an unknown handle.
int ResumeThread(Handle handle);

// Increments the suspend count of a thread that has not passed its gate yet
// and returns the previous count; a thread that runs already cannot be
// suspended from outside: -1, as for an unknown handle.
int SuspendThread(Handle handle);

// A new handle on the calling thread.
Handle DuplicateCurrentThreadHandle();

// Waits until the thread has ended, at most `milliseconds` (negative: without
// limit). True when it has ended; false on time-out, for a null handle and for
// an unknown (closed) handle.
bool WaitForThread(Handle handle, long milliseconds);

// Closes the handle. The thread goes on running when it has not ended; a
// thread made by CreateThread that has ended is joined. Returns false for an
// unknown handle.
bool CloseThreadHandle(Handle handle);

// Lets a thread made by CreateThread free its resources by itself when it
// ends; the handle stays open (it can still be waited on and closed).
void DetachThread(Handle handle);

// The id of the thread a handle names; 0 for an unknown handle.
ThreadId HandleThreadId(Handle handle);

// Number of handles that are open now.
std::size_t OpenThreadHandleCount();

// Asks the thread to end: sets its exit request; a thread still at its gate
// ends without running its routine.
void RequestThreadExit(Handle handle);
void RequestCurrentThreadExit();
bool CurrentThreadExitRequested();

// Priorities on a scale from -15 to 15: -15 idle,
// -2 lowest, -1 below normal, 0 normal, 1 above normal, 2 highest, 15 time
// critical. Idle maps to the idle scheduling class; the others to a per-thread
// nice value (5 steps per level). Raising above normal usually needs
// privileges; false when the system refused.
bool SetThreadPriority(Handle handle, int priority);

// The same for the calling thread (any thread, also one not made here).
// Returns 0, or the system's error code when it refused.
int SetCurrentThreadPriority(int priority);

// The system's id of the calling thread (as the system's tools show it).
std::int64_t CurrentSystemThreadId();

// Affinity masks of the first 32 processors; 0 when the system refused.
std::uint32_t GetThreadAffinity(Handle handle);
// Returns the previous mask, or 0 when the system refused.
std::uint32_t SetThreadAffinity(Handle handle, std::uint32_t mask);

// Names the calling thread (the system keeps the first 15 characters).
void SetCurrentThreadName(const char* name);

// Sleeps for the given number of milliseconds (0 yields).
void SleepMs(unsigned milliseconds);

}  // namespace platform

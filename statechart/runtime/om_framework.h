#pragma once
// The run-time's life cycle: initialise, start the main thread's loop, end.
// The shared state it works on is in om_framework_state.h.

#include <cstdint>

#include "statechart/runtime/om_framework_state.h"

// ------------------------------------------------------------- life cycle

// Initialises the run-time: the timer manager once per process (a tick of 0
// means 100 ms, a maximum of 0 means 100 timeouts; real time or simulated
// time) with its timer started, the initialised flag, the main thread and the
// handle closer. Called again it makes none of them a second time. True.
bool InitializeFramework(std::int32_t tickTimeMs, std::int32_t maxTimeouts, bool realTime);
// Whether InitializeFramework has run since the last EndFramework.
bool IsFrameworkInitialized();
// Stores the stack size and starts the main thread: with newThread false its
// dispatch loop runs in the calling thread and this returns when it ends.
// After the framework has begun to end it returns at once.
void StartFramework(bool newThread, long stackSize);
// Ends the run-time: sets the ending flag, waits one tick so that timer
// callbacks see it, ends the other threads, the main thread and the handle
// closer (each waited for at most 1000 ms), destroys the timer manager for
// good, destroys the remaining threads and cleans up the main thread, then
// forgets the main thread and the installed allocator.
void EndFramework();
// Gets (or rebuilds) the handle closer with CloseHandleRoutine and starts it.
void StartHandleCloser();
// The first part of EndFramework: the other threads and the main thread are
// ended, the handle closer's thread is ended and waited for, the timer
// manager is destroyed, and the calling thread's own thread object, when it
// was among those ended, is deleted.
void StopHandleCloser();

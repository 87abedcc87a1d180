#pragma once
// Process-wide state of the run-time's life cycle that its parts share: the
// framework-ending flag, the recorded main thread and the stack size of a main
// thread that gets an operating-system thread of its own.

#include <cstdint>

class OMMainThread;

// Set when the framework is ending; timer callbacks stop on it.
bool IsFrameworkEnding();
void SetFrameworkEnding(bool ending);

// Records the thread as the main thread when none is recorded (true);
// otherwise changes nothing (false).
bool InstallMainThread(OMMainThread* thread);
// The recorded main thread, or null.
OMMainThread* GetRecordedMainThread();
// Forgets the recorded main thread (framework end).
void ForgetMainThread();

void SetMainThreadStackSize(long size);
long GetMainThreadStackSize();

// Thread affinity masks of the run-time (0: none, as in this program): the
// main thread's, the timer manager's timer's and the handle closer's thread's.
// A non-zero mask is applied where the thread or timer is made (in simulated
// time a thread's mask ties it to a time-request core instead).
std::uint32_t GetMainThreadAffinityMask();
void SetMainThreadAffinityMask(std::uint32_t mask);
std::uint32_t GetTimerAffinityMask();
void SetTimerAffinityMask(std::uint32_t mask);
std::uint32_t GetHandleCloserAffinityMask();
void SetHandleCloserAffinityMask(std::uint32_t mask);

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

#pragma once
// Process-wide state of the run-time's life cycle that its parts share: the
// framework-ending flag, the recorded main thread and the stack size of a main
// thread that gets an operating-system thread of its own. Plain state with no
// dependencies, so the lowest parts (the operating-system layer) read it.

#include <cstdint>

class OMMainThread;

// Set when the framework is ending; timer callbacks stop on it.
bool IsFrameworkEnding();
void SetFrameworkEnding(bool ending);

// Timer callbacks run between these two. Enter answers false once the
// framework is ending, and the callback must then not run (nor Leave).
bool EnterTimerCallback();
void LeaveTimerCallback();
// Returns once no timer callback is running, so that every callback from now
// on sees the ending flag set before this call. On a timer callback's own
// thread it returns at once.
void WaitForTimerCallbacks();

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

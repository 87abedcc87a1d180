#pragma once
// Process-wide state of the run-time's life cycle that its parts share: the
// framework-ending flag, the recorded main thread and the stack size of a main
// thread that gets an operating-system thread of its own.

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

#pragma once
// The process-wide registry of the run-time's event threads. Every event
// thread registers itself when it is built and unregisters when it is
// cleaned up; every access to the registry is made under the guard.

#include <cstdint>

#include "statechart/runtime/om_list.h"
#include "statechart/runtime/om_protected.h"

class OMThread;

class OMThreadManager {
public:
    // Built on first use (the first event thread); lives to process exit.
    static OMThreadManager& instance();

    virtual ~OMThreadManager();
    virtual OMProtected& getGuard() { return mGuard; }

    // Appends the thread unless it is registered already.
    void registerThread(OMThread* thread);
    // Removes the first entry of the thread.
    void unregisterThread(OMThread* thread);
    // 1 when the thread is registered, else 0.
    int isRegistered(OMThread* thread) const;
    // Copies the registered threads, in registration order, into the list.
    void copyThreads(OMList<OMThread*>& list) const;

protected:
    OMThreadManager() = default;

    OMProtected mGuard;
    OMList<OMThread*> mThreads;
};

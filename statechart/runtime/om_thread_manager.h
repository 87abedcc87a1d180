#pragma once
// The process-wide registry of the run-time's event threads. Every event
// thread registers itself when it is built and unregisters when it is
// cleaned up; every access to the registry is made under the guard. At
// framework end the manager ends the threads (endOtherThreads, then
// endAllThreads). At process exit it runs the exit hook (the time-request
// cores delete themselves there) before the registry goes.
//
// The guard is never held while a thread is asked to end or waited for: the
// end operations work on a copy of the registry, or take one entry at a time,
// so threads that end meanwhile (and unregister themselves) do not disturb
// them.

#include <cstdint>

#include "statechart/runtime/om_event.h"
#include "statechart/runtime/om_list.h"
#include "statechart/runtime/om_protected.h"

class OMThread;
class IOxfReactive;

// Id of the framework event (sendFrameworkEvent); nothing reacts to it here.
constexpr OMEventId OMFrameworkEventId = static_cast<OMEventId>(-10);

class IOxfAnimThreadManager {
public:
    virtual ~IOxfAnimThreadManager() = default;
    virtual void sendFrameworkEvent(IOxfReactive* reactive) = 0;
};

class OMThreadManager : public IOxfAnimThreadManager {
public:
    // Built on first use (the first event thread); lives to process exit.
    static OMThreadManager& instance();

    // Deletes every time-request core (ascending affinity mask) and empties
    // the core registry, then the registry of threads and the guard go.
    ~OMThreadManager() override;
    // Sends the one process-wide framework event (id -10, built on first use,
    // never deleted) to the reactive; nothing for null.
    void sendFrameworkEvent(IOxfReactive* reactive) override;
    virtual OMProtected& getGuard() { return mGuard; }

    // Appends the thread unless it is registered already.
    void registerThread(OMThread* thread);
    // Removes the first entry of the thread.
    void unregisterThread(OMThread* thread);
    // 1 when the thread is registered, else 0.
    int isRegistered(OMThread* thread) const;
    // Copies the registered threads, in registration order, into the list.
    void copyThreads(OMList<OMThread*>& list) const;
    std::int32_t getThreadCount() const;

    // Sets the framework-ending flag and asks every registered thread that is
    // deleted when it ends to end, except the main thread, the spared thread
    // and the calling thread; waits for each at most 1000 ms; then ends the
    // main thread (unless spared or calling) and waits for it at most 1000 ms.
    // Answers the calling thread's own thread object when it is one of them
    // (the caller deletes it later), else null.
    OMThread* endOtherThreads(OMThread* spared);
    // Sets the framework-ending flag and empties the registry, destroying
    // every delete-on-end thread but the main thread and the calling thread;
    // answers the calling thread's own thread object, if any (the caller
    // deletes it last). Other threads are only removed from the registry.
    OMThread* endAllThreads();

    // Most time given to one thread to end.
    static constexpr long kThreadEndWaitMs = 1000;

    // Run once when the manager is destroyed at process exit, while the
    // registry still works (the time-request cores install theirs: their
    // threads unregister themselves as they go). Null: none.
    using ExitHook = void (*)();
    static void setExitHook(ExitHook hook);

protected:
    OMThreadManager() = default;

    OMProtected mGuard;
    OMList<OMThread*> mThreads;
};

#pragma once
// What reactives and event threads need of the timer manager. The timer
// manager installs itself here while it exists and removes itself when it is
// destroyed; while nothing is installed there is no timer manager: timeouts
// cannot be scheduled and busy counting does nothing.
//
// Calls on the service from other threads go through a Hold: while a Hold
// has the service, installing another one (or none) waits until that Hold
// is let go, so a service being removed is never called half-destroyed.

#include <cstdint>

class IOxfTimeout;
class OMReactive;

class OMTimerService {
public:
    // A timeout for the destination with the delay, from the timeout pool;
    // null when the pool is exhausted.
    virtual IOxfTimeout* createTimeout(OMReactive* destination, std::int32_t delayMs) = 0;
    // Adds the timeout to the pending ones; false when there is no room.
    virtual bool addTimeout(IOxfTimeout* timeout) = 0;
    // An event thread starts or ends a pass over its queue.
    virtual void incrementBusyCount() = 0;
    virtual void decrementBusyCount() = 0;

    // The installed service, or null. Only a Hold keeps it usable: another
    // thread may remove it at any moment.
    static OMTimerService* installed();
    // Installs the service; null removes the installed one. Returns once no
    // Hold has the service it replaced. Never called while the calling
    // thread itself keeps a Hold.
    static void install(OMTimerService* service);
    // Removes the service when it is the installed one, as install(nullptr).
    static void uninstall(OMTimerService* service);

    // The installed service, kept installed and alive for the Hold's scope.
    // Holds are short (one or two calls) and may nest.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

        OMTimerService* get() const { return mService; }
        OMTimerService* operator->() const { return mService; }
        explicit operator bool() const { return mService != nullptr; }

    private:
        OMTimerService* mService;
        std::uint64_t mGeneration = 0;
    };

protected:
    ~OMTimerService() = default;
};

#pragma once
// What reactives and event threads need of the timer manager. The timer
// manager installs itself here while it exists and removes itself when it is
// destroyed; while nothing is installed there is no timer manager: timeouts
// cannot be scheduled and busy counting does nothing.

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

    // The installed service, or null.
    static OMTimerService* installed();
    // Installs the service; null removes the installed one.
    static void install(OMTimerService* service);

protected:
    ~OMTimerService() = default;
};

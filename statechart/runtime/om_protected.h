#pragma once
// Mutex-guarded objects: OMProtected owns one operating-system mutex (a
// recursive one) and OMResourceGuard locks it for the length of a scope.

#include <atomic>

#include "statechart/runtime/om_os.h"

class OMProtected {
public:
    // Creates the mutex through the operating-system factory.
    OMProtected();
    // Deletes the mutex.
    virtual ~OMProtected();

    OMProtected(const OMProtected&) = delete;
    OMProtected& operator=(const OMProtected&) = delete;

    // The object itself.
    virtual const OMProtected& getProtected() const { return *this; }

    // Lock and unlock the mutex; nothing when there is none.
    void lock() const;
    void unlock() const;
    // Creates the mutex when there is none (objects built in static storage).
    void ensureMutex();
    // Deletes the mutex and forgets it; of two concurrent calls one deletes.
    void cleanup();
    bool hasMutex() const { return mMutex.load() != nullptr; }

private:
    std::atomic<OMOSMutex*> mMutex{nullptr};
};

// Locks on construction, unlocks on destruction.
template <typename T>
class OMResourceGuard {
public:
    explicit OMResourceGuard(const T& guarded) : mGuarded(guarded) { mGuarded.lock(); }
    virtual ~OMResourceGuard() { mGuarded.unlock(); }

    OMResourceGuard(const OMResourceGuard&) = delete;
    OMResourceGuard& operator=(const OMResourceGuard&) = delete;

private:
    const T& mGuarded;
};

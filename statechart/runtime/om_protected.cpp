/*
 * Keeps one factory-made mutex behind an atomic pointer, so locking does nothing once the mutex is
 * gone.
 */
#include "statechart/runtime/om_protected.h"

OMProtected::OMProtected() : mMutex(OMOSFactory::instance()->createMutex()) {}

OMProtected::~OMProtected() { cleanup(); }

void OMProtected::lock() const {
    if (OMOSMutex* mutex = mMutex.load()) mutex->lock();
}

void OMProtected::unlock() const {
    if (OMOSMutex* mutex = mMutex.load()) mutex->unlock();
}

void OMProtected::ensureMutex() {
    if (mMutex.load()) return;
    OMOSMutex* made = OMOSFactory::instance()->createMutex();
    OMOSMutex* expected = nullptr;
    // If two threads race here, one installs its mutex and the other deletes its spare.
    if (!mMutex.compare_exchange_strong(expected, made)) delete made;
}

void OMProtected::cleanup() { delete mMutex.exchange(nullptr); }

#include "statechart/runtime/om_protected.h"

OMProtected::OMProtected() : mMutex(OMOSFactory::instance()->createMutex()) {}

OMProtected::~OMProtected() { cleanup(); }

void OMProtected::lock() const {
    if (mMutex) mMutex->lock();
}

void OMProtected::unlock() const {
    if (mMutex) mMutex->unlock();
}

void OMProtected::ensureMutex() {
    if (!mMutex) mMutex = OMOSFactory::instance()->createMutex();
}

void OMProtected::cleanup() {
    delete mMutex;
    mMutex = nullptr;
}

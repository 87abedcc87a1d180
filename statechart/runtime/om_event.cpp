/*
 * Implements the event base's lifetime and the shared default send parameters.
 */
#include "statechart/runtime/om_event.h"

#include <new>

OMEvent::OMEvent(OMEventId id, IOxfReactive* destination) : mId(id), mDestination(destination) {}

OMEvent::~OMEvent() { mDestination.store(nullptr, std::memory_order_relaxed); }

void OMEvent::dispose() {
    // The event may be gone after this, so callers must not touch it again.
    if (mDeleteAfterConsume) delete this;
}

const OMOSEventGenerationParams& OMOSEventGenerationParams::defaultParams() {
    // Raw storage has no destructor to run at exit, so the reference stays valid.
    alignas(OMOSEventGenerationParams) static unsigned char storage[sizeof(OMOSEventGenerationParams)];
    static const OMOSEventGenerationParams* instance = new (storage) OMOSEventGenerationParams();
    return *instance;
}

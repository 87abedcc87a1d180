/*
 * Builds and cancels timeouts and routes their memory through one shared pool, so creating and
 * deleting them mostly just relinks a free list.
 */
#include "statechart/runtime/om_timeout.h"

#include <new>

#include "statechart/runtime/om_interfaces.h"

OMTimeout::OMTimeout(IOxfReactive* destination, std::int32_t delay)
    : OMEvent(OMTimeoutEventId, destination), mDelay(delay) {}

OMTimeout::~OMTimeout() {
    if (IOxfReactive* destination = getDestination()) destination->forgetTimeout(this);
}

void OMTimeout::cancel() {
    // Once this is cleared, deleting the timeout later makes no forgetTimeout call on the
    // reactive.
    setDestination(nullptr);
    mCancelled.store(1, std::memory_order_release);
}

void* OMTimeout::operator new(std::size_t size) noexcept { return getMemoryPool().allocate(size); }

void OMTimeout::operator delete(void* memory, std::size_t size) noexcept { getMemoryPool().release(memory, size); }

OMTimeout::Pool& OMTimeout::getMemoryPool() {
    alignas(Pool) static unsigned char storage[sizeof(Pool)];
    static Pool* pool = new (storage) Pool();
    return *pool;
}

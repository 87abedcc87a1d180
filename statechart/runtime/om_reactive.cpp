/*
 * Carries events through a reactive object: send addresses an event to the object and queues it on
 * the active context, handleEvent receives it later, and processEvent dispatches it to the root
 * state and then runs null transitions. One atomic status word holds both the life-cycle flags and
 * the count of null configurations. Termination normally uses the same queue: an embedded event is
 * sent, seen, sent once more, and on its second arrival the object deletes itself.
 */
#include "statechart/runtime/om_reactive.h"

#include "statechart/runtime/om_error.h"
#include "statechart/runtime/om_thread.h"
#include "statechart/runtime/om_timer_service.h"

OMReactive::OMReactive(IOxfActive* context) {
    mActiveContext = context ? context : static_cast<IOxfActive*>(OMMainThread::instance(true));
    // Deletion is the default, so an object not made with new needs setShouldDelete(false) before
    // it terminates.
    setStatus(kShouldDelete);
}

OMReactive::~OMReactive() {
    setStatus(kTerminating);
    mActiveContext = nullptr;
    mCurrentEvent = nullptr;
}

bool OMReactive::send(IOxfEvent* event) { return send(event, OMOSEventGenerationParams::defaultParams()); }

bool OMReactive::send(IOxfEvent* event, const IOxfEventGenerationParams& params) {
    if (!event) return false;
    IOxfActive* context = mActiveContext;
    // A terminating object refuses new events but lets the termination event through, as its own
    // deletion depends on it. A refused or unqueued event is discarded, so the sender must not use
    // it after false.
    if ((!hasStatus(kTerminating) || event->isTypeOf(OMTerminationEventId)) && context) {
        event->setDestination(this);
        if (context->queueEvent(event, params)) return true;
    }
    discardEvent(event);
    return false;
}

bool OMReactive::forgetTimeout(const IOxfTimeout*) { return false; }

void OMReactive::terminate() {
    // A second request would queue the embedded termination event twice and
    // reach the reactive after it deleted itself.
    if (mStatus.fetch_or(kTerminating, std::memory_order_acq_rel) & kTerminating) return;
    // An object that owns its context ends that context's dispatching instead of queueing a
    // termination event.
    if (mActiveContext && mOwnsActiveContext) {
        mActiveContext->endDispatching();
        return;
    }
    mStartBehaviorEvent.setId(OMTerminationEventId);
    mStartBehaviorEvent.setFrameworkEvent(1);
    send(&mStartBehaviorEvent);
}

void OMReactive::requestTerminate() { setStatus(kTerminateRequested); }

int OMReactive::handleEvent(IOxfEvent* event) {
    if (hasStatus(kTerminating)) {
        // Without kShouldDelete the termination event is ignored too, and the object lives on for
        // its owner to destroy.
        if (!event || !event->isTypeOf(OMTerminationEventId) || !hasStatus(kShouldDelete)) return OMEventIgnored;
        if (hasStatus(kTerminationResent)) {
            delete this;
            return OMEventIgnored;
        }
        // Every event queued before this one has now been seen; go round once
        // more for those that arrived meanwhile.
        send(&mStartBehaviorEvent);
        setStatus(kTerminationResent);
        return OMEventIgnored;
    }
    if (hasStatus(kTerminateRequested) && hasStatus(kShouldDelete)) return OMEventConsumed;
    int code = processEvent(event);
    // The status is read after processing because an action may have requested termination; that
    // answer then replaces the event's own result.
    return hasStatus(kTerminateRequested) ? OMTerminationRequested : code;
}

void OMReactive::setNullConfigCount(std::uint16_t count) {
    std::uint32_t status = mStatus.load(std::memory_order_acquire);
    // A failed exchange reloads the status, so flags set meanwhile by another thread are kept when
    // the count is merged in again.
    while (!mStatus.compare_exchange_weak(status, (status & ~kNullConfigCountMask) | count, std::memory_order_acq_rel)) {
    }
}

void OMReactive::popNullConfig() {
    std::uint16_t count = getNullConfigCount();
    if (count == 0) {
        PrintFrameworkError("underflow in OMReactive less then 0 Null Configs\n");
        return;
    }
    setNullConfigCount(static_cast<std::uint16_t>(count - 1));
}

void OMReactive::pushNullConfig() {
    std::uint16_t count = getNullConfigCount();
    // One more push would wrap the 16-bit count from 65535 to 0 and lose every active null
    // configuration.
    if (count == 0xFFFF) {
        PrintFrameworkError("overflow in OMReactive too many active Null Configs\n");
        return;
    }
    setNullConfigCount(static_cast<std::uint16_t>(count + 1));
}

bool OMReactive::startBehavior() {
    if (hasStatus(kTerminating)) return false;
    if (!hasStatus(kBehaviorStarted)) {
        // Set before entry, so a nested or repeated call does not enter the root state again.
        setStatus(kBehaviorStarted);
        rootStateEntry();
        if (getNullConfigCount() != 0) {
            // Run the null transitions on the reactive's own thread, before
            // any later event.
            setStatus(kNullStepsPending);
            send(&mStartBehaviorEvent);
        }
    }
    // Read before terminating: once the termination event is queued the
    // reactive may be deleted on its thread at any moment.
    const bool terminateRequested = hasStatus(kTerminateRequested);
    if (terminateRequested) terminate();
    return !terminateRequested;
}

void OMReactive::onEventNotConsumed(IOxfEvent*, int) {}

int OMReactive::handleEventDirectly(IOxfEvent* event) {
    if (event) event->setSynchronous(1);
    int code = processEvent(event);
    // The object may be gone after this line, so the result was saved first and the caller must
    // not touch the object without knowing it survived.
    if (hasStatus(kTerminateRequested) && hasStatus(kShouldDelete)) delete this;
    return code;
}

IOxfTimeout* OMReactive::scheduleTimeout(std::int32_t delayMs, const char*) {
    IOxfTimeout* timeout = nullptr;
    {
        OMTimerService::Hold timers;
        if (!timers) return nullptr;
        timeout = timers->createTimeout(this, delayMs);
        if (!timeout) return nullptr;
        if (timers->addTimeout(timeout)) return timeout;
    }
    // The hold on the timer service has ended by now, so the lost timeout is deleted and reported
    // outside it.
    onTimeoutLost(timeout);
    return nullptr;
}

void OMReactive::discardEvent(IOxfEvent* event) {
    if (event) event->dispose();
}

void OMReactive::onTimeoutLost(IOxfTimeout* timeout) {
    delete timeout;
    PrintFrameworkError("Could not create timeout. It is lost\n");
}

int OMReactive::processEvent(IOxfEvent* event) {
    // Pending null steps run ahead of whatever arrives first, even a null event, so no event is
    // dispatched before them.
    if (hasStatus(kNullStepsPending)) {
        clearStatus(kNullStepsPending);
        mBusy = 1;
        runNullTransitions();
        mBusy = 0;
    }
    if (!event) return OMEventNotConsumed;
    // The start event has done its work by triggering the block above, so it is not dispatched to
    // the states.
    if (event->getId() == OMStartBehaviorEventId) return OMEventConsumed;
    if (mBusy) {
        // Re-entered from inside a dispatch: one event at a time.
        onEventNotConsumed(event, 0);
        return OMEventNotConsumed;
    }
    mBusy = 1;
    mCurrentEvent = event;
    int code = rootStateDispatch();
    // The null steps do not change code, which still tells whether the event itself was consumed.
    if (getNullConfigCount() != 0) runNullTransitions();
    if (code == OMEventNotConsumed) onEventNotConsumed(event, 1);
    mCurrentEvent = nullptr;
    mBusy = 0;
    return code;
}

void OMReactive::runNullTransitions() {
    // States see the local null event during these steps. The saved pointer must be restored
    // before returning, or mCurrentEvent would point to a dead local.
    IOxfEvent* saved = mCurrentEvent;
    OMNullEvent nullEvent;
    mCurrentEvent = &nullEvent;
    int steps = 0;
    bool runaway = false;
    for (;;) {
        if (getNullConfigCount() == 0) break;
        // Exactly kMaxNullSteps dispatches are allowed; needing one more counts as a runaway.
        if (++steps > kMaxNullSteps) {
            runaway = true;
            break;
        }
        if (hasStatus(kTerminating)) break;
        // No null transition could be taken, so the loop stops although the count is not zero;
        // they are tried again after the next dispatched event.
        if (rootStateDispatch() == OMEventNotConsumed) break;
    }
    mCurrentEvent = saved;
    if (runaway) {
        // Zeroing the count keeps the next event from starting the same endless loop.
        setNullConfigCount(0);
        PrintFrameworkError("Exception - Infinite Loop of null transitions found\n");
    }
}

void OMReactive::rootStateEntry() {}

int OMReactive::rootStateDispatch() { return OMEventNotConsumed; }

void OMReactive::setActiveContext(IOxfActive* context, bool owns) {
    if (context != mActiveContext) {
        // Ownership is updated along with a change of context; passing the current context again
        // leaves it as it was.
        mOwnsActiveContext = owns ? 1 : 0;
        storeActiveContext(context);
    }
    if (!mActiveContext) storeActiveContext(OMMainThread::instance(true));
}

void OMReactive::setShouldDelete(bool shouldDelete) {
    if (shouldDelete) {
        setStatus(kShouldDelete);
        return;
    }
    clearStatus(kShouldDelete);
    if (mOwnsActiveContext) {
        // The owned thread must outlive its end as well. A later call with true does not undo
        // this.
        if (OMThread* thread = dynamic_cast<OMThread*>(mActiveContext)) thread->setDeleteOnEnd(false);
    }
}

void OMReactive::cancelTimeout(IOxfTimeout*& timeout) {
    if (!timeout) return;
    timeout->cancel();
    // Clearing the caller's pointer makes a second cancel do nothing.
    timeout = nullptr;
}

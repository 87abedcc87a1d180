/*
 * Stamps each run-time event with its reserved id; the isTypeOf overrides compare constants, so
 * overwriting a stored id does not change their answer.
 */
#include "statechart/runtime/om_internal_events.h"

OMNullEvent::OMNullEvent() { setId(OMNullEventId); }

bool OMNullEvent::isTypeOf(OMEventId id) const { return id == OMNullEventId; }

OMStartBehaviorEvent::OMStartBehaviorEvent() {
    setId(OMStartBehaviorEventId);
    // Makes dispose do nothing, so the event survives its dispatch.
    setDeleteAfterConsume(0);
}

OMEndThreadEvent::OMEndThreadEvent() {
    setId(OMEndThreadEventId);
    setDeleteAfterConsume(0);
}

bool OMEndThreadEvent::isTypeOf(OMEventId id) const { return id == OMEndThreadEventId; }

OMCloseHandleEvent::OMCloseHandleEvent(OMOSHandle handle) : mHandle(handle) { setId(OMCloseHandleEventId); }

bool OMCloseHandleEvent::isTypeOf(OMEventId id) const { return id == OMCloseHandleEventId; }

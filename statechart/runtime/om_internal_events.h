#pragma once
// The run-time's own events. Each is built with id 0 and no destination and
// then takes its own id. OMNullEvent, OMEndThreadEvent and OMCloseHandleEvent
// answer isTypeOf with their constant id whatever the id field holds;
// OMStartBehaviorEvent keeps the base isTypeOf, so that it follows the id
// field when a reactive reuses it as its termination event (-9).

#include "statechart/runtime/om_event.h"
#include "statechart/runtime/om_os.h"

// The current event while a reactive takes null transitions; lives on the
// stack of the null-transition loop and is never queued.
class OMNullEvent : public OMEvent {
public:
    OMNullEvent();
    bool isTypeOf(OMEventId id) const override;
};

// Embedded in every reactive (never deleted by a thread).
class OMStartBehaviorEvent : public OMEvent {
public:
    OMStartBehaviorEvent();
};

// Embedded in every event thread (never deleted by a thread).
class OMEndThreadEvent : public OMEvent {
public:
    OMEndThreadEvent();
    bool isTypeOf(OMEventId id) const override;
};

// Asks the handle closer to close an operating-system handle.
class OMCloseHandleEvent : public OMEvent {
public:
    explicit OMCloseHandleEvent(OMOSHandle handle);
    bool isTypeOf(OMEventId id) const override;
    OMOSHandle getHandle() const { return mHandle; }

private:
    OMOSHandle mHandle;
};

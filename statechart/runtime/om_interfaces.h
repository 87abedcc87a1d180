#pragma once
// The interfaces through which the run-time's parts reach one another: a
// reactive (what a statechart is to the threads and timers that deliver its
// events) and an active object (what an event thread is to the reactives that
// queue events on it). The concrete classes build on these; nothing here
// depends on them, so the lower parts (threads, timers, ports) use a
// reactive without knowing OMReactive, and a reactive its thread without
// knowing OMThread.

#include <cstdint>

#include "statechart/runtime/om_event.h"

class IOxfActive {
public:
    virtual ~IOxfActive() = default;
    virtual void endDispatching() = 0;
    virtual bool queueEvent(IOxfEvent* event, const IOxfEventGenerationParams& params) = 0;
    virtual void start() = 0;
    virtual int dispatch(IOxfEvent* event) = 0;
};

// Results of handleEvent, processEvent and rootStateDispatch.
enum OMDispatchCode : int {
    OMEventNotConsumed = 0,      // no transition took the event, or the reactive was busy
    OMEventConsumed = 1,         // consumed (also the start-behaviour event)
    OMEventIgnored = 2,          // ignored: the reactive is terminating
    OMTerminationRequested = 3,  // processed while termination was requested
};

class IOxfEventSender {
public:
    virtual ~IOxfEventSender() = default;
    virtual bool send(IOxfEvent* event) = 0;
    virtual bool send(IOxfEvent* event, const IOxfEventGenerationParams& params) = 0;
};

class IOxfReactive : public IOxfEventSender {
public:
    virtual bool forgetTimeout(const IOxfTimeout* timeout) = 0;
    virtual void terminate() = 0;
    virtual void requestTerminate() = 0;
    virtual int handleEvent(IOxfEvent* event) = 0;
    virtual void popNullConfig() = 0;
    virtual void pushNullConfig() = 0;
    virtual bool startBehavior() = 0;
    virtual void onEventNotConsumed(IOxfEvent* event, int status) = 0;
    virtual int handleEventDirectly(IOxfEvent* event) = 0;
    virtual IOxfTimeout* scheduleTimeout(std::int32_t delayMs, const char* state) = 0;
    virtual IOxfActive* getActiveContext() const = 0;
    virtual void storeActiveContext(IOxfActive* context) = 0;
    virtual IOxfEvent* getCurrentEvent() const = 0;
};

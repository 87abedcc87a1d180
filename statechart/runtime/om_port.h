#pragma once
// The default reactive port a statechart embeds as a port member: an inbound
// part that stamps each event with the port and hands it to the statechart,
// and an outbound part that passes events on to a target when one is set.

#include "statechart/runtime/om_interfaces.h"

// What the two parts of a port share: a target to pass events to, and no
// behaviour of their own for the rest of the reactive operations.
class OMPortPart : public IOxfReactive {
public:
    ~OMPortPart() override { mTarget = nullptr; }

    bool forgetTimeout(const IOxfTimeout*) override { return false; }
    void terminate() override {}
    void requestTerminate() override {}
    int handleEvent(IOxfEvent*) override { return OMEventNotConsumed; }
    void popNullConfig() override {}
    void pushNullConfig() override {}
    bool startBehavior() override { return true; }
    void onEventNotConsumed(IOxfEvent*, int) override {}
    int handleEventDirectly(IOxfEvent*) override { return OMEventNotConsumed; }
    IOxfTimeout* scheduleTimeout(std::int32_t, const char*) override { return nullptr; }
    IOxfActive* getActiveContext() const override { return nullptr; }
    void storeActiveContext(IOxfActive*) override {}
    IOxfEvent* getCurrentEvent() const override { return nullptr; }

    void setTarget(IOxfReactive* target) { mTarget = target; }
    IOxfReactive* getTarget() const { return mTarget; }

protected:
    IOxfReactive* mTarget = nullptr;
};

class OMDefaultInBound : public OMPortPart {
public:
    // A null event gives false; otherwise the event carries the port and
    // goes to the target (false without one; the event is then left to the
    // caller).
    bool send(IOxfEvent* event) override;
    bool send(IOxfEvent* event, const IOxfEventGenerationParams& params) override;
    IOxfActive* getActiveContext() const override { return mTarget ? mTarget->getActiveContext() : nullptr; }
    IOxfEvent* getCurrentEvent() const override { return mTarget ? mTarget->getCurrentEvent() : nullptr; }

    void setPort(void* port) { mPort = port; }
    void* getPort() const { return mPort; }

private:
    void* mPort = nullptr;
};

class OMDefaultOutBound : public OMPortPart {
public:
    // With a target the event goes on to it; without one it is disposed and
    // the answer is false.
    bool send(IOxfEvent* event) override;
    bool send(IOxfEvent* event, const IOxfEventGenerationParams& params) override;
};

class OMDefaultReactivePort {
public:
    OM_DECLARE_FRAMEWORK_MEMORY

    // The inbound part carries this port until the owner sets its own port
    // member and itself as target.
    OMDefaultReactivePort() { mInBound.setPort(this); }
    virtual ~OMDefaultReactivePort() = default;  // outbound first, then inbound

    OMDefaultReactivePort(const OMDefaultReactivePort&) = delete;
    OMDefaultReactivePort& operator=(const OMDefaultReactivePort&) = delete;

    OMDefaultInBound& getInBound() { return mInBound; }
    OMDefaultOutBound& getOutBound() { return mOutBound; }

private:
    OMDefaultInBound mInBound;
    OMDefaultOutBound mOutBound;
};

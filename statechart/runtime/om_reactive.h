#pragma once
// Reactive objects: the base of every statechart. A reactive receives events
// through send (from any thread), which queues them on its active context (an
// event thread); the thread hands them back one at a time to handleEvent,
// which runs one run-to-completion step: the statechart's rootStateDispatch,
// then its null transitions (at most 100 steps).
//
// A statechart derives from OMReactive and overrides rootStateEntry (entry of
// its initial states, pushNullConfig for states with triggerless
// transitions), rootStateDispatch (answers 1 when a transition took the
// current event, else 0), and, when it holds parts, startBehavior and
// terminate (parts first) and forgetTimeout (clears its timeout handles).
//
// Dispatch codes: see OMDispatchCode (om_interfaces.h).

#include <atomic>
#include <cstdint>

#include "statechart/runtime/om_event.h"
#include "statechart/runtime/om_interfaces.h"
#include "statechart/runtime/om_internal_events.h"
#include "statechart/runtime/om_memory.h"

class OMReactive : public IOxfReactive {
public:
    OM_DECLARE_FRAMEWORK_MEMORY

    // Status bits.
    static constexpr std::uint32_t kNullConfigCountMask = 0xFFFFu;
    static constexpr std::uint32_t kTerminateRequested = 1u << 16;
    static constexpr std::uint32_t kTerminating = 1u << 17;
    static constexpr std::uint32_t kShouldDelete = 1u << 18;
    static constexpr std::uint32_t kNullStepsPending = 1u << 19;
    static constexpr std::uint32_t kBehaviorStarted = 1u << 20;
    static constexpr std::uint32_t kTerminationResent = 1u << 21;

    // Most null-transition steps after one event.
    static constexpr int kMaxNullSteps = 100;

    // Without a context the reactive runs on the main thread (created on
    // first use).
    explicit OMReactive(IOxfActive* context = nullptr);
    // Marks the reactive terminating and forgets its context and current
    // event. It does not touch the queue: a reactive is deleted through its
    // termination, which first drains the events queued for it.
    ~OMReactive() override;

    OMReactive(const OMReactive&) = delete;
    OMReactive& operator=(const OMReactive&) = delete;

    bool send(IOxfEvent* event) override;
    bool send(IOxfEvent* event, const IOxfEventGenerationParams& params) override;
    bool forgetTimeout(const IOxfTimeout* timeout) override;
    void terminate() override;
    void requestTerminate() override;
    int handleEvent(IOxfEvent* event) override;
    void popNullConfig() override;
    void pushNullConfig() override;
    bool startBehavior() override;
    void onEventNotConsumed(IOxfEvent* event, int status) override;
    int handleEventDirectly(IOxfEvent* event) override;
    IOxfTimeout* scheduleTimeout(std::int32_t delayMs, const char* state) override;
    IOxfActive* getActiveContext() const override { return mActiveContext; }
    void storeActiveContext(IOxfActive* context) override { mActiveContext = context; }
    IOxfEvent* getCurrentEvent() const override { return mCurrentEvent; }
    virtual void discardEvent(IOxfEvent* event);
    virtual void onTimeoutLost(IOxfTimeout* timeout);
    virtual int processEvent(IOxfEvent* event);
    virtual void rootStateEntry();
    virtual int rootStateDispatch();

    // Stores the context (and whether the reactive owns it) when it differs
    // from the current one; with no context at all the main thread is taken.
    void setActiveContext(IOxfActive* context, bool owns);
    // False also clears deleteOnEnd of an owned thread. Statecharts held as
    // members of another statechart call it with false.
    void setShouldDelete(bool shouldDelete);
    // Cancels the timeout a handle member holds and clears the member.
    void cancelTimeout(IOxfTimeout*& timeout);

    std::uint32_t getStatus() const { return mStatus.load(std::memory_order_acquire); }
    std::uint16_t getNullConfigCount() const { return static_cast<std::uint16_t>(getStatus() & kNullConfigCountMask); }
    bool ownsActiveContext() const { return mOwnsActiveContext != 0; }

protected:
    bool hasStatus(std::uint32_t bits) const { return (getStatus() & bits) != 0; }
    void setStatus(std::uint32_t bits) { mStatus.fetch_or(bits, std::memory_order_acq_rel); }
    void clearStatus(std::uint32_t bits) { mStatus.fetch_and(~bits, std::memory_order_acq_rel); }
    void setNullConfigCount(std::uint16_t count);

    // Dispatches the null event until no null configuration is active, the
    // statechart takes no transition, the reactive terminates, or 100 steps
    // were taken (then the count is reset and the loop reported).
    void runNullTransitions();

private:
    // Status word: the null configuration count and the bits above. It is
    // written by the reactive's thread and by terminate from any thread.
    std::atomic<std::uint32_t> mStatus{0};
    OMStartBehaviorEvent mStartBehaviorEvent;
    std::uint8_t mOwnsActiveContext = 0;
    std::uint8_t mBusy = 0;
    IOxfActive* mActiveContext = nullptr;
    IOxfEvent* mCurrentEvent = nullptr;
};

#pragma once
// Statechart events: the event interfaces, the concrete event base every
// event derives from, the run-time's own event ids and the generation
// parameters that travel with every send.
//
// Event ids are 16-bit. Application events use positive ids; the run-time's
// own events use -1 to -9, stored as 0xFFFF down to 0xFFF7. getId answers the
// 16 bits zero-extended, and every comparison is made on 16 bits.

#include <atomic>
#include <cstdint>

#include "statechart/runtime/om_memory.h"

class IOxfReactive;

using OMEventId = std::uint16_t;

constexpr OMEventId OMNullEventId = static_cast<OMEventId>(-1);           // null transitions
constexpr OMEventId OMTimeoutEventId = static_cast<OMEventId>(-2);        // an expired timeout
constexpr OMEventId OMCancelledEventId = static_cast<OMEventId>(-3);      // a queued event that was cancelled
constexpr OMEventId OMStartBehaviorEventId = static_cast<OMEventId>(-5);  // a reactive's start event
constexpr OMEventId OMEndThreadEventId = static_cast<OMEventId>(-6);      // ends a thread's dispatching
constexpr OMEventId OMCloseHandleEventId = static_cast<OMEventId>(-7);    // asks the handle closer to close a handle
constexpr OMEventId OMTerminationEventId = static_cast<OMEventId>(-9);    // a reactive's termination event

class IOxfEvent {
public:
    virtual ~IOxfEvent() = default;
    virtual void dispose() = 0;
    virtual bool isFrameworkEvent() const = 0;
    virtual bool isTypeOf(OMEventId id) const = 0;
    virtual OMEventId getId() const = 0;
    virtual void setId(OMEventId id) = 0;
    virtual void* getPort() const = 0;
    virtual void setPort(void* port) = 0;
    virtual bool isSynchronous() const = 0;
    virtual void setSynchronous(std::uint8_t flag) = 0;
    virtual IOxfReactive* getDestination() const = 0;
    virtual void setDestination(IOxfReactive* destination) = 0;
};

class IOxfTimeout : public IOxfEvent {
public:
    virtual void cancel() = 0;
    virtual bool isCancelled() const = 0;
    virtual std::int32_t getDelay() const = 0;
    virtual void setDelay(std::int32_t milliseconds) = 0;
    virtual std::uint32_t getDueTime() const = 0;
    virtual void setDueTime(std::uint32_t time) = 0;
};

// The concrete event. An event owns nothing; the thread that dispatches it
// owns it from the moment it is queued until it is disposed of. Events are
// allocated from the framework allocator; deleting one gives the memory back.
//
// A derived event class constructs the base with id 0 and no destination,
// stores its own id with setId and overrides isTypeOf to compare with its own
// constant id, so that the answer does not change when a thread overwrites the
// stored id of a cancelled event.
class OMEvent : public IOxfTimeout {
public:
    OM_DECLARE_FRAMEWORK_MEMORY

    explicit OMEvent(OMEventId id = 0, IOxfReactive* destination = nullptr);
    ~OMEvent() override;

    OMEvent(const OMEvent&) = delete;
    OMEvent& operator=(const OMEvent&) = delete;

    // Deletes the event when deleteAfterConsume is set; otherwise nothing.
    void dispose() override;
    bool isFrameworkEvent() const override { return mFrameworkEvent != 0; }
    bool isTypeOf(OMEventId id) const override { return getId() == id; }
    OMEventId getId() const override { return mId.load(std::memory_order_relaxed); }
    void setId(OMEventId id) override { mId.store(id, std::memory_order_relaxed); }
    void* getPort() const override { return mPort; }
    void setPort(void* port) override { mPort = port; }
    bool isSynchronous() const override { return mSynchronous != 0; }
    void setSynchronous(std::uint8_t flag) override { mSynchronous = flag; }
    IOxfReactive* getDestination() const override { return mDestination.load(std::memory_order_acquire); }
    void setDestination(IOxfReactive* destination) override { mDestination.store(destination, std::memory_order_release); }

    void cancel() override {}
    bool isCancelled() const override { return false; }
    std::int32_t getDelay() const override { return 0; }
    void setDelay(std::int32_t) override {}
    std::uint32_t getDueTime() const override { return 0; }
    void setDueTime(std::uint32_t) override {}

    void setDeleteAfterConsume(std::uint8_t flag) { mDeleteAfterConsume = flag; }
    bool isDeleteAfterConsume() const { return mDeleteAfterConsume != 0; }
    void setFrameworkEvent(std::uint8_t flag) { mFrameworkEvent = flag; }

private:
    // The id and the destination are read by other threads (a cancelled
    // event's id, a timeout's destination), so they are atomic.
    std::atomic<OMEventId> mId;
    std::uint8_t mDeleteAfterConsume = 1;
    std::uint8_t mFrameworkEvent = 0;
    void* mPort = nullptr;
    std::uint8_t mSynchronous = 0;
    std::atomic<IOxfReactive*> mDestination;
};

class IOxfEventGenerationParams {
public:
    virtual ~IOxfEventGenerationParams() = default;
    virtual std::uint8_t getFlag() const = 0;
    virtual void setFlag(std::uint8_t flag) = 0;
    virtual void* getSender() const = 0;
    virtual void setSender(void* sender) = 0;
};

// The parameters of one send: a flag (handed to the queue, which does not act
// on it) and the sending object (the timer manager for expired timeouts, none
// for everybody else). A short-lived value on the sender's stack.
class OMOSEventGenerationParams : public IOxfEventGenerationParams {
public:
    OMOSEventGenerationParams() = default;
    explicit OMOSEventGenerationParams(std::uint8_t flag) : mFlag(flag) {}
    explicit OMOSEventGenerationParams(void* sender) : mSender(sender) {}
    ~OMOSEventGenerationParams() override { mSender = nullptr; }

    std::uint8_t getFlag() const override { return mFlag; }
    void setFlag(std::uint8_t flag) override { mFlag = flag; }
    void* getSender() const override { return mSender; }
    void setSender(void* sender) override { mSender = sender; }

    // The shared default parameters (flag 0, no sender), built on first use
    // and never destroyed.
    static const OMOSEventGenerationParams& defaultParams();

private:
    std::uint8_t mFlag = 0;
    void* mSender = nullptr;
};

#pragma once
// Time-request cores: in simulated time a core emulates one processor. Event
// threads given the same affinity mask share one core (OMThread::attachCore);
// they ask it for amounts of processing time with request events (id 25801),
// and it serves all pending requests at once with equal shares of the elapsed
// time of the timer manager, signalling each request's event flag when its
// time has been served.
//
// Its statechart: Idle (2) -> a request arrives -> Serving (3), with a
// timeout armed for the moment the first pending request completes. Every
// request or its own timeout charges the time served so far; after the
// timeout it settles (1) through a null transition and goes back to Idle when
// nothing is pending, else it serves again.
//
// In this program no thread is given an affinity mask and the timer manager
// runs in real time, so no core is ever made.

#include <atomic>
#include <cstdint>

#include "statechart/runtime/om_event.h"
#include "statechart/runtime/om_list.h"
#include "statechart/runtime/om_os.h"
#include "statechart/runtime/om_reactive.h"
#include "statechart/runtime/om_thread.h"

constexpr OMEventId OMTimeRequestEventId = 25801;

// A request for an amount of processing time; the core signals the flag when
// it has been served.
class OMTimeRequestEvent : public OMEvent {
public:
    OMTimeRequestEvent(std::uint32_t requestedTime, OMOSEventFlag* doneFlag);
    bool isTypeOf(OMEventId id) const override { return id == OMTimeRequestEventId; }

    std::uint32_t requestedTime;
    OMOSEventFlag* doneFlag;
};

class OMCore : public OMReactive {
public:
    enum State : std::int32_t { Settling = 1, Idle = 2, Serving = 3 };

    class TimeReqList {
    public:
        class TimeReq {
        public:
            TimeReq(OMOSEventFlag* doneFlag, std::uint32_t remaining) : doneFlag(doneFlag), remaining(remaining) {}
            virtual ~TimeReq() = default;
            OMOSEventFlag* doneFlag;
            std::uint32_t remaining;
        };

        TimeReqList() = default;
        // Deletes the pending requests (their flags are not signalled).
        virtual ~TimeReqList();

        void add(OMOSEventFlag* doneFlag, std::uint32_t time);
        // The largest unsigned value when nothing is pending; else the
        // smallest remaining time times the number of requests.
        std::uint32_t getNextCompletionTime() const;
        // Shares the elapsed time equally among the requests; those with
        // nothing left are removed, deleted and signalled, in list order.
        void advance(std::uint32_t elapsed);
        // Removes, deletes and signals every request.
        void completeAll();
        std::int32_t getCount() const { return mRequests.getCount(); }
        bool isEmpty() const { return mRequests.isEmpty(); }

    private:
        OMList<TimeReq*> mRequests;
    };

    // Registers itself under the mask; its thread "OMCore" is its owned
    // active context and is never deleted on its own.
    explicit OMCore(std::uint32_t affinity);
    // Cancels the armed timeout; the thread and the pending requests go.
    ~OMCore() override;

    bool forgetTimeout(const IOxfTimeout* timeout) override;
    // The reactive's start; when it succeeds, the thread starts.
    bool startBehavior() override;
    void rootStateEntry() override;
    int rootStateDispatch() override;

    // The core registered under the mask, or null.
    static OMCore* findCore(std::uint32_t affinity);
    static void registerCore(std::uint32_t affinity, OMCore* core);
    // Number of registered cores.
    static std::int32_t coreCount();
    // Deletes every registered core in ascending order of mask and empties
    // the registry (process exit).
    static void deleteAllCores();

    // Sends a request for the time to the core of the thread and waits until
    // it has been served; false (and no wait) when the thread has no core.
    static bool requestTime(OMThread* thread, std::uint32_t time);

    // Readable from any thread while the core runs.
    std::uint32_t getBusyTime() const { return mBusyTime.load(); }
    std::uint32_t getAffinity() const { return mAffinity; }
    std::int32_t getActiveState() const { return mActiveState.load(); }
    OMThread* getThread() { return &mThread; }

private:
    // Charges the elapsed time since the last charge to the requests.
    void charge();
    void addRequest(IOxfEvent* event);
    // Enters Serving: arms the timeout for the next completion.
    void enterServing();
    void setState(State state);

    std::atomic<std::uint32_t> mBusyTime{0};
    std::uint32_t mLastTime = 0;
    std::uint32_t mAffinity;
    TimeReqList mRequests;
    OMThread mThread;
    std::atomic<std::int32_t> mRootState{0};
    std::atomic<std::int32_t> mActiveState{0};
    IOxfTimeout* mTimeout = nullptr;
};

#pragma once
// The system model: the application's single entry into the statecharts.
//
// It owns the root statechart (the view manager), turns numeric event ids
// into statechart events (evG_Event, id 21201, carrying the number), keeps the
// attribute table that the statecharts' guards read, and runs the run-time's
// life cycle: start() initialises the run-time, starts the root's behaviour
// and runs the main thread's dispatch loop in the calling thread until stop()
// (from another thread) ends the run-time.
//
// The root statechart is made by a factory (setRootFactory): the statechart
// model installs the view manager's, and tests, or builds without it, install
// their own. The root is made when the model is built if a factory is there
// by then, else on first use once one is installed; it is never deleted.
// Without a root, events are dropped and start() runs an empty loop.
//
// Threads: sendEvent, setAttribute, getAttribute and stop may be called from
// any thread; start occupies its calling thread (the "Model" thread).

#include <atomic>
#include <cstdint>
#include <mutex>

#include "statechart/runtime/isystem_zerm.h"
#include "statechart/runtime/om_event.h"
#include "statechart/runtime/om_reactive.h"

// The generic statechart event: id 21201, carrying the number of the event it
// stands for. The view manager re-sends it to itself as an event of that id.
class evG_Event : public OMEvent {
public:
    static constexpr OMEventId kId = 21201;

    explicit evG_Event(std::int32_t eventId);
    bool isTypeOf(OMEventId id) const override { return id == kId; }

    std::int32_t eventId;
};

class ISystemModel {
public:
    virtual void setListener(ISystemZerm* listener) = 0;  // 1
    virtual void start() = 0;                             // 2
    virtual void reserved3() {}                           // 3
    virtual void reserved4() {}                           // 4
    virtual void sendEventByName(const char* name) = 0;  // 5
    virtual void reserved6() {}                           // 6
    virtual void reserved7() {}                           // 7
    virtual void sendEvent(std::int32_t eventId) = 0;                // 8
    virtual void setAttribute(std::int32_t id, std::int32_t value) = 0;  // 9
    virtual void setAttribute(std::int32_t id, bool value) = 0;          // 10
    virtual void stop() = 0;                                         // 11
    virtual void reserved12() {}                                     // 12
    virtual void reserved13() {}                                     // 13
    virtual void reserved14() {}                                     // 14

protected:
    ~ISystemModel() = default;
};

class SystemModel : public ISystemModel {
public:
    // Makes the root statechart in framework memory; null when it could not
    // be made.
    using RootFactory = OMReactive* (*)();

    // Stores the process-wide listener (null forgets it).
    void setListener(ISystemZerm* listener) override;
    // Initialises the run-time (100 ms real-time tick, 100 timeouts), starts
    // the root's behaviour and runs the main thread's dispatch loop here;
    // returns when the run-time has ended. After a stop (also one requested
    // before start) it returns at once.
    void start() override;
    // Does nothing: screens hand it the names of events they do not handle.
    void sendEventByName(const char* name) override;
    // Logs the id (as unsigned decimal text) through the listener, when one
    // is registered, and sends an evG_Event carrying it to the root.
    void sendEvent(std::int32_t eventId) override;
    // Inserts or overwrites the attribute (a bool as 0 or 1).
    void setAttribute(std::int32_t id, std::int32_t value) override;
    void setAttribute(std::int32_t id, bool value) override;
    // Ends the run-time (EndFramework); start() then returns on its thread.
    void stop() override;

    // The attribute's value; 0 for an id that was never written (the table
    // holds no defaults).
    std::int32_t getAttribute(std::int32_t id) const;

    // The root statechart, made on first use once a factory is installed.
    OMReactive* getRoot();
    // Installs the factory of the root statechart. It is used when the root
    // is made, which happens once.
    static void setRootFactory(RootFactory factory);

    // Built once, during process start-up; never destroyed.
    SystemModel();
    ~SystemModel() = default;
    SystemModel(const SystemModel&) = delete;
    SystemModel& operator=(const SystemModel&) = delete;

private:
    // Made once under the mutex; read without it afterwards.
    std::mutex mRootMutex;
    std::atomic<OMReactive*> mViewManager{nullptr};
};

// The process-wide system model.
SystemModel& GetSystemModel();
// The same object: the static facade itself.
SystemModel& GetSystemModelInstance();
// The registered listener, or null before SystemModel::setListener.
ISystemZerm* GetSystemZermListener();

#pragma once
// Test harness of the statechart model (header only; tests that use it link
// talvo_statechart_model):
//  - RecordingZerm: an ISystemZerm listener that writes every call as one
//    text line ("show 6001 17", "hide 7031 0", "popup 6090 0", "drop 6090 0",
//    "handleEvent 520 1", "setData 524 1", "sendEvent 517 2", "log <text>").
//  - ChartDriver: the event context of the charts under test, run by hand in
//    the test's thread: post, runUntilIdle (every queued event with its null
//    transitions) and advance(ms) over a timer manager whose 100 ms tick is
//    simulated, so timeouts fall due without waiting.
//  - ModelRoot: the system model's root in tests. Numbers sent through
//    SystemModel::sendEvent arrive here as evG_Event; it records them and
//    hands the event to the chart the test names (a view manager), or drops
//    it when there is none.
//  - TraceCapture: collects the trace lines the charts write to standard
//    output while it lives.
//  - ChartTest: a fixture with all of the above, installed for one test.
//
// A golden sequence is a row of (events to send) -> (expected call lines);
// tests keep them in tables and run each row under SCOPED_TRACE.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "statechart/model/model_chart.h"
#include "statechart/runtime/null_system_zerm.h"
#include "statechart/runtime/isystem_zerm.h"
#include "statechart/runtime/om_os.h"
#include "statechart/runtime/om_thread.h"
#include "statechart/runtime/om_timer_manager.h"
#include "statechart/runtime/om_timer_service.h"
#include "statechart/runtime/system_model.h"

namespace talvo::test {

class RecordingZerm : public NullSystemZerm {
public:
    void showScreen(int id, unsigned flags) override { record("show", id, flags); }
    void showScreen(const char* name, unsigned flags) override { add("show " + text(name) + " " + std::to_string(flags)); }
    void hideScreen(int id, unsigned flags) override { record("hide", id, flags); }
    void hideScreen(const char* name, unsigned flags) override { add("hide " + text(name) + " " + std::to_string(flags)); }
    bool requestSecondLevelScreen(unsigned id, std::uint64_t context, unsigned flags) override {
        add("requestSecondLevelScreen " + std::to_string(id) + " " + std::to_string(context) + " " +
            std::to_string(flags));
        return true;
    }
    bool setData(unsigned id, int value) override {
        record("setData", static_cast<long long>(id), value);
        return true;
    }
    void sendEvent(int type, int value) override { record("sendEvent", type, value); }
    void sendEvent() override { add("sendEvent"); }
    void handleEvent(unsigned type, int value) override { record("handleEvent", static_cast<long long>(type), value); }
    void logModelText(const char* t) override { add("log " + text(t)); }
    void hidePopup(int id, unsigned flags) override { record("drop", id, flags); }
    void showPopup(int id, unsigned flags) override { record("popup", id, flags); }
    void updateCurrentAlert() override { add("updateCurrentAlert"); }
    void requestScreen(int id) override { add("requestScreen " + std::to_string(id)); }
    void updateAlertProgressBarData() override { add("updateAlertProgressBarData"); }
    void updateAlertTirePressureDynData() override { add("updateAlertTirePressureDynData"); }

    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(mMutex);
        return mLines;
    }
    // The lines recorded since the last take, and forgets them.
    std::vector<std::string> take() {
        std::lock_guard<std::mutex> lock(mMutex);
        std::vector<std::string> out;
        out.swap(mLines);
        return out;
    }
    // The lines without the "log <id>" lines of the system model.
    std::vector<std::string> takeCalls() {
        std::vector<std::string> out;
        for (std::string& line : take())
            if (line.rfind("log ", 0) != 0) out.push_back(std::move(line));
        return out;
    }
    void clear() { take(); }
    // Adds a line of the test's own (a probe's record among the calls).
    void note(std::string line) { add(std::move(line)); }

private:
    static std::string text(const char* t) { return t ? t : "(null)"; }
    void record(const char* op, long long a, long long b) {
        add(std::string(op) + " " + std::to_string(a) + " " + std::to_string(b));
    }
    void add(std::string line) {
        std::lock_guard<std::mutex> lock(mMutex);
        mLines.push_back(std::move(line));
    }

    mutable std::mutex mMutex;
    std::vector<std::string> mLines;
};

// The event context of the charts under test; everything runs in the test's
// thread. Built before the charts and destroyed after them.
class ChartDriver : public IOxfActive {
public:
    static constexpr std::int32_t kTickMs = 100;

    ChartDriver() {
        OMTimerManager::setTickSourceFactory(&ChartDriver::makeTick);
        mTimers = new OMTimerManager(kTickMs, 100, true);
        mTimers->start();
        mTick = sLastTick;
        OMTimerManager::setTickSourceFactory(nullptr);
        OMTimerService::install(mTimers);
    }
    ~ChartDriver() override {
        OMTimerService::install(nullptr);
        delete mTimers;
        while (!mQueue.empty()) {
            IOxfEvent* event = mQueue.front();
            mQueue.pop_front();
            if (!isEmbedded(event)) event->dispose();
        }
    }
    ChartDriver(const ChartDriver&) = delete;
    ChartDriver& operator=(const ChartDriver&) = delete;

    void endDispatching() override {}
    bool queueEvent(IOxfEvent* event, const IOxfEventGenerationParams&) override {
        mQueue.push_back(event);
        return true;
    }
    void start() override {}
    // As an event thread dispatches: cancelled events and timeouts are
    // dropped unseen, every other event goes to its destination and is
    // disposed of afterwards.
    int dispatch(IOxfEvent* event) override {
        if (!event) return OMEventNotConsumed;
        const bool embedded = isEmbedded(event);
        if (event->getId() == OMCancelledEventId ||
            (event->getId() == OMTimeoutEventId && static_cast<IOxfTimeout*>(event)->isCancelled())) {
            event->dispose();
            return OMEventNotConsumed;
        }
        IOxfReactive* destination = event->getDestination();
        int code = destination ? destination->handleEvent(event) : OMEventNotConsumed;
        if (!embedded) event->dispose();
        return code;
    }

    // Sends the event (made with new) to the chart.
    static bool post(OMReactive& chart, IOxfEvent* event) { return chart.send(event); }
    // A plain event of the id.
    static bool post(OMReactive& chart, OMEventId id) {
        OMEvent* event = new OMEvent(0, nullptr);
        event->setId(id);
        return chart.send(event);
    }

    // Dispatches queued events, also those queued meanwhile, until none is
    // left; false when it stopped after the limit (a chart that keeps
    // posting to itself).
    bool runUntilIdle(int limit = 100000) {
        for (int n = 0; n < limit; ++n) {
            if (mQueue.empty()) return true;
            IOxfEvent* event = mQueue.front();
            mQueue.pop_front();
            dispatch(event);
        }
        return mQueue.empty();
    }
    // Lets simulated time pass in 100 ms ticks, running the charts to idle
    // after every tick (and once before the first).
    void advance(std::int32_t ms) {
        runUntilIdle();
        for (std::int32_t t = 0; t + kTickMs <= ms; t += kTickMs) {
            mTick->fire();
            runUntilIdle();
        }
    }
    std::uint32_t now() const { return mTimers->getElapsedTime(); }
    std::size_t queued() const { return mQueue.size(); }
    // Timeouts in the timer manager, cancelled ones included until they are
    // purged or fall due.
    std::int32_t pendingTimeouts() const { return mTimers->getPendingCount(); }

private:
    class Tick : public OMOSTimer {
    public:
        Tick(OMOSTimerCallback callback, void* argument) : mCallback(callback), mArgument(argument) {}
        OMOSHandle getOsHandle() const override { return nullptr; }
        void setAffinity(std::uint32_t) override {}
        void fire() { mCallback(mArgument); }

    private:
        OMOSTimerCallback mCallback;
        void* mArgument;
    };
    static OMOSTimer* makeTick(bool, std::int32_t, OMOSTimerCallback callback, void* argument) {
        sLastTick = new Tick(callback, argument);
        return sLastTick;
    }
    static bool isEmbedded(IOxfEvent* event) {
        return event->isTypeOf(OMStartBehaviorEventId) || event->isTypeOf(OMTerminationEventId) ||
               event->isTypeOf(OMEndThreadEventId);
    }

    static inline Tick* sLastTick = nullptr;
    OMTimerManager* mTimers = nullptr;
    Tick* mTick = nullptr;
    std::deque<IOxfEvent*> mQueue;
};

// The system model's root in tests (see above). One per process, made when
// it is first asked for.
class ModelRoot : public OMReactive {
public:
    static ModelRoot& instance() {
        static ModelRoot* root = [] {
            SystemModel::setRootFactory(&ModelRoot::make);
            return static_cast<ModelRoot*>(GetSystemModel().getRoot());
        }();
        return *root;
    }

    bool send(IOxfEvent* event, const IOxfEventGenerationParams& params) override {
        if (!event) return false;
        if (auto* carrier = dynamic_cast<evG_Event*>(event)) {
            std::lock_guard<std::mutex> lock(mMutex);
            mSent.push_back(carrier->eventId);
        }
        OMReactive* target = mTarget;
        if (target) return target->send(event, params);
        event->dispose();
        return false;
    }
    using OMReactive::send;

    // The chart that receives the numbers from now on (null: none).
    void setTarget(OMReactive* target) { mTarget = target; }
    std::vector<std::int32_t> takeSent() {
        std::lock_guard<std::mutex> lock(mMutex);
        std::vector<std::int32_t> out;
        out.swap(mSent);
        return out;
    }

private:
    // Never queues anything itself.
    class NoContext : public IOxfActive {
    public:
        void endDispatching() override {}
        bool queueEvent(IOxfEvent*, const IOxfEventGenerationParams&) override { return false; }
        void start() override {}
        int dispatch(IOxfEvent*) override { return OMEventNotConsumed; }
    };
    static NoContext& noContext() {
        static NoContext* context = new NoContext;
        return *context;
    }
    ModelRoot() : OMReactive(&noContext()) {}
    static OMReactive* make() { return new ModelRoot(); }

    std::mutex mMutex;
    std::vector<std::int32_t> mSent;
    OMReactive* mTarget = nullptr;
};

// Collects the charts' trace lines while it lives.
class TraceCapture {
public:
    TraceCapture() {
        ModelChart::setTraceSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mMutex);
            mLines.push_back(line);
        });
    }
    ~TraceCapture() { ModelChart::setTraceSink(nullptr); }
    std::vector<std::string> take() {
        std::lock_guard<std::mutex> lock(mMutex);
        std::vector<std::string> out;
        out.swap(mLines);
        return out;
    }

private:
    std::mutex mMutex;
    std::vector<std::string> mLines;
};

// Fixture: a driver, a recording listener registered with the system model,
// the test root and trace capture, for one test. Charts made by the test
// pass driver() as their context and are destroyed before the fixture.
class ChartTest : public testing::Test {
protected:
    ChartTest() : root(ModelRoot::instance()) {
        root.takeSent();
        root.setTarget(nullptr);
        GetSystemModel().setListener(&zerm);
    }
    ~ChartTest() override {
        GetSystemModel().setListener(nullptr);
        root.setTarget(nullptr);
    }

    IOxfActive* context() { return &driver; }

    ChartDriver driver;
    RecordingZerm zerm;
    ModelRoot& root;
    TraceCapture trace;
};

}  // namespace talvo::test

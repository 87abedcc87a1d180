/*
 * Tests the system model facade and the framework life cycle behind it: listener, attributes,
 * event sending, start and stop. RecordingListener captures what the model reports, and RootChart
 * is the root statechart that the model makes through its factory and runs on the thread that
 * calls start. Events go from sendEvent through the main thread's queue to the root's dispatch,
 * where they are recorded under a lock for the test thread to read. Ending the framework is final
 * within a process, so the cases that send, start or stop run their bodies through
 * runInOwnProcess.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "chart_test_support.h"
#include "statechart/runtime/isystem_zerm.h"
#include "statechart/runtime/null_system_zerm.h"
#include "statechart/runtime/om_core.h"
#include "statechart/runtime/om_framework.h"
#include "statechart/runtime/om_handle_closer.h"
#include "statechart/runtime/om_thread_manager.h"
#include "statechart/runtime/om_timer_manager.h"
#include "statechart/runtime/system_model.h"

namespace {

using namespace charttest;

// A listener that records the model texts and the life-cycle steps.
class RecordingListener : public NullSystemZerm {
public:
    // Takes the lock because the text can come from a sending thread while the test reads the
    // list. The step recorders below take none: the one test that reads steps makes the calls on
    // its own thread.
    void logModelText(const char* text) override {
        std::lock_guard<std::mutex> lock(mutex);
        texts.push_back(text);
    }
    void onPostModelStart() override { steps.push_back("onPostModelStart"); }
    void onPostModelStop() override { steps.push_back("onPostModelStop"); }
    void onPreModelStart() override { steps.push_back("onPreModelStart"); }
    int runMainLoop() override {
        steps.push_back("runMainLoop");
        return 0;
    }
    void onStartModel() override { steps.push_back("onStartModel"); }
    int onStopModel() override {
        steps.push_back("onStopModel");
        // Differs from the 0 of runMainLoop, so the test can tell whose result stopModel passes
        // on.
        return 7;
    }

    // Returns a copy made under the lock, so the caller can compare it while more texts arrive.
    std::vector<std::string> textsSeen() {
        std::lock_guard<std::mutex> lock(mutex);
        return texts;
    }

    std::mutex mutex;
    std::vector<std::string> texts;
    std::vector<std::string> steps;
};

// A root statechart as the view manager is built: on the main thread. It
// records the generic events it receives, and on event 1 schedules a timeout.
class RootChart : public OMReactive {
public:
    static constexpr std::int32_t kScheduleTimeout = 1;

    // Without a context the chart belongs to the main thread, so its entry and dispatches happen
    // on whichever thread runs the main loop.
    RootChart() : OMReactive(nullptr) { setActiveContext(nullptr, false); }

    // The thread id is stored before the flag: a test that has seen entered as true can rely on
    // entryThread being set.
    void rootStateEntry() override {
        entryThread = platform::CurrentThreadId();
        entered = true;
    }
    // Runs on the model thread. Generic events are recorded and consumed whatever their id, the
    // chart's own timeout sets a flag, and anything else is reported as not consumed.
    int rootStateDispatch() override {
        IOxfEvent* event = getCurrentEvent();
        if (event->isTypeOf(evG_Event::kId)) {
            const std::int32_t id = static_cast<evG_Event*>(event)->eventId;
            {
                // The id and its thread are added under one lock, so a reader finds both lists
                // equally long. The block ends before the timeout is scheduled, which keeps the
                // lock out of the call into the timer manager.
                std::lock_guard<std::mutex> lock(mutex);
                received.push_back(id);
                threads.push_back(platform::CurrentThreadId());
            }
            if (id == kScheduleTimeout) timeout = scheduleTimeout(200, nullptr);
            return OMEventConsumed;
        }
        // Matches by identity, not just by type: only the timeout whose handle is still held
        // counts. The cast brings both pointers to the same base type for the comparison.
        if (event->isTypeOf(OMTimeoutEventId) && timeout && event == static_cast<IOxfEvent*>(timeout)) {
            timeoutSeen = true;
            return OMEventConsumed;
        }
        return OMEventNotConsumed;
    }
    // Clears the handle only if it is the timeout named, and answers whether it was. With no
    // handle held the answer is false, even for a null argument.
    bool forgetTimeout(const IOxfTimeout* expired) override {
        if (!timeout || timeout != expired) return false;
        timeout = nullptr;
        return true;
    }

    std::vector<std::int32_t> receivedIds() {
        std::lock_guard<std::mutex> lock(mutex);
        return received;
    }

    // Made on the model thread, looked at by the test thread.
    static OMReactive* make() { return made = new RootChart(); }
    // Static, so it outlives a single test body. The tests that start the model wait for it to
    // become non-null and then for entered, since the root is made on another thread.
    static inline std::atomic<RootChart*> made{nullptr};

    std::mutex mutex;
    std::vector<std::int32_t> received;
    std::vector<platform::ThreadId> threads;
    std::atomic<bool> entered{false};
    std::atomic<platform::ThreadId> entryThread{0};
    std::atomic<bool> timeoutSeen{false};
    IOxfTimeout* timeout = nullptr;
};

TEST(SystemModel, ListenerIsNullUntilSetAndTheFacadeIsOneObject) {
    EXPECT_EQ(GetSystemZermListener(), nullptr);
    RecordingListener listener;
    GetSystemModel().setListener(&listener);
    EXPECT_EQ(GetSystemZermListener(), &listener);
    // The model holds a plain pointer to a local object, so it must be cleared before the listener
    // goes out of scope.
    GetSystemModel().setListener(nullptr);
    EXPECT_EQ(&GetSystemModel(), &GetSystemModelInstance());
}

// Values are kept as integers, so true reads back as 1 and false as 0. A key never written also
// reads as 0, which makes it indistinguishable from one set to false.
TEST(SystemModel, AttributesAreWrittenOverwrittenAndZeroWhenNeverWritten) {
    SystemModel& model = GetSystemModel();
    model.setAttribute(512, true);
    EXPECT_EQ(model.getAttribute(512), 1);
    model.setAttribute(508, 4);
    model.setAttribute(508, 7);
    EXPECT_EQ(model.getAttribute(508), 7);
    model.setAttribute(521, false);
    EXPECT_EQ(model.getAttribute(521), 0);
    EXPECT_EQ(model.getAttribute(424242), 0);
    std::vector<std::thread> writers;
    // Each writer has a key of its own, 900 to 903, and writes 0 to 999 in order. Whatever the
    // interleaving, every key must end at 999; a lost write or a damaged table would show here.
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([&model, w] {
            for (int i = 0; i < 1000; ++i) model.setAttribute(900 + w, i);
        });
    for (std::thread& writer : writers) writer.join();
    for (int w = 0; w < 4; ++w) EXPECT_EQ(model.getAttribute(900 + w), 999);
}

// startModel makes the first five calls, ending with onPostModelStop once runMainLoop has
// returned; stopModel adds only onStopModel. The onReserved2 call between them must leave no step.
TEST(ISystemZerm, StartModelRunsTheLifeCycleStepsInOrderAndStopModelAnswersOnStopModel) {
    RecordingListener listener;
    ISystemZerm& zerm = listener;
    zerm.startModel();
    zerm.onReserved2();
    EXPECT_EQ(zerm.stopModel(), 7);
    EXPECT_EQ(listener.steps, (std::vector<std::string>{"onPreModelStart", "onStartModel", "onPostModelStart",
                                                        "runMainLoop", "onPostModelStop", "onStopModel"}));
}

TEST(SystemModel, SendEventLogsTheIdAndQueuesAGenericEventForTheRoot) {
    // The model is never started here, so no loop takes the events and the test can drain the
    // queue itself.
    runInOwnProcess([] {
        SystemModel::setRootFactory(&RootChart::make);
        SystemModel& model = GetSystemModel();
        OMReactive* root = model.getRoot();
        ASSERT_EQ(root, RootChart::made.load());
        model.sendEvent(5);  // without a listener: not logged, still sent
        RecordingListener listener;
        model.setListener(&listener);
        model.sendEvent(21244);
        model.sendEvent(-1);
        model.sendEventByName("evG_Anything");
        // The id is logged as an unsigned 32-bit number: -1 becomes 2^32 - 1 = 4294967295, while
        // the event itself keeps -1. Sending by name adds neither a text nor an event.
        EXPECT_EQ(listener.textsSeen(), (std::vector<std::string>{"21244", "4294967295"}));

        // Asking with false only looks the main thread up and does not create it; the sends above
        // have already brought it into being.
        OMEventQueue& queue = OMMainThread::instance(false)->getEventQueue();
        std::vector<std::int32_t> ids;
        while (IOxfEvent* event = queue.get()) {
            EXPECT_TRUE(event->isTypeOf(evG_Event::kId));
            EXPECT_EQ(event->getDestination(), root);
            // The id must be read before dispose, after which the event may be gone. Having taken
            // the event off the queue, the test has to dispose of it, as the loop would have done.
            ids.push_back(static_cast<evG_Event*>(event)->eventId);
            event->dispose();
        }
        EXPECT_EQ(ids, (std::vector<std::int32_t>{5, 21244, -1}));
        model.setListener(nullptr);
    });
}

TEST(SystemModel, StartRunsTheRootOnTheModelThreadUntilStopEndsTheFramework) {
    runInOwnProcess([] {
        SystemModel::setRootFactory(&RootChart::make);
        SystemModel& model = GetSystemModel();
        RecordingListener listener;
        std::atomic<platform::ThreadId> modelThread{0};
        std::atomic<bool> returned{false};
        std::thread runner([&] {
            // Stored before start, so the id is valid by the time the root has been entered and
            // the comparisons below use it.
            modelThread = platform::CurrentThreadId();
            model.setListener(&listener);
            model.start();
            returned = true;
        });
        RootChart* root = RootChart::made;
        ASSERT_TRUE(WaitFor([&] {
            RootChart* made = RootChart::made;
            return made && made->entered.load();
        }));
        root = RootChart::made;
        EXPECT_EQ(root->entryThread.load(), modelThread.load());
        EXPECT_TRUE(IsFrameworkInitialized());

        // The run-time as the application starts it: a 100 ms real-time tick
        // and 100 timeouts; initialising again makes nothing new.
        OMTimerManager* timers = OMTimerManager::existingInstance();
        ASSERT_NE(timers, nullptr);
        EXPECT_EQ(timers->getTickTime(), 100);
        EXPECT_EQ(timers->getMaxTimeouts(), 100);
        EXPECT_TRUE(timers->isRealTime());
        // Passes other values than the running set-up, in particular false for real time, to show
        // that a second call succeeds without altering the existing manager.
        EXPECT_TRUE(InitializeFramework(0, 0, false));
        EXPECT_EQ(OMTimerManager::existingInstance(), timers);
        EXPECT_TRUE(timers->isRealTime());
        // No affinity masks: no thread is tied to a core.
        EXPECT_EQ(OMCore::coreCount(), 0);
        EXPECT_EQ(OMMainThread::instance(false)->getCore(), nullptr);

        model.sendEvent(21244);
        model.sendEvent(RootChart::kScheduleTimeout);
        // The second id is recorded before its timeout is scheduled, so two received ids do not
        // yet mean that the timeout exists. Its arrival is waited for separately below, about two
        // 100 ms ticks later.
        ASSERT_TRUE(WaitFor([&] { return root->receivedIds().size() == 2; }));
        EXPECT_EQ(root->receivedIds(), (std::vector<std::int32_t>{21244, RootChart::kScheduleTimeout}));
        {
            std::lock_guard<std::mutex> lock(root->mutex);
            for (platform::ThreadId thread : root->threads) EXPECT_EQ(thread, modelThread.load());
        }
        ASSERT_TRUE(WaitFor([&] { return root->timeoutSeen.load(); }));
        EXPECT_EQ(listener.textsSeen(), (std::vector<std::string>{"21244", "1"}));

        model.stop();
        // Start returns only when the loop has ended, so this flag shows that stop took effect on
        // the model thread. Joining afterwards makes the checks below run with that thread gone.
        ASSERT_TRUE(WaitFor([&] { return returned.load(); }, std::chrono::seconds(10)));
        runner.join();

        // Ended for good: the timer manager is gone and is never made again.
        EXPECT_FALSE(IsFrameworkInitialized());
        EXPECT_EQ(OMTimerManager::existingInstance(), nullptr);
        EXPECT_EQ(OMTimerManager::initialize(100, 100, true), nullptr);
        EXPECT_EQ(GetRecordedMainThread(), nullptr);
        // The root object is still there after the end, but without a timer manager it gets a null
        // handle instead of a timeout.
        EXPECT_EQ(root->scheduleTimeout(100, nullptr), nullptr);
        model.sendEvent(77);  // refused by the ended main thread and disposed
        EXPECT_EQ(root->receivedIds().size(), 2u);
        model.setListener(nullptr);
    });
}

// Stops from two threads at once, while four threads send events and the
// model thread runs, and events left queued: each object is ended once and
// every event is disposed of (run under the sanitizers in the test build).
TEST(SystemModel, ConcurrentStopsWhileEventsAreSentEndTheRunTimeOnce) {
    runInOwnProcess([] {
        SystemModel::setRootFactory(&RootChart::make);
        SystemModel& model = GetSystemModel();
        std::atomic<bool> returned{false};
        std::thread runner([&] {
            model.start();
            returned = true;
        });
        ASSERT_TRUE(WaitFor([&] {
            RootChart* made = RootChart::made;
            return made && made->entered.load();
        }));
        // Counts four senders and two stoppers. The stoppers spin until all six have arrived, so
        // both stops fall close together and among running senders; the senders themselves do not
        // wait.
        std::atomic<int> ready{0};
        std::atomic<bool> stopSending{false};
        std::vector<std::thread> threads;
        for (int s = 0; s < 4; ++s)
            threads.emplace_back([&, s] {
                ++ready;
                // Each sender has its own range of ids: sender 2 uses 201000 to 201999. None of
                // them equals kScheduleTimeout, so no timeouts are added to the race.
                for (int i = 0; !stopSending.load(); ++i) model.sendEvent(1000 + s * 100000 + i % 1000);
            });
        for (int s = 0; s < 2; ++s)
            threads.emplace_back([&] {
                ++ready;
                while (ready.load() < 6) std::this_thread::yield();
                model.stop();
            });
        ASSERT_TRUE(WaitFor([&] { return returned.load(); }));
        // The senders go on until start has returned, so some sends can meet a main thread that
        // has already ended.
        stopSending = true;
        for (auto& t : threads) t.join();
        runner.join();
        EXPECT_FALSE(IsFrameworkInitialized());
        EXPECT_EQ(GetRecordedMainThread(), nullptr);
    });
}

// The first use of the main thread (by a sender) and a stop at the same
// moment: the main thread being made is never taken for an ordinary thread.
TEST(SystemModel, StopDuringTheFirstUseOfTheMainThread) {
    runInOwnProcess([] {
        SystemModel::setRootFactory(&RootChart::make);
        SystemModel& model = GetSystemModel();
        // Makes the root beforehand, which leaves its creation out of the race below.
        ASSERT_NE(model.getRoot(), nullptr);
        std::atomic<int> ready{0};
        std::thread sender([&] {
            // Both threads count themselves in and spin until the other is there, so the first
            // send and the stop begin almost together.
            ++ready;
            while (ready.load() < 2) std::this_thread::yield();
            for (int i = 0; i < 100; ++i) model.sendEvent(i);
        });
        std::thread stopper([&] {
            ++ready;
            while (ready.load() < 2) std::this_thread::yield();
            model.stop();
        });
        sender.join();
        stopper.join();
        EXPECT_TRUE(IsFrameworkEnding());
    });
}

// A start on the model thread met by a stop from this thread 0 to 20 ms
// later, and a second stop from a third thread: every interleaving ends in a
// clean state (run under the sanitizers by scripts/sanitizers).
TEST(SystemModel, StopsRacingAStartEndTheRunTimeCleanly) {
    for (int cycle = 0; cycle < 40; ++cycle) {
        SCOPED_TRACE(cycle);
        // Steps of 0.5 ms: cycle 0 stops at once, possibly before start is even reached, and cycle
        // 39 after 19.5 ms. The second stopper uses half the delay, 9.75 ms in that last cycle.
        const auto delay = std::chrono::microseconds(cycle * 500);
        // A fresh run for every cycle, because an ended framework cannot be started again. The
        // delay is captured by value.
        runInOwnProcess([delay] {
            SystemModel::setRootFactory(&RootChart::make);
            SystemModel& model = GetSystemModel();
            std::atomic<bool> returned{false};
            std::thread runner([&] {
                model.start();
                returned = true;
            });
            std::thread second([&] {
                // The delay is the point of the case: spun, so that it is short and exact.
                const auto at = std::chrono::steady_clock::now() + delay / 2;
                while (std::chrono::steady_clock::now() < at) std::this_thread::yield();
                model.stop();
            });
            const auto at = std::chrono::steady_clock::now() + delay;
            while (std::chrono::steady_clock::now() < at) std::this_thread::yield();
            model.stop();
            EXPECT_TRUE(WaitFor([&] { return returned.load(); }));
            runner.join();
            second.join();
            EXPECT_FALSE(IsFrameworkInitialized());
            EXPECT_EQ(GetRecordedMainThread(), nullptr);
            EXPECT_EQ(OMTimerManager::existingInstance(), nullptr);
        });
    }
}

TEST(SystemModel, AStopRequestedBeforeStartIsKept) {
    runInOwnProcess([] {
        SystemModel::setRootFactory(&RootChart::make);
        SystemModel& model = GetSystemModel();
        ASSERT_NE(model.getRoot(), nullptr);
        // No loop is running yet, so the request has to be remembered. The later start must then
        // return by itself, without entering the root or making a timer manager.
        model.stop();
        std::atomic<bool> returned{false};
        std::thread runner([&] {
            model.start();
            returned = true;
        });
        EXPECT_TRUE(WaitFor([&] { return returned.load(); }));
        runner.join();
        // The pointer can be followed without a check, since getRoot above has already made the
        // root.
        EXPECT_FALSE(RootChart::made.load()->entered.load());
        EXPECT_EQ(OMTimerManager::existingInstance(), nullptr);
    });
}

TEST(SystemModel, InitializeFrameworkTakesTheDefaultsForZeroAndEndFrameworkEndsIt) {
    runInOwnProcess([] {
        EXPECT_TRUE(InitializeFramework(0, 0, true));
        OMTimerManager* timers = OMTimerManager::existingInstance();
        ASSERT_NE(timers, nullptr);
        EXPECT_EQ(timers->getTickTime(), 100);
        EXPECT_EQ(timers->getMaxTimeouts(), 100);
        OMHandleCloser* closer = OMHandleCloser::startedInstance();
        ASSERT_NE(closer, nullptr);
        EXPECT_EQ(OMThreadManager::instance().isRegistered(closer->getThread()), 1);
        EndFramework();
        // The closer's thread ends on its own after EndFramework returns, hence the wait. The
        // closer object and its thread object remain usable; only the OS thread behind them goes.
        EXPECT_TRUE(WaitFor([&] { return closer->getThread()->getOsThread() == nullptr; }));
        EXPECT_TRUE(IsFrameworkEnding());
        EXPECT_EQ(OMTimerManager::existingInstance(), nullptr);
        EXPECT_FALSE(IsFrameworkInitialized());
    });
}

}  // namespace

#pragma once
// What every chart of the model shares on top of the run-time's reactive:
// tests of the current event, timeout handles, the listener calls and the
// ways to raise events.
//  - isEvent(id) tests the current event by id (a plain event of that id
//    counts the same as the event class);
//  - startTimeout / stopTimeout / isTimeout keep one handle per timed state;
//    handles registered with watchTimeout are cleared when their timeout is
//    destroyed (forgetTimeout) and cancelled when the chart is destroyed;
//  - show / hide / popup / drop / data / notify / sendZermEvent / logText
//    reach the listener, fetched anew for every call (nothing happens
//    without one);
//  - trace writes a line of the model's own trace to standard output, among
//    the log's lines and under their budget (app/log_output.h), or to the
//    sink a test installs;
//  - raise sends an event to the chart itself, sendToModel a number to the
//    view manager through the system model; attribute reads the statechart
//    attribute table.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "statechart/runtime/isystem_zerm.h"
#include "statechart/runtime/om_reactive.h"

class ModelChart : public OMReactive {
public:
    explicit ModelChart(IOxfActive* context = nullptr);
    // Cancels the pending timeouts of the registered handles.
    ~ModelChart() override;

    bool isBehaviorStarted() const { return hasStatus(kBehaviorStarted); }
    // Clears every registered handle that holds the timeout; true when one did.
    bool forgetTimeout(const IOxfTimeout* timeout) override;

    // Listener calls.
    static void show(int screenId, unsigned flags);
    static void hide(int screenId, unsigned flags);
    static void popup(int screenId, unsigned flags);
    static void drop(int screenId, unsigned flags);
    static void data(unsigned id, int value);  // ISystemZerm::setData
    static void notify(unsigned type, int value);  // ISystemZerm::handleEvent
    static void sendZermEvent(int type, int value);
    static void logText(const char* text);  // ISystemZerm::logModelText
    // Sends a number to the view manager through the system model.
    static void sendToModel(std::int32_t eventId);
    static std::int32_t attribute(std::int32_t id);
    // Writes the line and a line break to standard output, or hands it to
    // the installed sink.
    static void trace(const std::string& line);
    // Installs the trace sink (empty: standard output again). Not to be
    // called while charts run.
    static void setTraceSink(std::function<void(const std::string&)> sink);

    // Whether an event is being dispatched and answers isTypeOf(id).
    bool isEvent(OMEventId id) const;
    // Whether the current event is the very timeout the handle holds.
    bool isTimeout(const IOxfTimeout* handle) const;

    // Registers a handle member for forgetTimeout and the destructor.
    void watchTimeout(IOxfTimeout*& handle) { mTimeoutHandles.push_back(&handle); }
    // Schedules a timeout into the handle (empty when it could not be made).
    void startTimeout(IOxfTimeout*& handle, std::int32_t delayMs) { handle = scheduleTimeout(delayMs, nullptr); }
    // Cancels the handle's timeout and forgets the handle.
    void unwatchTimeout(IOxfTimeout*& handle);
    // Cancels the timeouts of every registered handle and forgets the
    // handles (for a chart whose handles live in members it destroys first).
    void cancelAllTimeouts();
    // Cancels a pending timeout and clears the handle.
    void stopTimeout(IOxfTimeout*& handle) { cancelTimeout(handle); }

    // Sends an event (made with new; null is ignored) to the chart itself,
    // behind the events already queued.
    bool raise(IOxfEvent* event);

private:
    std::vector<IOxfTimeout**> mTimeoutHandles;
};

#pragma once
// Runs callables posted from widget event handlers later, from the event
// loop, one per pass, oldest first: input and painting get processed between
// two callbacks. Main thread only: post() starts a Qt timer.

#include <QObject>
#include <deque>
#include <functional>

class WidgetCallbackDispatcher : public QObject {
public:
    using Task = std::function<void()>;

    explicit WidgetCallbackDispatcher(QObject* parent = nullptr);

    // The process-wide dispatcher, created without parent on first use.
    static WidgetCallbackDispatcher* instance();

    // Queues a copy of the task; starts the 0 ms timer when none runs. Never
    // runs the task inside the call.
    void post(const Task& task);

    bool idle() const { return mTimerId == -1; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    std::deque<Task> mQueue;
    int mTimerId = -1;
};

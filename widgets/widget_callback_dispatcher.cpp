/*
 * Keeps posted tasks in a queue that a single zero-interval timer drains, one task per timer
 * event. The timer runs while tasks wait, and mTimerId is -1 when it is stopped.
 */
#include "widgets/widget_callback_dispatcher.h"

#include <QCoreApplication>
#include <QTimerEvent>
#include <exception>

#include "app/log.h"

WidgetCallbackDispatcher::WidgetCallbackDispatcher(QObject* parent) : QObject(parent) {}

namespace {

WidgetCallbackDispatcher*& instancePointer() {
    static WidgetCallbackDispatcher* dispatcher = nullptr;
    return dispatcher;
}

// Runs when the Qt application ends, while its timers can still be stopped.
void destroyInstance() {
    delete instancePointer();
    // Without the reset, a later instance() call would return the deleted object.
    instancePointer() = nullptr;
}

}  // namespace

WidgetCallbackDispatcher* WidgetCallbackDispatcher::instance() {
    if (instancePointer() == nullptr) {
        instancePointer() = new WidgetCallbackDispatcher(nullptr);
        qAddPostRoutine(destroyInstance);
    }
    return instancePointer();
}

void WidgetCallbackDispatcher::post(const Task& task) {
    mQueue.push_back(task);
    if (mTimerId == -1) mTimerId = startTimer(0, Qt::CoarseTimer);
}

void WidgetCallbackDispatcher::timerEvent(QTimerEvent* event) {
    if (!mQueue.empty()) {
        // The task leaves the queue before it runs, so one that throws is not run again and one
        // that posts simply appends.
        Task task = std::move(mQueue.front());
        mQueue.pop_front();
        // An exception must not unwind through Qt's event delivery.
        try {
            if (task) task();
        } catch (const std::exception& error) {
            plix::Logger("WidgetCallbackDispatcher").log(std::string("Exception: ") + error.what());
        } catch (...) {
            plix::Logger("WidgetCallbackDispatcher").log("Exception: unknown");
        }
    }
    // Tested after the task has run: if it posted another, the timer goes on.
    if (mQueue.empty()) {
        killTimer(event->timerId());
        mTimerId = -1;
    }
}

#include "widgets/widget_callback_dispatcher.h"

#include <QTimerEvent>
#include <exception>

#include "app/log.h"

WidgetCallbackDispatcher::WidgetCallbackDispatcher(QObject* parent) : QObject(parent) {}

WidgetCallbackDispatcher* WidgetCallbackDispatcher::instance() {
    static WidgetCallbackDispatcher dispatcher(nullptr);
    return &dispatcher;
}

void WidgetCallbackDispatcher::post(const Task& task) {
    mQueue.push_back(task);
    if (mTimerId == -1) mTimerId = startTimer(0, Qt::CoarseTimer);
}

void WidgetCallbackDispatcher::timerEvent(QTimerEvent* event) {
    if (!mQueue.empty()) {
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
    if (mQueue.empty()) {
        killTimer(event->timerId());
        mTimerId = -1;
    }
}

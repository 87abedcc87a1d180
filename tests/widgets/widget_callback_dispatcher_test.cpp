#include "widgets/widget_callback_dispatcher.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <stdexcept>

#include "widget_test_support.h"

namespace {

// One pass of the event loop.
void Pass() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

TEST(WidgetCallbackDispatcherTest, RunsOneCallablePerPassInPostingOrder) {
    WidgetCallbackDispatcher* dispatcher = WidgetCallbackDispatcher::instance();
    EXPECT_EQ(dispatcher, WidgetCallbackDispatcher::instance());
    QStringList ran;
    dispatcher->post([&] { ran << "a"; });
    dispatcher->post([&] {
        ran << "b";
        dispatcher->post([&] { ran << "nested"; });  // behind the ones already queued
    });
    dispatcher->post([&] { ran << "c"; });
    EXPECT_TRUE(ran.isEmpty());  // nothing runs inside post
    EXPECT_FALSE(dispatcher->idle());

    const QStringList expected{"a", "b", "c", "nested"};
    for (int step = 1; step <= expected.size(); ++step) {
        SCOPED_TRACE(step);
        // A pass may run no callable before the timer is due, never two.
        while (ran.size() < step) {
            const int before = ran.size();
            Pass();
            ASSERT_LE(ran.size(), before + 1);
        }
    }
    EXPECT_EQ(ran, expected);
    EXPECT_TRUE(dispatcher->idle());

    // Idle again: a new post starts a new timer.
    dispatcher->post([&] { ran << "later"; });
    while (ran.size() < 5) Pass();
    EXPECT_TRUE(dispatcher->idle());
}

TEST(WidgetCallbackDispatcherTest, ThrowingOrEmptyCallableDoesNotStopTheQueue) {
    WidgetCallbackDispatcher dispatcher;
    bool ran = false;
    dispatcher.post(WidgetCallbackDispatcher::Task());
    dispatcher.post([] { throw std::runtime_error("bad"); });
    dispatcher.post([&] { ran = true; });
    while (!ran) Pass();
    EXPECT_TRUE(dispatcher.idle());
}

}  // namespace

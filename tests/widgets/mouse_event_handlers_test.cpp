#include "widgets/mouse_event_handlers.h"

#include <gtest/gtest.h>

#include <QTest>
#include <atomic>

#include "widget_test_support.h"
#include "widgets/core_widget.h"
#include "widgets/display_widget.h"
#include "widgets/resource_manager.h"

namespace {

using core_widget::Widget;
using talvo::test::SendMouse;
using vz_widgets::DisplayWidget;
using vz_widgets::DragEventHandler;
using vz_widgets::MouseHandlerSet;
using vz_widgets::PressEventHandler;

// A touchable widget as the widget set builds them: every mouse event goes to
// its handler set.
class TouchWidget : public Widget {
public:
    explicit TouchWidget(QWidget* parent = nullptr) : Widget(parent), handlers(this) {}
    MouseHandlerSet handlers;

protected:
    void mousePressEvent(QMouseEvent* e) override { handlers.handlePress(e); }
    void mouseMoveEvent(QMouseEvent* e) override { handlers.handleMove(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { handlers.handleRelease(e); }
};

// The touch signals of a widget in the order they came, with the focus at
// each.
class SignalLog {
public:
    explicit SignalLog(Widget* w) {
        auto add = [this](const char* name) { return [this, name] { names << QString(name); }; };
        QObject::connect(w, &Widget::pressed, &mContext, add("pressed"));
        QObject::connect(w, &Widget::released, &mContext, add("released"));
        QObject::connect(w, &Widget::longPress, &mContext, add("longPress"));
        QObject::connect(w, &Widget::dragBegin, &mContext, add("dragBegin"));
        QObject::connect(w, &Widget::dragWidget, &mContext, add("dragWidget"));
        QObject::connect(w, &Widget::dragEnd, &mContext, add("dragEnd"));
        QObject::connect(w, &Widget::outOfBoundRelease, &mContext, add("outOfBoundRelease"));
        QObject::connect(w, &Widget::touchCoords, &mContext, [this](QPoint p) {
            names << "touchCoords";
            points << p;
        });
        QObject::connect(w, &Widget::focusChanged, &mContext, [this](bool f) { names << (f ? "focus+" : "focus-"); });
    }
    QStringList names;
    QList<QPoint> points;

private:
    QObject mContext;  // ends the connections with the log
};

class HandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        display.resize(400, 400);
        screen.setGeometry(0, 0, 400, 400);
        touch.setGeometry(100, 100, 50, 50);
        display.show();
    }

    DisplayWidget display;
    Widget screen{&display};
    TouchWidget touch{&screen};
};

TEST_F(HandlerTest, ShortTapFocusesPressesAndReleases) {
    SignalLog log(&touch);
    SendMouse(&touch, QEvent::MouseButtonPress, QPoint(10, 20));
    SendMouse(&touch, QEvent::MouseButtonRelease, QPoint(10, 20));
    EXPECT_EQ(log.names, (QStringList{"focus+", "pressed", "touchCoords", "focus-", "released", "touchCoords",
                                      "dragEnd"}));
    EXPECT_EQ(log.points.first(), QPoint(110, 120));  // in the parent's coordinates
}

TEST_F(HandlerTest, ReleaseCountsInsideWithinTheThreshold) {
    struct Case {
        const char* what;
        QList<QPoint> moves;  // from a press at (10, 10)
        QPoint release;
        bool ignoreMovement;
        bool outOfBound;
        const char* expected;  // released / outOfBoundRelease / none
    };
    const Case cases[] = {
        {"exactly the threshold", {QPoint(35, 10)}, QPoint(35, 10), false, false, "released"},
        {"one beyond the threshold", {QPoint(36, 10)}, QPoint(36, 10), false, false, "none"},
        {"away and back", {QPoint(80, 10), QPoint(20, 12)}, QPoint(20, 12), false, false, "released"},
        {"moved, ignored, inside", {QPoint(45, 40)}, QPoint(45, 40), true, false, "released"},
        {"moved out, reported", {QPoint(90, 10)}, QPoint(90, 10), false, true, "outOfBoundRelease"},
        {"moved inside, not out of bound", {QPoint(45, 45)}, QPoint(45, 45), false, true, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        touch.handlers.setIgnoreTouchMovement(c.ignoreMovement);
        touch.handlers.setOutOfBoundReleaseEnabled(c.outOfBound);
        SignalLog log(&touch);
        SendMouse(&touch, QEvent::MouseButtonPress, QPoint(10, 10));
        for (QPoint move : c.moves) SendMouse(&touch, QEvent::MouseMove, move);
        SendMouse(&touch, QEvent::MouseButtonRelease, c.release);
        const bool released = log.names.contains("released");
        const bool outOfBound = log.names.contains("outOfBoundRelease");
        const QString got = released ? "released" : outOfBound ? "outOfBoundRelease" : "none";
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(log.names.count("dragWidget"), c.moves.size());
        EXPECT_EQ(log.names.last(), "dragEnd");
    }
}

// A lift is a tap only where the finger came down and while that widget
// shows: Qt hands the release to the widget under the finger once the
// pressed one is gone, and a widget hidden under the finger has gone too.
TEST_F(HandlerTest, ALiftIsATapOnlyOnTheShownWidgetThatTookThePress) {
    {
        SCOPED_TRACE("a release without its press");
        SignalLog log(&touch);
        SendMouse(&touch, QEvent::MouseButtonRelease, QPoint(10, 10));
        EXPECT_FALSE(log.names.contains("released"));
        EXPECT_FALSE(log.names.contains("dragEnd"));
    }
    for (bool hideScreen : {false, true}) {
        SCOPED_TRACE(hideScreen ? "its screen hidden while pressed" : "hidden while pressed");
        touch.handlers.setOutOfBoundReleaseEnabled(true);
        SignalLog log(&touch);
        SendMouse(&touch, QEvent::MouseButtonPress, QPoint(10, 10));
        (hideScreen ? static_cast<QWidget&>(screen) : touch).hide();
        SendMouse(&touch, QEvent::MouseButtonRelease, QPoint(10, 10));
        EXPECT_FALSE(log.names.contains("released"));
        EXPECT_FALSE(log.names.contains("outOfBoundRelease"));
        EXPECT_EQ(log.names.last(), "dragEnd");
        screen.show();
        touch.show();
        log.names.clear();
        SendMouse(&touch, QEvent::MouseButtonPress, QPoint(10, 10));
        SendMouse(&touch, QEvent::MouseButtonRelease, QPoint(10, 10));
        EXPECT_TRUE(log.names.contains("released")) << "shown again, it takes taps";
    }
}

// The test clock: the press reads `base`, the first tick base + limit (not
// beyond it), every later read base + limit + 1.
std::atomic<int> gClockReads{0};
constexpr qint64 kBase = 0x1FFFFFFF0LL;  // the low 32 bits wrap between press and tick
constexpr int kLimit = 20;
qint64 StepClock() {
    const int read = ++gClockReads;
    return read == 1 ? kBase : read == 2 ? kBase + kLimit : kBase + kLimit + 1;
}

class LongPressTest : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        gClockReads = 0;
        PressEventHandler::setClock(&StepClock);
        touch.handlers.setPressHandler(true, kLimit);
    }
    void TearDown() override { PressEventHandler::setClock(nullptr); }
};

TEST_F(LongPressTest, FiresOnlyOnceTheTimeIsExceeded) {
    SignalLog log(&touch);
    int readsAtLongPress = 0;
    QObject::connect(&touch, &Widget::longPress, [&] { readsAtLongPress = gClockReads; });
    SendMouse(&touch, QEvent::MouseButtonPress, QPoint(5, 5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.names.contains("dragBegin"); }));
    EXPECT_EQ(readsAtLongPress, 3);  // the tick at exactly the limit did not fire
    EXPECT_EQ(log.names.mid(3), (QStringList{"longPress", "dragBegin"}));
    auto* press = static_cast<PressEventHandler*>(dynamic_cast<QObject*>(touch.handlers.pressHandler()));
    EXPECT_FALSE(press->timing());
}

TEST_F(LongPressTest, NothingWhenFocusWasTakenAway) {
    SignalLog log(&touch);
    SendMouse(&touch, QEvent::MouseButtonPress, QPoint(5, 5));
    touch.setFocused(false);
    auto* press = static_cast<PressEventHandler*>(dynamic_cast<QObject*>(touch.handlers.pressHandler()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !press->timing(); }));
    EXPECT_FALSE(log.names.contains("longPress"));
    EXPECT_FALSE(log.names.contains("dragBegin"));
}

TEST_F(HandlerTest, HandlersAnswerTheInterfaceCast) {
    QObject* press = dynamic_cast<QObject*>(touch.handlers.pressHandler());
    EXPECT_NE(press->qt_metacast("IMouseEventHandler"), nullptr);
    EXPECT_STREQ(press->metaObject()->className(), "vz_widgets::PressEventHandler");
}

TEST_F(HandlerTest, MoveBeforeTheActivationLagCancelsTheDrag) {
    touch.handlers.setDragHandler(true, false, QRect(), "XY", 0);
    SignalLog log(&touch);
    SendMouse(&touch, QEvent::MouseButtonPress, QPoint(25, 25));
    SendMouse(&touch, QEvent::MouseMove, QPoint(30, 25));  // before the timer could run
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(log.names.contains("dragBegin"));
    SendMouse(&touch, QEvent::MouseButtonRelease, QPoint(30, 25));
    EXPECT_EQ(log.names.count("dragEnd"), 1);  // the release handler's only
    EXPECT_EQ(touch.pos(), QPoint(100, 100));
}

TEST_F(HandlerTest, BoundedXyDragWaitsThenLocksToOneAxis) {
    touch.handlers.setDragHandler(true, true, QRect(0, 0, 400, 400), "XY", 0);
    DragEventHandler* drag = touch.handlers.dragHandler();
    ASSERT_TRUE(drag->bounded());
    EXPECT_EQ(drag->direction(), "xy");
    SignalLog log(&touch);
    SendMouse(&touch, QEvent::MouseButtonPress, QPoint(25, 25));
    ASSERT_TRUE(QTest::qWaitFor([&] { return drag->active(); }));
    EXPECT_EQ(log.names.count("dragBegin"), 1);

    // The widget's top-left would follow the finger minus (24, 24); small
    // moves within 10 px of the frame keep it where it is.
    SendMouse(&touch, QEvent::MouseMove, QPoint(40, 30));
    EXPECT_EQ(touch.pos(), QPoint(100, 100));
    // The top-left would be at 160: beyond the frame's right edge (149) + 10.
    SendMouse(&touch, QEvent::MouseMove, QPoint(84, 30));
    EXPECT_EQ(touch.pos(), QPoint(100, 100));
    EXPECT_EQ(drag->direction(), "x");
    SendMouse(&touch, QEvent::MouseMove, QPoint(84, 60));  // now along x only
    EXPECT_EQ(touch.pos(), QPoint(160, 100));
    SendMouse(&touch, QEvent::MouseButtonRelease, QPoint(25, 60));
    EXPECT_EQ(touch.pos(), QPoint(161, 100));  // the finger at 185 minus 24, x only
    EXPECT_EQ(drag->direction(), "xy");
    EXPECT_FALSE(touch.focus());
}

TEST_F(HandlerTest, BoundedDragStaysInsideTheArea) {
    touch.handlers.setDragHandler(true, true, QRect(50, 50, 200, 200), "free", 0);
    DragEventHandler* drag = touch.handlers.dragHandler();
    SendMouse(&touch, QEvent::MouseButtonPress, QPoint(25, 25));
    ASSERT_TRUE(QTest::qWaitFor([&] { return drag->active(); }));
    SendMouse(&touch, QEvent::MouseMove, QPoint(500, -300));
    EXPECT_EQ(touch.pos(), QPoint(200, 50));  // right edge 250 - 50, top 50
    SendMouse(&touch, QEvent::MouseButtonRelease, QPoint(25, 25));
}

TEST_F(HandlerTest, FreeDragMovesOverTheTopAncestorAndReturnsHome) {
    Widget inner(&screen);  // the touched widget sits two levels below the display
    inner.setGeometry(50, 50, 300, 300);
    inner.show();  // made after the display was shown
    TouchWidget handle(&inner);
    handle.setGeometry(10, 10, 20, 20);
    handle.handlers.setDragHandler(true, false, QRect(), "", 0);
    DragEventHandler* drag = handle.handlers.dragHandler();
    SignalLog log(&handle);

    SendMouse(&handle, QEvent::MouseButtonPress, QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return drag->active(); }));
    // Activation puts the widget's centre under the finger: (20,20) - (9,9).
    EXPECT_EQ(handle.pos(), QPoint(11, 11));
    SendMouse(&handle, QEvent::MouseMove, QPoint(30, 30));
    EXPECT_EQ(handle.parentWidget(), &display);
    EXPECT_TRUE(handle.isVisible());
    const QPoint onDisplay = handle.pos();
    SendMouse(&handle, QEvent::MouseButtonRelease, QPoint(10, 10));
    EXPECT_EQ(handle.parentWidget(), &inner);
    EXPECT_TRUE(handle.isVisible());
    // Released at (10, 10) of the widget: (92, 92) on the display, (42, 42) in
    // its home parent, minus the centre offset (9, 9).
    EXPECT_EQ(onDisplay, QPoint(82, 82));
    EXPECT_EQ(handle.pos(), QPoint(33, 33));
    EXPECT_EQ(log.names.count("dragBegin"), 1);
    EXPECT_GE(log.names.count("dragWidget"), 1);
    EXPECT_EQ(log.names.count("dragEnd"), 2);  // release handler and drag handler
}

}  // namespace

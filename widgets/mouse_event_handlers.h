#pragma once
// Pluggable mouse handlers that turn Qt mouse events into the touch signals
// of core_widget::Widget. A touchable widget forwards every press, move and
// release to its press handler, then its release handler, then its drag
// handler when it has one (MouseHandlerSet below keeps the three); the
// handlers emit the signals, the widget itself accepts or ignores nothing.

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QtGlobal>
#include <memory>

class QMouseEvent;
class QTimerEvent;
class QWidget;

namespace core_widget {
class Widget;
}

namespace vz_widgets {

class DisplayWidget;

class IMouseEventHandler {
public:
    virtual ~IMouseEventHandler() = default;
    virtual void mousePressEvent(QMouseEvent*) {}
    virtual void mouseMoveEvent(QMouseEvent*) {}
    virtual void mouseReleaseEvent(QMouseEvent*) {}
    virtual void setDragDirection(const QString&) {}
    virtual void setOutOfBoundReleaseEnabled(bool) {}
    virtual void setIgnoreTouchMovement(bool) {}
};

// The finger position in the coordinates of the widget's current parent.
QPoint TouchPoint(const QWidget* widget, const QMouseEvent* event);

}  // namespace vz_widgets

Q_DECLARE_INTERFACE(vz_widgets::IMouseEventHandler, "IMouseEventHandler")

namespace vz_widgets {

// Focus and pressed() on press; with long press enabled, longPress() and
// dragBegin() once the press has lasted strictly longer than the long-press
// time, while the widget still has focus.
class PressEventHandler : public QObject, public IMouseEventHandler {
    Q_OBJECT
    Q_INTERFACES(vz_widgets::IMouseEventHandler)

public:
    // Milliseconds since the epoch; replaceable so that tests set the time.
    using Clock = qint64 (*)();
    static void setClock(Clock clock);

    PressEventHandler(bool longPressEnabled, int longPressTime, core_widget::Widget* widget);
    ~PressEventHandler() override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    bool timing() const { return mTimerId != -1; }
    // The time a press must last to be a long one; -1 when the widget takes
    // no long press.
    int longPressTime() const { return mLongPressEnabled ? mLongPressTime : -1; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void stopTimer();

    core_widget::Widget* mWidget;
    bool mLongPressEnabled;
    int mLongPressTime;
    int mTimerId = -1;
    qint32 mPressTime = 0;
    qint32 mElapsed = 0;
};

// released() when the finger lifts without having moved beyond the drag
// threshold (or, with ignore-touch-movement, lifts inside the widget);
// otherwise outOfBoundRelease() when enabled and the finger is outside.
// A release is the end of a touch only where the touch began and while the
// widget still shows: one that Qt hands on without its press (the pressed
// widget went) or that reaches a widget hidden since the press reports
// nothing, so a tap never lands on what lay under a widget that went.
class ReleaseEventHandler : public QObject, public IMouseEventHandler {
    Q_OBJECT
    Q_INTERFACES(vz_widgets::IMouseEventHandler)

public:
    explicit ReleaseEventHandler(core_widget::Widget* widget);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void setOutOfBoundReleaseEnabled(bool enabled) override { mOutOfBoundRelease = enabled; }
    void setIgnoreTouchMovement(bool ignore) override { mIgnoreTouchMovement = ignore; }

    bool moved() const { return mMoved; }

private:
    core_widget::Widget* mWidget;
    QPoint mPressPosition;
    bool mPressed = false;
    bool mMoved = false;
    bool mOutOfBoundRelease = false;
    bool mIgnoreTouchMovement = false;
};

// After the activation lag the widget follows the finger: freely over the top
// ancestor (re-parented there for the drag), or inside a bounding area given
// in display coordinates, along "x", "y", or "xy" (which locks to one axis
// once the finger leaves the widget's frame by more than 10 px).
class DragEventHandler : public QObject, public IMouseEventHandler {
    Q_OBJECT
    Q_INTERFACES(vz_widgets::IMouseEventHandler)

public:
    DragEventHandler(bool moveWidget, bool bounded, const QRect& area, const QString& direction, int activationLag,
                     QWidget* widget);
    ~DragEventHandler() override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void setDragDirection(const QString& direction) override { mDirection = direction; }

    QString direction() const { return mDirection; }
    bool bounded() const { return mBounded; }
    // The bounding area in the coordinates of the widget's home parent.
    QRect boundingArea() const { return mArea; }
    bool active() const { return mRecord && mRecord->active; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    struct DragRecord {
        bool active = false;
        int timerId = -1;
        QPoint offset;
        QPoint start;
    };

    void boundedMove(const QMouseEvent* event);
    void emitSignal(void (core_widget::Widget::*signal)());
    void emitTouch(const QPoint& point);

    QWidget* mWidget;
    bool mMoveWidget;
    int mActivationLag;
    QWidget* mTopAncestor = nullptr;
    QWidget* mHomeParent = nullptr;
    DisplayWidget* mDisplay = nullptr;
    bool mBounded;
    QRect mArea;
    QString mDirection;
    bool mAxisChosen = false;
    std::unique_ptr<DragRecord> mRecord;
};

// The press, release and optional drag handler of one touchable widget, and
// the forwarding of its mouse events to them in that order. A touchable
// widget derives from it after core_widget::Widget and passes its mouse
// events to handlePress, handleMove and handleRelease.
class MouseHandlerSet {
public:
    explicit MouseHandlerSet(core_widget::Widget* widget);
    ~MouseHandlerSet();

    void handlePress(QMouseEvent* event);
    void handleMove(QMouseEvent* event);
    void handleRelease(QMouseEvent* event);

    // Replaces the press handler (the old one is deleted).
    void setPressHandler(bool longPressEnabled, int longPressTime);
    // Deletes the drag handler; when draggable, installs a new one with the
    // direction in lower case.
    void setDragHandler(bool draggable, bool limitToArea, const QRect& area, const QString& direction,
                        int activationLag);
    void setDragDirection(const QString& direction);
    void setIgnoreTouchMovement(bool ignore) { mRelease->setIgnoreTouchMovement(ignore); }
    void setOutOfBoundReleaseEnabled(bool enabled) { mRelease->setOutOfBoundReleaseEnabled(enabled); }

    IMouseEventHandler* pressHandler() const { return mPress.get(); }
    IMouseEventHandler* releaseHandler() const { return mRelease.get(); }
    DragEventHandler* dragHandler() const { return mDrag.get(); }

private:
    core_widget::Widget* mWidget;
    std::unique_ptr<IMouseEventHandler> mPress;
    std::unique_ptr<IMouseEventHandler> mRelease;
    std::unique_ptr<DragEventHandler> mDrag;
};

}  // namespace vz_widgets

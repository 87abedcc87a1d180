/*
 * Turns the mouse events of a widget into its press, release, long press, touch and drag signals,
 * and can move the widget along with the finger. MouseHandlerSet passes each event to the press
 * handler, then the release handler, then the drag handler if there is one. The press starts the
 * timers for the long press and the drag, and the release stops them and decides whether the touch
 * was a tap. The handlers share the widget's focused state: a press sets it, a long press requires
 * it and a release clears it. Touch points are reported in the coordinates of the widget's parent.
 */
#include "widgets/mouse_event_handlers.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QTimerEvent>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "widgets/core_widget.h"
#include "widgets/display_widget.h"
#include "widgets/resource_manager.h"

namespace vz_widgets {

namespace {

qint64 SystemClock() { return QDateTime::currentMSecsSinceEpoch(); }

// All press handlers read this one clock. It is never null, because setClock() puts SystemClock
// back when given a null clock.
PressEventHandler::Clock gClock = &SystemClock;

// The low 32 bits of the clock, as the press handler measures time.
qint32 Now32() { return static_cast<qint32>(static_cast<quint32>(gClock() & 0xFFFFFFFF)); }

// Neither the widget nor a parent below its display is hidden: what the
// display draws. The display itself may be off screen (a host tab not in
// front, offscreen drivers, a test's widget) and still take touches.
bool ShownOnItsDisplay(const QWidget* widget) {
    // isHidden() is asked of each widget in turn because isVisible() would also be false when only
    // the display or its window is off screen.
    for (; widget != nullptr && !widget->isWindow() && qobject_cast<const DisplayWidget*>(widget) == nullptr;
         widget = widget->parentWidget())
        if (widget->isHidden()) return false;
    return true;
}

// Whether the widget lies in a display drawn through a graphics proxy (the
// host's scaled page).
bool InScaledPage(const QWidget* widget) { return widget->window()->graphicsProxyWidget() != nullptr; }

}  // namespace

// Parent coordinates are what QWidget::move() expects, and they stay steady while the widget
// itself moves under the finger. A touch at (5, 5) in a widget placed at (100, 50) gives (105,
// 55).
QPoint TouchPoint(const QWidget* widget, const QMouseEvent* event) {
    return widget->mapToParent(widget->mapFromGlobal(event->globalPos()));
}

// ---- press ----

void PressEventHandler::setClock(Clock clock) { gClock = clock ? clock : &SystemClock; }

// Has no QObject parent, as MouseHandlerSet owns the handler through a unique_ptr. The widget is
// only referenced and must outlive it.
PressEventHandler::PressEventHandler(bool longPressEnabled, int longPressTime, core_widget::Widget* widget)
    : QObject(nullptr), mWidget(widget), mLongPressEnabled(longPressEnabled), mLongPressTime(longPressTime) {}

PressEventHandler::~PressEventHandler() = default;

void PressEventHandler::mousePressEvent(QMouseEvent* event) {
    mWidget->setFocused(true);
    emit mWidget->pressed();
    if (mLongPressEnabled) {
        mPressTime = Now32();
        stopTimer();  // a press without a release in between starts afresh
        mTimerId = startTimer(mLongPressTime, Qt::CoarseTimer);
    }
    emit mWidget->touchCoords(TouchPoint(mWidget, event));
}

// The timer repeats until the measured time is strictly above the limit. Coarse timers may fire
// early: with a limit of 1000, a tick at 990 ms is passed over and the next one reports the long
// press.
void PressEventHandler::timerEvent(QTimerEvent* event) {
    if (event->timerId() != mTimerId) return;
    // Unsigned subtraction keeps the result right when the 32-bit time wraps: a press at
    // 0x7FFFFFF0 and a tick at 0x80000010 give 32 ms.
    mElapsed = static_cast<qint32>(static_cast<quint32>(Now32()) - static_cast<quint32>(mPressTime));
    if (mElapsed <= mLongPressTime) return;
    // If the widget has lost its focus meanwhile, the press ends silently. The timer stops in both
    // cases, so a press reports at most one long press.
    if (mWidget->focus()) {
        emit mWidget->longPress();
        emit mWidget->dragBegin();
    }
    stopTimer();
}

void PressEventHandler::mouseReleaseEvent(QMouseEvent*) { stopTimer(); }

// Can be called at any time: -1 means no timer runs, and resetting the id keeps a timer from being
// killed twice.
void PressEventHandler::stopTimer() {
    if (mTimerId == -1) return;
    killTimer(mTimerId);
    mTimerId = -1;
}

// ---- release ----

ReleaseEventHandler::ReleaseEventHandler(core_widget::Widget* widget) : QObject(nullptr), mWidget(widget) {}

void ReleaseEventHandler::mousePressEvent(QMouseEvent* event) {
    mPressed = true;
    mMoved = false;
    mPressPosition = event->pos();
}

void ReleaseEventHandler::mouseMoveEvent(QMouseEvent* event) {
    const int threshold = mWidget->resourceManager()->dragThreshold();
    const QPoint position = event->pos();
    // Judged anew on each move, so a finger that comes back counts as unmoved again: with a
    // threshold of 10, 25 pixels away is a move, and a return to 4 pixels is not.
    mMoved = std::abs(position.x() - mPressPosition.x()) > threshold ||
             std::abs(position.y() - mPressPosition.y()) > threshold;
    emit mWidget->touchCoords(TouchPoint(mWidget, event));
    emit mWidget->dragWidget();
}

void ReleaseEventHandler::mouseReleaseEvent(QMouseEvent* event) {
    mWidget->setFocused(false);
    // A release without a press before it only clears the focus. The exchange also uses up the
    // press, so a second release sends nothing.
    if (!std::exchange(mPressed, false)) return;
    const bool shown = ShownOnItsDisplay(mWidget);
    const bool insideWidget = QRect(0, 0, mWidget->width(), mWidget->height()).contains(event->pos());
    // An unmoved touch counts as a tap. A moved one does only if movement is ignored and it ends
    // inside the widget. Otherwise, ending outside can send outOfBoundRelease: for a widget 100
    // wide, a moved touch released at x = 120 does so if that option is on. touchCoords and
    // dragEnd follow in each case.
    const bool inside = !mMoved || (mIgnoreTouchMovement && insideWidget);
    if (shown && inside)
        emit mWidget->released();
    else if (shown && mOutOfBoundRelease && !insideWidget)
        emit mWidget->outOfBoundRelease();
    emit mWidget->touchCoords(TouchPoint(mWidget, event));
    emit mWidget->dragEnd();
}

// ---- drag ----

DragEventHandler::DragEventHandler(bool moveWidget, bool bounded, const QRect& area, const QString& direction,
                                   int activationLag, QWidget* widget)
    : QObject(widget),
      mWidget(widget),
      mMoveWidget(moveWidget),
      mActivationLag(activationLag),
      mBounded(bounded),
      mArea(area),
      mDirection(direction) {
    // The original parent is remembered because an unbounded drag lifts the widget out of it and
    // the release puts it back. The walk upwards does not stop at the first match, so it ends with
    // the topmost ancestor and the outermost display.
    mHomeParent = widget->parentWidget();
    for (QWidget* ancestor = mHomeParent ? mHomeParent->parentWidget() : nullptr; ancestor;
         ancestor = ancestor->parentWidget()) {
        mTopAncestor = ancestor;
        if (auto* display = qobject_cast<DisplayWidget*>(ancestor)) mDisplay = display;
    }
    // The area comes in display coordinates and is converted to those of the parent, in which
    // boundedMove() works: with the parent at (40, 30) in the display, a corner at (100, 50)
    // becomes (60, 20). Without a valid area, a display or a parent, the drag is unbounded.
    if (mBounded) {
        if (mArea.isValid() && mDisplay && mHomeParent)
            mArea.moveTopLeft(mHomeParent->mapFrom(mDisplay, mArea.topLeft()));
        else
            mBounded = false;
    }
}

DragEventHandler::~DragEventHandler() = default;

// The handler accepts a plain QWidget, which lacks these signals; for such a widget nothing is
// sent.
void DragEventHandler::emitSignal(void (core_widget::Widget::*signal)()) {
    if (auto* widget = qobject_cast<core_widget::Widget*>(mWidget)) (widget->*signal)();
}

void DragEventHandler::emitTouch(const QPoint& point) {
    if (auto* widget = qobject_cast<core_widget::Widget*>(mWidget)) emit widget->touchCoords(point);
}

// Only prepares a drag, which begins when the activation timer fires. A timer left from an earlier
// press is killed before its record is replaced, as its id would be lost.
void DragEventHandler::mousePressEvent(QMouseEvent* event) {
    if (mRecord && mRecord->timerId != -1) killTimer(mRecord->timerId);
    mRecord = std::make_unique<DragRecord>();
    mRecord->timerId = startTimer(mActivationLag, Qt::CoarseTimer);
    const QPoint touch = TouchPoint(mWidget, event);
    if (mMoveWidget) {
        const QRect frame = mWidget->frameGeometry();
        // Leads from the centre of the frame to its top left corner, so the finger holds the
        // widget by its middle. A frame of 100 by 40 gives (-49, -19), and a touch at (200, 100)
        // starts the widget at (151, 81).
        mRecord->offset = frame.topLeft() - frame.center();
        mRecord->start = touch + frame.topLeft() - frame.center();
    }
    emitTouch(touch);
    event->ignore();
}

// The finger has rested for the activation lag, so the drag begins. An unbounded widget jumps
// under the finger now, while a bounded one waits for the next move.
void DragEventHandler::timerEvent(QTimerEvent* event) {
    if (!mRecord || event->timerId() != mRecord->timerId) return;
    mRecord->active = true;
    if (mMoveWidget && !mBounded) mWidget->move(mRecord->start);
    killTimer(mRecord->timerId);
    mRecord->timerId = -1;
    emitSignal(&core_widget::Widget::dragBegin);
    // The pressed widget keeps the finger until the release, wherever it
    // moves; in a display the host shows scaled, the page's proxy keeps it
    // so (a grab there would take the window's events at the display's
    // unscaled coordinates).
    if (!InScaledPage(mWidget)) mWidget->grabMouse();
}

void DragEventHandler::boundedMove(const QMouseEvent* event) {
    const QPoint touch = TouchPoint(mWidget, event);
    const QPoint offset = mRecord->offset;
    const int w = mWidget->width();
    const int h = mWidget->height();
    // Keeps the whole widget inside the area: with an area from 0 to 300 and a width of 100, x
    // stays between 0 and 200. If the widget is larger than the area, the outer max wins and it
    // sits at the area's left or top edge.
    const int x = std::max(mArea.x(), std::min(mArea.x() + mArea.width() - w, touch.x() + offset.x()));
    const int y = std::max(mArea.y(), std::min(mArea.y() + mArea.height() - h, touch.y() + offset.y()));
    const QRect frame = mWidget->frameGeometry();
    if (mDirection == QLatin1String("x")) {
        mWidget->move(x, mWidget->y());
    } else if (mDirection == QLatin1String("y")) {
        mWidget->move(mWidget->x(), y);
    } else if (mDirection == QLatin1String("xy")) {
        // The widget stays put until its target leaves the frame by more than 10 pixels, with x
        // checked first. That axis then holds for the rest of the drag, and the release restores
        // "xy". A direction other than these three moves the widget both ways.
        if (x < frame.left() - 10 || x > frame.right() + 10)
            mDirection = QStringLiteral("x");
        else if (y < frame.top() - 10 || y > frame.bottom() + 10)
            mDirection = QStringLiteral("y");
        mAxisChosen = true;
    } else {
        mWidget->move(x, y);
    }
}

void DragEventHandler::mouseMoveEvent(QMouseEvent* event) {
    if (!mRecord) {
        event->ignore();
        return;
    }
    // Moving before the lag has passed cancels the drag for this touch. The record stays inactive,
    // so later moves are ignored too.
    if (!mRecord->active) {
        if (mRecord->timerId != -1) killTimer(mRecord->timerId);
        mRecord->timerId = -1;
        event->ignore();
        return;
    }
    if (mMoveWidget) {
        if (mBounded) {
            boundedMove(event);
        } else {
            // Lifted out onto its top ancestor as it stands now: the host
            // may have moved the display into a scaled page since.
            if (mHomeParent && mWidget->parentWidget() == mHomeParent) mTopAncestor = mHomeParent->window();
            // Must precede the move, since TouchPoint() and move() both use the current parent's
            // coordinates. setParent() also hides the widget, which is why show() follows.
            if (mTopAncestor && mWidget->parentWidget() != mTopAncestor) mWidget->setParent(mTopAncestor);
            mWidget->move(TouchPoint(mWidget, event) + mRecord->offset);
        }
        mWidget->show();
    }
    event->accept();
    emitTouch(TouchPoint(mWidget, event));
    emitSignal(&core_widget::Widget::dragWidget);
}

void DragEventHandler::mouseReleaseEvent(QMouseEvent* event) {
    if (mRecord && mRecord->active) {
        if (mMoveWidget) {
            if (mBounded) {
                boundedMove(event);
                if (mAxisChosen) {
                    mDirection = QStringLiteral("xy");
                    mAxisChosen = false;
                }
            } else {
                // Back to the original parent first, so that the final position is computed in its
                // coordinates.
                if (mHomeParent && mWidget->parentWidget() != mHomeParent) mWidget->setParent(mHomeParent);
                mWidget->move(TouchPoint(mWidget, event) + mRecord->offset);
            }
            mWidget->show();
        }
        mRecord->active = false;
        event->accept();
        emitTouch(TouchPoint(mWidget, event));
        emitSignal(&core_widget::Widget::dragEnd);
        mWidget->releaseMouse();
    } else {
        event->ignore();
    }
    // A touch shorter than the activation lag still has its timer running here. Killing it keeps a
    // drag from starting after the finger has left.
    if (mRecord && mRecord->timerId != -1) killTimer(mRecord->timerId);
    if (auto* widget = qobject_cast<core_widget::Widget*>(mWidget)) widget->setFocused(false);
    mRecord.reset();
}

// ---- the set of one widget ----

MouseHandlerSet::MouseHandlerSet(core_widget::Widget* widget)
    : mWidget(widget),
      mPress(std::make_unique<PressEventHandler>(false, 0, widget)),
      mRelease(std::make_unique<ReleaseEventHandler>(widget)) {}

MouseHandlerSet::~MouseHandlerSet() = default;

// The order matters to receivers: the widget has its focus and has sent pressed before the drag
// handler sees the event.
void MouseHandlerSet::handlePress(QMouseEvent* event) {
    mPress->mousePressEvent(event);
    mRelease->mousePressEvent(event);
    if (mDrag) mDrag->mousePressEvent(event);
}

void MouseHandlerSet::handleMove(QMouseEvent* event) {
    mPress->mouseMoveEvent(event);
    mRelease->mouseMoveEvent(event);
    if (mDrag) mDrag->mouseMoveEvent(event);
}

// The press handler goes first, so its long-press timer is stopped before the release signals are
// sent.
void MouseHandlerSet::handleRelease(QMouseEvent* event) {
    mPress->mouseReleaseEvent(event);
    mRelease->mouseReleaseEvent(event);
    if (mDrag) mDrag->mouseReleaseEvent(event);
}

// Replacing the handler destroys the old one together with its running timer, so a pending long
// press is dropped.
void MouseHandlerSet::setPressHandler(bool longPressEnabled, int longPressTime) {
    mPress = std::make_unique<PressEventHandler>(longPressEnabled, longPressTime, mWidget);
}

void MouseHandlerSet::setDragHandler(bool draggable, bool limitToArea, const QRect& area, const QString& direction,
                                     int activationLag) {
    // Removed first, so that draggable = false simply leaves the widget without a drag handler.
    // The direction is put in lower case because boundedMove() compares it with "x", "y" and "xy"
    // exactly.
    mDrag.reset();
    if (draggable)
        mDrag = std::make_unique<DragEventHandler>(true, limitToArea, area, direction.toLower(), activationLag,
                                                   mWidget);
}

// Without a drag handler the direction is dropped, not kept for one created later.
void MouseHandlerSet::setDragDirection(const QString& direction) {
    if (mDrag) mDrag->setDragDirection(direction);
}

}  // namespace vz_widgets

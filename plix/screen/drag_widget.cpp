/*
 * Reads and writes widget positions through the renderer and runs the stepped move on top of that.
 * moveTo shows the first step itself and appends a callback to the shared timer; each tick then
 * asks the animation for the next point until the steps run out. The callback works on the drag
 * widget's own state by address, so the binding has to be released before a new move or the end of
 * the object.
 */
#include "plix/screen/drag_widget.h"

#include "app/log.h"
#include "plix/screen/rhmi_api.h"

namespace plix {

namespace {

// Not owned. A move copies the pointer when it starts, so a change here affects later moves only.
DragWidget::TimerBindable* gDragTimerBindable = nullptr;

const Logger& DragLog() {
    static const Logger logger("DragWidget");
    return logger;
}

}  // namespace

// --- Widget handle -----------------------------------------------------------------

Point VzXmlWidget::getWidgetPos() const {
    std::int16_t x = 0;
    std::int16_t y = 0;
    RhmiApi* api = GetRhmiApi(false);
    const int result = api->getWidgetPos(widgetName.c_str(), &x, &y, nullptr, nullptr);
    api->inspectResult(result, "getWidgetPos", "Failed");
    if (result != 0) {
        return Point{};
    }
    return Point{x, y};
}

void VzXmlWidget::setWidgetPos(const Point& position) const {
    RhmiApi* api = GetRhmiApi(false);
    api->inspectResult(api->setWidgetPos(widgetName.c_str(), static_cast<std::int16_t>(position.x),
                                         static_cast<std::int16_t>(position.y)),
                       "setWidgetPos", "Failed");
}

Point VzXmlWidget::getTouchCoords() const {
    int x = 0;
    int y = 0;
    RhmiApi* api = GetRhmiApi(false);
    const int result = api->getTouchCoords(&x, &y);
    api->inspectResult(result, "getTouchCoords", "Failed");
    if (result != 0) {
        return Point{};
    }
    return Point{x, y};
}

// --- Linear move ---------------------------------------------------------------------

Point LinearAnimation::pointAt(int step) const {
    // Tested first so that the last step makes up for the truncation: from 0 to 100 in 35 steps
    // each step adds 100 / 35 = 2, step 33 is at 66 and step 34 lands on 100.
    if (step == steps - 1) {
        return to;
    }
    if (steps == 0) {
        return from;  // no steps: nothing to divide into
    }
    // Subtracting in 64 bits keeps coordinates that lie far apart from overflowing.
    const std::int64_t stepX = (static_cast<std::int64_t>(to.x) - from.x) / steps;
    const std::int64_t stepY = (static_cast<std::int64_t>(to.y) - from.y) / steps;
    return Point{static_cast<std::int32_t>(from.x + step * stepX), static_cast<std::int32_t>(from.y + step * stepY)};
}

// --- Drag widget ---------------------------------------------------------------------

DragWidget::DragWidget(const std::string& widgetName) : VzXmlWidget(widgetName) { mState.animation = &mLinear; }

DragWidget::DragWidget(const char* widgetName) : VzXmlWidget(widgetName) { mState.animation = &mLinear; }

// The tick callback holds the address of mState, so it must be off the timer before the object
// goes.
DragWidget::~DragWidget() { releaseTimerBinding(); }

void DragWidget::setTimerBindable(TimerBindable* timer) { gDragTimerBindable = timer; }

void DragWidget::applyPosition(const Point& position) const { setWidgetPos(position); }

void DragWidget::moveTo(const Point& target) {
    // A move still running would keep its tick callback bound to this widget.
    releaseTimerBinding();

    // The start is read from the renderer, so a move that interrupts another goes on from the step
    // last shown.
    mLinear.from = getWidgetPos();
    mLinear.to = target;
    mLinear.steps = kMoveSteps;

    TimerBindable* timer = gDragTimerBindable;
    // Without a timer the target is stored but the widget stays where it is.
    if (timer == nullptr) {
        DragLog().log("Timer bindable not set");
        return;
    }
    // Step 0 is the start position itself, so the ticks begin at step 1.
    applyPosition(mState.animation->pointAt(0));
    mState.step = 1;

    AnimationState* state = &mState;
    const VzXmlWidget handle(widgetName);
    mState.bindingHandle = timer->callBacks.append([state, timer, handle]() {
        if (state->step >= state->animation->stepCount()) {
            return;
        }
        // The same call as applyPosition.
        handle.setWidgetPos(state->animation->pointAt(state->step));
        ++state->step;
        // Steps 1 to 34 take 34 ticks; the counter is then 35 and the callback takes itself off
        // the timer.
        if (state->step == state->animation->stepCount()) {
            timer->unbind(state->bindingHandle);
            state->bindingHandle = nullptr;
        }
    });
    timer->onBind(mState.bindingHandle);
    // Keeps the timer this move was bound to, even if setTimerBindable has since installed
    // another.
    mState.unbind = [state, timer]() {
        timer->unbind(state->bindingHandle);
        state->bindingHandle = nullptr;
    };
}

void DragWidget::releaseTimerBinding() {
    if (mState.unbind) {
        mState.unbind();
    }
    // Cleared so that a second release does nothing.
    mState.unbind = nullptr;
}

void DragWidget::start() { DragLog().log("start"); }

void DragWidget::update() { DragLog().log("update"); }

}  // namespace plix

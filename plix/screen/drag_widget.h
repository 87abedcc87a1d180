#pragma once
// Moving renderer widgets from screen logic: a handle on one widget by name,
// a straight move in a fixed number of steps, and the drag widget that glides
// its widget to a target point one step per tick of the process-wide timer
// item (the application's 20 ms tick counter).
//
// UI thread only: the ticks run where the timer item is set.

#include <cstdint>
#include <functional>
#include <string>

#include "plix/binding/bindable.h"

namespace plix {

// A position in screen pixels.
struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const Point& other) const { return x == other.x && y == other.y; }
    bool operator!=(const Point& other) const { return !(*this == other); }
};

// One renderer widget, known by name. The renderer carries positions as
// 16-bit values: they are widened when read and cut to 16 bits when written.
class VzXmlWidget {
public:
    explicit VzXmlWidget(std::string widgetName) : widgetName(std::move(widgetName)) {}
    explicit VzXmlWidget(const char* widgetName) : widgetName(widgetName != nullptr ? widgetName : "") {}
    virtual ~VzXmlWidget() = default;

    // (0, 0) when the query fails.
    Point getWidgetPos() const;
    void setWidgetPos(const Point& position) const;
    // The last touch on the display; (0, 0) when the query fails.
    Point getTouchCoords() const;

    std::string widgetName;
};

class IAnimation {
public:
    virtual ~IAnimation() = default;
    virtual int stepCount() const = 0;
    virtual Point pointAt(int step) const = 0;
};

// A straight move: every step but the last advances by the same truncated
// amount; the last lands on the target.
class LinearAnimation : public IAnimation {
public:
    int stepCount() const override { return steps; }
    Point pointAt(int step) const override;

    Point from;
    Point to;
    std::int32_t steps = 0;
};

class DragWidget : public VzXmlWidget {
public:
    using TimerBindable = Bindable<int>;

    // What a running move needs on each tick.
    struct AnimationState {
        IAnimation* animation = nullptr;
        std::int32_t step = 0;  // the next step to show
        TimerBindable::Handle bindingHandle = nullptr;
        std::function<void()> unbind;
    };

    explicit DragWidget(const std::string& widgetName);
    explicit DragWidget(const char* widgetName);
    ~DragWidget() override;

    DragWidget(const DragWidget&) = delete;
    DragWidget& operator=(const DragWidget&) = delete;

    // Glides the widget from where it is to the target in 35 steps, the first
    // at once and one more on every tick. A move still running is released
    // first.
    void moveTo(const Point& target);
    // Stops a running move; the widget stays where its last step put it.
    void releaseTimerBinding();
    void start();
    void update();

    // The timer item that drives every move; null clears it.
    static void setTimerBindable(TimerBindable* timer);

    static constexpr std::int32_t kMoveSteps = 35;

private:
    void applyPosition(const Point& position) const;

    LinearAnimation mLinear;
    AnimationState mState;
};

}  // namespace plix

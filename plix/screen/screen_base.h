#pragma once
// The base of hand-written screen logic. It takes the screen's share of the
// renderer's event traffic: user input, list events, scroll paging and
// progress-bar changes for a screen id reach every ScreenBase registered
// under that id through the virtual handlers below. The default handlers
// pass what they receive on to two process-wide hooks: the numeric event
// hook (connected to the statechart model at start-up) and the named event
// hook. Events that no screen base takes go straight to the hooks.
//
// UI thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "plix/screen/bindable_logic.h"

namespace plix {

// The numeric event hook: screens raise statechart events through it. Empty
// until the start-up sets it.
extern std::function<void(const int&)> ScreenEventHook;
// The named event hook; empty unless someone sets it, and then named events
// are dropped.
extern std::function<void(const std::string&)> ScreenNamedEventHook;

// Replaces the numeric event hook.
void SetScreenEventHook(std::function<void(const int&)> hook);

// Sees every screen logic that the dispatch of an input (a user input, a list
// or progress-bar event, a scroll page) reaches, with the screen id and
// whether the logic's screen was shown; null removes it. Main thread only,
// like the dispatch; the screen debugging and the tests watch it.
void SetInputTakerObserver(std::function<void(const std::string& screenId, bool shown)> observer);

// Passes the id to the numeric event hook when one is set.
void SendEvent(int eventId);
// Passes "<name>(<value>)" to the named event hook when one is set.
void SendNamedEvent(const std::string& name, int value);
void SendNamedEvent(const std::string& name, const std::string& value);

class ScreenBase : public BindableScreenLogic {
public:
    // The value animation of one widget of the screen.
    class Animation;

    // Registers under the id; a second screen base of the same id (or an
    // empty id) logs "Error: Duplicate ScreenBase ID" and is built anyway.
    explicit ScreenBase(const std::string& screenId);
    // A part of a screen's logic that serves the screen beside it, under the
    // same id on purpose (the tile grid of a controls home and its pages):
    // it registers as any screen base does, and is neither checked against
    // the screen bases' ids nor added to them, so that it is no duplicate of
    // the screen's logic and the screen's logic none of it.
    struct PartOfScreen {};
    ScreenBase(const std::string& screenId, PartOfScreen);
    ~ScreenBase() override;

    void onScreenShowAnimationCompleted() override;
    // Both stop the screen's value animations.
    void onScreenHideAnimationCompleted() override;
    void onScreenHideAuxiliary() override;
    bool acceptsEventsWhenHidden() override;

    virtual bool reservedPredicateA();
    virtual bool reservedPredicateB();
    // The handlers marked "if enabled" return at once when this answers false.
    virtual bool isEventHandlingEnabled();
    // If enabled: the numeric event hook with the id.
    virtual void onEvent(const std::string& widget, int eventId);
    // If enabled: the named event of the first value, or the plain name
    // without a value.
    virtual void onEvent(const std::string& widget, const std::string& eventName, const std::vector<int>& values);
    virtual void onEvent(const std::string& widget, const std::string& eventName,
                         const std::vector<std::string>& values);
    // If enabled: the named event hook with the name.
    virtual void onEvent(const std::string& widget, const std::string& eventName);
    // If enabled: sets the widget's progress bar to the value.
    virtual void onProgressEvent(const std::string& widget, int value);
    virtual void onProgressReleaseEvent(const std::string& widget, int value);
    virtual void onCustomWidgetCallback(const char* animationName, double value);
    virtual void onScrollPage(int currentPage, int pageCount);
    virtual void onProgressbarAnimationComplete(const char* widget);
    // Sends the named event of (text, row), then logs.
    virtual void onListRowEvent(const std::string& listName, int row, const std::string& text);
    virtual void onListRowFocusEvent(const std::string& listName, int row);
    virtual void onListDataUpdateEvent(const std::string& listName, int startingIndex, int count);
    // Sends the named event of (event name, row), then logs.
    virtual void onListRowElementEvent(const std::string& listName, int row, const std::string& elementId,
                                       const std::string& eventName);
    virtual void onListInitialRowIndexEvent(const std::string& listName, int rowIndex);
    virtual void onListRowDragEvent(const std::string& listName, int oldRowIndex, int newRowIndex);
    virtual void onDragEventBegin(const std::string& widget);
    virtual void onDragEvent(const std::string& widget);
    virtual void onDragEventEnd(const std::string& widget);
    virtual void onListRowSwipeEvent(const std::string& listName, int oldRowIndex, int newRowIndex);

    // User input of a screen: to every screen base of the id that is shown
    // or takes input while hidden, else to the hooks; each is counted for
    // the screen (plix::ScreenInputCount).
    static void dispatchUserInput(const char* screenId, const char* widget, const std::string& eventName);
    static void dispatchUserInput(const char* screenId, const char* widget, const std::string& eventName,
                                  const std::string& value);

    // Runs `handler` with `args` on every shown screen base of the id; true
    // when one took it. A row event (onListRowEvent) or row element event
    // (onListRowElementEvent) that none took passes its text or event name
    // to the named event hook.
    template <typename... Params, typename... Args>
    static bool dispatchListEvent(const std::string& screenId, void (ScreenBase::*handler)(Params...),
                                  const Args&... args);

    // The screen's value animation of the widget, made on the first request;
    // later requests return it with the range and kind first given. Kind 1
    // drives a progress bar, any other kind an animation frame.
    std::shared_ptr<Animation> getAnimation(const std::string& widgetName,
                                            std::pair<std::int32_t, std::int32_t> range, std::int32_t kind);
    // Lists the screen's animation of that widget as running under a new run
    // id; an animation the screen does not hold is left alone.
    void startAnimation(const Animation& animation);
    // Stops every running value animation of this screen.
    void stopAnimations();
    // The animations that have steps, in the order they started.
    static std::vector<std::shared_ptr<Animation>>& runningAnimations();
    // Takes every running entry of the run id out; false when there was none.
    static bool removeRunningAnimation(std::int32_t runId);
    // One step of every running animation (the 20 ms tick calls it).
    static void stepAnimations();
    // The monotonic clock the steps read, in nanoseconds. Null restores the
    // steady clock; tests install their own.
    static void setAnimationClock(std::int64_t (*clock)());
    // The run id the next started animation gets; starts at 1.
    static std::int32_t nextRunId;

    bool eventsEnabled = true;
    // Widget name to its value animation.
    std::map<std::string, std::shared_ptr<Animation>> animations;

private:
    // Calls `visit` with every shown screen base of the id (or, with
    // `hiddenTakers`, also those that take input while hidden); true when
    // one was visited.
    static bool forEachTaker(const std::string& screenId, bool hiddenTakers,
                             const std::function<void(ScreenBase&)>& visit);
    static void passToNamedEventHook(const std::string& name);
};

// A widget value that runs towards targets over time, queued as steps.
class ScreenBase::Animation {
public:
    struct Step {
        bool restartPending = true;    // the next tick restarts this step's clock
        std::int32_t mode = 0;         // 0 once, 1 back and forth, 2 over and over
        std::int32_t target = 0;
        std::int32_t from = 0;
        std::int32_t to = 0;
        std::int64_t startTimeNs = 0;  // monotonic clock at the start of the current run
        std::int64_t durationMs = 0;
    };

    Animation(std::string widget, ScreenBase* ownerScreen, std::pair<std::int32_t, std::int32_t> range,
              std::int32_t animationKind)
        : widgetName(std::move(widget)),
          rangeStart(range.first),
          rangeEnd(range.second),
          owner(ownerScreen),
          kind(animationKind),
          lastPushed(range.first),
          current(range.first) {}

    std::string widgetName;
    std::int32_t rangeStart;
    std::int32_t rangeEnd;
    ScreenBase* owner;
    std::int32_t kind;  // 1 progress bar, otherwise frame animation
    std::int32_t runId = 0;
    std::int32_t lastPushed;
    std::int32_t current;
    bool forcePush = false;
    std::vector<Step> steps;  // front = the running step
    // Posted to the main loop when the last step of a run with a duration
    // ends; dropped when the animation is gone by then.
    std::function<void()> onFinished;

    // Queues a run to the target over the duration: mode 0 once, 1 back and
    // forth, 2 over and over. On an empty queue the run starts at once.
    void animateTo(std::int32_t targetValue, std::int64_t durationMs, std::int32_t mode = 0);
    void animateToEnd(std::int64_t durationMs);
    void animateToStart(std::int64_t durationMs);
    // Empties the queue and sends the value at once; `current` stays.
    void stopAt(std::int32_t value);
    // Empties the queue and queues a zero-length run to the value.
    void jumpTo(std::int32_t value);
    void clearSteps();
    // Sends one value: kind 1 to the progress bar, else as animation frame.
    static void pushValue(std::int32_t kind, const std::string& widget, std::int32_t value);
};

template <typename... Params, typename... Args>
bool ScreenBase::dispatchListEvent(const std::string& screenId, void (ScreenBase::*handler)(Params...),
                                   const Args&... args) {
    static_assert(sizeof...(Params) == sizeof...(Args), "the handler's arguments");
    const bool taken = forEachTaker(screenId, false, [&](ScreenBase& screen) { (screen.*handler)(args...); });
    if (!taken) {
        using Handler = void (ScreenBase::*)(Params...);
        if constexpr (std::is_same_v<Handler, decltype(&ScreenBase::onListRowEvent)>) {
            if (handler == &ScreenBase::onListRowEvent) {
                passToNamedEventHook(std::get<2>(std::forward_as_tuple(args...)));
            }
        } else if constexpr (std::is_same_v<Handler, decltype(&ScreenBase::onListRowElementEvent)>) {
            if (handler == &ScreenBase::onListRowElementEvent) {
                passToNamedEventHook(std::get<3>(std::forward_as_tuple(args...)));
            }
        }
    }
    return taken;
}

}  // namespace plix

/*
 * Routes renderer events for a screen id to the screen bases registered under it, and from their
 * default handlers to the two process-wide hooks. dispatchUserInput parses the text once, lets
 * forEachTaker visit the screens that are shown or accept hidden input, and goes to the hooks
 * itself when none took the event. While a hook is unset, events meant for it are dropped. The
 * code also keeps the process-wide list of running animations, which a screen must leave when it
 * hides or is destroyed, since the list shares ownership of its entries.
 */
#include "plix/screen/screen_base.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <limits>
#include <stdexcept>

#include "app/log.h"
#include "app/screen_inputs.h"
#include "plix/binding/event_ids.h"
#include "plix/screen/rhmi_api.h"

namespace plix {

std::function<void(const int&)> ScreenEventHook;
std::function<void(const std::string&)> ScreenNamedEventHook;

namespace {

std::function<void(const std::string&, bool)>& InputTakerObserver() {
    // Built on the first call and returned by reference, so SetInputTakerObserver can replace it
    // in place.
    static std::function<void(const std::string&, bool)> observer;
    return observer;
}

const Logger& ScreenBaseLog() {
    static const Logger logger("ScreenBase");
    return logger;
}

// The ids of the screen bases built so far, after 500 empty texts; only the
// duplicate check reads it.
std::vector<std::string>& KnownScreenIds() {
    static std::vector<std::string> ids(500);
    return ids;
}

std::string NamedEventText(const std::string& name, const std::string& value) { return name + "(" + value + ")"; }

// Decimal conversion of the text's leading number as std::stoi does it
// (leading blanks, a sign, the digits up to the first other character);
// false with std::stoi's reason when the text does not start with a number
// or the number does not fit in 32 bits. Event names are often words: no
// exception is raised for them.
bool ToEventNumber(const std::string& text, int& number, const char*& error) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtol sets errno on a range error but does not reset it on success, so an old ERANGE would
    // otherwise be taken for a failure of this text.
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    // No digits were consumed, as with "evG_Drag". A text like "12abc" passes and gives 12.
    if (end == begin) {
        error = "invalid stoi argument";
        return false;
    }
    // Both tests are needed because the width of long varies. With 64 bits, 3000000000 converts
    // without error and fails the int limit; with 32 bits, strtol reports ERANGE.
    if (errno == ERANGE || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        error = "stoi argument out of range";
        return false;
    }
    number = static_cast<int>(value);
    return true;
}

void LogSendEventFailure(const std::string& eventName, const char* reason) {
    ScreenBaseLog().log("sendEvent", "for", eventName, reason);
}

// The cast prints the row as unsigned: 3 gives "3", but -1 gives "4294967295".
std::string RowText(int row) { return std::to_string(static_cast<std::uint32_t>(row)); }

}  // namespace

void SetScreenEventHook(std::function<void(const int&)> hook) { ScreenEventHook = std::move(hook); }

void SetInputTakerObserver(std::function<void(const std::string& screenId, bool shown)> observer) {
    InputTakerObserver() = std::move(observer);
}

void SendEvent(int eventId) {
    // Calling an empty std::function throws std::bad_function_call, so the hook is tested first.
    if (ScreenEventHook) {
        ScreenEventHook(eventId);
    }
}

void SendNamedEvent(const std::string& name, int value) { SendNamedEvent(name, std::to_string(value)); }

void SendNamedEvent(const std::string& name, const std::string& value) {
    if (ScreenNamedEventHook) {
        ScreenNamedEventHook(NamedEventText(name, value));
    }
}

// --- Construction --------------------------------------------------------------

ScreenBase::ScreenBase(const std::string& screenId) : BindableScreenLogic(std::vector<std::string>{screenId}) {
    std::vector<std::string>& known = KnownScreenIds();
    // The destructor does not take the id out again, so building the same screen a second time
    // logs this line too, even when the first one is gone. The base class constructor has already
    // run by now; the check affects nothing but the log.
    if (std::find(known.begin(), known.end(), screenId) != known.end()) {
        ScreenBaseLog().log("Error: Duplicate ScreenBase ID", screenId);
    } else {
        known.push_back(screenId);
    }
}

ScreenBase::ScreenBase(const std::string& screenId, PartOfScreen)
    : BindableScreenLogic(std::vector<std::string>{screenId}) {}

ScreenBase::~ScreenBase() {
    // A running animation must not outlive its screen in the running list.
    stopAnimations();
    // This has to come after stopAnimations, which walks this map to find the entries to take off
    // the running list. Dropping the map's references also lets a completion still waiting in the
    // main loop expire, unless someone else holds the animation.
    animations.clear();
}

// --- Default handlers ------------------------------------------------------------

void ScreenBase::onScreenShowAnimationCompleted() {}

void ScreenBase::onScreenHideAnimationCompleted() { stopAnimations(); }

void ScreenBase::onScreenHideAuxiliary() { stopAnimations(); }

bool ScreenBase::acceptsEventsWhenHidden() { return false; }

bool ScreenBase::reservedPredicateA() { return true; }

bool ScreenBase::reservedPredicateB() { return true; }

bool ScreenBase::isEventHandlingEnabled() { return eventsEnabled; }

void ScreenBase::onEvent(const std::string&, int eventId) {
    if (!isEventHandlingEnabled()) {
        return;
    }
    if (ScreenEventHook) {
        ScreenEventHook(eventId);
    }
}

void ScreenBase::onEvent(const std::string&, const std::string& eventName, const std::vector<int>& values) {
    if (!isEventHandlingEnabled()) {
        return;
    }
    if (values.empty()) {
        passToNamedEventHook(eventName);
    } else {
        // Only the first value travels on: name "evA" with {5, 7} reaches the hook as "evA(5)".
        SendNamedEvent(eventName, values.front());
    }
}

void ScreenBase::onEvent(const std::string&, const std::string& eventName, const std::vector<std::string>& values) {
    if (!isEventHandlingEnabled()) {
        return;
    }
    if (values.empty()) {
        passToNamedEventHook(eventName);
    } else {
        SendNamedEvent(eventName, values.front());
    }
}

void ScreenBase::onEvent(const std::string&, const std::string& eventName) {
    if (!isEventHandlingEnabled()) {
        return;
    }
    passToNamedEventHook(eventName);
}

void ScreenBase::onProgressEvent(const std::string& widget, int value) {
    if (!isEventHandlingEnabled()) {
        return;
    }
    RhmiApi* api = GetRhmiApi();
    api->inspectResult(api->setProgressBar(widget.c_str(), static_cast<float>(value)), "setProgressBar", "Failed");
}

void ScreenBase::onProgressReleaseEvent(const std::string&, int) {}

void ScreenBase::onCustomWidgetCallback(const char* animationName, double value) {
    const Logger logger("ScreenBase::onCustomWidgetCallback");
    logger.log("Animation_Name =", animationName);
    logger.log("Animation_Value =", value);
}

void ScreenBase::onScrollPage(int currentPage, int pageCount) {
    const Logger logger("ScreenBase::onScrollPage");
    logger.log("current_page =", static_cast<std::uint32_t>(currentPage));
    logger.log("page_count =", static_cast<std::uint32_t>(pageCount));
}

void ScreenBase::onProgressbarAnimationComplete(const char* widget) {
    Logger("ScreenBas::onProgressbarAnimationComplete").log("widget id=", widget);
}

// The text serves as the event name: "evA" in row 3 is sent as "evA(3)". Unlike the onEvent
// defaults, this handler and onListRowElementEvent do not ask isEventHandlingEnabled, so they send
// even while events are disabled.
void ScreenBase::onListRowEvent(const std::string& listName, int row, const std::string& text) {
    SendNamedEvent(text, RowText(row));
    Logger("ScreenBase::onListRowEvent").log("list_id =", listName);
}

void ScreenBase::onListRowFocusEvent(const std::string&, int) {}

void ScreenBase::onListDataUpdateEvent(const std::string& listName, int startingIndex, int count) {
    const Logger logger("ScreenBase::onListDataUpdateEvent");
    logger.log("list_id =", listName);
    logger.log("startingIndex =", static_cast<std::uint32_t>(startingIndex));
    logger.log("count =", static_cast<std::uint32_t>(count));
}

void ScreenBase::onListRowElementEvent(const std::string& listName, int row, const std::string& elementId,
                                       const std::string& eventName) {
    SendNamedEvent(eventName, RowText(row));
    const Logger logger("ScreenBase::onListRowElementEvent");
    logger.log("list_id =", listName);
    logger.log("widget_id =", elementId);
}

void ScreenBase::onListInitialRowIndexEvent(const std::string& listName, int rowIndex) {
    const Logger logger("ScreenBase::onListInitialRowIndexEvent");
    logger.log("list_id =", listName);
    logger.log("row_index =", static_cast<std::uint32_t>(rowIndex));
}

void ScreenBase::onListRowDragEvent(const std::string& listName, int oldRowIndex, int newRowIndex) {
    const Logger logger("ScreenBase::onListRowDragEvent");
    logger.log("list_id =", listName);
    logger.log("oldRowIndex =", static_cast<std::uint32_t>(oldRowIndex));
    logger.log("newRowIndex =", static_cast<std::uint32_t>(newRowIndex));
}

void ScreenBase::onDragEventBegin(const std::string&) {}

void ScreenBase::onDragEvent(const std::string&) {}

void ScreenBase::onDragEventEnd(const std::string&) {}

void ScreenBase::onListRowSwipeEvent(const std::string& listName, int oldRowIndex, int newRowIndex) {
    const Logger logger("ScreenBase::onListRowSwipeEvent");
    logger.log("list_id =", listName);
    logger.log("oldRowIndex =", oldRowIndex);
    logger.log("newRowIndex =", newRowIndex);
}

// --- Dispatch ----------------------------------------------------------------------

bool ScreenBase::forEachTaker(const std::string& screenId, bool hiddenTakers,
                              const std::function<void(ScreenBase&)>& visit) {
    bool taken = false;
    const bool registered = iterateScreens(screenId, [&](BindableScreenLogic& logic) {
        // Logic of another type under the same id is passed over and does not count as a taker, so
        // the event can still fall through to the hooks.
        auto* screen = dynamic_cast<ScreenBase*>(&logic);
        if (screen == nullptr) {
            return;  // screen logic without the event handlers
        }
        if (screen->shown || (hiddenTakers && screen->acceptsEventsWhenHidden())) {
            // The observer runs before the handler, so it reports the shown state as it was when
            // the event arrived, even if the handler changes it.
            if (InputTakerObserver()) InputTakerObserver()(screenId, screen->shown);
            visit(*screen);
            taken = true;
        }
    });
    // A screen that is registered but hidden returns false without this log line; the caller then
    // uses its fallback as well.
    if (!registered && lacksLogic(screenId)) {
        ScreenBaseLog().log("iterateScreens failed:", screenId);
    }
    return taken;
}

void ScreenBase::passToNamedEventHook(const std::string& name) {
    if (ScreenNamedEventHook) {
        ScreenNamedEventHook(name);
    }
}

void ScreenBase::dispatchUserInput(const char* screenId, const char* widget, const std::string& eventName) {
    // Constructing a std::string from a null pointer is undefined, so null becomes the empty text.
    const std::string screen = screenId != nullptr ? screenId : "";
    CountScreenInput(screen);
    const std::string widgetName = widget != nullptr ? widget : "";
    int number = 0;
    const char* error = nullptr;
    // Parsed before the visit because the result is the same for each taker; the error text is
    // needed only if nobody takes the event.
    const bool isNumber = ToEventNumber(eventName, number, error);

    const bool taken = forEachTaker(screen, true, [&](ScreenBase& target) {
        if (isNumber) {
            // By number, the drag-begin id counts as a drag step.
            if (number == events::evG_Drag_Begin) {
                target.onDragEvent(widgetName);
            } else if (number == events::evG_Drag_End) {
                target.onDragEventEnd(widgetName);
            } else {
                target.onEvent(widgetName, number);
            }
        }
        // This runs in addition to the numeric branch. Input "42" gives onEvent(widget, 42) and
        // then onEvent(widget, "42"), so the default handlers reach both hooks. The drag names do
        // not start with a number and are handled here alone.
        if (eventName == "evG_Drag_Begin") {
            target.onDragEventBegin(widgetName);
        } else if (eventName == "evG_Drag") {
            target.onDragEvent(widgetName);
        } else if (eventName == "evG_Drag_End") {
            target.onDragEventEnd(widgetName);
        } else {
            target.onEvent(widgetName, eventName);
        }
    });
    // Stopping here avoids sending twice: the takers' default handlers have already passed the
    // event to the hooks.
    if (taken) {
        return;
    }

    if (!isNumber) {
        LogSendEventFailure(eventName, error);
    } else if (ScreenEventHook) {
        // A throwing hook is logged and contained, so the named hook below still gets the event.
        try {
            ScreenEventHook(number);
        } catch (const std::exception& exception) {
            LogSendEventFailure(eventName, exception.what());
        } catch (...) {
            LogSendEventFailure(eventName, "unknown exception");
        }
    }
    passToNamedEventHook(eventName);
}

void ScreenBase::dispatchUserInput(const char* screenId, const char* widget, const std::string& eventName,
                                   const std::string& value) {
    const std::string screen = screenId != nullptr ? screenId : "";
    CountScreenInput(screen);
    const std::string widgetName = widget != nullptr ? widget : "";
    int number = 0;
    const char* error = nullptr;
    // Here the value is parsed, not the event name as in the other overload.
    const bool isNumber = ToEventNumber(value, number, error);

    const bool taken = forEachTaker(screen, true, [&](ScreenBase& target) {
        // For "evA" with value "7" a taker gets {7}, then {"7"}, then the plain name "evA(7)";
        // with the default handlers the named hook receives "evA(7)" three times. With value "07"
        // the first call sends "evA(7)" and the other two "evA(07)". An override of one overload
        // leaves the other two calls in effect.
        if (isNumber) {
            target.onEvent(widgetName, eventName, std::vector<int>{number});
        }
        target.onEvent(widgetName, eventName, std::vector<std::string>{value});
        target.onEvent(widgetName, NamedEventText(eventName, value));
    });
    if (taken) {
        return;
    }

    if (isNumber) {
        SendNamedEvent(eventName, number);
    } else {
        // The log names the event, but the reason refers to the value. The event itself still goes
        // out as text below; a numeric value goes out in both forms.
        LogSendEventFailure(eventName, error);
    }
    SendNamedEvent(eventName, value);
}

// --- Value animations ------------------------------------------------------------

std::vector<std::shared_ptr<ScreenBase::Animation>>& ScreenBase::runningAnimations() {
    static std::vector<std::shared_ptr<Animation>> running;
    return running;
}

bool ScreenBase::removeRunningAnimation(std::int32_t runId) {
    std::vector<std::shared_ptr<Animation>>& running = runningAnimations();
    const auto before = running.size();
    // Matching on the id instead of the pointer also catches several entries of one animation,
    // since they read the same runId.
    running.erase(std::remove_if(running.begin(), running.end(),
                                 [runId](const std::shared_ptr<Animation>& entry) { return entry->runId == runId; }),
                  running.end());
    return running.size() != before;
}

void ScreenBase::stopAnimations() {
    for (auto& [widget, animation] : animations) {
        // An animation whose steps were just cleared may still be listed. It is left to the next
        // stepAnimations, which drops an entry without steps.
        if (!animation || animation->steps.empty()) {
            continue;
        }
        if (!removeRunningAnimation(animation->runId)) {
            ScreenBaseLog().log("stop anim, erase failed");
        }
        // Stopping posts no onFinished and sends nothing, so the widget keeps the last value
        // pushed.
        animation->steps.clear();
    }
}

}  // namespace plix

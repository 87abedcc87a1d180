#pragma once
// The bases of all application logic.
//
// BindableLogic records an unbind entry for every callback its subclass binds
// through bind() and runs them all in unbindAll(), at the latest when it is
// destroyed.
//
// BindableScreenLogic serves one screen id and is registered under it in a
// process-wide screen registry. When the renderer reports that a screen was
// shown or hidden, every logic registered under that id is shown or hidden
// in construction order: on show it binds its widgets to its data
// (onScreenShow), on hide its bindings are undone.
//
// Single-threaded: the registry, the shown list and the logic objects are
// used on the UI thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/log.h"
#include "plix/binding/bindable.h"
#include "plix/binding/function_table.h"

namespace plix {

namespace detail {

// Low byte of the bind flags: run the callback once now.
constexpr bool BindCallsNow(int flags) { return (flags & 0xFF) != 0; }
// Second byte: bind among the every-set callbacks instead of the change callbacks.
constexpr bool BindsEverySet(int flags) { return ((flags >> 8) & 0xFF) != 0; }

// Binds `callback` to `bindable` as `flags` ask and records the undo entry
// in `unbindTable`. When the entry cannot be recorded (the node pool is
// exhausted) the binding is removed again at once, so that nothing stays
// bound that no hide would remove, and `failure` is logged under `tag`.
template <typename T>
void BindAndRecord(FunctionTable& unbindTable, std::function<void()> callback, int flags, Bindable<T>& bindable,
                   const char* tag, const char* failure) {
    if (!callback) {
        Logger(tag).log("bind with an empty callback, ignored");
        return;
    }
    typename Bindable<T>::Handle handle = bindable.bind(std::move(callback), BindCallsNow(flags), BindsEverySet(flags));
    Bindable<T>* target = &bindable;
    if (unbindTable.append([target, handle]() { target->unbind(handle); }) == nullptr) {
        target->unbind(handle);
        Logger(tag).log(failure);
    }
}

// Runs every entry of the table in order, then empties it.
void RunUnbindTable(FunctionTable& unbindTable);

}  // namespace detail

class BindableLogic {
public:
    BindableLogic() = default;
    // Runs unbindAll.
    virtual ~BindableLogic();

    BindableLogic(const BindableLogic&) = delete;
    BindableLogic& operator=(const BindableLogic&) = delete;

    virtual void reservedHookA() {}
    virtual void reservedHookB() {}

    // Undoes every binding made through bind, in binding order.
    void unbindAll();

    // Binds `callback` (a callable without arguments) to `bindable`. Low byte
    // of `flags`: call it once now; second byte: 0 runs it when the value
    // changes, non-zero on every set.
    template <typename T, typename Callback>
    void bind(Callback&& callback, int flags, Bindable<T>& bindable) {
        detail::BindAndRecord(unbindTable, std::function<void()>(std::forward<Callback>(callback)), flags, bindable,
                              "BindableLogic", "append failed");
    }

    FunctionTable unbindTable;
};

// Something a screen logic switches on while it is shown.
class ScreenAttachment {
public:
    virtual ~ScreenAttachment() = default;
    virtual void activate() = 0;
    virtual void deactivate() = 0;
};

class BindableScreenLogic {
public:
    explicit BindableScreenLogic(const std::string& screenId);
    // Registers the logic under every id of the list, in order. `screenId`
    // is the id when the list has one, else empty.
    explicit BindableScreenLogic(const std::vector<std::string>& screenIds);
    // Undoes the bindings and leaves the registry and the shown list; calls
    // no hide hook.
    virtual ~BindableScreenLogic();

    BindableScreenLogic(const BindableScreenLogic&) = delete;
    BindableScreenLogic& operator=(const BindableScreenLogic&) = delete;

    // Binds the screen's widgets and data.
    virtual void onScreenShow() = 0;
    // Undoes what onScreenShow bound beyond bind() (bind's entries are undone
    // before it runs).
    virtual void onScreenHide() = 0;
    virtual void onScreenShowAnimationCompleted();
    virtual void onScreenHideAnimationCompleted();
    // Runs right after onScreenShow.
    virtual void onScreenShowAuxiliary();
    // Runs right before onScreenHide.
    virtual void onScreenHideAuxiliary();
    // True lets the screen take user input while it is not shown.
    virtual bool acceptsEventsWhenHidden();

    // Undoes every binding made through bind, in binding order.
    void unbindAll();

    // As BindableLogic::bind, recorded in this logic's table.
    template <typename T, typename Callback>
    void bind(Callback&& callback, int flags, Bindable<T>& bindable) {
        detail::BindAndRecord(unbindTable, std::function<void()>(std::forward<Callback>(callback)), flags, bindable,
                              "BindableScreenLogic", "value not appended");
    }

    // One logic's show step; warns and does nothing when already shown.
    void show();
    // One logic's hide step for the hidden screen id; nothing when not shown.
    void hide(const std::string& hiddenScreenId);

    // Calls `visit` with every logic registered under the screen id, in
    // registry order; false when none is.
    static bool iterateScreens(const std::string& screenId, const std::function<void(BindableScreenLogic&)>& visit);

    // A screen that no logic serves by design (a picture shown and hidden as
    // it is): its shows, hides and events log no "iterateScreens failed:".
    // Main thread.
    static void declareWithoutLogic(const std::string& screenId);
    // Whether iterateScreens finding no logic for the id is worth a line.
    static bool lacksLogic(const std::string& screenId);

    // The renderer showed / hid the screen, or finished its show transition.
    static void onScreenShown(const std::string& screenId);
    static void onScreenHidden(const std::string& screenId);
    static void onShowAnimationCompleted(const std::string& screenId);

    // Every shown logic binds again (after a change of display language).
    static void rebindShownScreens();

    // Logics registered under one id, in construction order.
    static std::vector<BindableScreenLogic*> registeredUnder(const std::string& screenId);
    // The shown logics, in the order they were shown.
    static std::vector<BindableScreenLogic*> shownLogics();

    std::string screenId;
    bool shown = false;
    FunctionTable unbindTable;
    // Activated on show and deactivated on hide; not owned.
    std::vector<ScreenAttachment*> attachments;
};

}  // namespace plix

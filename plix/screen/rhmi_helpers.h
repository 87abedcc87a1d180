#pragma once
// Binders: small value objects that push one value to one widget property.
// Each call logs one line under the renderer operation's name (the widget's
// name or names and the value, joined by ", "), makes the renderer call and
// hands its result to inspectResult, which reports a failure; nothing is
// retried and nothing is remembered. The names are static strings, never
// copied or freed.
//
// The bind helpers bind a binder to a data item's change table: the bound
// callback reads the item's current value and calls the binder with it. They
// run it once at once (flags 1) and return the binding handle (null when the
// node pool is exhausted), which the caller removes with the item's unbind.
//
// Main thread only: the renderer interface serves that thread (GetRhmiApi
// hands any other thread the do-nothing renderer and logs).

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "plix/binding/bindable.h"

namespace rhmi_helpers {

using Handle = plix::FunctionTable::Handle;

// The flags the generated screens pass: run once now, change table.
constexpr int kBindNow = 1;

class Binder {
public:
    virtual ~Binder() = default;
};

namespace detail {
// The value a state selector receives: enumerations and integers widened
// with their sign, a bool as 0 or 1.
template <typename T>
int SelectorValue(T value) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<int>(static_cast<std::underlying_type_t<T>>(value));
    } else {
        return static_cast<int>(value);
    }
}
void SetStateSelector(const char* widget, int value);
void SetGroupElementStateSelector(const char* group, const char* element, int value);
}  // namespace detail

// Widget alpha 100 while true, 0 while false.
class VisibilityBinder : public Binder {
public:
    explicit VisibilityBinder(const char* widget) : mWidget(widget) {}
    void operator()(bool visible) const;

private:
    const char* mWidget;
};

template <typename T>
class StateBinder : public Binder {
public:
    explicit StateBinder(const char* widget) : mWidget(widget) {}
    void operator()(T value) const { detail::SetStateSelector(mWidget, detail::SelectorValue(value)); }

private:
    const char* mWidget;
};

template <typename T>
class GroupElementStateBinder : public Binder {
public:
    GroupElementStateBinder(const char* group, const char* element) : mGroup(group), mElement(element) {}
    void operator()(T value) const {
        detail::SetGroupElementStateSelector(mGroup, mElement, detail::SelectorValue(value));
    }

    // Binds a binder of the two names to the item (run once now).
    static Handle bind(const char* group, const char* element, plix::Bindable<T>& item);

private:
    const char* mGroup;
    const char* mElement;
};

class GroupElementVisibilityBinder : public Binder {
public:
    GroupElementVisibilityBinder(const char* group, const char* element) : mGroup(group), mElement(element) {}
    void operator()(bool visible) const;

private:
    const char* mGroup;
    const char* mElement;
};

class GroupElementLabelTextBinder : public Binder {
public:
    GroupElementLabelTextBinder(const char* group, const char* element) : mGroup(group), mElement(element) {}
    void operator()(const std::string& text) const { (*this)(text.c_str()); }
    void operator()(const char* text) const;

private:
    const char* mGroup;
    const char* mElement;
};

class LabelBinder : public Binder {
public:
    explicit LabelBinder(const char* widget) : mWidget(widget) {}
    void operator()(const std::string& text) const { (*this)(text.c_str()); }
    void operator()(const char* text) const;

private:
    const char* mWidget;
};

// The int becomes the bar's float value.
class ProgressValueBinder : public Binder {
public:
    explicit ProgressValueBinder(const char* widget) : mWidget(widget) {}
    void operator()(int value) const;

private:
    const char* mWidget;
};

// Logs under "FrameNumber" and calls setAnimFrame.
class FrameNumberBinder : public Binder {
public:
    explicit FrameNumberBinder(const char* widget) : mWidget(widget) {}
    void operator()(int frame) const;

private:
    const char* mWidget;
};

// 0 stops the indicator, any other value starts it with that value.
class ActivityIndicatorBinder : public Binder {
public:
    explicit ActivityIndicatorBinder(const char* widget) : mWidget(widget) {}
    void operator()(int value) const;

private:
    const char* mWidget;
};

// The angle is the low 16 bits of the value, signed.
class WheelAngleBinder : public Binder {
public:
    explicit WheelAngleBinder(const char* widget) : mWidget(widget) {}
    void operator()(int value) const;

private:
    const char* mWidget;
};

// --- Bind helpers ------------------------------------------------------------

// Binds any value callback to the item. A non-zero low byte of `flags` runs
// it once first; a non-zero high byte binds it among the every-set
// callbacks, else among the change callbacks.
template <typename T>
Handle bindFunction(plix::Bindable<T>& item, std::function<void(const T&)> callback, int flags) {
    plix::Bindable<T>* source = &item;
    std::function<void()> bound = [source, callback = std::move(callback)]() { callback(source->value()); };
    const bool now = (flags & 0xFF) != 0;
    const bool everySet = ((flags >> 8) & 0xFF) != 0;
    return item.bind(std::move(bound), now, everySet);
}

Handle bindVisibility(const char* widget, plix::Bindable<bool>& item);

template <typename T>
Handle bindState(const char* widget, plix::Bindable<T>& item) {
    return bindFunction<T>(item, StateBinder<T>(widget), kBindNow);
}

// The label's name is read from `widget` at each call.
Handle bindLabel(const char* const& widget, plix::Bindable<std::string>& item);
// The label of that (static) name.
Handle bindLabelText(const char* widget, plix::Bindable<std::string>& item);
Handle bindGroupLabel(const char* group, const char* element, plix::Bindable<std::string>& item);
Handle bindFrameNumber(const char* widget, plix::Bindable<int>& item);

template <typename T>
Handle GroupElementStateBinder<T>::bind(const char* group, const char* element, plix::Bindable<T>& item) {
    return bindFunction<T>(item, GroupElementStateBinder<T>(group, element), kBindNow);
}

}  // namespace rhmi_helpers

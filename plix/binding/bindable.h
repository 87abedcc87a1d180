#pragma once
// Observable values: a set that changes the value runs the change callbacks,
// every set runs the every-set callbacks; a value can follow other values
// through a depends binding.

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "app/log.h"
#include "plix/binding/function_table.h"

namespace plix {

template <typename T>
class Bindable {
public:
    using ValueType = T;
    using Handle = FunctionTable::Handle;

    constexpr Bindable() : mValue{} {}
    constexpr explicit Bindable(T initial) : mValue(std::move(initial)) {}

    // Tables are left as they are: whoever bound callbacks removes them.
    virtual ~Bindable() = default;

    Bindable(const Bindable&) = delete;
    Bindable& operator=(const Bindable&) = delete;

    const T& value() const { return mValue; }
    operator const T&() const { return mValue; }

    void set(const T& newValue) {
        if (mValue != newValue || alwaysNotify(newValue)) {
            mValue = newValue;
            onChanged();
            invokeCallBacks();
        }
        invokeNoDataChangeCallBacks();
    }

    template <typename U = T, typename = std::enable_if_t<std::is_same_v<U, std::string>>>
    void set(std::string&& newValue) {
        if (mValue != newValue || alwaysNotify(newValue)) {
            mValue = std::move(newValue);
            onChanged();
            invokeCallBacks();
        }
        invokeNoDataChangeCallBacks();
    }

    // callNow runs the callback once before it is bound; everySet binds it
    // among the every-set callbacks. Null when the node pool is exhausted.
    Handle bind(std::function<void()> callback, bool callNow = false, bool everySet = false) {
        if (callNow) callback();
        Handle handle = everySet ? noDataChangeCallBacks.append(std::move(callback)) : callBacks.append(std::move(callback));
        onBind(handle);
        return handle;
    }

    void unbind(Handle handle) {
        if (handle == nullptr) return;
        // A stale handle is refused (and logged) once, by the first table.
        if (!callBacks.remove(handle) && FunctionTable::isLive(handle)) noDataChangeCallBacks.remove(handle);
        onUnbind(handle);
    }

    void invokeCallBacks() { callBacks.run("invokeCallBacks"); }
    void invokeNoDataChangeCallBacks() { noDataChangeCallBacks.run("invokeNoDataChangeCallBacks"); }

    // Makes the value follow the inputs: whenever one of them changes, the
    // value is set to compute(owner). The value is computed once at once.
    template <typename Owner, typename Compute, typename... Inputs>
    void setDependsBinding(Owner* owner, Compute compute, Inputs&... inputs) {
        if (!dependsBindings.empty()) {
            Logger("Bindable").log(
                "ERROR: Depends Binding already set, Removing previous depends Binding, New depends Binding will be "
                "set, Previous Bindings won't trigger");
            removeDependsBinding();
        }
        auto update = [this, owner, compute]() { set(std::invoke(compute, owner)); };
        (addDependsInput(inputs, update), ...);
        update();
    }

    void removeDependsBinding() {
        // Each undo entry is run once; they are only ever run from here.
        for (std::uint64_t i = 0; i < dependsBindings.count; ++i) {
            std::function<void()> undo = dependsBindings.at(i);
            undo();
        }
        dependsBindings.clear();
    }

    virtual void onChanged() {}
    virtual bool alwaysNotify(const T&) { return false; }
    virtual void onBind(Handle) {}
    virtual void onUnbind(Handle) {}

    FunctionTable callBacks;
    FunctionTable noDataChangeCallBacks;
    FunctionTable dependsBindings;

protected:
    // For derived pools that store without the change machinery.
    void storeValue(const T& v) { mValue = v; }
    T mValue;

private:
    template <typename Input, typename Update>
    void addDependsInput(Input& input, const Update& update) {
        Handle handle = input.callBacks.append(update);
        input.onBind(handle);
        auto undo = [&input, handle]() { input.unbind(handle); };
        if (dependsBindings.append(undo) == nullptr) Logger("GridPagesIcon").log("append failed");
    }
};

// A boolean whose every set counts as a change.
template <typename T>
class BindableEvent;

template <>
class BindableEvent<bool> : public Bindable<bool> {
public:
    constexpr BindableEvent() : Bindable<bool>() {}
    constexpr explicit BindableEvent(bool initial) : Bindable<bool>(initial) {}
    bool alwaysNotify(const bool&) override { return true; }
};

}  // namespace plix

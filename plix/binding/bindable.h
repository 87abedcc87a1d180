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

    // Depends binding: the value is computed by compute(owner) whenever a
    // source changes. Its unbinders are kept in dependsBindings, so the
    // binding is dropped from this side without knowing the sources. The
    // owner calls prepareDependsBinding, then setDependsBinding for each
    // source, then evaluates once; on teardown removeDependsBinding.

    // Drops a depends binding already set, with an error line.
    void prepareDependsBinding() {
        if (dependsBindings.empty()) return;
        Logger("Bindable").log(
            "ERROR: Depends Binding already set, Removing previous depends Binding, New depends Binding will be "
            "set, Previous Bindings won't trigger");
        removeDependsBinding();
    }

    // Makes a change of `source` set this value to compute(owner); does not
    // evaluate. When the unbinder cannot be kept (the node pool is
    // exhausted) the listener is taken off the source again, so that it never
    // outlives its owner, and "append failed" is logged.
    template <typename Owner, typename Compute, typename Source>
    void setDependsBinding(Owner* owner, Compute compute, Source& source) {
        Handle handle = source.callBacks.append([this, owner, compute]() { set(std::invoke(compute, owner)); });
        source.onBind(handle);
        if (handle == nullptr) return;
        if (dependsBindings.append([&source, handle]() { source.unbind(handle); }) == nullptr) {
            source.unbind(handle);
            Logger("GridPagesIcon").log("append failed");
        }
    }

    // Runs every unbinder (the count is read again before each step; an
    // empty entry is skipped), then gives the table's nodes back.
    void removeDependsBinding() {
        for (std::uint64_t i = 0; i < dependsBindings.count; ++i) {
            std::function<void()> undo = dependsBindings.at(i);
            if (undo) undo();
        }
        dependsBindings.clear();
    }

    // The three steps at once: prepare, one binding per input, evaluate.
    template <typename Owner, typename Compute, typename... Inputs>
    void bindComputed(Owner* owner, Compute compute, Inputs&... inputs) {
        prepareDependsBinding();
        (setDependsBinding(owner, compute, inputs), ...);
        set(std::invoke(compute, owner));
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

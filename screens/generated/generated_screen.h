#pragma once
// The table-driven base of the generated screens. A generated screen is a
// screen logic registered under its screen id whose show walks a constant
// table of rows, in table order:
//   - a helper row binds one binder to one data item (run once now, change
//     table) and stores the binding handle in the screen's handle array;
//   - a lambda row over one item binds its render function with flags 1
//     through the logic's bind, so the unbind table removes it;
//   - a lambda row over several items binds it with flags 0 to each item in
//     table order and then runs it once directly;
//   - a direct row runs its render function once and binds nothing;
//   - a blink row binds its widget's request lambda with flags 1 to its
//     request item: each run keeps the request in the screen's
//     requested-visibility value, rebinds the widget's blink step (blink.h)
//     to the 20 ms tick without restarting its rhythm, and pushes the request
//     at once. A hide destroys the blink records after the unbind table ran.
// No row depends on the result of another. A new display language runs the
// lambda and direct rows again once the renderer has taken it, so that the
// texts they fill from the project's strings are in that language. Hiding
// runs the unbind table (the framework does, before onScreenHide) and then
// removes the stored handles in binding order. A screen makes no renderer call
// of its own at hide.
//
// Main thread only, like every screen logic.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/text_util.h"
#include "plix/binding/bindable.h"
#include "plix/screen/bindable_logic.h"
#include "screens/generated/binders.h"
#include "screens/generated/blink.h"

namespace vz::csm::generated {

using Handle = plix::FunctionTable::Handle;

struct Row;

// One data item of a row, with what binding and unbinding it needs of its
// value type.
struct ItemRef {
    void* item = nullptr;
    void (*bindToLogic)(plix::BindableScreenLogic& logic, void* item, std::function<void()> callback, int flags) = nullptr;
    void (*unbind)(void* item, Handle handle) = nullptr;
};

enum class RowKind : std::uint8_t { Helper, Lambda, Direct, Blink };

constexpr std::size_t kMaxRowItems = 6;

struct Row {
    RowKind kind = RowKind::Direct;
    const char* widget = nullptr;   // the widget, or the group of an element
    const char* element = nullptr;  // the element of a group, else null
    Handle (*bindHelper)(const Row& row) = nullptr;
    void (*render)(const Row& row) = nullptr;
    bool (*request)(const Row& row) = nullptr;  // blink rows: the requested visibility
    ItemRef period{};                            // blink rows: the half-period item
    std::array<ItemRef, kMaxRowItems> items{};
    std::uint8_t itemCount = 0;
};

namespace detail {

template <typename T>
plix::Bindable<T>& ItemOf(const Row& row) {
    return *static_cast<plix::Bindable<T>*>(row.items[0].item);
}

template <typename T>
void BindToLogic(plix::BindableScreenLogic& logic, void* item, std::function<void()> callback, int flags) {
    logic.bind(std::move(callback), flags, *static_cast<plix::Bindable<T>*>(item));
}

template <typename T>
void Unbind(void* item, Handle handle) {
    static_cast<plix::Bindable<T>*>(item)->unbind(handle);
}

template <typename T>
Handle BindVisibility(const Row& row) {
    return rhmi_helpers::bindVisibility(row.widget, ItemOf<bool>(row));
}
template <typename T>
Handle BindState(const Row& row) {
    return rhmi_helpers::bindState<T>(row.widget, ItemOf<T>(row));
}
template <typename T>
Handle BindElementState(const Row& row) {
    return rhmi_helpers::GroupElementStateBinder<T>::bind(row.widget, row.element, ItemOf<T>(row));
}
template <typename T>
Handle BindLabel(const Row& row) {
    return rhmi_helpers::bindLabel(row.widget, ItemOf<std::string>(row));
}
template <typename T>
Handle BindGroupLabel(const Row& row) {
    return rhmi_helpers::bindGroupLabel(row.widget, row.element, ItemOf<std::string>(row));
}
template <typename T>
Handle BindFrameNumber(const Row& row) {
    return rhmi_helpers::bindFrameNumber(row.widget, ItemOf<int>(row));
}
// Binders without a helper of their own go through bindFunction.
template <typename Binder, typename T>
Handle BindWidgetBinder(const Row& row) {
    return rhmi_helpers::bindFunction<T>(ItemOf<T>(row), Binder(row.widget), rhmi_helpers::kBindNow);
}
template <typename Binder, typename T>
Handle BindElementBinder(const Row& row) {
    return rhmi_helpers::bindFunction<T>(ItemOf<T>(row), Binder(row.widget, row.element), rhmi_helpers::kBindNow);
}

// An int item written with "%d" into a 14-byte text, as a label's text; the
// label's name is read from the row at each call.
template <typename T>
Handle BindNumberText(const Row& row) {
    const Row* bound = &row;
    return rhmi_helpers::bindFunction<int>(
        ItemOf<int>(row),
        [bound](const int& value) {
            const plix::CString<13> text(static_cast<unsigned>(value));
            const rhmi_helpers::LabelBinder label(bound->widget);
            label(text.c_str());
        },
        rhmi_helpers::kBindNow);
}

template <typename T>
constexpr Row HelperRow(const char* widget, const char* element, Handle (*bind)(const Row&), plix::Bindable<T>& item) {
    Row row;
    row.kind = RowKind::Helper;
    row.widget = widget;
    row.element = element;
    row.bindHelper = bind;
    row.items[0] = ItemRef{static_cast<void*>(&item), &BindToLogic<T>, &Unbind<T>};
    row.itemCount = 1;
    return row;
}

}  // namespace detail

// --- Rows --------------------------------------------------------------------

// A data item of a lambda row.
template <typename T>
constexpr ItemRef Item(plix::Bindable<T>& item) {
    return ItemRef{static_cast<void*>(&item), &detail::BindToLogic<T>, &detail::Unbind<T>};
}

// Helper rows, one per binder.
constexpr Row Visible(const char* widget, plix::Bindable<bool>& item) {
    return detail::HelperRow(widget, nullptr, &detail::BindVisibility<bool>, item);
}
template <typename T>
constexpr Row State(const char* widget, plix::Bindable<T>& item) {
    return detail::HelperRow(widget, nullptr, &detail::BindState<T>, item);
}
template <typename T>
constexpr Row ElementState(const char* group, const char* element, plix::Bindable<T>& item) {
    return detail::HelperRow(group, element, &detail::BindElementState<T>, item);
}
constexpr Row ElementVisible(const char* group, const char* element, plix::Bindable<bool>& item) {
    return detail::HelperRow(group, element, &detail::BindElementBinder<rhmi_helpers::GroupElementVisibilityBinder, bool>,
                             item);
}
constexpr Row Label(const char* widget, plix::Bindable<std::string>& item) {
    return detail::HelperRow(widget, nullptr, &detail::BindLabel<std::string>, item);
}
constexpr Row GroupLabel(const char* group, const char* element, plix::Bindable<std::string>& item) {
    return detail::HelperRow(group, element, &detail::BindGroupLabel<std::string>, item);
}
constexpr Row FrameNumber(const char* widget, plix::Bindable<int>& item) {
    return detail::HelperRow(widget, nullptr, &detail::BindFrameNumber<int>, item);
}
constexpr Row Progress(const char* widget, plix::Bindable<int>& item) {
    return detail::HelperRow(widget, nullptr, &detail::BindWidgetBinder<rhmi_helpers::ProgressValueBinder, int>, item);
}
constexpr Row Activity(const char* widget, plix::Bindable<int>& item) {
    return detail::HelperRow(widget, nullptr, &detail::BindWidgetBinder<rhmi_helpers::ActivityIndicatorBinder, int>,
                             item);
}
constexpr Row WheelAngle(const char* widget, plix::Bindable<int>& item) {
    return detail::HelperRow(widget, nullptr, &detail::BindWidgetBinder<rhmi_helpers::WheelAngleBinder, int>, item);
}

constexpr Row NumberText(const char* widget, plix::Bindable<int>& item) {
    return detail::HelperRow(widget, nullptr, &detail::BindNumberText<int>, item);
}

// A lambda row: `render` runs at show and on every change of the items.
constexpr Row Lambda(const char* widget, const char* element, void (*render)(const Row&),
                     std::initializer_list<ItemRef> items) {
    Row row;
    row.kind = RowKind::Lambda;
    row.widget = widget;
    row.element = element;
    row.render = render;
    for (const ItemRef& item : items) row.items[row.itemCount++] = item;
    return row;
}

// A direct row: `render` runs once at show.
constexpr Row Direct(const char* widget, const char* element, void (*render)(const Row&)) {
    Row row;
    row.kind = RowKind::Direct;
    row.widget = widget;
    row.element = element;
    row.render = render;
    return row;
}

// A blink row: the widget's visibility follows `request`, computed from the
// items, blinking with `halfPeriod` ticks per phase (0: steady). Its request
// lambda is bound like a lambda row: flags 1 to one item, or flags 0 to each
// of several and then run once.
constexpr Row Blink(const char* widget, plix::Bindable<int>& halfPeriod, bool (*request)(const Row&),
                    std::initializer_list<ItemRef> items) {
    Row row;
    row.kind = RowKind::Blink;
    row.widget = widget;
    row.request = request;
    row.period = Item(halfPeriod);
    for (const ItemRef& item : items) row.items[row.itemCount++] = item;
    return row;
}

// --- The screen --------------------------------------------------------------

class GeneratedScreen : public plix::BindableScreenLogic {
public:
    // `handles` has one slot per helper row, owned by the derived class.
    GeneratedScreen(const std::string& screenId, const Row* rows, std::size_t rowCount, Handle* handles);

    void onScreenShow() override;
    void onScreenHide() override;

protected:
    // A screen destroyed while shown removes its stored bindings too, so no
    // callback of it outlives it.
    void removeBindingsIfShown();

private:
    // The blink record and the requested visibility of one blink row.
    struct BlinkSlot {
        std::unique_ptr<BlinkState> state;
        plix::Bindable<bool> requested{false};
    };
    void runRequest(const Row& row, BlinkSlot& slot);
    void renderAgain();
    void bindRequest(const Row& row, BlinkSlot& slot, std::size_t item, int flags);
    void destroyBlinkRecords();

    const Row* mRows;
    std::size_t mRowCount;
    Handle* mHandles;
    std::vector<std::unique_ptr<BlinkSlot>> mBlinks;  // one per blink row, in row order
    // Lives as long as the screen: a job posted for it does nothing after.
    std::shared_ptr<const bool> mAlive = std::make_shared<const bool>(true);
};

// The stored-handle array of a table screen: a base of its own, so that it
// is built before the generated screen that keeps a pointer into it and
// outlives it.
template <std::size_t HandleCount>
struct HandleStore {
    std::array<Handle, HandleCount> handles{};
};

// A generated screen with its row table and its stored-handle array.
template <std::size_t RowCount, std::size_t HandleCount>
class TableScreen : private HandleStore<HandleCount>, public GeneratedScreen {
public:
    TableScreen(const std::string& screenId, const std::array<Row, RowCount>& rows)
        : HandleStore<HandleCount>(), GeneratedScreen(screenId, rows.data(), RowCount, this->handles.data()) {}
    ~TableScreen() override { removeBindingsIfShown(); }
};

// The number of helper rows of a table: its stored-handle count.
template <std::size_t N>
constexpr std::size_t HelperCount(const std::array<Row, N>& rows) {
    std::size_t count = 0;
    for (const Row& row : rows) count += row.kind == RowKind::Helper ? 1 : 0;
    return count;
}

}  // namespace vz::csm::generated

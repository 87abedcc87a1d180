#pragma once
// The widgets of the climate bars and the seat flyouts that show the climate
// display values: 40 bindings of a widget's state selector, visibility or
// label text to one display value, made at show (bind) and taken back at
// hide (unbind). The values are shared by every screen that shows them, so
// each screen keeps its own listener handles. Main thread only.
//
// The buttons that open a fly-out (the seats, the left temperature and its
// indicator, the right temperature, the fan level and the air direction)
// are drawn greyed while the fly-outs are blocked (HvacFlyoutsBlocked): a
// picture takes the state kGreyedStates + its value in place of its value
// (the value still shows, greyed), a temperature label the state
// kGreyedStates in place of 0.

#include <array>
#include <cstddef>
#include <string>

#include "plix/binding/bindable.h"

namespace vz::csm {

class HvacBarWidgets {
public:
    enum class Kind { State, Visibility, Text };
    // One binding: the widget and the value it shows (the pointer of its kind).
    struct Binding {
        const char* widget;
        Kind kind;
        plix::Bindable<int>* state;
        plix::Bindable<bool>* visible;
        plix::Bindable<std::string>* text;
    };
    static constexpr std::size_t kBindingCount = 40;
    // The bindings in the order they are made.
    static const std::array<Binding, kBindingCount>& bindings();

    // The first selector state of a fly-out button drawn greyed.
    static constexpr int kGreyedStates = 100;
    // Whether a tap on the widget opens a fly-out.
    static bool opensFlyout(const char* widget);

    HvacBarWidgets() = default;
    // Takes back what is still bound.
    ~HvacBarWidgets();
    HvacBarWidgets(const HvacBarWidgets&) = delete;
    HvacBarWidgets& operator=(const HvacBarWidgets&) = delete;

    // Makes every binding; each pushes its value to the widget at once and
    // on every change. Bindings still held are taken back first.
    void bind();
    // Takes back every binding held.
    void unbind();
    bool bound() const;

private:
    // The look of the fly-out buttons: greyed while the fly-outs are blocked.
    void showFlyoutButtons() const;

    std::array<plix::FunctionTable::Handle, kBindingCount> mHandles{};
    plix::FunctionTable::Handle mBlockedHandle = nullptr;
};

}  // namespace vz::csm

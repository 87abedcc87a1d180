#pragma once
// A widget visibility that blinks by itself on the 20 ms tick counter: a
// requested visibility and a half period (in ticks; 0 is steady) drive a
// blink record, whose blink step runs on every tick and pushes the
// visibility only when it changes.
//
// Main thread only, like the ticks and the screens.

#include <cstdint>
#include <string>

#include "plix/binding/bindable.h"

namespace vz::csm::generated {

struct BlinkState {
    explicit BlinkState(std::string widget) : name(std::move(widget)) {}

    std::int32_t counter = 0;  // ticks still to count before the next phase change
    bool phase = false;        // true in the on phase
    bool applied = false;      // a visibility has been pushed since the record was made
    bool last = false;         // the visibility pushed last
    std::string name;          // the widget
    plix::FunctionTable::Handle tickBinding = nullptr;
};

// One blink step: count the phase down, or reload the counter from the
// phase's half period and invert the phase; the visibility is the request,
// blinking while the reloaded half period is not 0; pushed when it changed
// or was never pushed.
void BlinkStep(BlinkState& state, plix::Bindable<int>& onHalfPeriod, plix::Bindable<int>& offHalfPeriod,
               plix::Bindable<bool>& requested);

// Runs the blink step once and binds it to the tick counter's change table,
// keeping the handle in the record.
void BindDerivedFlag(BlinkState& state, plix::Bindable<int>& halfPeriod, plix::Bindable<int>& tick,
                     plix::Bindable<bool>& requested);

// Removes the record's tick binding, if any.
void UnbindTick(BlinkState& state, plix::Bindable<int>& tick);

}  // namespace vz::csm::generated

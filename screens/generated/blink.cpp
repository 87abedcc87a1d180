/*
 * Blinks a widget through a countdown kept in its BlinkState. Binding runs one step at once, and
 * the tick item's change table then runs the rest until UnbindTick. The bound step holds plain
 * pointers to the record and the items, so these must stay alive until then.
 */
#include "screens/generated/blink.h"

#include "screens/generated/binders.h"

namespace vz::csm::generated {

void BlinkStep(BlinkState& state, plix::Bindable<int>& onHalfPeriod, plix::Bindable<int>& offHalfPeriod,
               plix::Bindable<bool>& requested) {
    if (state.counter != 0) {
        --state.counter;
        return;
    }
    // The phase before inversion picks the period. A reload of 2 is counted down by two steps, and
    // the third changes the phase.
    state.counter = state.phase ? onHalfPeriod.value() : offHalfPeriod.value();
    state.phase = !state.phase;
    bool visible = requested.value();
    // With a zero period the phase still flips on each step, but the request alone decides.
    if (state.counter != 0 && visible) visible = state.phase;
    if (state.applied && visible == state.last) return;
    rhmi_helpers::VisibilityBinder(state.name.c_str())(visible);
    state.applied = true;
    state.last = visible;
}

void BindDerivedFlag(BlinkState& state, plix::Bindable<int>& halfPeriod, plix::Bindable<int>& tick,
                     plix::Bindable<bool>& requested) {
    BlinkState* record = &state;
    plix::Bindable<int>* period = &halfPeriod;
    plix::Bindable<bool>* request = &requested;
    std::function<void()> step = [record, period, request]() { BlinkStep(*record, *period, *period, *request); };
    step();
    state.tickBinding = tick.callBacks.append(step);
    tick.onBind(state.tickBinding);
}

void UnbindTick(BlinkState& state, plix::Bindable<int>& tick) {
    if (state.tickBinding == nullptr) return;
    tick.unbind(state.tickBinding);
    state.tickBinding = nullptr;
}

}  // namespace vz::csm::generated

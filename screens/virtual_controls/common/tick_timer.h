#pragma once
// The one-shot timers of the request service and the action handlers: a
// callback bound to the 20 ms tick counter's change table that removes itself
// once its hold has passed. Main thread only.

#include <cstdint>

#include "plix/binding/bindable.h"

namespace vz::csm {

using TickHandle = plix::Bindable<std::uint32_t>::Handle;

// The 20 ms tick counter of the HMI controller.
plix::Bindable<std::uint32_t>& RequestTickCounter();

// Takes a bound tick callback back: from the change table, else from the
// every-set table; runs the counter's unbind hook and clears the handle.
// Nothing for a null handle. False when neither table held it.
bool ReleaseTickCallback(TickHandle& handle);
// The same on another tick counter.
bool ReleaseTickCallback(plix::Bindable<std::uint32_t>& ticks, TickHandle& handle);

// Whether `hold` ticks have passed since `start` (unsigned 32-bit arithmetic,
// so the count may wrap).
inline bool TicksPassed(std::uint32_t count, std::uint32_t start, std::uint32_t hold) {
    return static_cast<std::uint32_t>(count - start) >= hold;
}

}  // namespace vz::csm

#pragma once
// The lane-keep-assist selection LnKpAsstSeltdVirtCtlReq (5742): the value
// now, 0 once the vehicle's long-press deactivation time
// (LnKpAsstVirtCtlLngPrssDctvtnTm, seconds) has passed, read again at every
// tick. A new selection during the hold restarts it. The timer is the
// handler's own, apart from the request service's record. Main thread only.

#include <cstdint>

namespace PersistentControlsActionHandler {

void SendLKAStatus(int value);

// The hold in ticks for a deactivation time in seconds: round(seconds x
// 1000) ms / 20, and 12 ticks below 20 ms or for a time that is not a
// finite, non-negative number.
std::uint32_t LkaHoldTicks(float seconds);

// True while the hold runs.
bool holding();

}  // namespace PersistentControlsActionHandler

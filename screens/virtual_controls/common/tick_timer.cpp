/*
 * Gives access to the shared tick counter and takes a timer's bound callback out of it, clearing
 * the caller's handle even when neither table held it.
 */
#include "screens/virtual_controls/common/tick_timer.h"

#include "screens/data/data_items.h"

namespace vz::csm {

plix::Bindable<std::uint32_t>& RequestTickCounter() { return TickCount; }

bool ReleaseTickCallback(TickHandle& handle) { return ReleaseTickCallback(RequestTickCounter(), handle); }

bool ReleaseTickCallback(plix::Bindable<std::uint32_t>& ticks, TickHandle& handle) {
    if (handle == nullptr) return true;
    bool removed = ticks.callBacks.remove(handle);
    // isLive guards the second look-up once the first has failed.
    if (!removed && plix::FunctionTable::isLive(handle)) removed = ticks.noDataChangeCallBacks.remove(handle);
    ticks.onUnbind(handle);
    handle = nullptr;
    return removed;
}

}  // namespace vz::csm

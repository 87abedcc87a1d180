/*
 * Closes an idle fly-out by listening to a tick counter and sending the exit event once more than
 * 15 counts have passed since the last startTimer.
 */
#include "screens/climate/hvac_flyout_timer.h"

#include "app/log.h"
#include "plix/binding/event_ids.h"
#include "statechart/runtime/system_model.h"

namespace {

constexpr std::uint32_t kTimeoutCounts = 15;

}  // namespace

HvacFlyoutTimerHelper::~HvacFlyoutTimerHelper() { clearTimer(); }

void HvacFlyoutTimerHelper::startTimer() {
    // Dropping the old listener first makes a second start a restart with a full interval.
    clearTimer();
    startCount = TickCounter240ms.value();
    auto& counter = TickCounter240ms;
    const plix::FunctionTable::Handle handle =
        counter.callBacks.append([this] { onTick(TickCounter240ms.value()); });
    counter.onBind(handle);
    tickBinding = handle;
}

void HvacFlyoutTimerHelper::clearTimer() {
    if (tickBinding == nullptr) return;
    auto& counter = TickCounter240ms;
    // A stale handle is refused (and logged) once, by the first table.
    const bool removed = counter.callBacks.remove(tickBinding) ||
                         (plix::FunctionTable::isLive(tickBinding) && counter.noDataChangeCallBacks.remove(tickBinding));
    counter.onUnbind(tickBinding);
    tickBinding = nullptr;
    if (!removed) plix::Logger("HvacFlyoutTimerHelper").log("clearTimer unbinding failed");
}

void HvacFlyoutTimerHelper::exitFlyout() {
    // Cleared before sending, so the event goes out once per start.
    clearTimer();
    GetSystemModel().sendEvent(plix::events::evG_Hvac_Exit_Flyout);
}

void HvacFlyoutTimerHelper::onTick(const std::uint32_t& value) {
    if (tickBinding == nullptr) return;
    // Unsigned subtraction survives a counter wrap: from 4294967294 to 14 is 16 counts, which
    // fires, while exactly 15 does not.
    if (static_cast<std::uint32_t>(value - startCount) <= kTimeoutCounts) return;
    exitFlyout();
}

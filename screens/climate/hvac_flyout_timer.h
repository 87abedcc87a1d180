#pragma once
// The auto-close timer of a climate flyout: armed when the flyout is shown
// and again at every touch, it asks the statecharts to close the flyout
// (evG_Hvac_Exit_Flyout, 21349) once the 240 ms tick counter has moved on by
// more than 15 counts since the last arming, so an untouched flyout closes
// 3.6 s to 3.84 s after it was last shown or touched. It never hides a
// screen itself. No clock of its own: it is one callback in the counter's
// change table while armed. Main thread only.

#include <cstdint>

#include "hmi/controller/hmi_data.h"
#include "plix/binding/function_table.h"

// The 240 ms tick counter the flyouts count in.
inline constexpr auto& TickCounter240ms = Data_TICK_240MS;

class HvacFlyoutTimerHelper {
public:
    HvacFlyoutTimerHelper() = default;
    // An armed timer is cleared, so no tick reaches a destroyed timer.
    ~HvacFlyoutTimerHelper();
    HvacFlyoutTimerHelper(const HvacFlyoutTimerHelper&) = delete;
    HvacFlyoutTimerHelper& operator=(const HvacFlyoutTimerHelper&) = delete;

    // (Re)arms: the count starts again from the counter's current value.
    // When the callback table is exhausted the timer stays disarmed.
    void startTimer();
    // Disarms; nothing when not armed. Logs "clearTimer unbinding failed"
    // when neither table of the counter held the binding.
    void clearTimer();
    // Disarms and sends the close request now, armed or not.
    void exitFlyout();
    // The bound tick callback: the close request once the count has moved on
    // by more than 15 (modulo 2^32, so a wrap of the counter changes nothing).
    void onTick(const std::uint32_t& value);

    bool armed() const { return tickBinding != nullptr; }

    std::uint32_t startCount = 0;
    plix::FunctionTable::Handle tickBinding = nullptr;
};

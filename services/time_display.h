#pragma once
// ics_time_display: the time display (screen "9011"). While it is shown it
// keeps TimeOfDayText at the time of day, in 24-hour form ("%H:%M") when the
// file "TOD_TimeFormat" holds "true", else in 12-hour form ("9:05"): on show
// and on every 12th tick of the 20 ms counter. The text is set through a task
// posted to the main loop.
//
// Threads: main loop.

#include <ctime>
#include <functional>
#include <string>

#include "plix/screen/bindable_logic.h"

namespace vz::csm {

class ics_time_display : public plix::BindableScreenLogic {
public:
    // The format file and the clock (tests give their own).
    explicit ics_time_display(std::string formatFile = "TOD_TimeFormat",
                              std::function<std::time_t()> clock = nullptr);

    void onScreenShow() override;
    void onScreenHide() override {}

    // The local time of day in either form.
    static std::string FormatTime(std::time_t time, bool twentyFourHour);

private:
    void tick();
    void update();
    bool twentyFourHour() const;

    std::string mFormatFile;
    std::function<std::time_t()> mClock;
    int mTicks = 0;
};

}  // namespace vz::csm

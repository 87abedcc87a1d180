#pragma once
// The outlets peek-in screen ("6115"): the compact status of the power
// outlets while they run with the vehicle off. In timer mode it shows the
// time left and the clock time at which the outlets stop, in range-reserve
// mode the level at which they stop; it offers "Add 1 Hour", and tells the
// statecharts when the time is running out, when the hour was added and
// when the run has ended. The generated screen of the same id shows the
// items it writes; the ending line is the one label written here.
//
// Main thread only.

#include <ctime>
#include <string>

#include "plix/screen/screen_base.h"
#include "screens/virtual_controls/outlets/outlet_values.h"

namespace vz::csm {

// Where the peek-in screen reads the time: the calendar time now, and its
// local broken-down form (false when it cannot be computed).
struct LocalClock {
    std::time_t (*now)();
    bool (*toLocal)(std::time_t time, std::tm& out);
};
// The system clock and time zone.
LocalClock SystemLocalClock();
// Replaces the clock (tests); the system clock again when either part is null.
void SetPeekInClock(LocalClock clock);

class ics_virtualcontrols_peekin_screen_circle_alt : public plix::ScreenBase {
public:
    ics_virtualcontrols_peekin_screen_circle_alt();

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    static void updateChargePortStatus();
    static void updateRemainingTime();
    // The time left on the ending line, in the display language.
    static void showTimeLeft();
    static void updateRangePercent();
    static void updateScreen();
    static void updatePowerLimit();
    static void updateRangeDischarge();

    AddHourRequest& addHour() { return mAddHour; }

private:
    AddHourRequest mAddHour;
};

// "6128": the outlets' time is running out; its button adds an hour (on its
// own request, without the peek-in screen's limits) and closes the notice.
class ics_virtualcontrols_peekin_screen_time_running_out_notification : public plix::ScreenBase {
public:
    ics_virtualcontrols_peekin_screen_time_running_out_notification();

    void onScreenShow() override {}
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    AddHourRequest& addHour() { return mAddHour; }

private:
    AddHourRequest mAddHour;
};

}  // namespace vz::csm

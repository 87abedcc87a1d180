#pragma once
// The climate screens: the bottom bar in its single-zone (9002) and
// dual-zone (9001) form, and the flyouts of the bar (seats, temperatures, air
// direction, fan speed). Each enables its climate functions when shown and
// disables them when hidden, and hands every event to the climate screen
// base. The bars and the seat flyouts bind their widgets to the climate
// display values; the flyouts close themselves when left alone (every event
// restarts their timer before it is handled). The application root builds
// one object per screen id for the life of the process. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "app/log.h"
#include "screens/climate/hvac_bar_widgets.h"
#include "screens/climate/hvac_flyout_block.h"
#include "screens/climate/hvac_flyout_timer.h"
#include "screens/climate/hvac_screen_base.h"

namespace vz::csm {

// What sets one climate screen apart from the others of its family.
struct HvacScreenRow {
    const char* screenId;
    const char* tag;
    std::vector<HvacType> types;
};

// The two bottom bars.
class HvacBottomBar : public HvacScreenBase {
public:
    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    const HvacScreenRow& row;
    HvacBarWidgets barWidgets;
    // Keeps HvacFlyoutsBlocked, by which the bar greys its fly-out buttons.
    HvacFlyoutBlockFollower flyoutBlock;

protected:
    // `dualZone`: the dual-zone bar logs its show and hide, and its event
    // line carries no id.
    HvacBottomBar(const HvacScreenRow& screenRow, bool dualZone);

private:
    const bool mDualZone;
    plix::Logger mLog;
};

class ics_hvac_bottom_bar_single_zone : public HvacBottomBar {
public:
    ics_hvac_bottom_bar_single_zone();
};

class ics_hvac_bottom_bar_dual_zone : public HvacBottomBar {
public:
    ics_hvac_bottom_bar_dual_zone();
};

// The seat, temperature, air-direction and fan-speed flyouts of fixed id.
class HvacFlyout : public HvacScreenBase {
public:
    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    const HvacScreenRow& row;
    HvacFlyoutTimerHelper timer;

protected:
    explicit HvacFlyout(const HvacScreenRow& screenRow);

    plix::Logger mLog;
};

class ics_hvac_bottom_bar_left_seats_flyout : public HvacFlyout {
public:
    ics_hvac_bottom_bar_left_seats_flyout();
};

class ics_hvac_bottom_bar_right_seats_flyout : public HvacFlyout {
public:
    ics_hvac_bottom_bar_right_seats_flyout();
};

// Front climate (21312) closes it at once and still goes on to be handled.
class ics_hvac_bottom_bar_air_direction_flyout : public HvacFlyout {
public:
    ics_hvac_bottom_bar_air_direction_flyout();
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;
};

class ics_hvac_bottom_bar_left_temp_flyout : public HvacFlyout {
public:
    ics_hvac_bottom_bar_left_temp_flyout();
};

class ics_hvac_bottom_bar_right_temp_flyout : public HvacFlyout {
public:
    ics_hvac_bottom_bar_right_temp_flyout();
};

class ics_hvac_bottom_bar_sz_left_temp_flyout : public HvacFlyout {
public:
    ics_hvac_bottom_bar_sz_left_temp_flyout();
};

class ics_hvac_sz_fan_speed_flyout : public HvacFlyout {
public:
    ics_hvac_sz_fan_speed_flyout();
};

// The seat flyouts of many ids, one object per id. The type id is only
// logged: each class enables its own seat.
class HvacSeatFlyout : public HvacScreenBase {
public:
    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    HvacFlyoutTimerHelper timer;
    const std::int32_t typeId;
    HvacBarWidgets barWidgets;

protected:
    HvacSeatFlyout(const std::string& screenId, std::int32_t storedTypeId, HvacType seat, const char* tag);

private:
    const HvacType mSeat;
    plix::Logger mLog;
};

class Hvac_Left_Seats_Flyouts : public HvacSeatFlyout {
public:
    Hvac_Left_Seats_Flyouts(const std::string& screenId, std::int32_t typeId);
};

class Hvac_Right_Seat_Flyouts : public HvacSeatFlyout {
public:
    Hvac_Right_Seat_Flyouts(const std::string& screenId, std::int32_t typeId);
};

}  // namespace vz::csm

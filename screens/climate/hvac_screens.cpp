/*
 * Defines the climate bars and flyouts as lists of functions plus the show, hide and event hooks
 * around them. Showing a screen enables the handlers of its list, events are handed to handleEvent
 * of the base, and hiding undoes the bindings. The bars have no timer, while a flyout starts one
 * on show, restarts it on events and clears it on hide. The seat flyouts at the end take their
 * screen id and type id from the caller instead of a row.
 */
#include "screens/climate/hvac_screens.h"

#include "plix/binding/event_ids.h"

namespace vz::csm {

namespace {

using namespace hvac_type;

// Types are enabled in list order. This bar lists neither the right temperature nor Sync, so
// events 9408, 9409 and 9411 find no handler here and go to the event-action dispatcher.
const HvacScreenRow kSingleZoneBar{"9002", "ics_hvac_bottom_bar_single_zone",
                                   {FrontFan, LeftSeat, RightSeat, Recirculation, LeftTemperature, AirDirection,
                                    AirCondition, RearControls, Power, FrontDefrost, RearDefrost, Auto}};
const HvacScreenRow kDualZoneBar{"9001", "ics_hvac_bottom_bar_dual_zone",
                                 {Power, Auto, FrontFan, LeftSeat, RightSeat, Sync, Recirculation, LeftTemperature,
                                  RightTemperature, AirDirection, FrontDefrost, AirCondition, RearControls, RearDefrost,
                                  RearFan, RearTemperature, OutsideTemperature}};
const HvacScreenRow kLeftSeatsFlyout{"9003", "ics_hvac_bottom_bar_left_seats_flyout", {LeftSeat}};
const HvacScreenRow kRightSeatsFlyout{"9004", "ics_hvac_bottom_bar_right_seats_flyout", {RightSeat}};
const HvacScreenRow kAirDirectionFlyout{"9005", "ics_hvac_bottom_bar_air_direction_flyout", {AirDirection, FrontFan}};
const HvacScreenRow kLeftTempFlyout{"9006", "ics_hvac_bottom_bar_left_temp_flyout", {LeftTemperature, Sync}};
const HvacScreenRow kRightTempFlyout{"9007", "ics_hvac_bottom_bar_right_temp_flyout", {RightTemperature, Sync}};
const HvacScreenRow kSingleZoneLeftTempFlyout{"9010", "ics_hvac_bottom_bar_sz_left_temp_flyout", {LeftTemperature}};
const HvacScreenRow kSingleZoneFanFlyout{"9073", "ics_hvac_sz_fan_speed_flyout", {FrontFan, Sync}};

}  // namespace

// --- Bottom bars ---------------------------------------------------------------

HvacBottomBar::HvacBottomBar(const HvacScreenRow& screenRow, bool dualZone)
    : HvacScreenBase(screenRow.screenId), row(screenRow), mDualZone(dualZone), mLog(screenRow.tag) {}

void HvacBottomBar::onScreenShow() {
    if (mDualZone) mLog.log("onScreenShow");
    enableHvacTypes(row.types);
    barWidgets.bind();
}

void HvacBottomBar::onScreenHide() {
    if (mDualZone) mLog.log("onScreenHide");
    disableAll();
    barWidgets.unbind();
}

void HvacBottomBar::onEvent(const std::string&, int eventId) {
    // Both branches route the event alike; in these hooks mDualZone changes only the logging.
    if (mDualZone) {
        mLog.log("onEvent: event_id");
    } else {
        mLog.log("onEvent: ", eventId);
    }
    handleEvent(eventId);
}

ics_hvac_bottom_bar_single_zone::ics_hvac_bottom_bar_single_zone() : HvacBottomBar(kSingleZoneBar, false) {}
ics_hvac_bottom_bar_dual_zone::ics_hvac_bottom_bar_dual_zone() : HvacBottomBar(kDualZoneBar, true) {}

// --- Flyouts -------------------------------------------------------------------

HvacFlyout::HvacFlyout(const HvacScreenRow& screenRow)
    : HvacScreenBase(screenRow.screenId), row(screenRow), mLog(screenRow.tag) {}

void HvacFlyout::onScreenShow() {
    mLog.log("onScreenShow");
    enableHvacTypes(row.types);
    timer.startTimer();
}

void HvacFlyout::onScreenHide() {
    mLog.log("onScreenHide");
    // The timer goes first, so no tick can ask for the closing of a flyout that is already being
    // torn down.
    timer.clearTimer();
    disableAll();
}

void HvacFlyout::onEvent(const std::string&, int eventId) {
    mLog.log("onEvent: invoking handleEvent", eventId);
    // Restarted before routing and for any event, whether a handler takes it or not. If the
    // handling hides the flyout, onScreenHide clears this timer; a start after handleEvent would
    // leave a hidden flyout armed. Shown at count 100 and touched at 110, the flyout asks to close
    // at count 126 instead of 116.
    timer.startTimer();
    handleEvent(eventId);
}

ics_hvac_bottom_bar_left_seats_flyout::ics_hvac_bottom_bar_left_seats_flyout() : HvacFlyout(kLeftSeatsFlyout) {}
ics_hvac_bottom_bar_right_seats_flyout::ics_hvac_bottom_bar_right_seats_flyout() : HvacFlyout(kRightSeatsFlyout) {}
ics_hvac_bottom_bar_air_direction_flyout::ics_hvac_bottom_bar_air_direction_flyout()
    : HvacFlyout(kAirDirectionFlyout) {}
ics_hvac_bottom_bar_left_temp_flyout::ics_hvac_bottom_bar_left_temp_flyout() : HvacFlyout(kLeftTempFlyout) {}
ics_hvac_bottom_bar_right_temp_flyout::ics_hvac_bottom_bar_right_temp_flyout() : HvacFlyout(kRightTempFlyout) {}
ics_hvac_bottom_bar_sz_left_temp_flyout::ics_hvac_bottom_bar_sz_left_temp_flyout()
    : HvacFlyout(kSingleZoneLeftTempFlyout) {}
ics_hvac_sz_fan_speed_flyout::ics_hvac_sz_fan_speed_flyout() : HvacFlyout(kSingleZoneFanFlyout) {}

void ics_hvac_bottom_bar_air_direction_flyout::onEvent(const std::string&, int eventId) {
    mLog.log("onEvent: event_id", eventId);
    if (eventId == plix::events::evG_Hvac_FrontClimate) {
        // This event asks for the closing at once and disarms the timer, so no later tick sends a
        // second request. The event is still routed below.
        timer.exitFlyout();
    } else {
        timer.startTimer();
    }
    handleEvent(eventId);
}

// --- Seat flyouts --------------------------------------------------------------

HvacSeatFlyout::HvacSeatFlyout(const std::string& screenId, std::int32_t storedTypeId, HvacType seat,
                               const char* tag)
    : HvacScreenBase(screenId), typeId(storedTypeId), mSeat(seat), mLog(tag) {}

void HvacSeatFlyout::onScreenShow() {
    mLog.log("onScreenShow TypeId", typeId);
    // mSeat alone chooses the handler; typeId is only logged by these hooks.
    enableHvacTypes({mSeat});
    timer.startTimer();
    barWidgets.bind();
}

void HvacSeatFlyout::onScreenHide() {
    mLog.log("onScreenHide TypeId", typeId);
    timer.clearTimer();
    disableAll();
    barWidgets.unbind();
}

void HvacSeatFlyout::onEvent(const std::string&, int eventId) {
    mLog.log("onEvent: invoking handleEvent", eventId, typeId);
    timer.startTimer();
    handleEvent(eventId);
}

Hvac_Left_Seats_Flyouts::Hvac_Left_Seats_Flyouts(const std::string& screenId, std::int32_t typeId)
    : HvacSeatFlyout(screenId, typeId, LeftSeat, "Hvac_Seats_Flyouts") {}

Hvac_Right_Seat_Flyouts::Hvac_Right_Seat_Flyouts(const std::string& screenId, std::int32_t typeId)
    : HvacSeatFlyout(screenId, typeId, RightSeat, "Hvac_Right_Seat_Flyouts") {}

}  // namespace vz::csm

#pragma once
// The dialog and toggle screens of the virtual controls: each is a rotary
// screen (base/screen_conventions.h) whose differences are one row of the
// table in toggle_screens.cpp: its buttons and their requests, its back
// event, its highlight twins, its focus rules and what it keeps current
// while shown. Main thread only.

#include "screens/virtual_controls/base/screen_conventions.h"

// The classes, in the order of the table.
#define VC_TOGGLE_SCREENS(X)                              \
    X(ics_virtual_controls_child_safety_locks)            \
    X(ics_virtual_controls_power_window_lockout)          \
    X(ics_virtualcontrols_power_liftgate_height)          \
    X(ics_virtualcontrols_fog_lights)                     \
    X(ics_virtualcontrols_front_fog_lights)               \
    X(ics_virtualcontrols_rear_fog_lights)                \
    X(ics_virtualcontrols_front_rear_fog_lights)          \
    X(ics_virtualcontrols_auto_high_beams)                \
    X(ics_virtualcontrols_motion_sensor)                  \
    X(ics_virtual_controls_hill_descent_control)          \
    X(ics_virtual_controls_lane_centering_assist)         \
    X(ics_virtualcontrols_auto_hold)                      \
    X(ics_virtual_controls_charge_port_door)              \
    X(ics_virtualcontrols_lane_keep_assist)               \
    X(ics_virtualcontrols_lane_keep_assist_bzsa_only)     \
    X(ics_virtual_controls_speed_limiter)                 \
    X(ics_virtual_controls_auto_parking_assist)           \
    X(ics_virtual_controls_park_assist)                   \
    X(ics_virtual_controls_rear_auto_breaking)            \
    X(ics_virtualcontrols_lane_change_alert_notification)  \
    X(ics_virtual_controls_pab)

namespace vz::csm {

#define VC_TOGGLE_SCREEN_CLASS(name)      \
    class name : public RotaryScreen {    \
    public:                               \
        name();                           \
    };
VC_TOGGLE_SCREENS(VC_TOGGLE_SCREEN_CLASS)
#undef VC_TOGGLE_SCREEN_CLASS

}  // namespace vz::csm

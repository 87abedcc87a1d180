#pragma once
// The rear-control-lock setting "6162", opened from its card on the safety
// page: Off and On send the unlock or lock record to the rear console
// through the HMI data server; its generated screen shows the lock as the
// rear console reports it. The rotary handling is that of every safety
// settings screen (conversation_enhance.h); every event is logged.
// Main thread only.

#include "screens/virtual_controls/base/screen_conventions.h"

namespace vz::csm {

class ics_virtualcontrols_rear_control_lock : public RotaryScreen {
public:
    ics_virtualcontrols_rear_control_lock();
};

}  // namespace vz::csm

#pragma once
// What the start-up/shut-down service and the thermal service report, as the
// crawl's seeds of the system states give them to the program: a system
// state or a state of the power-line controller handed to the controller as
// the service's listeners hand them, and the thermal level the service reads.

#include "platform/susd_client.h"
#include "platform/thermal_service.h"
#include "vehicle/link/susd_controller.h"

namespace talvo::test {

// The service reports the system state `now`, after `before`.
inline void ReportSystemState(int now, int before) { vz::csm::GetSusdController().processSysStateMessage(now, before); }

// The service reports the power-line controller's state `now`.
inline void ReportPlcState(int now) { vz::csm::GetSusdController().processPlcStateMessage(now, 0); }

// The thermal service reads `level` from now on; below 0, the desktop's own
// answer (no service) comes back.
inline void ReportThermalLevel(int level) {
    if (level < 0) {
        platform::thermal::SetEventStandIn({});
        return;
    }
    platform::thermal::SetEventStandIn([level](int, int* read) {
        *read = level;
        return 1;
    });
}

}  // namespace talvo::test

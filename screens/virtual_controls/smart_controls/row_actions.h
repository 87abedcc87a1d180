#pragma once
// The row actions that the smart-controls pop-up and the persistent
// smart-controls bar share, where an action is more than one request
// wrapper: each reads its gate now, and the table of the row actions the
// two take alike. Main thread only.

#include <cstdint>
#include <functional>
#include <map>

namespace vz::csm::SmartControlActions {

// Row event -> what a selected row does.
using RowActions = std::map<std::uint32_t, std::function<void()>>;

// Enters the actions both lists take alike, by their shared row events
// (SmartControlEvents): one-pedal driving, traction control, the extend
// mode, the automatic high beams, the motion sensor and the power outlets.
void addSharedRowActions(RowActions& actions);

// The automatic high beams: the snack bar event 27706 while the vehicle
// reports the user control (VCAHBS_UsrCtlAllwd 1), else the request with
// the value (1 on, 2 off).
void autoHighBeams(int requestValue);
// The motion sensor off request (1), only while the vehicle stands
// (VMMP_VehMtnMvmtStatAuth 0).
void motionSensorOff();
// The vehicle-off confirmation: evG_Ppm_Vehicleoff to the event-action
// dispatcher.
void vehicleOff();

}  // namespace vz::csm::SmartControlActions

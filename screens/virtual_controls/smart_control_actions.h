#pragma once
// The row actions that the smart-controls pop-up and the persistent
// smart-controls bar share, where an action is more than one request
// wrapper: each reads its gate now. Main thread only.

namespace vz::csm::SmartControlActions {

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

#pragma once
// The desktop's stand-in for the vehicle's video-processing camera system
// (rear-vision types 2 and 3), as far as the camera screens need it: it
// reports the views it has (front perspective, overhead and side; rear
// perspective, overhead, side and hitch; the surround bowl; the cargo bed;
// the rear trailer view) as present and available, and answers each viewport
// selection the head unit sends (VwgVwprtSeltn, 5195) with that viewport as
// the one shown (VwgVwprtSts, 5197), so the camera menu and the view lists
// switch views by touch as in the car. A selection of a view it does not have
// (23 is the selection's "no request") changes nothing. With the standard
// camera (type 1) or none it does nothing; vehicle data sent later (for
// example with tools/vdata_send.py) overrides what it reported.
//
// Install wraps the vehicle-data client's signal sender (keeping the one set
// before) and answers on the main loop; Uninstall puts the earlier sender
// back. Both run on the main thread, before and after the link runs.

#include <cstdint>

namespace vz::csm {

void InstallCameraSystemSim();
void UninstallCameraSystemSim();

// One selection as the stand-in takes it (on the main loop): true when it
// answered with the viewport.
bool AnswerViewportSelection(std::int32_t viewport);

}  // namespace vz::csm

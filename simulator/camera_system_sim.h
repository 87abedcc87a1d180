#pragma once
// The desktop's stand-in for the vehicle's video-processing camera system
// (rear-vision types 2 and 3), as far as the camera screens need it: it
// reports the views it has (front perspective, overhead and side; rear
// perspective, overhead, side and hitch; the surround bowl; the cargo bed;
// the rear trailer view; the top-down view) as present and available, and
// answers each viewport selection the head unit sends (the vehicle signal
// VwgVwprtSeltn, 5195, with type 2; the camera-manager message 11 with
// type 3 while no camera manager is connected: the simulator's "Vpe
// Messages" panel answers those when it is open) with that viewport as the one shown (VwgVwprtSts, 5197), so the
// camera menu and the view lists switch views by touch as in the car. The
// trailer's views (rear 14, side 16, combined 17, inside 18, transparent 19)
// are answered while the camera manager reports them available (items 1035,
// 1041, 1042, 1037, 1043: the Simulation window's Trailer Camera tab turns
// the others on). A selection of a view it does not have (23 is the
// selection's "no request") changes nothing. An angle of the surround bowl view (VwgBowlVwAngSeltn,
// 5153: 0 to 315 degrees in steps of 45) is answered as the angle the bowl
// view shows (VwgBowlVwAngSts, 5154). A press of the top-down view (VwgVwprtTopDnVwSeltn, 5200,
// or message 13, with 2) turns the top-down view on or off
// (VwgVwprtStsTopDnVwActv). A press of the front 360 camera switch
// (Frt360CamSwAct, 1400, or message 10, with 1: the camera tile and the
// development strip's "Camera"), which the simulator's panel leaves to the
// camera system, puts the first available front view on the camera and asks
// the head unit to show the front camera (DspFrnt360CmrON), which opens the
// camera display; the request ends when the display closes (support view 5).
// With the standard camera (type 1) or none it does nothing; vehicle data
// sent later (for example with tools/vdata_send.py) overrides what it
// reported.
//
// Install adds its taps on the vehicle-data and camera-manager senders
// (simulator/send_taps.h) and answers on the main loop; Uninstall removes
// them. Both run on the main thread.

#include <cstdint>

namespace vz::csm {

void InstallCameraSystemSim();
void UninstallCameraSystemSim();

// One selection as the stand-in takes it (on the main loop): true when it
// answered with the viewport.
bool AnswerViewportSelection(std::int32_t viewport);
// One angle of the bowl view (on the main loop): true when it answered it.
bool AnswerBowlAngleSelection(std::int32_t angle);
// One press of the top-down view (on the main loop): true when it turned it.
bool AnswerTopDownSelection(std::int32_t value);
// One front 360 camera switch value (on the main loop): true when it was a
// press the camera system answered.
bool AnswerFront360Switch(std::int32_t value);

}  // namespace vz::csm

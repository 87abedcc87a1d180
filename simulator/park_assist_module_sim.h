#pragma once
// The desktop's stand-in for the vehicle's park-assist module: it answers the
// head unit's park-assist requests as the module does, from the tables of
// park_assist_module_sim.cpp, and the steps of a manoeuvre between come from
// the vehicle data (tools/vdata_send.py).
//
// - The driver's park-assist selection (the soft-button selection signal
//   APASftBtnSeltdStatRw, 105, with 1): while the head unit does not show park
//   assist, the module asks for the display on the APA path (APAWI_FcsReq 2)
//   with the park drawer's status (APAWI_WrnIndReq 61), so the Park assist
//   button opens park assist as the car does; a request of its own that the
//   head unit never took (a camera was in front) is withdrawn and asked again,
//   so the next press opens park assist once the camera has gone. While the
//   head unit shows park assist (its deactivation: the drawer's close, a hard
//   key) the selection ends park assist: the focus request and the status go
//   back to 0 and the head unit gives the display back. Whether the head unit
//   shows park assist the module reads from the head unit's own report, its
//   park-assist focus status (APAFcStatCSM, 87: 1 once it has opened park
//   assist, 0 once it has closed it).
// - The pages' requests, answered on the path the module holds the display
//   on (the APA path, or the remote-park path: SuVandrelFcsReq 3 with its
//   status SuVandrelWrnIndReq): a park option starts the search of that park
//   type (parallel right 1, parallel left 2, perpendicular right 3,
//   perpendicular left 4; leaving a space: the manoeuvre out of it), the
//   drawers' tabs bring the other drawer (60, 61); "Try again" connects to
//   the companion app (49), "Park from inside" parks from inside (47), "Keep
//   looking" searches on, "Park from outside" hands over to the phone (52).
//   While park assist is switched off (22, 38) a request starts nothing: the
//   module gives the display back at once.
// - The buttons of a status: while the companion app cannot be reached (50)
//   the module offers "Try again" and "Park from inside", while a space is
//   found "Park from inside" and "Keep looking" (and, on the remote-park
//   path, "Park from outside").
// - The steps it takes by itself after a hold, counted in the head unit's
//   20 ms ticks: parking from inside asks for reverse on the side of the
//   space found 2 s later (23, 24; on the remote-park path it steers, 26);
//   connecting is done 2 s later and the phone takes over (52).
// - Park assist switched off (22, with its notice; 38, without) and a
//   finished manoeuvre (45, once the vehicle is in P) end park assist after a
//   hold; reverse engaged switches
//   park assist off (22; on the remote-park path remote park too), and the
//   head unit gives the display to the rear
//   camera, except during a manoeuvre, which goes on, and after a park
//   instruction's "shift to reverse", where reverse starts the manoeuvre in
//   the module's camera view.
//
// Install adds its taps on the vehicle-data sender (simulator/send_taps.h)
// and its bindings, and answers on the main loop; Uninstall removes them. Both
// run on the main thread.

namespace vz::csm {

void InstallParkAssistModuleSim();
void UninstallParkAssistModuleSim();

}  // namespace vz::csm

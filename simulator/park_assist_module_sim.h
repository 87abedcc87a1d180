#pragma once
// The desktop's stand-in for the vehicle's park-assist module, as far as the
// head unit starts and ends park assist: when the driver selects park assist
// (the soft-button selection signal APASftBtnSeltdStatRw, 105, with 1) while
// the module does not ask for the display, the module answers by asking for
// it on the APA path (APAWI_FcsReq 2) with the park drawer's status
// (APAWI_WrnIndReq 61), so the Park assist button opens park assist as the car
// does; the same selection while it asks for the display (the head unit's
// deactivation: the drawer's close, a hard key) ends park assist: the focus
// request and the status go back to 0 and the head unit gives the display
// back. Every step of a manoeuvre between comes from the vehicle data
// (tools/vdata_send.py).
//
// Install adds its tap on the vehicle-data sender (simulator/send_taps.h) and
// answers on the main loop; Uninstall removes it. Both run on the main thread.

namespace vz::csm {

void InstallParkAssistModuleSim();
void UninstallParkAssistModuleSim();

}  // namespace vz::csm

#pragma once
// The desktop's stand-in for the vehicle's park-assist module, as far as the
// head unit starts and ends park assist: when the driver selects park assist
// (the soft-button selection signal APASftBtnSeltdStatRw, 105, with 1) while
// the head unit does not show park assist, the module answers by asking for
// the display on the APA path (APAWI_FcsReq 2) with the park drawer's status
// (APAWI_WrnIndReq 61), so the Park assist button opens park assist as the car
// does, also after a manoeuvre whose statuses ended at 0 with the focus
// request left at 2; the same selection while the head unit shows park assist
// (its deactivation: the drawer's close, a hard key) ends park assist: the
// focus request and the status go back to 0 and the head unit gives the
// display back. Whether the head unit shows park assist the module reads from
// the head unit's own report, its park-assist focus status (APAFcStatCSM, 87:
// 1 once it has opened park assist, 0 once it has closed it). Every step of a
// manoeuvre between comes from the vehicle data (tools/vdata_send.py).
//
// Install adds its tap on the vehicle-data sender (simulator/send_taps.h) and
// answers on the main loop; Uninstall removes it. Both run on the main thread.

namespace vz::csm {

void InstallParkAssistModuleSim();
void UninstallParkAssistModuleSim();

}  // namespace vz::csm

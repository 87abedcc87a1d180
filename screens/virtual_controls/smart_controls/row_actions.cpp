/*
 * Binds the row events shared by the two smart-control lists to their requests, and supplies the
 * gated actions behind some of them. A list passes in its own map, addSharedRowActions enters the
 * callbacks, and a gate is read when a callback runs, not when it is entered.
 */
#include "screens/virtual_controls/smart_controls/row_actions.h"

#include "plix/binding/event_ids.h"
#include "plix/binding/pool_actions.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "screens/virtual_controls/base/event_action_handler.h"
#include "screens/virtual_controls/smart_controls/row_events.h"
#include "screens/virtual_controls/base/request_wrappers.h"

namespace vz::csm::SmartControlActions {

namespace {
constexpr int kAutoHighBeamSnackbar = 27706;  // evI_AutoHighBeam_snackbar
constexpr int kRowActionsPpmVehicleOff = 21346;  // evG_Ppm_Vehicleoff
}  // namespace

void autoHighBeams(int requestValue) {
    // With user control 1, a press asking for 2 raises event 27706 and sends no request; with 0,
    // it sends 2.
    if (static_cast<int>(VCAHBS_UsrCtlAllwd.value()) == 1) {
        EventActionHandler::handleEvent(kAutoHighBeamSnackbar);
        return;
    }
    SendVirtCtlAutoHiBmReq(static_cast<std::int16_t>(requestValue));
}

void motionSensorOff() {
    if (VMMP_VehMtnMvmtStatAuth.value() == 0) SendVirtCtlAuxAlrmSnsrReqAuth(1);
}

void vehicleOff() { EventActionHandler::handleEvent(kRowActionsPpmVehicleOff); }

// Assignment replaces an entry already held under the same event, so a list's own variant has to
// be entered after this call. The request codes differ by control: one-pedal driving takes 2 for
// on, the high beams 1.
void addSharedRowActions(RowActions& actions) {
    using namespace SmartControlEvents;
    actions[kOnePedalDrivingOn] = [] { SendVirtOnePedDrvReq(2); };
    actions[kOnePedalDrivingOff] = [] { SendVirtOnePedDrvReq(1); };
    actions[kTractionControlOn] = [] { SendTCSCurrStReq(2); };
    actions[kTractionControlOff] = [] { SendTCSCurrStReq(1); };
    actions[kPpmExtendMode] = [] { SendVirtCtlVehOnExtModeSwReqd(1); };
    actions[kAutoHighBeamsOff] = [] { autoHighBeams(2); };
    actions[kAutoHighBeamsOn] = [] { autoHighBeams(1); };
    actions[kMotionSensorOn] = [] { SendVirtCtlAuxAlrmSnsrReqAuth(2); };
    actions[kMotionSensorOff] = [] { motionSensorOff(); };
    actions[kPowerOutletStart] = [] { HandleOutletsAction(); };
}

}  // namespace vz::csm::SmartControlActions

// What a tapped quick-control tile of the controls home asks for: a vehicle
// request, a snack-bar event when the function may not be changed now, a
// message to a service, or the event itself for the statecharts. Remote
// tiles carry their remote's store index (0 to 7) and actuate it over LIN.

#include "app/log.h"
#include "hmi/channels/rtos_handler.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/binding/pools/pools_group4.h"
#include "screens/data/data_items.h"
#include "screens/park_assist/apa_response_handler.h"
#include "screens/virtual_controls/common/pool_value.h"
#include "screens/virtual_controls/base/rear_steering_request.h"
#include "screens/virtual_controls/base/event_action_handler.h"
#include "screens/virtual_controls/base/blind_zone_steering_confirmation.h"
#include "screens/virtual_controls/quick_controls/controls_home.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "services/hmi_services.h"
#include "vehicle/link/camera_requests.h"
#include "vehicle/link/hmi_data_server.h"
#include "vehicle/link/rvs_lin_adapters.h"
#include "vehicle/link/ugdo_remote_store.h"

namespace vz::csm {

namespace {

const plix::Logger& TileActionsLog() {
    static const plix::Logger log("ics_virtual_controls_controls_home");
    return log;
}

// Goes to sendToLin as its first argument, in front of the channel stored for the remote.
constexpr std::uint8_t kActuateChannel = 3;
// The two payloads of the rear-lock message; evt_handler_evG_RearLockOpen picks one from the
// reported state.
constexpr std::uint8_t kRearLock = 3;
constexpr std::uint8_t kRearUnlock = 2;

// Alternates the child-lock request while the lock-mismatch indication is
// on; shared by both homes.
std::uint8_t gChildLockToggle = 0;

void Dispatch(int eventId) { EventActionHandler::handleEvent(static_cast<std::uint32_t>(eventId)); }

// A pool value of 1 blocks the request, as does allowed being false; both cases dispatch the
// snack-bar event and send nothing. The table passes 2 for on and 1 for off, each with its own
// permission flag.
void ToggleOnePedalDrive(bool allowed, std::int16_t value) {
    if (PoolValue(VirtOnePedDrvUserCtlAllwd) != 1 && allowed)
        SendOnePedDrvCstChgSetReq(value);
    else
        Dispatch(27720);  // evI_OnePedalDrive_SnackBar
}

// The unavailable flag is consulted for the two Vpm types alone. Other camera types get the VPE
// event without that check, so the type test has to come first.
void HomeCamera() {
    const int type = static_cast<int>(Data_RVC_TYPE.value());
    if (type != RvcType_VpmSignals && type != RvcType_VpmCameraManager)
        SendVpeEvent(0, 0);
    else if (Data_CAMERAS_UNAVAILABLE.value())
        SendToModel(27860);  // evI_Camera_Unavailable_Snackbar
    else
        VpmRequest::sendFront360CameraSwitch(1);
}

// Without a mismatch the selection decides: 1 requests 2, any other value requests 1. With the
// mismatch indication on, the selection is left out of account and gChildLockToggle supplies the
// alternation instead.
void ChildSafetyLockOpen() {
    if (!VCCSLS_MsmtchIndOn.value()) {
        SendVirtCtlChldSftyLckReq(PoolValue(Data_CHILD_LOCK_SELECTION) == 1 ? 2 : 1);
        return;
    }
    // The notice does not replace the request, which still follows below.
    SendToModel(27708);  // evG_Doors_Windows_Mismatch_snackbar
    // Starting from 0, taps send 1, 2, 1, 2: the first finds 0, sends 1 and stores 1; the next
    // finds 1, sends 2 and stores 0. The state belongs to no screen object, so the alternation
    // carries on after a home is left.
    const std::int16_t value = gChildLockToggle == 1 ? 2 : 1;
    SendVirtCtlChldSftyLckReq(value);
    gChildLockToggle = value == 1 ? 1 : 0;
}

}  // namespace

// Assigns the whole table at once, replacing earlier entries. It has to run before the first tap,
// because onTileEvent passes ids without an entry straight to Dispatch. One entry captures this,
// so the table must not outlive the screen object.
void ics_virtual_controls_controls_home::fillEventActions() {
    mEventActions = {
        {27663, [] { SendPASftBtnSeltdStatRw(1); }},  // evG_ParkAssist_On
        {27755,                                       // evG_APA_Unavailable_Snack_Bar
         [] {
             // With nothing pending the tap has no effect at all: the id has an entry, so
             // onTileEvent does not dispatch it either.
             if (IsApaSnackbarPending()) Dispatch(411);  // evG_Show_APA_Snackbar
         }},
        {27718, [] { ToggleOnePedalDrive(OnePedDrvCstSetAllwdFlg2.value(), 2); }},  // evG_OnePedalDriving_On
        {27660, [] { ToggleOnePedalDrive(OnePedDrvCstSetAllwdFlg1.value(), 1); }},  // evG_OnePedalDriving_Off
        {27627, [] { SendVirtCtlChldSftyLckReq(2); }},                              // evG_ChildSafetyLock_radioOff
        {27628, [] { SendVirtCtlChldSftyLckReq(1); }},                              // evG_ChildSafetyLock_radioOn
        {27721, [] { SendVirtCtlIntrCmptRelReqd(1); }},                             // evG_GloveBox_Release_Open
        {27632, [] { SendVCDLR_DomeLgt(1); }},                                      // evG_Dome_light_On
        {27631, [] { SendVCDLR_DomeLgt(2); }},                                      // evG_Dome_light_Off
        {27669, [] { SendVirtCtlPwrWndLckoutReq(2); }},                             // evG_PowerWindowLockout_Off
        {27670, [] { SendVirtCtlPwrWndLckoutReq(1); }},                             // evG_PowerWindowLockout_On
        {27606,                                                                     // evG_AutoHighBeams_Off
         [] {
             // For this signal a value of 1 means blocked, as for the fog lights below, while the
             // charge port and blind zone entries read theirs the other way round. Check the
             // polarity before copying an entry.
             if (PoolValue(VCAHBS_UsrCtlAllwd) == 1)
                 Dispatch(27706);  // evI_AutoHighBeam_snackbar
             else
                 SendVirtCtlAutoHiBmReq(2);
         }},
        {27607,  // evG_AutoHighBeams_On
         [] {
             if (PoolValue(VCAHBS_UsrCtlAllwd) == 1)
                 Dispatch(27706);
             else
                 SendVirtCtlAutoHiBmReq(1);
         }},
        {27640,  // evG_front_fog_lights_On
         [] {
             // Front and rear fog lights share event 27709 for the refusal, though they read
             // separate permission signals.
             if (PoolValue(VCFLFS_UsrCtlAllwd) == 1)
                 Dispatch(27709);  // evI_Fog_Lights_SnackBar
             else
                 SendVirtCtlFgLmpFrtReq(1);
         }},
        {27639,  // evG_front_fog_lights_Off
         [] {
             if (PoolValue(VCFLFS_UsrCtlAllwd) == 1)
                 Dispatch(27709);
             else
                 SendVirtCtlFgLmpFrtReq(2);
         }},
        {27672,  // evG_rear_fog_lights_Off
         [] {
             if (PoolValue(VCFLRS_UsrCtlAllwd) == 1)
                 Dispatch(27709);
             else
                 SendVirtCtlFgLmpRrReq(2);
         }},
        {27673,  // evG_rear_fog_lights_On
         [] {
             if (PoolValue(VCFLRS_UsrCtlAllwd) == 1)
                 Dispatch(27709);
             else
                 SendVirtCtlFgLmpRrReq(1);
         }},
        {21275, [] { SendVirtCtlAuxAlrmSnsrReqAuth(2); }},  // evG_Motion_Sensor_On
        {21274, [] { SendVirtCtlAuxAlrmSnsrReqAuth(1); }},  // evG_Motion_Sensor_Off
        {27651, [] { SendHillDscntCtlCurrStatReq(2); }},    // evG_HillDescentControl_On
        {27650, [] { SendHillDscntCtlCurrStatReq(1); }},    // evG_HillDescentControl_Off
        {21206, [] { HomeCamera(); }},                      // evG_Home_Camera
        {27834, [] { DriveandParkActionHandler::sendRearSteeringModeRequest(); }},  // evG_RearStearing_Open
        {27835,                                                                    // evG_Skewstep_Open
         [] {
             // When the mode is not available the same id goes on to the event handler, which this
             // tap would not reach otherwise, as a table hit ends onTileEvent early.
             if (IsRearSteeringModeAvailable())
                 DriveandParkActionHandler::sendRearSteeringModeRequest();
             else
                 Dispatch(27835);
         }},
        {27702, [] { SendTCSCurrStReq(2); }},  // evG_TractionControl_On
        {27701, [] { SendTCSCurrStReq(1); }},  // evG_TractionControl_Off
        {27829,                                // evG_ChargePort_Release
         [] {
             // Here 1 permits the request. The current state then picks its value: a state of 1
             // requests 2, and other states request 1.
             if (PoolValue(ChrgPortDrClsrUserCtlAllwd) == 1)
                 SendChrgPortDrClsrVirtCtlReq(PoolValue(ChrgPortDrCurrStat) == 1 ? 2 : 1);
             else
                 Dispatch(27880);  // evG_ChargePort_Unavailable
         }},
        {21291,  // evG_Power_Outlet_Start
         [] {
             // Set ahead of the dispatch, so that whatever handles the event finds the flag
             // already true.
             Data_VIRTUALCONTROLS_POWER_FROM_HOME.set(true);
             Dispatch(21291);
         }},
        {21293,  // evG_Peekin_Screen_Alt
         [] {
             Data_VIRTUALCONTROLS_POWER_FROM_HOME.set(true);
             Dispatch(21293);
         }},
        {27844, [this] { evt_handler_evG_RearLockOpen(); }},                       // evG_RearLockOpen
        {27854, [] { SendRrVirtBmpVirtCtlReq(RrVirtBmpCurrSeltnVal.value() ? 1 : 2); }},  // evG_RearAutoBraking_Selection
        {27626, [] { ChildSafetyLockOpen(); }},                                    // evG_ChildSafetyLock_Open
        {27788,                                                                    // evG_BlindZoneSteeringAssist_Off
         [] {
             if (PoolValue(BlndZnStrgAsstVirtUserCtlAllwd) != 0)
                 SendBlndZnStrgAsstVirtCtlReq(1);
             else
                 SendToModel(27795);  // evG_LaneAssist_Bzsa_Snackbar
         }},
        {27789,  // evG_BlindZoneSteeringAssist_On
         [] {
             // Permission is checked before confirmation, so a blocked function brings up its
             // notice and not the confirmation. When confirmation is needed, event 27869 takes the
             // place of the request, which is not sent in this call.
             if (PoolValue(BlndZnStrgAsstVirtUserCtlAllwd) == 0)
                 SendToModel(27795);
             else if (NeedsBzsaConfirmation())
                 SendToModel(27869);  // evG_LCA_Notification
             else
                 SendBlndZnStrgAsstVirtCtlReq(2);
         }},
        {27766, [] { SendTrfcJamAsstVirtCtlReq(1); }},           // evG_LaneCenteringAssist_Off
        {27765, [] { SendTrfcJamAsstVirtCtlReq(2); }},           // evG_LaneCenteringAssist_On
        {27825, [] { SendDrvrSeltdSpdLmtrVirtCtlReqd(1); }},     // evG_SpeedLimiter_Open
        {27855,                                                  // evG_PAB_Open
         [] { SendToModel(VMMP_VehMtnMvmtStatAuth.value() != 0 ? 27857 : 27855); }},  // evG_PAB_Park_Snackbar
        {27842,                                                                       // evG_Conversation_radioOn
         [] { SendHMIInCarVcCommCtl(HmiServices::instance().featureController().ampType()); }},
        {27843, [] { SendHMIInCarVcCommCtl(0); }},  // evG_Conversation_radioOff
    };
}

// Looks the id up in the table first; an entry handles the tap completely and ends the method. Ids
// without an entry go to the event handler.
void ics_virtual_controls_controls_home::onTileEvent(std::int32_t eventId) {
    TileActionsLog().log("onEvent: ", eventId);
    const auto action = mEventActions.find(eventId);
    if (action != mEventActions.end()) {
        action->second();
        return;
    }
    // Remote tiles use their store index as event id, so 0 to 7 must stay free of table entries.
    // There is no return here: the id is dispatched as well, even when actuateRemotes found no
    // record.
    if (eventId >= 0 && eventId <= 7) actuateRemotes(static_cast<std::uint8_t>(eventId));
    Dispatch(eventId);
}

// Translates a tile's store index into the channel kept in that record and sends it over LIN. With
// two remotes stored, indices 0 and 1 pass the check and 2 is turned away.
void ics_virtual_controls_controls_home::actuateRemotes(std::uint8_t index) {
    UGDOPersistantDataHandler& store = GetUniversalRemoteStore();
    // The store's empty record would name channel 0: nothing is actuated for
    // an index without a record.
    if (index >= store.getRemoteCount()) {
        TileActionsLog().log("actuateRemotes: no stored remote at index ", static_cast<int>(index));
        return;
    }
    const std::int32_t channel = store.getRemoteInfo(index).getChannelNum();
    LinChannelAdapter::getInstance().sendToLin(kActuateChannel, static_cast<std::uint8_t>(channel));
    TileActionsLog().log("actuateRemotes");
}

// State 1 sends kRearLock and any other value sends kRearUnlock. The state is read once per tap
// and not changed here, so a second tap before it updates repeats the same message. A failed send
// is logged and not retried.
void ics_virtual_controls_controls_home::evt_handler_evG_RearLockOpen() {
    const int state = PoolValue(Data_REAR_CONTROL_LOCK_STATE);
    TileActionsLog().log("evt_handler_evG_RearLockOpen:: ", state);
    odi::HmiDataServer& server = HmiServices::instance().dataServer();
    if (state == 1) {
        const bool sent = server.sendMessage(odi::RccMsg{kRearLock});
        if (!sent) TileActionsLog().log(static_cast<int>(sent), "k_rear_lock_control failed");
    } else {
        const bool sent = server.sendMessage(odi::RccMsg{kRearUnlock});
        if (!sent) TileActionsLog().log(static_cast<int>(sent), "k_rear_lock_control failed ");
    }
}

}  // namespace vz::csm

/*
 * Builds one constant Behaviour per screen and hands it to the RotaryScreen base, which does the
 * key and focus handling on that data. A factory fills what a family of screens shares, and Row
 * edits the result where a screen differs. A button's event id selects its action, which sends a
 * request or, where a gate signal refuses it, a notice event. The showFirst and showLast hooks
 * bind the labels and data items that follow the signals while the screen is shown. The constants
 * are initialised in the order they stand, so a list that rows copy must come before them.
 */
#include "screens/virtual_controls/toggles/toggle_screens.h"

#include <string>
#include <utility>

#include "app/store/shared_bindables.h"
#include "plix/screen/rhmi_api.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/common/control_icon_tables.h"
#include "screens/virtual_controls/common/pool_value.h"
#include "screens/virtual_controls/common/signal_adapter.h"
#include "screens/virtual_controls/base/light_requests.h"
#include "screens/virtual_controls/base/blind_zone_steering_confirmation.h"
#include "screens/virtual_controls/base/derived_items.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "statechart/model/events/events.h"
#include "text/text_front_end.h"

namespace vz::csm {

namespace {

using Behaviour = RotaryScreenBehaviour;

// A row of the table: the family's defaults, then the screen's own values.
template <typename Edit>
Behaviour Row(Behaviour base, Edit edit) {
    // The base arrives by value and is edited after its factory has filled it, so an edit wins
    // over the factory's value, and a field it leaves alone keeps that value. kAutoHold, for
    // example, replaces the back event that DriveParkToggle set.
    edit(base);
    return base;
}

// Neither twin names a condition of its own, so both follow the rotary mode alone. The rows below
// copy this list while they are being initialised, so it has to stay above them.
const std::vector<HighlightTwin> kOffOnTwins = {{"img_off_mfc"}, {"img_on_mfc"}};

// The one-toggle dialogs: two to four choice buttons in row 1, Down to
// (2, 3) while the controls are inactive, the twins' results checked under
// "setFocus".
Behaviour OneToggleDialog(const char* id, int backEvent, int buttons, std::vector<HighlightTwin> twins,
                     std::vector<ScreenAction> actions) {
    Behaviour behaviour;
    behaviour.screenId = id;
    behaviour.backEvent = backEvent;
    // The button count doubles as the last position in row 1, where a counterclockwise turn lands
    // after Up or Down: position 4 on screen 6025, position 2 on an off/on dialog.
    behaviour.lastPosition = buttons;
    // The parameter is already this call's own copy, so moving from it leaves a shared list such
    // as kOffOnTwins intact for the next row.
    behaviour.twins = std::move(twins);
    behaviour.alphaLabel = "setFocus";
    behaviour.down = Behaviour::DownPosition::ThreeWhenInactive;
    behaviour.actions = std::move(actions);
    return behaviour;
}

// The on/off screens of drive and park: two buttons, back to drive and park.
Behaviour DriveParkToggle(const char* id, std::vector<ScreenAction> actions) {
    // The last position and the Down rule keep the defaults of Behaviour here. A screen that needs
    // other values sets them in its edit, as kMotionSensor does for Down.
    Behaviour behaviour;
    behaviour.screenId = id;
    behaviour.backEvent = evG_Drive_Park_Back::kId;
    behaviour.twins = kOffOnTwins;
    behaviour.actions = std::move(actions);
    return behaviour;
}

// The screens of one action without highlight twins: every rotation returns
// to it, Up and Down reach row 2, no re-focus rule.
Behaviour SingleActionScreen(const char* id, int backEvent, std::vector<ScreenAction> actions) {
    Behaviour behaviour;
    behaviour.screenId = id;
    behaviour.backEvent = backEvent;
    // With the rule off, the first key after a focus change acts at once instead of being spent on
    // moving the focus to the button.
    behaviour.refocusRule = false;
    behaviour.rotation = Behaviour::Rotation::ToFirst;
    behaviour.actions = std::move(actions);
    return behaviour;
}

// --- What the buttons do ----------------------------------------------------

// Both fog lamps: refused while the user controls a lamp the choice changes;
// the front request always goes first.
void BothFog(bool frontControlled, bool rearControlled, std::int16_t front, std::int16_t rear) {
    // Both gates are tested before the first request, so a refused press changes neither lamp. An
    // accepted press always sends two requests: "both on" sends 1 to the front and then 1 to the
    // rear, "front on" sends 1 and then 2.
    if (frontControlled || rearControlled) {
        PassToDispatcher(evI_Fog_Lights_SnackBar::kId);
        return;
    }
    SendVirtCtlFgLmpFrtReq(front);
    SendVirtCtlFgLmpRrReq(rear);
}
// The two gate checks are called inside the button callbacks, so they see the signal as it is at
// the press. Evaluated while the table is built, they would freeze the start-up value.
bool FrontFogControlled() { return PoolValue(VCFLFS_UsrCtlAllwd) == 1; }
bool RearFogControlled() { return PoolValue(VCFLRS_UsrCtlAllwd) == 1; }

void ChargePortDoor() {
    // Only the value 1 permits the request; any other value, 0 included, ends in the notice event.
    if (PoolValue(ChrgPortDrClsrUserCtlAllwd) != 1) {
        SendToModel(evG_ChargePort_Unavailable::kId);
        return;
    }
    // One button serves both directions, so the request follows from the door's reported status:
    // status 1 sends 2, and any other status sends 1.
    SendChrgPortDrClsrVirtCtlReq(PoolValue(ChrgPortDrCurrStat) == 1 ? 2 : 1);
}

// Any value other than 0 permits the change here, whereas the charge port gate above insists on
// exactly 1.
bool BzsaAllowed() { return PoolValue(BlndZnStrgAsstVirtUserCtlAllwd) != 0; }

void BzsaOff() {
    if (BzsaAllowed())
        SendBlndZnStrgAsstVirtCtlReq(1);
    else
        SendToModel(evG_LaneAssist_Bzsa_Snackbar::kId);
}

// Permission is tested before confirmation, so a change that is refused anyway never asks the
// driver to confirm it. When confirmation is needed, only the notification event goes out and no
// request is sent from here; switching off has no such step.
void BzsaOn() {
    if (!BzsaAllowed())
        SendToModel(evG_LaneAssist_Bzsa_Snackbar::kId);
    else if (NeedsBzsaConfirmation())
        SendToModel(evG_LCA_Notification::kId);
    else
        SendBlndZnStrgAsstVirtCtlReq(2);
}

// The button toggles, so the value sent is the opposite of the current selection: a selection
// other than 0 sends 1, and 0 sends 2.
void RearAutoBraking() { SendRrVirtBmpVirtCtlReq(RrVirtBmpCurrSeltnVal.value() ? 1 : 2); }

// A matching entry in a screen's actions ends the handling of the event, so evG_LCA_TurnOn would
// not reach the statecharts by itself. It is therefore sent on here, after the request.
void LaneChangeAlertOn() {
    SendLnChgAlrtCstChngSetReq();
    SendToModel(evG_LCA_TurnOn::kId);
}

// --- What the screens keep current while shown --------------------------------

bool AutoHoldAvailable() { return PoolValue(AutoVehHldVirtCtlAval) != 0; }

void HillDescentDescription() {
    const int units = VCU_Internal_DispMeasSysExtnd.value();
    // Units 2 and 3 select text 17771, and every other value, 0 included, falls back to 17773. The
    // string stays in a local because setLabelText receives a pointer into it, which must remain
    // valid during the call.
    const std::string text = GetCatalogueText(units == 2 || units == 3 ? 17771 : 17773);
    plix::RhmiApi* api = GetRhmiApi();
    api->inspectResult(api->setLabelText("dyn_HillDescent_Description_csm", 0, text.c_str()), "setLabel", "failed");
}

// The status text of a one-button screen: "On" when the source is not 0, in
// the display language.
template <typename Source>
void BindStatusText(RotaryScreen& screen, Source& source, plix::Bindable<std::string>& text, unsigned onText,
                    unsigned offText, BindFailureText failure) {
    // The callback outlives this function, since both bindings keep it. The source and the text
    // are captured by reference and so must exist for as long as the screen can be shown, which
    // holds for the global data items passed below; the text ids are captured by value.
    const auto update = [&source, &text, onText, offText]() {
        text.set(GetCatalogueText(static_cast<int>(source.value()) != 0 ? onText : offText));
    };
    // The source's binding carries the call-now flag and fills the text at show. The language
    // needs only its later changes, which look the same text id up again in the new language;
    // binding it with a call as well would do the first lookup twice.
    BindWhileShown(screen, source, kBindEverySetCallNow, update, failure);
    BindWhileShown(screen, DisplayLang, kBindOnChange, update, failure);
}

// --- The table ----------------------------------------------------------------

const Behaviour kChildSafetyLocks = OneToggleDialog(
    "6005", evG_Doors_and_Windows_Back::kId, 2, kOffOnTwins,
    {{evG_ChildSafetyLock_radioOff::kId, [] { SendVirtCtlChldSftyLckReq(2); }},
     {evG_ChildSafetyLock_radioOn::kId, [] { SendVirtCtlChldSftyLckReq(1); }}});

// This request takes 2 for off and 1 for on, while hill descent control further down takes 1 for
// off and 2 for on. Check the code of the particular request before copying a row.
const Behaviour kPowerWindowLockout = OneToggleDialog(
    "6006", evG_Doors_and_Windows_Back::kId, 2, kOffOnTwins,
    {{evG_PowerWindowLockout_Off::kId, [] { SendVirtCtlPwrWndLckoutReq(2); }},
     {evG_PowerWindowLockout_On::kId, [] { SendVirtCtlPwrWndLckoutReq(1); }}});

// The twins stand in the order off, custom, maximum, but the request values are 1 for off, 2 for
// maximum and 3 for custom. Actions are found by event id, so the two orders need not agree.
const Behaviour kPowerLiftgateHeight =
    Row(OneToggleDialog("6008", evG_Doors_and_Windows_Back::kId, 3,
                        {{"img_off_mfc"}, {"img_custom_mfc"}, {"img_maxopen_mfc"}},
                        {{evG_Power_Liftgate_Off::kId, [] { SendPwrRrClsrCstChgSetReq(1); }},
                         {evG_Power_Liftgate_MaxOpen::kId, [] { SendPwrRrClsrCstChgSetReq(2); }},
                         {evG_Power_Liftgate_Custom::kId, [] { SendPwrRrClsrCstChgSetReq(3); }}}),
        [](Behaviour& s) {
            // Without this flag the Back key would end in the screen unhandled.
            s.passesBack = true;
            s.showFirst = [](RotaryScreen& screen) {
                SetIconNormalImage(3);
                BindWhileShown(screen, PwrRrClsrCstCurrSetVal, kBindEverySetCallNow, &CopyLiftgateSetting,
                               BindFailureText::AppendFailed);
            };
        });

// Screens 6022 and 6023 share this list, so a change here affects both. It must stay above them,
// because each copies it during initialisation.
const std::vector<ScreenAction> kFrontFogActions = {{evG_front_fog_lights_Off::kId, [] { RequestFrontFog(2); }},
                                                    {evG_front_fog_lights_On::kId, [] { RequestFrontFog(1); }}};

const Behaviour kFogLights = OneToggleDialog("6022", evG_all_lights_back::kId, 2, kOffOnTwins, kFrontFogActions);
const Behaviour kFrontFogLights = OneToggleDialog("6023", evG_all_lights_back::kId, 2, kOffOnTwins, kFrontFogActions);

const Behaviour kRearFogLights =
    OneToggleDialog("6024", evG_all_lights_back::kId, 2, kOffOnTwins,
                    {{evG_rear_fog_lights_Off::kId, [] { RequestRearFog(2); }},
                     {evG_rear_fog_lights_On::kId, [] { RequestRearFog(1); }}});

// The four buttons are the combinations of two lamps, with 1 for on and 2 for off in both
// arguments. A single-lamp choice checks only the gate of the lamp it switches on and passes false
// for the other.
const Behaviour kFrontRearFogLights = Row(
    OneToggleDialog(
        "6025", evG_all_lights_back::kId, 4,
        {{"img_bothoff_mfc"}, {"img_bothon_mfc"}, {"img_fronton_mfc"}, {"img_rearon_mfc"}},
        {{evG_both_fog_lights_BothOff::kId, [] { BothFog(FrontFogControlled(), RearFogControlled(), 2, 2); }},
         {evG_both_fog_lights_BothOn::kId, [] { BothFog(FrontFogControlled(), RearFogControlled(), 1, 1); }},
         {evG_both_fog_lights_FrontOn::kId, [] { BothFog(FrontFogControlled(), false, 1, 2); }},
         {evG_both_fog_lights_RearOn::kId, [] { BothFog(false, RearFogControlled(), 2, 1); }}}),
    [](Behaviour& s) {
        s.showFirst = [](RotaryScreen& screen) {
            BindWhileShown(screen, VCFLFS_CurrSeltnVal, kBindOnChange, &UpdateFogLightsState);
            BindWhileShown(screen, VCFLRS_CurrSeltnVal, kBindOnChange, &UpdateFogLightsState);
            // Both bindings react to changes only, so the state shown at first comes from this one
            // call. A call-now flag on each binding would compute it twice.
            UpdateFogLightsState();
        };
    });

const Behaviour kAutoHighBeams =
    OneToggleDialog("6021", evG_all_lights_back::kId, 2, kOffOnTwins,
                    {{evG_AutoHighBeams_Off::kId, [] { RequestAutoHighBeams(2); }},
                     {evG_AutoHighBeams_On::kId, [] { RequestAutoHighBeams(1); }}});

// In this request 1 is off and 2 is on, the reverse of the automatic high beams above.
const Behaviour kMotionSensor = Row(DriveParkToggle("6007", {{evG_Motion_Sensor_Off::kId, [] { SendVirtCtlAuxAlrmSnsrReqAuth(1); }},
                                                        {evG_Motion_Sensor_On::kId, [] { SendVirtCtlAuxAlrmSnsrReqAuth(2); }}}),
                               [](Behaviour& s) {
                                   // Down leads to position 3 of row 2 while ControlsActive is
                                   // false, and to position 2 otherwise.
                                   s.down = Behaviour::DownPosition::ThreeWhenInactive;
                                   s.showFirst = [](RotaryScreen&) { SetIconNormalImage(2); };
                               });

const Behaviour kHillDescentControl =
    Row(DriveParkToggle("6013", {{evG_HillDescentControl_Off::kId, [] { SendHillDscntCtlCurrStatReq(1); }},
                                 {evG_HillDescentControl_On::kId, [] { SendHillDscntCtlCurrStatReq(2); }}}),
        [](Behaviour& s) {
            s.showFirst = [](RotaryScreen&) { SetIconNormalImage(1); };
            // This hook runs after the rotary mode listener has been bound. The units binding
            // draws the description straight away, and the language binding waits for a change, so
            // showing the screen sets the label once.
            s.showLast = [](RotaryScreen& screen) {
                BindWhileShown(screen, VCU_Internal_DispMeasSysExtnd, kBindCallNow, &HillDescentDescription);
                BindWhileShown(screen, DisplayLang, kBindOnChange, &HillDescentDescription);
            };
        });

// "On" stands first here, unlike in the neighbouring rows, without effect: the base compares event
// ids and ignores the order unless an id occurs twice.
const Behaviour kLaneCenteringAssist =
    DriveParkToggle("6074", {{evG_LaneCenteringAssist_On::kId, [] { SendTrfcJamAsstVirtCtlReq(2); }},
                             {evG_LaneCenteringAssist_Off::kId, [] { SendTrfcJamAsstVirtCtlReq(1); }}});

const Behaviour kAutoHold =
    Row(DriveParkToggle("6076", {{evG_Auto_hold_Off::kId, [] { SendAutoVehHldVirtReq(1); }},
                                 {evG_Auto_hold_On::kId, [] { SendAutoVehHldVirtReq(2); }},
                                 {evG_Auto_hold_AlwaysOn::kId, [] { SendAutoVehHldVirtReq(3); }}}),
        [](Behaviour& s) {
            // The factory has set the way back to drive and park; this screen returns to the
            // lights list instead.
            s.backEvent = evG_all_lights_back::kId;
            s.twins = {{"img_off_mfc"}, {"img_on_mfc"}, {"img_auto_mfc", &AutoHoldAvailable}};
            s.lastPositionNow = [] { return AutoHoldAvailable() ? 2 : 3; };
            s.down = Behaviour::DownPosition::ThreeWhenInactive;
            s.passesRight = true;
            s.passesBack = true;
            s.eventLogTag = "ics_virtualcontrols_auto_hold";
            s.eventLogText = "onEvent: ";
            s.showFirst = [](RotaryScreen& screen) {
                // A selection of 0 is skipped, so the data item keeps the last real choice: after
                // the values 2 and 0 it still holds 2.
                BindWhileShown(screen, AutoVehHldVirtCurrSeltnVal, kBindEverySetCallNow, [] {
                    const int selection = PoolValue(AutoVehHldVirtCurrSeltnVal);
                    if (selection != 0) Data_AUTO_HOLD_SELECTION.set(selection);
                });
            };
        });

// A single release event is enough, because ChargePortDoor works out the direction from the door's
// status at the press.
const Behaviour kChargePortDoor =
    Row(SingleActionScreen("6138", evG_Doors_and_Windows_Back::kId, {{evG_ChargePort_Release::kId, &ChargePortDoor}}),
        [](Behaviour& s) {
            s.showTag = "vc_charge_port_door ";
            s.hideTag = "vc_charge_port_door ";
        });

const Behaviour kToggleLaneKeepAssist =
    Row(DriveParkToggle("6092", {{evG_Lane_Keep_Assist_Off::kId, [] { SendLnKpAsstSeltdVirtCtlReq(2); }},
                                 {evG_Lane_Keep_Assist_On::kId, [] { SendLnKpAsstSeltdVirtCtlReq(1); }}}),
        [](Behaviour& s) { s.showFirst = [](RotaryScreen&) { SetIconNormalImage(4); }; });

// The actions are named functions because each press has to pass the permission check. The
// re-focus rule is off, so the first key after a focus change is not used up by the focus.
const Behaviour kLaneKeepAssistBzsaOnly =
    Row(DriveParkToggle("6094", {{evG_BlindZoneSteeringAssist_Off::kId, &BzsaOff},
                                 {evG_BlindZoneSteeringAssist_On::kId, &BzsaOn}}),
        [](Behaviour& s) { s.refocusRule = false; });

// The rotary press and the on-screen button arrive as different events and must do the same.
// Without the entry for evG_MFC_Enter_Press, the rotary press would match no action and be passed
// on as an ordinary event.
const Behaviour kSpeedLimiter =
    Row(SingleActionScreen("6137", evG_Drive_Park_Back::kId,
                           {{evG_MFC_Enter_Press::kId, [] { SendDrvrSeltdSpdLmtrVirtCtlReqd(1); }},
                            {evG_SpeedLimiter_Open::kId, [] { SendDrvrSeltdSpdLmtrVirtCtlReqd(1); }}}),
        [](Behaviour& s) {
            s.hideTag = "ics_virtual_controls_speed_limiter";
            s.showFirst = [](RotaryScreen& screen) {
                BindWhileShown(screen, DrSeltdSpdLmtrSetTypActvAuth, kBindEverySetCallNow,
                               &VCAdapter::updateSpeedLimiterMode);
            };
        });

// The action list is empty, so a press that is not a direction key or a rotation is passed on by
// the base.
const Behaviour kAutoParkingAssist = Row(SingleActionScreen("6014", evG_Drive_Park_Back::kId, {}), [](Behaviour& s) {
    s.refocus = Behaviour::Refocus::WhenModeOn;
    // SingleActionScreen switched the rule off, and the choice of WhenModeOn above has an effect
    // only with it on. The first key after the rotary mode comes on then sets the focus to the
    // button and does nothing else.
    s.refocusRule = true;
    s.showTag = "AutoParkAssist";
    s.hideTag = "AutoParkAssist";
});

// Park assist and rear automatic braking: one button, Up and Down alternate
// between row 2 and the button, rotations do nothing.
Behaviour StatusButtonScreen(const char* id, int selectionEvent, void (*request)(), void (*showFirst)(RotaryScreen&)) {
    // The request is entered under two events, so the rotary press and the touch selection behave
    // alike. The parameters are plain function pointers, so a lambda passed by a caller must not
    // capture anything.
    Behaviour behaviour = SingleActionScreen(id, evG_Drive_Park_Back::kId,
                                   {{evG_MFC_Enter_Press::kId, request}, {selectionEvent, request}});
    // These two lines replace what SingleActionScreen set: a rotation would otherwise move the
    // focus to the button, even from row 2.
    behaviour.upDown = Behaviour::UpDown::Alternate;
    behaviour.rotation = Behaviour::Rotation::None;
    behaviour.showFirst = showFirst;
    return behaviour;
}

const Behaviour kParkAssist = StatusButtonScreen(
    "6016", evG_ParkAssist_On::kId, [] { SendPASftBtnSeltdStatRw(1); },
    [](RotaryScreen& screen) {
        // The "on" id comes before the "off" id: a state of 0 shows text 17775, and any other
        // state shows 17776.
        BindStatusText(screen, Data_PARK_ASSIST_SMART_CONTROL_STATE, Data_PARK_ASSIST_STATUS_TEXT, 17776, 17775,
                       BindFailureText::ValueNotAppended);
    });

// The request is a function that reads the current selection, since this button switches both
// ways, while the park assist button sends a constant 1.
const Behaviour kRearAutoBraking = StatusButtonScreen(
    "6165", evG_RearAutoBraking_Selection::kId, &RearAutoBraking, [](RotaryScreen& screen) {
        BindStatusText(screen, RrVirtBmpCurrSeltnVal, Data_REAR_AUTO_BRAKING_STATUS_TEXT, 18304, 18303,
                       BindFailureText::AppendFailed);
    });

// The lane change alert notice: an overlay dialog that steps between its
// two buttons, discards itself on any direction key and sends everything
// else to the statecharts.
const Behaviour kLaneChangeAlertNotification = [] {
    // None of the factories fits this dialog, so a lambda called on the spot fills the fields and
    // still leaves the result constant.
    Behaviour behaviour;
    behaviour.screenId = "7073";
    // The dialog mode makes the base follow DIALOG_MFC_KEYPRESS instead of MFC_KEYPRESS for its
    // highlight and focus.
    behaviour.mode = Behaviour::ModeFlag::Dialog;
    // Each focus change while the rotary control is enabled arms the re-focus, whether the mode
    // goes on or off.
    behaviour.refocus = Behaviour::Refocus::Always;
    behaviour.upDown = Behaviour::UpDown::Discard;
    behaviour.rotation = Behaviour::Rotation::Step;
    behaviour.passesBack = true;
    behaviour.sink = Behaviour::Sink::Model;
    behaviour.actions = {{evG_LCA_TurnOn::kId, &LaneChangeAlertOn}};
    behaviour.eventLogTag = "ics_virtualcontrols_lane_change_alert_notification::onEvent ";
    behaviour.eventLogText = "event_id = ";
    // The re-focus rule can use up an event and return early; logging first keeps such an event in
    // the log.
    behaviour.logBeforeRefocus = true;
    return behaviour;
}();

// The passenger-airbag control: its change is confirmed only while the
// vehicle stands, else the park notice opens. Up and Down alternate between
// row 2 and the button, rotations do nothing, Back goes on.
void ConfirmAirbagChange() {
    // Only the status 0 counts as standing; every other value leads to the park notice.
    SendToModel(VMMP_VehMtnMvmtStatAuth.value() != 0 ? evG_PAB_Park_Snackbar::kId : evG_PAB_Confirm_Snackbar::kId);
}

// evG_PAB_Confirm_Snackbar is both the event of the button and the event sent to the statecharts.
// The action catches the first and sends the second only after the standstill check; without its
// entry, the press would be passed on unchecked.
const Behaviour kPassengerAirbag =
    Row(SingleActionScreen("6166", evG_Safety_Back::kId,
                           {{evG_MFC_Enter_Press::kId, &ConfirmAirbagChange},
                            {evG_PAB_Confirm_Snackbar::kId, &ConfirmAirbagChange}}),
        [](Behaviour& s) {
            s.upDown = Behaviour::UpDown::Alternate;
            s.rotation = Behaviour::Rotation::None;
            s.passesBack = true;
            s.eventLogTag = "ics_virtual_controls_pab";
            s.eventLogText = "onEvent::event_id = ";
            s.logBeforeRefocus = true;
        });

}  // namespace

// Every class that VC_TOGGLE_SCREENS declares needs its constructor here, paired with its
// constant. The constants are filled at start-up, so a screen must not be constructed from another
// source file's static initialiser, where they may still be empty.
ics_virtual_controls_child_safety_locks::ics_virtual_controls_child_safety_locks() : RotaryScreen(kChildSafetyLocks) {}
ics_virtual_controls_power_window_lockout::ics_virtual_controls_power_window_lockout()
    : RotaryScreen(kPowerWindowLockout) {}
ics_virtualcontrols_power_liftgate_height::ics_virtualcontrols_power_liftgate_height()
    : RotaryScreen(kPowerLiftgateHeight) {}
ics_virtualcontrols_fog_lights::ics_virtualcontrols_fog_lights() : RotaryScreen(kFogLights) {}
ics_virtualcontrols_front_fog_lights::ics_virtualcontrols_front_fog_lights() : RotaryScreen(kFrontFogLights) {}
ics_virtualcontrols_rear_fog_lights::ics_virtualcontrols_rear_fog_lights() : RotaryScreen(kRearFogLights) {}
ics_virtualcontrols_front_rear_fog_lights::ics_virtualcontrols_front_rear_fog_lights()
    : RotaryScreen(kFrontRearFogLights) {}
ics_virtualcontrols_auto_high_beams::ics_virtualcontrols_auto_high_beams() : RotaryScreen(kAutoHighBeams) {}
ics_virtualcontrols_motion_sensor::ics_virtualcontrols_motion_sensor() : RotaryScreen(kMotionSensor) {}
ics_virtual_controls_hill_descent_control::ics_virtual_controls_hill_descent_control()
    : RotaryScreen(kHillDescentControl) {}
ics_virtual_controls_lane_centering_assist::ics_virtual_controls_lane_centering_assist()
    : RotaryScreen(kLaneCenteringAssist) {}
ics_virtualcontrols_auto_hold::ics_virtualcontrols_auto_hold() : RotaryScreen(kAutoHold) {}
ics_virtual_controls_charge_port_door::ics_virtual_controls_charge_port_door() : RotaryScreen(kChargePortDoor) {}
ics_virtualcontrols_lane_keep_assist::ics_virtualcontrols_lane_keep_assist() : RotaryScreen(kToggleLaneKeepAssist) {}
ics_virtualcontrols_lane_keep_assist_bzsa_only::ics_virtualcontrols_lane_keep_assist_bzsa_only()
    : RotaryScreen(kLaneKeepAssistBzsaOnly) {}
ics_virtual_controls_speed_limiter::ics_virtual_controls_speed_limiter() : RotaryScreen(kSpeedLimiter) {}
ics_virtual_controls_auto_parking_assist::ics_virtual_controls_auto_parking_assist()
    : RotaryScreen(kAutoParkingAssist) {}
ics_virtual_controls_park_assist::ics_virtual_controls_park_assist() : RotaryScreen(kParkAssist) {}
ics_virtual_controls_rear_auto_breaking::ics_virtual_controls_rear_auto_breaking() : RotaryScreen(kRearAutoBraking) {}
ics_virtualcontrols_lane_change_alert_notification::ics_virtualcontrols_lane_change_alert_notification()
    : RotaryScreen(kLaneChangeAlertNotification) {}
ics_virtual_controls_pab::ics_virtual_controls_pab() : RotaryScreen(kPassengerAirbag) {}

}  // namespace vz::csm

// The screens' data items: the other names are the landed objects, and the
// items start as the screens expect them before anything sets them.

#include "screens/data/data_items.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Compares addresses, not values. Two separate items could hold equal values at start and drift
// apart later, while equal addresses mean that there is one item, with one value and one list of
// binders, under both names. The table is checked first, then one pair is driven through set and
// bind to show what the shared identity gives the screens. A row fails as soon as a name is turned
// into an item of its own or pointed at another object.
TEST(DataItems, EachOtherNameIsTheLandedObject) {
    // One row for each pair of names. The rows hold only addresses of global items, so building
    // the table neither reads nor changes a value.
    struct Case {
        // Used only for the trace message. Without it a failure would print two bare addresses and
        // leave the reader to search the table.
        const char* name;
        // An untyped pointer, because the rows mix items of different value types, such as bool,
        // int and text, which could not share one typed pointer field.
        const void* alias;
        // The object that the other name must resolve to. Several rows may give the same one,
        // which is how a group of names shares a single item.
        const void* landed;
    };
    // Many names may lead to one object: FullHmiMode, DATA_VC_APP_OPEN,
    // OutsideVirtualSwitchDisplay and ControlsActive are all VirtualSwitchDisplayInactive, so a
    // set through one changes all four. Similar names may also lead to different objects.
    // FogLightsState is FrontRearFogSelection but Data_FOG_LIGHTS_STATE is FogLightSelection;
    // TRACTION_CONTROL_STATE is TractionControlMode but Data_TRACTION_CONTROL_STATE is
    // vz::csm::TractionControlState; TickCount is Data_TICK_20MS but TickCount20ms is
    // Data_TICK_20MS_INT. Look up the row before swapping one name for another.
    const Case cases[] = {
        {"Data_ICS_SUSD_SYSTEM_STATES", &Data_ICS_SUSD_SYSTEM_STATES, &SusdSystemState},
        {"FullHmiMode", &FullHmiMode, &VirtualSwitchDisplayInactive},
        {"DATA_VC_APP_OPEN", &DATA_VC_APP_OPEN, &VirtualSwitchDisplayInactive},
        {"HalfBlackBackgroundVisible", &HalfBlackBackgroundVisible, &HALF_BLACK_BACKGROUND_VISIBLE},
        {"HeadlightReminderState", &HeadlightReminderState, &vz::csm::HeadlightReminderSetting},
        {"IviReadyState", &IviReadyState, &IviReady},
        {"NoIviMode", &NoIviMode, &NoIviScreenActive},
        {"NoIviStateActive", &NoIviStateActive, &NoIviScreenActive},
        {"OpdReminderVisible", &OpdReminderVisible, &vz::csm::OnePedalDriveVisibility},
        {"OutsideVirtualSwitchDisplay", &OutsideVirtualSwitchDisplay, &VirtualSwitchDisplayInactive},
        {"PersistentControlIconVisible", &PersistentControlIconVisible, &Data_PSC_APPROACH_VISIBILITY},
        {"PersistentControlsBgVisible", &PersistentControlsBgVisible, &Data_PSC_WELCOME_VISIBILITY},
        {"RearControlLockState", &RearControlLockState, &vz::csm::RearControlLockItem},
        {"Data_DOME_LIGHT_STATE", &Data_DOME_LIGHT_STATE, &vz::csm::LatchedDomeLightSelection},
        {"Data_AUTO_HIGH_BEAM_STATE", &Data_AUTO_HIGH_BEAM_STATE, &vz::csm::LatchedAutoHighBeamSelection},
        {"Data_MOTION_SENSOR_STATE", &Data_MOTION_SENSOR_STATE, &vz::csm::LatchedAuxAlarmSensorSelection},
        {"Data_REAR_STEERING_MODE", &Data_REAR_STEERING_MODE, &vz::csm::LatchedRearSteeringIndication},
        {"Data_REAR_CONTROL_LOCK_STATE", &Data_REAR_CONTROL_LOCK_STATE, &vz::csm::RearControlLockItem},
        {"Data_PARK_ASSIST_ACTIVE", &Data_PARK_ASSIST_ACTIVE, &vz::csm::VcParkAssistState},
        {"RemainingTimePluralCategory", &RemainingTimePluralCategory, &vz::csm::RemainingTimeIsOne},
        {"SlowTickCount", &SlowTickCount, &Data_TICK_240MS},
        {"TickCount", &TickCount, &Data_TICK_20MS},
        {"TickCount20ms", &TickCount20ms, &Data_TICK_20MS_INT},
        {"TrailerCalibrationProgress", &TrailerCalibrationProgress, &RTC_ALIGNMENT_PROGRESS},
        {"VcBlackBackgroundVisible", &VcBlackBackgroundVisible, &VC_BLACK_BACKGROUND_VISIBLE},
        {"VirtualOffProgress", &VirtualOffProgress, &Data_VIRTUAL_OFF_BURNDOWN_PROGRESS},
        {"ControlsActive", &ControlsActive, &VirtualSwitchDisplayInactive},
        {"Data_PARK_ASSIST_SMART_CONTROL_STATE", &Data_PARK_ASSIST_SMART_CONTROL_STATE, &vz::csm::VcParkAssistState},
        {"Data_TRACTION_SMART_CONTROL_AVAILABLE", &Data_TRACTION_SMART_CONTROL_AVAILABLE,
         &vz::csm::TractionSmartControlAvailable},
        {"TractionControlAvailable", &TractionControlAvailable, &vz::csm::TractionSmartControlAvailable},
        {"Data_AUTO_HOLD_SELECTION", &Data_AUTO_HOLD_SELECTION, &AutoHoldSelection},
        {"Data_PARK_ASSIST_STATUS_TEXT", &Data_PARK_ASSIST_STATUS_TEXT, &ParkAssistStatusText},
        {"Data_REAR_AUTO_BRAKING_STATUS_TEXT", &Data_REAR_AUTO_BRAKING_STATUS_TEXT, &RearAutoBrakingStatusText},
        {"Data_SPEED_LIMITER_TYPE", &Data_SPEED_LIMITER_TYPE, &SpeedLimiterTypeStatus},
        {"FogLightsState", &FogLightsState, &FrontRearFogSelection},
        {"LiftgateHeightSelection", &LiftgateHeightSelection, &LiftgateOpeningSetting},
        {"ApaScreenState", &ApaScreenState, &ApaManeuverSelection},
        {"ApaControlsAvailable", &ApaControlsAvailable, &ApaExitButtonVisible},
        {"ApaBackgroundLayout", &ApaBackgroundLayout, &ApaBackgroundState},
        {"ApaConnectingIndicator", &ApaConnectingIndicator, &ApaConnectingActivity},
        {"CameraErrorViewActive", &CameraErrorViewActive, &ApaCameraErrorVisible},
        {"ApaLeftOptionState", &ApaLeftOptionState, &ApaLeftManeuverImageState},
        {"ApaRightOptionState", &ApaRightOptionState, &ApaRightManeuverImageState},
        {"ApaExitParkTabShown", &ApaExitParkTabShown, &ApaExitTabVisible},
        {"ApaCameraViewsShown", &ApaCameraViewsShown, &ApaCameraViewsVisible},
        {"ApaProgressAmberShown", &ApaProgressAmberShown, &ApaProgressBarAmberVisible},
        {"ApaProgressGreenShown", &ApaProgressGreenShown, &ApaProgressBarGreenVisible},
        {"ApaAutoSteeringShown", &ApaAutoSteeringShown, &ApaAutoSteeringIconVisible},
        {"CalibrationRegions", &CalibrationRegions, &RegionsSetting},
        {"CameraAvailableStatus", &CameraAvailableStatus, &Data_CAMERA_AVAILABLE},
        {"VexloAcceptButtonShown", &VexloAcceptButtonShown, &ApaParkInVehicleButtonVisible},
        {"VexloKeepLookingButtonShown", &VexloKeepLookingButtonShown, &ApaKeepLookingButtonVisible},
        {"VexloRemoteButtonShown", &VexloRemoteButtonShown, &ApaSuperviseRemotelyButtonVisible},
        {"VexloAcceptButtonState", &VexloAcceptButtonState, &ApaParkInVehicleButtonState},
        {"VexloKeepLookingButtonState", &VexloKeepLookingButtonState, &ApaKeepLookingButtonState},
        {"VexloRemoteButtonState", &VexloRemoteButtonState, &ApaSuperviseRemotelyButtonState},
        {"VexloTryAgainButtonState", &VexloTryAgainButtonState, &ApaTryAgainButtonState},
        {"VexloUnableToConnectAcceptState", &VexloUnableToConnectAcceptState, &ApaExitAgainButtonState},
        {"VexloTryAgainButtonShown", &VexloTryAgainButtonShown, &ApaTryAgainButtonVisible},
        {"VexloUnableToConnectAcceptShown", &VexloUnableToConnectAcceptShown, &ApaExitAgainButtonVisible},
        {"Data_VEHICLE_MOVING", &Data_VEHICLE_MOVING, &SpeedLockoutActive},
        {"Data_ONE_PEDAL_DRIVE_SETTING", &Data_ONE_PEDAL_DRIVE_SETTING, &OpdSelection},
        {"Data_CHILD_SAFETY_LOCKS_STATE", &Data_CHILD_SAFETY_LOCKS_STATE, &ChildSafetyLockSelection},
        {"Data_POWER_WINDOW_LOCKOUT_STATE", &Data_POWER_WINDOW_LOCKOUT_STATE, &PowerWindowLockoutSelection},
        {"Data_FOG_LIGHTS_STATE", &Data_FOG_LIGHTS_STATE, &FogLightSelection},
        {"Data_FRONT_FOG_LIGHTS_STATE", &Data_FRONT_FOG_LIGHTS_STATE, &FrontFogLightSelection},
        {"Data_REAR_FOG_LIGHTS_STATE", &Data_REAR_FOG_LIGHTS_STATE, &RearFogLightSelection},
        {"Data_DOME_LIGHT_DEFAULT_STATE", &Data_DOME_LIGHT_DEFAULT_STATE, &DomeAutoCheckState},
        {"Data_PIN_TO_START_REQUESTED", &Data_PIN_TO_START_REQUESTED, &PinToStartRequested},
        {"Data_LANE_KEEP_ASSIST_STATE", &Data_LANE_KEEP_ASSIST_STATE, &LaneKeepAssistState},
        {"Data_TRACTION_CONTROL_STATE", &Data_TRACTION_CONTROL_STATE, &vz::csm::TractionControlState},
        {"Data_CARGO_LIGHTS_AVAILABLE", &Data_CARGO_LIGHTS_AVAILABLE, &CargoLightsAvailable},
        {"Data_CONVERSATION_ENHANCE_STATE", &Data_CONVERSATION_ENHANCE_STATE, &ConversationEnhanceState},
        {"Data_LANE_CHANGE_ALERT_STATE", &Data_LANE_CHANGE_ALERT_STATE, &LaneChangeAlertSelection},
        {"Data_PASSENGER_AIRBAG_STATE", &Data_PASSENGER_AIRBAG_STATE, &PassengerAirbagSwitchStatus},
        {"Data_SEAT_MASSAGE_LF_INTENSITY", &Data_SEAT_MASSAGE_LF_INTENSITY, &SeatMassageLeftIntensity},
        {"Data_SEAT_MASSAGE_RF_INTENSITY", &Data_SEAT_MASSAGE_RF_INTENSITY, &SeatMassageRightIntensity},
        {"Data_POWER_ASSIST_AUTO_DEPLOY_SETTING", &Data_POWER_ASSIST_AUTO_DEPLOY_SETTING, &RunningBoardAutoDeploySetting},
        {"Data_LANE_CENTERING_STATE", &Data_LANE_CENTERING_STATE, &LaneCenteringSelection},
        {"Data_BZSA_STATE", &Data_BZSA_STATE, &BlindZoneSteeringAssistSelection},
        {"Data_SPEED_LIMITER_MODE", &Data_SPEED_LIMITER_MODE, &SpeedLimiterTypeStatus},
        {"Data_AUX_SWITCHES_AVAILABLE", &Data_AUX_SWITCHES_AVAILABLE, &VirtCtlAccCktCtlAval},
        {"Data_VIRTUAL_CONTROLS_AUX1_NAME", &Data_VIRTUAL_CONTROLS_AUX1_NAME, &AuxSwitch1Name},
        {"Data_VIRTUAL_CONTROLS_AUX2_NAME", &Data_VIRTUAL_CONTROLS_AUX2_NAME, &AuxSwitch2Name},
        {"Data_VIRTUAL_CONTROLS_AUX3_NAME", &Data_VIRTUAL_CONTROLS_AUX3_NAME, &AuxSwitch3Name},
        {"Data_VIRTUAL_CONTROLS_AUX4_NAME", &Data_VIRTUAL_CONTROLS_AUX4_NAME, &AuxSwitch4Name},
        {"Data_VIRTUAL_CONTROLS_AUX5_NAME", &Data_VIRTUAL_CONTROLS_AUX5_NAME, &AuxSwitch5Name},
        {"Data_VIRTUAL_CONTROLS_AUX6_NAME", &Data_VIRTUAL_CONTROLS_AUX6_NAME, &AuxSwitch6Name},
        {"Data_VIRTUAL_CONTROLS_AUX_EDIT_NAME", &Data_VIRTUAL_CONTROLS_AUX_EDIT_NAME, &AuxNameEditText},
        {"Data_VIRTUAL_CONTROLS_AUX_EDIT_HELD", &Data_VIRTUAL_CONTROLS_AUX_EDIT_HELD, &AuxEditHeldOption},
        {"Data_VIRTUAL_CONTROLS_AUX_EDIT_LIGHTBAR", &Data_VIRTUAL_CONTROLS_AUX_EDIT_LIGHTBAR, &AuxEditLightbarOption},
        {"Data_VIRTUAL_CONTROLS_NAME_ENTRY_ENABLED", &Data_VIRTUAL_CONTROLS_NAME_ENTRY_ENABLED, &RemoteOptionsState},
        {"Data_KEYBOARD_AVAILABILITY_STATUS", &Data_KEYBOARD_AVAILABILITY_STATUS, &KEYBOARD_AVAILABILITY_STATUS},
        {"Data_KEYBOARD_ENTERED_TEXT", &Data_KEYBOARD_ENTERED_TEXT, &KEYBOARD_ENTERED_TEXT},
        {"Data_KEYBOARD_TEXT_LENGTH", &Data_KEYBOARD_TEXT_LENGTH, &KEYBOARD_TEXT_LENGTH},
        {"Data_SETTINGS_VEHICLE_MOVEMENT_STATE_STATUS", &Data_SETTINGS_VEHICLE_MOVEMENT_STATE_STATUS, &VMMP_VehMtnMvmtStatAuth},
        {"Data_UGDO_REMOTES_USABLE", &Data_UGDO_REMOTES_USABLE, &vz::csm::RemotesAllowed},
        {"Data_UGDO_REMOTE_COUNT", &Data_UGDO_REMOTE_COUNT, &UgdoRemoteCount},
        {"Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT", &Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT, &UgdoRemoteCount},
        {"DATA_MFC_AVAILABLE", &DATA_MFC_AVAILABLE, &MFC_ENABLED},
        {"DATA_MFC_FOCUS_ACTIVE", &DATA_MFC_FOCUS_ACTIVE, &MFC_KEYPRESS},
        {"Data_HUD_BRIGHTNESS", &Data_HUD_BRIGHTNESS, &HudBrightness},
        {"Data_HUD_HEIGHT", &Data_HUD_HEIGHT, &HudHeight},
        {"Data_HUD_ROTATION", &Data_HUD_ROTATION, &HudRotation},
        {"Data_HUD_POWER_OFF", &Data_HUD_POWER_OFF, &HudSwitchedOff},
        {"Data_HUD_POWER_ICON_STATE", &Data_HUD_POWER_ICON_STATE, &HudPowerIconState},
        {"Data_HUD_POWER_TEXT_STATE", &Data_HUD_POWER_TEXT_STATE, &HudTitleState},
        {"Data_FACTORY_RESET_EVENT", &Data_FACTORY_RESET_EVENT, &FactoryResetEvent},
        {"PinPluralCategory", &PinPluralCategory, &PinToStartNotePluralCategory},
        {"EnterPasscodeTextState", &EnterPasscodeTextState, &PinToStartHeadingState},
        {"KeypadDeleteState", &KeypadDeleteState, &PinToStartDeleteKeyState},
        {"IncorrectPasscodeVisible", &IncorrectPasscodeVisible, &PinToStartIncorrectNoteVisible},
        {"TooManyAttemptsVisible", &TooManyAttemptsVisible, &PinToStartTooManyAttemptsNoteVisible},
        {"TimerExpiredVisible", &TimerExpiredVisible, &PinToStartTimerExpiredNoteVisible},
        {"ForgotPinNoteVisible", &ForgotPinNoteVisible, &PinToStartForgotNoteVisible},
        {"PinStartProgressPercent", &PinStartProgressPercent, &PinToStartRemainingPercent},
        {"RearSteeringAvailable", &RearSteeringAvailable, &DiagonalDriveAvailable},
        {"RearSteeringModeName", &RearSteeringModeName, &RearSteeringDiagonalModeName},
        {"DiagonalModeDialogName", &DiagonalModeDialogName, &DiagonalDriveDialogModeName},
        {"VIRTUALCONTROLS_LANEKEEPASSIST_STATE_INTERNAL", &VIRTUALCONTROLS_LANEKEEPASSIST_STATE_INTERNAL,
         &LaneKeepAssistState},
        {"VIRTUALCONTROLS_BLINDZONESTEERINGASSIST_STATE_INTERNAL",
         &VIRTUALCONTROLS_BLINDZONESTEERINGASSIST_STATE_INTERNAL, &BlindZoneSteeringAssistSelection},
        {"VIRTUALCONTROLS_LANECENTERINGASSIST_STATE_INTERNAL", &VIRTUALCONTROLS_LANECENTERINGASSIST_STATE_INTERNAL,
         &LaneCenteringSelection},
        {"ENABLE_BZSA_OPTIONS", &ENABLE_BZSA_OPTIONS, &BlindZoneAssistRowVisible},
        {"ENABLE_LCA_OPTIONS", &ENABLE_LCA_OPTIONS, &LaneCenteringRowVisible},
        {"BZSA_CHECKBOX_STATE", &BZSA_CHECKBOX_STATE, &BlindZoneAssistSelection},
        {"LCA_CHECKBOX_STATE", &LCA_CHECKBOX_STATE, &TrafficJamAssistSelection},
        {"TRACTION_CONTROL_STATE", &TRACTION_CONTROL_STATE, &TractionControlMode},
        {"TRACTION_COMPETITIVE_MODE_VISIBLE", &TRACTION_COMPETITIVE_MODE_VISIBLE, &CompetitiveModeConfigured},
        {"AUTO_SHUTDOWN_TIMER_SINGULAR", &AUTO_SHUTDOWN_TIMER_SINGULAR, &vz::csm::RemainingTimeIsOne},
        {"TimerEnabledState", &TimerEnabledState, &OutletsTimerToggleState},
        {"TimerRowsEnabled", &TimerRowsEnabled, &OutletsTimerSet},
        {"KeepOnButtonState", &KeepOnButtonState, &KeepOnButtonStatus},
        {"HoursPluralCategory", &HoursPluralCategory, &KeepOnHoursPluralCategory},
        {"RangeReserveZero", &RangeReserveZero, &RangeZeroState},
        {"RangeReserveText", &RangeReserveText, &RangeReservePercentText},
        {"RangeReserveMiles", &RangeReserveMiles, &ProjectedRangeMiles},
        {"UpArrowState", &UpArrowState, &RangeReserveUpArrowState},
        {"DownArrowState", &DownArrowState, &RangeReserveDownArrowState},
        {"PeekInTimerMode", &PeekInTimerMode, &PeekInTimerSet},
        {"ChargePortActive", &ChargePortActive, &OutletOperating},
        {"PowerLimitText", &PowerLimitText, &OutletMaxPowerText},
        {"SessionHours", &SessionHours, &OutletsSessionHours},
        {"SessionMinutes", &SessionMinutes, &OutletsSessionMinutes},
        {"LeftTaskLightOn", &LeftTaskLightOn, &TaskLightLeftState},
        {"RightTaskLightOn", &RightTaskLightOn, &TaskLightRightState},
        {"DomeDefaultSelection", &DomeDefaultSelection, &DomeAutoCheckState},
        {"HeadlightReminder", &HeadlightReminder, &vz::csm::HeadlightReminderSetting},
        {"Data_HEADLIGHTS_STATUS", &Data_HEADLIGHTS_STATUS, &vz::csm::HeadlightReminderSetting},
        {"Data_HEADLIGHTS_DIALOG_DISMISSED", &Data_HEADLIGHTS_DIALOG_DISMISSED, &vz::csm::HeadlampPromptPending},
        {"MfcRotarySteps", &MfcRotarySteps, &MFC_ROTARY_STEPS},
        {"PopupScreenId", &PopupScreenId, &Data_CURRENT_POPUP_SCREEN},
        {"ChildLockSelection", &ChildLockSelection, &ChildSafetyLockSelection},
        {"WindowLockoutSelection", &WindowLockoutSelection, &PowerWindowLockoutSelection},
        {"VcOnePedalDrivingSetting", &VcOnePedalDrivingSetting, &OpdSelection},
        {"VcLaneChangeAlertState", &VcLaneChangeAlertState, &LaneChangeAlertSelection},
        {"VcSpeedLimiterMode", &VcSpeedLimiterMode, &SpeedLimiterTypeStatus},
        {"VcParkCardModel", &VcParkCardModel, &ParkCardVehicleModel},
        {"InCarVoiceCommStatus", &InCarVoiceCommStatus, &HMIInCarVcCommSts},
        {"Data_VIRTUALCONTROLS_HOME_PAGE1_VISIBLE", &Data_VIRTUALCONTROLS_HOME_PAGE1_VISIBLE, &ControlsHomePage1IndicatorVisible},
        {"Data_VIRTUALCONTROLS_HOME_PAGE2_VISIBLE", &Data_VIRTUALCONTROLS_HOME_PAGE2_VISIBLE, &ControlsHomePage2IndicatorVisible},
        {"Data_VIRTUALCONTROLS_HOME_PAGE3_VISIBLE", &Data_VIRTUALCONTROLS_HOME_PAGE3_VISIBLE, &ControlsHomePage3IndicatorVisible},
        {"Data_VIRTUALCONTROLS_HOME_PAGE1_CURRENT", &Data_VIRTUALCONTROLS_HOME_PAGE1_CURRENT, &ControlsHomePage1IndicatorState},
        {"Data_VIRTUALCONTROLS_HOME_PAGE2_CURRENT", &Data_VIRTUALCONTROLS_HOME_PAGE2_CURRENT, &ControlsHomePage2IndicatorState},
        {"Data_VIRTUALCONTROLS_HOME_PAGE3_CURRENT", &Data_VIRTUALCONTROLS_HOME_PAGE3_CURRENT, &ControlsHomePage3IndicatorState},
        {"Data_VIRTUALCONTROLS_PIN_TO_START_VISIBLE", &Data_VIRTUALCONTROLS_PIN_TO_START_VISIBLE, &PinToStartRequested},
        {"Data_CHILD_LOCK_SELECTION", &Data_CHILD_LOCK_SELECTION, &ChildSafetyLockSelection},
        {"Data_RVC_TYPE", &Data_RVC_TYPE, &RvsType},
        {"Data_CAMERAS_UNAVAILABLE", &Data_CAMERAS_UNAVAILABLE, &CameraUnavailable},
        {"OpdVisible", &OpdVisible, &vz::csm::OnePedalDriveVisibility},
        {"UgdoAvailable", &UgdoAvailable, &vz::csm::RemotesAllowed},
        {"RearSteeringConfig", &RearSteeringConfig, &vz::csm::LatchedRearSteeringIndication},
        {"OnePedalDriveSelection", &OnePedalDriveSelection, &vz::csm::LatchedOnePedalDriveSelection},
        {"AuxAlarmSensorSelection", &AuxAlarmSensorSelection, &vz::csm::LatchedAuxAlarmSensorSelection},
        {"ParkAssistSmartControlState", &ParkAssistSmartControlState, &vz::csm::VcParkAssistState},
        {"UgdoSelectedChannel", &UgdoSelectedChannel, &vz::csm::Data_VIRTUALCONTROLS_UGDO_ACTUATED_CHANNEL},
    };
    // The rows do not depend on each other, and the check inside is an EXPECT, so a single run
    // lists every pair that has come apart and not just the first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sides are plain addresses, so this holds only if the two names denote the same
        // object. An item that merely copies the landed one, or is kept equal to it by a binder,
        // would fail here.
        EXPECT_EQ(c.alias, c.landed);
    }
    // A set through the other name reaches the binders of the landed one.
    int calls = 0;
    // The binder is placed on the landed name while the sets below use the other one, so a call
    // can arrive only if both share one list of binders. The callback captures a local counter by
    // reference, which is why the handle is kept for the unbind.
    auto handle = NoIviScreenActive.bind([&] { ++calls; });
    // Inverting the current value makes this a real change from any start value, so the count does
    // not depend on what set does with an equal value.
    NoIviStateActive.set(!NoIviStateActive.value());
    // The second inversion gives the second expected call and also returns the item to the value
    // it had before the test. That matters because the item is global and later tests read the
    // same object.
    NoIviStateActive.set(!NoIviStateActive.value());
    // Must come before the test ends: the callback refers to the local counter, and a later set of
    // this global item would otherwise call into a stack frame that is gone.
    NoIviScreenActive.unbind(handle);
    // Exactly two, one for each set. A third call would mean that bind itself runs the callback,
    // or that a set through the other name notifies twice.
    EXPECT_EQ(calls, 2);
}

// Reads the items without setting them first, so the expected values are those given where the
// items are defined. Since the items are global, this holds only while no earlier test in the same
// process leaves one of them changed; a new test that sets one of these should put it back. When a
// start value is changed on purpose, the matching line here has to change with it.
TEST(DataItems, StartValuesAndIdsAreThoseTheScreensExpect) {
    // Starts as true, so a screen drawn before anything has set the item already shows the button.
    EXPECT_TRUE(OutletsBackButtonVisible.value());
    // The same object as TRACTION_CONTROL_STATE in the table above, so a screen that reads that
    // name also starts at 3.
    EXPECT_EQ(TractionControlMode.value(), 3);
    // Data_HUD_BRIGHTNESS is another name for this item and so starts at 100 as well.
    EXPECT_EQ(HudBrightness.value(), 100);
    // Data_HUD_HEIGHT shares this item. Its start value differs from that of the brightness, so
    // the two cannot be given one common default.
    EXPECT_EQ(HudHeight.value(), 50);
    // Starts at 1 and not at the zero an int item would get without an explicit value.
    // LiftgateHeightSelection reads the same 1.
    EXPECT_EQ(LiftgateOpeningSetting.value(), 1);
    // Another start value that has to be given explicitly: a definition without one would not
    // yield 2.
    EXPECT_EQ(CargoLightButtonStatus.value(), 2);
    // Not the item behind CameraErrorViewActive, which the table ties to ApaCameraErrorVisible.
    // This check says nothing about that one.
    EXPECT_TRUE(CameraErrorIconVisible.value());
    // KeepOnButtonState is the same item, so both names start at 0.
    EXPECT_EQ(KeepOnButtonStatus.value(), 0);
    // This one item backs both Data_PIN_TO_START_REQUESTED and
    // Data_VIRTUALCONTROLS_PIN_TO_START_VISIBLE, so a start value of true would turn on the
    // request and the visibility together.
    EXPECT_FALSE(PinToStartRequested.value());
    EXPECT_EQ(CompanionAppName.value(), "");
    // The id is a plain member that can be read without the registry, so an item with id 0 still
    // reports it.
    EXPECT_EQ(CompanionAppName.id, 0u);
    // Pools of id 0 keep their id but stay out of the registry, whose id-0
    // entries belong to other folders' pools.
    EXPECT_EQ(ApaConnectingActivity.id, 0u);
    // Only inequality is checked, because the test does not fix what the registry returns for id
    // 0. Whatever it finds there, it must not be this pool; otherwise a lookup by id 0 would reach
    // an item that was never meant to be found that way.
    EXPECT_NE(plix::BindableDataPool<int>::registry().lookup(0), &ApaConnectingActivity);
    // The registry belongs to the pool's value type, so the bool pools have one of their own and
    // the int check above does not cover them.
    EXPECT_NE(plix::BindableDataPool<bool>::registry().lookup(0), &TrailerZoomButtonsVisible);
    // The 8- and 16-bit enumerations keep their sign.
    EXPECT_EQ(sizeof(vz::csm::eVirtualControlTraction), 1u);
    // Two bytes here, so the two enumerations do not share one underlying type and cannot be given
    // a common one without failing one of these checks.
    EXPECT_EQ(sizeof(vz::csm::ePinStatus), 2u);
}

}  // namespace

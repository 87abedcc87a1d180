#pragma once
// The camera application's own data items, and the names the camera logic
// uses for items defined elsewhere (each a reference to the one object).
// Set on the main loop.

#include <cstdint>

#include "hmi/controller/hmi_data.h"
#include "plix/binding/bindable.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/vehicle_gear_pool.h"
#include "screens/data/data_items.h"
#include "services/mfc_focus_state.h"

// RvsType, the rear-vision system (RvcType), is a screen data item: written
// once, at start-up, by the camera logic handler.

// The standard rear camera is the rear-vision system (true at start).
extern plix::Bindable<bool> StandardRvcActive;
// The camera overlays may show (true at start).
extern plix::Bindable<bool> RvcOverlayEnabled;
// Set to the current support view to run the support-view handling again.
extern plix::Bindable<unsigned int> SupportViewRefresh;

inline constexpr auto& Data_VPM_RES_CAMERA_SUPPORT_VIEW = RES_CAMERA_SUPPORT_VIEW;
inline constexpr auto& ApaAvailable = DATA_APA_AVAILABLE;
inline constexpr auto& TickCounter = Data_TICK_COUNTER;
inline constexpr auto& CameraRhdLayout = CameraRightHandDrive;
inline constexpr auto& Data_RTC_ALIGNMENT_STATUS = RTC_ALIGNMENT_STATUS;
inline constexpr auto& Data_RTC_ALIGNMENT_DRIVING_WITHIN_SPEED_LIMIT = RTC_ALIGNMENT_DRIVING_WITHIN_SPEED_LIMIT;
inline constexpr auto& Data_RTC_ALIGNMENT_DRIVING_STRAIGHT = RTC_ALIGNMENT_DRIVING_STRAIGHT;

// The park-assist diagnostic adjustment may act (no part of the program sets it).
extern plix::Bindable<bool> UpaDiagnosticEnabled;
// The diagnostic adjustment suppresses the park-assist zone symbols.
extern plix::Bindable<bool> UpaSymbolsSuppressed;

// The overlay items of the camera overlay screen, as the alert logic names them.
inline constexpr auto& UpaZoneSymbol1 = UpaSymbol1RearViewActive;
inline constexpr auto& UpaZoneSymbol2 = UpaSymbol2RearViewActive;
inline constexpr auto& UpaZoneSymbol3 = UpaSymbol3RearViewActive;
inline constexpr auto& UpaZoneSymbol4 = UpaSymbol4RearViewActive;
inline constexpr auto& UpaZoneSymbol1Vpm = UpaSymbol1TopDownViewActive;
inline constexpr auto& UpaZoneSymbol2Vpm = UpaSymbol2TopDownViewActive;
inline constexpr auto& UpaZoneSymbol3Vpm = UpaSymbol3TopDownViewActive;
inline constexpr auto& UpaZoneSymbol4Vpm = UpaSymbol4TopDownViewActive;
inline constexpr auto& RctaLeftIndicator = RctaLeftCautionRearViewActive;
inline constexpr auto& RctaRightIndicator = RctaRightCautionRearViewActive;
inline constexpr auto& RctaLeftIndicatorVpm = RctaLeftCautionTopDownViewActive;
inline constexpr auto& RctaRightIndicatorVpm = RctaRightCautionTopDownViewActive;
inline constexpr auto& RctaLeftFlashPeriod = RctaLeftCautionBlinkPeriod;
inline constexpr auto& RctaRightFlashPeriod = RctaRightCautionBlinkPeriod;
inline constexpr auto& RvcOverlayFlashPeriod = UpaSymbolBlinkPeriod;
inline constexpr auto& RearPedestrianAlert = RearPedestrianAlertRearViewActive;
inline constexpr auto& RearPedestrianAlertVpm = RearPedestrianAlertTopDownViewActive;
inline constexpr auto& RearPedestrianAlertLevel = RearPedestrianAlertState;
// The diagnostic adjustment and statement requests (internal pools 4614, 4615).
inline constexpr auto& UpaAdjustmentRequest = TrfSgnMemSpdLmChgChmCstChgSetRq;
inline constexpr auto& UpaStatementRequest = TrfSgnMemSpdLmChgChmCstCurSetVl;

// The camera system's view groups that exist now, and whether any camera
// view can be offered at all.
extern plix::Bindable<bool> FrontAvailability;
extern plix::Bindable<bool> RearAvailability;
extern plix::Bindable<bool> TrailerAvailability;
extern plix::Bindable<bool> CargoBedAvailability;
// A hysteresis timer was armed and no expiring timer has closed the camera display since.
extern plix::Bindable<bool> HysteresisTimerPending;
// The view code (42 front, 43 rear, 45 bowl, 67 trailer, 73 cargo bed) the
// camera logic handler sent after opening the camera system's views, by the
// viewport on the camera then; 0 when it sent none (the views open on the
// rear view) or the camera is closed. The camera menu starts from it.
extern plix::Bindable<int> VpmOpeningViewCode;

// The view buttons of the standard rear-camera screens, under the names the
// button logic uses (0 available, 1 active, 2 unavailable).
inline constexpr auto& DynamicGuidelinesButtonState = RvcDynamicGuideLinesState;
inline constexpr auto& TrailerGuidelinesButtonState = RvcTrailerGuideLinesState;
inline constexpr auto& HitchViewButtonState = RvcHitchZoomState;
inline constexpr auto& RearViewButtonState = RvcTrailerViewState;

// The view buttons of the camera system ("8009").
// The last shown view of a front/rear pair was the front one.
extern plix::Bindable<bool> FrontViewSelected;
// 1 while the second page or group of the view buttons is shown; the named
// "leftarrow" event needs it.
extern plix::Bindable<int> LeftArrowActive;
// The gate of the named "rightarrow" event (0 at start; nothing opens it).
extern plix::Bindable<int> RightArrowActive;
// The row of the view buttons whose views hold the current viewport.
extern int SelectedViewRowIndex;
// The wash button shows while an underbody view is shown; the zoom button
// shows while the vehicle offers zoom, in state 1 while zoomed.
inline constexpr auto& UnderbodyViewActive = CameraWashButtonVisible;
inline constexpr auto& ZoomButtonPresent = CameraZoomButtonVisible;
inline constexpr auto& ZoomActive = CameraZoomButtonState;

// The camera views' own names for items of their generated screens: the
// rear view's label shows while a rear viewport is on ("8015"); the bowl
// view's angle buttons (1 to 8 for 0 to 315 degrees, 0 at start) and its
// rotary highlight ("8012"), which the camera menu also sets.
inline constexpr auto& RearViewportLabelVisible = RearCameraLabelVisible;
inline constexpr auto& BowlAngleState = BowlViewAngleIndex;
inline constexpr auto& BowlFocusHighlight = CameraMfcFocusVisible;

// The exit button of "8014" and its rotary twin show unless the gear state is 3.
inline constexpr auto& ExitButtonVisible = CameraExitButtonVisible;

// The cargo-lamp button of "8017" (2 unavailable, 1 on, 0 off), as the
// cargo-bed view names the item its generated screen binds.
inline constexpr auto& CargoLampButtonStatus = CargoLightButtonStatus;
// The lamp state the camera screens keep themselves while the vehicle
// reports no cargo-lamp availability (false at start).
extern plix::Bindable<bool> CameraCargoLampOn;
// The speed limit of the trailer-camera alignment as display text ("" at
// start); the generated alignment screens fill their message with it.
inline constexpr auto& TrailerAlignmentSpeedText = TrailerCalibrationSpeedText;

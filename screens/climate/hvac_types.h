#pragma once
// What the climate screens share: the numbering of the climate functions,
// the climate display values that the handlers write and the screens show,
// the auto-indicator flags, and three small steps several handlers take.
//
// The display values are data items of screens/data; where the generated
// climate screens bind an item under another name, the climate name below is
// a reference to that one object. Main thread only.

#include <cstdint>
#include <string>

#include "plix/binding/bindable.h"
#include "screens/data/data_items.h"

// The id of one climate function on a climate screen (0 to 21).
using HvacType = std::int32_t;

namespace hvac_type {
constexpr HvacType LeftTemperature = 0;
constexpr HvacType RightTemperature = 1;
constexpr HvacType LeftSeat = 2;
constexpr HvacType RightSeat = 3;
constexpr HvacType FrontFan = 4;
constexpr HvacType Sync = 5;
constexpr HvacType Power = 6;
constexpr HvacType FrontDefrost = 7;
constexpr HvacType Recirculation = 8;
constexpr HvacType Auto = 9;
constexpr HvacType AirDirection = 10;
constexpr HvacType AirCondition = 11;
constexpr HvacType RearControls = 12;
constexpr HvacType RearTemperature = 17;
constexpr HvacType RearFan = 18;
constexpr HvacType RearDefrost = 20;
constexpr HvacType OutsideTemperature = 21;
}  // namespace hvac_type

// Display values that the generated climate screens bind under their own names.
inline constexpr auto& HvacOutsideTempText = OutsideTemperatureText;
inline constexpr auto& HvacFrontFanLevelState = FrontFanLevelState;
inline constexpr auto& HvacFrontFanLevelNumber = FrontFanLevelNumber;
inline constexpr auto& HvacSingleZoneFanVisible = SingleZoneFanIconVisible;
inline constexpr auto& HvacAirDirectionState = AirDistributionState;
inline constexpr auto& HvacAirflowAutoVisible = AirDistributionAutoActive;
inline constexpr auto& HvacLeftSeatHeatBackState = LeftSeatHeatBackState;
inline constexpr auto& HvacLeftSeatHeatBackCushionState = LeftSeatHeatBackCushionState;
inline constexpr auto& HvacLeftSeatCoolBackCushionState = LeftSeatCoolState;
inline constexpr auto& HvacRightSeatHeatBackState = RightSeatHeatBackState;
inline constexpr auto& HvacRightSeatHeatBackCushionState = RightSeatHeatBackCushionState;
inline constexpr auto& HvacRightSeatCoolBackCushionState = RightSeatCoolState;
inline constexpr auto& HvacSeatCoolButtonsVisible = FrontSeatCoolButtonsVisible;
inline constexpr auto& HvacSeatCoolDividersVisible = FrontSeatCoolDividersVisible;
inline constexpr auto& HvacBottomTabBackgroundState = HvacBottomTabState;
inline constexpr auto& HvacSyncState = ClimateSyncState;

// The auto-indicator flags, written only by UpdateHvacAutoIndicators.
inline constexpr auto& HvacModeAndFanAuto = ModeAndFanAutoVisible;
inline constexpr auto& HvacModeAutoOnly = ModeAutoOnlyVisible;
inline constexpr auto& HvacFanAutoOnly = FanAutoOnlyVisible;
inline constexpr auto& HvacFanNotAuto = FanLevelNumberVisible;
inline constexpr auto& HvacAnyAuto = ClimateAutoLabelVisible;
inline constexpr auto& HvacFanAuto = FanAutoActive;

// Sets the six auto-indicator flags from the front air distribution and the
// front blower state (1 is automatic for both).
void UpdateHvacAutoIndicators();

// While sync is on, the local right front level takes the left front level;
// nothing is sent to the vehicle.
void SyncRightFrontTemperature();

// Asks the Android side to open the climate application of the event id.
void SendHvacRequestToAndroid(int eventId);

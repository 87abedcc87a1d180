#pragma once
// The statechart events of the smart-control rows that the persistent
// smart-controls bar and the smart-controls pop-up both draw and act on, as
// the row events the two lists keep their actions under.

#include <cstdint>

#include "statechart/model/events/events.h"

namespace vz::csm::SmartControlEvents {

constexpr std::uint32_t kOnePedalDrivingOn = evG_OnePedalDriving_On::kId;
constexpr std::uint32_t kOnePedalDrivingOff = evG_OnePedalDriving_Off::kId;
constexpr std::uint32_t kTractionControlOn = evG_TractionControl_On::kId;
constexpr std::uint32_t kTractionControlOff = evG_TractionControl_Off::kId;
constexpr std::uint32_t kPpmOffVerify = evG_PPM_Off_Verify::kId;
constexpr std::uint32_t kPpmExtendMode = evG_PPM_ExtendMode::kId;
constexpr std::uint32_t kXkvExtendMode = evG_XKV_ExtendMode::kId;
// The row of remote channel N (1 to 8) raises kUniversalRemoteBase + N.
constexpr std::uint32_t kUniversalRemoteBase = evG_Smart_UniversalRemote1::kId - 1u;
static_assert(kUniversalRemoteBase + 8u == evG_Smart_UniversalRemote8::kId, "the eight remotes follow each other");
constexpr std::uint32_t kMotionSensorOff = evG_Motion_Sensor_Off::kId;
constexpr std::uint32_t kMotionSensorOn = evG_Motion_Sensor_On::kId;
constexpr std::uint32_t kAutoHighBeamsOff = evG_AutoHighBeams_Off::kId;
constexpr std::uint32_t kAutoHighBeamsOn = evG_AutoHighBeams_On::kId;
constexpr std::uint32_t kPowerOutletStart = evG_Power_Outlet_Start::kId;
constexpr std::uint32_t kCancel = evG_Cancel::kId;

}  // namespace vz::csm::SmartControlEvents

#pragma once
// The statechart events of the smart-control rows that the persistent
// smart-controls bar and the smart-controls pop-up both draw and act on.

#include <cstdint>

namespace vz::csm::SmartControlEvents {

constexpr std::uint32_t kOnePedalDrivingOn = 27718;
constexpr std::uint32_t kOnePedalDrivingOff = 27660;
constexpr std::uint32_t kTractionControlOn = 27702;
constexpr std::uint32_t kTractionControlOff = 27701;
constexpr std::uint32_t kPpmOffVerify = 21281;
constexpr std::uint32_t kPpmExtendMode = 21282;
constexpr std::uint32_t kXkvExtendMode = 21258;
constexpr std::uint32_t kUniversalRemoteBase = 21357;  // + channel 1 to 8
constexpr std::uint32_t kMotionSensorOff = 21274;
constexpr std::uint32_t kMotionSensorOn = 21275;
constexpr std::uint32_t kAutoHighBeamsOff = 27606;
constexpr std::uint32_t kAutoHighBeamsOn = 27607;
constexpr std::uint32_t kPowerOutletStart = 21291;
constexpr std::uint32_t kCancel = 21283;

}  // namespace vz::csm::SmartControlEvents

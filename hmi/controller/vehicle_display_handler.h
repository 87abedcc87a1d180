#pragma once
// The display configuration: the display type of this vehicle's centre
// display and the flags derived from the display-configuration record that
// the calibration "DISPLAY_CONFIGURATION_MAPPING" selects.
//
// Built on the main thread during start-up, before any other thread starts,
// and read-only afterwards: its getters are called from every thread.

#include <cstdint>
#include <string>

#include "app/singleton.h"

namespace vz::csm {

// What a display configuration gives.
struct DisplayConfiguration {
    std::int16_t displayType = -1;  // -1: no display
    bool hudSupported = false;
    bool mfcEnabled = false;           // rotary navigation
    bool brightnessOnRequest = false;  // also the park-assist display flag
    bool variantFlag = false;
    bool seatRequestVariant = false;
};

// The configuration of a mapping value: its display-configuration record's
// centre-display code (second field) and head-up display code (fifth field).
DisplayConfiguration DisplayConfigurationForMapping(std::int32_t mapping);
// The same from the two codes.
DisplayConfiguration DisplayConfigurationForCodes(std::int16_t code, std::int16_t hudCode);

// Why the display configuration gives no display, for the line before the
// start-up gives up: where "DISPLAY_CONFIGURATION_MAPPING" comes from (no
// calibration folder, no override file setting it, or the value and its
// file).
std::string NoDisplayReason();

class VehicleDisplayHandler : public plix::Singleton<VehicleDisplayHandler> {
public:
    static VehicleDisplayHandler& instance();

    std::int16_t getDisplayType() const { return mConfiguration.displayType; }
    bool isHudSupported() const { return mConfiguration.hudSupported; }
    bool isMfcEnabled() const { return mConfiguration.mfcEnabled; }
    bool isBrightnessOnRequest() const { return mConfiguration.brightnessOnRequest; }
    // Display configurations 8 and 14 (the same codes as the rotary flags).
    bool parkAssistFlag() const { return mConfiguration.brightnessOnRequest; }
    std::uint32_t getRvsDisableHysteresisSpeed() const { return mRvsDisableHysteresisSpeed; }
    bool variantFlag() const { return mConfiguration.variantFlag; }
    bool isSeatRequestVariant() const { return mConfiguration.seatRequestVariant; }
    // Reads the calibration "UGDO_FUNCTION_ENABLE" at each call.
    bool isUgdoFunctionEnabled() const;

private:
    VehicleDisplayHandler();

    DisplayConfiguration mConfiguration;
    std::uint32_t mRvsDisableHysteresisSpeed = 0;
};

}  // namespace vz::csm

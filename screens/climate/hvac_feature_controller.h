#pragma once
// The climate feature configuration: the vehicle's climate calibrations,
// read once when it is built, as the few values the climate handlers ask
// for; whether the vehicle offers a climate application
// (ClimateApplicationAvailable); and, on every change of the system power
// mode to 2 or 4, the statechart event that says whether the vehicle has one
// or two front climate zones.
//
// One object joins the HMI services at start-up and lives until the process
// ends; everything reaches it through GetHvacFeatureController. Main thread
// only.

#include <cstdint>

#include "plix/binding/bindable.h"

namespace vz::csm {

class HvacFeatureController {
public:
    // Reads the calibrations, then binds the power-mode callback with one
    // immediate call, then publishes ClimateApplicationAvailable.
    HvacFeatureController();
    // Removes the power-mode callback.
    ~HvacFeatureController();
    HvacFeatureController(const HvacFeatureController&) = delete;
    HvacFeatureController& operator=(const HvacFeatureController&) = delete;

    std::int32_t getCombinedAcAndHeatButton() const { return mCombinedAcAndHeatButton; }
    std::int32_t getAcCompressorType() const { return mAcCompressorType; }
    std::int32_t getTrueManualHvacSystem() const { return mTrueManualHvacSystem; }
    bool isDualFrontZone() const { return mDualFrontZone; }
    bool isSingleFrontZone() const { return mSingleFrontZone; }
    bool isSingleRearZone() const { return mSingleRearZone; }

    // The power-mode callback: in mode 2 or 4, logs and sends the zone event.
    void onPowerModeChanged();

private:
    plix::Bindable<int>::Handle mPowerModeBinding = nullptr;
    std::int32_t mCombinedAcAndHeatButton = 0;
    std::int32_t mAcCompressorType = 0;
    std::int32_t mTrueManualHvacSystem = 0;
    bool mDualFrontZone = false;
    bool mSingleFrontZone = false;
    bool mSingleRearZone = false;
};

// The climate feature configuration of the HMI services: built at its first
// use (start-up builds it right after the services), kept until exit.
HvacFeatureController& GetHvacFeatureController();
// Puts another configuration in its place (tests); null restores the one of
// the services. Returns the one it replaced (null: the services' own).
HvacFeatureController* UseHvacFeatureController(HvacFeatureController* controller);
// Removes the services' configuration, and with it its power-mode callback;
// the next GetHvacFeatureController builds it anew from the calibrations of
// that moment. For test programs, whose tests each start without the
// configuration an earlier test built; nothing may hold a reference to it.
void ResetHvacFeatureController();

// True on the displays that play the fan-level rotation: display type 13 or 5.
bool IsFanLevelAnimationDisplay();
bool IsFanLevelAnimationDisplayType(std::int16_t displayType);

}  // namespace vz::csm

/*
 * Turns two vehicle signals into the climate auto-indicator flags, copies the left front
 * temperature level to the right while sync is on, and passes climate event ids to the Android
 * side.
 */
#include "screens/climate/hvac_types.h"

#include "plix/binding/pools/pools_group4.h"
#include "vehicle/link/app_channel_adapter.h"

void UpdateHvacAutoIndicators() {
    const bool modeAuto = IndAirDstFL.value() == 1;
    const bool fanAuto = IndBlwStngStFrt.value() == 1;
    // Air distribution 1 with blower 0 sets just HvacModeAutoOnly, HvacFanNotAuto and HvacAnyAuto.
    HvacModeAndFanAuto.set(modeAuto && fanAuto);
    HvacModeAutoOnly.set(modeAuto && !fanAuto);
    HvacFanAutoOnly.set(!modeAuto && fanAuto);
    HvacFanNotAuto.set(!fanAuto);
    HvacAnyAuto.set(modeAuto || fanAuto);
    HvacFanAuto.set(fanAuto);
}

void SyncRightFrontTemperature() {
    if (IndSYNC_All.value()) IndTmpStngLvlFR.set(IndTmpStngLvlFL.value());
}

void SendHvacRequestToAndroid(int eventId) {
    vz::csm::AppChannelAdapter::getInstance().sendRequestToAndroid(static_cast<std::uint32_t>(eventId));
}

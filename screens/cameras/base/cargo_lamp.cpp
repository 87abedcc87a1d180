/*
 * Works out whether a cargo viewport is up and which lamp state to show, and switches the
 * trailer-video lamp pair when the vehicle offers no lamp of its own. Where the vehicle reports
 * lamps, their state comes from its items; otherwise CameraCargoLampOn is the record, which
 * SwitchCameraCargoLamp reads and flips.
 */
#include "screens/cameras/base/cargo_lamp.h"

#include <cstdint>

#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/vehicle_gear_pool.h"
#include "screens/cameras/base/camera_items.h"
#include "screens/virtual_controls/common/vdata_helper.h"

namespace vz::csm {

namespace {

constexpr std::uint16_t kTrailerVideoCargoLamp = 4826;      // TrlrVidVwCrgLmpReq
constexpr std::int16_t kTrailerVideoBoxRailLamp = 4825;     // TrlrVidVwBoxRailLmpReq
constexpr int kNoCameraView = 5;

int BedLampAvailable() { return static_cast<int>(VCCLS_CrgBedLmpAval.value()); }
int CargoLampAvailable() { return static_cast<int>(VCCLS_CrgLmpAval.value()); }

}  // namespace

bool CargoViewportShown() {
    const int viewport = static_cast<int>(VwgVwprtSts.value());
    return (viewport == 20 || viewport == 13) &&
           static_cast<int>(Data_VPM_RES_CAMERA_SUPPORT_VIEW.value()) != kNoCameraView;
}

std::optional<bool> ReportedCargoLampsOn() {
    const bool cargoOn = static_cast<int>(VCCLS_CrgLmpCurrSeltnVal.value()) == 1;
    // An available bed lamp decides first. Bed lamp off with an available cargo lamp on gives
    // true; the same with the cargo lamp unavailable gives false, whatever its selection item
    // says.
    if (BedLampAvailable() == 1)
        return static_cast<int>(VCCLS_CrgBedLmpCurrSeltnVal.value()) == 1 || (CargoLampAvailable() == 1 && cargoOn);
    if (CargoLampAvailable() == 1) return cargoOn;
    return std::nullopt;
}

bool CameraKeepsCargoLamp() {
    return BedLampAvailable() == 0 && CargoLampAvailable() == 0 && static_cast<int>(RES_VEHICLEGEAR_INFO.value()) != 2;
}

void SwitchCameraCargoLamp() {
    if (!CameraKeepsCargoLamp()) return;
    const bool on = CameraCargoLampOn.value();
    // The value is the opposite of the record: with CameraCargoLampOn true, 2 goes to both lamps
    // and the record becomes false.
    VDataHelper::getInstance().sendTwoSignals(kTrailerVideoCargoLamp, kTrailerVideoBoxRailLamp, on ? 2 : 1);
    CameraCargoLampOn.set(!on);
}

}  // namespace vz::csm

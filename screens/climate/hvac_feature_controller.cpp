/*
 * Reads the climate calibrations into one lazily built object and announces the front zone layout
 * to the statechart when the power mode calls for it. GetHvacFeatureController is the way in: it
 * returns the replacement if one is set, and otherwise the owned object, building it when needed.
 * The two live in separate statics, so setting or removing a replacement leaves the owned object
 * and its callback untouched.
 */
#include "screens/climate/hvac_feature_controller.h"

#include <memory>

#include "app/calibration/calibration_wrapper.h"
#include "app/log.h"
#include "hmi/controller/vehicle_display_handler.h"
#include "plix/binding/event_ids.h"
#include "plix/binding/pools/pools_group3.h"
#include "screens/data/data_items.h"
#include "statechart/runtime/system_model.h"

namespace vz::csm {

namespace {

HvacFeatureController*& Replacement() {
    static HvacFeatureController* replacement = nullptr;
    return replacement;
}

std::unique_ptr<HvacFeatureController>& ServicesController() {
    static std::unique_ptr<HvacFeatureController> controller;
    return controller;
}

}  // namespace

HvacFeatureController::HvacFeatureController() {
    plix::CalibrationWrapper& calibrations = plix::CalibrationWrapper::instance();
    mCombinedAcAndHeatButton = calibrations.getEnum("COMBINED_AC_AND_HEAT_BUTTON_PRESENT");
    mAcCompressorType = calibrations.getEnum("Air_Conditioning_Compressor_Type");
    mTrueManualHvacSystem = calibrations.getEnum("True_Manual_HVAC_System");
    // A count other than 1 or 2 leaves both front zone flags false.
    const std::int32_t frontZones = calibrations.getEnum("KeHVC_Cnt_CfgNumOfFrontZones");
    mDualFrontZone = frontZones == 2;
    mSingleFrontZone = frontZones == 1;
    mSingleRearZone = calibrations.getEnum("Number_of_Rear_Temp_Zones") == 1;

    // Bound only after the zone flags are set, because the immediate call reads mDualFrontZone;
    // bound earlier, it would report a single zone on a dual-zone vehicle.
    mPowerModeBinding = SPMP_SysPwrModeAuth.bind([this] { onPowerModeChanged(); }, true);

    ClimateApplicationAvailable.set(calibrations.getBool("Climate_Application_Available"));
}

// The callback captures this and must not outlive the object.
HvacFeatureController::~HvacFeatureController() { SPMP_SysPwrModeAuth.unbind(mPowerModeBinding); }

void HvacFeatureController::onPowerModeChanged() {
    const int mode = SPMP_SysPwrModeAuth.value();
    if (mode != 2 && mode != 4) return;
    const plix::Logger log("HvacFeatureController");
    // Anything but exactly two zones is announced as single, even where isSingleFrontZone() is
    // false.
    if (mDualFrontZone) {
        log.log("KeHVC_Cnt_CfgNumOfFrontZones Dual_Front_Zone");
        GetSystemModel().sendEvent(plix::events::evG_Hvac_Dual_Zone);
    } else {
        log.log("KeHVC_Cnt_CfgNumOfFrontZones Single_Front_Zone");
        GetSystemModel().sendEvent(plix::events::evG_Hvac_Single_Zone);
    }
}

HvacFeatureController& GetHvacFeatureController() {
    if (Replacement() != nullptr) return *Replacement();
    std::unique_ptr<HvacFeatureController>& controller = ServicesController();
    // Building can send the zone event at once, so the first caller may trigger it.
    if (!controller) controller = std::make_unique<HvacFeatureController>();
    return *controller;
}

void ResetHvacFeatureController() { ServicesController().reset(); }

HvacFeatureController* UseHvacFeatureController(HvacFeatureController* controller) {
    HvacFeatureController* previous = Replacement();
    // Ownership stays with the caller, who must keep the object alive until it is replaced;
    // passing the returned pointer back restores the earlier choice.
    Replacement() = controller;
    return previous;
}

bool IsFanLevelAnimationDisplayType(std::int16_t displayType) { return displayType == 13 || displayType == 5; }

bool IsFanLevelAnimationDisplay() {
    return IsFanLevelAnimationDisplayType(VehicleDisplayHandler::instance().getDisplayType());
}

}  // namespace vz::csm

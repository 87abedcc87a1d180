/*
 * Turns three calibration values into members once, at construction, so the getters never go back
 * to the calibrations.
 */
#include "services/vc_feature_controller.h"

#include "app/calibration/calibration_wrapper.h"

namespace vz::csm {

VCFeatureController::VCFeatureController() {
    plix::CalibrationWrapper& calibrations = plix::CalibrationWrapper::instance();
    // Only exactly 1 gives 5; 0 or 2 gives 6.
    mAmpType = calibrations.getEnum("AMP_Identifier") == 1 ? 5 : 6;
    mIccEnabled = calibrations.getEnum("ICC_ENABLE") > 0;
    mNightVisionMenu = calibrations.getBool("KeOCD_int_NIGHT_VISION_MENU_ENABLED");
}

}  // namespace vz::csm

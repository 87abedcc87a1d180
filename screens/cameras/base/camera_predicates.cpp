/*
 * Answers yes-or-no questions about the camera views, the vehicle model and the display type from
 * the current item and service values. It keeps no copy of them, so an answer holds for the moment
 * of the call and a caller that follows changes has to ask again.
 */
#include "screens/cameras/base/camera_predicates.h"

#include <cstdint>

#include "app/calibration/brand_model.h"
#include "hmi/controller/vehicle_display_handler.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"

namespace vz::csm {

namespace {

std::uint16_t DisplayType() {
    return static_cast<std::uint16_t>(VehicleDisplayHandler::instance().getDisplayType());
}

}  // namespace

bool IsCurbViewPresent() { return VpeMessage1019.value() || VpeMessage1020.value(); }

bool IsFrontViewPresent() {
    return VwgCtlBtnPrsncFrtPrspctv.value() || VwgCtlBtnPrsncFrtOvrhd.value() || VwgCtlBtnPrsncSdFwd.value();
}

bool IsModel33Or34() {
    const auto model = static_cast<std::int32_t>(vz::BrandModel::getModel());
    return model == 34 || model == 33;
}

bool IsDisplayType3Or4() {
    const std::uint16_t type = DisplayType();
    return type == 4 || type == 3;
}

bool IsCameraViewUnblocked() {
    // Rear side and rear overhead buttons count here too, so either one alone gives false. The
    // rear perspective and hitch buttons are not asked, so a vehicle with just those two gets
    // true.
    const bool anyPresent = VwgCtlBtnPrsncFrtPrspctv.value() || VwgCtlBtnPrsncFrtOvrhd.value() ||
                            VwgCtlBtnPrsncSdFwd.value() || VpeMessage1010.value() || VpeMessage1016.value() ||
                            VpeMessage1017.value() || VpeMessage1011.value() || VpeMessage1018.value() ||
                            VpeMessage1012.value() || VwgCtlBtnPrsncSdRwd.value() || VwgCtlBtnPrsncRrOvrhd.value();
    return !anyPresent;
}

bool IsDisplayType3Or4Or7Or14() {
    const std::uint16_t type = DisplayType();
    return type == 7 || type == 3 || type == 4 || type == 14;
}

}  // namespace vz::csm

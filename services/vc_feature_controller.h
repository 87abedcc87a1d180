#pragma once
// VCFeatureController: the virtual-controls features that calibrations
// decide, each read once when the controller is built: the amplifier code
// of the in-car voice request (5 when "AMP_Identifier" is 1, else 6), the
// in-car communication feature ("ICC_ENABLE" above 0) and the night-vision
// menu ("KeOCD_int_NIGHT_VISION_MENU_ENABLED"). Any thread once built.

#include <cstdint>

namespace vz::csm {

class VCFeatureController {
public:
    VCFeatureController();

    std::int32_t ampType() const { return mAmpType; }
    bool isIccEnabled() const { return mIccEnabled; }
    bool isNightVisionMenuEnabled() const { return mNightVisionMenu; }

private:
    std::int32_t mAmpType;
    bool mIccEnabled;
    bool mNightVisionMenu;
};

}  // namespace vz::csm

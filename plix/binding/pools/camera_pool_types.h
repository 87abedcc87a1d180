#pragma once
// Value types of the camera-manager items kept in internal and camera-manager
// pools: the alerts, the alignment status, the support view, the park-assist
// symbols, the vehicle gear and the two camera records.

#include <cstdint>

namespace vpehmi {

// Visual alert of the jackknife (1053) and rear pedestrian (1054) messages.
enum VisualAlert : std::int32_t {
    VisualAlert_None = 0,
    VisualAlert_Amber = 1,
    VisualAlert_Red = 2,
};

// Status of the rear-camera alignment (message 1058).
enum RtcAlignmentStatus : std::int32_t {
    RtcAlignment_Started = 0,
    RtcAlignment_Succeeded = 1,
    RtcAlignment_Failed = 2,
};

}  // namespace vpehmi

namespace vpe_hmi_contract {

// The vehicle gear the camera manager reports (message 16644).
enum VehicleGearState : std::int32_t {
    VehicleGearState_Parked = 0,
    VehicleGearState_Neutral = 1,
    VehicleGearState_Forward = 2,
    VehicleGearState_Reverse = 3,
    VehicleGearState_Invalid = 4,
};

}  // namespace vpe_hmi_contract

namespace vz::csm {

// The application that asked for the camera input (message 16641).
enum eCameraInputAppType : std::int32_t {
    eCameraInputAppType_None = 0,
};

// The view the camera manager supports (message 16642).
enum eRVCCameraSupportView : std::int32_t {
    eRVCSupportView_Standard = 0,
    eRVCSupportView_StandardTrailer = 1,
    eRVCSupportView_StandardTrailerHitch = 2,
    eRVCSupportView_FullScreen = 3,
    eRVCSupportView_EarlyCamera = 4,
    eRVCSupportView_None = 5,
    eRVCSupportView_ErrorMessage = 6,
    eRVCSupportView_VpmSupport = 7,
};

// The ultrasonic park-assist symbol over the camera view (message 16650):
// 0 none, 1 to 4 the zone.
enum eRVCUPASymbols : std::int32_t {
    eRVCUPASymbols_None = 0,
    eRVCUPASymbols_Zone1 = 1,
    eRVCUPASymbols_Zone2 = 2,
    eRVCUPASymbols_Zone3 = 3,
    eRVCUPASymbols_Zone4 = 4,
};

// Camera button states (message 16643): each 0 available, 1 active,
// 2 unavailable. Two values are equal when all three fields are.
struct ButtonStatetypeUtility {
    std::int32_t dynamicGuidelines = 0;
    std::int32_t trailerGuidelines = 0;
    std::int32_t hitchView = 0;

    friend constexpr bool operator==(const ButtonStatetypeUtility& a, const ButtonStatetypeUtility& b) {
        return a.dynamicGuidelines == b.dynamicGuidelines && a.trailerGuidelines == b.trailerGuidelines &&
               a.hitchView == b.hitchView;
    }
    friend constexpr bool operator!=(const ButtonStatetypeUtility& a, const ButtonStatetypeUtility& b) {
        return !(a == b);
    }
};

// Rear cross-traffic alert indications, left and right, compared as a whole.
struct RearCrossTrafficAlertUtility {
    std::int32_t leftIndicator = 0;
    std::int32_t rightIndicator = 0;

    friend constexpr bool operator==(const RearCrossTrafficAlertUtility& a, const RearCrossTrafficAlertUtility& b) {
        return a.leftIndicator == b.leftIndicator && a.rightIndicator == b.rightIndicator;
    }
    friend constexpr bool operator!=(const RearCrossTrafficAlertUtility& a, const RearCrossTrafficAlertUtility& b) {
        return !(a == b);
    }
};

}  // namespace vz::csm

#pragma once
// Enumerations of the screens' own data items. Screens use only their
// numbers, as state selectors: every value of the underlying type is a valid
// value, named or not.

#include <cstdint>

#include "vehicle/link/hmi_data_server.h"  // vz::csm::eOpdVisible

namespace vz::csm {

// The up and down arrows of the range reserve: 1 at the end of the range.
enum eArrow : std::int32_t { eArrow_Enabled = 0, eArrow_Disabled = 1 };

// The expand arrow of the persistent smart-controls bar.
enum eExpandedArrow : std::int32_t { eExpandedArrow_Collapsed = 0, eExpandedArrow_Camera = 1, eExpandedArrow_Expanded = 2 };

// A button with an on and an off look (outlets, cargo light).
enum eOutletButtonStatus : std::int32_t {};

// One entry position of the pin-to-start screen.
enum ePinStatus : std::int16_t { ePinStatus_Empty = 1, ePinStatus_Filled = 2, ePinStatus_Wrong = 3 };

// 1 while the outlets' range reserve is zero or unknown.
enum eRangeZero : std::int32_t { eRangeZero_No = 0, eRangeZero_Yes = 1 };

// The rear-vision system: 0 none, 1 standard rear camera, 2 camera system
// reached through vehicle signals, 3 camera system reached through the
// camera manager.
enum RvcType : std::int32_t {
    RvcType_None = 0,
    RvcType_Standard = 1,
    RvcType_VpmSignals = 2,
    RvcType_VpmCameraManager = 3,
};

// The traction and stability mode of the traction-control screen.
enum eVirtualControlTraction : std::int8_t {};

}  // namespace vz::csm

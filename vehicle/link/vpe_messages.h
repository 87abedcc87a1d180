#pragma once
// The name table of the camera-manager message types: for a type, its name,
// the kind of pool that holds it (4 boolean, 5 four-byte) and the vehicle
// signal it carries.

#include <cstdint>

namespace vz::csm {

struct VpeMessageInfo {
    const char* name = "INVALID";
    std::uint8_t poolKind = 0;
    std::uint16_t signalId = 0;
};

// The row of the type, or {"INVALID", 0, 0} for a type not in the table.
VpeMessageInfo GetVpeMessageInfo(std::int32_t type);

}  // namespace vz::csm

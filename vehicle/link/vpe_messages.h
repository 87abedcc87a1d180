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

// Stores one message of the camera-manager service in its pool (main thread):
// a type of the name table sets the vehicle-signal pool of its signal, the
// others go by type to the camera-manager and internal pools.
void onMessageFromService(std::int32_t type, std::int32_t value);

}  // namespace vz::csm

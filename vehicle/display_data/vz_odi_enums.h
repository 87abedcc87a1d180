#pragma once
// The enumerations that display data items hold. Their enumerators belong to
// the producers; each has the value 0, the value its items start with. Most
// are one byte; a few are four bytes, decoded as signed 32-bit numbers; two
// one-byte ones take only the values below a limit; and ASMType is the
// safety-icon state (0, 1 or 2).

#include <cstdint>

namespace vz::odi {

// The limit of a bounded one-byte enumeration; 0 for one without a limit.
template <typename E>
struct EnumLimit {
    static constexpr std::uint32_t kValue = 0;
};

#include "vehicle/display_data/vz_odi_enums.inc"

}  // namespace vz::odi

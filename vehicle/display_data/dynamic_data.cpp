/*
 * Assembles a display record byte by byte from its fixed nine-byte form, independently of the
 * host's byte order.
 */
#include "vehicle/display_data/dynamic_data.h"

namespace odi {

DynamicData DynamicData::fromSafeRecord(const std::uint8_t* bytes, std::uint16_t length) {
    DynamicData record;
    if (bytes == nullptr || length != kSafeRecordSize) return record;
    record.groupId = static_cast<std::uint32_t>(bytes[0]) << 8 | bytes[1];
    record.signalIndex = bytes[2];
    record.type = bytes[3] >= kLastType ? kLastType : bytes[3];
    record.invalid = bytes[4] == 1;
    // Bytes FF FF FF FE give 0xFFFFFFFE, which signedValue reads as -2.
    record.value = static_cast<std::uint32_t>(bytes[5]) << 24 | static_cast<std::uint32_t>(bytes[6]) << 16 |
                   static_cast<std::uint32_t>(bytes[7]) << 8 | bytes[8];
    return record;
}

}  // namespace odi

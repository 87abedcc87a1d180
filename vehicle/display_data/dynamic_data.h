#pragma once
// One display datum as a producer hands it over, addressed by data group and
// signal index; and its construction from a nine-byte safe-data record.

#include <cstddef>
#include <cstdint>

namespace odi {

struct DynamicData {
    std::uint32_t groupId = 0;
    std::uint8_t signalIndex = 0;
    std::uint8_t type = 27;  // value type code, 0 to 27
    bool invalid = true;
    std::uint32_t value = 0;  // read by the items as a signed 32-bit number
    // The value when it is not carried in the record: a signed 32-bit number,
    // or one byte for the one-byte enumerations. Not owned; the producer keeps
    // it alive for the call.
    const void* data = nullptr;
    bool isInline = true;

    // The record's value as the items read it.
    std::int32_t signedValue() const { return static_cast<std::int32_t>(value); }

    // Builds a record from a safe-data record: big-endian 16-bit group id,
    // signal index, type (27 and above read as 27), invalid flag (the byte 1
    // means invalid), big-endian 32-bit value. Any length but 9 gives the
    // defaults, an invalid record of group 0, index 0.
    static DynamicData fromSafeRecord(const std::uint8_t* bytes, std::uint16_t length);

    static constexpr std::uint16_t kSafeRecordSize = 9;
    static constexpr std::uint8_t kLastType = 27;
};

}  // namespace odi

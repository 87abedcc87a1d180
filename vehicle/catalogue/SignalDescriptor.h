#pragma once
// The record of one vehicle signal of the catalogue.

#include <cstddef>
#include <cstdint>

#include "app/vdata_types.h"

// Value-type codes of `SignalDescriptor::valueType`; the same codes name the
// kind of a decoded `vz::inc::vdata::signal_value`.
using SignalValueType = vz::inc::vdata::SignalValueType;

// One signal: where its raw bits lie in the payload of its frame, how they
// become a value, and which payload bits flag it. Bit numbers count bit
// (b mod 8) of byte (b div 8), bit 0 being the least significant bit.
struct SignalDescriptor {
    const char* name;                // constant text shared by every table
    std::uint16_t id;                // signal id, the record's key
    std::uint8_t network;            // 1 or 2; 0 in the "INVALID" entry
    std::uint16_t secondaryId;       // second number of a sent signal; 0 otherwise
    std::uint16_t validitySignalId;  // second number of the validity companion; 0 = none
    std::uint16_t maskSignalId;      // second number of the mask companion; 0 = none
    std::uint8_t valueType;          // SignalValueType code, 1 to 6
    std::uint8_t typeQualifier;      // 0, or 2 on byte-run rows
    std::uint16_t startBit;          // payload bit of the raw value's most significant bit
    std::uint16_t bitLength;         // raw value length in bits
    std::int16_t invalidBit;         // payload bit of the invalid flag; -1 = none
    std::int16_t secondStatusBit;    // payload bit of the second status flag; -1 = none
    std::uint16_t groupId;           // signal group 0xE000 + n; 0 = none
    std::uint8_t extraFlag;          // 0 or 1
    std::uint64_t defaultValue;      // raw default
    std::int32_t minimum;            // smallest raw value; negative makes the field signed
    std::int32_t maximum;            // largest raw value; 0 = no upper limit
    float factor;
    float offset;
};

// Number of elements of `SignalTableById`: signal ids 0 to 7134.
constexpr std::size_t kSignalTableSize = 7135;

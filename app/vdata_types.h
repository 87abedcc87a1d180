#pragma once
// Value types of the vehicle data: the decoded value of one signal and the
// client's status codes, shared by the pools, the signal catalogue and the
// vehicle-data link (all of which sit above this folder).

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace vz::inc::vdata {

// Signed 8-bit status of the client's operations: 0 success, 252 (-4) a list
// of more than 512 ids.
using vdata_status = std::int8_t;

constexpr vdata_status kVDataOk = 0;
constexpr vdata_status kVDataTooManyIds = static_cast<vdata_status>(252);
constexpr std::size_t kMaxSignalIdsPerCall = 512;

// Value-type codes of a decoded value.
enum SignalValueType : std::uint8_t {
    kValueNone = 0,
    kValueInteger = 1,    // scaled signed 32-bit in the first four bytes
    kValueInteger64 = 2,  // 64-bit number
    kValueFloat = 3,      // 32-bit float in the first four bytes
    kValueBoolean = 4,    // one byte, 0 or 1
    kValueEnumerated = 5, // raw field, unsigned and unscaled, in the low 32 bits
    kValueBytes = 6,      // byte count in bytes_count
};

// Status codes of a decoded value.
enum SignalStatus : std::uint8_t {
    kStatusValid = 0,
    kStatusInvalid = 1,   // the signal's invalid bit was set
    kStatusNoValue = 2,   // nothing decoded yet
};

// The decoded value of one signal (16 bytes).
struct signal_value {
    std::uint16_t signal_id = 0;
    std::uint8_t value_type = kValueNone;
    std::uint8_t status = kStatusNoValue;
    std::uint8_t second_status = 0;
    std::uint8_t bytes_count = 0;
    std::uint8_t pad[2] = {0, 0};
    std::uint8_t value[8] = {0, 0, 0, 0, 0, 0, 0, 0};

    // Little-endian reads and writes of the value bytes.
    std::int32_t asInt32() const { std::int32_t v; std::memcpy(&v, value, 4); return v; }
    std::uint32_t asUInt32() const { std::uint32_t v; std::memcpy(&v, value, 4); return v; }
    std::int64_t asInt64() const { std::int64_t v; std::memcpy(&v, value, 8); return v; }
    float asFloat() const { float v; std::memcpy(&v, value, 4); return v; }
    bool asBool() const { return value[0] != 0; }

    void setInt32(std::int32_t v) { std::memset(value, 0, 8); std::memcpy(value, &v, 4); }
    void setUInt32(std::uint32_t v) { std::memset(value, 0, 8); std::memcpy(value, &v, 4); }
    void setInt64(std::int64_t v) { std::memcpy(value, &v, 8); }
    void setFloat(float v) { std::memset(value, 0, 8); std::memcpy(value, &v, 4); }
    void setBool(bool v) { std::memset(value, 0, 8); value[0] = v ? 1 : 0; }
};
static_assert(sizeof(signal_value) == 16, "signal_value is a 16-byte record");

using SignalCallback = std::function<vdata_status(const signal_value&)>;

}  // namespace vz::inc::vdata

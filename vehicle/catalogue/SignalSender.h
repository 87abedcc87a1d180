#pragma once
// Single-signal requests: the value a request carries is built from the
// signal's catalogue row (kind from `valueType`; no position, scaling or limit
// is applied) and handed to the sender that the vehicle-data link installs.

#include <cstdint>
#include <functional>

#include "app/vdata_types.h"

namespace vz::catalogue {

// Sends one value; returns 0 on success and 255 on failure.
using SignalSender = std::function<std::uint8_t(const vz::inc::vdata::signal_value&)>;

constexpr std::uint8_t kSendOk = 0;
constexpr std::uint8_t kSendFailed = 255;

// Installs the process-wide sender (an empty function uninstalls it).
void SetSignalSender(SignalSender sender);

// The request value for `id` on network 1: status 0, second status 0, byte
// count 0; `valueType` 1 gives Integer, 4 Boolean, any other Enumerated.
// False, leaving `out` as it was, when network 1 has no signal `id`.
// Boolean: (value != 0) for the 32- and 16-bit forms; the byte unchanged for the 8-bit form.
bool MakeSignalValue(std::uint16_t id, std::int32_t value, vz::inc::vdata::signal_value& out);
bool MakeSignalShortValue(std::uint16_t id, std::uint16_t value, vz::inc::vdata::signal_value& out);
bool MakeSignalByteValue(std::uint16_t id, std::uint8_t value, vz::inc::vdata::signal_value& out);

}  // namespace vz::catalogue

// Build the request value of signal `id` (taken to 16 bits) and send it.
// Return what the sender returns; 255, with a log line, for an id that network
// 1 does not have or when no sender is installed.
std::uint8_t SendSignalValue(std::uint32_t id, std::int32_t value);
std::uint8_t SendSignalShortValue(std::uint32_t id, std::uint16_t value);
std::uint8_t SendSignalByteValue(std::uint32_t id, std::uint8_t value);

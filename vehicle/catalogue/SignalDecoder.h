#pragma once
// Unpacking of signal values from frame payloads by the catalogue's records.
//
// Bit numbering: bit b is bit (b mod 8) of byte (b div 8), bit 0 the least
// significant bit of its byte. A raw value's most significant bit is
// `startBit`; it continues through the lower bits of that byte, then bits 7 to
// 0 of each following byte (big-endian bit order).
// Byte runs: on network 1 a signal with start bit 0 and more than 32 bits, and
// every row of type qualifier 2, is read as whole bytes from bit 7 of byte
// (startBit div 8).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/vdata_types.h"
#include "vehicle/catalogue/SignalDescriptor.h"

// Result codes of the decoder.
constexpr std::uint8_t kDecodeOk = 0;
constexpr std::uint8_t kDecodeBadData = 1;       // no or empty payload, too short, too long, unknown frame
constexpr std::uint8_t kDecodeUnknownSignal = 2;
constexpr std::uint8_t kDecodeTooLong = 14;      // bitLength over 64

// A fresh value: kind 0, status 2 (nothing decoded), second status 0, byte count 0, value 0.
vz::inc::vdata::signal_value UndecodedSignalValue();

// Unpacks the signal `desc` from a payload of `length` bytes read on network
// `network` (non-zero: network 1, which refuses payloads over 8 bytes).
// Returns 0 and fills `out`, or a non-zero result code and leaves `out` as it was.
std::uint8_t UnpackSignal(const std::uint8_t* payload, std::size_t length, const SignalDescriptor& desc,
                          std::uint8_t network, vz::inc::vdata::signal_value& out);

// Looks `id` up on the network that `network` selects (non-zero 1, zero 2)
// and unpacks it: 1 null payload, 2 unknown id, then as UnpackSignal.
std::uint8_t DecodeSignal(const std::uint8_t* payload, std::size_t length, std::uint16_t id,
                          vz::inc::vdata::signal_value& out, std::uint8_t network);

// Decodes every signal of frame `frameId`: its signal ids in stored order, then
// the members of each carried signal set. Returns 1 for a frame the network
// does not have; the first failing signal empties `out` and gives its result.
std::uint8_t DecodeFrameSignals(const std::uint8_t* payload, std::size_t length, std::int32_t frameId,
                                std::vector<vz::inc::vdata::signal_value>& out, std::uint8_t network);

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

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The parts of a frame's decoding that DecodeFrameSignals (below) calls.
namespace vz::catalogue::decode_detail {

// Returned by DecodeStraightNet1 for a frame or a length it leaves to the
// step-by-step decoding.
constexpr std::uint8_t kNotStraight = 0xFF;

// Straight-line decoding of the network-1 frames whose signals all read from
// one payload word of at most 8 bytes, generated from the catalogue when the
// library is built (tools/decoder_gen): every bit position, mask, sign, limit
// and scale a constant. `word` is a payload of `length` bytes, 1 to 8, as
// PayloadWord gives it. Fills `out` and returns kDecodeOk, or returns
// kNotStraight, `out` untouched, for a frame it does not serve or a payload
// too short for the frame.
std::uint8_t DecodeStraightNet1(std::uint64_t word, std::size_t length, std::int32_t frameId,
                                std::vector<vz::inc::vdata::signal_value>& out);

// DecodeFrameSignals on network 1 read signal by signal from the catalogue's
// records, with every check: any frame, payload and length.
std::uint8_t DecodeNetwork1Steps(const std::uint8_t* payload, std::size_t length, std::int32_t frameId,
                                 std::vector<vz::inc::vdata::signal_value>& out);

// DecodeFrameSignals on another network than 1: the frame's steps made as they are read.
std::uint8_t DecodeOtherNetworkFrame(const std::uint8_t* payload, std::size_t length, std::int32_t frameId,
                                     std::vector<vz::inc::vdata::signal_value>& out, std::uint8_t network);

// A payload of 1 to 8 bytes as one big-endian word, zeros after its last
// byte; built in a register, so no narrow store feeds a wide load.
inline std::uint64_t PayloadWord(const std::uint8_t* payload, std::size_t length) {
    std::uint64_t w = 0;
    if (length == 8) {
        std::memcpy(&w, payload, 8);
        return __builtin_bswap64(w);
    }
    std::size_t i = 0;
    if (length >= 4) {
        std::uint32_t head;
        std::memcpy(&head, payload, 4);
        w = std::uint64_t{__builtin_bswap32(head)} << 32;
        i = 4;
    }
    for (; i < length; ++i) w |= std::uint64_t{payload[i]} << (56 - 8 * i);
    return w;
}

}  // namespace vz::catalogue::decode_detail

// Decodes every signal of frame `frameId`: its signal ids in stored order, then
// the members of each carried signal set. Returns 1 for a frame the network
// does not have; the first failing signal empties `out` and gives its result.
inline std::uint8_t DecodeFrameSignals(const std::uint8_t* payload, std::size_t length, std::int32_t frameId,
                                       std::vector<vz::inc::vdata::signal_value>& out, std::uint8_t network) {
    using namespace vz::catalogue::decode_detail;
    if (network != 1) return DecodeOtherNetworkFrame(payload, length, frameId, out, network);
    // A payload of 1 to 8 bytes (0 wraps to the largest length) goes to the
    // frame's generated decoding; what it leaves is read step by step.
    if (payload && length - 1 < 8) {
        const std::uint8_t result = DecodeStraightNet1(PayloadWord(payload, length), length, frameId, out);
        if (result != kNotStraight) return result;
    }
    return DecodeNetwork1Steps(payload, length, frameId, out);
}

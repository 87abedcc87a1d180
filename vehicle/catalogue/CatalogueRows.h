#pragma once
// Row types of the generated frame and signal-set lists (constant data).

#include <cstdint>

namespace vz::catalogue::detail {

struct FrameRow {
    std::int32_t frameId;
    std::uint8_t transmit;
    std::uint8_t network;
    std::uint16_t byteLength;
    std::uint16_t firstSignal;  // index into the frame signal-id array
    std::uint16_t signalCount;
    std::uint16_t firstSet;     // index into the carried-set array
    std::uint16_t setCount;
};

struct CarriedSetRow {
    std::uint16_t setId;
    std::uint16_t firstMember;  // index into the carried-member array
    std::uint16_t memberCount;
};

struct SignalSetRow {
    std::uint16_t id;
    std::uint8_t kind;
    std::uint16_t firstMember;
    std::uint16_t memberCount;
};

struct SignalGroupRow {
    std::uint16_t id;
    const char* name;
    std::uint8_t kind;
    std::uint16_t setId;  // kNoSignalSet: a group without a set
    std::uint16_t firstMember;
    std::uint16_t memberCount;
};

constexpr std::uint16_t kNoSignalSet = 0xFFFF;

// A frame's rows as the decoder walks them: direct signal ids, then the
// members of each carried set.
struct FrameLayout {
    const FrameRow* row;
    const std::uint16_t* signalIds;
    const CarriedSetRow* sets;
    const std::uint16_t* memberIds;
};

// The layout of `frameId` on network 1 (non-zero `network`) or 2; row null when absent.
FrameLayout FindFrameLayout(std::int32_t frameId, std::uint8_t network);

}  // namespace vz::catalogue::detail

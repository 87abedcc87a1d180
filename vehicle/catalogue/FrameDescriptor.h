#pragma once
// The record of one frame of a vehicle network.

#include <cstdint>
#include <vector>

// A signal set whose members travel in a frame.
struct CarriedSignalSet {
    std::uint16_t setId = 0;
    std::vector<std::uint16_t> memberIds;  // in the order the decoder reads them
};

// The same record under the name the vehicle-data link uses.
using FrameSignalSet = CarriedSignalSet;

// Which signals a frame carries and in which order, which signal sets travel
// in it, its payload length and its direction. A copy owns copies of both lists.
struct FrameDescriptor {
    std::int32_t frameId = 0;
    std::uint8_t transmit = 0;  // 1 when this unit sends the frame
    std::uint8_t network = 0;
    std::uint64_t byteLength = 0;
    std::vector<std::uint16_t> signalIds;
    std::vector<CarriedSignalSet> signalSets;
};

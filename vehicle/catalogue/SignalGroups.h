#pragma once
// The transmitted signal groups of vehicle network 1 as the network defines
// them, and where each member of a transmitted signal set lies in its group's
// payload. Constant tables, built on first use; nothing in the program needs
// them beyond describing the groups.

#include <cstdint>
#include <map>
#include <vector>

struct SignalGroupDefinition {
    const char* name = nullptr;
    std::uint16_t id = 0;  // 0xE000 + group number
    std::uint8_t groupKind = 0;
    std::vector<std::uint16_t> dataSignals;
    // Members whose names end in "_ARC", "_FCnt", "_MAC" or "_Filler".
    std::vector<std::uint16_t> protectionSignals;
};

struct SignalGroupLayoutEntry {
    std::uint16_t signalId = 0;
    std::uint16_t lsbPosition = 0;  // payload bit of the member's least significant bit
    std::uint16_t bitLength = 0;
};

struct SignalGroupLayout {
    std::uint16_t groupId = 0;
    std::uint8_t groupKind = 0;
    std::vector<SignalGroupLayoutEntry> entries;  // in the order of the set's members
};

// Every group keyed by group id.
const std::map<std::uint16_t, SignalGroupDefinition>& SignalGroupTable();

// The layout of each transmitted set's group, keyed by signal-set id.
const std::map<std::uint16_t, SignalGroupLayout>& SignalGroupLayoutTable();

// Position of the least significant bit of a field whose most significant bit
// is `startBit`: bitLength - 1 steps in big-endian bit order (from a multiple
// of 8 the next bit is 15 higher, otherwise 1 lower).
std::uint16_t GroupLsbPosition(std::uint16_t startBit, std::uint16_t bitLength);

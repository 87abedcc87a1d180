#pragma once
// The signal-set table: fixed groups of network-1 signals that travel as a
// whole (received sets) or are written as one request (transmitted sets).

#include <cstdint>
#include <map>
#include <set>
#include <vector>

struct SignalSet {
    std::uint16_t id = 0;
    std::uint8_t kind = 0;  // 1 received set, 2 transmitted set
    std::vector<std::uint16_t> receivedSignals;
    std::vector<std::uint16_t> transmittedSignals;
};

constexpr std::uint8_t kReceivedSignalSet = 1;
constexpr std::uint8_t kTransmittedSignalSet = 2;

// Every set keyed by its id, in ascending set-id order; built on first use.
const std::map<std::uint16_t, SignalSet>& SignalSetTable();

// The received set that has `signalId` as a member, searched in set-id order;
// transmitted sets are not searched. False, leaving `setId` as it was, when
// the signal is in no received set.
bool FindSignalSetOfSignal(std::uint16_t signalId, std::uint16_t& setId);

// One key per member of each transmitted set: set id << 16 | member signal id.
const std::set<std::uint32_t>& SignalSetMemberKeys();

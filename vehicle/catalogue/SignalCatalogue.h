#pragma once
// The signal tables of both vehicle networks and their lookups. Every table
// is constant data or is built on first use from constant data, so any code,
// static initialisers included, may read it from any thread without a lock.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>

#include "vehicle/catalogue/SignalDescriptor.h"

using SignalMap = std::map<std::uint16_t, SignalDescriptor>;

// A constant list of signal records.
struct SignalList {
    const SignalDescriptor* rows;
    std::size_t count;
    const SignalDescriptor* begin() const { return rows; }
    const SignalDescriptor* end() const { return rows + count; }
    std::size_t size() const { return count; }
};

// The generated lists, in list order: byte-wise order of the names, with the
// names beginning "SUM_" last.
SignalList SignalListNet1();
SignalList SignalListNet2();

// Builds a map from a list in one pass, in list order; a record whose id is
// already present is skipped, so the first one stays.
SignalMap MakeSignalMap(SignalList list);

// The signals of vehicle network 1 and of vehicle network 2, keyed by id.
const SignalMap& SignalMapNet1();
const SignalMap& SignalMapNet2();

// The same two tables under the names the vehicle-data link uses.
inline const SignalMap& Network1SignalTable() { return SignalMapNet1(); }
inline const SignalMap& Network2SignalTable() { return SignalMapNet2(); }

// Every signal of both networks indexed by its id; ids that name no signal
// hold the "INVALID" entry (name "INVALID", every other field 0).
extern const std::array<SignalDescriptor, kSignalTableSize> SignalTableById;

// The signal record array the signal-set writers index: the same records.
inline const std::array<SignalDescriptor, kSignalTableSize>& CatalogueSignalArray = SignalTableById;
constexpr std::size_t kCatalogueSignalArraySize = kSignalTableSize;

// Copies the record of `id` from network 1 (non-zero `network`) or network 2
// (`network` 0). Returns false, leaving `out` as it was, for an absent id.
bool FindSignalDescriptor(std::uint16_t id, SignalDescriptor& out, std::uint8_t network);

namespace vz::catalogue {

// The record of `id` on network 1 (non-zero `network`) or 2, or null.
const SignalDescriptor* FindSignal(std::uint16_t id, std::uint8_t network);

// "INVALID" for id 0, else the name on network 1, then on network 2; null
// when the id names no signal.
const char* SignalNameOf(std::uint16_t id);

// As SignalNameOf, but "UNKNOWN" in place of null, for log lines.
const char* SignalLogName(std::uint16_t id);

// True for the signals whose values must never be logged (the pin-to-start
// PIN digits, message authentication codes, immobiliser keys).
bool IsSensitiveSignal(std::uint16_t id);

}  // namespace vz::catalogue

/*
 * Serves signal records from generated lists in two forms: maps per network, built on first use,
 * and one array indexed by id that is computed at compile time. FindSignal reads the array and
 * checks which network the entry belongs to; the name lookups and FindSignalDescriptor go through
 * it.
 */
#include "vehicle/catalogue/SignalCatalogue.h"

#include <algorithm>
#include <iterator>

namespace {

#include "vehicle/catalogue/SignalListNet1.inc"
#include "vehicle/catalogue/SignalListNet2.inc"
#include "vehicle/catalogue/SensitiveSignals.inc"

constexpr const char* kInvalidName = "INVALID";

constexpr std::array<SignalDescriptor, kSignalTableSize> BuildTableById() {
    std::array<SignalDescriptor, kSignalTableSize> table{};
    for (auto& entry : table) {
        // The network field is 0 here, which matches neither network in FindSignal, so an unused
        // id is reported as absent.
        entry = SignalDescriptor{kInvalidName, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f};
    }
    // Network 1 is written last, so its record would win if both lists held the same id.
    for (const auto& row : kSignalListNet2) table[row.id] = row;
    for (const auto& row : kSignalListNet1) table[row.id] = row;
    return table;
}

// Both lists stand at their own ids (one pass each; the generator and the
// tests check that no id names two signals).
constexpr bool ListsFillTheirIds() {
    // Id 0 is refused because its slot has to stay the "INVALID" entry.
    for (const auto& row : kSignalListNet1) {
        if (row.id == 0 || row.id >= kSignalTableSize || row.network != 1) return false;
    }
    for (const auto& row : kSignalListNet2) {
        if (row.id == 0 || row.id >= kSignalTableSize || row.network != 2) return false;
    }
    return true;
}
static_assert(ListsFillTheirIds(), "signal lists out of range");

}  // namespace

constexpr std::array<SignalDescriptor, kSignalTableSize> SignalTableById = BuildTableById();

SignalList SignalListNet1() { return {kSignalListNet1, std::size(kSignalListNet1)}; }
SignalList SignalListNet2() { return {kSignalListNet2, std::size(kSignalListNet2)}; }

SignalMap MakeSignalMap(SignalList list) {
    SignalMap map;
    for (const SignalDescriptor& row : list) map.emplace(row.id, row);  // a repeated id keeps the first
    return map;
}

const SignalMap& SignalMapNet1() {
    static const SignalMap map = MakeSignalMap(SignalListNet1());
    return map;
}

const SignalMap& SignalMapNet2() {
    static const SignalMap map = MakeSignalMap(SignalListNet2());
    return map;
}

bool FindSignalDescriptor(std::uint16_t id, SignalDescriptor& out, std::uint8_t network) {
    const SignalDescriptor* found = vz::catalogue::FindSignal(id, network);
    if (!found) return false;
    out = *found;
    return true;
}

namespace vz::catalogue {

const SignalDescriptor* FindSignal(std::uint16_t id, std::uint8_t network) {
    // The bound comes first because a 16-bit id can exceed the table; the pointer returned below
    // refers to constant data and stays valid for the whole run.
    if (id >= kSignalTableSize) return nullptr;
    const SignalDescriptor& entry = SignalTableById[id];
    return entry.network == (network != 0 ? 1 : 2) ? &entry : nullptr;
}

const char* SignalNameOf(std::uint16_t id) {
    if (id == 0) return kInvalidName;
    if (const SignalDescriptor* d = FindSignal(id, 1)) return d->name;
    if (const SignalDescriptor* d = FindSignal(id, 0)) return d->name;
    return nullptr;
}

const char* SignalLogName(std::uint16_t id) {
    const char* name = SignalNameOf(id);
    return name ? name : "UNKNOWN";
}

bool IsSensitiveSignal(std::uint16_t id) {
    // Binary search needs the generated ids in ascending order; an id out of order could be missed
    // and its value treated as loggable.
    return std::binary_search(std::begin(kSensitiveSignalIds), std::end(kSensitiveSignalIds), id);
}

}  // namespace vz::catalogue

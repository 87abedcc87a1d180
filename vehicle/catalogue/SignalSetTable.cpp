/*
 * Expands the flat set rows into a map of sets, from which the member search and the key set are
 * derived. Both go through SignalSetTable, so whichever is called first also builds the map.
 */
#include "vehicle/catalogue/SignalSet.h"

#include "vehicle/catalogue/CatalogueRows.h"

namespace {

using vz::catalogue::detail::SignalSetRow;

#include "vehicle/catalogue/SignalSetList.inc"

std::map<std::uint16_t, SignalSet> MakeSignalSetTable() {
    std::map<std::uint16_t, SignalSet> table;
    for (const SignalSetRow& row : kSignalSetRows) {
        SignalSet set;
        set.id = row.id;
        set.kind = row.kind;
        std::vector<std::uint16_t> members(kSignalSetMemberIds + row.firstMember,
                                           kSignalSetMemberIds + row.firstMember + row.memberCount);
        // Any kind other than kReceivedSignalSet is filed as transmitted; the other list stays
        // empty.
        if (row.kind == kReceivedSignalSet) {
            set.receivedSignals = std::move(members);
        } else {
            set.transmittedSignals = std::move(members);
        }
        table.emplace(set.id, std::move(set));
    }
    return table;
}

}  // namespace

const std::map<std::uint16_t, SignalSet>& SignalSetTable() {
    static const std::map<std::uint16_t, SignalSet> table = MakeSignalSetTable();
    return table;
}

bool FindSignalSetOfSignal(std::uint16_t signalId, std::uint16_t& setId) {
    // The map iterates in ascending id order, so a signal in several received sets yields the
    // lowest set id.
    for (const auto& [id, set] : SignalSetTable()) {
        for (std::uint16_t member : set.receivedSignals) {
            if (member == signalId) {
                setId = set.id;
                return true;
            }
        }
    }
    return false;
}

const std::set<std::uint32_t>& SignalSetMemberKeys() {
    static const std::set<std::uint32_t> keys = [] {
        std::set<std::uint32_t> out;
        for (const auto& [id, set] : SignalSetTable()) {
            // Set 3 with member 5 gives the key 0x00030005; the shift binds tighter than the OR.
            for (std::uint16_t member : set.transmittedSignals) out.insert(std::uint32_t{id} << 16 | member);
        }
        return out;
    }();
    return keys;
}

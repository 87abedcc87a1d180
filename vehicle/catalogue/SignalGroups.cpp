/*
 * Turns the flat group rows and member-id array of the included list into two maps, one keyed by
 * group id and one by signal-set id. Both builders walk the same rows and use each member id as a
 * direct index into SignalTableById. Each map is filled on the first call of its accessor and
 * shared by const reference after that.
 */
#include "vehicle/catalogue/SignalGroups.h"

#include <cstring>

#include "vehicle/catalogue/CatalogueRows.h"
#include "vehicle/catalogue/SignalCatalogue.h"

namespace {

using vz::catalogue::detail::kNoSignalSet;
using vz::catalogue::detail::SignalGroupRow;

#include "vehicle/catalogue/SignalGroupList.inc"

bool IsProtectionField(const char* name) {
    const std::size_t length = std::strlen(name);
    for (const char* suffix : {"_ARC", "_FCnt", "_MAC", "_Filler"}) {
        const std::size_t n = std::strlen(suffix);
        // The length test comes first so that name + length - n cannot point before the start of a
        // name shorter than the suffix.
        if (length >= n && std::strcmp(name + length - n, suffix) == 0) return true;
    }
    return false;
}

const std::uint16_t* MembersOf(const SignalGroupRow& row) { return kSignalGroupMemberIds + row.firstMember; }

}  // namespace

std::uint16_t GroupLsbPosition(std::uint16_t startBit, std::uint16_t bitLength) {
    unsigned position = startBit;
    // Start bit 7 with length 10 takes seven steps down to 0, one to 15 and one to 14. A length of
    // 0 or 1 returns startBit itself.
    for (unsigned i = 1; i < bitLength; ++i) position = position % 8 == 0 ? position + 15 : position - 1;
    return static_cast<std::uint16_t>(position);
}

const std::map<std::uint16_t, SignalGroupDefinition>& SignalGroupTable() {
    static const std::map<std::uint16_t, SignalGroupDefinition> table = [] {
        std::map<std::uint16_t, SignalGroupDefinition> out;
        for (const SignalGroupRow& row : kSignalGroupRows) {
            SignalGroupDefinition group;
            group.name = row.name;
            group.id = row.id;
            group.groupKind = row.kind;
            for (const std::uint16_t* id = MembersOf(row); id != MembersOf(row) + row.memberCount; ++id) {
                auto& list = IsProtectionField(SignalTableById[*id].name) ? group.protectionSignals : group.dataSignals;
                list.push_back(*id);
            }
            out.emplace(row.id, std::move(group));
        }
        return out;
    }();
    return table;
}

const std::map<std::uint16_t, SignalGroupLayout>& SignalGroupLayoutTable() {
    static const std::map<std::uint16_t, SignalGroupLayout> table = [] {
        std::map<std::uint16_t, SignalGroupLayout> out;
        for (const SignalGroupRow& row : kSignalGroupRows) {
            // Rows without a set would otherwise all share the one key kNoSignalSet.
            if (row.setId == kNoSignalSet) continue;
            SignalGroupLayout layout;
            layout.groupId = row.id;
            layout.groupKind = row.kind;
            for (const std::uint16_t* id = MembersOf(row); id != MembersOf(row) + row.memberCount; ++id) {
                const SignalDescriptor& d = SignalTableById[*id];
                layout.entries.push_back(SignalGroupLayoutEntry{*id, GroupLsbPosition(d.startBit, d.bitLength), d.bitLength});
            }
            out.emplace(row.setId, std::move(layout));
        }
        return out;
    }();
    return table;
}

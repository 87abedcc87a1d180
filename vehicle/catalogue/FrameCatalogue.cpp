/*
 * Turns the generated frame rows of two vehicle networks into lookups by frame id. A row holds
 * offsets into id arrays shared by its whole network, so a FrameTable keeps rows and arrays
 * together. MakeDescriptor copies the slices of a row into a self-contained record for the maps
 * and the joint frame array, while FindFrameLayout finds the row by binary search and hands out
 * pointers to the constant data. The maps, sorted rows and joint array are function-local statics,
 * built once on the first call that needs them.
 */
#include "vehicle/catalogue/FrameCatalogue.h"

#include <algorithm>
#include <iterator>

#include "app/text_util.h"
#include "vehicle/catalogue/CatalogueRows.h"

using vz::catalogue::detail::CarriedSetRow;
using vz::catalogue::detail::FrameLayout;
using vz::catalogue::detail::FrameRow;

// Three empty texts of the catalogue unit; constant-initialised, nothing reads them.
extern const plix::CString<13> kCatalogueText1;
extern const plix::CString<13> kCatalogueText2;
extern const plix::CString<13> kCatalogueText3;
// A constexpr object at namespace scope has internal linkage by default; the extern declarations
// above give these three external linkage.
constexpr plix::CString<13> kCatalogueText1{""};
constexpr plix::CString<13> kCatalogueText2{""};
constexpr plix::CString<13> kCatalogueText3{""};

namespace {

#include "vehicle/catalogue/FrameListNet1.inc"
#include "vehicle/catalogue/FrameListNet2.inc"

struct FrameTable {
    const FrameRow* rows;
    std::size_t count;
    const std::uint16_t* signalIds;
    const CarriedSetRow* sets;
    const std::uint16_t* memberIds;
};

constexpr FrameTable kNet1{kFrameListNet1, std::size(kFrameListNet1), kFrameSignalIdsNet1, kCarriedSetsNet1,
                           kCarriedMemberIdsNet1};
constexpr FrameTable kNet2{kFrameListNet2, std::size(kFrameListNet2), kFrameSignalIdsNet2, kCarriedSetsNet2,
                           kCarriedMemberIdsNet2};

// Any non-zero value selects network 1, so passing 2 does too; network 2 is asked for with 0.
const FrameTable& TableOf(std::uint8_t network) { return network != 0 ? kNet1 : kNet2; }

// The rows of one table ordered by frame id, for the decoder's lookup.
struct SortedRows {
    // Points into the constant rows, so sorting reorders only these pointers and leaves the list
    // order that FrameListOrder returns.
    std::vector<const FrameRow*> rows;
    explicit SortedRows(const FrameTable& table) {
        rows.reserve(table.count);
        for (std::size_t i = 0; i < table.count; ++i) rows.push_back(&table.rows[i]);
        std::sort(rows.begin(), rows.end(), [](const FrameRow* a, const FrameRow* b) { return a->frameId < b->frameId; });
    }
};

const SortedRows& SortedRowsOf(std::uint8_t network) {
    static const SortedRows net1(kNet1);
    static const SortedRows net2(kNet2);
    return network != 0 ? net1 : net2;
}

FrameDescriptor MakeDescriptor(const FrameTable& table, const FrameRow& row) {
    FrameDescriptor d;
    d.frameId = row.frameId;
    d.transmit = row.transmit;
    d.network = row.network;
    d.byteLength = row.byteLength;
    // The end is exclusive: firstSignal 10 with signalCount 3 copies elements 10, 11 and 12, and a
    // count of 0 gives an empty list.
    d.signalIds.assign(table.signalIds + row.firstSignal, table.signalIds + row.firstSignal + row.signalCount);
    for (std::uint16_t i = 0; i < row.setCount; ++i) {
        const CarriedSetRow& set = table.sets[row.firstSet + i];
        d.signalSets.push_back(CarriedSignalSet{
            set.setId, std::vector<std::uint16_t>(table.memberIds + set.firstMember,
                                                  table.memberIds + set.firstMember + set.memberCount)});
    }
    return d;
}

FrameMap MakeFrameMap(const FrameTable& table) {
    FrameMap map;
    for (std::size_t i = 0; i < table.count; ++i) {
        map.emplace(table.rows[i].frameId, MakeDescriptor(table, table.rows[i]));  // a repeated id keeps the first
    }
    return map;
}

}  // namespace

const FrameMap& FrameMapNet1() {
    static const FrameMap map = MakeFrameMap(kNet1);
    return map;
}

const FrameMap& FrameMapNet2() {
    static const FrameMap map = MakeFrameMap(kNet2);
    return map;
}

std::vector<int> FrameListOrder(std::uint8_t network) {
    const FrameTable& table = TableOf(network);
    std::vector<int> ids;
    ids.reserve(table.count);
    for (std::size_t i = 0; i < table.count; ++i) ids.push_back(table.rows[i].frameId);
    return ids;
}

// Stops the build when regenerated lists change the total and the constant in the header is not
// updated with them.
static_assert(std::size(kFrameListNet1) + std::size(kFrameListNet2) == kCatalogueFrameArraySize,
              "the frame record array holds every frame of both networks");

const std::vector<FrameDescriptor>& CatalogueFrameArray() {
    static const std::vector<FrameDescriptor> frames = [] {
        std::vector<FrameDescriptor> out;
        out.reserve(kCatalogueFrameArraySize);
        // The order is part of the contract: row i of network 2 lands at the number of network 1
        // rows plus i.
        for (const FrameTable* table : {&kNet1, &kNet2}) {
            for (std::size_t i = 0; i < table->count; ++i) out.push_back(MakeDescriptor(*table, table->rows[i]));
        }
        return out;
    }();
    return frames;
}

bool FindFrameDescriptor(std::int32_t frameId, FrameDescriptor& out, std::uint8_t network) {
    const FrameMap& map = network != 0 ? FrameMapNet1() : FrameMapNet2();
    auto it = map.find(frameId);
    if (it == map.end()) return false;
    out = it->second;
    return true;
}

namespace vz::catalogue::detail {

FrameLayout FindFrameLayout(std::int32_t frameId, std::uint8_t network) {
    const FrameTable& table = TableOf(network);
    const auto& sorted = SortedRowsOf(network).rows;
    auto it = std::lower_bound(sorted.begin(), sorted.end(), frameId,
                               [](const FrameRow* row, std::int32_t id) { return row->frameId < id; });
    // lower_bound gives the first id not below the wanted one, so a miss can land on a neighbour:
    // among 10, 20 and 30, a search for 15 stops at 20 and must return null.
    if (it == sorted.end() || (*it)->frameId != frameId) return FrameLayout{nullptr, nullptr, nullptr, nullptr};
    // The arrays are those of the whole network; the caller adds the row's firstSignal and
    // firstSet, and each set's firstMember.
    return FrameLayout{*it, table.signalIds, table.sets, table.memberIds};
}

}  // namespace vz::catalogue::detail

/*
 * Checks the integer data items through the registry of their pool, and the name tables of the
 * simulation window through their keys, values and sizes. The registry and the items are shared by
 * the tests, so a test that changes an item has to put its zero back before it ends. The tables
 * are compared with literal expectations, so a changed name or number has to be changed here too.
 */
#include "vehicle/link/int_data_items.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <set>

#include "vehicle/link/sim_name_tables.h"

namespace {

using IntPools = plix::BindableDataPool<int>;

TEST(IntDataItemsTest, RegistryHoldsTheItemsAtZeroAndNothingElseInTheirRange) {
    // 502 has no item: if one were registered, the loop would add it to the found set and the
    // comparison would fail.
    const std::set<std::uint32_t> expected{500, 501, 503, 504, 505, 506, 507, 508, 509, 510, 511, 512,
                                           513, 514, 515, 516, 517, 518, 519, 520, 521, 522, 523, 524,
                                           525, 526, 900, 1000, 1001, 1002, 1003, 1004, 1005, 1006, 2000};
    std::set<std::uint32_t> found;
    for (const auto& entry : IntPools::registry()) {
        const std::uint32_t id = entry.first;
        // Ids outside these ranges are passed over, so other integer items in the same registry do
        // not disturb the comparison.
        if ((id >= 500 && id <= 526) || id == 900 || (id >= 1000 && id <= 1006) || id == 2000) {
            found.insert(id);
            EXPECT_EQ(entry.second->value(), 0) << id;
            EXPECT_EQ(entry.second->id, id);
        }
    }
    EXPECT_EQ(found, expected);
    // The registry points at the global item itself, so a value set by id shows in the named
    // object.
    EXPECT_EQ(IntPools::registry().at(526), &IntDataItem526);
}

TEST(IntDataItemsTest, SetByIdReachesTheItemAndIgnoresMissingIds) {
    SetIntDataItem(1003, 7);
    EXPECT_EQ(IntDataItem1003.value(), 7);
    SetIntDataItem(502, 1);
    EXPECT_EQ(IntPools::registry().lookup(502), nullptr);
    // The registry test expects 0 in this item, whichever of the two runs first.
    SetIntDataItem(1003, 0);
}

// The simulation window walks each table in key order.
TEST(SimNameTablesTest, TablesWalkInTextOrderWithTheirNumbers) {
    EXPECT_EQ(SimGearStates.keys(), (QStringList{"Forward", "Invalid", "Neutral", "Parked", "Reverse"}));
    // The numbers follow the order of the names, not their own: Forward is 2 and comes first,
    // Parked is 0 and comes fourth.
    EXPECT_EQ(SimGearStates.values(), (QList<int>{2, 4, 1, 0, 3}));
    EXPECT_EQ(SimFeatureBits.keys(), (QStringList{"Feature2", "Skewstep/Obliqa"}));

    struct Row {
        const QMap<QString, int>* table;
        const char* name;
        int size;
        const char* text;
        int value;
    };
    const Row rows[] = {
        {&SimCameraViewModes, "view modes", 8, "Video_in", 7},
        {&SimCameraItems, "camera items", 14, "Transparent_NoStraight Enable", 1055},
        {&SimCameraItems, "camera items", 14, "Cargo_Bed Visible", 1012},
        {&SimSmartControlFeatures, "smart controls", 12, "ExpandedSmartControls", 128},
        {&SimFeatureBits, "feature bits", 2, "Skewstep/Obliqa", 68},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.table->size(), row.size);
        // The default of -1 matches no row, so a missing name fails instead of passing for a
        // stored number.
        EXPECT_EQ(row.table->value(row.text, -1), row.value);
    }
    // Upper-case letters sort before lower-case ones and blanks before both.
    EXPECT_EQ(SimCameraItems.firstKey(), "Cargo_Bed Enable");
    EXPECT_EQ(SimSmartControlFeatures.keys().first(), "AutoHighBeam");
}

}  // namespace

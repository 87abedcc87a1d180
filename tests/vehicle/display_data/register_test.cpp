/*
 * Checks the register that maps a group and signal index to a callback, the decoding of nine-byte
 * display records, and the catalogue's own registrations and starting values. The register is one
 * shared instance, so the catalogue's callbacks and those of the tests sit side by side in it. A
 * test that fills a free slot must empty it again, because the catalogue test counts the filled
 * slots.
 */
#include "vehicle/display_data/function_register.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>
#include <vector>

#include "support/log_capture.h"
#include "vehicle/display_data/display_data_catalogue.h"

namespace odi::catalogue {
// The items are defined elsewhere, so the types here must match the definitions exactly. The first
// range argument is also the expected starting value: 3 for Item_190_3 and 2000 for Item_231_34.
extern FuDynData<vz::odi::DynRangeData<float, 3, 29>> Item_190_3;
extern FuDynData<vz::odi::DynRangeData<int, 2000, 2255>> Item_231_34;
extern FuDynData<int> Item_21_29;
extern FuDynData<vz::odi::FuelRangeValid> Item_255_2;
}  // namespace odi::catalogue

namespace {

using plix::FunctionRegister;

// Rows count through the list of known groups and are not computed from the group number: 248 and
// 250 are rows 40 and 41 with 249 missing between them, and a missing group gives -1.
TEST(FunctionRegisterTest, GroupRowsFollowTheGroupList) {
    const struct {
        std::int32_t group;
        int row;
    } cases[] = {{14, 0}, {19, 1}, {214, 17}, {222, 21}, {230, 22}, {248, 40}, {250, 41}, {255, 46},
                 {249, -1}, {15, -1}, {0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(FunctionRegister::groupRow(c.group), c.row);
    }
}

// Group 14 has no items, so its slots are free for the test's own callbacks.
TEST(FunctionRegisterTest, SecondRegistrationReplacesTheFirstAndEmptySlotsDoNothing) {
    FunctionRegister& reg = FunctionRegister::getInstance();
    std::vector<int> calls;
    reg.registerFunction(14, 200, [&calls](const odi::DynamicData&) { calls.push_back(1); });
    reg.registerFunction(14, 200, [&calls](const odi::DynamicData& r) { calls.push_back(static_cast<int>(r.value)); });
    odi::DynamicData record;
    record.value = 42;
    reg.callFunction(14, 200, record);
    reg.callFunction(14, 201, record);
    EXPECT_EQ(calls, std::vector<int>{42});
    // A null callback empties the slot. Left in place, the lambda would hold a reference to the
    // local vector after the test ends and would raise the catalogue's slot count.
    reg.registerFunction(14, 200, nullptr);
}

TEST(FunctionRegisterTest, UnknownGroupsAreRefusedAndNeverReachGroup14) {
    talvo::test::LogCapture log;
    FunctionRegister& reg = FunctionRegister::getInstance();
    int calls = 0;
    // Group 15 has row -1 and group 14 has row 0, so a refused registration must not end up in
    // group 14's row.
    reg.registerFunction(15, 202, [&calls](const odi::DynamicData&) { ++calls; });
    EXPECT_FALSE(reg.isRegistered(14, 202));
    reg.registerFunction(14, 202, [&calls](const odi::DynamicData&) { ++calls; });
    reg.callFunction(15, 202, odi::DynamicData());
    EXPECT_EQ(calls, 0);
    reg.callFunction(14, 202, odi::DynamicData());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.contains("[FunctionRegister] registerFunction, unknown group refused, 15, 202"));
    EXPECT_TRUE(log.contains("[FunctionRegister] callFunction, unknown group refused, 15, 202"));
    reg.registerFunction(14, 202, nullptr);
}

TEST(FunctionRegisterTest, SignalIndex255Throws) {
    FunctionRegister& reg = FunctionRegister::getInstance();
    // Index 255 is past the last slot of a row, so registering and calling both throw, even in a
    // known group.
    EXPECT_THROW(reg.registerFunction(214, 255, [](const odi::DynamicData&) {}), std::out_of_range);
    EXPECT_THROW(reg.callFunction(214, 255, odi::DynamicData()), std::out_of_range);
}

// group, index, type, invalid, value, inline, no pointer
using Fields = std::tuple<std::uint32_t, int, int, bool, std::uint32_t, bool, bool>;

// Flattens a record into a tuple so that one comparison covers the checked fields together; the
// data pointer is reduced to whether it is null.
Fields FieldsOf(const odi::DynamicData& r) {
    return {r.groupId, r.signalIndex, r.type, r.invalid, r.value, r.isInline, r.data == nullptr};
}

TEST(DynamicDataTest, SafeRecordDecodesBigEndianFieldsAndOtherLengthsGiveTheDefaults) {
    // Two bytes of group, then index, type, invalid flag and four bytes of value: 0x00D6 is 214,
    // and the value bytes give 3. The tenth byte is there only for the length 10 case.
    const std::uint8_t icon[] = {0x00, 0xD6, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0x03, 0x77};
    const std::uint8_t odd[] = {0x12, 0x34, 0xFE, 200, 2, 0x80, 0x00, 0x00, 0x00};
    const std::uint8_t invalid[] = {0, 1, 1, 0, 1, 0, 0, 0, 0};
    const Fields defaults{0, 0, 27, true, 0, true, true};
    const struct {
        const std::uint8_t* bytes;
        std::uint16_t length;
        Fields expected;
    } cases[] = {
        {icon, 9, {214, 1, 2, false, 3, true, true}},
        {icon, 10, defaults},
        {icon, 8, defaults},
        {icon, 0, defaults},
        {nullptr, 9, defaults},
        // Type 200 reads as 27, the invalid byte 2 as valid.
        {odd, 9, {0x1234, 0xFE, 27, false, 2147483648u, true, true}},
        {invalid, 9, {1, 1, 0, true, 0, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length);
        EXPECT_EQ(FieldsOf(odi::DynamicData::fromSafeRecord(c.bytes, c.length)), c.expected);
    }
    // The bits 0x80000000 read as signed are the lowest int. It is written as a subtraction
    // because 2147483648 does not fit an int literal.
    EXPECT_EQ(odi::DynamicData::fromSafeRecord(odd, 9).signedValue(), -2147483647 - 1);
}

// The catalogue fills exactly its own pairs: 905 of them.
TEST(DisplayDataCatalogueTest, RegistersEveryItemAndNothingElse) {
    FunctionRegister& reg = FunctionRegister::getInstance();
    EXPECT_EQ(reg.filledSlots(), 905);
    for (std::int32_t group : {14, 192, 219, 222, 233, 246, 248, 254}) {
        SCOPED_TRACE(group);
        for (int index = 0; index < 255; ++index) EXPECT_FALSE(reg.isRegistered(group, static_cast<std::uint8_t>(index)));
    }
    const struct {
        std::int32_t group;
        std::uint8_t index;
        bool registered;
    } pairs[] = {{22, 7, false},  {25, 2, false},  {160, 41, false}, {200, 74, false}, {21, 186, false},
                 {21, 0, false},  {21, 185, true}, {22, 9, true},    {214, 1, true},   {214, 2, true},
                 {255, 2, true},  {245, 1, true},  {245, 2, false},  {190, 31, true},  {190, 23, false}};
    for (const auto& p : pairs) {
        // A std::uint8_t would be streamed as a character, hence the cast.
        SCOPED_TRACE(testing::Message() << p.group << "/" << int(p.index));
        EXPECT_EQ(reg.isRegistered(p.group, p.index), p.registered);
    }
}

TEST(DisplayDataCatalogueTest, ItemsStartAtTheirInitialValuesAndNotValid) {
    using namespace odi::catalogue;
    EXPECT_FLOAT_EQ(Item_190_3.value().value, 3.0f);
    EXPECT_EQ(Item_231_34.value().value, 2000);
    EXPECT_EQ(Item_21_29.value(), 0);
    EXPECT_EQ(Item_255_2.value(), vz::odi::FuelRangeValid::Zero);
    for (bool valid : {Item_190_3.valid(), Item_231_34.valid(), Item_21_29.valid(), Item_255_2.valid()})
        EXPECT_FALSE(valid);
    EXPECT_TRUE(Item_190_3.forceLog());
    EXPECT_EQ(Item_231_34.groupId(), 231);
    EXPECT_EQ(Item_231_34.signalIndex(), 34);
}

}  // namespace

/*
 * Checks how DecodeRangeValue turns a raw record into a bounded reading. The target type chooses
 * the scaling of an inline number, a number passed by pointer is taken unscaled, and the result is
 * clamped to the type's bounds. Small helpers build the two kinds of record and return the
 * reading, while the last tests use the output object directly to see which of its fields change.
 */
#include "vehicle/display_data/dyn_range_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using namespace vz::odi;

odi::DynamicData Inline(std::int32_t raw) {
    odi::DynamicData record;
    record.invalid = false;
    record.value = static_cast<std::uint32_t>(raw);
    return record;
}

// The record keeps the address of the argument, so callers pass a named variable that lives until
// decoding is done.
odi::DynamicData ByPointer(const std::int32_t& number) {
    odi::DynamicData record = Inline(0);
    record.isInline = false;
    record.data = &number;
    return record;
}

template <typename V>
auto Decode(const odi::DynamicData& record) {
    V out;
    // EXPECT rather than ASSERT, because a GoogleTest ASSERT can't be used in a function that
    // returns a value.
    EXPECT_TRUE(DecodeRangeValue(record, out));
    return out.reading();
}

TEST(RangeDataTest, IntegerTypesScaleInlineValuesOnlyAndClamp) {
    const std::int32_t twelve = 12;
    const std::int32_t hundred = 100;
    EXPECT_EQ((Decode<DynRangeData<int, 0, 9>>(Inline(-5))), 0);
    EXPECT_EQ((Decode<DynRangeData<int, 0, 9>>(Inline(12))), 9);
    EXPECT_EQ((Decode<DynRangeData<int, 0, 9>>(ByPointer(twelve))), 9);
    // Inline, 102400 / 1024 is 100, which clamps to 87. By pointer the 100 below is used as it is
    // and clamps to the same bound.
    EXPECT_EQ((Decode<DynRangeData<int, -40, 87>>(Inline(102400))), 87);
    EXPECT_EQ((Decode<DynRangeData<int, -40, 87>>(ByPointer(hundred))), 87);
    EXPECT_EQ((Decode<DynRangeData<int, 2000, 2255>>(Inline(5))), 2000);

    // Div1024ToInt rounds halves away from zero.
    const struct {
        std::int32_t raw;
        int expected;
    } rounding[] = {{0, 0}, {511, 0}, {512, 1}, {1536, 2}, {-511, 0}, {-512, -1}, {-1536, -2}, {5120, 5}};
    // 511 / 1024 is just under one half and gives 0, 512 is exactly one half and gives 1, and
    // -1536 is -1.5 and gives -2.
    for (const auto& c : rounding) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ((Decode<DynRangeData<int, -40, 215>>(Inline(c.raw))), c.expected);
    }
    // Same bounds, different scaling.
    EXPECT_EQ((Decode<DynRangeData<int, 0, 350>>(Inline(1024))), 1);
    EXPECT_EQ(Decode<Type::SetSpeed>(Inline(1024)), 350);
    EXPECT_EQ(Decode<Type::SetSpeed>(Inline(120)), 120);
}

TEST(RangeDataTest, FloatTypesSplitTheRawNumberAndClamp) {
    // The divisor belongs to the type: 1000 here, 10 for -999 to 999 (-15 gives -1.5) and 1024 for
    // 0 to 100 (1536 gives 1.5).
    EXPECT_FLOAT_EQ((Decode<DynRangeData<float, -1000, 1000>>(Inline(-500))), -0.5f);
    EXPECT_FLOAT_EQ((Decode<DynRangeData<float, -1000, 1000>>(Inline(1250))), 1.25f);
    EXPECT_FLOAT_EQ((Decode<DynRangeData<float, -1000, 1000>>(Inline(5))), 0.005f);
    EXPECT_FLOAT_EQ((Decode<DynRangeData<float, -999, 999>>(Inline(-15))), -1.5f);
    EXPECT_FLOAT_EQ((Decode<DynRangeData<float, 0, 100>>(Inline(1536))), 1.5f);
    EXPECT_FLOAT_EQ((Decode<DynRangeData<float, 3, 29>>(Inline(1000))), 3.0f);
    EXPECT_FLOAT_EQ((Decode<DynRangeData<float, 3, 29>>(Inline(100000))), 29.0f);
    // The integer part stays exact where a plain division would round it.
    EXPECT_EQ((Decode<DynRangeData<float, 0, 1609343>>(Inline(1609342 * 1024 + 512))), 1609342.5f);
    EXPECT_EQ((Decode<DynRangeData<float, 0, 160935>>(Inline(160934 * 1000 + 1))),
              static_cast<float>(1) / 1000.0f + 160934.0f);
}

// The 0..40 gauge shows 39.9 for an inline full scale; by pointer it clamps normally.
TEST(RangeDataTest, ZeroToFortyGaugeStopsAt39Point9ForInlineValues) {
    using Gauge = DynRangeData<float, 0, 40>;
    const std::int32_t fortyOne = 41;
    EXPECT_EQ(Decode<Gauge>(Inline(40960)), 39.9f);
    EXPECT_EQ(Decode<Gauge>(Inline(50000)), 39.9f);
    // 40858 / 1024 is about 39.9004 and passes unchanged, so 39.9 replaces a full-scale reading
    // and is not a plain upper bound.
    EXPECT_EQ(Decode<Gauge>(Inline(40858)), 40858.0f / 1024.0f);
    EXPECT_EQ(Decode<Gauge>(Inline(-1)), 0.0f);
    EXPECT_EQ(Decode<Gauge>(ByPointer(fortyOne)), 40.0f);
}

TEST(RangeDataTest, ConversionTypesKeepTheNumberApartAndValueZero) {
    DynRangeConvertionData<int, 0, 999, 1> out;
    out.value = 7;
    ASSERT_TRUE(DecodeRangeValue(Inline(10240), out));
    EXPECT_EQ(out.convertedValue, 10);
    // The 7 set beforehand is overwritten with 0, while 10240 / 1024 goes to convertedValue.
    EXPECT_EQ(out.value, 0);
    DynRangeConvertionData<float, 0, 100, 0> f;
    ASSERT_TRUE(DecodeRangeValue(Inline(1250), f));
    // 1250 / 1000: this type divides by 1000, although the DynRangeData type with the same bounds
    // divides by 1024.
    EXPECT_FLOAT_EQ(f.convertedValue, 1.25f);
    EXPECT_EQ(f.value, 0.0f);

    // Change detection follows the converted value.
    DynRangeConvertionData<int, 0, 999, 1> a(5), b(5);
    b.value = 3;
    // Only value differs at this point, so the two still count as equal.
    EXPECT_FALSE(a != b);
    b.convertedValue = 6;
    EXPECT_TRUE(a != b);
}

TEST(RangeDataTest, PointerRecordWithoutAPointerDecodesNothing) {
    odi::DynamicData record = Inline(3);
    record.isInline = false;
    DynRangeData<int, 0, 9> out(4);
    EXPECT_FALSE(DecodeRangeValue(record, out));
    // A failed decode leaves the earlier reading in place.
    EXPECT_EQ(out.value, 4);
}

}  // namespace

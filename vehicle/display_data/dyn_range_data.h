#pragma once
// Range values of display data items: a number of type T kept within the
// inclusive bounds [Min, Max], decoded from a record's raw number with the
// scaling that belongs to the type. The conversion variant keeps the number
// in a field of its own and leaves the base value at 0.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "vehicle/display_data/dynamic_data.h"

namespace vz::odi {

enum class Scaling {
    None,            // the raw number
    Div1024ToInt,    // raw / 1024, rounded to the nearest integer, halves away from zero
    Div1000ToFloat,  // raw / 1000 as a float, integer part kept exact
    Div10ToFloat,    // raw / 10 likewise
    Div1024ToFloat,  // raw / 1024 likewise
    Unlisted,        // a range type no item uses: refused at compile time
};

// The scaling of inline values of DynRangeData<T, Min, Max>.
constexpr Scaling RangeScaling(bool isFloat, int min, int max) {
    auto is = [min, max](int lo, int hi) { return min == lo && max == hi; };
    if (!isFloat) {
        if (is(-40, 87) || is(-40, 215) || is(0, 99) || is(0, 350) || is(0, 65534)) return Scaling::Div1024ToInt;
        if (is(-40, 190) || is(-100, 200) || is(0, 9) || is(0, 10) || is(0, 15) || is(0, 23) || is(0, 59) ||
            is(0, 63) || is(0, 100) || is(0, 127) || is(0, 200) || is(0, 255) || is(0, 999) || is(0, 1608) ||
            is(0, 2047) || is(0, 3218) || is(0, 9000) || is(0, 25500) || is(2000, 2255))
            return Scaling::None;
        return Scaling::Unlisted;
    }
    if (is(-999, 999)) return Scaling::Div10ToFloat;
    if (is(0, 40) || is(0, 100) || is(0, 805) || is(0, 1608) || is(0, 1609343)) return Scaling::Div1024ToFloat;
    if (is(3, 29) || is(-32, 32) || is(-1000, 1000) || is(-1000, 3095) || is(-1639, 1639) || is(-2000, 2000) ||
        is(0, 10) || is(0, 13) || is(0, 29) || is(0, 2047) || is(0, 100000) || is(0, 160935))
        return Scaling::Div1000ToFloat;
    return Scaling::Unlisted;
}

// Splits the raw number into quotient and remainder so that the integer part
// stays exact in single precision.
inline float SplitToFloat(std::int32_t raw, std::int32_t divisor) {
    return static_cast<float>(raw % divisor) / static_cast<float>(divisor) + static_cast<float>(raw / divisor);
}

inline std::int32_t Div1024ToInt(std::int32_t raw) {
    if (raw == 0) return 0;
    return static_cast<std::int32_t>(std::lround(static_cast<double>(raw) / 1024.0));
}

// The inline raw number scaled by the type's scaling, in T.
template <typename T>
T ScaleRaw(std::int32_t raw, Scaling scaling) {
    switch (scaling) {
        case Scaling::Div1024ToInt:
            return static_cast<T>(Div1024ToInt(raw));
        case Scaling::Div1000ToFloat:
            return static_cast<T>(SplitToFloat(raw, 1000));
        case Scaling::Div10ToFloat:
            return static_cast<T>(SplitToFloat(raw, 10));
        case Scaling::Div1024ToFloat:
            return static_cast<T>(static_cast<float>(raw % 1024) * (1.0f / 1024.0f) + static_cast<float>(raw / 1024));
        case Scaling::None:
        case Scaling::Unlisted:
            break;
    }
    return static_cast<T>(raw);
}

template <typename T, int Min, int Max>
T ClampToRange(T number) {
    if constexpr (std::is_floating_point_v<T>) {
        if (number < static_cast<T>(Min)) return static_cast<T>(Min);
        return static_cast<T>(Max) < number ? static_cast<T>(Max) : number;
    } else {
        if (number < Min) return Min;
        if (number > Max) return Max;
        return number;
    }
}

template <typename T, int Min, int Max>
class DynRangeData {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float>, "range values hold int or float");
    static_assert(Min < Max, "the bounds are inclusive and Min lies below Max");

public:
    using NumberType = T;
    static constexpr int kMin = Min;
    static constexpr int kMax = Max;
    static constexpr Scaling kScaling = RangeScaling(std::is_floating_point_v<T>, Min, Max);

    DynRangeData() = default;
    explicit DynRangeData(T initial) : value(initial) {}
    DynRangeData(const DynRangeData&) = default;
    DynRangeData& operator=(const DynRangeData&) = default;
    virtual ~DynRangeData() = default;

    // The datum as readers see it.
    T reading() const { return value; }

    friend bool operator!=(const DynRangeData& a, const DynRangeData& b) { return a.value != b.value; }
    friend bool operator==(const DynRangeData& a, const DynRangeData& b) { return !(a != b); }

    T value{};
};

// Decodes a record into the number of a range type: an inline raw number is
// scaled, a number by pointer is taken as it is; both are clamped into the
// bounds. False (nothing decoded) for a pointer record without a pointer.
template <typename T, int Min, int Max>
bool DecodeRangeNumber(const ::odi::DynamicData& record, Scaling scaling, T& number) {
    if (!record.isInline) {
        if (record.data == nullptr) return false;
        std::int32_t raw = 0;
        std::memcpy(&raw, record.data, sizeof raw);
        number = ClampToRange<T, Min, Max>(static_cast<T>(raw));
        return true;
    }
    const T scaled = ScaleRaw<T>(record.signedValue(), scaling);
    if constexpr (std::is_floating_point_v<T> && Min == 0 && Max == 40) {
        // This gauge never shows its full-scale value from an inline number.
        if (scaled >= 40.0f) {
            number = 39.9f;
            return true;
        }
    }
    number = ClampToRange<T, Min, Max>(scaled);
    return true;
}

template <typename T, int Min, int Max, int K>
class DynRangeConvertionData : public DynRangeData<T, Min, Max> {
    static_assert(K == 0 || K == 1, "the conversion kind is 0 or 1");

public:
    using Base = DynRangeData<T, Min, Max>;
    static constexpr Scaling kScaling = std::is_floating_point_v<T> ? Scaling::Div1000ToFloat : Scaling::Div1024ToInt;

    DynRangeConvertionData() = default;
    explicit DynRangeConvertionData(T initial) : Base(T{}), convertedValue(initial) {}

    T reading() const { return convertedValue; }

    friend bool operator!=(const DynRangeConvertionData& a, const DynRangeConvertionData& b) {
        return a.convertedValue != b.convertedValue;
    }
    friend bool operator==(const DynRangeConvertionData& a, const DynRangeConvertionData& b) { return !(a != b); }

    T convertedValue{};
};

namespace Type {

// The set speed: the bounds of DynRangeData<int,0,350>, but the raw number
// unscaled.
class SetSpeed : public DynRangeData<int, 0, 350> {
public:
    static constexpr Scaling kScaling = Scaling::None;
    using DynRangeData<int, 0, 350>::DynRangeData;
};

}  // namespace Type

// Range and conversion types: whether a type is one, and its decoding.
template <typename V, typename = void>
struct IsRangeValue : std::false_type {};
template <typename V>
struct IsRangeValue<V, std::void_t<decltype(V::kScaling), typename V::NumberType>> : std::true_type {};

template <typename V>
struct IsConversion : std::false_type {};
template <typename T, int Min, int Max, int K>
struct IsConversion<DynRangeConvertionData<T, Min, Max, K>> : std::true_type {};

template <typename V>
bool DecodeRangeValue(const ::odi::DynamicData& record, V& out) {
    static_assert(V::kScaling != Scaling::Unlisted, "a range type without a scaling");
    typename V::NumberType number{};
    if (!DecodeRangeNumber<typename V::NumberType, V::kMin, V::kMax>(record, V::kScaling, number)) return false;
    V decoded;
    if constexpr (IsConversion<V>::value) {
        decoded.value = typename V::NumberType{};
        decoded.convertedValue = number;
    } else {
        decoded.value = number;
    }
    out = decoded;
    return true;
}

}  // namespace vz::odi

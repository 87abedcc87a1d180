#pragma once
// The name of a pool's value type as the pools announce it: "bool", "int",
// "float", or for an enumeration "enum " followed by its qualified name
// (for example "enum vz::inc::vdata::DM1Name").

#include <string>
#include <type_traits>
#include <typeinfo>

#include "app/singleton.h"

namespace plix {

template <typename T>
struct VDataTypeName {
    static_assert(std::is_enum_v<T>, "a pool value type is bool, int, float or an enumeration");
    // The demangled name is the qualified name as written in the source.
    static std::string text() { return "enum " + TypeName(typeid(T)); }
};

template <>
struct VDataTypeName<bool> {
    static std::string text() { return "bool"; }
};

template <>
struct VDataTypeName<int> {
    static std::string text() { return "int"; }
};

template <>
struct VDataTypeName<float> {
    static std::string text() { return "float"; }
};

}  // namespace plix

#pragma once
// Sets a test item from an int.

#include <type_traits>

namespace talvo::test {

// Sets an item of any value type from an int, as the vehicle's enumerations arrive.
template <typename Item>
void Set(Item& item, int value) {
    item.set(static_cast<std::decay_t<decltype(item.value())>>(value));
}

}  // namespace talvo::test

#pragma once
// A pool item's value as the virtual-controls screens compare it: whatever
// the item's own type (an enum of the vehicle data, a byte, a flag), read as
// a signed 32-bit number.

namespace vz::csm {

template <typename Pool>
int PoolValue(const Pool& pool) {
    return static_cast<int>(pool.value());
}

// The item reads 1 (the vehicle's "available" or "on").
template <typename Pool>
bool PoolIsOne(const Pool& pool) {
    return PoolValue(pool) == 1;
}

}  // namespace vz::csm

/*
 * Proves at compile time that the event table holds one run of consecutive ids per package, in
 * package order, which lets FindEvent compute an event's position instead of searching for it.
 */
#include "statechart/model/events/events.h"

#include <algorithm>

namespace talvo::statechart {

namespace {

// Ids ascend within each package; a package is found by its range.
constexpr bool TableIsConsistent() {
    std::size_t index = 0;
    for (const EventPackageInfo& package : kEventPackages) {
        if (package.lastId - package.firstId + 1 != static_cast<int>(package.count)) return false;
        for (std::size_t n = 0; n < package.count; ++n, ++index) {
            if (index >= kEventCount) return false;
            if (kEvents[index].package != package.package) return false;
            if (kEvents[index].id != package.firstId + n) return false;
        }
    }
    return index == kEventCount;
}
static_assert(TableIsConsistent(), "event ids are consecutive within each package");

}  // namespace

const EventInfo* FindEvent(OMEventId id) {
    std::size_t start = 0;
    for (const EventPackageInfo& package : kEventPackages) {
        // The offset in the package is added to the counts of the packages before it: the third id
        // of the second package sits at the first count plus 2.
        if (id >= package.firstId && id <= package.lastId) return &kEvents[start + (id - package.firstId)];
        start += package.count;
    }
    return nullptr;
}

}  // namespace talvo::statechart

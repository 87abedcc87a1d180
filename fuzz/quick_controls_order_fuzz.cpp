// The quick-controls order file ("QuickControls"), read as the controls home
// reads it: the key/value pairs, then the order of their values.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/persistant_data.h"
#include "screens/virtual_controls/quick_controls/quick_controls_order.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    const PersistantData file("fuzz-never-written");
    PersistantData::Map pairs;
    file.restoreText(content, pairs);
    vz::csm::QuickControlsOrder order = vz::csm::QuickControlsOrderFromPairs(pairs);
    if (order.size() != pairs.size()) std::abort();
    // Dropping the repeats keeps each code once, at its first position.
    const vz::csm::QuickControlsOrder read = order;
    const std::size_t dropped = vz::csm::DropRepeatedCodes(order);
    if (order.size() + dropped != read.size()) std::abort();
    std::size_t next = 0;
    for (std::size_t p = 0; p < read.size(); ++p) {
        const bool first = std::find(read.begin(), read.begin() + static_cast<std::ptrdiff_t>(p), read[p]) ==
                           read.begin() + static_cast<std::ptrdiff_t>(p);
        if (first && (next >= order.size() || order[next++] != read[p])) std::abort();
    }
    if (next != order.size()) std::abort();
    // An order the grid writes (at most 32 codes) reads back as it was.
    if (order.size() <= 32 && vz::csm::QuickControlsOrderFromPairs(vz::csm::QuickControlsPairs(order)) != order)
        std::abort();
    return 0;
}

#include "screens/virtual_controls/quick_controls/quick_controls_order.h"

#include <bitset>
#include <mutex>

#include "app/log.h"
#include "app/text_util.h"

namespace vz::csm {

const char kQuickControlsFileName[] = "QuickControls";

namespace {

std::mutex& OrderFileLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

PersistantData::Map QuickControlsPairs(const QuickControlsOrder& order) {
    PersistantData::Map pairs;
    for (std::size_t p = 0; p < order.size(); ++p)
        pairs[std::string(1, static_cast<char>(65 + p))] = std::to_string(order[p]);
    return pairs;
}

QuickControlsOrder QuickControlsOrderFromPairs(const PersistantData::Map& pairs) {
    QuickControlsOrder order;
    order.reserve(pairs.size());
    for (const auto& [key, value] : pairs) order.push_back(static_cast<std::uint8_t>(ParseInt(value.c_str()) & 0xFF));
    return order;
}

std::size_t DropRepeatedCodes(QuickControlsOrder& order) {
    std::bitset<256> seen;
    std::size_t kept = 0;
    for (const std::uint8_t code : order) {
        if (seen.test(code)) continue;
        seen.set(code);
        order[kept++] = code;
    }
    const std::size_t dropped = order.size() - kept;
    order.resize(kept);
    return dropped;
}

bool StoreQuickControlsOrder(const std::string& fileName, const QuickControlsOrder& order) {
    const PersistantData::Map pairs = QuickControlsPairs(order);
    const std::lock_guard<std::mutex> hold(OrderFileLock());
    return PersistantData(fileName).store(pairs);
}

QuickControlsOrder RestoreQuickControlsOrder(const std::string& fileName) {
    PersistantData::Map pairs;
    bool restored = false;
    {
        const std::lock_guard<std::mutex> hold(OrderFileLock());
        restored = PersistantData(fileName).restore(pairs);
    }
    if (!restored) {
        plix::Logger("ics_virtual_controls_controls_home")
            .log("restoreOrder: no stored order in ", fileName, ", the initial order is used");
        return {};
    }
    QuickControlsOrder order = QuickControlsOrderFromPairs(pairs);
    if (const std::size_t dropped = DropRepeatedCodes(order))
        plix::Logger("ics_virtual_controls_controls_home").log("restoreOrder: repeated tile codes dropped", dropped);
    return order;
}

bool RemoveQuickControlsOrder(const PersistantData& store) {
    const std::lock_guard<std::mutex> hold(OrderFileLock());
    return store.removeFile();
}

}  // namespace vz::csm

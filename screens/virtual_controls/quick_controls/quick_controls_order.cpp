#include "screens/virtual_controls/quick_controls/quick_controls_order.h"

#include "app/log.h"
#include "app/text_util.h"

namespace vz::csm {

const char kQuickControlsFileName[] = "QuickControls";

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

bool StoreQuickControlsOrder(const std::string& fileName, const QuickControlsOrder& order) {
    return PersistantData(fileName).store(QuickControlsPairs(order));
}

QuickControlsOrder RestoreQuickControlsOrder(const std::string& fileName) {
    PersistantData::Map pairs;
    if (!PersistantData(fileName).restore(pairs)) {
        plix::Logger("ics_virtual_controls_controls_home")
            .log("restoreOrder: no stored order in ", fileName, ", the initial order is used");
        return {};
    }
    return QuickControlsOrderFromPairs(pairs);
}

}  // namespace vz::csm

/*
 * Swaps a screen id for the variant that a vehicle program has in a small lookup table, and passes
 * other screens and programs through unchanged.
 */
#include "hmi/controller/layout_screens.h"

#include <map>

#include "app/log.h"

namespace vz::csm {

// The programs of the models 36, 37 and 39, the vehicles whose home grid
// takes the alternative layout (IsAltLayoutVehicle): their home is 600101.
const char* const kLayoutVariantPrograms[3] = {"VL36", "VL37", "VL39"};

}  // namespace vz::csm

namespace {

using ScreenMap = std::map<std::string, std::string>;

// Built once, on the first call, and only read afterwards; the language makes that first
// initialisation thread-safe.
const std::map<std::string, ScreenMap>& LayoutVariantTable() {
    static const std::map<std::string, ScreenMap> table = []() {
        std::map<std::string, ScreenMap> built;
        for (const char* program : vz::csm::kLayoutVariantPrograms) built[program] = {{"6001", "600101"}};
        return built;
    }();
    return table;
}

}  // namespace

vz::csm::ScreenReference GetViewLayoutSpecificScreen(const vz::csm::ScreenReference& screen,
                                                     const std::string& configuration) {
    const plix::Logger logger("GetViewLayoutSpecificScreen");
    vz::csm::ScreenReference result = screen;
    logger.log("config_ ", configuration);
    const auto& table = LayoutVariantTable();
    const auto layout = table.find(configuration);
    if (layout != table.end()) {
        // Looking up by text lets the number 6001 and the name "6001" find the same entry. With
        // configuration "VL36" both become the name "600101", and the result is no longer numeric.
        const auto variant = layout->second.find(screen.text());
        if (variant != layout->second.end()) result = vz::csm::ScreenReference{false, 0, variant->second};
    }
    if (screen.text() == result.text())
        logger.log(screen.text());
    else
        logger.log(screen.text(), "-->", result.text());
    return result;
}

#pragma once
// AuxPersistantDataHandler: the store of the six auxiliary switches. It keeps
// one record per switch (user name, icon, held, lightbar), in switch order,
// copied from the switches' data items whenever the edit screens change one;
// the switches screen copies the records back into the items once, when it
// is built. Nothing fills the records before the first update, and they do
// not outlive the process. Main loop.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "plix/binding/bindable.h"

// The switches' data items, n = 1 to 6: the name the user gave switch n
// (empty for none), its icon (1 to 16), held (1: momentary, 0: latching)
// and lightbar (1: the light-bar request).
extern plix::Bindable<std::string> Data_VIRTUAL_CONTROLS_UPDATED_AUX1_NAME;
extern plix::Bindable<std::string> Data_VIRTUAL_CONTROLS_UPDATED_AUX2_NAME;
extern plix::Bindable<std::string> Data_VIRTUAL_CONTROLS_UPDATED_AUX3_NAME;
extern plix::Bindable<std::string> Data_VIRTUAL_CONTROLS_UPDATED_AUX4_NAME;
extern plix::Bindable<std::string> Data_VIRTUAL_CONTROLS_UPDATED_AUX5_NAME;
extern plix::Bindable<std::string> Data_VIRTUAL_CONTROLS_UPDATED_AUX6_NAME;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX1_ICON;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX2_ICON;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX3_ICON;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX4_ICON;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX5_ICON;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX6_ICON;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX1_HELD;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX2_HELD;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX3_HELD;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX4_HELD;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX5_HELD;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX6_HELD;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX1_LIGHTBAR;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX2_LIGHTBAR;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX3_LIGHTBAR;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX4_LIGHTBAR;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX5_LIGHTBAR;
extern plix::Bindable<int> Data_VIRTUAL_CONTROLS_AUX6_LIGHTBAR;

namespace vz::csm {

struct AuxSwitchInfo {
    std::string name;
    std::int32_t iconIndex = 0;
    std::int32_t held = 0;
    std::int32_t lightbar = 0;

    bool operator==(const AuxSwitchInfo& o) const {
        return name == o.name && iconIndex == o.iconIndex && held == o.held && lightbar == o.lightbar;
    }
};

// The data items of switch n (index n - 1).
struct AuxSwitchItems {
    plix::Bindable<std::string>* name;
    plix::Bindable<int>* icon;
    plix::Bindable<int>* held;
    plix::Bindable<int>* lightbar;
};
const std::array<AuxSwitchItems, 6>& AuxSwitches();

class AuxPersistantDataHandler {
public:
    // Always true: the switches screen restores from the records.
    bool hasStoredAuxInfo() const { return true; }
    // Rebuilds the six records from the switches' items; always true.
    bool updateAuxReminder();

    std::vector<AuxSwitchInfo> mAuxInfo;
};

}  // namespace vz::csm

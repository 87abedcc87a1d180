#pragma once
// The six auxiliary switches as the aux screens see them: per switch the
// store's items (name, icon, held, lightbar; services/aux_persistant_data_handler.h),
// the name shown for it, the vehicle's selection feedback and the two
// request senders (a 12-tick pulse, and a value left standing). The switch
// being edited is Data_VIRTUAL_CONTROLS_SELECTED_AUX. Main loop.

#include <array>
#include <cstdint>
#include <string>

#include "plix/binding/bindable.h"
#include "services/aux_persistant_data_handler.h"

namespace vz::csm {

constexpr int kAuxSwitchCount = 6;
constexpr int kAuxIconCount = 16;

struct AuxSwitch {
    AuxSwitchItems stored;
    plix::Bindable<std::string>* shownName;
    plix::Bindable<int>* feedback;  // 1 selected, 2 not selected
    void (*sendPulse)(std::int32_t value);
    void (*sendStanding)(std::int32_t value);
};

// Switch n at index n - 1.
const std::array<AuxSwitch, kAuxSwitchCount>& AuxSwitchTable();

// The switch being edited, or null when Data_VIRTUAL_CONTROLS_SELECTED_AUX
// is not 1 to 6.
const AuxSwitch* SelectedAuxSwitch();

// Writes the switches' items back to the store; a failure is logged as
// `failure` under `tag`.
void StoreAuxSwitches(const char* tag, const char* failure);

}  // namespace vz::csm

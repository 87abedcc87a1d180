#include "screens/park_assist/apa_requests.h"

#include "plix/binding/pools/pools_group2.h"
#include "screens/virtual_controls/vdata_helper.h"

namespace vz::csm {

namespace {

constexpr std::uint16_t kSoftButtonSelection = 105;  // APASftBtnSeltdStatRw
constexpr std::uint16_t kDeactivate = 4333;
constexpr std::uint16_t kSpotSelectionSet = 21;
constexpr std::uint32_t kPulseMs = 250;

std::int32_t Low16(int value) { return static_cast<std::uint16_t>(value); }

}  // namespace

bool IsApaFocusRequested() { return static_cast<int>(APAWI_FcsReq.value()) == 2; }

void SendApaDeactivateButton(int value) {
    if (IsApaFocusRequested())
        VDataHelper::getInstance().sendSignal(kSoftButtonSelection, 1);
    else
        VDataHelper::getInstance().sendSignalSetStatus(kSpotSelectionSet, kDeactivate, Low16(value), kPulseMs);
}

void SendApaButtonSelection(int value) { VDataHelper::getInstance().sendSignal(kSoftButtonSelection, Low16(value)); }

}  // namespace vz::csm

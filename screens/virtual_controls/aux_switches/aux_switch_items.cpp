/*
 * Ties each auxiliary switch's stored items to its shown name, feedback and request senders in one
 * table, so the screens can work by switch number. An editing screen looks its switch up, changes
 * the items through the pointers, then has the store save them.
 */
#include "screens/virtual_controls/aux_switches/aux_switch_items.h"

#include "app/log.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/common/signal_request_wrappers.h"
#include "services/hmi_services.h"

namespace vz::csm {

const std::array<AuxSwitch, kAuxSwitchCount>& AuxSwitchTable() {
    // Built on the first call and kept until the program ends, so pointers handed out by
    // SelectedAuxSwitch() stay valid.
    static const std::array<AuxSwitch, kAuxSwitchCount> table = [] {
        const auto& stored = AuxSwitches();
        return std::array<AuxSwitch, kAuxSwitchCount>{{
            {stored[0], &Data_VIRTUAL_CONTROLS_AUX1_NAME, &VirtCtlAccCkt1CurrSeltnVal, &SendVirtCtlAccCkt1Req,
             &SendVirtCtlAccCkt1ReqWithoutNoAction},
            {stored[1], &Data_VIRTUAL_CONTROLS_AUX2_NAME, &VirtCtlAccCkt2CurrSeltnVal, &SendVirtCtlAccCkt2Req,
             &SendVirtCtlAccCkt2ReqWithoutNoAction},
            {stored[2], &Data_VIRTUAL_CONTROLS_AUX3_NAME, &VirtCtlAccCkt3CurrSeltnVal, &SendVirtCtlAccCkt3Req,
             &SendVirtCtlAccCkt3ReqWithoutNoAction},
            {stored[3], &Data_VIRTUAL_CONTROLS_AUX4_NAME, &VirtCtlAccCkt4CurrSeltnVal, &SendVirtCtlAccCkt4Req,
             &SendVirtCtlAccCkt4ReqWithoutNoAction},
            {stored[4], &Data_VIRTUAL_CONTROLS_AUX5_NAME, &VirtCtlAccCkt5CurrSeltnVal, &SendVirtCtlAccCkt5Req,
             &SendVirtCtlAccCkt5ReqWithoutNoAction},
            {stored[5], &Data_VIRTUAL_CONTROLS_AUX6_NAME, &VirtCtlAccCkt6CurrSeltnVal, &SendVirtCtlAccCkt6Req,
             &SendVirtCtlAccCkt6ReqWithoutNoAction},
        }};
    }();
    return table;
}

const AuxSwitch* SelectedAuxSwitch() {
    const int n = Data_VIRTUAL_CONTROLS_SELECTED_AUX.value();
    // The array access below does not check its index: 0 or 7 must stop here, while 6 maps to
    // index 5.
    if (n < 1 || n > kAuxSwitchCount) return nullptr;
    return &AuxSwitchTable()[static_cast<std::size_t>(n - 1)];
}

void StoreAuxSwitches(const char* tag, const char* failure) {
    const bool stored = HmiServices::instance().auxStore().updateAuxReminder();
    // Callers get no result; after a failed write the items keep their new values.
    if (!stored) plix::Logger(tag).log(failure, stored);
}

}  // namespace vz::csm

/*
 * Forwards each request to the VDataHelper singleton under a fixed signal or set number and keeps
 * no state of its own. Accessory-circuit values are cut to 16 bits first, running-board values
 * pass unchanged, and seat maps go out with the 250 ms hold.
 */
#include "screens/virtual_controls/common/signal_request_wrappers.h"

#include "screens/virtual_controls/common/vdata_helper.h"

namespace {

using vz::csm::VDataHelper;

// The seat sets' hold: 250 ms, counted as whole 20 ms ticks by the service.
constexpr std::uint32_t kSeatSetTimeOutMs = 250;

// The low 16 bits, sign-extended.
std::int32_t Short(std::int32_t value) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(value)); }

}  // namespace

// Defines both forms for circuit n on the same signal. The number is pasted into the names, which
// must match the header's declarations. Short() wraps larger values: 65535 is sent as -1 and 70000
// as 4464.
#define ACCESSORY_CIRCUIT(n, signalId)                                                           \
    void SendVirtCtlAccCkt##n##Req(std::int32_t value) {                                         \
        VDataHelper::getInstance().sendSignal(signalId, Short(value));                           \
    }                                                                                            \
    void SendVirtCtlAccCkt##n##ReqWithoutNoAction(std::int32_t value) {                          \
        VDataHelper::getInstance().SendStatusWithoutNoAction(signalId, Short(value));            \
    }
// The signals go up in twos: circuit n uses 5085 + 2n, so circuit 6 uses 5097.
ACCESSORY_CIRCUIT(1, 5087)
ACCESSORY_CIRCUIT(2, 5089)
ACCESSORY_CIRCUIT(3, 5091)
ACCESSORY_CIRCUIT(4, 5093)
ACCESSORY_CIRCUIT(5, 5095)
ACCESSORY_CIRCUIT(6, 5097)
#undef ACCESSORY_CIRCUIT

void SendRnngBrdAutoDplyCstChgSetReq(std::int32_t value) { VDataHelper::getInstance().sendSignal(3664, value); }

void SendRnngBrdManDplyCstChgSetReq(std::int32_t value) { VDataHelper::getInstance().sendSignal(3674, value); }

void SendStMasgLFVirtCtlReqSet(const std::map<std::uint16_t, std::int32_t>& values) {
    VDataHelper::getInstance().sendSignalSetMap(44, values, kSeatSetTimeOutMs);
}

void SendStMasgRFVirtCtlReqSet(const std::map<std::uint16_t, std::int32_t>& values) {
    VDataHelper::getInstance().sendSignalSetMap(46, values, kSeatSetTimeOutMs);
}

/*
 * Folds six vehicle signals into one lockout value, recomputed from their current values on each
 * update with no state kept here, and sends it to whichever rear seats offer the control.
 */
#include "screens/virtual_controls/doors_and_windows/rear_seat_lockout.h"

#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/request_wrappers.h"

namespace vz::csm {

RearLeftRightSeatHandler::RearLeftRightSeatHandler() {
    constexpr int kEverySet = 256;
    auto listener = [this]() { updateSeatLockout(); };
    bind(listener, kEverySet, VCCSLS_CurrSeltnVal);
    bind(listener, kEverySet, VCCSLS_MsmtchIndOn);
    bind(listener, kEverySet, StLckoutRRVirtCtlAval);
    bind(listener, kEverySet, StLckoutLRVirtCtlAval);
    bind(listener, kEverySet, VCU_Internal_RrCtlDispFltIndOn);
    bind(listener, kEverySet, VCU_Internal_CntrStckDispFlrIndOn);
    updateSeatLockout();
}

// The listener captures this, so the bindings must end with the object.
RearLeftRightSeatHandler::~RearLeftRightSeatHandler() { unbindAll(); }

void RearLeftRightSeatHandler::updateSeatLockout() {
    // One condition is enough to lock: selection 2 with no fault and no mismatch gives 2,
    // selection 1 gives 1.
    const bool locked = VCU_Internal_RrCtlDispFltIndOn.value() == 1 || VCU_Internal_CntrStckDispFlrIndOn.value() == 1 ||
                        static_cast<int>(VCCSLS_CurrSeltnVal.value()) < 2 || VCCSLS_MsmtchIndOn.value();
    const std::int32_t value = locked ? 1 : 2;
    const bool right = StLckoutRRVirtCtlAval.value() == 1;
    const bool left = StLckoutLRVirtCtlAval.value() == 1;
    // Two available seats share one combined request; with neither available nothing is sent.
    if (right && left)
        SendStLckoutLRVirtCtlReqAndStLckoutRRVirtCtlReq(value);
    else if (right)
        SendStLckoutRRVirtCtlReq(value);
    else if (left)
        SendStLckoutLRVirtCtlReq(value);
}

}  // namespace vz::csm

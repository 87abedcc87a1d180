/*
 * Generates the bodies of the request functions from the rows of request_wrappers.def, which the
 * header expands under the same macro names to declare them, so one row gives both. The functions
 * forward to the VDataHelper singleton and return nothing, so a caller learns of no failure here.
 */
#include "screens/virtual_controls/base/request_wrappers.h"

#include "screens/virtual_controls/common/vdata_helper.h"

using vz::csm::VDataHelper;

#define VC_REQUEST(name, type, operation, id) \
    void name(type value) { VDataHelper::getInstance().operation(id, value); }
#define VC_REQUEST_FIXED(name, operation, id, value) \
    void name() { VDataHelper::getInstance().operation(id, value); }
#define VC_SET_REQUEST(name, type, set, id, timeOutMs) \
    void name(type value) { VDataHelper::getInstance().sendSignalSetStatus(set, id, value, timeOutMs); }
// The row lists the hold before the value; the call takes them the other way round.
#define VC_SET_REQUEST_FIXED(name, set, id, timeOutMs, value) \
    void name() { VDataHelper::getInstance().sendSignalSetStatus(set, id, value, timeOutMs); }
#include "screens/virtual_controls/base/request_wrappers.def"
#undef VC_REQUEST
#undef VC_REQUEST_FIXED
#undef VC_SET_REQUEST
#undef VC_SET_REQUEST_FIXED

void SendStLckoutLRVirtCtlReqAndStLckoutRRVirtCtlReq(std::int32_t value) {
    VDataHelper& helper = VDataHelper::getInstance();
    helper.SendStatusWithoutNoAction(6709, value);
    helper.SendStatusWithoutNoAction(6712, value);
}

// The cast wraps: 65537 would go out as 1.
void SendApaButtonSelection(int value) {
    VDataHelper::getInstance().sendSignal(105, static_cast<std::uint16_t>(value));
}

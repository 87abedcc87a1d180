#pragma once
// The requests a virtual-controls screen can make of the vehicle, one free
// function each: the wrapper fixes the signal, the way the request service
// sends it (a 12-tick pulse, a pulse with the dud flag, a standing value or a
// one-member signal set) and the hold. Screens name no signal themselves.
// The rows are in request_wrappers.def. Main thread only.

#include <cstdint>

#define VC_REQUEST(name, type, operation, id) void name(type value);
#define VC_REQUEST_FIXED(name, operation, id, value) void name();
#define VC_SET_REQUEST(name, type, set, id, timeOutMs) void name(type value);
#define VC_SET_REQUEST_FIXED(name, set, id, timeOutMs, value) void name();
#include "screens/virtual_controls/base/request_wrappers.def"
#undef VC_REQUEST
#undef VC_REQUEST_FIXED
#undef VC_SET_REQUEST
#undef VC_SET_REQUEST_FIXED

// The value on StLckoutLRVirtCtlReq (6709), then on StLckoutRRVirtCtlReq
// (6712), both standing.
void SendStLckoutLRVirtCtlReqAndStLckoutRRVirtCtlReq(std::int32_t value);

// The park-assist soft-button selection APASftBtnSeltdStatRw (105): a
// 12-tick pulse of the value's low 16 bits. Opening park assist from the
// virtual controls sends 1.
void SendApaButtonSelection(int value);

#pragma once
// One-call vehicle requests for the accessory circuits, the running boards
// and the front seats' massage, through the request service: screens name
// no signal themselves.
//
// The accessory-circuit requests carry the value's low 16 bits, sign-extended
// (the vehicle reads a 16-bit field; callers pass 1 to 5). The plain forms
// are 12-tick pulses (the value, then 0); the WithoutNoAction forms leave the
// value standing. The seat requests write their whole signal set (members not
// in the map as 0) and every member 0 after 250 ms.
//
// Main thread only, like the request service.

#include <cstdint>
#include <map>

void SendVirtCtlAccCkt1Req(std::int32_t value);
void SendVirtCtlAccCkt1ReqWithoutNoAction(std::int32_t value);
void SendVirtCtlAccCkt2Req(std::int32_t value);
void SendVirtCtlAccCkt2ReqWithoutNoAction(std::int32_t value);
void SendVirtCtlAccCkt3Req(std::int32_t value);
void SendVirtCtlAccCkt3ReqWithoutNoAction(std::int32_t value);
void SendVirtCtlAccCkt4Req(std::int32_t value);
void SendVirtCtlAccCkt4ReqWithoutNoAction(std::int32_t value);
void SendVirtCtlAccCkt5Req(std::int32_t value);
void SendVirtCtlAccCkt5ReqWithoutNoAction(std::int32_t value);
void SendVirtCtlAccCkt6Req(std::int32_t value);
void SendVirtCtlAccCkt6ReqWithoutNoAction(std::int32_t value);

// Running-board deploy settings, 12-tick pulses of the value as given.
void SendRnngBrdAutoDplyCstChgSetReq(std::int32_t value);
void SendRnngBrdManDplyCstChgSetReq(std::int32_t value);

// The left-front (set 44) and right-front (set 46) seat adjustment requests.
void SendStMasgLFVirtCtlReqSet(const std::map<std::uint16_t, std::int32_t>& values);
void SendStMasgRFVirtCtlReqSet(const std::map<std::uint16_t, std::int32_t>& values);

#pragma once
// The desktop's stand-in for the vehicle modules behind the virtual controls,
// beside the climate's responder: it answers each request of the controls
// the sample vehicle offers as the vehicle does, by reporting the statuses
// the request asks for (the dome light on, the window lockout off, traction
// and stability control off, the park-assist button's state turned, ...), so
// the tile, card, row or page that shows a status follows it. What answers what is data:
// tools/vehicle_responses_gen/data/responses.tsv, generated into
// simulator/vehicle_responses.inc. A request value without a line (the
// "no action" value sent a while after each request) is not answered.
//
// The answer arrives as vehicle data does: the decoded value goes to the
// callback the status signal's pool registered with the vehicle-data link,
// on the main loop after the request; while the link is down nothing is
// answered. A toggling answer turns the value it answered last (the
// status's first value before any).
//
// A PIN typed on the PIN-to-start key pad (signal set 40) is answered as the
// vehicle does (AnswerPin); attempts given back (VirtKeyPinToStrtRmnAtmp
// raised above 0, as by hand) while the key pad is locked out end the
// lock-out: the vehicle asks for the PIN again (VirtKeyPinToStrtScrnReq 1).
// An hour added to the outlets' run (OtltsOffPwrModeTmrAddTmReq 1) is
// confirmed with the time left (OtltsOffPwrMdTmrRmnVal) 60 minutes longer.
//
// Install adds its taps on the vehicle-data senders (simulator/send_taps.h),
// Uninstall removes them; both run on the main thread, and a second Install
// does nothing.

#include <cstdint>
#include <map>
#include <vector>

namespace vz::csm {

void InstallVehicleControlsSim();
void UninstallVehicleControlsSim();

// Answers one request value (on the main loop), setting the status of each of
// its lines in table order: true when a line answered it.
bool AnswerVehicleRequest(std::uint16_t requestId, std::int32_t value);

// The statuses the stand-in has answered, each with the value it answered
// last (main loop).
std::map<std::uint16_t, std::int32_t> VehicleControlsAnswers();

// Reports statuses as the vehicle does, each with the value given (on the
// main loop), and answers on from them, as a car that holds them: a toggle
// turns the value given. True when every value was delivered.
bool ReportVehicleStatuses(const std::map<std::uint16_t, std::int32_t>& statuses);

// Answers a PIN typed on the PIN-to-start key pad (its digits in order, on
// the main loop) as the sample vehicle does: its PIN, 1234, is accepted
// (VirtKeyPinToStrtScrnReq 3); another takes one of the attempts left
// (VirtKeyPinToStrtRmnAtmp) and is answered "incorrect" (5), or with none
// left, "locked out" (6). True when the answer was delivered.
bool AnswerPin(const std::vector<int>& digits);

}  // namespace vz::csm

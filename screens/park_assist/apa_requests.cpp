/*
 * Turns presses on the park-assist soft buttons into outgoing vehicle requests. Most senders only
 * choose a signal set and a signal and pass them to Pulse, which trims the value and adds the
 * shared duration. The deactivate sender first asks IsApaFocusRequested which path holds the
 * display, and the map sender goes through HvacRequestHandler. No state is kept here between
 * calls.
 */
#include "screens/park_assist/apa_requests.h"

#include "plix/binding/pools/pools_group2.h"
#include "screens/virtual_controls/common/vdata_helper.h"
#include "vehicle/link/signal_set_writer.h"

namespace vz::csm {

namespace {

constexpr std::uint16_t kSoftButtonSelection = 105;  // APASftBtnSeltdStatRw
constexpr std::uint16_t kSpotAccept = 3863;          // VXLSptSeltnAcceptSftBtnSts
constexpr std::uint16_t kKeepLooking = 3864;         // VXLSptSeltnKeepLkSftBtnSts
constexpr std::uint16_t kRemote = 3865;              // VXLSptSeltnRmtSftBtnSts
constexpr std::uint16_t kTryAgain = 3867;            // VXLUnableCnctTryAgnSftBtnSts
constexpr std::uint16_t kDeactivate = 4333;          // VexloDctvSoftBtnSts
constexpr std::uint16_t kSpotSelectionSet = 21;
constexpr std::uint16_t kUnableToConnectSet = 22;
constexpr std::uint16_t kApaSet = 0;
constexpr std::uint32_t kPulseMs = 250;

// The unsigned cast drops the upper half before widening again, so the result lies between 0 and
// 65535: 65537 becomes 1 and -1 becomes 65535.
std::int32_t Low16(int value) { return static_cast<std::uint16_t>(value); }

void Pulse(std::uint16_t setId, std::uint16_t signalId, int value) {
    VDataHelper::getInstance().sendSignalSetStatus(setId, signalId, Low16(value), kPulseMs);
}

}  // namespace

bool IsApaFocusRequested() { return static_cast<int>(APAWI_FcsReq.value()) == 2; }

void SendApaSpotAcceptButton(int value) { Pulse(kSpotSelectionSet, kSpotAccept, value); }
void SendApaKeepLookingButton(int value) { Pulse(kSpotSelectionSet, kKeepLooking, value); }
void SendApaRemoteButton(int value) { Pulse(kSpotSelectionSet, kRemote, value); }
void SendApaTryAgainButton(int value) { Pulse(kUnableToConnectSet, kTryAgain, value); }

void SendApaDeactivateButton(int value) {
    // The path is read at the moment of the press, so one button can take either branch from one
    // press to the next.
    if (IsApaFocusRequested())
        VDataHelper::getInstance().sendSignal(kSoftButtonSelection, 1);
    else
        Pulse(kSpotSelectionSet, kDeactivate, value);
}

void SendApaSignalSet(std::map<std::uint16_t, std::uint16_t> values) {
    HvacRequestHandler::sendRequest(VDataHelper::getInstance(), kApaSet, std::move(values));
}

}  // namespace vz::csm

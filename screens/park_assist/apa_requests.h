#pragma once
// The park-assist soft-button requests: a touch on a park-assist soft button
// is reported to the vehicle as a short request through the vehicle-request
// service, which writes the button's signal (or its signal set) with the
// pressed value and returns it to its "no action" value 12 ticks later. Only
// the low 16 bits of a value are sent. The request service keeps one pending
// request: a second press within 12 ticks leaves only its own reset. Main
// thread, like the request service.
//
// The soft-button selection (APASftBtnSeltdStatRw, a single-signal pulse) is
// SendApaButtonSelection of the request wrappers (screens/virtual_controls/base/request_wrappers.h).

#include <cstdint>
#include <map>

namespace vz::csm {

// The remote-park focus request that asks for the display, the gear state 3
// and the remote-park variant.
inline constexpr int kRemoteFocusRequested = 3;
inline constexpr int kGearState3 = 3;
inline constexpr int kVariantRemotePark = 3;

// The park-assist module asks for the display on the APA path.
bool IsApaFocusRequested();

// Signal set 21 pulses (250 ms): accept the spot, keep looking, park remotely.
void SendApaSpotAcceptButton(int value);
void SendApaKeepLookingButton(int value);
void SendApaRemoteButton(int value);
// Signal set 22 pulse (250 ms): try connecting again.
void SendApaTryAgainButton(int value);
// On the APA path the soft-button selection goes to 1 whatever the value;
// otherwise the remote-park deactivate button is pulsed in set 21.
void SendApaDeactivateButton(int value);
// Signal set 0 with the map's members (the others 0), all 0 12 ticks later.
void SendApaSignalSet(std::map<std::uint16_t, std::uint16_t> values);

}  // namespace vz::csm

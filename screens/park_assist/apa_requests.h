#pragma once
// The park-assist soft-button requests: a touch on a park-assist soft button
// is reported to the vehicle as a short request through the vehicle-request
// service, which writes the button's signal (or its signal set) with the
// pressed value and returns it to its "no action" value 12 ticks later. Only
// the low 16 bits of a value are sent. Main thread, like the request service.

namespace vz::csm {

// The park-assist module asks for the display on the APA path.
bool IsApaFocusRequested();

// On the APA path the soft-button selection goes to 1 whatever the value;
// otherwise the remote-park deactivate button is pulsed in set 21.
void SendApaDeactivateButton(int value);
// The soft-button selection, one signal.
void SendApaButtonSelection(int value);

}  // namespace vz::csm

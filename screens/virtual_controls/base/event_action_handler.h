#pragma once
// The dispatcher of the event ids that virtual-controls screens leave
// unhandled (the HMI controller's event-action hook leads here): the home
// key, opening park assist, pin-to-start, and the settings and climate
// requests to the Android side are acted on here; every other id goes to the
// statecharts through the system model. Main thread only.

#include <cstdint>

namespace EventActionHandler {

void handleEvent(std::uint32_t eventId);

// The home key: nothing in the no-IVI state; closes the virtual-controls app
// outside the virtual-switch display state; there, once the IVI side is
// ready, reports the local-info entry to the start-up/shut-down service.
void handlehome();

// Leaves the pin-to-start screens: home in full HMI mode, else the
// local-info report once the IVI side is ready.
void PinToStartExit();

}  // namespace EventActionHandler

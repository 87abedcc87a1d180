#pragma once
// What the two cargo-lamp buttons of the camera screens (the cargo-bed view
// and the top bar) share: whether a cargo viewport is shown, the lamp state
// the vehicle reports, and switching the trailer-video lamps that the camera
// screens keep themselves when the vehicle reports no cargo lamp. Main loop.

#include <optional>

namespace vz::csm {

// The viewport is the cargo bed (20) or 13, and the camera shows a view.
bool CargoViewportShown();
// With the bed lamp available: the bed lamp, or the available cargo lamp,
// is on. Else with the cargo lamp available: it is on. Else nothing.
std::optional<bool> ReportedCargoLampsOn();
// Neither lamp is available and the gear state is not 2.
bool CameraKeepsCargoLamp();
// When the camera keeps the lamp: the trailer-video lamp pair switched to
// the other state (2 off when on, else 1 on), and CameraCargoLampOn with it.
void SwitchCameraCargoLamp();

}  // namespace vz::csm

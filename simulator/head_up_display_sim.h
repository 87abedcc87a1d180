#pragma once
// The desktop's stand-in for the head-up display's optics: the host window's
// "hud" page shows the settings the head unit keeps for the head-up display
// (the items the settings page sets and sends to it): switched off, the page
// shows nothing; the brightness dims the picture, the height moves it up or
// down and the rotation turns it (renderer/host/head_up_look.h).
//
// Install binds the four items (the look is given at once), Uninstall drops
// the bindings; both on the main thread, and a second Install does nothing.

namespace vz::csm {

void InstallHeadUpDisplaySim();
void UninstallHeadUpDisplaySim();

}  // namespace vz::csm

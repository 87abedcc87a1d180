#pragma once
// The app channel's peer on the desktop: every channel object that the app
// channel adapter makes opens a "App Channel - <channel>" tab on the
// simulator window (AppChannelHandler_Win), on which a person sends the
// Android side's messages and which acts on the HMI's requests to the Android
// side's keyboard; the tab goes with its channel object.

// Installs the factory of the channel objects' panels. Start-up, GUI thread.
void InstallAppChannelPanel();

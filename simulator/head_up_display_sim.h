#pragma once
// The desktop's stand-in for the head-up display: the host window's "hud"
// page shows what the head unit's messages to the head-up display carry, as
// the car's optics do: switched off, the page shows nothing; the brightness
// dims the picture, the height moves it up or down and the rotation turns it
// (renderer/host/head_up_look.h). It reads no setting of the program: a
// setting whose message never reaches it does not show.
//
// The messages are the IPC link's head-up display records, 06 02 kind value
// (kind 1 brightness, 2 height, 3 rotation, 4 power: 1 off, 0 on; kind 5,
// the adjustment brace, changes nothing it shows). The stand-in is a peer on
// loopback: it listens on 127.0.0.1 and takes the records of every
// connection. A connection that opens with a client name (09 01 id), as the
// IPC link does when it connects to the stand-in itself, is answered 0A 01 64
// as the local IPC service answers; records of other types (the start-up and
// shut-down messages) are counted and left. `tools/ipc_peer.py --hud PORT`
// (scripts/run) passes the head-up display records it receives on to it, as
// the car's IPC service does. A record that does not parse (a head-up
// display record of another length or of an unknown kind) is logged and
// dropped.
//
// Main thread only: the connections are read in the main loop's event
// handling, where the look is given.

#include <cstddef>
#include <cstdint>

#include "renderer/host/head_up_look.h"

namespace vz::csm {

// Where scripts/run's IPC service stand-in finds the head-up display.
constexpr int kHeadUpDisplaySimPort = 11102;

// Listens on 127.0.0.1:`port` (0: a free port) and shows the default look.
// Returns the port it listens on, 0 when it could not listen (logged). A
// second Install, before Uninstall, returns the port of the first.
int InstallHeadUpDisplaySim(int port = kHeadUpDisplaySimPort);
// Closes its connections and stops listening; the page keeps its last look.
void UninstallHeadUpDisplaySim();

// The look the records it took give (the default look before any).
host::HeadUpLook HeadUpDisplaySimLook();
// How many whole records of that type it has taken since Install. A test
// sends one of a type the head-up display does not read after what it sent
// and waits for it: everything sent before it has arrived then.
std::size_t HeadUpDisplaySimRecords(std::uint8_t type);

}  // namespace vz::csm

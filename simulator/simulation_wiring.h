#pragma once
// The desktop's rear-vision channel initialisation: makes a "Simulation"
// window, ties each of its signals to the application's own receiver of that
// message and shows it. Every run makes another window; earlier ones stay
// open and connected. While the start holds the simulator's windows back, the
// window is made when they show; the stand-ins that answer the HMI's requests
// are installed at once.

#include <cstdint>
#include <functional>

class Simulation;

// The callback is the rear-vision channel's receive callback; it is not used.
// `place`, when given, runs right after the window is made and shown (or
// held), with the window of the run before (null when none).
void CreateSimulationConnections(std::function<bool(const std::uint8_t*, std::uint16_t)> callback,
                                 std::function<void(Simulation* made, Simulation* earlier)> place = nullptr);

// The window of the last run (null before the first).
Simulation* LastSimulationWindow();

// Keeps the window's "Trailer Camera" tab showing the trailer-list entries
// (the presence and availability of the trailer views and the cargo bed, the
// tab's "Visible" and "Enable") as the camera manager reports them, whoever
// sets them: the tab's own clicks, the camera system's stand-in, the camera
// manager's panel or another window. Runs on the main thread, for the life of
// the window.
void MirrorTrailerEntries(Simulation* window);

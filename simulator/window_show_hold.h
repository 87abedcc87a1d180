#pragma once
// The start can hold the simulator's windows back: shown only once the start
// lets them go, so that painting them does not come before the first screen
// the person waits for. A window whose making nothing else waits for can wait
// too, and be made only then. Main thread only.

#include <QWidget>

#include <functional>

namespace plix {

// From now on ShowSimulatorWindow holds its windows until
// ReleaseSimulatorWindows. Nothing once they were released.
void HoldSimulatorWindows();
// Shows the window now, or, while the windows are held, once they are
// released. A window deleted meanwhile is not shown.
void ShowSimulatorWindow(QWidget* window);
// Runs `make` now, or, while the windows are held, once they are released,
// before the held windows show: a window it makes and shows takes its turn
// after them, in the order of the makings.
void MakeSimulatorWindow(std::function<void()> make);
// Runs `then` now, or, while the windows are held, right after they are
// shown (all of them, then each such step in the order they came), unless
// the window was deleted meanwhile: what places a window beside the host
// starts with its show, so the windows take their places in this order.
void WhenSimulatorWindowShows(QWidget* window, std::function<void()> then);
// Makes the windows waiting to be made, shows the held windows in the order
// they came, then runs the steps waiting for them, and ends the hold for
// good; nothing when there is none.
void ReleaseSimulatorWindows();
// Whether windows are held now.
bool SimulatorWindowsHeld();

}  // namespace plix

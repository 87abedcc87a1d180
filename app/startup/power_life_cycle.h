#pragma once
// Connects the start-up/shut-down controller and the power life-cycle
// handler of the vehicle link with the HMI controller, the calibration, the
// display configuration and the simulator's "Susd Simulation" panel.

// Installs both ways of the connection. Run on the main thread during
// start-up, before the HMI controller starts its model.
void InstallPowerLifeCycle();

#pragma once
// Connects the start-up/shut-down controller and the power life-cycle
// handler of the vehicle link with the HMI controller, the calibration, the
// display configuration and the simulator's "Susd Simulation" panel.

// Installs both ways of the connection. Run on the main thread during
// start-up, before the HMI controller starts its model.
void InstallPowerLifeCycle();

// Ends the run as the vehicle's power-off does, for a request from outside
// (SIGINT, SIGTERM, the host window closed): a running controller is stopped
// as at shutdown prepare, then the off step saves the store and ends the main
// loop, so that the program exits with 0. Reported to the start-up/shut-down
// controller as its service would, on the calling thread (not the main one).
void PowerOffOnRequest();

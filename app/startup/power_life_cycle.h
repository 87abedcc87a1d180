#pragma once
// Connects the start-up/shut-down controller and the power life-cycle
// handler of the vehicle link with the HMI controller, the calibration, the
// display configuration and the simulator's "Susd Simulation" panel.

// Installs both ways of the connection. Run on the main thread during
// start-up, before the HMI controller starts its model.
void InstallPowerLifeCycle();

// The exit code of a power-off after a store could not be saved: the
// application store ("RtosHmiData.txt") at the power-off, or another store
// ("ThemesReminderData.txt", "QuickControls", ...) at its last change or
// reset: the disk full, the folder not writable, no copy of a damaged store
// could be kept (README, "Exit codes"; app/store_file.h).
constexpr int kPowerOffSaveFailedExitCode = 4;

// The exit code of a run that was powered off: 0 when every store is saved,
// kPowerOffSaveFailedExitCode when the last write of one failed, after one
// line on standard error that names each such store and why (and one in the
// log):
//
//   talvo: powered off without saving the stored settings (exit code 4): <why>
int PowerOffExitCode();

// Ends the run as the vehicle's power-off does, for a request from outside
// (SIGINT, SIGTERM, the host window closed): a modal window (a start-up
// dialog, a file dialog, a menu), which would hold the main thread, is
// closed; a running controller is stopped as at shutdown prepare, then the
// off step saves the store and ends the main loop, so that the program exits
// with 0. Reported to the start-up/shut-down controller as its service would,
// on the calling thread (not the main one). Before the controller listens to
// the service the start-up is still under way: the off step then runs on the
// main thread, at the start-up's next step (StopRequestedDuringStart) or as
// the main loop's first task.
void PowerOffOnRequest();

// For the start-up's steps, on the main thread: whether a stop has been asked
// for. When it has, the off step has run (once: the store is saved) and the
// start-up ends at this step.
bool StopRequestedDuringStart();

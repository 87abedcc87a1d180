#pragma once
// Connects the requests that the lower folders send towards the vehicle and
// the camera manager with what carries them in the program: the camera
// requests get the 20 ms tick counter, the rear-vision camera type and the
// vehicle-request service; the HMI controller's camera events go to the
// camera-manager link.

// Run on the main thread during start-up, before the model starts.
void InstallVehicleRequests();

#pragma once
// Puts the request service and the event-action dispatcher where the lower
// folders call them: the HMI controller's event-action hook, the outlets
// action's event handler and the camera requests' vehicle route. Run on the
// main thread during start-up, before the model starts.

#include "vehicle/link/camera_requests.h"

namespace vz::csm {

// Unhandled screen event ids (the controller's hook) and the outlets action's
// events go to EventActionHandler::handleEvent; the outlets action reads the
// system state and the outlets visibility flag.
void InstallEventActionHandler();

// The camera requests' vehicle route and their signal-set requests go through
// VDataHelper, so they share its one pending "no action".
void UseRequestServiceForCameraRequests(CameraRequestEnvironment& environment);

}  // namespace vz::csm

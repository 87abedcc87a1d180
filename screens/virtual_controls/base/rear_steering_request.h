#pragma once
// The rear-steering mode request, which must not be repeated too fast: signal
// set 60 with RrStrgModeVirtCtlSwReq (6871) = 1, every member 0 after 12
// ticks, then a lock-out of 7 ticks. A request during those 19 ticks is
// refused with "Timer is already started, Not sending the signal". The timers
// are the handler's own, apart from the request service's record. Main thread
// only.

namespace DriveandParkActionHandler {

void sendRearSteeringModeRequest();

// True while a request or its lock-out runs.
bool busy();

}  // namespace DriveandParkActionHandler

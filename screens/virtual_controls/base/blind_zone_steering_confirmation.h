#pragma once
// Whether a blind-zone steering assist change needs the driver's confirmation
// first: true exactly when blind-zone steering assist is selected on (1), the
// lane change alert is selected on (1) and its setting is available. The
// lane-assistance and drive-and-park controls then raise the confirmation
// event instead of sending the request. Main thread only.

bool NeedsBzsaConfirmation();

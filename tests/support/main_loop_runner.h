#pragma once
// Runs the process main loop on the calling thread until the queued work
// (and whatever it posts while the stop is pending) has drained.

#include "app/event_loop.h"

namespace talvo::test {

// Processes every task queued on the main loop now, then returns.
inline void DrainMainLoop() {
    plix::StopMainLoop(false);
    plix::RunMainLoop(0);
}

}  // namespace talvo::test

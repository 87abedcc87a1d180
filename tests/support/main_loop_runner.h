#pragma once
// Runs the process main loop on the calling thread until the work queued
// before the call has run. A task posted by the last of them stays queued
// (the loop finishes once it takes the last task of a stopping queue): drain
// again to run such follow-up work.

#include "app/event_loop.h"

namespace talvo::test {

// Processes the tasks queued on the main loop now, then returns.
inline void DrainMainLoop() {
    plix::StopMainLoop(false);
    plix::RunMainLoop(0);
}

}  // namespace talvo::test

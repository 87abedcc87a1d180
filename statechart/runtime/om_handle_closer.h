#pragma once
// The handle closer: a small reactive on its own thread "_omCloseHandle"
// that closes the handles of threads that ended themselves. A thread cannot
// wait for its own end, so on its way out it posts its handle here
// (closeHandle); the closer's thread waits until that thread has ended and
// then closes the handle.

#include <cstdint>

#include "statechart/runtime/om_os.h"
#include "statechart/runtime/om_reactive.h"
#include "statechart/runtime/om_thread.h"

using OMCloseFunction = void (*)(OMOSHandle handle);

class OMHandleCloser : public OMReactive {
public:
    // Builds the closer on first use (in static storage, destroyed at process
    // exit); the function given on later calls is ignored.
    static OMHandleCloser* instance(OMCloseFunction closeFunction);
    // As instance, and rebuilds the closer's thread when it has been ended
    // and cleaned up.
    static OMHandleCloser* start(OMCloseFunction closeFunction);
    // The closer, or null when no close function was installed (or it has
    // been destroyed).
    static OMHandleCloser* startedInstance();

    // Posts a close-handle event carrying the handle; nothing once destroyed.
    void closeHandle(OMOSHandle handle);
    // Asks the closer's thread to end; nothing once destroyed.
    void stopThread();
    OMThread* getThread() { return &mThread; }

    // Sets the framework-ending flag and the destroyed flag; then the thread
    // and the reactive part go.
    ~OMHandleCloser() override;

    // The reactive's start; when it succeeds, the thread starts.
    bool startBehavior() override;
    void rootStateEntry() override;
    // Closes the handle of a close-handle event (consumed); else 0.
    int rootStateDispatch() override;

private:
    explicit OMHandleCloser(OMCloseFunction closeFunction);

    OMCloseFunction mCloseFunction;
    OMThread mThread;
    std::int32_t mRootState = 0;
    std::int32_t mActiveState = 0;
};

// The close function installed at framework start: waits without limit until
// the thread behind the handle has ended, then closes the handle.
void CloseHandleRoutine(OMOSHandle handle);

/*
 * Keeps one closer in static storage and feeds it handles through a receiver registered with the
 * operating-system layer. A handle passes from receiveEndedThread to closeHandle, which sends it
 * as an event, and rootStateDispatch hands it to the close function. After the thread has been
 * ended and cleaned up, start is needed, since instance alone does not rebuild it. gCloser keeps
 * its address after the exit-time destructor, so gCloserDestroyed is what turns later calls away.
 */
#include "statechart/runtime/om_handle_closer.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>

#include "platform/thread.h"
#include "statechart/runtime/om_framework.h"
#include "statechart/runtime/om_internal_events.h"
#include "statechart/runtime/om_thread_manager.h"

namespace {

constexpr const char* kCloserThreadName = "_omCloseHandle";

alignas(OMHandleCloser) unsigned char gCloserStorage[sizeof(OMHandleCloser)];
std::atomic<OMHandleCloser*> gCloser{nullptr};
std::atomic<bool> gCloserDestroyed{false};

// The operating-system layer hands the closer the handles of threads that
// end themselves.
bool receiveEndedThread(OMOSHandle handle) {
    // False means the handle was not taken and stays with the caller.
    OMHandleCloser* closer = OMHandleCloser::startedInstance();
    if (!closer) return false;
    closer->closeHandle(handle);
    return true;
}

void destroyCloserAtExit() {
    if (OMHandleCloser* closer = gCloser.load()) closer->~OMHandleCloser();
}

}  // namespace

OMHandleCloser::OMHandleCloser(OMCloseFunction closeFunction)
    : OMReactive(nullptr), mCloseFunction(closeFunction), mThread(kCloserThreadName) {
    setActiveContext(&mThread, true);
    // The thread is a member of the closer, not a separate allocation, so it must not delete
    // itself.
    mThread.setDeleteOnEnd(false);
}

OMHandleCloser::~OMHandleCloser() {
    // This body runs before mThread and the reactive base are destroyed, so both flags are already
    // visible while they go.
    SetFrameworkEnding(true);
    gCloserDestroyed = true;
}

OMHandleCloser* OMHandleCloser::instance(OMCloseFunction closeFunction) {
    static std::once_flag built;
    std::call_once(built, [closeFunction] {
        gCloser = new (gCloserStorage) OMHandleCloser(closeFunction);
        std::atexit(&destroyCloserAtExit);
        // Registered after gCloser is set, so a handle arriving at once finds the closer.
        OMOSSetEndedThreadReceiver(&receiveEndedThread);
        if (GetHandleCloserAffinityMask() != 0) gCloser.load()->mThread.attachCore(GetHandleCloserAffinityMask());
    });
    return gCloser.load();
}

OMHandleCloser* OMHandleCloser::start(OMCloseFunction closeFunction) {
    OMHandleCloser* closer = instance(closeFunction);
    if (gCloserDestroyed) return closer;
    OMThread& thread = closer->mThread;
    // All three must hold: a thread that still has a system thread, is registered or accepts
    // events is left untouched.
    if (!thread.getOsThread() && !OMThreadManager::instance().isRegistered(&thread) && !thread.isAccepting()) {
        thread.reinitialize(false, kCloserThreadName);
        thread.setDeleteOnEnd(false);
        if (GetHandleCloserAffinityMask() != 0) thread.attachCore(GetHandleCloserAffinityMask());
    }
    return closer;
}

OMHandleCloser* OMHandleCloser::startedInstance() {
    OMHandleCloser* closer = gCloser.load();
    if (!closer || gCloserDestroyed || !closer->mCloseFunction) return nullptr;
    return closer;
}

void OMHandleCloser::closeHandle(OMOSHandle handle) {
    if (gCloserDestroyed) return;
    OMCloseHandleEvent* event = new OMCloseHandleEvent(handle);
    if (!event) return;
    event->setFrameworkEvent(1);
    send(event, OMOSEventGenerationParams::defaultParams());
}

void OMHandleCloser::stopThread() {
    if (gCloserDestroyed) return;
    mThread.endDispatching();
}

bool OMHandleCloser::startBehavior() {
    bool started = OMReactive::startBehavior();
    if (started) mThread.start();
    return started;
}

void OMHandleCloser::rootStateEntry() {
    mRootState = 1;
    mActiveState = 1;
}

int OMHandleCloser::rootStateDispatch() {
    IOxfEvent* event = getCurrentEvent();
    if (mActiveState != 1 || !event || !event->isTypeOf(OMCloseHandleEventId) || !mCloseFunction)
        return OMEventNotConsumed;
    OMCloseHandleEvent* closeEvent = dynamic_cast<OMCloseHandleEvent*>(event);
    if (!closeEvent) return OMEventNotConsumed;
    mCloseFunction(closeEvent->getHandle());
    mRootState = 1;
    mActiveState = 1;
    return OMEventConsumed;
}

void CloseHandleRoutine(OMOSHandle handle) {
    // The handle can arrive while its thread is still finishing, so the wait comes first. It
    // blocks the closer's own thread, and later handles queue behind it.
    platform::WaitForThread(handle, -1);
    platform::CloseThreadHandle(handle);
}

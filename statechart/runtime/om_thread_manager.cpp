#include "statechart/runtime/om_thread_manager.h"

#include <atomic>

namespace {

// Set once the registry has been destroyed at process exit; threads that end
// after that find nothing to unregister from.
std::atomic<bool> gThreadManagerDestroyed{false};

}  // namespace

OMThreadManager& OMThreadManager::instance() {
    static OMThreadManager manager;
    return manager;
}

OMThreadManager::~OMThreadManager() {
    gThreadManagerDestroyed = true;
    {
        OMResourceGuard<OMProtected> lock(mGuard);
        mThreads.removeAll();
    }
    mGuard.cleanup();
}

void OMThreadManager::registerThread(OMThread* thread) {
    if (gThreadManagerDestroyed || !thread) return;
    OMResourceGuard<OMProtected> lock(mGuard);
    if (!mThreads.contains(thread)) mThreads.add(thread);
}

void OMThreadManager::unregisterThread(OMThread* thread) {
    if (gThreadManagerDestroyed) return;
    OMResourceGuard<OMProtected> lock(mGuard);
    mThreads.remove(thread);
}

int OMThreadManager::isRegistered(OMThread* thread) const {
    if (gThreadManagerDestroyed) return 0;
    OMResourceGuard<OMProtected> lock(mGuard);
    return mThreads.contains(thread) ? 1 : 0;
}

void OMThreadManager::copyThreads(OMList<OMThread*>& list) const {
    list.removeAll();
    if (gThreadManagerDestroyed) return;
    OMResourceGuard<OMProtected> lock(mGuard);
    OMPosition position;
    for (mThreads.getFirst(position); position; mThreads.getNext(position)) list.add(mThreads.getCurrent(position));
}

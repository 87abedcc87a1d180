#include "statechart/runtime/om_thread_manager.h"

#include <atomic>
#include <new>

#include "statechart/runtime/om_framework.h"
#include "statechart/runtime/om_interfaces.h"
#include "statechart/runtime/om_thread.h"

namespace {

// Set once the registry has been destroyed at process exit; threads that end
// after that find nothing to unregister from.
std::atomic<bool> gThreadManagerDestroyed{false};
std::atomic<OMThreadManager::ExitHook> gExitHook{nullptr};

// The framework event: no destination, framework mark set, never deleted.
class OMFrameworkEvent : public OMEvent {
public:
    OMFrameworkEvent() : OMEvent(0, nullptr) {
        setId(OMFrameworkEventId);
        setFrameworkEvent(1);
        setDeleteAfterConsume(0);
    }
};

OMEvent& frameworkEvent() {
    alignas(OMFrameworkEvent) static unsigned char storage[sizeof(OMFrameworkEvent)];
    static OMFrameworkEvent* event = new (storage) OMFrameworkEvent();
    return *event;
}

bool isCallingThread(OMThread* thread) { return thread && thread->isCallingThread(); }

// The main thread is known by its mark as well as by the record: one that is
// being made (or remade) is not recorded yet.
bool isMain(OMThread* thread, OMThread* recorded) { return thread == recorded || thread->isMainThread(); }

}  // namespace

OMThreadManager& OMThreadManager::instance() {
    static OMThreadManager manager;
    return manager;
}

OMThreadManager::~OMThreadManager() {
    // Threads ended by the hook unregister themselves while the registry still works.
    if (ExitHook hook = gExitHook.exchange(nullptr)) hook();
    gThreadManagerDestroyed = true;
    {
        OMResourceGuard<OMProtected> lock(mGuard);
        mThreads.removeAll();
    }
    mGuard.cleanup();
}

void OMThreadManager::setExitHook(ExitHook hook) { gExitHook.store(hook); }

void OMThreadManager::sendFrameworkEvent(IOxfReactive* reactive) {
    OMEvent& event = frameworkEvent();
    if (reactive) reactive->send(&event, OMOSEventGenerationParams::defaultParams());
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

std::int32_t OMThreadManager::getThreadCount() const {
    if (gThreadManagerDestroyed) return 0;
    OMResourceGuard<OMProtected> lock(mGuard);
    return mThreads.getCount();
}

OMThread* OMThreadManager::endOtherThreads(OMThread* spared) {
    SetFrameworkEnding(true);
    OMThread* mainThread = OMMainThread::instance(false);
    OMOSFactory* factory = OMOSFactory::instance();

    OMList<OMThread*> threads;
    copyThreads(threads);
    OMThread* result = nullptr;
    OMList<void*> handles;
    OMPosition position;
    for (threads.getFirst(position); position; threads.getNext(position)) {
        OMThread* thread = threads.getCurrent(position);
        if (!thread || !thread->isDeleteOnEnd() || isMain(thread, mainThread) || thread == spared) continue;
        if (isCallingThread(thread)) {
            result = thread;
            continue;
        }
        if (OMOSHandle handle = thread->getOsHandle()) handles.add(handle);
        thread->endDispatching();
    }
    for (handles.getFirst(position); position; handles.getNext(position))
        factory->waitOnThread(handles.getCurrent(position), kThreadEndWaitMs);

    if (mainThread && mainThread != result && mainThread != spared) {
        OMOSHandle handle = mainThread->getOsHandle();
        // A loop run on its caller's thread ends when the loop returns: that
        // thread goes on (the framework start returns in it), so waiting for
        // it to end would always wait out the whole limit.
        const bool wrapped = mainThread->runsOnWrappedThread();
        mainThread->endDispatching();
        if (wrapped) {
            mainThread->waitForLoopEnd(kThreadEndWaitMs);
        } else if (handle) {
            factory->waitOnThread(handle, kThreadEndWaitMs);
        }
    }
    return result;
}

OMThread* OMThreadManager::endAllThreads() {
    SetFrameworkEnding(true);
    OMThread* mainThread = OMMainThread::instance(false);
    OMThread* result = nullptr;
    for (;;) {
        OMThread* thread = nullptr;
        {
            if (gThreadManagerDestroyed) break;
            OMResourceGuard<OMProtected> lock(mGuard);
            if (mThreads.isEmpty()) break;
            OMPosition position;
            mThreads.getFirst(position);
            thread = mThreads.getCurrent(position);
            mThreads.removeFirst();
        }
        if (!thread || !thread->isDeleteOnEnd() || isMain(thread, mainThread)) continue;
        if (isCallingThread(thread))
            result = thread;
        else
            thread->destroyThread();
    }
    return result;
}

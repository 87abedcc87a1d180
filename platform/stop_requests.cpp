#include "platform/stop_requests.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <csignal>
#include <memory>
#include <system_error>
#include <mutex>
#include <thread>

namespace platform {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};
// What travels through the pipe: a signal number, or 0 for a request of the
// program's own.
constexpr unsigned char kOwnRequest = 0;

// Made once and never closed: a handler still running on some thread while
// the requests are released writes into a pipe of ours, never into a
// descriptor that was reused meanwhile. Both ends are non-blocking, so the
// handler never waits.
int gPipe[2] = {-1, -1};
std::once_flag gPipeMade;

bool MakePipe() {
    std::call_once(gPipeMade, []() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
            gPipe[0] = ends[0];
            gPipe[1] = ends[1];
        }
    });
    return gPipe[0] != -1;
}

void Send(unsigned char byte) {
    // The pipe holds far more than the few bytes that are ever in it.
    const ssize_t written = ::write(gPipe[1], &byte, 1);
    (void)written;
}

extern "C" void OnStopSignal(int signal) {
    const int saved = errno;
    Send(static_cast<unsigned char>(signal));
    errno = saved;
}

// The actions the signals had before the catch; a signal that was ignored
// then (a background job's SIGINT) stays ignored.
struct sigaction gBefore[sizeof(kSignals) / sizeof(kSignals[0])];

void CatchSignals() {
    struct sigaction change = {};
    change.sa_handler = &OnStopSignal;
    sigemptyset(&change.sa_mask);
    change.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i) {
        ::sigaction(kSignals[i], nullptr, &gBefore[i]);
        if (gBefore[i].sa_handler != SIG_IGN) ::sigaction(kSignals[i], &change, nullptr);
    }
}

// Gives back the actions of before the catch (from the watcher too: only
// the signals' own settings are touched, each with one call).
void RestoreSignals() {
    for (std::size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i)
        ::sigaction(kSignals[i], &gBefore[i], nullptr);
}

// The end of one watcher: its flag, and a descriptor of its own that wakes
// it. A watcher that outlives its release (one released from inside its own
// stop) is never woken by, nor takes, the wake-up of a later one. Closed when
// both the watcher and the catch that made it have let go of it.
class WatcherEnd {
public:
    WatcherEnd() : mWake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~WatcherEnd() {
        if (mWake != -1) ::close(mWake);
    }
    WatcherEnd(const WatcherEnd&) = delete;
    WatcherEnd& operator=(const WatcherEnd&) = delete;

    void set() {
        mQuit.store(true);
        if (mWake != -1) {
            const std::uint64_t one = 1;
            const ssize_t written = ::write(mWake, &one, sizeof one);
            (void)written;
        }
    }
    bool isSet() const { return mQuit.load(); }
    int wakeDescriptor() const { return mWake; }

private:
    std::atomic<bool> mQuit{false};
    const int mWake;
};

// Waits for the next request; false once the watcher is to end. It sleeps
// until a request or its end comes; only without a descriptor of its own (none
// could be made) does it look at its flag every 100 ms instead.
bool Receive(const WatcherEnd& end, unsigned char& byte) {
    for (;;) {
        if (end.isSet()) return false;
        const ssize_t got = ::read(gPipe[0], &byte, 1);
        if (got == 1) return true;
        if (got == 0 || (errno != EAGAIN && errno != EINTR)) return false;
        pollfd ready[2] = {{gPipe[0], POLLIN, 0}, {end.wakeDescriptor(), POLLIN, 0}};
        if (end.wakeDescriptor() == -1)
            ::poll(ready, 1, 100);
        else
            ::poll(ready, 2, -1);
    }
}

std::atomic<bool> gStopRequested{false};

void Watch(const std::shared_ptr<WatcherEnd>& quit, const std::function<void(int)>& onStop) {
    bool stopping = false;
    unsigned char byte = 0;
    while (Receive(*quit, byte)) {
        if (stopping) continue;  // one stop; the signals end the process again
        stopping = true;
        gStopRequested = true;
        RestoreSignals();
        if (onStop) onStop(byte == kOwnRequest ? 0 : byte);
    }
}

std::mutex gMutex;
// Made with new and never destroyed by the process's exit: a program that
// exits without releasing (a lost display connection ends it from inside Qt)
// must not end in std::terminate for a joinable thread object.
std::thread* gWatcher = nullptr;
std::shared_ptr<WatcherEnd> gQuit;
std::atomic<bool> gCatching{false};

}  // namespace

bool CatchStopRequests(std::function<void(int)> onStop) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gWatcher != nullptr || !MakePipe()) return false;
    // What came after an earlier catch's stop is no request to this one.
    unsigned char stale = 0;
    while (::read(gPipe[0], &stale, 1) == 1) {
    }
    // Before the thread: it reads what the signals had before.
    CatchSignals();
    auto quit = std::make_shared<WatcherEnd>();
    try {
        gWatcher = new std::thread([quit, onStop = std::move(onStop)]() { Watch(quit, onStop); });
    } catch (const std::system_error&) {
        RestoreSignals();
        return false;
    }
    gQuit = quit;
    gCatching = true;
    return true;
}

bool RequestStop() {
    if (!gCatching.load()) return false;
    Send(kOwnRequest);
    return true;
}

bool StopRequested() { return gStopRequested.load(); }

void ReleaseStopRequests() {
    std::thread watcher;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        if (gWatcher == nullptr) return;
        gCatching = false;
        RestoreSignals();
        gQuit->set();
        gQuit.reset();
        watcher = std::move(*gWatcher);
        delete gWatcher;
        gWatcher = nullptr;
    }
    // Joined outside the lock: the stop it may be running can release too.
    if (watcher.get_id() == std::this_thread::get_id())
        watcher.detach();  // from inside the stop: it ends when the stop returns
    else
        watcher.join();
}

}  // namespace platform

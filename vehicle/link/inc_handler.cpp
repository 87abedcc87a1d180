/*
 * Opens one numbered channel through a port, sends on it from the caller's thread and receives on
 * a worker loop that passes each message to the current callback. The handle, the stop flag and
 * the channel number are atomics shared by both sides, and the callback is swapped as a whole.
 * Stopping sets the flag, releases the handle to wake a blocked receive and waits for the worker;
 * closing then gives up the handle. A stopped but still open channel can be read again by another
 * call to OpenAndReadChannel.
 */
#include "vehicle/link/inc_handler.h"

#include <cerrno>
#include <chrono>

#include "app/event_loop.h"
#include "app/log.h"
#include "platform/vcu_inc.h"

namespace {

constexpr int kOpenAttempts = 5;
// Serves both the pause between open attempts and the pause after a failed receive. Five attempts
// have four pauses, so a failing open sleeps about 400 ms in all.
constexpr std::int64_t kRetryDelayMs = 100;
// One receive asks for at most this many bytes; the buffer has one more.
constexpr std::size_t kReceiveLimit = 255;

const plix::Logger& IncLog() {
    static const plix::Logger logger("IncHandler");
    return logger;
}

const plix::Logger& LoopLog() {
    static const plix::Logger logger("Inc Handler");
    return logger;
}

const plix::Logger& BareLog() {
    static const plix::Logger logger("");
    return logger;
}

class IncPlatformPort : public IncChannelPort {
public:
    void* open(int channelId, int flags, int mode) override { return vcu_inc_open(channelId, flags, mode); }
    int receiverReady(void* handle, int on) override { return vcu_inc_receiver_ready(handle, on); }
    int receive(void* handle, int flags, std::uint8_t* buffer, std::size_t size) override {
        return vcu_inc_receive(handle, flags, buffer, size);
    }
    int send(void* handle, int flags, const std::uint8_t* data, std::size_t length, std::int32_t* status) override {
        return vcu_inc_send(handle, flags, data, length, status);
    }
    int release(void* handle) override { return vcu_inc_release(handle); }
    int close(void* handle) override { return vcu_inc_close(handle); }
    // A retry pause on the channel's loop ends early when the loop is stopped.
    void sleepMs(std::int64_t ms) override { plix::WaitForStop(std::chrono::milliseconds(ms)); }
    const char* absence() const override { return vcu_inc_absence(); }
};

}  // namespace

IncChannelPort& PlatformIncChannelPort() {
    static IncPlatformPort port;
    return port;
}

IncHandler::IncHandler(const std::string& name, int priority)
    : IncHandler(name, priority, PlatformIncChannelPort()) {}

// The callback starts as an empty function and not as a null pointer, so the receive loop can
// dereference what it loads without a check.
IncHandler::IncHandler(const std::string& name, int priority, IncChannelPort& port)
    : mReceiveCallback(std::make_shared<const IncReceiveCallback>()),
      mName(name),
      mPriority(priority),
      mPort(port) {}

IncHandler::~IncHandler() {
    close();
    // The worker stops and is waited for as it is destroyed.
}

std::int8_t IncHandler::OpenAndReadChannel(int channelId, int mode, IncReceiveCallback callback) {
    mChannelId = channelId;
    // Swapped before the channel is touched; a loop that is already running uses the new callback
    // from its next message on.
    std::atomic_store(&mReceiveCallback, std::make_shared<const IncReceiveCallback>(callback));

    void* handle = mHandle.load();
    if (handle != nullptr) {
        // The receive loop switches the receiver off as it exits, so a channel kept open across a
        // stop needs it on again.
        if (mPort.receiverReady(handle, 1) < 0) {
            const int error = errno;
            IncLog().log("OpenAndReadChannel, vcu_inc_receiver_ready error: ch_id: ", error, channelId);
        } else {
            IncLog().log("OpenAndReadChannel, vcu_inc_receiver_ready ON ch_id: ", channelId);
        }
    } else {
        for (int attempt = 1;; ++attempt) {
            handle = mPort.open(channelId, 0, mode);
            // Read right after the open, before the logging below can change errno.
            const int error = errno;
            mHandle = handle;
            if (handle != nullptr) {
                IncLog().log("vcu_inc_open Success attempt: ch_id: ", attempt, channelId);
                break;
            }
            if (const char* absence = mPort.absence(); absence == nullptr) {
                IncLog().log("vcu_inc_open failed attempt: ch_id: errno: ", attempt, channelId, error);
            } else if (attempt == 1) {
                // Normal here: one line says so, the further attempts none.
                IncLog().log("vcu_inc_open failed attempt: ch_id: errno: ", attempt, channelId, error,
                             std::string(absence) + "; tried " + std::to_string(kOpenAttempts) +
                                 " times, then given up");
            }
            if (attempt == kOpenAttempts) return -1;
            mPort.sleepMs(kRetryDelayMs);
        }
    }

    // Without a callback the channel is opened for sending alone, and no worker is made.
    if (callback) {
        // The end of the run stops every loop: that stop ends a blocked
        // receive as stop() does.
        plix::ThreadLoop* loop = nullptr;
        {
            std::lock_guard<std::mutex> hold(mWorkerMutex);
            if (!mIncThreadLoop) mIncThreadLoop = std::make_unique<plix::ThreadLoop>(mName);
            loop = mIncThreadLoop.get();
        }
        loop->setStopHook([this] {
            // The exchange tells who came first. After stop() the flag is already set and the
            // handle released, so the hook does nothing; when the loop is stopped from elsewhere,
            // the hook does the release itself.
            if (mStop.exchange(true)) return;
            if (void* open = mHandle.load()) mPort.release(open);
        });
        loop->start(mPriority);
        // Marked running before the loop is queued: a stop that comes before
        // the loop has begun still ends it.
        mStop = false;
        loop->post([this]() { receiveLoop(kRetryDelayMs); });
    }
    return 0;
}

// Runs on the worker until a stop or a bad handle ends it. A result of 0 asks again at once, a
// positive one is a message, and a negative one is logged and, unless final, retried after the
// pause.
void IncHandler::receiveLoop(std::int64_t retryDelayMs) {
    std::uint8_t buffer[kReceiveLimit + 1];
    void* const handle = mHandle.load();
    while (!mStop.load()) {
        const int received = mPort.receive(handle, 0, buffer, kReceiveLimit);
        const int error = errno;
        if (received == 0) continue;
        // A message that arrives once the stop flag is set is not delivered: it falls through to
        // the lines below, which log it with exit 1 and leave the loop.
        if (received > 0 && !mStop.load()) {
            // The reference held here keeps this callback alive while it runs, even if another
            // open replaces it.
            const std::shared_ptr<const IncReceiveCallback> callback = std::atomic_load(&mReceiveCallback);
            if (*callback) (*callback)(buffer, static_cast<std::uint16_t>(received));
            continue;
        }
        const bool stopping = mStop.load();
        LoopLog().log("vcu_receive error: ch_id: exit: ", error, mChannelId.load(), stopping ? 1 : 0);
        // EBADF means the handle is no longer valid, so trying again could not succeed. Other
        // errors are retried as long as no stop was asked for.
        if (error != EBADF && !stopping) {
            mPort.sleepMs(retryDelayMs);
            continue;
        }
        LoopLog().log("vcu_receive ch_id: exit loop", mChannelId.load());
        break;
    }
    if (mPort.receiverReady(handle, 0) < 0) {
        const int error = errno;
        IncLog().log("vcu_inc_receiver_ready error: ch_id: ", error, mChannelId.load());
    } else {
        IncLog().log("vcu_inc_receiver_ready OFF ch_id: ", mChannelId.load());
    }
    IncLog().log("vcu_inc_receive loop exited ch_id: ", mChannelId.load());
}

// The status the port fills in is dropped; the caller gets the port's return value.
std::int32_t IncHandler::send(const std::uint8_t* data, std::size_t length, int flags) {
    void* handle = mHandle.load();
    if (handle == nullptr) return -1;
    std::int32_t status = 0;
    return mPort.send(handle, flags, data, length, &status);
}

void IncHandler::stop() {
    BareLog().log("Entered_mIncThreadLoop to Stop");
    // Set before the release, so that the receive it wakes finds the flag and exits instead of
    // retrying. The wait for the worker comes last, as a receive still blocked would hold it up.
    mStop.exchange(true);
    IncLog().log("Inc exit flag: ", mStop.load() ? 1 : 0);
    if (void* handle = mHandle.load()) mPort.release(handle);
    if (plix::ThreadLoop* loop = worker()) loop->stop(true);
    BareLog().log("Existed_mIncThreadLoop to Stop");
}

// The lock covers the worker's creation on the owner's thread while stop() asks from another. The
// pointer stays good after unlocking, because the worker is kept until the handler is destroyed.
plix::ThreadLoop* IncHandler::worker() {
    std::lock_guard<std::mutex> hold(mWorkerMutex);
    return mIncThreadLoop.get();
}

void IncHandler::close() {
    BareLog().log("Entered_mIncThreadLoop to Close");
    // Taking the handle out in one step makes a second close skip the port, and send() returns -1
    // from here on. A stop() that comes later finds no handle to release, so it belongs before
    // this call.
    void* handle = mHandle.exchange(nullptr);
    if (handle != nullptr && mPort.close(handle) < 0) {
        const int error = errno;
        IncLog().log("vcu_inc_close error: ch_id: ", error, mChannelId.load());
    }
    IncLog().log("vcu_inc_close_exited ch_id: ", mChannelId.load());
    BareLog().log("Existed_mIncThreadLoop to Close");
}

#pragma once
// One numbered unit-communication channel: opened with a bounded number of
// attempts, read by a receive loop on a worker of its own that hands every
// message to a callback, written to by send, then stopped and closed.
//
// Threads: OpenAndReadChannel, send and close belong to the owner's thread;
// stop may be called from any thread, at any moment and more than once. The
// receive callback runs on the worker, which is named after the handler.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "app/thread_loop.h"

// Takes the received bytes and their count; the status it returns is not acted on.
using IncReceiveCallback = std::function<std::uint8_t(const std::uint8_t* data, std::uint16_t length)>;

// The channel calls a handler makes, and its waits. The default one is the
// platform's (platform/vcu_inc.h) with real sleeps; tests put a peer of
// their own here.
class IncChannelPort {
public:
    virtual ~IncChannelPort() = default;
    virtual void* open(int channelId, int flags, int mode) = 0;
    virtual int receiverReady(void* handle, int on) = 0;
    virtual int receive(void* handle, int flags, std::uint8_t* buffer, std::size_t size) = 0;
    virtual int send(void* handle, int flags, const std::uint8_t* data, std::size_t length, std::int32_t* status) = 0;
    virtual int release(void* handle) = 0;
    virtual int close(void* handle) = 0;
    // Blocks the calling thread for that long.
    virtual void sleepMs(std::int64_t ms) = 0;
    // Why no channel opens where that is normal (the desktop's words); null
    // where the service is to be there.
    virtual const char* absence() const { return nullptr; }
};

IncChannelPort& PlatformIncChannelPort();

class IncHandler {
public:
    // The worker is named `name`; `priority` is its thread priority (-1 keeps the default).
    IncHandler(const std::string& name, int priority);
    IncHandler(const std::string& name, int priority, IncChannelPort& port);
    // Closes the channel, then stops the worker and waits for it.
    ~IncHandler();

    IncHandler(const IncHandler&) = delete;
    IncHandler& operator=(const IncHandler&) = delete;

    // Opens the channel (five attempts 100 ms apart) or, when it is open
    // already, switches its receiver on again; with a callback, starts the
    // worker and queues a receive loop on it. 0 on success, -1 when no
    // attempt opened the channel. Where the service's absence is normal
    // (absence()), the first failed attempt says so in its line and the
    // further attempts log nothing.
    std::int8_t OpenAndReadChannel(int channelId, int mode, IncReceiveCallback callback);
    // The channel's send result (0 = sent); -1 without an open channel.
    std::int32_t send(const std::uint8_t* data, std::size_t length, int flags);
    // Ends the receive loop (releasing the channel so that a waiting receive
    // returns) and stops the worker, waiting for it.
    void stop();
    // Closes the channel; the handler holds no channel afterwards.
    void close();

    int channelId() const { return mChannelId.load(); }
    bool isOpen() const { return mHandle.load() != nullptr; }
    // The port's words for the service's normal absence; null where it is to be there.
    const char* absence() const { return mPort.absence(); }

private:
    void receiveLoop(std::int64_t retryDelayMs);

    // Replaced whole by each open; the loop takes a reference per message.
    std::shared_ptr<const IncReceiveCallback> mReceiveCallback;
    std::atomic<void*> mHandle{nullptr};
    std::atomic<bool> mStop{true};
    std::atomic<std::int32_t> mChannelId{58};
    // The worker, made by the first open with a callback: a channel that
    // never receives has none to stop.
    plix::ThreadLoop* worker();
    std::string mName;
    std::mutex mWorkerMutex;
    std::unique_ptr<plix::ThreadLoop> mIncThreadLoop;
    int mPriority;
    IncChannelPort& mPort;
};

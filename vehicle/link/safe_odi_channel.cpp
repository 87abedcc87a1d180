#include "vehicle/link/safe_odi_channel.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "app/log.h"
#include "app/thread_loop.h"

namespace {

// The process-wide feed: its callback slot is guarded by the mutex, which a
// delivery holds while the callback runs.
struct FeedState {
    std::mutex mutex;
    std::condition_variable wake;
    std::atomic<bool> stop{true};
    SafeOdiChannel::ReceiveCallback callback;
    std::uint64_t generation = 0;  // the channel that owns the feed; under the mutex
};

FeedState& Feed() {
    static FeedState* state = new FeedState();
    return *state;
}

// Never destroyed: a feed stopped without waiting may still be ending on it.
plix::ThreadLoop& FeedWorker() {
    static plix::ThreadLoop* worker = new plix::ThreadLoop();
    return *worker;
}

// Group 214, signal 1, type 3, valid, value 1: the safety icon's state.
constexpr std::uint8_t kStateMessage[SafeOdiChannel::kMessageSize] = {0x00, 0x00, 0xD6, 0x01, 0x03,
                                                                      0x00, 0x00, 0x00, 0x00, 0x01};

void FeedTask(std::uint64_t generation) {
    FeedState& feed = Feed();
    plix::ThreadLoop& worker = FeedWorker();
    std::unique_lock<std::mutex> lock(feed.mutex);
    auto ended = [&]() { return feed.stop.load() || feed.generation != generation || worker.stopRequested(); };
    while (!ended()) {
        if (feed.callback) feed.callback(kStateMessage, SafeOdiChannel::kMessageSize);
        const auto next = std::chrono::steady_clock::now() + std::chrono::milliseconds(SafeOdiChannel::kFeedPeriodMs);
        feed.wake.wait_until(lock, next, ended);
    }
}

}  // namespace

SafeOdiChannel::SafeOdiChannel(ReceiveCallback callback, int, const std::string&) {
    FeedState& feed = Feed();
    {
        std::lock_guard<std::mutex> lock(feed.mutex);
        feed.stop.exchange(false);
        feed.callback = std::move(callback);
        mGeneration = ++feed.generation;
    }
    // A feed of an earlier channel ends now.
    feed.wake.notify_all();
    plix::ThreadLoop& worker = FeedWorker();
    if (!worker.isStarted()) {
        // An earlier channel's worker may still be finishing its feed.
        worker.eventLoop().waitUntilIdle();
        worker.start(-1);
    }
    const std::uint64_t generation = mGeneration;
    worker.post([generation]() { FeedTask(generation); });
    plix::Logger("SafeOdiChannel").log("init");
}

SafeOdiChannel::~SafeOdiChannel() {
    FeedState& feed = Feed();
    {
        std::lock_guard<std::mutex> lock(feed.mutex);
        if (feed.generation != mGeneration) return;  // a later channel feeds now
        feed.stop.exchange(true);
    }
    feed.wake.notify_all();
    FeedWorker().stop(false);
    // Waits for a delivery in progress.
    std::lock_guard<std::mutex> lock(feed.mutex);
    feed.callback = nullptr;
}

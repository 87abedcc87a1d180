#pragma once
// A unit-communication channel peer for tests: opens after a chosen number of
// failures, delivers the messages a test queues (a receive waits for one),
// records sends, receiver switches and waits, and answers every wait at once
// so that retries run without taking time. Release and close make a waiting
// receive return, as the channel service does.

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

#include "vehicle/link/inc_handler.h"

namespace talvo::test {

class FakeIncPort : public IncChannelPort {
    template <typename F>
    auto locked(F f) const -> decltype(f()) {
        std::lock_guard<std::mutex> lock(mMutex);
        return f();
    }

public:
    using Bytes = std::vector<std::uint8_t>;

    // Opens fail this many times (errno ENODEV) before one succeeds; -1: never.
    int failingOpens = 0;
    int sendResult = 0;
    int readyResult = 0;
    int closeResult = 0;

    // Queues one message for a receive.
    void deliver(Bytes bytes) { push({std::move(bytes), 0}); }
    // Queues a receive that fails with this errno.
    void fail(int error) { push({{}, error}); }

    int opens() const { return locked([&] { return mOpens; }); }
    int receives() const { return locked([&] { return mReceives; }); }
    std::vector<Bytes> sent() const { return locked([&] { return mSent; }); }
    std::vector<int> readySwitches() const { return locked([&] { return mReady; }); }
    std::vector<std::int64_t> sleeps() const { return locked([&] { return mSleeps; }); }
    int releases() const { return locked([&] { return mReleases; }); }
    // Whether a receive is waiting for a message now.
    bool receiving() const { return locked([&] { return mWaiting > 0; }); }

    void* open(int, int, int) override {
        std::lock_guard<std::mutex> lock(mMutex);
        ++mOpens;
        if (failingOpens < 0 || mOpens <= failingOpens) {
            errno = ENODEV;
            return nullptr;
        }
        mReleased = mClosed = false;
        return &mChannel;
    }
    int receiverReady(void*, int on) override {
        std::lock_guard<std::mutex> lock(mMutex);
        mReady.push_back(on);
        if (readyResult < 0) errno = EIO;
        return readyResult;
    }
    int receive(void*, int, std::uint8_t* buffer, std::size_t size) override {
        std::unique_lock<std::mutex> lock(mMutex);
        ++mReceives;
        ++mWaiting;
        mChanged.wait(lock, [&] { return !mQueue.empty() || mReleased || mClosed; });
        --mWaiting;
        if (mQueue.empty()) {
            errno = mClosed ? EBADF : EINTR;
            return -1;
        }
        Entry entry = std::move(mQueue.front());
        mQueue.pop_front();
        if (entry.error != 0) {
            errno = entry.error;
            return -1;
        }
        const std::size_t n = entry.bytes.size() < size ? entry.bytes.size() : size;
        if (n > 0) std::memcpy(buffer, entry.bytes.data(), n);
        return static_cast<int>(n);
    }
    int send(void*, int, const std::uint8_t* data, std::size_t length, std::int32_t*) override {
        std::lock_guard<std::mutex> lock(mMutex);
        mSent.emplace_back(data, data + length);
        if (sendResult != 0) errno = EIO;
        return sendResult;
    }
    int release(void*) override {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            ++mReleases;
            mReleased = true;
        }
        mChanged.notify_all();
        return 0;
    }
    int close(void*) override {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mClosed = true;
        }
        mChanged.notify_all();
        if (closeResult < 0) errno = EIO;
        return closeResult;
    }
    void sleepMs(std::int64_t ms) override {
        std::lock_guard<std::mutex> lock(mMutex);
        mSleeps.push_back(ms);
    }

private:
    struct Entry {
        Bytes bytes;
        int error;
    };

    void push(Entry entry) {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mQueue.push_back(std::move(entry));
        }
        mChanged.notify_all();
    }

    mutable std::mutex mMutex;
    std::condition_variable mChanged;
    std::deque<Entry> mQueue;
    int mChannel = 0;
    int mOpens = 0;
    int mReceives = 0;
    int mWaiting = 0;
    int mReleases = 0;
    bool mReleased = false;
    bool mClosed = false;
    std::vector<Bytes> mSent;
    std::vector<int> mReady;
    std::vector<std::int64_t> mSleeps;
};

}  // namespace talvo::test

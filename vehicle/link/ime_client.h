#pragma once
// The input-method client: a reader thread that connects to the input-method
// service ("vz/libime"), asks it for its messages step by step and hands each
// feature list (which input-method features are available) to one listener.
//
// The desktop has no input-method service: the connection is tried 21 times,
// one second apart, and then given up for good, with one line that says why;
// feature lists come only from the simulator, which hands its bytes straight
// to the feature decoder.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vz::ime {

struct ImeFeature {
    std::uint16_t id = 0;
    std::uint8_t status = 0;
};

class IImeEventListener {
public:
    virtual ~IImeEventListener() = default;
    virtual void onImeFeatureUpdated(const std::vector<ImeFeature>& features) = 0;
};

// Byte 0 is the message type, the payload follows.
class ImeMessage {
public:
    enum Type : std::uint8_t { kNothing = 0, kRequest = 3, kFeatureList = 4, kServiceGone = 254 };

    ImeMessage() : ImeMessage(kNothing, 0) {}
    // payloadLength + 1 zero bytes, byte 0 set to the type.
    ImeMessage(std::uint8_t type, std::size_t payloadLength);
    explicit ImeMessage(std::vector<std::uint8_t> bytes) : bytes(std::move(bytes)) {}
    virtual ~ImeMessage() = default;

    std::vector<std::uint8_t> bytes;
    std::int32_t field1 = 1;
    std::int32_t field2 = 0;
    std::int32_t field3 = 0;
};

// A thread with a small state machine: 0 idle, 1 running, 2 stop requested.
// The thread repeats `process` while it is running and `process` says to go on.
class AbstractThread {
public:
    virtual ~AbstractThread();

    // Makes the thread when there is none, then waits up to 500 ms for it to run.
    void start();
    // Running: asks for the stop and returns true; otherwise false.
    bool requestStop();
    // Whether the state is (or becomes within that many milliseconds) `state`.
    bool waitForState(int state, int milliseconds);
    // Waits up to 500 ms for the thread to end, then joins it; whether a
    // thread was joined. Throws std::system_error when called from the thread.
    bool join();

protected:
    virtual bool onBegin() { return true; }
    virtual bool process() = 0;
    virtual void onEnd() {}

    bool hasThread() const;
    bool onOwnThread() const;

private:
    void body();

    std::thread mThread;
    int mState = 0;
    mutable std::mutex mMutex;
    std::condition_variable mChanged;
    // Guards making, joining and asking about the thread.
    mutable std::mutex mThreadMutex;
};

// The calls of the service, and the wait between connection attempts. The
// default is the platform's (platform/ime_service.h) with one-second waits.
class ImeServicePort {
public:
    virtual ~ImeServicePort() = default;
    virtual int open(const char* name) = 0;
    virtual int exchange(int connectionId, const std::vector<std::uint8_t>& request, std::uint8_t* reply,
                         std::size_t replySize) = 0;
    virtual std::chrono::milliseconds retryDelay() const = 0;
    // Why the service cannot be opened where that is normal (the desktop):
    // the attempts then write one line with it, not a line per failure.
    // Null where the service is to be there.
    virtual const char* absence() const { return nullptr; }
};

ImeServicePort& PlatformImeServicePort();

}  // namespace vz::ime

class ImeClientConnection {
public:
    static constexpr int kConnectAttempts = 21;
    static constexpr std::size_t kReplySize = 2049;

    explicit ImeClientConnection(vz::ime::ImeServicePort& port);
    ~ImeClientConnection();

    bool isConnected();
    // Up to 21 attempts a retry delay apart; after the last failure the
    // connection is stopped for good. A stop ends a wait between attempts.
    bool connect();
    bool disconnect();
    // Disables the connection for good.
    void stop();
    // The reply to the request: type 0 when nothing came, 254 when the service has gone.
    vz::ime::ImeMessage exchange(const vz::ime::ImeMessage& request);

private:
    std::mutex mMutex;
    std::int32_t mConnectionId = -1;
    bool mEnabled = true;
    std::condition_variable mStopped;
    vz::ime::ImeServicePort& mPort;
};

namespace vz::ime {

class ImeClientManagerImpl : public AbstractThread {
public:
    // The process-wide manager, made on first use.
    static ImeClientManagerImpl& instance();
    // The process-wide manager when it was made, else null.
    static ImeClientManagerImpl* existing();

    ImeClientManagerImpl();
    explicit ImeClientManagerImpl(ImeServicePort& port);
    ~ImeClientManagerImpl() override;

    // Keeps a weak reference to the listener; starts the reader thread when
    // no live listener was held and none runs.
    void setListener(std::shared_ptr<IImeEventListener> listener);
    // The feature decoder: pairs of (feature id, status) bytes to the listener.
    // Any thread.
    void onFeatureData(const std::vector<std::uint8_t>& bytes);
    // Ends the reader thread (a connection in progress gives up) and waits
    // for it. Safe twice and from any thread; on the reader thread itself it
    // only asks, and the thread ends after its current step.
    void shutdown();

protected:
    bool process() override;

private:
    std::weak_ptr<IImeEventListener> mListener;
    std::mutex mListenerMutex;
    ImeClientConnection mConnection;
    std::string mName = "libimeCallback";
};

void RegisterImeEventListener(std::shared_ptr<IImeEventListener> listener);

}  // namespace vz::ime

namespace vz::csm {

// The application's input-method listener: logs each feature list.
class IMEController : public vz::ime::IImeEventListener {
public:
    void onImeFeatureUpdated(const std::vector<vz::ime::ImeFeature>& features) override;
};

}  // namespace vz::csm

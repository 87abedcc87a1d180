/*
 * Reads input-method messages from the service on a thread of its own and passes decoded feature
 * lists to one listener. The manager is that thread: each step of its loop connects if needed,
 * sends one request through the connection and looks at the type byte of the reply. A feature list
 * goes to the decoder, and a vanished service drops the connection id so that the next step
 * connects anew. The loop ends when a stop is requested or the connection has been disabled, which
 * is final. Thread state, connection and listener are each guarded by a mutex of their own, and
 * the listener is called outside its one.
 */
#include "vehicle/link/ime_client.h"

#include <atomic>
#include <cerrno>
#include <system_error>

#include "app/log.h"
#include "app/repeat_log.h"
#include "platform/ime_service.h"

namespace {

const std::string& ServiceName() {
    static const std::string name = "vz/libime";
    return name;
}

const plix::Logger& ConnectionLog() {
    static const plix::Logger logger("ImeClientConnection");
    return logger;
}

const plix::Logger& ManagerLog() {
    static const plix::Logger logger("ImeClientManagerImpl");
    return logger;
}

class PlatformPort : public vz::ime::ImeServicePort {
public:
    int open(const char* name) override { return platform::ime::NameOpen(name); }
    int exchange(int connectionId, const std::vector<std::uint8_t>& request, std::uint8_t* reply,
                 std::size_t replySize) override {
        return platform::ime::Exchange(connectionId, request.data(), request.size(), reply, replySize);
    }
    std::chrono::milliseconds retryDelay() const override { return std::chrono::seconds(1); }
    const char* absence() const override { return platform::ime::Absence(); }
};

// The thread itself moves idle to running and, at its end, back to idle; requestStop makes the one
// step between, from running to stop requested.
constexpr int kStateIdle = 0;
constexpr int kStateRunning = 1;
constexpr int kStateStopRequested = 2;
constexpr int kStartWaitMs = 500;

// Lets existing() answer without constructing the manager, which a call to instance() would do.
std::atomic<vz::ime::ImeClientManagerImpl*> gManager{nullptr};

}  // namespace

namespace vz::ime {

ImeServicePort& PlatformImeServicePort() {
    static PlatformPort port;
    return port;
}

ImeMessage::ImeMessage(std::uint8_t type, std::size_t payloadLength) : bytes(payloadLength + 1, 0) {
    bytes[0] = type;
}

// ---------------------------------------------------------------------------
// AbstractThread

AbstractThread::~AbstractThread() {
    requestStop();
    join();
    // A thread still joinable here ends the process, as destroying it does.
}

// A thread that has ended but was not joined is still joinable, so no new one is made until join()
// has cleared it. When onBegin refuses, the state never becomes running and the wait below lasts
// its full 500 ms.
void AbstractThread::start() {
    {
        std::lock_guard<std::mutex> lock(mThreadMutex);
        if (mThread.joinable()) return;
        mThread = std::thread([this]() { body(); });
    }
    waitForState(kStateRunning, kStartWaitMs);
}

void AbstractThread::body() {
    if (!onBegin()) return;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mState = kStateRunning;
    }
    mChanged.notify_all();
    for (;;) {
        {
            // The state is read between steps, so a stop request takes effect once the current
            // process() call has returned. The lock is dropped before the step, or requestStop
            // would block for as long as the step runs.
            std::lock_guard<std::mutex> lock(mMutex);
            if (mState != kStateRunning) break;
        }
        if (!process()) break;
    }
    onEnd();
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mState = kStateIdle;
    }
    mChanged.notify_all();
}

// Does not wait and does not interrupt a step. A second call returns false, since the state has
// already left running.
bool AbstractThread::requestStop() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mState != kStateRunning) return false;
        mState = kStateStopRequested;
    }
    mChanged.notify_all();
    return true;
}

bool AbstractThread::waitForState(int state, int milliseconds) {
    std::unique_lock<std::mutex> lock(mMutex);
    return mChanged.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return mState == state; });
}

bool AbstractThread::join() {
    // This wait is bounded, but the join further down is not: a step that takes longer than 500 ms
    // still holds the caller until it returns.
    waitForState(kStateIdle, kStartWaitMs);
    bool joined = false;
    {
        std::lock_guard<std::mutex> lock(mThreadMutex);
        if (mThread.joinable()) {
            // Refused here rather than by the system: a thread asked to join
            // itself is a deadlock, whatever the thread library makes of it.
            if (mThread.get_id() == std::this_thread::get_id())
                throw std::system_error(std::make_error_code(std::errc::resource_deadlock_would_occur));
            mThread.join();
            mThread = std::thread();
            joined = true;
        }
    }
    std::lock_guard<std::mutex> lock(mMutex);
    mState = kStateIdle;
    return joined;
}

bool AbstractThread::hasThread() const {
    std::lock_guard<std::mutex> lock(mThreadMutex);
    return mThread.joinable();
}

bool AbstractThread::onOwnThread() const {
    std::lock_guard<std::mutex> lock(mThreadMutex);
    return mThread.get_id() == std::this_thread::get_id();
}

}  // namespace vz::ime

// ---------------------------------------------------------------------------
// ImeClientConnection

ImeClientConnection::ImeClientConnection(vz::ime::ImeServicePort& port) : mPort(port) {}

ImeClientConnection::~ImeClientConnection() { stop(); }

bool ImeClientConnection::isConnected() {
    std::lock_guard<std::mutex> lock(mMutex);
    return mConnectionId != -1;
}

// Runs on the reader thread and can block it for long: 21 attempts have 20 waits between them, so
// about 20 seconds with a one-second delay. The lock is held while the port opens, and a stop that
// comes meanwhile is seen at the next attempt.
bool ImeClientConnection::connect() {
    // One failure a second for the service's absence: its first line, then a count.
    plix::RepeatLog failures(ConnectionLog());
    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        std::unique_lock<std::mutex> lock(mMutex);
        if (!mEnabled) return false;
        if (mConnectionId == -1) {
            const int id = mPort.open(ServiceName().c_str());
            if (id != -1) mConnectionId = id;
        }
        if (mConnectionId != -1) {
            failures.flush();
            ConnectionLog().log("Created a connection to service: ", mConnectionId);
            return true;
        }
        if (const char* absence = mPort.absence(); absence == nullptr) {
            failures.log("name_open  failed: ", ServiceName());
        } else if (attempt == 0) {
            // Normal here: one line says so, the further attempts none.
            ConnectionLog().log("name_open  failed: ", ServiceName(), std::string(absence) +
                                "; tried " + std::to_string(kConnectAttempts) + " times, then given up");
        }
        // No wait after the last attempt. Leaving the loop also releases the lock, which stop()
        // below takes again; the mutex is not recursive.
        if (attempt + 1 == kConnectAttempts) break;
        // The wait releases the lock; a stop ends it.
        mStopped.wait_for(lock, mPort.retryDelay(), [this] { return !mEnabled; });
    }
    failures.flush();
    stop();
    return false;
}

// Forgets the id but leaves the connection enabled, so a later connect() may open a new one. False
// means it was stopped, and process() passes that on to end the thread.
bool ImeClientConnection::disconnect() {
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mEnabled) return false;
    mConnectionId = -1;
    return true;
}

// Nothing sets mEnabled back to true, so connect() fails from here on. The notify comes after the
// change, so that a connect() waiting between attempts finds the flag cleared when it wakes.
void ImeClientConnection::stop() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mEnabled = false;
        mConnectionId = -1;
    }
    mStopped.notify_all();
}

vz::ime::ImeMessage ImeClientConnection::exchange(const vz::ime::ImeMessage& request) {
    std::int32_t id = -1;
    {
        // The id is copied and the lock released before the call, so a stop() from another thread
        // need not wait for the service to answer.
        std::lock_guard<std::mutex> lock(mMutex);
        if (!mEnabled) return vz::ime::ImeMessage(vz::ime::ImeMessage::kNothing, 0);
        id = mConnectionId;
    }
    std::vector<std::uint8_t> reply(kReplySize, 0);
    const int received = mPort.exchange(id, request.bytes, reply.data(), reply.size());
    // Saved at once, because later library calls may overwrite errno.
    const int error = errno;
    if (received > 0) {
        // Cuts the buffer to what arrived and never beyond its own size: 5 received bytes leave 5,
        // while a reported 3000 leaves 2049.
        reply.resize(static_cast<std::size_t>(received) < kReplySize ? static_cast<std::size_t>(received)
                                                                      : kReplySize);
        return vz::ime::ImeMessage(std::move(reply));
    }
    return vz::ime::ImeMessage(error == ESRCH ? vz::ime::ImeMessage::kServiceGone : vz::ime::ImeMessage::kNothing,
                               0);
}

// ---------------------------------------------------------------------------
// ImeClientManagerImpl

namespace vz::ime {

ImeClientManagerImpl& ImeClientManagerImpl::instance() {
    static ImeClientManagerImpl manager;
    gManager = &manager;
    return manager;
}

ImeClientManagerImpl* ImeClientManagerImpl::existing() { return gManager.load(); }

ImeClientManagerImpl::ImeClientManagerImpl() : ImeClientManagerImpl(PlatformImeServicePort()) {}

ImeClientManagerImpl::ImeClientManagerImpl(ImeServicePort& port) : mConnection(port) {}

// The thread has to be joined here and not left to the base destructor: by then the connection and
// the listener reference are gone, and so is this class's process(). Stopping the connection
// before the join ends a wait between attempts that would otherwise hold it up.
ImeClientManagerImpl::~ImeClientManagerImpl() {
    ImeClientManagerImpl* self = this;
    // Clears the pointer just when it names this object, so destroying a manager made with another
    // port leaves the process-wide one registered. The exchange needs a variable it can write to,
    // hence the local copy.
    gManager.compare_exchange_strong(self, nullptr);
    requestStop();
    mConnection.stop();
    join();
}

void ImeClientManagerImpl::shutdown() {
    requestStop();
    mConnection.stop();
    if (!onOwnThread()) join();
}

void ImeClientManagerImpl::setListener(std::shared_ptr<IImeEventListener> listener) {
    bool startWanted = false;
    {
        std::lock_guard<std::mutex> lock(mListenerMutex);
        // An empty reference counts as expired, so the first listener starts the thread. Replacing
        // a live listener or passing null does not.
        startWanted = mListener.expired() && listener != nullptr;
        mListener = listener;
    }
    // Called after the lock is released, since start() can wait 500 ms and the new thread may need
    // the same mutex to deliver a list.
    if (startWanted && !hasThread()) start();
}

bool ImeClientManagerImpl::process() {
    // Returning false ends the reader thread; this happens when the attempts ran out or the
    // connection was stopped.
    if (!mConnection.isConnected() && !mConnection.connect()) return false;
    const ImeMessage reply = mConnection.exchange(ImeMessage(ImeMessage::kRequest, 0));
    if (reply.bytes.empty()) return true;
    switch (reply.bytes[0]) {
        case ImeMessage::kServiceGone: return mConnection.disconnect();
        case ImeMessage::kFeatureList: onFeatureData(reply.bytes); return true;
        default: return true;
    }
}

// Decodes two bytes per feature: {5, 1, 7, 0} gives id 5 with status 1 and id 7 with status 0. An
// empty or odd-sized list is dropped whole.
void ImeClientManagerImpl::onFeatureData(const std::vector<std::uint8_t>& bytes) {
    ManagerLog().log("data.size() ", bytes.size());
    if (bytes.empty() || bytes.size() % 2 != 0) return;
    std::vector<ImeFeature> features;
    features.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); i += 2) features.push_back(ImeFeature{bytes[i], bytes[i + 1]});
    std::shared_ptr<IImeEventListener> listener;
    {
        std::lock_guard<std::mutex> lock(mListenerMutex);
        // The strong reference keeps the listener alive through the call below, even if its owner
        // lets go meanwhile. With the mutex already released, the listener may itself call
        // setListener.
        listener = mListener.lock();
    }
    if (!listener) {
        ManagerLog().log("invalid IME_EventListener");
        return;
    }
    ManagerLog().log("features updated: ", features.size());
    listener->onImeFeatureUpdated(features);
}

// The manager holds the listener weakly, so the caller must keep its own reference or later lists
// are dropped.
void RegisterImeEventListener(std::shared_ptr<IImeEventListener> listener) {
    ImeClientManagerImpl::instance().setListener(std::move(listener));
}

}  // namespace vz::ime

namespace vz::csm {

// Runs on the thread that called onFeatureData, which waits for it.
void IMEController::onImeFeatureUpdated(const std::vector<vz::ime::ImeFeature>& features) {
    plix::Logger("IMEController onImeFeatureUpdated").log("imeFeatures size ", features.size());
    const plix::Logger log("IMEController ");
    for (const vz::ime::ImeFeature& feature : features) log.log("feature ID : ", feature.id, " Status ", feature.status);
}

}  // namespace vz::csm

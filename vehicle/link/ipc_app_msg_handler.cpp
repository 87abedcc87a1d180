#include "vehicle/link/ipc_app_msg_handler.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include "app/log.h"
#include "vehicle/link/tcp_client.h"

namespace vz::csm {

namespace {

const plix::Logger kLog("IpcAppMsgHandler");
const plix::Logger kClientLog("TcpClient");
const plix::Logger kSusdLog("IpcMessageSUSD");
const plix::Logger kDataLog("IpcAppMsgData");

constexpr auto kRetryInterval = std::chrono::milliseconds(100);
// A connection that lasted this long was not part of a run of failures.
constexpr auto kHeldConnection = std::chrono::seconds(1);
constexpr std::uint8_t kClientNameHmi = 1;

}  // namespace

void IpcPendingSusd::append(std::uint8_t message) {
    std::lock_guard<std::mutex> lock(mMutex);
    mMessages.push_back(message);
}

std::vector<std::uint8_t> IpcPendingSusd::take() {
    std::lock_guard<std::mutex> lock(mMutex);
    std::vector<std::uint8_t> out;
    out.swap(mMessages);
    return out;
}

std::size_t IpcPendingSusd::size() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mMessages.size();
}

IpcPendingSusd& IpcPendingSusdList() {
    static IpcPendingSusd list;
    return list;
}

plix::Bindable<bool>& IpcConnectedTrigger() {
    static plix::Bindable<bool> trigger;
    return trigger;
}

IpcAppMsgHandler& IpcAppMsgHandler::getInstance() {
    // Never destroyed: senders on other threads may still use it at exit.
    static IpcAppMsgHandler* handler = new IpcAppMsgHandler();
    return *handler;
}

IpcAppMsgHandler::IpcAppMsgHandler() = default;

IpcAppMsgHandler::~IpcAppMsgHandler() { unInit(); }

void IpcAppMsgHandler::init(vz::odi::IMsgSerializer* serializer) {
    mSerializer.store(serializer);
    {
        std::lock_guard<std::mutex> lock(mSocketMutex);
        mStopped.exchange(0);
    }
    // A stop of the loop (the end of the run stops every loop) wakes a retry
    // wait and a blocked read, so the loop never holds the stop up.
    mLoop.setStopHook([this] { wakeForStop(); });
    mRetryLog.reset();
    mConnectedInRun = false;
    if (!mLoop.isStarted()) mLoop.start(31);
    mLoop.post([this] { connectionLoop(); });
}

void IpcAppMsgHandler::unInit() {
    mSerializer.store(nullptr);
    mConnected.store(false);
    bool onReader;
    {
        std::lock_guard<std::mutex> lock(mSocketMutex);
        mStopped.exchange(1);
        // Ends a blocked read without closing: the reader may still be using
        // the socket, and a closed number can be handed to another socket.
        // A read so ended is no failure and logs none.
        mTcpClient.setQuiet(true);
        mTcpClient.shutdownSocket();
        onReader = mReading && mReaderId == std::this_thread::get_id();
    }
    mWake.notify_all();
    if (mLoop.isStarted()) mLoop.stop(true);
    if (onReader) return;  // the reader closes the socket as it leaves
    std::unique_lock<std::mutex> lock(mSocketMutex);
    // Also when the loop's stop was asked for elsewhere (the end of the run),
    // which does not wait for the reader.
    mWake.wait(lock, [this] { return !mReading; });
    if (mTcpClient.socket() > 0 && !mTcpClient.close()) kLog.log("unInit:close failed");
}

void IpcAppMsgHandler::closeSocket() {
    mConnected.store(false);
    std::lock_guard<std::mutex> lock(mSocketMutex);
    mTcpClient.close();
}

void IpcAppMsgHandler::setReceiveCallback(ReceiveFunction function, void* context) {
    std::lock_guard<std::mutex> lock(mCallbackMutex);
    mFunction = function;
    mContext = context;
}

void IpcAppMsgHandler::waitRetry() {
    std::unique_lock<std::mutex> lock(mSocketMutex);
    mWake.wait_for(lock, kRetryInterval, [this] { return mStopped.load() != 0; });
}

bool IpcAppMsgHandler::waitReadable(std::chrono::steady_clock::time_point deadline) const {
    // Only this thread closes the socket, so its number stays valid here.
    pollfd watched{mTcpClient.socket(), POLLIN, 0};
    if (watched.fd <= 0) return true;  // the read reports it
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        const int ready = ::poll(&watched, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return true;  // the read reports the failure
    }
}

void IpcAppMsgHandler::wakeForStop() {
    {
        std::lock_guard<std::mutex> lock(mSocketMutex);
        mStopped.exchange(1);
        // Ends a blocked read without closing (the reader closes as it
        // leaves); a read so ended is no failure and logs none.
        mTcpClient.setQuiet(true);
        mTcpClient.shutdownSocket();
    }
    mWake.notify_all();
}

bool IpcAppMsgHandler::retrying() const { return mRetryLog.occurrences() > 0 || mAwaitingService.load(); }

void IpcAppMsgHandler::note(const char* text) const {
    if (!retrying()) kClientLog.log(text);
}

// One attempt: true once the service has answered (or, for an answer that is
// no connection status, once that record arrived). False: the caller waits
// the retry period and tries again. Whatever followed the answer stays in
// `buffer`.
bool IpcAppMsgHandler::connect(std::vector<std::uint8_t>& buffer) {
    // During a run of failed attempts only the failures are logged, and
    // those as a first line and then a count.
    mTcpClient.setQuiet(retrying());
    {
        std::lock_guard<std::mutex> lock(mSocketMutex);
        if (mStopped.load()) return false;
        if (!mTcpClient.createSocket()) return false;
        if (mTcpClient.connect("127.0.0.1", mPort) != 0) {
            mTcpClient.close();
            if (mServiceSeen.load())
                mRetryLog.log("Connection Failed Retrying..!!");
            else if (!mAwaitingService.exchange(true))
                kClientLog.log("The IPC service is not up yet on 127.0.0.1:" + std::to_string(mPort) +
                               " (scripts/run starts tools/ipc_peer.py there): connecting every " +
                               std::to_string(kRetryInterval.count()) + " ms until it is");
            return false;
        }
    }
    note("Socket Connection Established Successfully");

    vz::odi::SendMsgData name;
    name.type = vz::odi::kMsgClientName;
    name.value.byte = kClientNameHmi;
    if (sendMessage(name)) {
        note("Sent first client name msg");
        // The answer may arrive in pieces: read until one whole record is in.
        // A service that accepts and never answers is given up on in time
        // (unInit shuts the socket down, which ends the wait at once).
        buffer.clear();
        const auto deadline = std::chrono::steady_clock::now() + mAnswerTimeout;
        while (vz::odi::tcp::WholeRecordsSize(buffer) == 0) {
            if (!waitReadable(deadline) || mTcpClient.read(buffer) < 0) {
                mRetryLog.log("No msg recd from server");
                note("closing connection");
                closeSocket();
                return false;
            }
        }
        if (buffer[0] == vz::odi::kMsgConnectionStatus) {
            if (buffer.size() >= 3 && buffer[2] == static_cast<std::uint8_t>(vz::odi::ConnectionStatus::Connected)) {
                mAcked.exchange(1);
                note("Recived ackfrom server");
            } else {
                mRetryLog.log("Connection refused by the service", static_cast<int>(buffer.size() >= 3 ? buffer[2] : 0));
                closeSocket();
                return false;
            }
        }
        buffer.erase(buffer.begin(), buffer.begin() + buffer[1] + 2);
    }
    // A stop meanwhile keeps the client quiet: its read's end is no failure.
    mTcpClient.setQuiet(mStopped.load() != 0);
    mConnected.store(true);
    IpcMessageSUSD();
    // The first success after failures ends with the count of those failures.
    if (!retrying() || !mConnectedInRun) kLog.log("Ipc connection successful");
    mRetryLog.flush();
    mConnectedInRun = true;
    mServiceSeen = true;
    mAwaitingService = false;
    return true;
}

void IpcAppMsgHandler::connectionLoop() {
    {
        std::lock_guard<std::mutex> lock(mSocketMutex);
        mReading = true;
        mReaderId = std::this_thread::get_id();
    }
    bool connected = false;
    std::chrono::steady_clock::time_point connectedAt;
    // Records split across receives are kept here until they are whole.
    std::vector<std::uint8_t> buffer;
    while (!mStopped.load()) {
        if (!connected) {
            connected = connect(buffer);
            if (!connected) {
                waitRetry();
                continue;
            }
            connectedAt = std::chrono::steady_clock::now();
        } else if (mTcpClient.read(buffer) < 0) {
            closeSocket();
            connected = false;
            if (mStopped.load()) break;
            // A connection that held ends a run of failures: this loss is
            // logged in full. One the service drops at once is counted.
            if (std::chrono::steady_clock::now() - connectedAt >= kHeldConnection) {
                mRetryLog.reset();
                mConnectedInRun = false;
            }
            mRetryLog.log("Connection to the IPC service lost, reconnecting");
            buffer.clear();
            // Never reconnect at once: a service that accepts and closes
            // would otherwise be hammered.
            waitRetry();
            continue;
        }
        const std::size_t whole = vz::odi::tcp::WholeRecordsSize(buffer);
        if (whole > 0) {
            dispatch(buffer, whole);
            buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(whole));
        }
    }
    {
        std::lock_guard<std::mutex> lock(mSocketMutex);
        mTcpClient.close();
        mReading = false;
    }
    mWake.notify_all();
}

// Hands the callback each record of the first `n` bytes of `buffer`, which
// are whole records.
void IpcAppMsgHandler::dispatch(const std::vector<std::uint8_t>& buffer, std::size_t n) {
    std::lock_guard<std::mutex> lock(mCallbackMutex);
    if (!mFunction) return;
    if (n == buffer.size() && n == buffer[1] + 2u) {
        mFunction(buffer, mContext);
        return;
    }
    for (std::size_t offset = 0; offset < n;) {
        const std::size_t length = buffer[offset + 1] + 2u;
        mFunction(std::vector<std::uint8_t>(buffer.begin() + static_cast<std::ptrdiff_t>(offset),
                                            buffer.begin() + static_cast<std::ptrdiff_t>(offset + length)),
                  mContext);
        offset += length;
    }
}

bool IpcAppMsgHandler::sendMessage(const vz::odi::SendMsgData& msg) {
    if (!retrying()) kLog.log("sendMessage: SendMsgData ->");
    vz::odi::IMsgSerializer* serializer = mSerializer.load();
    if (!serializer) return false;
    std::vector<std::uint8_t> bytes;
    const bool ok = serializer->serialize(msg, bytes);
    if (mTcpClient.write(bytes) != 0) return false;
    return ok;
}

bool IpcAppMsgHandler::writeRecord(const std::vector<std::uint8_t>& bytes) {
    if (mTcpClient.write(bytes) == 0) return true;
    // Once the service has accepted this client, one more try.
    return mAcked.load() != 0 && mTcpClient.write(bytes) == 0;
}

bool IpcAppMsgHandler::sendMessage(AppType appType, vz::odi::HudMsg msg) {
    kLog.log("sendMessage: sending HudMsg ->", appType, static_cast<std::uint16_t>(msg) >> 8);
    vz::odi::IMsgSerializer* serializer = mSerializer.load();
    if (!serializer) return false;
    std::vector<std::uint8_t> bytes;
    if (!serializer->serialize(msg, bytes)) return false;
    return writeRecord(bytes);
}

bool IpcAppMsgHandler::sendMessage(AppType appType, vz::odi::SusdMsg msg) {
    kLog.log("sendMessage: sending AppType ->", appType, "SusdMsg ->", static_cast<std::uint8_t>(msg));
    vz::odi::IMsgSerializer* serializer = mSerializer.load();
    if (!serializer) return false;
    std::vector<std::uint8_t> bytes;
    if (!serializer->serialize(msg, bytes)) return false;
    return writeRecord(bytes);
}

void IpcAppMsgHandler::IpcMessageSUSD() {
    IpcConnectedTrigger().invokeCallBacks();
    IpcConnectedTrigger().invokeNoDataChangeCallBacks();
    for (std::uint8_t message : IpcPendingSusdList().take()) {
        if (!sendMessage(kAppTypeHmi, vz::odi::SusdMsg{message})) kSusdLog.log("Failed to Send SUSD Msg to IPC", message);
    }
}

bool IpcRecvMessage(std::vector<std::uint8_t> record, void* context) {
    auto* serializer = static_cast<vz::odi::IMsgSerializer*>(context);
    vz::odi::RecordView view;
    if (!serializer || !serializer->parseRecord(record, view)) {
        kDataLog.log("recvMessage: MsgData deSerialize fail");
        return false;
    }
    return true;
}

}  // namespace vz::csm

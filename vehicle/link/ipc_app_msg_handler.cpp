#include "vehicle/link/ipc_app_msg_handler.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/log.h"

namespace vz::csm {

namespace {

const plix::Logger kLog("IpcAppMsgHandler");
const plix::Logger kClientLog("TcpClient");
const plix::Logger kSusdLog("IpcMessageSUSD");
const plix::Logger kDataLog("IpcAppMsgData");

constexpr auto kRetryInterval = std::chrono::milliseconds(100);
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
    if (!mLoop.isStarted()) mLoop.start(31);
    mLoop.post([this] { connectionLoop(); });
}

void IpcAppMsgHandler::unInit() {
    mSerializer.store(nullptr);
    bool onReader;
    {
        std::lock_guard<std::mutex> lock(mSocketMutex);
        mStopped.exchange(1);
        // Ends a blocked read without closing: the reader may still be using
        // the socket, and a closed number can be handed to another socket.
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

// One attempt: true once the service has answered (or the answer read failed
// over to the receive step). False: the caller retries.
bool IpcAppMsgHandler::connect() {
    bool open = false;
    {
        std::lock_guard<std::mutex> lock(mSocketMutex);
        if (mStopped.load()) return false;
        if (mTcpClient.createSocket()) {
            if (mTcpClient.connect("127.0.0.1", mPort) != 0) {
                mTcpClient.close();
                kClientLog.log("Connection Failed Retrying..!!");
            } else {
                kClientLog.log("Socket Connection Established Successfully");
                open = true;
            }
        }
    }
    if (!open) {
        waitRetry();
        return false;
    }

    vz::odi::SendMsgData name;
    name.type = vz::odi::kMsgClientName;
    name.value.byte = kClientNameHmi;
    if (sendMessage(name)) {
        kClientLog.log("Sent first client name msg");
        std::vector<std::uint8_t> answer;
        if (mTcpClient.read(answer) < 0) {
            kClientLog.log("No msg recd from server");
            kClientLog.log("closing connection");
            closeSocket();
            return false;
        }
        if (answer[0] == vz::odi::kMsgConnectionStatus) {
            if (answer.size() >= 3 && answer[2] == static_cast<std::uint8_t>(vz::odi::ConnectionStatus::Connected)) {
                mAcked.exchange(1);
                kClientLog.log("Recived ackfrom server");
            } else {
                closeSocket();
                waitRetry();
                return false;
            }
        }
        // Whatever followed the answer in the same read is delivered.
        const std::size_t used = std::min<std::size_t>(answer.size(), answer.size() >= 2 ? answer[1] + 2u : answer.size());
        answer.erase(answer.begin(), answer.begin() + static_cast<std::ptrdiff_t>(used));
        IpcMessageSUSD();
        kLog.log("Ipc connection successful");
        if (!answer.empty()) dispatch(answer, answer.size());
        return true;
    }
    IpcMessageSUSD();
    kLog.log("Ipc connection successful");
    return true;
}

void IpcAppMsgHandler::connectionLoop() {
    {
        std::lock_guard<std::mutex> lock(mSocketMutex);
        mReading = true;
        mReaderId = std::this_thread::get_id();
    }
    bool connected = false;
    std::vector<std::uint8_t> buffer;
    while (!mStopped.load()) {
        if (!connected) {
            connected = connect();
            continue;
        }
        const int n = mTcpClient.read(buffer);
        if (n < 0) {
            closeSocket();
            connected = false;
        } else {
            dispatch(buffer, static_cast<std::size_t>(n));
        }
        buffer.clear();
    }
    {
        std::lock_guard<std::mutex> lock(mSocketMutex);
        mTcpClient.close();
        mReading = false;
    }
    mWake.notify_all();
}

void IpcAppMsgHandler::dispatch(const std::vector<std::uint8_t>& buffer, std::size_t n) {
    std::lock_guard<std::mutex> lock(mCallbackMutex);
    if (!mFunction || n < 2) return;
    if (n == buffer[1] + 2u) {
        mFunction(buffer, mContext);
        return;
    }
    std::size_t offset = 0;
    while (offset < n) {
        if (n - offset < 2 || buffer[offset + 1] + 2u > n - offset) {
            kLog.log("Dropping a record that runs past the received bytes", offset, n);
            return;
        }
        const std::size_t length = buffer[offset + 1] + 2u;
        mFunction(std::vector<std::uint8_t>(buffer.begin() + static_cast<std::ptrdiff_t>(offset),
                                            buffer.begin() + static_cast<std::ptrdiff_t>(offset + length)),
                  mContext);
        offset += length;
    }
}

bool IpcAppMsgHandler::sendMessage(const vz::odi::SendMsgData& msg) {
    kLog.log("sendMessage: SendMsgData ->");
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

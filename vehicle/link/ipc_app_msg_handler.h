#pragma once
// The application's TCP link to the local IPC service (127.0.0.1:11100): it
// names itself with ClientName 1, waits for the answer (0A 01 64 accepts;
// a service that does not answer in time is left and connected to again),
// then carries head-up display settings (HudMsg, record 6: kind in the low
// byte, 1 brightness, 2 height, 3 rotation, 4 power; value in the high
// byte), start-up/shut-down messages (SusdMsg, record 7) and generic records.
// It reconnects on its own after any failure. On every connection it fires
// IpcConnectedTrigger (the head-up display settings are sent again from it)
// and sends the start-up/shut-down messages that could not be sent before.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "app/repeat_log.h"
#include "app/singleton.h"
#include "app/thread_loop.h"
#include "plix/binding/bindable.h"
#include "vehicle/link/msg_serializer.h"
#include "vehicle/link/tcp_client.h"

namespace vz::csm {

using AppType = std::uint8_t;
constexpr AppType kAppTypeHmi = 100;
constexpr int kIpcServicePort = 11100;
// How long the service may take to answer the client name.
constexpr std::chrono::milliseconds kIpcAnswerTimeout{2000};

// Start-up/shut-down messages whose send failed, sent on the next connection.
// Appended from any thread, drained on the link's thread.
class IpcPendingSusd {
public:
    void append(std::uint8_t message);
    // The messages in order; the list is empty afterwards.
    std::vector<std::uint8_t> take();
    std::size_t size() const;

private:
    mutable std::mutex mMutex;
    std::vector<std::uint8_t> mMessages;
};

IpcPendingSusd& IpcPendingSusdList();

// Fired on every connection to the IPC service (its value carries nothing).
plix::Bindable<bool>& IpcConnectedTrigger();

class IpcAppMsgHandler : public plix::Singleton<IpcAppMsgHandler> {
public:
    using ReceiveFunction = bool (*)(std::vector<std::uint8_t> record, void* context);

    // The process-wide link, made on first use and kept until exit.
    static IpcAppMsgHandler& getInstance();

    IpcAppMsgHandler();
    ~IpcAppMsgHandler();

    // Starts the link's thread and its connection loop (100 ms between tries).
    void init(vz::odi::IMsgSerializer* serializer);
    // Ends the loop and returns once its thread has stopped; safe from any
    // other thread and twice.
    void unInit();
    bool isStopped() const { return mStopped.load() != 0; }
    // Every received record goes to `function` with `context`; null clears it.
    void setReceiveCallback(ReceiveFunction function, void* context);

    bool sendMessage(const vz::odi::SendMsgData& msg);
    // False when the serializer is missing or the record could not be written.
    bool sendMessage(AppType appType, vz::odi::HudMsg msg);
    bool sendMessage(AppType appType, vz::odi::SusdMsg msg);

    // Fires IpcConnectedTrigger, then sends and empties the pending list.
    void IpcMessageSUSD();

    // Whether the service has ever accepted this client.
    bool acked() const { return mAcked.load() != 0; }
    // Whether the link holds a connection the service has answered: from the
    // answer (just before IpcConnectedTrigger fires) until the connection is
    // lost or the link stops.
    bool connected() const { return mConnected.load(); }
    // The service port (a seam for tests); set before init.
    void setPort(int port) { mPort = port; }
    // How long the service may take to answer the client name (a seam for
    // tests); set before init.
    void setAnswerTimeout(std::chrono::milliseconds timeout) { mAnswerTimeout = timeout; }

private:
    void connectionLoop();
    bool connect(std::vector<std::uint8_t>& buffer);
    // The loop's stop hook: as unInit's first half, without waiting.
    void wakeForStop();
    // Whether the attempts are in a run of failures (their lines are counted).
    bool retrying() const;
    void note(const char* text) const;
    void dispatch(const std::vector<std::uint8_t>& buffer, std::size_t n);
    bool writeRecord(const std::vector<std::uint8_t>& bytes);
    void waitRetry();
    // Waits until the socket has something to read (or was shut down);
    // false once `deadline` has passed.
    bool waitReadable(std::chrono::steady_clock::time_point deadline) const;
    // Closes the socket under the socket mutex, so unInit never shuts down a
    // number that was closed and given to another socket.
    void closeSocket();

    plix::ThreadLoop mLoop{"IpcMsgData"};
    std::atomic<std::uint8_t> mStopped{0};
    vz::odi::TcpClient mTcpClient;
    std::atomic<vz::odi::IMsgSerializer*> mSerializer{nullptr};
    std::mutex mCallbackMutex;
    void* mContext = nullptr;
    ReceiveFunction mFunction = nullptr;
    std::atomic<std::uint8_t> mAcked{0};
    std::atomic<bool> mConnected{false};
    int mPort = kIpcServicePort;
    std::chrono::milliseconds mAnswerTimeout = kIpcAnswerTimeout;
    // Socket creation, closing and shutdown against unInit; guards the two below.
    std::mutex mSocketMutex;
    bool mReading = false;  // connectionLoop runs; it closes the socket as it leaves
    std::thread::id mReaderId;
    std::condition_variable mWake;
    // Connection failures: the first line of a run, then a count at most
    // every ten seconds (tag "TcpClient").
    plix::RepeatLog mRetryLog{plix::Logger("TcpClient")};
    std::atomic<bool> mConnectedInRun{false};
    // Until the service has first answered, a refused connect is a service
    // not up yet (it starts beside the program), no failure: said once.
    std::atomic<bool> mServiceSeen{false};
    std::atomic<bool> mAwaitingService{false};
};

// The receive callback the application installs: checks each record, logs
// the ones that do not parse; `context` is the serializer.
bool IpcRecvMessage(std::vector<std::uint8_t> record, void* context);

}  // namespace vz::csm

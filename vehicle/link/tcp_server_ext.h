#pragma once
// TcpServerExt: a listening server on the loopback address that accepts one
// connection at a time on its "TcpServer" thread, reads the connection's
// first message (500 ms at most) and hands it to a notifier.
// TcpClientConnection: one accepted connection given to a client slot, with
// its own reader thread and a receive callback.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/thread_loop.h"

namespace plix {

class IConnectionNotifier {
public:
    // The first message of a connection and its socket; the notifier owns the
    // socket from here on (a slot takes it, or it is closed).
    virtual void onClientMessage(std::vector<std::uint8_t> message, int socket) = 0;
    virtual ~IConnectionNotifier() = default;
};

}  // namespace plix

namespace vz::odi {

class TcpServerExt {
public:
    explicit TcpServerExt(plix::IConnectionNotifier* notifier = nullptr);
    ~TcpServerExt();
    TcpServerExt(const TcpServerExt&) = delete;
    TcpServerExt& operator=(const TcpServerExt&) = delete;

    void setNotifier(plix::IConnectionNotifier* notifier) { mNotifier = notifier; }

    static void startUp();
    // Listens on `host` (null or any non-loopback address: 127.0.0.1) and
    // `port` (0: a free port, see boundPort). Always 0.
    int start(const char* host, int port);
    // Reads the first message of the current connection, which may come in
    // pieces: until it ends on a record boundary, within 500 ms in all.
    int read(std::vector<std::uint8_t>& buffer);
    // Writes to the current connection; 0 once sent, -1 otherwise.
    int write(const std::vector<std::uint8_t>& bytes);
    // Ends the server loop; safe from any thread, at any moment, and twice.
    // Returns once the server thread has ended.
    void stop();
    // Closes the current connection.
    void stopDown();

    // The port listened on once listening; 0 before.
    int boundPort() const { return mBoundPort.load(); }
    int listenResult() const { return mListenResult.load(); }

private:
    void serverLoop(const char* host, int port);
    // Ends the accepting and wakes the server thread, without waiting.
    void wakeForStop();
    bool setUp(std::uint32_t address, int port);

    plix::IConnectionNotifier* mNotifier;
    std::atomic<int> mListenResult{-1};
    std::atomic<int> mConnFd{-1};
    std::atomic<int> mListenFd{-1};
    std::atomic<std::uint8_t> mStopServer{1};
    std::atomic<std::uint8_t> mStopAccept{1};
    std::atomic<int> mBoundPort{0};
    std::mutex mStateMutex;  // set-up against stop: a stop never misses a socket
    // The server thread, made by the first start (a server never started has
    // no thread to stop); guarded by mStateMutex.
    std::unique_ptr<plix::ThreadLoop> mLoop;
    plix::ThreadLoop* loop();
};

class TcpClientConnection {
public:
    using ReceiveCallback = bool (*)(std::vector<std::uint8_t> bytes, void* context);

    TcpClientConnection();
    ~TcpClientConnection();
    TcpClientConnection(const TcpClientConnection&) = delete;
    TcpClientConnection& operator=(const TcpClientConnection&) = delete;

    void setSocket(int socket) { mSocket.store(socket); }
    int getSocket() const { return mSocket.load(); }
    void setReceiveCallback(ReceiveCallback callback) { mRecvCallback.store(callback); }
    void setContext(void* context) { mContext.store(context); }
    void setName(const char* name);

    // Starts the reader thread on the socket.
    void start();
    int read(std::vector<std::uint8_t>& buffer);
    // 0 once every byte is sent; -1 otherwise. Safe from several threads.
    int write(const std::vector<std::uint8_t>& bytes);
    // Closes the socket and frees the slot.
    void stopDown();
    // Ends the reader thread and frees the slot; safe from any other thread
    // and twice.
    void stop();

private:
    void readerLoop();
    void wakeForStop();

    std::atomic<int> mSocket{-1};
    std::atomic<void*> mContext{nullptr};
    std::atomic<ReceiveCallback> mRecvCallback{nullptr};
    std::atomic<std::uint8_t> mEof{0};
    std::mutex mWriteMutex;
    // The reader thread, made by the first start under the name given last
    // (a slot that never takes a client has none to stop).
    std::mutex mLoopMutex;
    std::string mName{"ClientConnection"};
    std::unique_ptr<plix::ThreadLoop> mLoop;
    plix::ThreadLoop* loop(bool make);
};

}  // namespace vz::odi

/*
 * Accepts loopback connections one at a time and turns each into a stream of whole TLV records.
 * The server thread sets up the listening socket, accepts, reads the first message and passes it
 * with the socket to the notifier, which then owns that socket. A connection slot given such a
 * socket reads on its own thread and passes whole records to its callback. Stopping follows the
 * same order in both classes: set the flags, shut the sockets down to wake the blocked thread,
 * wait for it, then close what is left.
 */
#include "vehicle/link/tcp_server_ext.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "app/log.h"
#include "vehicle/link/tcp_client.h"

namespace vz::odi {

namespace {

const plix::Logger kServerLog("TcpServerExt");
const plix::Logger kAcceptLog("TcpServer");
const plix::Logger kConnectionLog("TcpClientConnection");

// Keeps the server thread from spinning when set-up or accept fails again and again, while a stop
// can still cut the pause short.
constexpr auto kRetryPause = std::chrono::milliseconds(10);
constexpr long kFirstMessageTimeoutMs = 500;

// Splits the time into seconds and microseconds: 1500 ms becomes 1 s and 500000 us. A value of 0
// removes the limit, so receives block without end again.
bool SetReceiveTimeout(int fd, long ms) {
    timeval tv{};
    tv.tv_sec = ms / 1000;
    tv.tv_usec = (ms % 1000) * 1000;
    return ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) == 0;
}

}  // namespace

// ---- TcpServerExt -----------------------------------------------------------

TcpServerExt::TcpServerExt(plix::IConnectionNotifier* notifier) : mNotifier(notifier) {}

TcpServerExt::~TcpServerExt() { stop(); }

void TcpServerExt::startUp() {}

// Returns before the socket exists: set-up runs later on the server thread, so boundPort and
// listenResult are not yet meaningful when this returns.
int TcpServerExt::start(const char* host, int port) {
    startUp();
    std::uint32_t address = 0;
    if (!tcp::LoopbackAddress(host, address)) {
        kServerLog.log("Listening on loopback only, not on", host ? host : "(null)");
        tcp::LoopbackAddress(nullptr, address);
    }
    plix::ThreadLoop* server = nullptr;
    {
        std::lock_guard<std::mutex> lock(mStateMutex);
        // Both flags start at 1 and a stop leaves them at 1. They must be cleared before the loop
        // is posted, or setUp would drop its socket and serverLoop would return at once.
        mStopServer.exchange(0);
        mStopAccept.exchange(0);
        if (!mLoop) mLoop = std::make_unique<plix::ThreadLoop>("TcpServer");
        server = mLoop.get();
    }
    // The end of the run stops every loop: the stop wakes a blocked accept.
    server->setStopHook([this] { wakeForStop(); });
    server->start();
    // Captures the numeric address rather than `host`, whose text may be gone by the time the
    // server thread runs this.
    server->post([this, address, port] {
        char text[INET_ADDRSTRLEN] = {};
        in_addr a{};
        a.s_addr = address;
        ::inet_ntop(AF_INET, &a, text, sizeof text);
        serverLoop(text, port);
    });
    return 0;
}

bool TcpServerExt::setUp(std::uint32_t address, int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        kAcceptLog.log("unable to create socket, error:", errno);
        return false;
    }
    kAcceptLog.log("Socket is created: ", fd);
    // Logs errno before closing, since the close may overwrite it.
    auto fail = [fd](const char* text) {
        kAcceptLog.log(text, errno);
        tcp::CloseSocket(fd);
        return false;
    };
    // Lets a restarted server bind its port while old connections on it still linger in TIME_WAIT.
    const int one = 1;
    if (::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0)
        return fail("unable to setsockopt, error:");
    kAcceptLog.log("2. Set Socket is created: ", fd);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = address;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0)
        return fail("unable to bind socket, error:");
    kAcceptLog.log("3. Bind Success:", fd);

    std::lock_guard<std::mutex> lock(mStateMutex);
    // Checked under the same lock that wakeForStop takes: a stop that came earlier is seen here,
    // and a later one finds the descriptor in mListenFd and can shut it down.
    if (mStopServer.load()) {
        tcp::CloseSocket(fd);
        return false;
    }
    const int result = ::listen(fd, 1);
    mListenResult.store(result);
    if (result != 0) {
        kAcceptLog.log("4.Listen Failed: ", fd, errno);
        tcp::CloseSocket(fd);
        return false;
    }
    sockaddr_in bound{};
    socklen_t len = sizeof bound;
    // With port 0 the kernel picks the port at bind, so the real number has to be asked for.
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &len) == 0) mBoundPort.store(ntohs(bound.sin_port));
    mListenFd.store(fd);
    return true;
}

void TcpServerExt::serverLoop(const char* host, int port) {
    std::uint32_t address = 0;
    tcp::LoopbackAddress(host, address);
    while (!setUp(address, port)) {
        mListenFd.store(-1);
        mConnFd.store(-1);
        if (mStopServer.load()) return;
        kAcceptLog.log("unable to create socket, retry");
        if (plix::WaitForStop(kRetryPause) || mStopServer.load()) return;
    }
    const int listenFd = mListenFd.load();
    while (!mStopAccept.load()) {
        sockaddr_in peer{};
        socklen_t len = sizeof peer;
        const int fd = ::accept4(listenFd, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_CLOEXEC);
        const int acceptError = fd < 0 ? errno : 0;
        if (fd <= 0) {
            // The stop shut the listening socket down: no failure.
            if (mStopAccept.load()) break;
            kAcceptLog.log("Accept Returned Value", "socket", "Error", listenFd, acceptError);
            kAcceptLog.log("TcpServer Accept Failed");
            plix::WaitForStop(kRetryPause);
            continue;
        }
        kAcceptLog.log("Accept Returned Value", "socket", fd);
        if (peer.sin_family != AF_INET || (ntohl(peer.sin_addr.s_addr) >> 24) != 127) {
            kAcceptLog.log("Refusing a peer beyond loopback");
            tcp::CloseSocket(fd);
            continue;
        }
        {
            // A stop between the accept and this point found no connection to shut down. Seeing
            // its flag here, the thread shuts the socket down itself, so the read below ends at
            // once instead of waiting out its window.
            std::lock_guard<std::mutex> lock(mStateMutex);
            mConnFd.store(fd);
            if (mStopAccept.load()) ::shutdown(fd, SHUT_RDWR);
        }
        std::vector<std::uint8_t> message;
        // A failed read has already closed the socket. While onClientMessage runs, mConnFd still
        // names the socket, so write can answer the client from there.
        if (read(message) > 0 && mNotifier) {
            mNotifier->onClientMessage(std::move(message), fd);
        } else if (mNotifier == nullptr) {
            stopDown();
        }
        // Forgets the socket without closing it, because the notifier owns it by now or it has
        // been closed already.
        mConnFd.store(-1);
    }
    // Both this and stop take the descriptor by exchange, so just one of them closes it.
    const int closing = mListenFd.exchange(-1);
    if (closing > 0 && !tcp::CloseSocket(closing)) kServerLog.log("stop::closesocket Failed");
}

int TcpServerExt::read(std::vector<std::uint8_t>& buffer) {
    const int fd = mConnFd.load();
    if (fd <= 0) {
        kServerLog.log("mConnFd failed");
        return -1;
    }
    // The first message may come in pieces: receive until it ends on a
    // record boundary, all within the one window.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFirstMessageTimeoutMs);
    const std::size_t before = buffer.size();
    int n = 0;
    for (;;) {
        // Each receive gets only what is left of the window: if the first piece takes 200 ms, the
        // next may take 300 ms. A slow sender therefore cannot stretch the total.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // A remainder below 1 ms is cut to 0 and must not reach the socket option, where 0 means
        // no limit. EAGAIN makes the log show it as a timeout.
        if (left.count() <= 0) {
            n = -1;
            errno = EAGAIN;
            break;
        }
        if (!SetReceiveTimeout(fd, static_cast<long>(left.count()))) {
            kServerLog.log("setsockopt Failed");
            stopDown();
            return -1;
        }
        n = tcp::ReceiveOnce(fd, buffer);
        if (n <= 0) break;
        // 02 03 AA gives 0 whole bytes out of 3, so receiving goes on; 02 01 AA gives 3 out of 3
        // and ends the message. Several complete records in one message pass too.
        if (tcp::WholeRecordsSize(buffer) == buffer.size()) {
            // The timeout stays with the socket, and a connection's reader treats a timed-out
            // receive as the end, so an idle client would be dropped if it were left set.
            if (!SetReceiveTimeout(fd, 0)) kServerLog.log("Error resetting the setsockopt SO_RCVTIMEO");
            return static_cast<int>(buffer.size() - before);
        }
    }
    // A peer that closes before its first message has closed, no failure;
    // a stop that shut the connection down says nothing.
    if (n != 0)
        kServerLog.log("Read Failed Errno: ", errno);
    else if (!mStopAccept.load())
        kServerLog.log("Connection closed by the peer before its first message", fd);
    kServerLog.log("Closing mconnFd");
    stopDown();
    return -1;
}

int TcpServerExt::write(const std::vector<std::uint8_t>& bytes) {
    return tcp::WriteLogged(mConnFd.load(), bytes, kServerLog, "mConnFd Failed");
}

void TcpServerExt::wakeForStop() {
    std::lock_guard<std::mutex> lock(mStateMutex);
    // Set before the shutdowns, so that the woken thread sees the flag and takes the failed accept
    // for a stop.
    mStopAccept.exchange(1);
    mStopServer.exchange(1);
    // Wakes a blocked accept or first-message read; the server thread closes.
    const int listenFd = mListenFd.load();
    // A shutdown keeps the descriptor number taken, so it cannot be reused for another socket
    // while the server thread is still in accept4.
    if (listenFd > 0) ::shutdown(listenFd, SHUT_RDWR);
    const int connFd = mConnFd.load();
    if (connFd > 0) ::shutdown(connFd, SHUT_RDWR);
}

plix::ThreadLoop* TcpServerExt::loop() {
    std::lock_guard<std::mutex> lock(mStateMutex);
    return mLoop.get();
}

// The wait comes before the close, so the descriptor is not released under the running loop. A
// second call finds -1 and closes nothing.
void TcpServerExt::stop() {
    wakeForStop();
    plix::ThreadLoop* server = loop();
    if (server != nullptr && server->isStarted()) server->stop(true);
    const int listenFd = mListenFd.exchange(-1);
    if (listenFd > 0 && !tcp::CloseSocket(listenFd)) kServerLog.log("stop::closesocket Failed");
    mListenResult.store(-1);
}

void TcpServerExt::stopDown() {
    const int fd = mConnFd.exchange(-1);
    if (fd > 0 && !tcp::CloseSocket(fd)) kServerLog.log("stopDown::closesocket Failed");
}

// ---- TcpClientConnection ----------------------------------------------------

TcpClientConnection::TcpClientConnection() = default;

TcpClientConnection::~TcpClientConnection() { stop(); }

// Before the first start the name is only remembered for the thread made then; afterwards it is
// passed on to the existing one. Null becomes an empty name.
void TcpClientConnection::setName(const char* name) {
    std::lock_guard<std::mutex> hold(mLoopMutex);
    mName = name ? name : "";
    if (mLoop) mLoop->setName(mName);
}

// The returned pointer stays valid after the lock is released, because the loop is never replaced
// or reset once made.
plix::ThreadLoop* TcpClientConnection::loop(bool make) {
    std::lock_guard<std::mutex> hold(mLoopMutex);
    if (!mLoop && make) mLoop = std::make_unique<plix::ThreadLoop>(mName);
    return mLoop.get();
}

void TcpClientConnection::wakeForStop() {
    std::lock_guard<std::mutex> lock(mWriteMutex);
    mEof.exchange(1);
    const int fd = mSocket.load();
    if (fd > 0) ::shutdown(fd, SHUT_RDWR);  // the reader wakes and closes
}

// The socket must be set first: without one the first read sets mEof and the reader ends. Clearing
// mEof lets a slot be used again, on the same thread, for its next client.
void TcpClientConnection::start() {
    mEof.exchange(0);
    plix::ThreadLoop* reader = loop(true);
    reader->setStopHook([this] { wakeForStop(); });
    if (!reader->isStarted()) reader->start();
    reader->post([this] { readerLoop(); });
}

void TcpClientConnection::readerLoop() {
    // Bytes of a record not complete yet wait here for the rest.
    std::vector<std::uint8_t> buffer;
    for (;;) {
        if (mEof.load()) {
            stopDown();
            return;
        }
        // No busy loop: read sets mEof on each of its failures, so the next pass closes the socket
        // and returns.
        if (read(buffer) <= 0) continue;
        const std::size_t whole = tcp::WholeRecordsSize(buffer);
        if (whole == 0) continue;
        // With 7 bytes holding a 4-byte record and 3 bytes of the next, the callback gets 4 and
        // the other 3 stay at the front of the buffer.
        std::vector<std::uint8_t> records(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(whole));
        buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(whole));
        // Runs on the reader thread, so a slow callback delays the next receive. Without a
        // callback the records are dropped, so callback and context belong before start.
        if (ReceiveCallback callback = mRecvCallback.load()) {
            callback(std::move(records), mContext.load());
        } else {
            kConnectionLog.log("RecvCallback function is null with Socket ID: ", mSocket.load(),
                               plix::ThreadUtil::currentThreadId());
        }
    }
}

// Appends one receive and returns its count, or -1 after setting mEof, which is what ends
// readerLoop.
int TcpClientConnection::read(std::vector<std::uint8_t>& buffer) {
    const int fd = mSocket.load();
    if (fd <= 0) {
        mEof.exchange(1);
        kAcceptLog.log("mConnFd Failed");
        return -1;
    }
    const int n = tcp::ReceiveOnce(fd, buffer);
    if (n < 0) {
        const int error = errno;
        mEof.exchange(1);
        kAcceptLog.log("Read Failed Errno: ", error);
        return -1;
    }
    // A close: the peer's, or the stop's shutdown (which set eof first and
    // says nothing).
    if (n == 0) {
        // The exchange returns the former value: 0 means that no stop came first, so the peer
        // closed.
        if (!mEof.exchange(1)) kAcceptLog.log("Connection closed by the peer", fd);
        return -1;
    }
    return n;
}

int TcpClientConnection::write(const std::vector<std::uint8_t>& bytes) {
    std::lock_guard<std::mutex> lock(mWriteMutex);
    return tcp::WriteLogged(mSocket.load(), bytes, kConnectionLog, "Socket id not set");
}

void TcpClientConnection::stopDown() {
    std::lock_guard<std::mutex> lock(mWriteMutex);  // no write is using it any more
    const int fd = mSocket.exchange(-1);
    if (fd > 0 && !tcp::CloseSocket(fd)) kConnectionLog.log("stopDown::closesocket Failed");
}

void TcpClientConnection::stop() {
    {
        // The lock is released before the wait below, because the reader takes the same mutex in
        // stopDown to close the socket; holding it here would deadlock.
        std::lock_guard<std::mutex> lock(mWriteMutex);
        mEof.exchange(1);
        const int fd = mSocket.load();
        if (fd > 0) ::shutdown(fd, SHUT_RDWR);  // the reader wakes and closes
    }
    plix::ThreadLoop* reader = loop(false);
    if (reader != nullptr && reader->isStarted()) reader->stop(true);
    // Closes the socket of a slot that was given one but never started; when the reader has closed
    // it already, this does nothing.
    stopDown();
}

}  // namespace vz::odi

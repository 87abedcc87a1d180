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

constexpr auto kRetryPause = std::chrono::milliseconds(10);
constexpr long kFirstMessageTimeoutMs = 500;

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

int TcpServerExt::start(const char* host, int port) {
    startUp();
    std::uint32_t address = 0;
    if (!tcp::LoopbackAddress(host, address)) {
        kServerLog.log("Listening on loopback only, not on", host ? host : "(null)");
        tcp::LoopbackAddress(nullptr, address);
    }
    {
        std::lock_guard<std::mutex> lock(mStateMutex);
        mStopServer.exchange(0);
        mStopAccept.exchange(0);
    }
    mLoop.start();
    mLoop.post([this, address, port] {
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
    auto fail = [fd](const char* text) {
        kAcceptLog.log(text, errno);
        tcp::CloseSocket(fd);
        return false;
    };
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
        std::this_thread::sleep_for(kRetryPause);
        if (mStopServer.load()) return;
    }
    const int listenFd = mListenFd.load();
    while (!mStopAccept.load()) {
        sockaddr_in peer{};
        socklen_t len = sizeof peer;
        const int fd = ::accept4(listenFd, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_CLOEXEC);
        kAcceptLog.log("Accept Returned Value", "socket", "Error", listenFd, fd < 0 ? errno : 0);
        if (fd <= 0) {
            if (mStopAccept.load()) break;
            kAcceptLog.log("TcpServer Accept Failed");
            std::this_thread::sleep_for(kRetryPause);
            continue;
        }
        if (peer.sin_family != AF_INET || (ntohl(peer.sin_addr.s_addr) >> 24) != 127) {
            kAcceptLog.log("Refusing a peer beyond loopback");
            tcp::CloseSocket(fd);
            continue;
        }
        {
            std::lock_guard<std::mutex> lock(mStateMutex);
            mConnFd.store(fd);
            if (mStopAccept.load()) ::shutdown(fd, SHUT_RDWR);
        }
        std::vector<std::uint8_t> message;
        if (read(message) > 0 && mNotifier) {
            mNotifier->onClientMessage(std::move(message), fd);
        } else if (mNotifier == nullptr) {
            stopDown();
        }
        mConnFd.store(-1);
    }
    const int closing = mListenFd.exchange(-1);
    if (closing > 0 && !tcp::CloseSocket(closing)) kServerLog.log("stop::closesocket Failed");
}

int TcpServerExt::read(std::vector<std::uint8_t>& buffer) {
    const int fd = mConnFd.load();
    if (fd <= 0) {
        kServerLog.log("mConnFd failed");
        return -1;
    }
    if (!SetReceiveTimeout(fd, kFirstMessageTimeoutMs)) {
        kServerLog.log("setsockopt Failed");
        stopDown();
        return -1;
    }
    const int n = tcp::ReceiveOnce(fd, buffer);
    if (n > 0) {
        if (!SetReceiveTimeout(fd, 0)) kServerLog.log("Error resetting the setsockopt SO_RCVTIMEO");
        return n;
    }
    kServerLog.log("Read Failed Errno: ", n == 0 ? 0 : errno);
    kServerLog.log("Closing mconnFd");
    stopDown();
    return -1;
}

int TcpServerExt::write(const std::vector<std::uint8_t>& bytes) {
    return tcp::WriteLogged(mConnFd.load(), bytes, kServerLog, "mConnFd Failed");
}

void TcpServerExt::stop() {
    {
        std::lock_guard<std::mutex> lock(mStateMutex);
        mStopAccept.exchange(1);
        mStopServer.exchange(1);
        // Wakes a blocked accept or first-message read; the server thread closes.
        const int listenFd = mListenFd.load();
        if (listenFd > 0) ::shutdown(listenFd, SHUT_RDWR);
        const int connFd = mConnFd.load();
        if (connFd > 0) ::shutdown(connFd, SHUT_RDWR);
    }
    if (mLoop.isStarted()) mLoop.stop(true);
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

void TcpClientConnection::setName(const char* name) { mLoop.setName(name ? name : ""); }

void TcpClientConnection::start() {
    mEof.exchange(0);
    if (!mLoop.isStarted()) mLoop.start();
    mLoop.post([this] { readerLoop(); });
}

void TcpClientConnection::readerLoop() {
    for (;;) {
        if (mEof.load()) {
            stopDown();
            return;
        }
        std::vector<std::uint8_t> buffer;
        if (read(buffer) > 0) {
            if (ReceiveCallback callback = mRecvCallback.load()) {
                callback(buffer, mContext.load());
            } else {
                kConnectionLog.log("RecvCallback function is null with Socket ID: ", mSocket.load(),
                                   plix::ThreadUtil::currentThreadId());
            }
        }
    }
}

int TcpClientConnection::read(std::vector<std::uint8_t>& buffer) {
    const int fd = mSocket.load();
    if (fd <= 0) {
        mEof.exchange(1);
        kAcceptLog.log("mConnFd Failed");
        return -1;
    }
    const int n = tcp::ReceiveOnce(fd, buffer);
    if (n <= 0) {
        mEof.exchange(1);
        kAcceptLog.log("Read Failed Errno: ", n == 0 ? 0 : errno);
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
        std::lock_guard<std::mutex> lock(mWriteMutex);
        const int fd = mSocket.load();
        if (fd > 0) ::shutdown(fd, SHUT_RDWR);  // the reader wakes and closes
    }
    if (mLoop.isStarted()) mLoop.stop(true);
    stopDown();
}

}  // namespace vz::odi

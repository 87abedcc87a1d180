/*
 * Moves TLV bytes over blocking loopback sockets, with free helpers that the server side uses as
 * well. A client calls createSocket, then connect, then read and write; mSocket holds the
 * descriptor, and whoever exchanges it for -1 is the one to close it. Writers share mWriteMutex
 * with close, while a read takes no lock and is woken by a shutdown of the socket.
 */
#include "vehicle/link/tcp_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "app/log.h"

namespace vz::odi {

namespace tcp {

bool SendAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; without it SIGPIPE
        // would end the process by default.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

int ReceiveOnce(int fd, std::vector<std::uint8_t>& buffer) {
    std::uint8_t chunk[kMaxRead];
    ssize_t n;
    do {
        n = ::recv(fd, chunk, sizeof chunk, 0);
    } while (n < 0 && errno == EINTR);
    // On a close or an error the buffer keeps what it held, so a partial record from earlier
    // receives is not disturbed.
    if (n > 0) buffer.insert(buffer.end(), chunk, chunk + n);
    return n < 0 ? -1 : static_cast<int>(n);
}

bool LoopbackAddress(const char* host, std::uint32_t& networkOrder) {
    in_addr addr{};
    if (!host) {
        addr.s_addr = htonl(INADDR_LOOPBACK);
    } else if (::inet_pton(AF_INET, host, &addr) != 1) {
        return false;
    }
    if ((ntohl(addr.s_addr) >> 24) != 127) return false;
    networkOrder = addr.s_addr;
    return true;
}

int WriteLogged(int fd, const std::vector<std::uint8_t>& bytes, const plix::Logger& log, const char* noSocket) {
    if (fd <= 0) {
        log.log(noSocket);
        return -1;
    }
    if (!SendAll(fd, bytes)) {
        log.log("Write Failed Errno: ", errno);
        return -1;
    }
    log.log("Write Success");
    return 0;
}

bool CloseSocket(int fd) { return fd > 0 && ::close(fd) == 0; }

// The length byte counts the payload only, hence the 2 added for type and length. For 01 02 AA BB
// 05 03 CC the first record takes 4 bytes; the second needs 5 but has 3, so the result is 4.
std::size_t WholeRecordsSize(const std::vector<std::uint8_t>& buffer) {
    std::size_t whole = 0;
    while (buffer.size() - whole >= 2 && buffer[whole + 1] + 2u <= buffer.size() - whole) whole += buffer[whole + 1] + 2u;
    return whole;
}

}  // namespace tcp

namespace {
const plix::Logger kLog("TcpClient");
}

TcpClient::~TcpClient() {
    const int fd = mSocket.exchange(-1);
    if (fd > 0 && !tcp::CloseSocket(fd)) kLog.log("closesocket Failed");
}

bool TcpClient::startUp() { return true; }
void TcpClient::stopDown() {}

bool TcpClient::createSocket() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const int old = mSocket.exchange(fd);
    if (old > 0) tcp::CloseSocket(old);  // never leak the previous one
    if (!mQuiet.load()) kLog.log("Socket is created", fd);
    return true;
}

int TcpClient::connect(const char* host, int port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    if (!tcp::LoopbackAddress(host, addr.sin_addr.s_addr)) {
        kLog.log("Refusing a connection beyond loopback", host ? host : "(null)");
        return -1;
    }
    const int fd = mSocket.load();
    if (fd <= 0) return -1;
    int result;
    do {
        result = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : -1;
}

int TcpClient::read(std::vector<std::uint8_t>& buffer) {
    const int fd = mSocket.load();
    if (fd <= 0) {
        kLog.log("ListenFd Failed");
        return -1;
    }
    const int n = tcp::ReceiveOnce(fd, buffer);
    if (n < 0) {
        if (!mQuiet.load()) kLog.log("Read Failed Errno: ", errno);
        return -1;
    }
    // The peer closed the connection: no failure of the read.
    if (n == 0) {
        if (!mQuiet.load()) kLog.log("Connection closed by the peer", fd);
        return -1;
    }
    return n;
}

int TcpClient::write(const std::vector<std::uint8_t>& bytes) {
    // Held until the last byte is out, so partial sends of two threads cannot mix their records.
    std::lock_guard<std::mutex> lock(mWriteMutex);
    if (mQuiet.load()) {
        const int fd = mSocket.load();
        return fd > 0 && tcp::SendAll(fd, bytes) ? 0 : -1;
    }
    return tcp::WriteLogged(mSocket.load(), bytes, kLog, "ListenFd Failed");
}

bool TcpClient::close() {
    int fd;
    {
        std::lock_guard<std::mutex> lock(mWriteMutex);  // no write is using it any more
        fd = mSocket.exchange(-1);
    }
    if (fd <= 0) return false;
    ::shutdown(fd, SHUT_RDWR);
    return tcp::CloseSocket(fd);
}

// Takes no lock, so it also works while a write is blocked in send holding mWriteMutex. mSocket
// keeps its value until close releases the descriptor.
void TcpClient::shutdownSocket() {
    const int fd = mSocket.load();
    if (fd > 0) ::shutdown(fd, SHUT_RDWR);
}

}  // namespace vz::odi

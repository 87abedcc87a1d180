#pragma once
// A bare loopback TCP listener for link tests: each accepted connection is
// handed to a handler on the listener's thread, which closes it afterwards.
// The kernel stamps what arrives (ReadStampedBytes), so a test can time the
// other side by when its bytes came, however late this thread reads them.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace talvo::test {

class RawPeer {
public:
    // Listens on `atPort`, or on a free port when 0.
    explicit RawPeer(std::function<void(int fd)> handler, std::uint16_t atPort = 0) : mHandler(std::move(handler)) {
        mListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int reuse = 1;
        ::setsockopt(mListen, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        const int stamp = 1;  // inherited by every accepted connection
        ::setsockopt(mListen, SOL_SOCKET, SO_TIMESTAMPNS, &stamp, sizeof stamp);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(atPort);
        ::bind(mListen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(mListen, 16);
        socklen_t len = sizeof addr;
        ::getsockname(mListen, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        mThread = std::thread([this] {
            for (;;) {
                const int fd = ::accept4(mListen, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd < 0) return;
                mHandler(fd);
                ::close(fd);
            }
        });
    }
    ~RawPeer() {
        ::shutdown(mListen, SHUT_RDWR);
        mThread.join();
        ::close(mListen);
    }

    // Reads until `count` bytes are in (or the peer closes).
    static std::vector<std::uint8_t> ReadBytes(int fd, std::size_t count) {
        std::vector<std::uint8_t> out(count);
        std::size_t got = 0;
        while (got < count) {
            const ssize_t n = ::recv(fd, out.data() + got, count - got, 0);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        out.resize(got);
        return out;
    }
    // As ReadBytes, and `arrived` is when the kernel took in the first of them
    // (the system clock); unset when nothing came.
    static std::vector<std::uint8_t> ReadStampedBytes(int fd, std::size_t count,
                                                      std::chrono::nanoseconds& arrived) {
        arrived = std::chrono::nanoseconds::zero();
        std::vector<std::uint8_t> out(count);
        std::size_t got = 0;
        while (got < count) {
            iovec part{out.data() + got, count - got};
            alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
            msghdr message{};
            message.msg_iov = &part;
            message.msg_iovlen = 1;
            message.msg_control = control;
            message.msg_controllen = sizeof control;
            const ssize_t n = ::recvmsg(fd, &message, 0);
            if (n <= 0) break;
            if (got == 0) {
                for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c)) {
                    if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
                        timespec at{};
                        std::memcpy(&at, CMSG_DATA(c), sizeof at);
                        arrived = std::chrono::seconds(at.tv_sec) + std::chrono::nanoseconds(at.tv_nsec);
                    }
                }
            }
            got += static_cast<std::size_t>(n);
        }
        out.resize(got);
        return out;
    }
    static void Send(int fd, const std::vector<std::uint8_t>& bytes) {
        ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }

    int port = 0;

private:
    std::function<void(int)> mHandler;
    int mListen = -1;
    std::thread mThread;
};

}  // namespace talvo::test

#pragma once
// A bare loopback TCP listener for link tests: each accepted connection is
// handed to a handler on the listener's thread, which closes it afterwards.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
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

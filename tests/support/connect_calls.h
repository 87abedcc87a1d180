#pragma once
// Counts the connection attempts that this process makes to one loopback TCP
// port, whoever makes them (the code under test or Qt's sockets): the test
// program's own socket() and connect() stand in front of the C library's,
// note each socket that connects to the watched port, and pass the call on.
// An attempt is a socket connecting: further connect() calls on the same
// socket (a non-blocking one asked again for its outcome) are not counted.
//
// Include this header in one source file of a test program only: it defines
// the program's socket() and connect().

#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <mutex>
#include <set>

namespace talvo::test {

class ConnectCalls {
public:
    // Counts from now the attempts to `port` (0: none).
    static void watch(std::uint16_t port) {
        std::lock_guard<std::mutex> lock(state().mutex);
        state().port = port;
        state().attempted.clear();
        state().attempts = 0;
    }
    // Attempts to the watched port since watch().
    static int attempts() {
        std::lock_guard<std::mutex> lock(state().mutex);
        return state().attempts;
    }

    // Called by the program's socket(): the number is a new socket's.
    static void created(int fd) {
        std::lock_guard<std::mutex> lock(state().mutex);
        state().attempted.erase(fd);
    }
    // Called by the program's connect().
    static void connecting(int fd, const sockaddr* address) {
        if (address == nullptr || address->sa_family != AF_INET) return;
        const std::uint16_t port = ntohs(reinterpret_cast<const sockaddr_in*>(address)->sin_port);
        std::lock_guard<std::mutex> lock(state().mutex);
        if (state().port == 0 || port != state().port) return;
        if (state().attempted.insert(fd).second) ++state().attempts;
    }

private:
    struct State {
        std::mutex mutex;
        std::uint16_t port = 0;
        std::set<int> attempted;  // sockets that connected to the port
        int attempts = 0;
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace talvo::test

extern "C" int socket(int domain, int type, int protocol) __THROW {
    using Socket = int (*)(int, int, int);
    static const Socket next = reinterpret_cast<Socket>(::dlsym(RTLD_NEXT, "socket"));
    const int fd = next(domain, type, protocol);
    if (fd >= 0) talvo::test::ConnectCalls::created(fd);
    return fd;
}

extern "C" int connect(int fd, const sockaddr* address, socklen_t size) {
    using Connect = int (*)(int, const sockaddr*, socklen_t);
    static const Connect next = reinterpret_cast<Connect>(::dlsym(RTLD_NEXT, "connect"));
    talvo::test::ConnectCalls::connecting(fd, address);
    return next(fd, address, size);
}

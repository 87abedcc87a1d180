#pragma once
// Local TCP sockets carrying TLV records (see msg_serializer.h).
//
// TcpClient: a blocking client socket. Connections go to the loopback address
// only: a null host means 127.0.0.1 and any other address is refused.
// A socket value of 0 or below means no socket.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace plix {
class Logger;
}

namespace vz::odi {

namespace tcp {

constexpr std::size_t kMaxRead = 65535;

// Sends every byte (partial sends are continued); false on failure.
bool SendAll(int fd, const std::vector<std::uint8_t>& bytes);
// One receive of at most kMaxRead bytes appended to `buffer`; the count, or
// 0 for a closed peer, or -1 for an error.
int ReceiveOnce(int fd, std::vector<std::uint8_t>& buffer);
// The IPv4 address of `host` (null: 127.0.0.1) when it is a loopback
// address; false otherwise.
bool LoopbackAddress(const char* host, std::uint32_t& networkOrder);
// SendAll with the links' log lines: `noSocket` for no socket, then "Write
// Failed Errno: " or "Write Success". 0 once sent, -1 otherwise.
int WriteLogged(int fd, const std::vector<std::uint8_t>& bytes, const plix::Logger& log, const char* noSocket);
// Closes `fd`; false when the close failed.
bool CloseSocket(int fd);
// The number of bytes at the start of `buffer` that make whole TLV records
// (type, length, payload); 0 while the first record is still incomplete. A
// reader keeps the rest for the next receive, so a record split across
// segments is parsed once it is complete. A record is at most 257 bytes, so
// what a reader keeps is bounded.
std::size_t WholeRecordsSize(const std::vector<std::uint8_t>& buffer);

}  // namespace tcp

class TcpClient {
public:
    TcpClient() = default;
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    // Start and release of the platform socket layer (nothing to do on POSIX).
    static bool startUp();
    static void stopDown();

    bool createSocket();
    // 0 once connected; -1 for a host beyond loopback or a failed connect.
    int connect(const char* host, int port);
    // One blocking receive appended to `buffer`; the count, or -1 when the
    // peer closed or the receive failed.
    int read(std::vector<std::uint8_t>& buffer);
    // 0 once every byte is sent; -1 otherwise. Safe from several threads.
    int write(const std::vector<std::uint8_t>& bytes);
    // Closes the socket (a blocked read returns); true when it was open and
    // the close succeeded. Safe from any thread and twice.
    bool close();
    // Ends a blocked read without closing (the reader closes afterwards).
    void shutdownSocket();

    int socket() const { return mSocket.load(); }

    // Leaves out the routine lines ("Socket is created", "Write Success") and
    // the failure lines of reads and writes: for a caller that logs a
    // repeating failure itself.
    void setQuiet(bool quiet) { mQuiet.store(quiet); }

private:
    std::atomic<int> mSocket{-1};
    std::atomic<bool> mQuiet{false};
    std::mutex mWriteMutex;
};

}  // namespace vz::odi

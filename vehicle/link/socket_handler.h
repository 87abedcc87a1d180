#pragma once
// The two sockets of the vehicle-data link: UDP datagrams to a loopback port
// (21000), one packet each, and a TCP client to a loopback port (20001) on
// which each packet follows one length byte. Every complete packet goes to
// process_vdata_packet. Nothing is ever sent.
//
// The TCP client tries to connect 1000 ms after start and 1000 ms after every
// lost connection or failed attempt, until it is connected. Each firing of
// that timer is one attempt: the handler makes the connection itself and
// hands the connected socket to the TCP client (QTcpSocket's own connect
// tries every address twice, a second attempt after each refusal, one event
// pass later). A loopback port answers within the connect call, so a refusal
// is known at once; an answer still pending is waited for on the socket.
// The first failure of an outage is logged once (before any connection, a
// port nobody listens on is said plainly to be the UDP-only link of the
// desktop's stand-in). Packet assembly on the TCP stream carries over from
// one read to the next and across reconnections.
//
// The handler lives on the thread that built it (the main thread); its
// sockets are made by start(), so nothing of the network stack exists before
// the Qt application does. stop() may be called from any thread.

#include <QObject>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/repeat_log.h"
#include "vehicle/link/vdata_packet.h"

class QSocketNotifier;
class QTcpSocket;
class QUdpSocket;
class QTimerEvent;

class SocketHandler : public QObject {
    Q_OBJECT

public:
    static constexpr std::uint16_t kUdpPort = 21000;
    static constexpr std::uint16_t kTcpPort = 20001;
    static constexpr int kReconnectMs = 1000;

    explicit SocketHandler(QObject* parent = nullptr);
    ~SocketHandler() override;

    // Binds the UDP socket to the loopback port (0 picks a free one), wires
    // both sockets and arms the connect timer. A bind that fails (the port is
    // taken) is tried again every second until it succeeds; the failure is
    // logged once, then at most once a minute with a count. A second call keeps what is
    // bound and connected and arms the timer again when not connected.
    void start(std::uint16_t udpPort);

    // Port and retry interval of the TCP client; set before start.
    void setTcpPort(std::uint16_t port) { mTcpPort = port; }
    void setReconnectIntervalMs(int ms) { mReconnectMs = ms; }
    void setBindRetryIntervalMs(int ms) { mBindRetryMs = ms; }

    // The bound UDP port, 0 when not bound.
    std::uint16_t udpPort() const;
    // True while the TCP client is connected (readable from any thread).
    bool tcpConnected() const { return mTcpConnected.load(); }

    // Ends the connection attempts until the next start; the sockets stay
    // open. Safe from any thread, at any moment, and twice.
    void stop();

    // Closes and deletes both sockets (at application exit, on the handler's thread).
    void release();

public slots:
    void stopConnecting();
    void startConnecting();
    void readUdp();
    void readTcp();
    void processMsg(std::vector<uint8_t>& bytes);

protected:
    void timerEvent(QTimerEvent* event) override;

private slots:
    void onTcpConnected();
    void onTcpError();

private:
    // One connection attempt to the TCP port; its outcome is handled now
    // when it is known, or once the socket turns writable.
    void startAttempt();
    // Looks whether the pending attempt on `fd` has an outcome (without
    // waiting); handles it and answers true when it has.
    bool finishAttempt(int fd);
    // Ends a pending attempt, closing its socket.
    void cancelAttempt();
    void attemptFailed(int error);
    // The first failure of an outage is logged; the timer is armed again.
    void noteFailure(bool refused, const std::string& reason);
    void armTimer();
    void disarmTimer();
    // One bind of the UDP socket; on failure the retry timer is armed.
    void bindUdp();
    void disarmBindTimer();

    int reconnectTimerId = -1;
    int bindTimerId = -1;
    int mAttemptFd = -1;  // the socket of a pending attempt, -1 when none
    std::unique_ptr<QSocketNotifier> mAttemptWritable;
    std::uint16_t mUdpPort = kUdpPort;
    int mBindRetryMs = 1000;
    plix::RepeatLog mBindFailures;
    std::unique_ptr<QUdpSocket> udpSocket;
    std::unique_ptr<QTcpSocket> tcpSocket;
    TcpPacketAssembler tcpPackets;

    std::uint16_t mTcpPort = kTcpPort;
    int mReconnectMs = kReconnectMs;
    bool mFailureLogged = false;
    bool mWasConnected = false;  // a refused attempt after a connection is a lost service
    std::atomic<bool> mStopped{false};
    std::atomic<bool> mTcpConnected{false};
};

// The process-wide handler, built before main.
SocketHandler& GetSocketHandler();

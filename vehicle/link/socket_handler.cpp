/*
 * Receives vehicle data from a UDP socket and a TCP client and passes each packet through Dispatch
 * to the decoder. start() makes the sockets and arms the connect timer; the timer event runs
 * startAttempt, and finishAttempt turns a known outcome into onTcpConnected or noteFailure, which
 * arms the timer again. A lost connection re-enters that circle through startConnecting. Sockets,
 * timers and the pending attempt belong to the handler's thread, so stop() from another thread
 * sets its atomic flag at once and leaves killing the timers to a queued call.
 */
#include "vehicle/link/socket_handler.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QThread>
#include <QTimerEvent>
#include <QUdpSocket>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

#include "app/log.h"
#include "vehicle/link/signal_decoder.h"

namespace {

const plix::Logger kLog("SocketHandler");

// Must stay below kLog: objects of one source file are built in the order of their definitions,
// and the handler's constructor passes kLog to mBindFailures.
SocketHandler gSocketHandler;

std::uint16_t Cut16(qint64 size) { return static_cast<std::uint16_t>(size & 0xFFFF); }

template <typename Body>
void Guarded(const char* slot, Body body) {
    try {
        body();
    } catch (const std::exception& e) {
        kLog.log(std::string("Exception: ") + e.what(), slot);
    } catch (...) {
        kLog.log("Exception: unknown", slot);
    }
}

// Hands one packet to the decoder; an exception thrown by a callback ends
// that packet only.
void Dispatch(const char* slot, const std::uint8_t* data, std::size_t size) {
    Guarded(slot, [&] { process_vdata_packet(data, Cut16(static_cast<qint64>(size))); });
}

}  // namespace

SocketHandler& GetSocketHandler() { return gSocketHandler; }

SocketHandler::SocketHandler(QObject* parent)
    : QObject(parent), mBindFailures(kLog, std::chrono::minutes(1)) {}

SocketHandler::~SocketHandler() { release(); }

void SocketHandler::start(std::uint16_t udpPort) {
    // Cleared first, because bindUdp and the connect timer's event start nothing while it is set.
    mStopped = false;
    if (!udpSocket) {
        udpSocket = std::make_unique<QUdpSocket>();
        tcpSocket = std::make_unique<QTcpSocket>();
        connect(udpSocket.get(), &QUdpSocket::readyRead, this, &SocketHandler::readUdp);
        connect(tcpSocket.get(), &QTcpSocket::readyRead, this, &SocketHandler::readTcp);
        connect(tcpSocket.get(), &QTcpSocket::disconnected, this, &SocketHandler::startConnecting);
        connect(tcpSocket.get(), &QTcpSocket::errorOccurred, this, &SocketHandler::onTcpError);
    }
    mUdpPort = udpPort;
    // A socket that is already bound keeps its port even when udpPort differs; the new number then
    // counts only for a later bind.
    if (udpSocket->state() != QAbstractSocket::BoundState) bindUdp();
    if (tcpSocket->state() != QAbstractSocket::ConnectedState) armTimer();
}

std::uint16_t SocketHandler::udpPort() const {
    return udpSocket && udpSocket->state() == QAbstractSocket::BoundState ? udpSocket->localPort() : 0;
}

void SocketHandler::bindUdp() {
    disarmBindTimer();
    if (!udpSocket || mStopped) return;
    if (udpSocket->bind(QHostAddress(QHostAddress::LocalHost), mUdpPort)) {
        if (mBindFailures.occurrences() > 0) kLog.log("UDP bound", mUdpPort);
        mBindFailures.reset();
        return;
    }
    mBindFailures.log("UDP bind failed", mUdpPort, udpSocket->errorString().toStdString());
    bindTimerId = startTimer(mBindRetryMs, Qt::CoarseTimer);
}

void SocketHandler::disarmBindTimer() {
    if (bindTimerId != -1) {
        killTimer(bindTimerId);
        bindTimerId = -1;
    }
}

void SocketHandler::release() {
    disarmTimer();
    disarmBindTimer();
    cancelAttempt();
    mTcpConnected = false;
    if (tcpSocket) {
        // The signals are cut before abort(), which would otherwise emit disconnected() and let
        // startConnecting arm a timer during the teardown.
        tcpSocket->disconnect(this);
        tcpSocket->abort();
    }
    if (udpSocket) udpSocket->disconnect(this);
    tcpSocket.reset();
    udpSocket.reset();
}

void SocketHandler::armTimer() {
    // Killing the old timer first means that at most one runs, and that a second call starts the
    // full interval again.
    disarmTimer();
    reconnectTimerId = startTimer(mReconnectMs, Qt::CoarseTimer);
}

void SocketHandler::disarmTimer() {
    if (reconnectTimerId != -1) {
        killTimer(reconnectTimerId);
        reconnectTimerId = -1;
    }
}

void SocketHandler::startConnecting() {
    mTcpConnected = false;
    if (!mStopped) armTimer();
}

void SocketHandler::stopConnecting() { disarmTimer(); }

void SocketHandler::stop() {
    // Set before anything else, so a timer event that fires before the queued call has run starts
    // nothing.
    mStopped = true;
    if (QThread::currentThread() == thread()) {
        disarmTimer();
        disarmBindTimer();
        return;
    }
    // Timers belong to the handler's thread; no attempt starts meanwhile.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A start() made after stop() but before this call runs has cleared the flag, and the
            // timers it armed must survive.
            if (!mStopped) return;
            disarmTimer();
            disarmBindTimer();
        },
        Qt::QueuedConnection);
}

void SocketHandler::timerEvent(QTimerEvent* event) {
    if (event->timerId() == bindTimerId) bindUdp();
    if (event->timerId() == reconnectTimerId) {
        // QObject timers repeat, so the timer is killed here to make each arming one attempt; the
        // next arming comes from noteFailure or a lost connection.
        disarmTimer();
        if (!mStopped && tcpSocket && tcpSocket->state() == QAbstractSocket::UnconnectedState && mAttemptFd < 0)
            startAttempt();
    }
    QObject::timerEvent(event);
}

void SocketHandler::onTcpConnected() {
    // finishAttempt calls this directly, since no connected() signal is wired. Clearing
    // mFailureLogged lets the next outage log its first failure, while mWasConnected stays set, so
    // a later refusal is logged as a failed connection.
    stopConnecting();
    mFailureLogged = false;
    mWasConnected = true;
    mTcpConnected = true;
    kLog.log("Connected to the vehicle data", mTcpPort);
}

void SocketHandler::onTcpError() {
    if (!tcpSocket || tcpSocket->state() == QAbstractSocket::ConnectedState) return;
    // A lost connection also emits disconnected(); arming twice keeps one timer.
    noteFailure(tcpSocket->error() == QAbstractSocket::ConnectionRefusedError, tcpSocket->errorString().toStdString());
}

void SocketHandler::noteFailure(bool refused, const std::string& reason) {
    if (!mFailureLogged) {
        mFailureLogged = true;
        // Nobody listening is the desktop's normal state: the vehicle-data
        // stand-in takes the TCP link only when asked to.
        if (refused && !mWasConnected)
            kLog.log("No vehicle data service listens on TCP port " + std::to_string(mTcpPort) +
                     " (tools/vdata_send.py --tcp listens there): the UDP link alone, the TCP one tried every " +
                     std::to_string(mReconnectMs) + " ms");
        else
            kLog.log("Vehicle data TCP connection failed, retrying", mTcpPort, reason);
    }
    if (!mStopped) armTimer();
}

void SocketHandler::startAttempt() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        attemptFailed(errno);
        return;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(mTcpPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS) {
        // Saved because close() may overwrite errno.
        const int error = errno;
        ::close(fd);
        attemptFailed(error);
        return;
    }
    // A connect that succeeded at once takes this path too: the socket is already writable and its
    // error is 0.
    if (finishAttempt(fd)) return;
    // Still pending (a listener whose queue is full): its outcome comes
    // when the socket turns writable.
    mAttemptFd = fd;
    mAttemptWritable = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
    connect(mAttemptWritable.get(), &QSocketNotifier::activated, this, [this] {
        // The notifier would fire again for as long as the socket stays writable. finishAttempt
        // takes over the descriptor, so mAttemptFd is emptied meanwhile and gets it back only when
        // there is no outcome yet.
        mAttemptWritable->setEnabled(false);
        const int pending = mAttemptFd;
        mAttemptFd = -1;
        if (finishAttempt(pending)) {
            // Deleted later, because this code runs inside the notifier's own signal.
            mAttemptWritable.release()->deleteLater();
            return;
        }
        mAttemptFd = pending;
        mAttemptWritable->setEnabled(true);
    });
}

bool SocketHandler::finishAttempt(int fd) {
    pollfd watched{fd, POLLOUT, 0};
    int ready;
    do {
        ready = ::poll(&watched, 1, 0);
    } while (ready < 0 && errno == EINTR);
    if (ready == 0) return false;
    int error = 0;
    socklen_t size = sizeof error;
    // Waking up does not mean connected: a refused attempt also ends the poll, and SO_ERROR tells
    // the two apart, ECONNREFUSED against 0. When poll itself failed, getsockopt is skipped and
    // errno is still the one from poll.
    if (ready < 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
    if (error != 0) {
        ::close(fd);
        attemptFailed(error);
        return true;
    }
    if (!tcpSocket || !tcpSocket->setSocketDescriptor(fd, QAbstractSocket::ConnectedState, QIODevice::ReadWrite)) {
        const std::string reason = tcpSocket ? tcpSocket->errorString().toStdString() : std::string("no socket");
        ::close(fd);
        noteFailure(false, reason);
        return true;
    }
    onTcpConnected();
    return true;
}

void SocketHandler::cancelAttempt() {
    if (mAttemptFd < 0) return;
    // The notifier goes before the descriptor it watches; closing first would leave it watching a
    // number the system may give out again.
    mAttemptWritable.reset();
    ::close(mAttemptFd);
    mAttemptFd = -1;
}

void SocketHandler::attemptFailed(int error) {
    noteFailure(error == ECONNREFUSED, std::strerror(error));
}

void SocketHandler::readUdp() {
    Guarded("readUdp", [this] {
        std::vector<std::uint8_t> buffer;
        // Drains every waiting datagram, since readyRead does not come again while one is left
        // unread. Dispatch catches a callback's exception itself, so the loop goes on with the
        // next datagram; the outer guard covers the rest, such as a failed allocation.
        while (udpSocket && udpSocket->hasPendingDatagrams()) {
            const qint64 size = udpSocket->pendingDatagramSize();
            buffer.assign(size > 0 ? static_cast<std::size_t>(size) : 0, 0);
            const qint64 read = udpSocket->readDatagram(reinterpret_cast<char*>(buffer.data()),
                                                        static_cast<qint64>(buffer.size()));
            if (read < 0) break;
            Dispatch("readUdp", buffer.data(), buffer.size());
        }
    });
}

void SocketHandler::readTcp() {
    Guarded("readTcp", [this] {
        if (!tcpSocket) return;
        const QByteArray bytes = tcpSocket->readAll();
        // The guard sits inside the lambda, so a callback's exception does not unwind through
        // feed() and cut short the packets that follow in the same read.
        tcpPackets.feed(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()),
                        [](const std::uint8_t* packet, std::size_t size) { Dispatch("readTcp", packet, size); });
    });
}

void SocketHandler::processMsg(std::vector<uint8_t>& bytes) {
    Dispatch("processMsg", bytes.data(), bytes.size());
}

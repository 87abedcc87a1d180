#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUdpSocket>
#include <memory>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "link_test_util.h"
#include "support/connect_calls.h"
#include "support/log_capture.h"
#include "vehicle/link/socket_handler.h"
#include "vehicle/link/vdata_client.h"

namespace {

using namespace vz::inc::vdata;
using talvo::test::FrameCarrying;
using talvo::test::FrameListPacket;
using talvo::test::TestSignal;
using talvo::test::PumpUntil;


QByteArray AsQBytes(const std::vector<std::uint8_t>& v) {
    return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<int>(v.size()));
}

// A packet whose one value of the motion signal is `raw`.
std::vector<std::uint8_t> MotionPacket(std::uint64_t raw) { return FrameListPacket({FrameCarrying(TestSignal(), raw)}); }

class VDataSockets : public ::testing::Test {
protected:
    void SetUp() override {
        talvo::test::EnsureQtApplication();
        InstallVDataClient();
        ASSERT_EQ(register_signal_callback({TestSignal()},
                                           [this](const signal_value& v) {
                                               EXPECT_EQ(QThread::currentThread(), qApp->thread());
                                               values.push_back(v.asUInt32());
                                               return kVDataOk;
                                           }),
                  kVDataOk);
        handler = std::make_unique<SocketHandler>();
        handler->setReconnectIntervalMs(10);
    }

    void TearDown() override {
        handler.reset();
        cleanup_vdata();
    }

    // Starts the handler with its TCP client aimed at a fresh local server.
    void startWithServer() {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        handler->setTcpPort(server.serverPort());
        handler->start(0);
        ASSERT_TRUE(PumpUntil([&] { return server.hasPendingConnections(); }));
        peer = server.nextPendingConnection();
        ASSERT_TRUE(PumpUntil([&] { return handler->tcpConnected(); }));
    }

    void writeTcp(const QByteArray& bytes) {
        peer->write(bytes);
        ASSERT_TRUE(peer->waitForBytesWritten(5000));
    }

    std::unique_ptr<SocketHandler> handler;
    QTcpServer server;
    QTcpSocket* peer = nullptr;
    std::vector<std::uint32_t> values;
};

TEST_F(VDataSockets, UdpDatagramsAreDecodedOnTheMainThread) {
    handler->setTcpPort(1);  // nobody listens there
    handler->start(0);
    ASSERT_NE(handler->udpPort(), 0);
    QUdpSocket sender;
    for (std::uint64_t raw : {1, 2, 3})
        sender.writeDatagram(AsQBytes(MotionPacket(raw)), QHostAddress::LocalHost, handler->udpPort());
    ASSERT_TRUE(PumpUntil([&] { return values.size() == 3; }));
    EXPECT_EQ(values, (std::vector<std::uint32_t>{1, 2, 3}));
}

TEST_F(VDataSockets, TcpStreamIsSplitAtLengthBytes) {
    startWithServer();
    const QByteArray one = AsQBytes(MotionPacket(1));
    const QByteArray two = AsQBytes(MotionPacket(2));
    const QByteArray three = AsQBytes(MotionPacket(3));
    auto framed = [](const QByteArray& p) { return QByteArray(1, static_cast<char>(p.size())) + p; };

    // Two packets and an empty one in one write.
    writeTcp(framed(one) + QByteArray(1, '\0') + framed(two));
    ASSERT_TRUE(PumpUntil([&] { return values.size() == 2; }));

    // A packet split over two writes arrives once, with its last byte.
    const QByteArray split = framed(three);
    writeTcp(split.left(4));
    PumpUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(values.size(), 2u);
    writeTcp(split.mid(4));
    ASSERT_TRUE(PumpUntil([&] { return values.size() == 3; }));
    EXPECT_EQ(values, (std::vector<std::uint32_t>{1, 2, 3}));
}

TEST_F(VDataSockets, ReconnectsAndKeepsAPartialPacket) {
    startWithServer();
    const QByteArray packet = AsQBytes(MotionPacket(6));
    const QByteArray framed = QByteArray(1, static_cast<char>(packet.size())) + packet;

    writeTcp(framed.left(3));
    PumpUntil([] { return false; }, std::chrono::milliseconds(50));
    peer->disconnectFromHost();
    ASSERT_TRUE(PumpUntil([&] { return !handler->tcpConnected(); }));

    ASSERT_TRUE(PumpUntil([&] { return server.hasPendingConnections(); }));
    peer = server.nextPendingConnection();
    ASSERT_TRUE(PumpUntil([&] { return handler->tcpConnected(); }));
    writeTcp(framed.mid(3));
    ASSERT_TRUE(PumpUntil([&] { return values.size() == 1; }));
    EXPECT_EQ(values.front(), 6u);
}

TEST_F(VDataSockets, RetriesAfterARefusedAttempt) {
    // Take a free port, then leave it closed while the first attempts fail.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    const quint16 port = server.serverPort();
    server.close();
    talvo::test::LogCapture log;
    handler->setTcpPort(port);
    handler->start(0);
    // Before any connection nobody listening is no failure: one line says
    // so, however often it is tried.
    const std::string absent = "[SocketHandler] No vehicle data service listens on TCP port " + std::to_string(port) +
                               " (tools/vdata_send.py --tcp listens there): the UDP link alone, the TCP one tried "
                               "every 10 ms";
    ASSERT_TRUE(PumpUntil([&] { return log.contains(absent); })) << [&] {
        std::string lines;
        for (const std::string& line : log.lines()) lines += line + "\n";
        return lines;
    }();
    PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(log.countContaining("No vehicle data service"), 1);
    EXPECT_FALSE(log.containsSubstring("connection failed"));

    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, port));
    ASSERT_TRUE(PumpUntil([&] { return handler->tcpConnected(); }));

    // A service that goes away is a lost link: its outage is logged once as a failure.
    ASSERT_TRUE(PumpUntil([&] { return server.hasPendingConnections(); }));
    peer = server.nextPendingConnection();
    server.close();
    peer->disconnectFromHost();
    ASSERT_TRUE(PumpUntil([&] { return log.containsSubstring("connection failed"); }));
    PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(log.countContaining("connection failed"), 1) << "an outage is logged once";
    EXPECT_EQ(log.countContaining("No vehicle data service"), 1);
}

// Each firing of the connect timer is one attempt, also when it is refused:
// QTcpSocket's own connect would try the address a second time, one event
// pass after the refusal, before reporting it.
TEST_F(VDataSockets, EachFiringOfTheConnectTimerIsOneAttempt) {
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    const quint16 port = server.serverPort();
    server.close();
    talvo::test::LogCapture log;
    talvo::test::ConnectCalls::watch(port);
    handler->setTcpPort(port);
    handler->start(0);
    // The refusal is reported (logged once, the timer armed again) as soon
    // as the attempts of that firing are over.
    int attemptsAtTheReport = 0;
    ASSERT_TRUE(PumpUntil([&] {
        attemptsAtTheReport = talvo::test::ConnectCalls::attempts();
        return log.containsSubstring("No vehicle data service listens on TCP port " + std::to_string(port));
    }));
    EXPECT_EQ(attemptsAtTheReport, 1);
    // The next firings go on, one attempt each, until a service listens.
    ASSERT_TRUE(PumpUntil([&] { return talvo::test::ConnectCalls::attempts() >= 3; }));
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, port));
    ASSERT_TRUE(PumpUntil([&] { return handler->tcpConnected(); }));
    ASSERT_TRUE(PumpUntil([&] { return server.hasPendingConnections(); }));
    peer = server.nextPendingConnection();
    writeTcp(QByteArray(1, static_cast<char>(MotionPacket(3).size())) + AsQBytes(MotionPacket(3)));
    ASSERT_TRUE(PumpUntil([&] { return values.size() == 1; }));
    EXPECT_EQ(values.front(), 3u);
    talvo::test::ConnectCalls::watch(0);
}

// A listener whose queue is full leaves the attempt pending: the handler
// waits for its outcome on the socket, and connects once the service takes
// the connection in.
TEST_F(VDataSockets, AnAttemptLeftPendingConnectsWhenTheServiceTakesItIn) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    // One connection fills the queue of a listener with no backlog.
    QTcpSocket filler;
    filler.connectToHost(QHostAddress::LocalHost, ntohs(address.sin_port));
    ASSERT_TRUE(filler.waitForConnected(5000));
    talvo::test::ConnectCalls::watch(ntohs(address.sin_port));
    handler->setTcpPort(ntohs(address.sin_port));
    handler->start(0);
    ASSERT_TRUE(PumpUntil([&] { return talvo::test::ConnectCalls::attempts() == 1; }));
    PumpUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_FALSE(handler->tcpConnected());

    const int first = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(first, 0);
    // The client sends its request again after about a second.
    ASSERT_TRUE(PumpUntil([&] { return handler->tcpConnected(); }));
    const int second = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(second, 0);
    const QByteArray packet = AsQBytes(MotionPacket(2));
    const QByteArray framed = QByteArray(1, static_cast<char>(packet.size())) + packet;
    ASSERT_EQ(::write(second, framed.constData(), static_cast<std::size_t>(framed.size())), framed.size());
    ASSERT_TRUE(PumpUntil([&] { return values.size() == 1; }));
    EXPECT_EQ(values.front(), 2u);
    EXPECT_EQ(talvo::test::ConnectCalls::attempts(), 1);
    talvo::test::ConnectCalls::watch(0);
    ::close(first);
    ::close(second);
    ::close(listener);
}

// A second instance finds the UDP port taken: the bind is retried until the
// port is free, and the failure is logged once, not once per try.
TEST_F(VDataSockets, UdpBindIsRetriedUntilThePortIsFree) {
    auto holder = std::make_unique<QUdpSocket>();
    ASSERT_TRUE(holder->bind(QHostAddress(QHostAddress::LocalHost), 0));
    const quint16 port = holder->localPort();
    talvo::test::LogCapture log;
    handler->setTcpPort(1);
    handler->setBindRetryIntervalMs(10);
    handler->start(port);
    EXPECT_EQ(handler->udpPort(), 0);
    ASSERT_TRUE(log.containsSubstring("[SocketHandler] UDP bind failed, " + std::to_string(port)));
    PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    std::size_t failures = 0;
    for (const auto& line : log.lines()) failures += line.find("UDP bind failed") != std::string::npos;
    EXPECT_EQ(failures, 1u);

    holder.reset();
    ASSERT_TRUE(PumpUntil([&] { return handler->udpPort() == port; }));
    QUdpSocket sender;
    sender.writeDatagram(AsQBytes(MotionPacket(5)), QHostAddress::LocalHost, port);
    ASSERT_TRUE(PumpUntil([&] { return values.size() == 1; }));
}

TEST_F(VDataSockets, StoppedHandlerMakesNoAttemptsAndStopIsSafeFromAnyThread) {
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    handler->setTcpPort(server.serverPort());
    handler->setReconnectIntervalMs(50);
    handler->start(0);
    std::thread other([&] {
        handler->stop();
        handler->stop();
    });
    other.join();
    handler->stop();
    PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_FALSE(server.hasPendingConnections());
    EXPECT_FALSE(handler->tcpConnected());

    // UDP stays bound after the stop.
    QUdpSocket sender;
    sender.writeDatagram(AsQBytes(MotionPacket(4)), QHostAddress::LocalHost, handler->udpPort());
    ASSERT_TRUE(PumpUntil([&] { return values.size() == 1; }));

    // A new start connects again.
    handler->start(0);
    ASSERT_TRUE(PumpUntil([&] { return handler->tcpConnected(); }));
}

TEST_F(VDataSockets, ThrowingCallbackIsLoggedAndTheStreamStaysInStep) {
    register_signal_callback({TestSignal()}, [this](const signal_value& v) -> vdata_status {
        if (v.asUInt32() == 7) throw std::runtime_error("bad value");
        values.push_back(v.asUInt32());
        return kVDataOk;
    });
    startWithServer();
    talvo::test::LogCapture log;
    const QByteArray bad = AsQBytes(MotionPacket(7));
    const QByteArray good = AsQBytes(MotionPacket(1));
    auto framed = [](const QByteArray& p) { return QByteArray(1, static_cast<char>(p.size())) + p; };
    writeTcp(framed(bad) + framed(good));
    ASSERT_TRUE(PumpUntil([&] { return values.size() == 1; }));
    EXPECT_EQ(values.front(), 1u);
    EXPECT_TRUE(log.containsSubstring("Exception: bad value"));
}

}  // namespace

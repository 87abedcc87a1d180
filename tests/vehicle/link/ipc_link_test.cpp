#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

#include "raw_peer.h"
#include "support/fake_ipc_service.h"
#include "support/free_port.h"
#include "support/record_sink.h"
#include "support/log_capture.h"
#include "support/wait_for.h"
#include "vehicle/link/client_connection_mngr.h"
#include "vehicle/link/ipc_app_msg_handler.h"
#include "vehicle/link/msg_serializer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using talvo::test::WaitFor;

using Collected = talvo::test::RecordSink;

template <int N>
using FakeService = talvo::test::FakeIpcService<N>;

TEST(IpcAppMsgHandler, SendsSettingsThenPendingMessagesOnEachConnection) {
    talvo::test::LogCapture log;
    FakeService<6> service;
    vz::csm::IpcAppMsgHandler handler;
    handler.setPort(service.port);
    vz::csm::IpcPendingSusdList().append(3);
    vz::csm::IpcPendingSusdList().append(5);
    auto handle = vz::csm::IpcConnectedTrigger().bind([&] {
        for (std::uint16_t kind = 1; kind <= 4; ++kind)
            handler.sendMessage(vz::csm::kAppTypeHmi, vz::odi::HudMsg(static_cast<std::uint16_t>(kind | (kind + 10) << 8)));
    });
    vz::odi::MsgSerializer serializer;
    handler.init(&serializer);

    // The four settings in order (06 02 kind value), then the pending messages.
    const Bytes after = {0x06, 0x02, 1, 11, 0x06, 0x02, 2, 12, 0x06, 0x02, 3, 13, 0x06, 0x02, 4, 14,
                         0x07, 0x01, 0x03, 0x07, 0x01, 0x05};
    ASSERT_TRUE(WaitFor([&] { return service.fromApp.joined().size() >= after.size(); }));
    EXPECT_TRUE(handler.acked());
    EXPECT_EQ(service.fromApp.joined(), after);
    EXPECT_EQ(vz::csm::IpcPendingSusdList().size(), 0u);

    // Records from the service reach the receive callback one by one.
    Collected fromService;
    handler.setReceiveCallback(&Collected::callback, &fromService);
    ASSERT_EQ(service.connections[1].write({0x07, 0x01, 0x03, 0x0F, 0x01, 0x0C}), 0);
    ASSERT_TRUE(WaitFor([&] { return fromService.all().size() == 2; }));
    ASSERT_EQ(service.connections[1].write({0x06, 0x02, 0x01, 0x05}), 0);
    ASSERT_TRUE(WaitFor([&] { return fromService.all().size() == 3; }));
    EXPECT_EQ(fromService.all(), (std::vector<Bytes>{{0x07, 0x01, 0x03}, {0x0F, 0x01, 0x0C}, {0x06, 0x02, 0x01, 0x05}}));

    // unInit ends the blocked read, which is no failed read; a second one does nothing.
    handler.unInit();
    EXPECT_TRUE(handler.isStopped());
    EXPECT_FALSE(log.containsSubstring("[TcpClient] Read Failed"));
    handler.unInit();
    vz::csm::IpcConnectedTrigger().unbind(handle);
}

TEST(IpcAppMsgHandler, RefusedClientReconnects) {
    talvo::test::LogCapture log;
    FakeService<1> service;  // id 1 is invalid here: 0A 01 65
    vz::csm::IpcAppMsgHandler handler;
    handler.setPort(service.port);
    vz::odi::MsgSerializer serializer;
    handler.init(&serializer);
    ASSERT_TRUE(WaitFor([&] { return log.count("[ClientConnectionMngr] Connection tried with Invalid client ID/Apptype:, 1") >= 2; }));
    EXPECT_FALSE(handler.acked());
    handler.unInit();
}

// A service that accepts and closes at once: every reconnect waits the retry
// period, and the failures log a first line and then counts, not a line per try.
TEST(IpcAppMsgHandler, ServiceThatClosesAtOnceIsRetriedAfterThePause) {
    talvo::test::LogCapture log;
    std::mutex m;
    std::vector<std::chrono::steady_clock::time_point> accepted;
    talvo::test::RawPeer service([&](int) {
        std::lock_guard<std::mutex> lock(m);
        accepted.push_back(std::chrono::steady_clock::now());
    });
    vz::csm::IpcAppMsgHandler handler;
    handler.setPort(service.port);
    vz::odi::MsgSerializer serializer;
    handler.init(&serializer);
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard<std::mutex> lock(m);
        return accepted.size() >= 4;
    }));
    handler.unInit();
    std::lock_guard<std::mutex> lock(m);
    for (std::size_t i = 1; i < accepted.size(); ++i) EXPECT_GE(accepted[i] - accepted[i - 1], std::chrono::milliseconds(90));
    EXPECT_EQ(log.count("[TcpClient] No msg recd from server"), 1u);
    EXPECT_EQ(log.count("[TcpClient] Sent first client name msg"), 1u);
}

// A service that accepts and never answers the client name: the link gives
// up on the answer after its time-out, closes, and connects again after the
// pause; the repeats are counted, not logged one by one.
TEST(IpcAppMsgHandler, SilentServiceIsLeftAfterTheAnswerTimeOutAndTriedAgain) {
    talvo::test::LogCapture log;
    std::mutex m;
    std::vector<Bytes> names;  // what each connection sent before the link left it
    // When each connection's name came, by the kernel's stamp: the listener's
    // thread may read it late on a busy machine, the stamp is not late.
    std::vector<std::chrono::nanoseconds> named;
    std::size_t left = 0;
    talvo::test::RawPeer service([&](int fd) {
        std::chrono::nanoseconds arrived{};
        const Bytes name = talvo::test::RawPeer::ReadStampedBytes(fd, 3, arrived);
        // Never answers: reads on until the link closes its end.
        const bool closedByLink = talvo::test::RawPeer::ReadBytes(fd, 1).empty();
        std::lock_guard<std::mutex> lock(m);
        names.push_back(name);
        named.push_back(arrived);
        if (closedByLink) ++left;
    });
    vz::csm::IpcAppMsgHandler handler;
    handler.setPort(service.port);
    handler.setAnswerTimeout(std::chrono::milliseconds(50));
    vz::odi::MsgSerializer serializer;
    handler.init(&serializer);
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard<std::mutex> lock(m);
        return left >= 3;
    }));
    handler.unInit();
    EXPECT_FALSE(handler.acked());
    std::lock_guard<std::mutex> lock(m);
    for (const Bytes& name : names) EXPECT_EQ(name, (Bytes{0x09, 0x01, 0x01}));
    // Each try waits the time-out for the answer (50 ms), then the pause
    // (100 ms), before the next connection sends its name.
    ASSERT_GE(named.size(), 3u);
    for (std::size_t i = 1; i < named.size(); ++i) {
        ASSERT_NE(named[i].count(), 0) << "connection " << i << " came without the kernel's stamp";
        EXPECT_GE(named[i] - named[i - 1], std::chrono::milliseconds(90));
    }
    EXPECT_EQ(log.count("[TcpClient] No msg recd from server"), 1u);
}

// A service that comes up after the link (scripts/run starts it beside the
// program): the attempts before it are no failure, one line says that it is
// not up yet; once it has answered, losing it is.
TEST(IpcAppMsgHandler, AServiceNotUpYetIsAwaitedInOneLineAndLosingItIsAFailure) {
    talvo::test::LogCapture log;
    const std::uint16_t port = talvo::test::FreeLoopbackPort(SOCK_STREAM);
    vz::csm::IpcAppMsgHandler handler;
    handler.setPort(port);
    vz::odi::MsgSerializer serializer;
    handler.init(&serializer);
    const std::string awaited = "[TcpClient] The IPC service is not up yet on 127.0.0.1:" + std::to_string(port) +
                                " (scripts/run starts tools/ipc_peer.py there): connecting every 100 ms until it is";
    ASSERT_TRUE(WaitFor([&] { return log.contains(awaited); }));
    {
        std::atomic<bool> done{false};
        talvo::test::RawPeer service(
            [&](int fd) {
                talvo::test::RawPeer::ReadBytes(fd, 3);
                talvo::test::RawPeer::Send(fd, {0x0A, 0x01, 0x64});
                WaitFor([&] { return done.load(); });
            },
            port);
        // The link's thread logs its success just after it takes the answer.
        ASSERT_TRUE(WaitFor([&] { return handler.acked(); }));
        EXPECT_TRUE(WaitFor([&] { return log.contains("[IpcAppMsgHandler] Ipc connection successful"); }));
        EXPECT_FALSE(log.containsSubstring("Connection Failed"));
        done = true;
    }
    ASSERT_TRUE(WaitFor([&] { return log.containsSubstring("Connection to the IPC service lost, reconnecting"); }));
    handler.unInit();
    EXPECT_EQ(log.countContaining("not up yet"), 1);
}

// The answer to the client name split across two segments is still read.
TEST(IpcAppMsgHandler, AnswerSplitAcrossSegmentsIsAccepted) {
    std::atomic<bool> done{false};
    talvo::test::RawPeer service([&](int fd) {
        if (talvo::test::RawPeer::ReadBytes(fd, 3).size() != 3) return;
        talvo::test::RawPeer::Send(fd, {0x0A});
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the second segment comes later
        talvo::test::RawPeer::Send(fd, {0x01, 0x64, 0x07});
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        talvo::test::RawPeer::Send(fd, {0x01, 0x05});
        WaitFor([&] { return done.load(); });
    });
    Collected fromService;
    vz::csm::IpcAppMsgHandler handler;
    handler.setPort(service.port);
    handler.setReceiveCallback(&Collected::callback, &fromService);
    vz::odi::MsgSerializer serializer;
    handler.init(&serializer);
    ASSERT_TRUE(WaitFor([&] { return fromService.all().size() == 1; }));
    EXPECT_TRUE(handler.acked());
    EXPECT_EQ(fromService.all(), (std::vector<Bytes>{{0x07, 0x01, 0x05}}));
    done = true;
    handler.unInit();
}

// The end of the run stops every thread loop: the link's loop wakes from its
// retry wait (no service listens) and from a blocked read alike.
TEST(IpcAppMsgHandler, StopOfEveryLoopEndsTheLinkWhateverItIsDoing) {
    enum class Doing { Retrying, AwaitingTheAnswer, Reading };
    for (const Doing doing : {Doing::Retrying, Doing::AwaitingTheAnswer, Doing::Reading}) {
        SCOPED_TRACE(static_cast<int>(doing));
        std::atomic<bool> done{false};
        std::atomic<bool> named{false};
        talvo::test::RawPeer service([&](int fd) {
            talvo::test::RawPeer::ReadBytes(fd, 3);
            named = true;
            if (doing == Doing::Reading) talvo::test::RawPeer::Send(fd, {0x0A, 0x01, 0x64});
            WaitFor([&] { return done.load(); });
        });
        vz::csm::IpcAppMsgHandler handler;
        handler.setPort(doing == Doing::Retrying ? 1 : service.port);
        handler.setAnswerTimeout(std::chrono::hours(1));
        vz::odi::MsgSerializer serializer;
        handler.init(&serializer);
        if (doing == Doing::AwaitingTheAnswer) { ASSERT_TRUE(WaitFor([&] { return named.load(); })); }
        if (doing == Doing::Reading) { ASSERT_TRUE(WaitFor([&] { return handler.acked(); })); }
        plix::ThreadLoop::StopAll();
        EXPECT_TRUE(handler.isStopped());
        done = true;
        handler.unInit();
    }
}

TEST(IpcAppMsgHandler, SendsFailWithoutALinkOrASerializer) {
    vz::csm::IpcAppMsgHandler handler;
    EXPECT_FALSE(handler.sendMessage(vz::csm::kAppTypeHmi, vz::odi::HudMsg{0x0501}));
    vz::odi::MsgSerializer serializer;
    handler.setPort(1);  // nothing listens there
    handler.init(&serializer);
    // Not connected: a failed write is reported, so the caller can keep the message.
    EXPECT_FALSE(handler.sendMessage(vz::csm::kAppTypeHmi, vz::odi::HudMsg{0x0501}));
    EXPECT_FALSE(handler.sendMessage(vz::csm::kAppTypeHmi, vz::odi::SusdMsg{3}));
    handler.unInit();
    handler.unInit();
}

TEST(IpcAppMsgHandler, ReceiveCallbackChecksEachRecord) {
    talvo::test::LogCapture log;
    vz::odi::MsgSerializer serializer;
    EXPECT_TRUE(vz::csm::IpcRecvMessage({0x07, 0x01, 0x03}, &serializer));
    EXPECT_FALSE(vz::csm::IpcRecvMessage({0x07, 0x01}, &serializer));
    EXPECT_TRUE(log.contains("[IpcAppMsgData] recvMessage: MsgData deSerialize fail"));
}

}  // namespace

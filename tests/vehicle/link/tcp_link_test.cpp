#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/record_sink.h"
#include "support/log_capture.h"
#include "support/wait_for.h"
#include "vehicle/link/client_connection_mngr.h"
#include "vehicle/link/msg_serializer.h"
#include "vehicle/link/tcp_client.h"
#include "vehicle/link/tcp_server_ext.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using talvo::test::WaitFor;

using Received = talvo::test::RecordSink;

// A server with six slotTable on a free loopback port.
class TcpLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto& slot : slotTable) {
            slot.setReceiveCallback(&Received::callback);
            slot.setContext(&received);
        }
        manager.setConnections(slotTable);
        manager.server().start("127.0.0.1", 0);
        ASSERT_TRUE(WaitFor([&] { return manager.server().boundPort() != 0; }));
        port = manager.server().boundPort();
    }
    void TearDown() override {
        manager.server().stop();
        for (auto& slot : slotTable) slot.stop();
    }

    // A client that has sent `first` on a fresh connection.
    std::unique_ptr<vz::odi::TcpClient> connect(const Bytes& first) {
        auto client = std::make_unique<vz::odi::TcpClient>();
        EXPECT_TRUE(client->createSocket());
        EXPECT_EQ(client->connect("127.0.0.1", port), 0);
        if (!first.empty()) {
            EXPECT_EQ(client->write(first), 0);
        }
        return client;
    }

    // Reads until `count` bytes arrived or the peer closed.
    static Bytes readBytes(vz::odi::TcpClient& client, std::size_t count) {
        Bytes in;
        while (in.size() < count && client.read(in) > 0) {
        }
        return in;
    }

    vz::odi::MsgSerializer serializer;
    Received received;
    vz::odi::TcpClientConnection slotTable[6];
    plix::ClientConnectionMngr<6> manager{"127.0.0.1", 0, &serializer};
    int port = 0;
};

TEST_F(TcpLinkTest, ClientTakesItsSlotAndItsLaterRecordsReachTheCallback) {
    auto client = connect({0x09, 0x01, 0x02});
    EXPECT_EQ(readBytes(*client, 3), (Bytes{0x0A, 0x01, 0x64}));
    ASSERT_TRUE(WaitFor([&] { return slotTable[2].getSocket() > 0; }));

    ASSERT_EQ(client->write({0x0F, 0x01, 0x0D}), 0);
    ASSERT_TRUE(WaitFor([&] { return !received.all().empty(); }));
    EXPECT_EQ(received.all().front(), (Bytes{0x0F, 0x01, 0x0D}));

    // The slot writes back to its client.
    ASSERT_EQ(slotTable[2].write({0x08, 0x01, 0x01}), 0);
    EXPECT_EQ(readBytes(*client, 3), (Bytes{0x08, 0x01, 0x01}));

    // Once the client leaves, the slot is free and the same id connects again.
    client->close();
    ASSERT_TRUE(WaitFor([&] { return slotTable[2].getSocket() == -1; }));
    auto again = connect({0x09, 0x01, 0x02});
    EXPECT_EQ(readBytes(*again, 3), (Bytes{0x0A, 0x01, 0x64}));
}

// Records split across TCP segments are parsed once whole: the client name
// (within its half-second window) and the slot's later records alike.
TEST_F(TcpLinkTest, RecordsSplitAcrossSegmentsAreParsedWhenWhole) {
    auto client = connect({0x09});
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the rest comes in a later segment
    ASSERT_EQ(client->write({0x01, 0x02}), 0);
    EXPECT_EQ(readBytes(*client, 3), (Bytes{0x0A, 0x01, 0x64}));
    ASSERT_TRUE(WaitFor([&] { return slotTable[2].getSocket() > 0; }));

    ASSERT_EQ(client->write({0x0F, 0x01, 0x0D, 0x08}), 0);
    ASSERT_TRUE(WaitFor([&] { return received.all().size() == 1; }));
    ASSERT_EQ(client->write({0x01, 0x02}), 0);
    ASSERT_TRUE(WaitFor([&] { return received.all().size() == 2; }));
    EXPECT_EQ(received.all(), (std::vector<Bytes>{{0x0F, 0x01, 0x0D}, {0x08, 0x01, 0x02}}));
}

TEST_F(TcpLinkTest, RefusedClientsGetTheirAnswerAndAreClosed) {
    auto first = connect({0x09, 0x01, 0x02});
    ASSERT_EQ(readBytes(*first, 3), (Bytes{0x0A, 0x01, 0x64}));

    struct Case {
        const char* name;
        Bytes message;
        Bytes answer;  // empty: none
    };
    const std::vector<Case> cases = {
        {"id already connected", {0x09, 0x01, 0x02}, {0x0A, 0x01, 0x66}},
        {"id 0", {0x09, 0x01, 0x00}, {0x0A, 0x01, 0x65}},
        {"id 6", {0x09, 0x01, 0x06}, {0x0A, 0x01, 0x65}},
        {"not a client name", {0x0F, 0x01, 0x0C}, {}},
        {"not a record", {0x02, 0x01, 0x00}, {}},
        {"client name longer than sent", {0x09, 0x07, 0x01}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto client = connect(c.message);
        Bytes in;
        while (client->read(in) > 0) {
        }
        EXPECT_EQ(in, c.answer);  // then the server closed
    }
    EXPECT_EQ(slotTable[2].getSocket() > 0, true);  // the first client keeps its slot
    for (int id : {0, 1, 3, 4, 5}) EXPECT_EQ(slotTable[id].getSocket(), -1) << id;
}

TEST_F(TcpLinkTest, SilentClientIsClosedWithoutAnAnswer) {
    talvo::test::LogCapture log;
    auto client = connect({});
    Bytes in;
    EXPECT_EQ(client->read(in), -1);  // the server gives up after half a second
    EXPECT_TRUE(in.empty());
    EXPECT_TRUE(WaitFor([&] { return log.contains("[TcpServerExt] Closing mconnFd"); }));
}

// An accepted connection and a peer's close are said as what they are:
// no line of them speaks of an error or a failure.
TEST_F(TcpLinkTest, AnAcceptAndAPeersCloseAreNoFailure) {
    struct Case {
        const char* name;
        Bytes first;                // sent on connecting
        Bytes answer;               // read before the client closes (empty: none)
        bool serverCloses;          // the server closes first, the client reads it
        const char* said;           // the line that says what happened
    };
    const std::vector<Case> cases = {
        {"a client that takes its slot and closes", {0x09, 0x01, 0x02}, {0x0A, 0x01, 0x64}, false,
         "[TcpServer] Connection closed by the peer, "},
        {"a client that closes before its first message", {}, {}, false,
         "[TcpServerExt] Connection closed by the peer before its first message, "},
        {"a refused client reads the server's close", {0x09, 0x01, 0x00}, {0x0A, 0x01, 0x65}, true,
         "[TcpClient] Connection closed by the peer, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        talvo::test::LogCapture log;
        {
            auto client = connect(c.first);
            if (!c.answer.empty()) EXPECT_EQ(readBytes(*client, c.answer.size()), c.answer);
            if (c.serverCloses) {
                Bytes rest;
                EXPECT_EQ(client->read(rest), -1);
            }
        }  // the client closes
        EXPECT_TRUE(WaitFor([&] { return log.countContaining(c.said) == 1; })) << c.said;
        EXPECT_TRUE(WaitFor([&] { return slotTable[2].getSocket() == -1; }));
        EXPECT_EQ(log.countContaining("[TcpServer] Accept Returned Value, socket, "), 1);
        for (const char* word : {"Error", "Failed", "failed", "WARNING"})
            EXPECT_EQ(log.countContaining(word), 0) << word;
    }
}

TEST_F(TcpLinkTest, RecordsSentWithTheClientNameAreDropped) {
    auto client = connect({0x09, 0x01, 0x03, 0x0F, 0x01, 0x0C});
    ASSERT_EQ(readBytes(*client, 3), (Bytes{0x0A, 0x01, 0x64}));
    ASSERT_EQ(client->write({0x0F, 0x01, 0x0D}), 0);
    ASSERT_TRUE(WaitFor([&] { return !received.all().empty(); }));
    EXPECT_EQ(received.all(), std::vector<Bytes>{(Bytes{0x0F, 0x01, 0x0D})});
}

TEST(TcpServerExt, StopIsSafeBeforeStartTwiceAndFromAnotherThread) {
    vz::odi::TcpServerExt idle;
    idle.stop();
    idle.stop();

    vz::odi::TcpServerExt server;
    server.start(nullptr, 0);
    ASSERT_TRUE(WaitFor([&] { return server.boundPort() != 0; }));
    std::thread other([&] { server.stop(); });
    server.stop();
    other.join();
    EXPECT_EQ(server.listenResult(), -1);

    // Stopped at once after start, before or during the set-up.
    for (int i = 0; i < 20; ++i) {
        vz::odi::TcpServerExt quick;
        quick.start("127.0.0.1", 0);
        quick.stop();
    }
}

TEST(TcpClient, ConnectsToLoopbackOnly) {
    for (const char* host : {"10.0.0.1", "0.0.0.0", "192.168.1.1", "not an address"}) {
        SCOPED_TRACE(host);
        vz::odi::TcpClient client;
        ASSERT_TRUE(client.createSocket());
        EXPECT_EQ(client.connect(host, 9), -1);
    }
    // Nothing to read from and nothing to write to without a socket.
    vz::odi::TcpClient none;
    Bytes in;
    EXPECT_EQ(none.read(in), -1);
    EXPECT_EQ(none.write({1}), -1);
    EXPECT_FALSE(none.close());
}

}  // namespace

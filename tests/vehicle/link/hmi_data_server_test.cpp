#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "plix/binding/pools/pools_group1.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/wait_for.h"
#include "vehicle/link/hmi_data_server.h"
#include "vehicle/link/tcp_client.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using talvo::test::WaitFor;
using vz::odi::HmiDataServer;
using vz::odi::MsgInfo;
using vz::odi::UgdoRemoteInfo;

// The items and actions the server drives, recorded. The server sets the
// items on the main loop, so a set it posted just before a test ends may
// still be queued: the fake runs the queue before its items go, or the set
// would land on freed items in the next test of the process. Declare the
// fake before the server, so the server has stopped posting by then.
struct FakeHost {
    FakeHost() = default;
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;
    ~FakeHost() { talvo::test::DrainMainLoop(); }

    plix::Bindable<int> headlightReminder{1};
    plix::Bindable<vz::csm::eOpdVisible> opdVisible{vz::csm::eOpdVisible_Hidden};
    plix::Bindable<int> rearControlLock{2};
    plix::BindableEvent<bool> cameraActiveStatus{true};
    plix::Bindable<unsigned char> ugdoCount{9};
    std::atomic<int> parkAssistOpened{0};
    std::atomic<int> cameraOpened{0};
    std::atomic<int> cameraClosed{0};
    std::atomic<int> closeResult{0};
    std::mutex mutex;
    std::vector<std::vector<UgdoRemoteInfo>> geoRemoteSets;

    vz::odi::HmiDataServerHost host(bool type12, bool rearLock) {
        vz::odi::HmiDataServerHost h;
        h.isDisplayType12 = [type12] { return type12; };
        h.isRearControlLockModel = [rearLock] { return rearLock; };
        h.headlightReminder = &headlightReminder;
        h.opdVisible = &opdVisible;
        h.rearControlLock = &rearControlLock;
        h.cameraActiveStatus = &cameraActiveStatus;
        h.ugdoRemotesUnderGeofencing = &ugdoCount;
        h.openParkAssist = [this] { ++parkAssistOpened; };
        h.openRearViewCamera = [this] { ++cameraOpened; };
        h.closeCameraView = [this] {
            ++cameraClosed;
            return closeResult.load();
        };
        h.setGeoRemotes = [this](const std::vector<UgdoRemoteInfo>& list) {
            std::lock_guard<std::mutex> lock(mutex);
            geoRemoteSets.push_back(list);
        };
        return h;
    }
    std::vector<std::vector<UgdoRemoteInfo>> sets() {
        std::lock_guard<std::mutex> lock(mutex);
        return geoRemoteSets;
    }
};

// Waits while serving the main loop on this thread.
template <typename Condition>
bool MainLoopUntil(Condition condition) {
    return WaitFor([&] {
        talvo::test::DrainMainLoop();
        return condition();
    });
}

std::unique_ptr<vz::odi::TcpClient> Connect(int port, std::uint8_t id, Bytes* answer) {
    auto client = std::make_unique<vz::odi::TcpClient>();
    EXPECT_TRUE(client->createSocket());
    EXPECT_EQ(client->connect("127.0.0.1", port), 0);
    EXPECT_EQ(client->write({0x09, 0x01, id}), 0);
    while (answer->size() < 3 && client->read(*answer) > 0) {
    }
    return client;
}

MsgInfo Ugdo(std::uint8_t count, std::uint8_t channel, const char* name) {
    MsgInfo info;
    info.type = vz::odi::kMsgUgdo;
    info.length = 44;
    info.value.mUgdoMsg.mStrLe = count;
    info.value.mUgdoMsg.mChannelNum = channel;
    std::strncpy(info.value.mUgdoMsg.mRemoteName, name, sizeof(info.value.mUgdoMsg.mRemoteName) - 1);
    return info;
}

TEST(HmiDataServerTest, FrontConsoleRoleDrivesItemsAndAppsAndReceivesRequests) {
    talvo::test::LogCapture log;
    FakeHost fake;
    std::atomic<int> fired{0};
    fake.cameraActiveStatus.bind([&] { ++fired; });
    HmiDataServer server(fake.host(true, true), 0);
    ASSERT_EQ(server.init(), 0);
    EXPECT_EQ(fired, 1);  // the camera state goes out once the server is up
    ASSERT_TRUE(WaitFor([&] { return server.boundPort() != 0; }));

    // No client yet: the request fails.
    EXPECT_FALSE(server.sendMessage(vz::odi::FccMsg{9}));

    Bytes answer;
    auto fcc = Connect(server.boundPort(), 2, &answer);
    EXPECT_EQ(answer, (Bytes{0x0A, 0x01, 0x64}));

    ASSERT_EQ(fcc->write({0x0F, 0x01, 0x0D}), 0);
    ASSERT_TRUE(MainLoopUntil([&] { return fake.opdVisible.value() == vz::csm::eOpdVisible_Visible; }));
    ASSERT_EQ(fcc->write({0x0F, 0x01, 0x09}), 0);
    ASSERT_TRUE(MainLoopUntil([&] { return fake.headlightReminder.value() == 0; }));
    ASSERT_EQ(fcc->write({0x0F, 0x01, 0x0B}), 0);
    ASSERT_TRUE(WaitFor([&] { return fake.parkAssistOpened == 1; }));
    ASSERT_EQ(fcc->write({0x0F, 0x01, 0x14}), 0);
    ASSERT_TRUE(MainLoopUntil([&] { return fired >= 2; }));

    // Camera: opens the app when no support view is shown, else closes the view.
    RES_CAMERA_SUPPORT_VIEW.set(vz::csm::eRVCSupportView_None);
    ASSERT_EQ(fcc->write({0x0F, 0x01, 0x0C}), 0);
    ASSERT_TRUE(WaitFor([&] { return fake.cameraOpened == 1; }));
    RES_CAMERA_SUPPORT_VIEW.set(vz::csm::eRVCSupportView_Standard);
    fake.closeResult = -1;
    ASSERT_EQ(fcc->write({0x0F, 0x01, 0x0C}), 0);
    ASSERT_TRUE(WaitFor([&] { return log.containsSubstring("handleOnCamera failed"); }));
    EXPECT_EQ(fake.cameraClosed, 1);

    // The program's request reaches the client.
    EXPECT_TRUE(server.sendMessage(vz::odi::FccMsg{9}));
    Bytes in;
    while (in.size() < 3 && fcc->read(in) > 0) {
    }
    EXPECT_EQ(in, (Bytes{0x0F, 0x01, 0x09}));

    // A rear console is accepted in this role, but nothing handles it.
    Bytes rccAnswer;
    auto rcc = Connect(server.boundPort(), 3, &rccAnswer);
    EXPECT_EQ(rccAnswer, (Bytes{0x0A, 0x01, 0x64}));
    ASSERT_EQ(rcc->write({0x08, 0x01, 0x02}), 0);
    ASSERT_TRUE(WaitFor([&] { return log.containsSubstring("RecvCallback function is null with Socket ID: "); }));
    talvo::test::DrainMainLoop();
    EXPECT_EQ(fake.rearControlLock.value(), 2);

    server.unInit();
    server.unInit();
}

TEST(HmiDataServerTest, RearConsoleRoleSetsTheLockOnTheMainLoop) {
    FakeHost fake;
    HmiDataServer server(fake.host(false, true), 0);
    ASSERT_EQ(server.init(), 0);
    ASSERT_TRUE(WaitFor([&] { return server.boundPort() != 0; }));
    Bytes answer;
    auto rcc = Connect(server.boundPort(), 3, &answer);
    EXPECT_EQ(answer, (Bytes{0x0A, 0x01, 0x64}));
    ASSERT_EQ(rcc->write({0x08, 0x01, 0x02}), 0);
    ASSERT_TRUE(MainLoopUntil([&] { return fake.rearControlLock.value() == 1; }));

    EXPECT_FALSE(server.handleRccMessage(vz::odi::RCCMsgType{4}));
    EXPECT_TRUE(server.handleRccMessage(vz::odi::RCCMsgType::Unlock));
    ASSERT_TRUE(MainLoopUntil([&] { return fake.rearControlLock.value() == 2; }));
    EXPECT_FALSE(server.handleFccMessage(vz::odi::FCCMsgType{99}));
}

TEST(HmiDataServerTest, NeitherRoleOpensNoPort) {
    FakeHost fake;
    HmiDataServer server(fake.host(false, false), 0);
    EXPECT_EQ(server.init(), -1);
    EXPECT_EQ(server.boundPort(), 0);
}

TEST(HmiDataServerTest, GarageRemotesArriveInOneOrSeveralMessages) {
    const UgdoRemoteInfo a{1, "Home"}, b{2, "Barn"}, c{3, "Shed"};
    talvo::test::LogCapture log;
    FakeHost fake;
    HmiDataServer server(fake.host(true, false), 0);

    // Three remotes in one message.
    server.handleUgdoMessage({Ugdo(3, 1, "Home"), Ugdo(3, 2, "Barn"), Ugdo(3, 3, "Shed")});
    ASSERT_EQ(fake.sets().size(), 2u);
    EXPECT_TRUE(fake.sets()[0].empty());
    EXPECT_EQ(fake.sets()[1], (std::vector<UgdoRemoteInfo>{a, b, c}));
    ASSERT_TRUE(MainLoopUntil([&] { return fake.ugdoCount.value() == 3; }));

    // One remote a message: the list is replaced once all three arrived.
    log.clear();
    server.handleUgdoMessage({Ugdo(3, 1, "Home")});
    server.handleUgdoMessage({Ugdo(3, 2, "Barn")});
    EXPECT_EQ(fake.sets().size(), 2u);
    EXPECT_TRUE(log.containsSubstring("No Update in RemoteCounts"));
    server.handleUgdoMessage({Ugdo(3, 3, "Shed")});
    ASSERT_EQ(fake.sets().size(), 4u);
    EXPECT_EQ(fake.sets()[3], (std::vector<UgdoRemoteInfo>{a, b, c}));

    // A count of 0 clears the list and the item.
    server.handleUgdoMessage({Ugdo(0, 0, "")});
    ASSERT_EQ(fake.sets().size(), 5u);
    EXPECT_TRUE(fake.sets()[4].empty());
    EXPECT_TRUE(log.containsSubstring("Not Setting GeoRemotesInfo"));
    ASSERT_TRUE(MainLoopUntil([&] { return fake.ugdoCount.value() == 0; }));

    // A full 39-character name survives whatever the count says.
    const std::string longName(39, 'x');
    server.handleUgdoMessage({Ugdo(1, 7, longName.c_str())});
    ASSERT_EQ(fake.sets().size(), 7u);
    EXPECT_EQ(fake.sets()[6], (std::vector<UgdoRemoteInfo>{{7, longName}}));
}

#ifdef TALVO_FCC_CLIENT
// The hand-driven console peer drives a running server.
TEST(HmiDataServerTest, ConsolePeerToolShowsTheOnePedalDriveItem) {
    FakeHost fake;
    HmiDataServer server(fake.host(true, false), 0);
    ASSERT_EQ(server.init(), 0);
    ASSERT_TRUE(WaitFor([&] { return server.boundPort() != 0; }));
    const std::string command = std::string(TALVO_PYTHON) + " " + TALVO_FCC_CLIENT + " --port " +
                                std::to_string(server.boundPort()) + " --send 0F010D --quit > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_TRUE(MainLoopUntil([&] { return fake.opdVisible.value() == vz::csm::eOpdVisible_Visible; }));
}
#endif

}  // namespace

#include "simulator/vpe_mgr_sim.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/interprocess/ipc/message_queue.hpp>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "simulator/dev_simulation.h"
#include "support/calibration_setup.h"
#include "support/held_queue_lock.h"
#include "support/log_capture.h"
#include "support/wait_for.h"
#include "support/watchdog.h"

namespace bip = boost::interprocess;

namespace {

using Message = std::pair<std::uint32_t, std::int32_t>;
using Messages = std::vector<Message>;

// Queue names of this process only, so that tests running at once never meet.
std::string Name(const char* base) { return std::string(base) + "_test_" + std::to_string(::getpid()); }

class VpeMgrSimTest : public ::testing::Test {
protected:
    // A queue or a lock the panel waits on for good ends the test program, failed.
    talvo::test::Watchdog watchdog{"the camera-manager panel's queues and their locks"};

    void SetUp() override {
        talvo::test::PrepareCalibrationSettings();
        bip::message_queue::remove(toHmi.c_str());
        bip::message_queue::remove(toVpe.c_str());
    }
    void TearDown() override {
        panel.reset();
        bip::message_queue::remove(toVpe.c_str());
    }
    void makePanel() {
        panel = std::make_unique<VpeMgrSim>(toVpe, toHmi);
        ASSERT_TRUE(talvo::test::WaitFor([this]() { return panel->hasSender(); }));
        reader = std::make_unique<bip::message_queue>(bip::open_only, toHmi.c_str());
    }
    // Everything the panel has sent so far.
    Messages drain() {
        Messages all;
        unsigned char buffer[8];
        bip::message_queue::size_type size = 0;
        unsigned priority = 0;
        while (reader->try_receive(buffer, sizeof buffer, size, priority)) all.push_back(decode(buffer));
        return all;
    }
    // Waits for one message.
    Message next() {
        unsigned char buffer[8];
        bip::message_queue::size_type size = 0;
        unsigned priority = 0;
        const auto deadline = boost::posix_time::microsec_clock::universal_time() + boost::posix_time::seconds(10);
        if (!reader->timed_receive(buffer, sizeof buffer, size, priority, deadline)) return {0, -1};
        return decode(buffer);
    }
    static Message decode(const unsigned char* buffer) {
        Message m;
        std::memcpy(&m.first, buffer, 4);
        std::memcpy(&m.second, buffer + 4, 4);
        return m;
    }
    void click(const char* name) { panel->findChild<QAbstractButton*>(name)->click(); }

    const std::string toHmi = Name("vpe_to_hmi");
    const std::string toVpe = Name("hmi_to_vpe");
    std::unique_ptr<VpeMgrSim> panel;
    std::unique_ptr<bip::message_queue> reader;
};

// The application starts after the panel and looks for its receive queue at
// once: the queue is there as soon as the panel is made, not only once the
// panel's connection thread has run.
TEST_F(VpeMgrSimTest, TheApplicationsQueueIsThereOnceThePanelIsMade) {
    // Made and ended again and again, so that a queue left to the thread is
    // seen missing at least once.
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        panel = std::make_unique<VpeMgrSim>(toVpe, toHmi);
        ASSERT_NO_THROW(bip::message_queue(bip::open_only, toHmi.c_str()));
        panel.reset();
    }
}

TEST_F(VpeMgrSimTest, SendSendsTheShownPage) {
    {
        // A queue left over from an earlier run is made anew.
        bip::message_queue leftover(bip::create_only, toHmi.c_str(), 4, 8);
        const std::uint64_t stale = 99;
        leftover.send(&stale, 8, 1);
    }
    makePanel();
    EXPECT_TRUE(drain().empty());

    // At first the availability page shows, with nothing checked.
    click("mCbCrgBdAvail");
    click("mPbSend");
    const Messages batch = drain();
    ASSERT_EQ(batch.size(), 41u);
    EXPECT_EQ(batch.front(), Message(1000, 0));
    EXPECT_EQ(batch.back(), Message(4612, 0));
    EXPECT_EQ(batch[39], Message(1045, 0));
    for (std::size_t i = 1; i + 1 < batch.size(); ++i) EXPECT_LT(batch[i - 1].first, batch[i].first);
    auto cargo = std::find(batch.begin(), batch.end(), Message(1036, 1));
    ASSERT_NE(cargo, batch.end());
    EXPECT_EQ(*(cargo - 1), Message(1035, 0));
    EXPECT_EQ(*(cargo + 1), Message(1037, 0));

    click("mRbSupportView");
    click("mPbSend");
    click("mRbVpm");
    click("mPbSend");
    click("mRbNone");
    click("mPbSend");
    EXPECT_EQ(drain(), (Messages{{16642, 0}, {16642, 7}, {16642, 5}}));
}

TEST_F(VpeMgrSimTest, RepliesFollowTheirRules) {
    makePanel();
    struct Case {
        Messages requests;
        Messages replies;
    };
    const std::vector<Case> cases = {
        {{{11, 5}, {11, 23}, {11, 0}}, {{1047, 5}}},
        {{{13, 2}, {13, 1}, {13, 2}}, {{1050, 1}, {1050, 0}}},
        {{{14, 1}, {15, 1}, {14, 1}}, {{1051, 1}, {1052, 0}, {1052, 1}, {1051, 0}, {1051, 1}, {1052, 0}}},
        {{{14, 1}}, {{1051, 0}, {1052, 0}}},
        {{{14, 0}, {15, 0}, {10, 1}, {12, 1}, {16640, 0}}, {}},
    };
    for (const Case& c : cases) {
        for (const Message& request : c.requests) panel->onHmiMessage(request.first, request.second);
        EXPECT_EQ(drain(), c.replies);
    }
}

TEST_F(VpeMgrSimTest, RequestsOnTheQueueAreAnswered) {
    makePanel();
    // The application's channel makes its queue after the panel started.
    bip::message_queue toPanel(bip::create_only, toVpe.c_str(), 1024, 8);
    const std::int32_t request[2] = {11, 5};
    toPanel.send(request, 8, 1);
    EXPECT_EQ(next(), Message(1047, 5));

    // The channel stops and starts again: the reader finds the new queue.
    bip::message_queue::remove(toVpe.c_str());
    bip::message_queue again(bip::create_only, toVpe.c_str(), 1024, 8);
    const std::int32_t second[2] = {11, 7};
    again.send(second, 8, 1);
    EXPECT_EQ(next(), Message(1047, 7));
}

// A peer stopped or killed while it holds the queues' lock: the library's
// own send and receive would wait for that lock for good, and the panel's
// stop with them. Each queue counts as damaged instead, with one line; once
// the lock is free again (the stopped peer goes on) the panel opens both
// again after its pause; and the stop ends promptly while the lock is held.
TEST_F(VpeMgrSimTest, AQueueWhoseLockAPeerKeepsCountsAsDamagedAndTheStopEndsPromptly) {
    using talvo::test::HeldQueueLock;
    for (const HeldQueueLock::Peer how : {HeldQueueLock::Peer::Stopped, HeldQueueLock::Peer::Dead}) {
        SCOPED_TRACE(how == HeldQueueLock::Peer::Stopped ? "stopped peer" : "dead peer");
        talvo::test::LogCapture log;
        // The application's queue, as its channel makes it.
        bip::message_queue(bip::create_only, toVpe.c_str(), 1024, 8);
        makePanel();
        auto peer = std::make_unique<HeldQueueLock>(std::vector<std::string>{toVpe, toHmi}, how);
        ASSERT_TRUE(peer->held());

        const std::string sendLine = "[VpeMgrSim] Damaged queue closed, " + toHmi + ", the queue's lock stays taken";
        const std::string readLine = "[VpeMgrSim] Damaged queue closed, " + toVpe + ", the queue's lock stays taken";
        EXPECT_FALSE(panel->sendMessage(16642, 1));
        EXPECT_FALSE(panel->hasSender());
        EXPECT_FALSE(panel->sendMessage(16642, 2));
        EXPECT_TRUE(talvo::test::WaitFor([&] { return log.count(readLine) == 1; }));
        EXPECT_EQ(log.count(sendLine), 1u);

        if (how == HeldQueueLock::Peer::Stopped) {
            // The peer goes on and lets go: the panel opens both queues again.
            peer->release();
            ASSERT_TRUE(talvo::test::WaitFor([&] { return panel->hasSender(); }));
            bip::message_queue toPanel(bip::open_only, toVpe.c_str());
            const std::int32_t request[2] = {11, 5};
            toPanel.send(request, 8, 1);
            EXPECT_EQ(next(), Message(1047, 5));
            // And a peer holds the lock again while the panel runs.
            peer = std::make_unique<HeldQueueLock>(std::vector<std::string>{toVpe, toHmi}, how);
            ASSERT_TRUE(peer->held());
        }

        // Should the stop hang, the peer lets go, so that the failure ends.
        EXPECT_TRUE(talvo::test::ReturnsWithin([&] { panel->stop(); }, std::chrono::seconds(30),
                                               [&] { peer->release(); }))
            << "the stop waited for the held lock";
        panel->stop();
        panel.reset();
        reader.reset();
        peer.reset();
        bip::message_queue::remove(toVpe.c_str());
        bip::message_queue::remove(toHmi.c_str());
    }
}

TEST_F(VpeMgrSimTest, ThePanelIsATabAndRemovesItsQueue) {
    makePanel();
    auto* tabs = plix::DevSimulation::instance()->findChild<QTabWidget*>("mTabWidget");
    const int before = tabs->count();
    plix::DevSimulation::instance()->addTab("Vpe Messages", panel.release());
    ASSERT_EQ(tabs->count(), before + 1);
    delete tabs->widget(before);
    EXPECT_EQ(tabs->count(), before);
    EXPECT_FALSE(VpeMgrSim::queueExists(toHmi));
}

}  // namespace

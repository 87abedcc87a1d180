#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/interprocess/ipc/message_queue.hpp>
#include <memory>
#include <thread>
#include <vector>

#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/wait_for.h"
#include "vehicle/link/vpe_message_queues.h"

namespace {

namespace bip = boost::interprocess;
using talvo::test::WaitFor;
using vz::csm::VpeMessageQueueHandler;

struct Message {
    std::int32_t type;
    std::int32_t value;
    bool operator==(const Message& o) const { return type == o.type && value == o.value; }
};

// The camera-manager side: creates the service's queue and reads the HMI's.
class VpeQueues : public ::testing::Test {
protected:
    void SetUp() override {
        static int serial = 0;
        const std::string stem = "talvo_test_" + std::to_string(::getpid()) + "_" + std::to_string(++serial);
        toVpe = stem + "_hmi_to_vpe";
        toHmi = stem + "_vpe_to_hmi";
        bip::message_queue::remove(toVpe.c_str());
        bip::message_queue::remove(toHmi.c_str());
        vz::csm::SetVpeConnected(false);
        readyHandle = VpeLinkReady.bind([this] { ++linkReady; });
        relayHandle = VpeLinkEvent.bind([this] { relayed.push_back(std::this_thread::get_id()); });
        handler = std::make_unique<VpeMessageQueueHandler>(toVpe, toHmi);
        handler->setMessageHandler([this](std::int32_t type, std::int32_t value) { received.push_back({type, value}); });
    }

    void TearDown() override {
        handler->unInit();
        handler.reset();
        VpeLinkReady.unbind(readyHandle);
        VpeLinkEvent.unbind(relayHandle);
        talvo::test::DrainMainLoop();
        bip::message_queue::remove(toVpe.c_str());
        bip::message_queue::remove(toHmi.c_str());
    }

    void createServiceQueue(std::size_t maxSize = 8) {
        service = std::make_unique<bip::message_queue>(bip::create_only, toHmi.c_str(), 16, maxSize);
    }

    // The next message the HMI sent, waiting for its queue to exist.
    Message nextSent() {
        if (!fromHmi) {
            EXPECT_TRUE(WaitFor([&] {
                try {
                    fromHmi = std::make_unique<bip::message_queue>(bip::open_only, toVpe.c_str());
                    return true;
                } catch (const bip::interprocess_exception&) {
                    return false;
                }
            }));
            if (!fromHmi) return {-1, -1};
        }
        Message m{-1, -1};
        bip::message_queue::size_type size = 0;
        unsigned int priority = 0;
        const auto deadline = boost::posix_time::microsec_clock::universal_time() + boost::posix_time::seconds(10);
        if (!fromHmi->timed_receive(&m, sizeof m, size, priority, deadline)) ADD_FAILURE() << "nothing sent";
        EXPECT_EQ(size, 8u);
        return m;
    }

    std::string toVpe;
    std::string toHmi;
    std::unique_ptr<VpeMessageQueueHandler> handler;
    std::unique_ptr<bip::message_queue> service;
    std::unique_ptr<bip::message_queue> fromHmi;
    std::atomic<int> linkReady{0};
    plix::Bindable<bool>::Handle readyHandle = nullptr;
    plix::Bindable<bool>::Handle relayHandle = nullptr;
    std::vector<std::thread::id> relayed;  // threads VpeLinkEvent was raised on
    std::vector<Message> received;  // main loop only
    talvo::test::LogCapture log;
};

TEST_F(VpeQueues, SendsTheStatusFirstThenRequestsInOrder) {
    createServiceQueue();
    handler->initConnection();
    EXPECT_EQ(nextSent(), (Message{16640, 0}));
    EXPECT_TRUE(WaitFor([&] { return linkReady.load() == 1; }));

    handler->sendMessage(11, 4);
    handler->sendMessage(16645, 9);  // never sent
    handler->sendMessage(16, 1);
    EXPECT_EQ(nextSent(), (Message{11, 4}));
    EXPECT_EQ(nextSent(), (Message{16, 1}));
    EXPECT_TRUE(log.containsSubstring("Successfully Sent, Name: Type : Value :, VIEWING_VIEWPORT_SELECTION, 11, 4"));
}

TEST_F(VpeQueues, AnswersStatusRequestsWithTheViewportStatus) {
    std::atomic<std::int32_t> status{0};
    handler->setViewportStatusSource([&] { return status.load(); });
    createServiceQueue();
    handler->initConnection();
    EXPECT_EQ(nextSent(), (Message{16640, 0}));
    for (std::int32_t s : {7, 0, 23, 12}) {
        SCOPED_TRACE(s);
        status = s;
        const int before = linkReady.load();
        const Message request{4608, 0};
        service->send(&request, sizeof request, 1);
        EXPECT_EQ(nextSent(), (Message{16640, (s == 0 || s == 23) ? 0 : s}));
        EXPECT_TRUE(WaitFor([&] { return linkReady.load() == before + 1; }));
    }
    // Every raise reaches the main loop, once: the queue's creation and four answers.
    EXPECT_TRUE(WaitFor([&] {
        talvo::test::DrainMainLoop();
        return relayed.size() >= 5;
    }));
    EXPECT_EQ(relayed, std::vector<std::thread::id>(5, std::this_thread::get_id()));
}

TEST_F(VpeQueues, ServiceMessagesReachTheMainLoopAndOddSizesAreSkipped) {
    createServiceQueue(16);
    handler->initConnection();
    const std::int32_t odd = 99;
    service->send(&odd, sizeof odd, 1);
    const Message viewport{1047, 23};
    service->send(&viewport, sizeof viewport, 1);
    EXPECT_TRUE(WaitFor([&] {
        talvo::test::DrainMainLoop();
        return !received.empty();
    }));
    EXPECT_EQ(received, std::vector<Message>{viewport});
    EXPECT_TRUE(vz::csm::IsVpeConnected());
    EXPECT_TRUE(log.contains("[VpeHmi] ERROR Recieved unknown Message"));
}

TEST_F(VpeQueues, WaitsQuietlyForAnAbsentServiceAndRestartsCleanly) {
    handler->initConnection();
    EXPECT_TRUE(WaitFor([&] { return log.containsSubstring("Error Message while Waiting"); }));
    const std::size_t before = log.lines().size();
    EXPECT_FALSE(WaitFor([&] { return log.lines().size() > before + 2; }, std::chrono::milliseconds(100)))
        << "an outage is logged once, not on every poll";
    EXPECT_FALSE(vz::csm::IsVpeConnected());

    createServiceQueue();
    EXPECT_TRUE(WaitFor([&] { return vz::csm::IsVpeConnected(); }));
    EXPECT_EQ(nextSent(), (Message{16640, 0}));

    // A restart removes the old sender queue first and sends the status again.
    handler->unInit();
    EXPECT_TRUE(log.contains("[VpeHmi] Removed Sender Message Queue"));
    fromHmi.reset();
    handler->initConnection();
    EXPECT_EQ(nextSent(), (Message{16640, 0}));
}

}  // namespace

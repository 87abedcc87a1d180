#pragma once
// The camera-manager service's side of the process-wide camera-manager
// channel, on queues named after the test process: starts the channel and
// reads what the HMI sent. A marker sent through the same channel after
// everything else tells when all of it has arrived, so a test also sees that
// nothing was sent without waiting for time to pass.

#include <gtest/gtest.h>
#include <unistd.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/interprocess/ipc/message_queue.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/main_loop_runner.h"
#include "support/wait_for.h"
#include "vehicle/link/vpe_message_queues.h"

namespace talvo::test {

class VpeServicePeer {
public:
    struct Message {
        std::int32_t type;
        std::int32_t value;
        bool operator==(const Message& o) const { return type == o.type && value == o.value; }
    };

    // Names the process-wide channel's queues after this process; it must
    // not have been used before (a test must never reach the program's own).
    static void UseOwnQueues() {
        vz::csm::SetVpeChannelNames(Stem() + "_hmi_to_vpe", Stem() + "_vpe_to_hmi");
    }

    VpeServicePeer() {
        UseOwnQueues();
        auto& channel = vz::csm::GetVpeChannels();
        if (channel.senderQueueName() != Stem() + "_hmi_to_vpe") {
            ADD_FAILURE() << "the camera-manager channel was used before the test named its queues";
            return;
        }
        channel.initConnection();
        WaitFor([this] {
            try {
                mQueue = std::make_unique<boost::interprocess::message_queue>(
                    boost::interprocess::open_only, vz::csm::GetVpeChannels().senderQueueName().c_str());
                return true;
            } catch (const boost::interprocess::interprocess_exception&) {
                return false;
            }
        });
        if (!mQueue) ADD_FAILURE() << "the channel's queue never appeared";
        sent();  // the start-up status
    }

    ~VpeServicePeer() {
        mQueue.reset();
        vz::csm::GetVpeChannels().unInit();
        DrainMainLoop();
    }

    VpeServicePeer(const VpeServicePeer&) = delete;
    VpeServicePeer& operator=(const VpeServicePeer&) = delete;

    // Everything the HMI sent since the last look, in order.
    std::vector<Message> sent() {
        std::vector<Message> messages;
        if (!mQueue) return messages;
        const Message marker{kMarkerType, ++mMarkers};
        vz::csm::GetVpeChannels().sendMessage(marker.type, marker.value);
        for (;;) {
            Message m{-1, -1};
            boost::interprocess::message_queue::size_type size = 0;
            unsigned int priority = 0;
            const auto deadline =
                boost::posix_time::microsec_clock::universal_time() + boost::posix_time::seconds(10);
            if (!mQueue->timed_receive(&m, sizeof m, size, priority, deadline)) {
                ADD_FAILURE() << "the channel stopped sending";
                return messages;
            }
            if (m == marker) return messages;
            messages.push_back(m);
        }
    }

    // The values of the messages of one type since the last look (the
    // others are forgotten).
    std::vector<std::int32_t> sentOfType(std::int32_t type) {
        std::vector<std::int32_t> values;
        for (const Message& m : sent())
            if (m.type == type) values.push_back(m.value);
        return values;
    }

private:
    static constexpr std::int32_t kMarkerType = 0x7EAD;
    static std::string Stem() { return "talvo_test_" + std::to_string(::getpid()); }

    std::unique_ptr<boost::interprocess::message_queue> mQueue;
    std::int32_t mMarkers = 0;
};

}  // namespace talvo::test

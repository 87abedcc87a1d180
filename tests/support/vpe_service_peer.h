#pragma once
// The camera-manager service's side of the process-wide camera-manager
// channel, on queues named after the test process: starts the channel and
// reads what the HMI sent. A marker sent through the same channel after
// everything else tells when all of it has arrived, so a test also sees that
// nothing was sent without waiting for time to pass.
//
// The queue is read through its checked memory with a limited wait for its
// lock, never through the queue library's own open and receive: those wait
// without a limit on a queue never marked finished and on a lock that is never
// let go. A queue that does not appear, is damaged, stays locked or stops
// sending fails the test within seconds instead of blocking it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/main_loop_runner.h"
#include "support/wait_for.h"
#include "vehicle/link/vpe_message_queues.h"
#include "vehicle/link/vpe_queue_memory.h"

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
        const std::string name = channel.senderQueueName();
        std::string why = "it does not exist";
        const bool opened = WaitFor([&] {
            const vz::csm::VpeQueueCheck check = mQueue.open(name);
            if (check.state != vz::csm::VpeQueueState::Sane) {
                why = check.why;
                return false;
            }
            mBuffer.resize(std::max(check.maxMessage, sizeof(Message)));
            return true;
        });
        if (!opened) {
            ADD_FAILURE() << "the channel's queue never appeared (" << why << ")";
            return;
        }
        sent();  // the start-up status
    }

    ~VpeServicePeer() {
        mQueue.close();
        vz::csm::GetVpeChannels().unInit();
        DrainMainLoop();
    }

    VpeServicePeer(const VpeServicePeer&) = delete;
    VpeServicePeer& operator=(const VpeServicePeer&) = delete;

    // Everything the HMI sent since the last look, in order.
    std::vector<Message> sent() {
        std::vector<Message> messages;
        if (!mQueue.isOpen()) return messages;
        const Message marker{kMarkerType, ++mMarkers};
        vz::csm::GetVpeChannels().sendMessage(marker.type, marker.value);
        bool broken = false;
        std::string why;
        const bool ended = WaitFor([&] {
            for (;;) {
                std::size_t size = 0;
                unsigned priority = 0;
                bool received = false;
                const vz::csm::VpeQueueCheck check = mQueue.tryReceive(mBuffer, size, priority, received);
                if (check.state != vz::csm::VpeQueueState::Sane) {
                    broken = true;
                    why = check.why;
                    return true;
                }
                if (!received) return false;
                Message m{-1, -1};
                std::memcpy(&m, mBuffer.data(), std::min(size, sizeof m));
                if (m == marker) return true;
                messages.push_back(m);
            }
        });
        if (broken) {
            ADD_FAILURE() << "the channel's queue cannot be read (" << why << ")";
            mQueue.close();
        } else if (!ended) {
            ADD_FAILURE() << "the channel stopped sending";
        }
        return messages;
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

    vz::csm::VpeQueueMemory mQueue;
    std::vector<unsigned char> mBuffer;
    std::int32_t mMarkers = 0;
};

}  // namespace talvo::test

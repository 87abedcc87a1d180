// The camera-manager service's stand-in of the camera tests fails a test by
// itself, within seconds, when the HMI's queue cannot be read, instead of
// blocking the test program with it.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "camera_fixture.h"
#include "support/held_queue_lock.h"
#include "support/watchdog.h"
#include "vehicle/link/vpe_message_queues.h"

namespace {

class CameraServicePeer : public talvo::test::CameraFixture {};

// A lock of the queue that is never let go (its holder stopped or killed
// while holding it) is a queue that cannot be read: the look at what was sent
// fails at once, where the queue library's receive waited for the lock.
TEST_F(CameraServicePeer, AQueueWhoseLockIsNeverLetGoFailsTheLookAtOnce) {
    const talvo::test::Watchdog watchdog("the camera-manager stand-in reading a locked queue");
    startCameraManager();
    vpe->sent();
    for (const auto peer : {talvo::test::HeldQueueLock::Peer::Stopped, talvo::test::HeldQueueLock::Peer::Dead}) {
        SCOPED_TRACE(peer == talvo::test::HeldQueueLock::Peer::Stopped ? "stopped holder" : "dead holder");
        talvo::test::HeldQueueLock lock({vz::csm::GetVpeChannels().senderQueueName()}, peer);
        ASSERT_TRUE(lock.held());
        EXPECT_NONFATAL_FAILURE(vpe->sent(), "the channel's queue cannot be read (the queue's lock stays taken)");
        lock.release();
        // The channel is started again on a queue of its own for the next row.
        vpe.reset();
        vpe = std::make_unique<talvo::test::VpeServicePeer>();
    }
}

}  // namespace

#pragma once
// The channel to the camera-manager service: two one-way Boost.Interprocess
// queues of 8-byte messages {type, value} (signed 32-bit each, host order).
// The HMI writes "hmi_to_vpe" (opened or created here, 1024 messages, owner
// read and write only) on its sender thread "VpeTransimitter" and drains
// "vpe_to_hmi" (created by the service) every 1 ms on its receiver thread
// "VpeReciever". The first message after initConnection is {16640, 0}; a
// status request (4608) is answered with {16640, viewport status}.
// The memory of both queues is checked before each use (the whole of it
// when opened and before each send, the header and the one slot read by a
// poll or a receive), and messages are sent and received on it under the
// queue's lock taken within 100 ms (vpe_queue_memory.h), so that a poll of
// an empty queue costs a look at its header; never through the library's
// lock, which has no
// limit: a damaged queue, or one whose lock stays taken (a peer stopped or
// killed while holding it), counts as closed, with one line, and is looked
// at again after a pause of 100 ms. So neither thread waits on the lock for
// good, and unInit ends promptly.

#include <atomic>
#include <deque>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "app/thread_loop.h"
#include "plix/binding/bindable.h"

// True while "vpe_to_hmi" is open; set on the receiver thread, whose bound
// callbacks run there.
extern plix::Bindable<bool> VpeConnected;
// Raised on the sender thread when "hmi_to_vpe" was created or opened and
// after each status answer.
extern plix::BindableEvent<bool> VpeLinkReady;
// The same moments relayed to the main loop: what screen logic binds to.
extern plix::BindableEvent<bool> VpeLinkEvent;

namespace vz::csm {

// The same state as VpeConnected, safe to read from any thread.
bool IsVpeConnected();
// Sets both (the receiver thread; tests).
void SetVpeConnected(bool connected);

constexpr std::int32_t kVpeHmiStatus = 16640;      // 0x4100
constexpr std::int32_t kVpeNeverSent = 16645;      // 0x4105
constexpr std::int32_t kVpeStatusRequest = 4608;   // 0x1200

class VpeMessageQueueHandler {
public:
    // Queue names are a seam for tests; the program uses the two defaults.
    explicit VpeMessageQueueHandler(std::string senderQueue = "hmi_to_vpe",
                                    std::string receiverQueue = "vpe_to_hmi");
    ~VpeMessageQueueHandler();

    VpeMessageQueueHandler(const VpeMessageQueueHandler&) = delete;
    VpeMessageQueueHandler& operator=(const VpeMessageQueueHandler&) = delete;

    // Starts both threads, sends {16640, 0}, then the messages kept while
    // the channel was not running, and starts the 1 ms receive poll.
    void initConnection();
    // Hands one message to the sender thread; always true (the sender logs
    // the outcome). Before initConnection, or after unInit, the message is
    // kept for the next start instead (the latest kMostKept of them), so the
    // screens' first requests are not lost to the start-up's order.
    bool sendMessage(std::int32_t type, std::int32_t value);
    static constexpr std::size_t kMostKept = 32;
    // Stops both threads and removes "hmi_to_vpe". Safe from any thread, twice
    // (also at once) and before initConnection.
    void unInit();

    // Where received messages other than the status request go, on the main loop.
    using MessageHandler = std::function<void(std::int32_t type, std::int32_t value)>;
    void setMessageHandler(MessageHandler handler);

    // The viewport status sent in a status answer; the VwgVwprtSts pool unless replaced.
    void setViewportStatusSource(std::function<std::int32_t()> source);

    const std::string& senderQueueName() const { return mSenderName; }
    const std::string& receiverQueueName() const { return mReceiverName; }

private:
    struct Queues;

    void transmit(std::int32_t override, std::int32_t type, std::int32_t value, bool recreate);
    // Sender thread: opens "hmi_to_vpe" (or makes it when absent) once its
    // memory checks out.
    bool openSender();
    void closeSender();
    void dropDamagedSender(const char* why);
    void sendStatus();
    void receiveMessages(bool reopen);
    // Receiver thread: opens "vpe_to_hmi" once its memory checks out.
    bool openReceiver();
    void closeReceiver();
    void dropDamagedReceiver(const char* why);
    void noteWaiting(const char* why);

    std::string mSenderName;
    std::string mReceiverName;
    plix::ThreadLoop mSender;
    plix::ThreadLoop mReceiver;
    // Whether the sender takes messages, and those kept while it does not.
    std::mutex mRunMutex;
    bool mRunning = false;
    std::deque<std::pair<std::int32_t, std::int32_t>> mKept;
    std::atomic<std::uint8_t> mFirstStart{1};  // cleared by unInit, from any thread
    std::uint8_t mReceiverReopen = 0;
    std::uint8_t mSenderRecreate = 0;
    std::shared_ptr<Queues> mQueues;
};

// The process-wide channel, built on first use.
VpeMessageQueueHandler& GetVpeChannels();

namespace vpe_detail {
// Called with each message handed to a channel's sender, on the caller's
// thread, before the hand-over (desktop stand-ins of the camera manager
// watch the requests through it). Empty unless set; set and cleared on the
// main thread while no message is being sent.
std::function<void(std::int32_t type, std::int32_t value)>& SendHook();
}  // namespace vpe_detail
// Queue names of the process-wide channel; only before its first use (tests
// give each run names of its own).
void SetVpeChannelNames(std::string senderQueue, std::string receiverQueue);
// The names the process-wide channel uses: its send queue ("hmi_to_vpe")
// when `sender`, else its receive queue ("vpe_to_hmi").
std::string VpeChannelName(bool sender);

}  // namespace vz::csm

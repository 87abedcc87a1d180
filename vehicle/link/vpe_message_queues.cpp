#include "vehicle/link/vpe_message_queues.h"

#include <sys/stat.h>

#include <boost/interprocess/exceptions.hpp>
#include <boost/interprocess/ipc/message_queue.hpp>
#include <boost/interprocess/permissions.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <vector>

#include "app/event_loop.h"
#include "app/log.h"
#include "plix/binding/vdata_enums.h"
#include "plix/binding/vdata_pool.h"
#include "vehicle/link/vpe_messages.h"
#include "vehicle/link/vpe_queue_memory.h"

namespace bip = boost::interprocess;

plix::Bindable<bool> VpeConnected;
plix::BindableEvent<bool> VpeLinkReady;
plix::BindableEvent<bool> VpeLinkEvent;

namespace vz::csm {

namespace {

std::atomic<bool> gVpeConnected{false};

const plix::Logger kVpeHmi("VpeHmi");
const plix::Logger kVpeToHmi("VpeToHmi");

constexpr std::size_t kMessageSize = 8;
constexpr std::size_t kCapacity = 1024;
constexpr std::int64_t kPollUs = 1000;
constexpr const char* kAccessEntry = "g:vz_vpervc:rw";
// A damaged service queue is looked at again after this pause, as the other
// local links pace their reconnections, not on every 1 ms poll.
constexpr auto kDamagedReopenPause = std::chrono::milliseconds(100);

// The target grants the service's group access to the queue; a desktop has
// no such entry to apply (the queue is the current user's only).
// On the sender thread: raises the link event there and on the main loop.
void RaiseLinkReady() {
    VpeLinkReady.set(true);
    plix::PostToMainLoop([] { VpeLinkEvent.set(true); });
}

int ApplyAccessEntry(const char* /*entry*/, const std::string& /*path*/) { return 0; }

std::int32_t ViewportStatusFromPool() {
    using Pool = plix::VDataPool<vz::inc::vdata::VwgVwprtSts, 0>;
    const Pool* pool = Pool::registry().lookup(5197);
    return pool ? static_cast<std::int32_t>(pool->value()) : 0;
}

}  // namespace

// State shared with the jobs, which may still run while the handler goes.
struct VpeMessageQueueHandler::Queues {
    std::unique_ptr<bip::message_queue> sender;    // sender thread only
    std::unique_ptr<bip::message_queue> receiver;  // receiver thread only
    // The sender queue's memory, checked before each send (sender thread only).
    VpeQueueMemory senderMemory;
    bool senderDamageLogged = false;                     // sender thread only
    std::chrono::steady_clock::time_point senderReopenAt{};  // sender thread only
    // The receiver queue's memory, checked before each use (receiver thread only).
    VpeQueueMemory receiverMemory;
    bool waitingLogged = false;                          // receiver thread only
    std::chrono::steady_clock::time_point reopenAt{};    // receiver thread only
    std::mutex mutex;                              // guards the two functions
    MessageHandler handler;
    std::function<std::int32_t()> viewportStatus = ViewportStatusFromPool;
};

bool IsVpeConnected() { return gVpeConnected.load(); }

void SetVpeConnected(bool connected) {
    gVpeConnected = connected;
    VpeConnected.set(connected);
}

VpeMessageQueueHandler::VpeMessageQueueHandler(std::string senderQueue, std::string receiverQueue)
    : mSenderName(std::move(senderQueue)),
      mReceiverName(std::move(receiverQueue)),
      mSender("VpeTransimitter"),
      mReceiver("VpeReciever"),
      mQueues(std::make_shared<Queues>()) {}

VpeMessageQueueHandler::~VpeMessageQueueHandler() {
    mReceiver.stop(true);
    mSender.stop(true);
}

void VpeMessageQueueHandler::setMessageHandler(MessageHandler handler) {
    std::lock_guard<std::mutex> lock(mQueues->mutex);
    mQueues->handler = std::move(handler);
}

void VpeMessageQueueHandler::setViewportStatusSource(std::function<std::int32_t()> source) {
    std::lock_guard<std::mutex> lock(mQueues->mutex);
    mQueues->viewportStatus = std::move(source);
}

void VpeMessageQueueHandler::initConnection() {
    mReceiverReopen = 1;
    mSenderRecreate = 1;
    kVpeHmi.log("inside initConnection");
    mSender.start(-1);
    mReceiver.start(-1);
    if (mFirstStart == 0 && bip::message_queue::remove(mSenderName.c_str())) {
        kVpeHmi.log("Removed Sender Message Queue");
    }
    const bool recreate = mSenderRecreate != 0;
    mSender.post([this, recreate] { transmit(23, kVpeHmiStatus, 0, recreate); });
    mSenderRecreate = 0;
    {
        std::lock_guard<std::mutex> lock(mRunMutex);
        for (const auto& [type, value] : mKept) mSender.post([this, type = type, value = value] { transmit(0, type, value, false); });
        mKept.clear();
        mRunning = true;
    }
    const bool reopen = mReceiverReopen != 0;
    mReceiverReopen = 0;
    auto first = std::make_shared<bool>(reopen);
    mReceiver.postPeriodic(
        [this, first] {
            receiveMessages(*first);
            *first = false;
        },
        kPollUs);
}

namespace vpe_detail {
std::function<void(std::int32_t, std::int32_t)>& SendHook() {
    static std::function<void(std::int32_t, std::int32_t)> hook;
    return hook;
}
}  // namespace vpe_detail

bool VpeMessageQueueHandler::sendMessage(std::int32_t type, std::int32_t value) {
    if (const auto& hook = vpe_detail::SendHook()) hook(type, value);
    std::lock_guard<std::mutex> lock(mRunMutex);
    if (!mRunning) {
        if (mKept.size() == kMostKept) mKept.pop_front();
        mKept.emplace_back(type, value);
        return true;
    }
    mSender.post([this, type, value] { transmit(0, type, value, false); });
    return true;
}

void VpeMessageQueueHandler::unInit() {
    kVpeHmi.log("Uninit started");
    {
        // No message is handed to the sender from here on: it stops.
        std::lock_guard<std::mutex> lock(mRunMutex);
        mRunning = false;
    }
    mReceiver.stop(true);
    kVpeHmi.log("Reciever Thread stopped");
    // The receiving thread has ended: its queue is let go here.
    closeReceiver();
    mSender.stop(true);
    mFirstStart = 0;
    if (bip::message_queue::remove(mSenderName.c_str())) kVpeHmi.log("Removed Sender Message Queue");
    kVpeHmi.log("Uninit Done");
}

void VpeMessageQueueHandler::closeSender() {
    Queues& q = *mQueues;
    q.sender.reset();
    q.senderMemory.close();
}

void VpeMessageQueueHandler::dropDamagedSender(const char* why) {
    // As on the receiver: one line while the queue stays damaged (its lock
    // held by a stopped or dead peer, or its memory overwritten), the
    // message lost. The queue is this program's own: it is removed, as at
    // start, and made anew for the next message; one that cannot be removed
    // is looked at again after the pause.
    Queues& q = *mQueues;
    if (!q.senderDamageLogged) kVpeToHmi.log("Failed sending data to Vpe", "damaged queue", why);
    closeSender();
    const bool removed = bip::message_queue::remove(mSenderName.c_str());
    if (removed && !q.senderDamageLogged) kVpeHmi.log("Removed Sender Message Queue");
    q.senderDamageLogged = true;
    q.senderReopenAt = removed ? std::chrono::steady_clock::time_point{}
                               : std::chrono::steady_clock::now() + kDamagedReopenPause;
}

bool VpeMessageQueueHandler::openSender() {
    Queues& q = *mQueues;
    if (std::chrono::steady_clock::now() < q.senderReopenAt) return false;
    // An existing queue's memory is checked before the library maps it: the
    // library waits without end on a queue never marked finished, and its
    // sends take the queue's lock without a limit.
    VpeQueueCheck look = q.senderMemory.open(mSenderName);
    if (look.state == VpeQueueState::Damaged) {
        dropDamagedSender(look.why);
        return false;
    }
    try {
        if (look.state == VpeQueueState::Sane) {
            q.sender = std::make_unique<bip::message_queue>(bip::open_only, mSenderName.c_str());
        } else {
            // None there yet. Made only when the name is free: one still
            // being made by another process is not waited for here.
            bip::permissions ownerOnly(S_IRUSR | S_IWUSR);
            q.sender = std::make_unique<bip::message_queue>(bip::create_only, mSenderName.c_str(), kCapacity,
                                                            kMessageSize, ownerOnly);
            look = q.senderMemory.open(mSenderName);
        }
    } catch (const bip::interprocess_exception& e) {
        if (look.state == VpeQueueState::NotReady && e.get_error_code() == bip::already_exists_error) {
            // Only this program makes its queue: one that is there but was
            // never finished is left over, in the way like a damaged one.
            dropDamagedSender("not marked as a finished queue");
            return false;
        }
        closeSender();
        kVpeToHmi.log("Error Message while Creating", e.what());
        return false;
    }
    if (look.state != VpeQueueState::Sane || !q.senderMemory.sameAs(mSenderName)) {
        // Damaged, or made anew, between the two opens.
        if (look.state == VpeQueueState::Damaged) {
            dropDamagedSender(look.why);
        } else {
            closeSender();
            kVpeToHmi.log("Error Message while Creating", "the queue changed while being opened");
        }
        return false;
    }
    q.senderDamageLogged = false;
    const std::string path = "/dev/shmem/" + mSenderName;
    if (ApplyAccessEntry(kAccessEntry, path) < 0) kVpeToHmi.log("Failed to set VPEACL", kAccessEntry, path);
    RaiseLinkReady();
    return true;
}

void VpeMessageQueueHandler::transmit(std::int32_t override, std::int32_t type, std::int32_t value, bool recreate) {
    Queues& q = *mQueues;
    if (recreate) {
        closeSender();
        q.senderReopenAt = {};
        q.senderDamageLogged = false;
    }
    if (!q.sender && !openSender()) return;

    if (override != 0 && override != 23) {
        value = override;
    } else if (type == kVpeNeverSent) {
        return;
    }
    // Sent on the queue's memory under its lock taken within a short limit:
    // the library's send waits for it without one, and a peer stopped or
    // killed while holding it would keep this thread, and the stop that
    // waits for it, for good. A lock that stays taken counts as damage.
    std::int32_t message[2] = {type, value};
    bool sent = false;
    const VpeQueueCheck look = q.senderMemory.trySend(message, sizeof message, 1, sent);
    if (look.state != VpeQueueState::Sane) {
        dropDamagedSender(look.why);
        return;
    }
    if (sent) {
        kVpeHmi.log("Successfully Sent, Name: Type : Value :", GetVpeMessageInfo(type).name, type, value);
    } else {
        kVpeHmi.log("Failed to Sent");
    }
}

void VpeMessageQueueHandler::sendStatus() {
    std::function<std::int32_t()> source;
    {
        std::lock_guard<std::mutex> lock(mQueues->mutex);
        source = mQueues->viewportStatus;
    }
    transmit(source ? source() : 0, kVpeHmiStatus, 0, false);
    RaiseLinkReady();
    kVpeHmi.log(" sending APA status", VpeLinkReady.value());
}

void VpeMessageQueueHandler::closeReceiver() {
    Queues& q = *mQueues;
    // A closed queue is no connection: the desktop's stand-ins answer in the
    // manager's place again until the queue opens anew.
    if (q.receiver) SetVpeConnected(false);
    q.receiver.reset();
    q.receiverMemory.close();
}

void VpeMessageQueueHandler::noteWaiting(const char* why) {
    // Polled every 1 ms: one line per outage, not per attempt.
    if (!mQueues->waitingLogged) kVpeToHmi.log("Error Message while Waiting", why);
    mQueues->waitingLogged = true;
}

bool VpeMessageQueueHandler::openReceiver() {
    Queues& q = *mQueues;
    const auto now = std::chrono::steady_clock::now();
    if (now < q.reopenAt) return false;
    // The memory is checked before the queue library maps it: the library
    // waits without end on a queue that is never marked finished, and takes
    // the header's sizes as they are.
    const VpeQueueCheck look = q.receiverMemory.open(mReceiverName);
    if (look.state != VpeQueueState::Sane) {
        if (look.state == VpeQueueState::Damaged) q.reopenAt = now + kDamagedReopenPause;
        noteWaiting(look.why);
        return false;
    }
    try {
        q.receiver = std::make_unique<bip::message_queue>(bip::open_only, mReceiverName.c_str());
    } catch (const bip::interprocess_exception& e) {
        closeReceiver();
        noteWaiting(e.what());
        return false;
    }
    if (!q.receiverMemory.sameAs(mReceiverName)) {
        // Made anew between the two opens: the next run opens the new one.
        closeReceiver();
        return false;
    }
    q.waitingLogged = false;
    SetVpeConnected(true);
    kVpeToHmi.log("Opened Reciever Message Queue");
    return true;
}

void VpeMessageQueueHandler::dropDamagedReceiver(const char* why) {
    // A damaged queue counts as closed: one line for it (the attempts to
    // open it again stay quiet while it stays damaged), then a new look
    // after the pause.
    Queues& q = *mQueues;
    kVpeToHmi.log("Error Message while Recieving", "damaged queue", why);
    SetVpeConnected(false);
    closeReceiver();
    q.waitingLogged = true;
    q.reopenAt = std::chrono::steady_clock::now() + kDamagedReopenPause;
}

void VpeMessageQueueHandler::receiveMessages(bool reopen) {
    Queues& q = *mQueues;
    if (reopen) {
        closeReceiver();
        q.reopenAt = {};
    }
    if (!q.receiver && !openReceiver()) return;
    try {
        std::vector<unsigned char> buffer;
        while (!mReceiver.stopRequested()) {
            // The count of messages waiting, read under the lock with the
            // header: all that an empty poll costs. The memory may have been
            // overwritten since the last look, and the lock taken for good:
            // the message is taken from the memory under the lock taken
            // within a short limit (the library's receive waits for it
            // without one), the slot it is read from checked first.
            const VpeQueueCheck look = q.receiverMemory.check();
            if (look.state != VpeQueueState::Sane) {
                dropDamagedReceiver(look.why);
                return;
            }
            if (look.waiting == 0) return;
            // The buffer takes the largest message the queue allows, so a
            // message of another size is read and skipped, not an error.
            buffer.resize(std::max<std::size_t>(look.maxMessage, kMessageSize));
            std::size_t size = 0;
            unsigned int priority = 0;
            bool received = false;
            const VpeQueueCheck taken = q.receiverMemory.tryReceive(buffer, size, priority, received);
            if (taken.state != VpeQueueState::Sane) {
                dropDamagedReceiver(taken.why);
                return;
            }
            if (!received) {
                kVpeHmi.log("Failed to Recieved");
                continue;
            }
            std::int32_t message[2] = {0, 0};
            std::memcpy(message, buffer.data(), std::min<std::size_t>(size, sizeof message));
            kVpeHmi.log("Recieved Message From Service", message[0], message[1]);
            if (size != kMessageSize) {
                kVpeHmi.log("ERROR Recieved unknown Message");
                // The service sends nothing of another size: the whole
                // memory is looked at.
                const VpeQueueCheck all = q.receiverMemory.checkAll();
                if (all.state != VpeQueueState::Sane) {
                    dropDamagedReceiver(all.why);
                    return;
                }
                continue;
            }
            const std::int32_t type = message[0];
            const std::int32_t value = message[1];
            if (type == kVpeStatusRequest) {
                mSender.post([this] { sendStatus(); });
            } else {
                std::weak_ptr<Queues> weak = mQueues;
                plix::PostToMainLoop([weak, type, value] {
                    auto queues = weak.lock();
                    if (!queues) return;
                    MessageHandler handler;
                    {
                        std::lock_guard<std::mutex> lock(queues->mutex);
                        handler = queues->handler;
                    }
                    if (handler) handler(type, value);
                });
            }
            plix::SleepForMs(10);
        }
    } catch (const bip::interprocess_exception& e) {
        kVpeToHmi.log("Error Message while Recieving", e.what());
        SetVpeConnected(false);
        closeReceiver();
    } catch (const std::exception& e) {
        // Anything else thrown means memory that could not be made sense
        // of: the queue is treated as damaged, not the job as failed.
        dropDamagedReceiver(e.what());
    }
}

namespace {
std::string& ChannelName(bool sender) {
    static std::string senderName = "hmi_to_vpe";
    static std::string receiverName = "vpe_to_hmi";
    return sender ? senderName : receiverName;
}
}  // namespace

void SetVpeChannelNames(std::string senderQueue, std::string receiverQueue) {
    ChannelName(true) = std::move(senderQueue);
    ChannelName(false) = std::move(receiverQueue);
}

std::string VpeChannelName(bool sender) { return ChannelName(sender); }

VpeMessageQueueHandler& GetVpeChannels() {
    static VpeMessageQueueHandler* channels = [] {
        auto* made = new VpeMessageQueueHandler(ChannelName(true), ChannelName(false));
        made->setMessageHandler(&onMessageFromService);
        return made;
    }();
    return *channels;
}

}  // namespace vz::csm

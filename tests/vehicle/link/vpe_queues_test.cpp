#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/interprocess/ipc/message_queue.hpp>
#include <memory>
#include <thread>
#include <vector>

#include "support/held_queue_lock.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/wait_for.h"
#include "support/watchdog.h"
#include "vehicle/link/vpe_message_queues.h"
#include "vehicle/link/vpe_queue_memory.h"

namespace {

namespace bip = boost::interprocess;
using talvo::test::WaitFor;
using vz::csm::VpeMessageQueueHandler;

struct QueueMessage {
    std::int32_t type;
    std::int32_t value;
    bool operator==(const QueueMessage& o) const { return type == o.type && value == o.value; }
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

    // The next message the HMI sent, waiting for its queue to exist. Read
    // through the checked memory, the queue's lock taken within a limit: the
    // library's own open waits without end on a queue never marked finished,
    // and its receive on a lock that is never let go, so a queue that the
    // HMI failed to make anew would block the test instead of failing it.
    QueueMessage nextSent() {
        QueueMessage m{-1, -1};
        std::vector<unsigned char> buffer;
        const bool got = WaitFor([&] {
            if (!fromHmi.isOpen() || !fromHmi.sameAs(toVpe)) {
                const vz::csm::VpeQueueCheck opened = fromHmi.open(toVpe);
                if (opened.state != vz::csm::VpeQueueState::Sane) return false;
                buffer.resize(opened.maxMessage);
            }
            std::size_t size = 0;
            unsigned int priority = 0;
            bool received = false;
            if (fromHmi.tryReceive(buffer, size, priority, received).state != vz::csm::VpeQueueState::Sane) {
                fromHmi.close();
                return false;
            }
            if (!received) return false;
            EXPECT_EQ(size, 8u);
            std::memcpy(&m, buffer.data(), std::min(size, sizeof m));
            return true;
        });
        if (!got) ADD_FAILURE() << "nothing sent";
        return m;
    }

    // The tests block on the queues' memory and locks when a mend breaks.
    talvo::test::Watchdog watchdog{"camera-manager queues and their locks"};
    std::string toVpe;
    std::string toHmi;
    std::unique_ptr<VpeMessageQueueHandler> handler;
    std::unique_ptr<bip::message_queue> service;
    vz::csm::VpeQueueMemory fromHmi;
    std::atomic<int> linkReady{0};
    plix::Bindable<bool>::Handle readyHandle = nullptr;
    plix::Bindable<bool>::Handle relayHandle = nullptr;
    std::vector<std::thread::id> relayed;  // threads VpeLinkEvent was raised on
    std::vector<QueueMessage> received;  // main loop only
    talvo::test::LogCapture log;
};

TEST_F(VpeQueues, SendsTheStatusFirstThenRequestsInOrder) {
    createServiceQueue();
    handler->initConnection();
    EXPECT_EQ(nextSent(), (QueueMessage{16640, 0}));
    EXPECT_TRUE(WaitFor([&] { return linkReady.load() == 1; }));

    handler->sendMessage(11, 4);
    handler->sendMessage(16645, 9);  // never sent
    handler->sendMessage(16, 1);
    EXPECT_EQ(nextSent(), (QueueMessage{11, 4}));
    EXPECT_EQ(nextSent(), (QueueMessage{16, 1}));
    EXPECT_TRUE(log.containsSubstring("Successfully Sent, Name: Type : Value :, VIEWING_VIEWPORT_SELECTION, 11, 4"));
}

// A screen's request made before the channel starts (the start-up builds
// the screens first) waits for it and follows the status; none is refused.
TEST_F(VpeQueues, RequestsMadeBeforeTheStartFollowTheStatus) {
    createServiceQueue();
    handler->sendMessage(16, 1);
    handler->sendMessage(11, 4);
    handler->initConnection();
    EXPECT_EQ(nextSent(), (QueueMessage{16640, 0}));
    EXPECT_EQ(nextSent(), (QueueMessage{16, 1}));
    EXPECT_EQ(nextSent(), (QueueMessage{11, 4}));
    EXPECT_FALSE(log.containsSubstring("Not Posted"));
}

TEST_F(VpeQueues, AnswersStatusRequestsWithTheViewportStatus) {
    std::atomic<std::int32_t> status{0};
    handler->setViewportStatusSource([&] { return status.load(); });
    createServiceQueue();
    handler->initConnection();
    EXPECT_EQ(nextSent(), (QueueMessage{16640, 0}));
    for (std::int32_t s : {7, 0, 23, 12}) {
        SCOPED_TRACE(s);
        status = s;
        const int before = linkReady.load();
        const QueueMessage request{4608, 0};
        service->send(&request, sizeof request, 1);
        EXPECT_EQ(nextSent(), (QueueMessage{16640, (s == 0 || s == 23) ? 0 : s}));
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
    const QueueMessage viewport{1047, 23};
    service->send(&viewport, sizeof viewport, 1);
    EXPECT_TRUE(WaitFor([&] {
        talvo::test::DrainMainLoop();
        return !received.empty();
    }));
    EXPECT_EQ(received, std::vector<QueueMessage>{viewport});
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
    EXPECT_EQ(nextSent(), (QueueMessage{16640, 0}));

    // A restart removes the old sender queue first and sends the status again.
    handler->unInit();
    EXPECT_TRUE(log.contains("[VpeHmi] Removed Sender Message Queue"));
    EXPECT_FALSE(vz::csm::IsVpeConnected()) << "a stopped channel has no camera manager";
    fromHmi.close();
    handler->initConnection();
    EXPECT_EQ(nextSent(), (QueueMessage{16640, 0}));
}

// Ways another process can damage the service's queue under the HMI, each
// written through the file system as a stray writer would.
struct Damage {
    const char* what;
    std::function<void(const std::string& path)> apply;
};

void WriteAt(const std::string& path, const void* bytes, std::size_t size, off_t at, bool truncate) {
    const int fd = ::open(path.c_str(), O_WRONLY | (truncate ? O_TRUNC : 0));
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::pwrite(fd, bytes, size, at), static_cast<ssize_t>(size));
    ::close(fd);
}

std::vector<unsigned char> Garbage(std::size_t size) {
    std::mt19937 random(112);
    std::vector<unsigned char> bytes(size);
    for (auto& b : bytes) b = static_cast<unsigned char>(random());
    return bytes;
}

// The byte position of a field of the queue's header, from the library's
// own types (the header follows the readiness word).
template <typename Field>
off_t HeaderField(Field bip::ipcdetail::mq_hdr_t<bip::offset_ptr<void>>::*field) {
    using Header = bip::ipcdetail::mq_hdr_t<bip::offset_ptr<void>>;
    using Segment = bip::ipcdetail::managed_open_or_create_impl<bip::shared_memory_object, 0, true, false>;
    alignas(Header) static unsigned char storage[sizeof(Header)];
    const auto* header = reinterpret_cast<const Header*>(storage);
    return static_cast<off_t>(Segment::ManagedOpenOrCreateUserOffset +
                              (reinterpret_cast<const unsigned char*>(&(header->*field)) - storage));
}

// Where a queue's message index lies and what its header says of it, read
// through the file system from the queue's memory.
struct QueueIndex {
    off_t at = 0;  // the index's byte position
    std::size_t slots = 0;
    std::size_t first = 0;
    std::size_t waiting = 0;
};

std::size_t WordAt(const std::string& path, off_t at) {
    std::size_t value = 0;
    const int fd = ::open(path.c_str(), O_RDONLY);
    EXPECT_EQ(::pread(fd, &value, sizeof value, at), static_cast<ssize_t>(sizeof value));
    ::close(fd);
    return value;
}

QueueIndex ReadQueueIndex(const std::string& path) {
    using Header = bip::ipcdetail::mq_hdr_t<bip::offset_ptr<void>>;
    const off_t indexField = HeaderField(&Header::mp_index);
    QueueIndex index;
    index.at = indexField + static_cast<off_t>(WordAt(path, indexField));
    index.slots = WordAt(path, HeaderField(&Header::m_max_num_msg));
    index.first = WordAt(path, HeaderField(&Header::m_cur_first_msg));
    index.waiting = WordAt(path, HeaderField(&Header::m_cur_num_msg));
    return index;
}

// The damages a test applies, one after the other, to a queue in use.
std::vector<Damage> QueueDamages() {
    return {
        {"64 KB of garbage over the whole queue",
         [](const std::string& path) {
             const auto bytes = Garbage(64 * 1024);
             WriteAt(path, bytes.data(), bytes.size(), 0, true);
         }},
        {"garbage over the header, the size kept",
         [](const std::string& path) {
             const auto bytes = Garbage(512);
             WriteAt(path, bytes.data(), bytes.size(), 0, false);
         }},
        {"a header claiming messages of a terabyte",
         [](const std::string& path) {
             const std::size_t huge = std::size_t{1} << 40;
             WriteAt(path, &huge, sizeof huge, HeaderField(&bip::ipcdetail::mq_hdr_t<bip::offset_ptr<void>>::m_max_msg_size),
                     false);
         }},
        {"a header claiming more slots than the memory holds",
         [](const std::string& path) {
             const std::size_t slots = 4000;
             WriteAt(path, &slots, sizeof slots, HeaderField(&bip::ipcdetail::mq_hdr_t<bip::offset_ptr<void>>::m_max_num_msg),
                     false);
         }},
        {"the memory cut short under the mapping",
         [](const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), 100), 0); }},
        {"zeros over the whole queue, as if never finished",
         [](const std::string& path) {
             const std::vector<unsigned char> zeros(64 * 1024, 0);
             WriteAt(path, zeros.data(), zeros.size(), 0, true);
         }},
    };
}

// A message of a size the service never sends is a sign of damage: the
// whole memory of the queue is looked at, and damage that only such a look
// sees (a message pointer of a free slot, which neither the poll nor the
// receive of one message reads) closes the queue with its one line.
TEST_F(VpeQueues, AnOddSizedMessageHasTheWholeQueueLookedAt) {
    createServiceQueue(16);
    handler->initConnection();
    ASSERT_TRUE(WaitFor([&] { return vz::csm::IsVpeConnected(); }));
    const std::string path = "/dev/shm/" + toHmi;
    const QueueIndex index = ReadQueueIndex(path);
    // Half the index away from where the next messages go.
    const std::size_t far = std::size_t{1} << 40;
    WriteAt(path, &far, sizeof far,
            index.at + static_cast<off_t>((index.first + index.slots / 2) % index.slots * sizeof far), false);

    const std::int32_t odd = 99;
    service->send(&odd, sizeof odd, 1);
    EXPECT_TRUE(WaitFor([&] { return log.contains("[VpeHmi] ERROR Recieved unknown Message"); }));
    ASSERT_TRUE(WaitFor([&] {
        return log.contains(
            "[VpeToHmi] Error Message while Recieving, damaged queue, message pointer outside the slots");
    }));
    EXPECT_TRUE(WaitFor([&] { return !vz::csm::IsVpeConnected(); }));
}

// A damaged service queue counts as closed: one line, the link down, no
// line while it stays damaged, and a good queue made in its place is opened
// and read again.
TEST_F(VpeQueues, ADamagedServiceQueueIsClosedWithOneLineAndAGoodOneIsOpenedAgain) {
    const std::vector<Damage> damages = QueueDamages();
    const std::string path = "/dev/shm/" + toHmi;
    createServiceQueue();
    handler->initConnection();
    // The start-up status is the sender's only line; it is out before the
    // count of lines begins.
    ASSERT_TRUE(WaitFor([&] { return log.containsSubstring("Successfully Sent"); }));
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        ASSERT_TRUE(WaitFor(
            [&] { return vz::csm::IsVpeConnected() && log.containsSubstring("Opened Reciever Message Queue"); }));
        log.clear();
        damage.apply(path);
        EXPECT_TRUE(WaitFor([&] { return !vz::csm::IsVpeConnected(); }));
        EXPECT_TRUE(WaitFor([&] { return log.countContaining("damaged queue") > 0; }));
        // Many polls and several looks again later: still the one line.
        EXPECT_FALSE(WaitFor([&] { return log.lines().size() > 1; }, std::chrono::milliseconds(300)))
            << "a damaged queue is logged once: " << ::testing::PrintToString(log.lines());
        EXPECT_EQ(log.countContaining("[VpeToHmi] Error Message while Recieving, damaged queue"), 1);

        // The service makes its queue anew: it is opened and read again.
        service.reset();
        bip::message_queue::remove(toHmi.c_str());
        createServiceQueue();
        EXPECT_TRUE(WaitFor([&] { return vz::csm::IsVpeConnected(); }));
        const QueueMessage viewport{1047, static_cast<std::int32_t>(received.size())};
        service->send(&viewport, sizeof viewport, 1);
        EXPECT_TRUE(WaitFor([&] {
            talvo::test::DrainMainLoop();
            return !received.empty() && received.back() == viewport;
        }));
    }
    EXPECT_FALSE(log.containsSubstring("Periodic job failed"));
}

// The program's own queue damaged under it: one line, and the queue is
// removed and made anew, as at start, so that the messages after it go out.
TEST_F(VpeQueues, ADamagedOwnQueueIsMadeAnewAndSendsGoOn) {
    createServiceQueue();
    handler->initConnection();
    EXPECT_EQ(nextSent(), (QueueMessage{16640, 0}));
    const std::string path = "/dev/shm/" + toVpe;
    std::int32_t value = 0;
    for (const Damage& damage : QueueDamages()) {
        SCOPED_TRACE(damage.what);
        fromHmi.close();
        log.clear();
        damage.apply(path);
        handler->sendMessage(11, ++value);
        EXPECT_TRUE(WaitFor([&] { return log.countContaining("damaged queue") > 0; }));
        // Waited for by its own value: sends still on their way from the row
        // before can log their own line after the clear, before the damage is
        // seen, and the queue opened then would be the damaged one. A queue
        // that is not made anew ends the test here.
        const std::int32_t next = ++value;
        const std::string sentNext = "[VpeHmi] Successfully Sent, Name: Type : Value :, VIEWING_VIEWPORT_SELECTION, 11, " +
                                     std::to_string(next);
        ASSERT_TRUE(WaitFor([&] {
            handler->sendMessage(11, next);
            return log.contains(sentNext);
        }));
        // Copies of earlier values may come first: the sends above were repeated.
        QueueMessage got{-1, -1};
        do {
            got = nextSent();
        } while (got.type != -1 && !(got == QueueMessage{11, next}));
        EXPECT_EQ(got, (QueueMessage{11, next}));
        EXPECT_EQ(log.countContaining("[VpeToHmi] Failed sending data to Vpe, damaged queue"), 1);
    }
    EXPECT_FALSE(log.containsSubstring("Periodic job failed"));
}

// A peer stopped or killed while it holds the queues' lock: the library's
// own send and receive would wait for that lock for good, and the stop with
// them. Each queue counts as damaged instead, with one line; the stop ends
// promptly while the lock is held; and once the lock is free again (the
// stopped peer goes on) the link opens both queues again by itself.
class VpeQueuesHeldLock : public VpeQueues, public ::testing::WithParamInterface<talvo::test::HeldQueueLock::Peer> {};

TEST_P(VpeQueuesHeldLock, AQueueWhoseLockAPeerKeepsCountsAsDamagedAndTheStopEndsPromptly) {
    using talvo::test::HeldQueueLock;
    const std::string sendLine = "[VpeToHmi] Failed sending data to Vpe, damaged queue, the queue's lock stays taken";
    createServiceQueue();
    // "hmi_to_vpe" as an earlier run left it: the first start opens it.
    bip::message_queue(bip::create_only, toVpe.c_str(), 1024, 8);
    auto peer = std::make_unique<HeldQueueLock>(std::vector<std::string>{toVpe, toHmi}, GetParam());
    ASSERT_TRUE(peer->held());

    handler->initConnection();
    const std::string waitLine = "[VpeToHmi] Error Message while Waiting, the queue's lock stays taken";
    EXPECT_TRUE(WaitFor([&] { return log.count(sendLine) == 1 && log.count(waitLine) == 1; }));
    EXPECT_FALSE(vz::csm::IsVpeConnected());

    if (GetParam() == HeldQueueLock::Peer::Stopped) {
        // The peer goes on and lets go: the link opens both queues again by
        // itself, after its pause.
        peer->release();
        EXPECT_TRUE(WaitFor([&] { return vz::csm::IsVpeConnected(); }));
        EXPECT_TRUE(WaitFor([&] {
            handler->sendMessage(11, 9);
            return log.containsSubstring("Successfully Sent");
        }));
        EXPECT_EQ(nextSent(), (QueueMessage{11, 9}));

        // A peer stops holding the lock while the link runs: both threads
        // meet it at their next use.
        log.clear();
        peer = std::make_unique<HeldQueueLock>(std::vector<std::string>{toVpe, toHmi}, GetParam());
        ASSERT_TRUE(peer->held());
        handler->sendMessage(11, 10);
        EXPECT_TRUE(WaitFor([&] {
            return log.count(sendLine) == 1 &&
                   log.countContaining("[VpeToHmi] Error Message while Recieving, damaged queue, "
                                       "the queue's lock stays taken") == 1;
        }));
        EXPECT_TRUE(WaitFor([&] { return !vz::csm::IsVpeConnected(); }));
    }

    // The stop ends while the lock is held, sends still waiting for the
    // sender (should it hang, the peer lets go, so that the failure ends).
    for (std::int32_t value = 1; value <= 3; ++value) handler->sendMessage(11, value);
    EXPECT_TRUE(talvo::test::ReturnsWithin([&] { handler->unInit(); }, std::chrono::seconds(30),
                                           [&] { peer->release(); }))
        << "the stop waited for the held lock";
    // The stop ran every send posted before it: still the one line.
    EXPECT_EQ(log.count(sendLine), 1u);
    EXPECT_FALSE(log.containsSubstring("Periodic job failed"));
}

INSTANTIATE_TEST_SUITE_P(Peers, VpeQueuesHeldLock,
                         ::testing::Values(talvo::test::HeldQueueLock::Peer::Stopped,
                                           talvo::test::HeldQueueLock::Peer::Dead),
                         [](const auto& info) {
                             return info.param == talvo::test::HeldQueueLock::Peer::Stopped ? "StoppedPeer"
                                                                                            : "DeadPeer";
                         });

// The memory check alone, over a real queue's bytes: a good queue with
// messages waiting passes, and each damage is named.
TEST_F(VpeQueues, MemoryCheckTellsReadyFromDamaged) {
    createServiceQueue();
    const QueueMessage m{7, 8};
    service->send(&m, sizeof m, 1);
    service->send(&m, sizeof m, 1);
    vz::csm::VpeQueueMemory memory;
    const vz::csm::VpeQueueCheck good = memory.open(toHmi);
    ASSERT_EQ(good.state, vz::csm::VpeQueueState::Sane) << good.why;
    EXPECT_EQ(good.waiting, 2u);
    EXPECT_EQ(good.maxMessage, 8u);
    EXPECT_TRUE(memory.sameAs(toHmi));
    EXPECT_FALSE(memory.sameAs(toVpe));
    memory.close();

    // Every pointer of the message index is checked, not only the waiting
    // messages': a pointer off its slots is damage wherever it stands (the
    // library's next send writes through the one after the waiting ones).
    const std::string queueFile = "/dev/shm/" + toHmi;
    const QueueIndex index = ReadQueueIndex(queueFile);
    const off_t indexAt = index.at;
    const std::size_t slots = index.slots;
    const std::size_t first = index.first;
    const std::size_t waiting = index.waiting;
    ASSERT_EQ(waiting, 2u);
    const struct {
        const char* what;
        std::size_t position;
    } pointers[] = {
        {"the first waiting message's", first},
        {"the free slot's after the waiting ones", (first + waiting) % slots},
        {"the last one round from the first", (first + slots - 1) % slots},
    };
    for (const auto& pointer : pointers) {
        SCOPED_TRACE(pointer.what);
        const off_t at = indexAt + static_cast<off_t>(pointer.position * sizeof(std::size_t));
        const std::size_t kept = WordAt(queueFile, at);
        const std::size_t far = std::size_t{1} << 40;
        WriteAt(queueFile, &far, sizeof far, at, false);
        const vz::csm::VpeQueueCheck damaged = memory.open(toHmi);
        EXPECT_EQ(damaged.state, vz::csm::VpeQueueState::Damaged);
        EXPECT_STREQ(damaged.why, "message pointer outside the slots");
        EXPECT_FALSE(memory.isOpen());
        WriteAt(queueFile, &kept, sizeof kept, at, false);
        ASSERT_EQ(memory.open(toHmi).state, vz::csm::VpeQueueState::Sane);
        memory.close();
    }

    EXPECT_EQ(memory.open(toHmi + "_absent").state, vz::csm::VpeQueueState::NotReady);
    const std::string path = "/dev/shm/" + toHmi;
    const std::uint32_t beingMade = 1;
    WriteAt(path, &beingMade, sizeof beingMade, 0, false);
    EXPECT_EQ(memory.open(toHmi).state, vz::csm::VpeQueueState::NotReady) << "a queue still being made is waited for";
    const std::uint32_t odd = 7;
    WriteAt(path, &odd, sizeof odd, 0, false);
    EXPECT_EQ(memory.open(toHmi).state, vz::csm::VpeQueueState::Damaged);
    EXPECT_FALSE(memory.isOpen());
}

// Another process cuts the memory short while a queue is in use, after the
// page of the header: the index pointers that a receive and a send read are
// gone, and touching them raises a bus error. The use finds the queue
// damaged instead, and the process goes on; once nothing is mapped, the
// bus-error handler in place before is back.
// The memory held is told from whatever the queue's name names now: the
// queue removed, then made again under the same name.
TEST_F(VpeQueues, AQueueRemovedOrMadeAnewUnderItsNameIsNoLongerTheMemoryHeld) {
    createServiceQueue();
    vz::csm::VpeQueueMemory memory;
    ASSERT_EQ(memory.open(toHmi).state, vz::csm::VpeQueueState::Sane);
    EXPECT_TRUE(memory.sameAs(toHmi));
    service.reset();
    bip::message_queue::remove(toHmi.c_str());
    EXPECT_FALSE(memory.sameAs(toHmi));
    createServiceQueue();
    EXPECT_FALSE(memory.sameAs(toHmi));
    vz::csm::VpeQueueMemory again;
    ASSERT_EQ(again.open(toHmi).state, vz::csm::VpeQueueState::Sane);
    EXPECT_TRUE(again.sameAs(toHmi));
}

TEST_F(VpeQueues, AMemoryCutShortUnderAUseIsDamagedNotABusError) {
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGBUS, nullptr, &before), 0);
    {
        // Large enough that the messages' slots lie pages after the header.
        bip::message_queue queue(bip::create_only, toHmi.c_str(), 1024, 8);
        const QueueMessage m{1047, 3};
        queue.send(&m, sizeof m, 1);
        queue.send(&m, sizeof m, 1);
    }
    const std::string path = "/dev/shm/" + toHmi;
    for (const bool receive : {true, false}) {
        SCOPED_TRACE(receive ? "receive" : "send");
        vz::csm::VpeQueueMemory memory;
        ASSERT_EQ(memory.open(toHmi).state, vz::csm::VpeQueueState::Sane);
        // The header's page kept as it was, the index's later pages gone.
        ASSERT_EQ(::truncate(path.c_str(), ::sysconf(_SC_PAGESIZE)), 0);
        vz::csm::VpeQueueCheck use;
        if (receive) {
            std::vector<unsigned char> buffer(8);
            std::size_t size = 0;
            unsigned priority = 0;
            bool received = true;
            use = memory.tryReceive(buffer, size, priority, received);
            EXPECT_FALSE(received);
        } else {
            const QueueMessage m{11, 5};
            bool sent = true;
            use = memory.trySend(&m, sizeof m, 1, sent);
            EXPECT_FALSE(sent);
        }
        EXPECT_EQ(use.state, vz::csm::VpeQueueState::Damaged);
        EXPECT_STREQ(use.why, "the queue's memory was cut short");
        EXPECT_EQ(memory.check().state, vz::csm::VpeQueueState::Damaged) << "zeros stand in for the queue";
        memory.close();
        // The queue as it was, for the next round.
        bip::message_queue::remove(toHmi.c_str());
        bip::message_queue queue(bip::create_only, toHmi.c_str(), 1024, 8);
        const QueueMessage m{1047, 3};
        queue.send(&m, sizeof m, 1);
    }
    struct sigaction after {};
    ASSERT_EQ(::sigaction(SIGBUS, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    EXPECT_EQ(after.sa_flags & SA_SIGINFO, before.sa_flags & SA_SIGINFO);
}

}  // namespace

#ifdef TALVO_VPE_PEER
// The hand-driven camera manager (build/tools/vpe_peer) leaves the queue the
// program reads in place when it quits, so a second one started later talks
// to the same program again.
TEST_F(VpeQueues, ASecondCameraManagerStandInReachesTheProgramAgain) {
    handler->initConnection();
    const std::string prefix = toHmi.substr(0, toHmi.size() - std::string("vpe_to_hmi").size());
    const std::string command = std::string(TALVO_VPE_PEER) + " --prefix " + prefix + " >/dev/null";
    for (const std::int32_t value : {23, 24}) {
        SCOPED_TRACE("stand-in sending viewport status " + std::to_string(value));
        FILE* peer = ::popen(command.c_str(), "w");
        ASSERT_NE(peer, nullptr);
        std::fprintf(peer, "1047 %d\n", static_cast<int>(value));
        std::fflush(peer);
        EXPECT_TRUE(WaitFor([&] {
            talvo::test::DrainMainLoop();
            return std::find(received.begin(), received.end(), QueueMessage{1047, value}) != received.end();
        })) << "the program did not get the stand-in's message";
        std::fputs("quit\n", peer);
        EXPECT_EQ(::pclose(peer), 0);
    }
}
#endif

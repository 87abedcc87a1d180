#include "vehicle/link/vpe_queue_memory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/interprocess/exceptions.hpp>
#include <boost/interprocess/ipc/message_queue.hpp>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace bip = boost::interprocess;

namespace vz::csm {

namespace {

// The library's own types of the queue's memory.
using VoidPointer = bip::offset_ptr<void>;
using Header = bip::ipcdetail::mq_hdr_t<VoidPointer>;
using MessageHeader = bip::ipcdetail::msg_hdr_t<VoidPointer>;
using MessagePointer = bip::offset_ptr<MessageHeader>;
using Segment = bip::ipcdetail::managed_open_or_create_impl<bip::shared_memory_object, 0, true, false>;

// The header starts after the readiness word, at this offset.
constexpr std::size_t kHeaderAt = Segment::ManagedOpenOrCreateUserOffset;
// The readiness word's value once the creator has finished (the library's
// "initialized segment"); 0 and 1 are a queue still being made.
constexpr std::uint32_t kReady = 2;
constexpr std::uint32_t kBeingMade = 1;

// An offset pointer is one offset from its own address; 1 means null.
static_assert(sizeof(MessagePointer) == sizeof(std::size_t), "offset pointers are one word");
static_assert(sizeof(bip::offset_ptr<MessagePointer>) == sizeof(std::size_t), "offset pointers are one word");
constexpr std::size_t kNullOffset = 1;

constexpr std::size_t RoundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

// A field of the shared memory, read once by copying its bytes.
template <typename T>
T Field(const void* field) {
    T value;
    std::memcpy(&value, field, sizeof value);
    return value;
}

// Where an offset pointer stored at byte `at` of the memory points, as a
// byte position; false for null or for a position outside [0, size).
bool Target(const unsigned char* base, std::size_t size, std::size_t at, std::size_t& target) {
    std::size_t offset;
    std::memcpy(&offset, base + at, sizeof offset);
    if (offset == kNullOffset) return false;
    target = at + offset;  // wraps for a pointer below its own position
    return target < size;
}

VpeQueueCheck Result(VpeQueueState state, const char* why) {
    VpeQueueCheck check;
    check.state = state;
    check.why = why;
    return check;
}

}  // namespace

VpeQueueCheck CheckVpeQueueMemory(const void* memory, std::size_t size) {
    const auto* base = static_cast<const unsigned char*>(memory);
    if (size == 0 || base == nullptr) return Result(VpeQueueState::NotReady, "the queue is still empty");
    if (size < sizeof(std::uint32_t)) return Result(VpeQueueState::Damaged, "smaller than the queue's header");
    std::uint32_t readiness;
    std::memcpy(&readiness, base, sizeof readiness);
    if (readiness == 0 || readiness == kBeingMade) return Result(VpeQueueState::NotReady, "the queue is being made");
    if (readiness != kReady) return Result(VpeQueueState::Damaged, "not marked as a finished queue");
    if (size < kHeaderAt + sizeof(Header)) return Result(VpeQueueState::Damaged, "smaller than the queue's header");

    // Positions of the fields, taken from the library's own header type
    // without touching the memory.
    const auto* header = reinterpret_cast<const Header*>(base + kHeaderAt);
    const auto at = [&](const void* field) {
        return static_cast<std::size_t>(static_cast<const unsigned char*>(field) - base);
    };
    const std::size_t slotCount = Field<std::size_t>(&header->m_max_num_msg);
    const std::size_t largest = Field<std::size_t>(&header->m_max_msg_size);
    const std::size_t waiting = Field<std::size_t>(&header->m_cur_num_msg);
    const std::size_t first = Field<std::size_t>(&header->m_cur_first_msg);

    if (slotCount == 0 || slotCount > kVpeQueueMaxMessages) return Result(VpeQueueState::Damaged, "message count out of range");
    if (largest == 0 || largest > kVpeQueueMaxMessageSize)
        return Result(VpeQueueState::Damaged, "message size out of range");
    const std::size_t needed = Header::get_mem_size(largest, slotCount);
    if (needed > kVpeQueueMaxBytes) return Result(VpeQueueState::Damaged, "queue larger than any real one");
    if (needed > size) return Result(VpeQueueState::Damaged, "the header claims more than the mapped memory");
    if (waiting > slotCount) return Result(VpeQueueState::Damaged, "more messages waiting than slots");
    if (first >= slotCount) return Result(VpeQueueState::Damaged, "first message outside the slots");

    // The layout the library gives these sizes: the index right after the
    // header, the slots right after the index.
    const std::size_t indexAt = kHeaderAt + RoundUp(sizeof(Header), alignof(MessagePointer));
    const std::size_t slotsAt = indexAt + RoundUp(slotCount * sizeof(MessagePointer), alignof(MessageHeader));
    const std::size_t slotSize = RoundUp(largest, alignof(MessageHeader)) + sizeof(MessageHeader);
    std::size_t index = 0;
    if (!Target(base, size, at(&header->mp_index), index) || index != indexAt)
        return Result(VpeQueueState::Damaged, "message index not where the header says");

    // Every pointer of the index names a slot (a send writes into the one
    // after the waiting messages); every waiting message's length fits it.
    for (std::size_t k = 0; k < slotCount; ++k) {
        const std::size_t position = (first + k) % slotCount;
        std::size_t slot = 0;
        if (!Target(base, size, indexAt + position * sizeof(MessagePointer), slot) || slot < slotsAt ||
            (slot - slotsAt) % slotSize != 0 || (slot - slotsAt) / slotSize >= slotCount)
            return Result(VpeQueueState::Damaged, "message pointer outside the slots");
        if (k >= waiting) continue;
        const auto* message = reinterpret_cast<const MessageHeader*>(base + slot);
        if (Field<std::size_t>(&message->len) > largest)
            return Result(VpeQueueState::Damaged, "message longer than the queue allows");
    }

    VpeQueueCheck check = Result(VpeQueueState::Sane, "");
    check.waiting = waiting;
    check.maxMessage = largest;
    return check;
}

VpeQueueMemory::~VpeQueueMemory() { close(); }

void VpeQueueMemory::close() {
    if (mBase != nullptr) ::munmap(mBase, mSize);
    if (mFd >= 0) ::close(mFd);
    mBase = nullptr;
    mFd = -1;
    mSize = 0;
}

VpeQueueCheck VpeQueueMemory::open(const std::string& name) {
    close();
    // The library's name of the object: the queue's name after a slash.
    const std::string object = "/" + name;
    mFd = ::shm_open(object.c_str(), O_RDWR | O_CLOEXEC, 0);
    if (mFd < 0) return Result(VpeQueueState::NotReady, std::strerror(errno));
    struct stat status {};
    if (::fstat(mFd, &status) != 0 || status.st_size <= 0) {
        close();
        return Result(VpeQueueState::NotReady, "the queue is still empty");
    }
    if (static_cast<std::uint64_t>(status.st_size) > kVpeQueueMaxBytes) {
        close();
        return Result(VpeQueueState::Damaged, "queue larger than any real one");
    }
    mSize = static_cast<std::size_t>(status.st_size);
    mBase = ::mmap(nullptr, mSize, PROT_READ | PROT_WRITE, MAP_SHARED, mFd, 0);
    if (mBase == MAP_FAILED) {
        mBase = nullptr;
        close();
        return Result(VpeQueueState::NotReady, std::strerror(errno));
    }
    const VpeQueueCheck result = check();
    if (result.state != VpeQueueState::Sane) close();
    return result;
}

bool VpeQueueMemory::sameAs(const std::string& name) const {
    if (mFd < 0) return false;
    const std::string object = "/" + name;
    const int fd = ::shm_open(object.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) return false;
    struct stat named {};
    struct stat mapped {};
    const bool same = ::fstat(fd, &named) == 0 && ::fstat(mFd, &mapped) == 0 && named.st_dev == mapped.st_dev &&
                      named.st_ino == mapped.st_ino && static_cast<std::uint64_t>(named.st_size) == mSize;
    ::close(fd);
    return same;
}

namespace {

// Which waiters an operation under the lock wakes once the lock is free
// again (as the library does, outside the lock).
enum class Wake { None, Receivers, Senders };

// Runs `operation` (Header&, VpeQueueCheck&) -> Wake on the queue at
// `base` while holding its lock, taken within `lockWaitMs`, and only when the
// memory checks out while the lock is held.
template <typename Operation>
VpeQueueCheck UnderLock(unsigned char* base, std::size_t size, int lockWaitMs, Operation operation) {
    auto* header = reinterpret_cast<Header*>(base + kHeaderAt);
    try {
        const auto deadline =
            boost::posix_time::microsec_clock::universal_time() + boost::posix_time::milliseconds(lockWaitMs);
        if (!header->m_mutex.timed_lock(deadline)) return Result(VpeQueueState::Damaged, "the queue's lock stays taken");
    } catch (const bip::interprocess_exception&) {
        return Result(VpeQueueState::Damaged, "the queue's lock is unusable");
    }
    VpeQueueCheck locked = CheckVpeQueueMemory(base, size);
    const Wake wake = locked.state == VpeQueueState::Sane ? operation(*header, locked) : Wake::None;
    try {
        header->m_mutex.unlock();
        if (wake == Wake::Receivers) header->m_cond_recv.notify_one();
        if (wake == Wake::Senders) header->m_cond_send.notify_one();
    } catch (const bip::interprocess_exception&) {
        return Result(VpeQueueState::Damaged, "the queue's lock is unusable");
    }
    return locked;
}

}  // namespace

VpeQueueCheck VpeQueueMemory::lockedUse(int lockWaitMs, const LockedOperation& operation) {
    if (mBase == nullptr) return Result(VpeQueueState::NotReady, "not open");
    struct stat status {};
    if (::fstat(mFd, &status) != 0) return Result(VpeQueueState::Damaged, std::strerror(errno));
    // A queue never changes its size; a smaller object would fault on reading.
    if (static_cast<std::uint64_t>(status.st_size) != mSize)
        return Result(VpeQueueState::Damaged, "the queue's memory changed size");
    VpeQueueCheck unlocked = CheckVpeQueueMemory(mBase, mSize);
    if (unlocked.state != VpeQueueState::Sane) return unlocked;

    // Again under the queue's lock, which a live peer holds only briefly: a
    // lock that stays taken (its holder stopped or died, or the bytes are
    // garbage) would block the library's calls for good.
    return UnderLock(static_cast<unsigned char*>(mBase), mSize, lockWaitMs,
                     [&](Header& header, VpeQueueCheck& locked) {
                         return operation ? static_cast<Wake>(operation(&header, locked)) : Wake::None;
                     });
}

VpeQueueCheck VpeQueueMemory::check(int lockWaitMs) { return lockedUse(lockWaitMs, nullptr); }

VpeQueueCheck VpeQueueMemory::trySend(const void* message, std::size_t size, unsigned priority, bool& sent,
                                      int lockWaitMs) {
    sent = false;
    bool tooLong = false;
    VpeQueueCheck result = lockedUse(lockWaitMs, [&](void* memory, VpeQueueCheck& locked) {
        auto& header = *static_cast<Header*>(memory);
        if (size > locked.maxMessage) {
            tooLong = true;
            return static_cast<int>(Wake::None);
        }
        if (locked.waiting >= Field<std::size_t>(&header.m_max_num_msg)) return static_cast<int>(Wake::None);
        // As the library's send: the slot after the waiting messages, placed
        // by priority.
        const bool wake = header.m_blocked_receivers != 0;
        MessageHeader& slot = header.queue_free_msg(priority);
        slot.priority = priority;
        slot.len = size;
        std::memcpy(slot.data(), message, size);
        sent = true;
        ++locked.waiting;
        return static_cast<int>(wake ? Wake::Receivers : Wake::None);
    });
    if (tooLong) return Result(VpeQueueState::Damaged, "the queue takes shorter messages");
    return result;
}

VpeQueueCheck VpeQueueMemory::tryReceive(std::vector<unsigned char>& buffer, std::size_t& size, unsigned& priority,
                                         bool& received, int lockWaitMs) {
    received = false;
    size = 0;
    bool tooLong = false;
    VpeQueueCheck result = lockedUse(lockWaitMs, [&](void* memory, VpeQueueCheck& locked) {
        auto& header = *static_cast<Header*>(memory);
        if (locked.waiting == 0) return static_cast<int>(Wake::None);
        // As the library's receive: the top message, its slot freed.
        const bool wake = header.m_blocked_senders != 0;
        MessageHeader& top = header.top_msg();
        const std::size_t length = top.len;  // checked against the queue's largest while locked
        if (length > buffer.size()) {
            tooLong = true;
            return static_cast<int>(Wake::None);
        }
        size = length;
        priority = static_cast<unsigned>(top.priority);
        std::memcpy(buffer.data(), top.data(), length);
        top.len = 0;
        top.priority = 0;
        header.free_top_msg();
        received = true;
        --locked.waiting;
        return static_cast<int>(wake ? Wake::Senders : Wake::None);
    });
    if (tooLong) return Result(VpeQueueState::Damaged, "the queue's largest message changed");
    return result;
}

}  // namespace vz::csm

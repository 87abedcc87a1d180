#include "vehicle/link/vpe_queue_memory.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/interprocess/exceptions.hpp>
#include <boost/interprocess/ipc/message_queue.hpp>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <type_traits>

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

// Where shm_open keeps the named objects on Linux.
constexpr char kSharedMemoryFolder[] = "/dev/shm/";

// An offset pointer is one offset from its own address; 1 means null.
static_assert(sizeof(MessagePointer) == sizeof(std::size_t), "offset pointers are one word");
static_assert(sizeof(bip::offset_ptr<MessagePointer>) == sizeof(std::size_t), "offset pointers are one word");
constexpr std::size_t kNullOffset = 1;

constexpr const char* kCutShort = "the queue's memory was cut short";
// How often a poll looks at the size of the queue's object.
constexpr std::chrono::nanoseconds kSizeLookEvery = std::chrono::milliseconds(100);
static_assert(std::is_same_v<std::chrono::steady_clock::duration, std::chrono::nanoseconds>);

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

// What the header says, each field read once, checked against itself and
// the mapping: enough to find any slot without reading outside the memory.
struct Layout {
    std::size_t slotCount = 0;
    std::size_t largest = 0;
    std::size_t waiting = 0;
    std::size_t first = 0;
    std::size_t indexAt = 0;
    std::size_t slotsAt = 0;
    std::size_t slotSize = 0;
};

VpeQueueCheck CheckHeader(const unsigned char* base, std::size_t size, Layout& layout) {
    if (size == 0 || base == nullptr) return Result(VpeQueueState::NotReady, "the queue is still empty");
    if (size < sizeof(std::uint32_t)) return Result(VpeQueueState::Damaged, "smaller than the queue's header");
    const auto readiness = Field<std::uint32_t>(base);
    if (readiness == 0 || readiness == kBeingMade) return Result(VpeQueueState::NotReady, "the queue is being made");
    if (readiness != kReady) return Result(VpeQueueState::Damaged, "not marked as a finished queue");
    if (size < kHeaderAt + sizeof(Header)) return Result(VpeQueueState::Damaged, "smaller than the queue's header");

    // Positions of the fields, taken from the library's own header type
    // without touching the memory.
    const auto* header = reinterpret_cast<const Header*>(base + kHeaderAt);
    const auto at = [&](const void* field) {
        return static_cast<std::size_t>(static_cast<const unsigned char*>(field) - base);
    };
    Layout l;
    l.slotCount = Field<std::size_t>(&header->m_max_num_msg);
    l.largest = Field<std::size_t>(&header->m_max_msg_size);
    l.waiting = Field<std::size_t>(&header->m_cur_num_msg);
    l.first = Field<std::size_t>(&header->m_cur_first_msg);

    if (l.slotCount == 0 || l.slotCount > kVpeQueueMaxMessages)
        return Result(VpeQueueState::Damaged, "message count out of range");
    if (l.largest == 0 || l.largest > kVpeQueueMaxMessageSize)
        return Result(VpeQueueState::Damaged, "message size out of range");
    const std::size_t needed = Header::get_mem_size(l.largest, l.slotCount);
    if (needed > kVpeQueueMaxBytes) return Result(VpeQueueState::Damaged, "queue larger than any real one");
    if (needed > size) return Result(VpeQueueState::Damaged, "the header claims more than the mapped memory");
    if (l.waiting > l.slotCount) return Result(VpeQueueState::Damaged, "more messages waiting than slots");
    if (l.first >= l.slotCount) return Result(VpeQueueState::Damaged, "first message outside the slots");

    // The layout the library gives these sizes: the index right after the
    // header, the slots right after the index.
    l.indexAt = kHeaderAt + RoundUp(sizeof(Header), alignof(MessagePointer));
    l.slotsAt = l.indexAt + RoundUp(l.slotCount * sizeof(MessagePointer), alignof(MessageHeader));
    l.slotSize = RoundUp(l.largest, alignof(MessageHeader)) + sizeof(MessageHeader);
    std::size_t index = 0;
    if (!Target(base, size, at(&header->mp_index), index) || index != l.indexAt)
        return Result(VpeQueueState::Damaged, "message index not where the header says");
    layout = l;
    VpeQueueCheck check = Result(VpeQueueState::Sane, "");
    check.waiting = l.waiting;
    check.maxMessage = l.largest;
    return check;
}

// The slot the index pointer at `position` names; false when it names none.
bool SlotAt(const unsigned char* base, std::size_t size, const Layout& l, std::size_t position, std::size_t& slot) {
    return Target(base, size, l.indexAt + position * sizeof(MessagePointer), slot) && slot >= l.slotsAt &&
           (slot - l.slotsAt) % l.slotSize == 0 && (slot - l.slotsAt) / l.slotSize < l.slotCount;
}

VpeQueueCheck CheckAll(const unsigned char* base, std::size_t size) {
    Layout l;
    const VpeQueueCheck header = CheckHeader(base, size, l);
    if (header.state != VpeQueueState::Sane) return header;
    // Every pointer of the index names a slot (a send writes into the one
    // after the waiting messages); every waiting message's length fits it.
    // Positions from the first waiting message on, round the index once.
    std::size_t position = l.first;
    for (std::size_t k = 0; k < l.slotCount; ++k, position = position + 1 < l.slotCount ? position + 1 : 0) {
        std::size_t slot = 0;
        if (!SlotAt(base, size, l, position, slot))
            return Result(VpeQueueState::Damaged, "message pointer outside the slots");
        if (k >= l.waiting) continue;
        const auto* message = reinterpret_cast<const MessageHeader*>(base + slot);
        if (Field<std::size_t>(&message->len) > l.largest)
            return Result(VpeQueueState::Damaged, "message longer than the queue allows");
    }
    return header;
}

// ---------------------------------------------------------------------------
// Accesses to a mapping that another process may cut short (truncate the
// object under it): a read or write beyond the object's new end raises a
// bus error. While an access runs, the handler below puts zero pages in
// place of the whole mapping, which no check passes, and lets the access go
// on; a bus error anywhere else goes to the handler that was there before.

struct Access {
    unsigned char* base;
    std::size_t size;
    volatile std::sig_atomic_t cut;
};
thread_local Access* tAccess = nullptr;

std::mutex gHandlerMutex;
int gHandlerUsers = 0;               // mappings open
struct sigaction gEarlierHandler {};  // restored when the last one closes

void OnBusError(int signal, siginfo_t* info, void* context) {
    Access* access = tAccess;
    const auto* at = static_cast<const unsigned char*>(info->si_addr);
    if (access != nullptr && at >= access->base && at < access->base + access->size &&
        ::mmap(access->base, access->size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
            MAP_FAILED) {
        access->cut = 1;
        return;
    }
    if ((gEarlierHandler.sa_flags & SA_SIGINFO) != 0 && gEarlierHandler.sa_sigaction != nullptr) {
        gEarlierHandler.sa_sigaction(signal, info, context);
    } else if (gEarlierHandler.sa_handler != SIG_DFL && gEarlierHandler.sa_handler != SIG_IGN) {
        gEarlierHandler.sa_handler(signal);
    } else {
        // The faulting access runs again on return and ends the process as
        // it would have without this handler.
        ::signal(signal, SIG_DFL);
    }
}

void UseBusErrorHandler() {
    std::lock_guard<std::mutex> lock(gHandlerMutex);
    if (gHandlerUsers++ > 0) return;
    struct sigaction handler {};
    handler.sa_sigaction = OnBusError;
    handler.sa_flags = SA_SIGINFO;
    sigemptyset(&handler.sa_mask);
    ::sigaction(SIGBUS, &handler, &gEarlierHandler);
}

void LeaveBusErrorHandler() {
    std::lock_guard<std::mutex> lock(gHandlerMutex);
    if (--gHandlerUsers > 0) return;
    // Put back only while ours is in place: a handler installed after ours
    // stays.
    struct sigaction current {};
    ::sigaction(SIGBUS, nullptr, &current);
    if ((current.sa_flags & SA_SIGINFO) != 0 && current.sa_sigaction == OnBusError)
        ::sigaction(SIGBUS, &gEarlierHandler, nullptr);
}

// An access to a mapping by this thread, for as long as it lives.
class Guarded {
public:
    Guarded(void* base, std::size_t size) : mAccess{static_cast<unsigned char*>(base), size, 0}, mEarlier(tAccess) {
        tAccess = &mAccess;
        std::atomic_signal_fence(std::memory_order_seq_cst);
    }
    ~Guarded() {
        std::atomic_signal_fence(std::memory_order_seq_cst);
        tAccess = mEarlier;
    }
    Guarded(const Guarded&) = delete;
    Guarded& operator=(const Guarded&) = delete;
    bool cut() const {
        std::atomic_signal_fence(std::memory_order_seq_cst);
        return mAccess.cut != 0;
    }

private:
    Access mAccess;
    Access* mEarlier;
};

}  // namespace

VpeQueueCheck CheckVpeQueueMemory(const void* memory, std::size_t size) {
    return CheckAll(static_cast<const unsigned char*>(memory), size);
}

VpeQueueMemory::~VpeQueueMemory() { close(); }

void VpeQueueMemory::close() {
    if (mBase != nullptr) {
        ::munmap(mBase, mSize);
        LeaveBusErrorHandler();
    }
    if (mFd >= 0) ::close(mFd);
    mBase = nullptr;
    mFd = -1;
    mSize = 0;
    mCut = false;
    mSizeLookDue = 0;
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
    mDevice = status.st_dev;
    mInode = status.st_ino;
    mBase = ::mmap(nullptr, mSize, PROT_READ | PROT_WRITE, MAP_SHARED, mFd, 0);
    if (mBase == MAP_FAILED) {
        mBase = nullptr;
        close();
        return Result(VpeQueueState::NotReady, std::strerror(errno));
    }
    UseBusErrorHandler();
    const VpeQueueCheck result = checkAll();
    if (result.state != VpeQueueState::Sane) close();
    return result;
}

bool VpeQueueMemory::sameAs(const std::string& name) const {
    if (mFd < 0) return false;
    // One look at the name where shm_open finds it, without opening it: the
    // pollers ask this at every pass.
    struct stat named {};
    const std::string path = kSharedMemoryFolder + name;
    if (::fstatat(AT_FDCWD, path.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) return false;
    return S_ISREG(named.st_mode) && named.st_dev == mDevice && named.st_ino == mInode &&
           static_cast<std::uint64_t>(named.st_size) == mSize;
}

namespace {

// Which waiters an operation under the lock wakes once the lock is free
// again (as the library does, outside the lock).
enum class Wake { None, Receivers, Senders };

// Takes the queue's lock within `lockWaitMs`: at once when it is free (the
// usual case, no clock read), else waiting up to the limit.
VpeQueueCheck Lock(Header& header, int lockWaitMs) {
    try {
        if (header.m_mutex.try_lock()) return Result(VpeQueueState::Sane, "");
        const auto deadline =
            boost::posix_time::microsec_clock::universal_time() + boost::posix_time::milliseconds(lockWaitMs);
        if (header.m_mutex.timed_lock(deadline)) return Result(VpeQueueState::Sane, "");
        return Result(VpeQueueState::Damaged, "the queue's lock stays taken");
    } catch (const bip::interprocess_exception&) {
        return Result(VpeQueueState::Damaged, "the queue's lock is unusable");
    }
}

}  // namespace

// Runs `operation` (const Layout&, VpeQueueCheck& locked) -> Wake while
// holding the queue's lock, once the header checks out under it. The header
// is checked before the lock too: a lock is never taken in a garbage header.
template <typename Operation>
VpeQueueCheck VpeQueueMemory::use(int lockWaitMs, Operation operation) {
    if (mBase == nullptr) return Result(VpeQueueState::NotReady, "not open");
    if (mCut) return Result(VpeQueueState::Damaged, kCutShort);
    auto* base = static_cast<unsigned char*>(mBase);
    Guarded guard(base, mSize);
    const auto outcome = [&](const VpeQueueCheck& check) {
        if (!guard.cut()) return check;
        mCut = true;
        return Result(VpeQueueState::Damaged, kCutShort);
    };
    Layout layout;
    const VpeQueueCheck unlocked = CheckHeader(base, mSize, layout);
    if (unlocked.state != VpeQueueState::Sane) return outcome(unlocked);

    auto* header = reinterpret_cast<Header*>(base + kHeaderAt);
    const VpeQueueCheck lock = Lock(*header, lockWaitMs);
    if (lock.state != VpeQueueState::Sane) return outcome(lock);
    VpeQueueCheck locked = CheckHeader(base, mSize, layout);
    const Wake wake = locked.state == VpeQueueState::Sane ? operation(*header, layout, locked) : Wake::None;
    try {
        header->m_mutex.unlock();
        if (wake == Wake::Receivers) header->m_cond_recv.notify_one();
        if (wake == Wake::Senders) header->m_cond_send.notify_one();
    } catch (const bip::interprocess_exception&) {
        return outcome(Result(VpeQueueState::Damaged, "the queue's lock is unusable"));
    }
    return outcome(locked);
}

bool VpeQueueMemory::sizeKept() const {
    struct stat status {};
    return ::fstat(mFd, &status) == 0 && static_cast<std::uint64_t>(status.st_size) == mSize;
}

VpeQueueCheck VpeQueueMemory::check(int lockWaitMs) {
    // A memory cut short where no poll reads (past the header) would go
    // unseen until a message is read there: the object's size is looked at
    // now and then, a system call that a poll need not cost every time.
    const std::int64_t now = std::chrono::steady_clock::now().time_since_epoch().count();
    std::int64_t due = mSizeLookDue.load(std::memory_order_relaxed);
    if (now >= due && mSizeLookDue.compare_exchange_strong(due, now + kSizeLookEvery.count())) {
        if (mBase != nullptr && !sizeKept()) return Result(VpeQueueState::Damaged, "the queue's memory changed size");
    }
    return use(lockWaitMs, [](Header&, const Layout&, VpeQueueCheck&) { return Wake::None; });
}

VpeQueueCheck VpeQueueMemory::checkAll(int lockWaitMs) {
    if (mBase != nullptr && !sizeKept()) return Result(VpeQueueState::Damaged, "the queue's memory changed size");
    return use(lockWaitMs, [&](Header&, const Layout&, VpeQueueCheck& locked) {
        locked = CheckAll(static_cast<const unsigned char*>(mBase), mSize);
        return Wake::None;
    });
}

VpeQueueCheck VpeQueueMemory::trySend(const void* message, std::size_t size, unsigned priority, bool& sent,
                                      int lockWaitMs) {
    sent = false;
    bool tooLong = false;
    VpeQueueCheck result = use(lockWaitMs, [&](Header& header, const Layout& layout, VpeQueueCheck& locked) {
        // A send may move the pointer of any waiting message (the free slot
        // is placed by priority) and writes into the slot after them: the
        // whole memory first.
        locked = CheckAll(static_cast<const unsigned char*>(mBase), mSize);
        if (locked.state != VpeQueueState::Sane) return Wake::None;
        if (size > layout.largest) {
            tooLong = true;
            return Wake::None;
        }
        if (layout.waiting >= layout.slotCount) return Wake::None;
        // As the library's send: the slot after the waiting messages, placed
        // by priority.
        const bool wake = header.m_blocked_receivers != 0;
        MessageHeader& slot = header.queue_free_msg(priority);
        slot.priority = priority;
        slot.len = size;
        std::memcpy(slot.data(), message, size);
        sent = true;
        ++locked.waiting;
        return wake ? Wake::Receivers : Wake::None;
    });
    if (tooLong) return Result(VpeQueueState::Damaged, "the queue takes shorter messages");
    return result;
}

VpeQueueCheck VpeQueueMemory::tryReceive(std::vector<unsigned char>& buffer, std::size_t& size, unsigned& priority,
                                         bool& received, int lockWaitMs) {
    received = false;
    size = 0;
    bool tooLong = false;
    VpeQueueCheck result = use(lockWaitMs, [&](Header& header, const Layout& layout, VpeQueueCheck& locked) {
        if (layout.waiting == 0) return Wake::None;
        // As the library's receive: the top message (the newest position of
        // the waiting ones), its slot freed. Only that slot is read, so only
        // that slot is checked.
        auto* base = static_cast<unsigned char*>(mBase);
        const std::size_t end = (layout.first + layout.waiting) % layout.slotCount;
        const std::size_t top = end != 0 ? end - 1 : layout.slotCount - 1;
        std::size_t slot = 0;
        if (!SlotAt(base, mSize, layout, top, slot)) {
            locked = Result(VpeQueueState::Damaged, "message pointer outside the slots");
            return Wake::None;
        }
        auto* message = reinterpret_cast<MessageHeader*>(base + slot);
        const auto length = Field<std::size_t>(&message->len);
        if (length > layout.largest) {
            locked = Result(VpeQueueState::Damaged, "message longer than the queue allows");
            return Wake::None;
        }
        if (length > buffer.size()) {
            tooLong = true;
            return Wake::None;
        }
        const bool wake = header.m_blocked_senders != 0;
        size = length;
        priority = Field<unsigned>(&message->priority);
        std::memcpy(buffer.data(), message->data(), length);
        message->len = 0;
        message->priority = 0;
        header.m_cur_num_msg = layout.waiting - 1;
        received = true;
        locked.waiting = layout.waiting - 1;
        return wake ? Wake::Senders : Wake::None;
    });
    if (tooLong) return Result(VpeQueueState::Damaged, "the queue's largest message changed");
    return result;
}

}  // namespace vz::csm

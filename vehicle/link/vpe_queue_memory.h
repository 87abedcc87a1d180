#pragma once
// The shared memory of a camera-manager queue, checked before the queue
// library is let near it. The memory comes from another process (and anyone
// with access to it can write it): a damaged queue must not make the
// receiver read past its mapping, allocate what a garbage header claims, or
// follow garbage message pointers.
//
// The memory as the library lays it out: a readiness word, the queue header
// (slot count, largest message, messages waiting, first waiting position,
// lock and conditions), an index of pointers to the message slots, the
// slots themselves (a length, a priority and the bytes).
//
// How much is checked when: the whole memory (every index pointer) when a
// queue is opened, before each send (a send may move any of the waiting
// messages' pointers) and whenever a lighter look finds something odd; a
// poll reads the readiness word and the header under the lock (and the
// object's size every 100 ms); a receive checks the header and the one slot
// it reads. Another
// process may cut the memory short under the mapping at any moment: every
// access to the mapping runs guarded, and a read or write that meets the
// cut finds zeros in place of the queue (which no check passes) instead of
// ending the process with a bus error.

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vz::csm {

// The largest geometry accepted: far beyond the 1024 messages of 8 bytes of
// the real queues, small enough that nothing sized from it can exhaust memory.
constexpr std::size_t kVpeQueueMaxMessages = 1u << 16;
constexpr std::size_t kVpeQueueMaxMessageSize = 1u << 16;
constexpr std::size_t kVpeQueueMaxBytes = 64u << 20;

// How a look at a queue's memory came out.
enum class VpeQueueState {
    Sane,      // safe to use
    NotReady,  // missing, or still being made (empty, or not marked ready yet)
    Damaged,   // present but not a queue that can be used safely
};

struct VpeQueueCheck {
    VpeQueueState state = VpeQueueState::NotReady;
    const char* why = "";        // what is wrong, for the log
    std::size_t waiting = 0;     // messages waiting (Sane only)
    std::size_t maxMessage = 0;  // the largest message the queue takes (Sane only)
};

// Checks the `size` bytes at `memory`, the whole mapping of a queue: the
// header and every index pointer, and the length of every waiting message.
// Reads nothing outside them; each field is read once, so memory that
// changes during the check cannot make it read outside them either.
VpeQueueCheck CheckVpeQueueMemory(const void* memory, std::size_t size);

// One queue's memory mapped by name, beside the library's own handle of the
// same queue, so that each use can be checked first.
class VpeQueueMemory {
public:
    VpeQueueMemory() = default;
    ~VpeQueueMemory();
    VpeQueueMemory(const VpeQueueMemory&) = delete;
    VpeQueueMemory& operator=(const VpeQueueMemory&) = delete;

    // Maps the queue `name` and checks the whole memory, also under the
    // queue's lock; anything but Sane leaves nothing mapped.
    VpeQueueCheck open(const std::string& name);
    // Whether `name` still names the mapped memory, at the mapped size (run
    // after the library opened the queue, so both look at the same memory).
    bool sameAs(const std::string& name) const;
    // A poll: the readiness word, then the header's sizes and positions and
    // the count of messages waiting, read while holding the queue's lock
    // (and, at most every 100 ms, the size of the queue's object, so that a
    // memory cut short past the header is seen without a read there),
    // which must be free within `lockWaitMs`. The library's own operations
    // take that lock without a limit, so a lock kept by a peer stopped or
    // killed while holding it shows here as Damaged ("the queue's lock stays
    // taken") instead of as a thread blocked for good. Several threads may
    // check at once; open and close run alone.
    VpeQueueCheck check(int lockWaitMs = 100);
    // The whole memory checked under the lock, for a user that read
    // something odd (a message of a size its peer never sends).
    VpeQueueCheck checkAll(int lockWaitMs = 100);
    // The library's try-send and try-receive, done here on the mapped memory
    // while holding the lock taken within `lockWaitMs`, so that no use of the
    // queue waits on its lock without a limit: the send after the whole
    // memory checks out, the receive after the header and the slot it reads
    // do. Sane when the queue could be used: `sent` is false when it was
    // full, `received` false when it was empty. The receive's buffer takes at
    // least the queue's largest message (a check's maxMessage).
    VpeQueueCheck trySend(const void* message, std::size_t size, unsigned priority, bool& sent,
                          int lockWaitMs = 100);
    VpeQueueCheck tryReceive(std::vector<unsigned char>& buffer, std::size_t& size, unsigned& priority,
                             bool& received, int lockWaitMs = 100);
    void close();
    bool isOpen() const { return mBase != nullptr; }

private:
    template <typename Operation>
    VpeQueueCheck use(int lockWaitMs, Operation operation);
    // Whether the object still has the mapped size.
    bool sizeKept() const;

    int mFd = -1;
    void* mBase = nullptr;
    std::size_t mSize = 0;
    // The mapped object's device and inode, from its opening.
    dev_t mDevice = 0;
    ino_t mInode = 0;
    // Set once an access met the memory cut short: zeros stand in for the
    // queue from then on.
    std::atomic<bool> mCut{false};
    // When a poll next looks at the object's size (steady clock, ns).
    std::atomic<std::int64_t> mSizeLookDue{0};
};

}  // namespace vz::csm

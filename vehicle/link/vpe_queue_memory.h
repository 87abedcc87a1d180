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

#include <cstddef>
#include <functional>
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

// Checks the `size` bytes at `memory`, the whole mapping of a queue. Reads
// nothing outside them; each field is read once, so memory that changes
// during the check cannot make it read outside them either.
VpeQueueCheck CheckVpeQueueMemory(const void* memory, std::size_t size);

// One queue's memory mapped by name, beside the library's own handle of the
// same queue, so that each use can be checked first.
class VpeQueueMemory {
public:
    VpeQueueMemory() = default;
    ~VpeQueueMemory();
    VpeQueueMemory(const VpeQueueMemory&) = delete;
    VpeQueueMemory& operator=(const VpeQueueMemory&) = delete;

    // Maps the queue `name` and checks it; anything but Sane leaves nothing
    // mapped.
    VpeQueueCheck open(const std::string& name);
    // Whether `name` still names the mapped memory, at the mapped size (run
    // after the library opened the queue, so both look at the same memory).
    bool sameAs(const std::string& name) const;
    // Checks the mapped memory again: its size first (a shrunk object would
    // fault on reading), then the header, then again while holding the
    // queue's lock, which must be free within `lockWaitMs`: the library's
    // own operations take that lock without a limit, so a lock kept by a
    // peer stopped or killed while holding it shows here as Damaged ("the
    // queue's lock stays taken") instead of as a thread blocked for good.
    // Several threads may check at once; open and close run alone.
    VpeQueueCheck check(int lockWaitMs = 100);
    // The library's try-send and try-receive, done here on the mapped memory
    // after the same checks and while holding the lock taken within
    // `lockWaitMs`, so that no use of the queue waits on its lock without a
    // limit. Sane when the queue could be used: `sent` is false when it was
    // full, `received` false when it was empty. The receive's buffer takes at
    // least the queue's largest message (a check's maxMessage).
    VpeQueueCheck trySend(const void* message, std::size_t size, unsigned priority, bool& sent,
                          int lockWaitMs = 100);
    VpeQueueCheck tryReceive(std::vector<unsigned char>& buffer, std::size_t& size, unsigned& priority,
                             bool& received, int lockWaitMs = 100);
    void close();
    bool isOpen() const { return mBase != nullptr; }

private:
    // Runs `operation` (the header, the check made under the lock; answers
    // whom to wake) while holding the lock, when the memory checks out.
    using LockedOperation = std::function<int(void* header, VpeQueueCheck& locked)>;
    VpeQueueCheck lockedUse(int lockWaitMs, const LockedOperation& operation);

    int mFd = -1;
    void* mBase = nullptr;
    std::size_t mSize = 0;
};

}  // namespace vz::csm

/*
 * Keeps a shared record for each known thread and a registry that turns handles into those
 * records. CreateThread starts a thread that publishes its system ids and waits at its gate;
 * ResumeThread or RequestThreadExit opens the gate, and the thread's exit marks the record ended,
 * which wakes WaitForThread. Handle functions find the record under the registry lock, release
 * that lock and only then take the record's lock, so the two are never held together. Once shared,
 * a record changes under its own mutex, apart from the atomic exit request.
 */
#include "platform/thread.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>

namespace platform {

namespace {

// What is known of one thread; shared by every handle on it and by the
// thread itself, so it outlives both.
struct ThreadRecord {
    ThreadId id = 0;
    std::mutex mutex;
    std::condition_variable changed;
    bool ended = false;
    std::atomic<bool> exitRequested{false};
    // Start gate (threads made by CreateThread only).
    bool gated = false;
    bool passedGate = false;
    bool cancelled = false;
    int suspendCount = 0;
    // Published by the thread itself before it waits at its gate.
    bool published = false;
    pthread_t native{};
    pid_t tid = 0;
};

struct HandleEntry {
    std::shared_ptr<ThreadRecord> record;
    std::thread thread;  // only for threads made by CreateThread
};

// Never destroyed: handles may still be closed while the process exits.
struct Registry {
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, HandleEntry> entries;
    // Starts at 1 so that no key turns into a null handle, and only counts up, so a closed handle
    // does not match a later entry.
    std::uintptr_t nextKey = 1;
};

Registry& registry() {
    static Registry* instance = new Registry;
    return *instance;
}

std::atomic<ThreadId> gNextThreadId{1};

pid_t currentKernelTid() { return static_cast<pid_t>(::syscall(SYS_gettid)); }

void markEnded(ThreadRecord& record) {
    std::lock_guard<std::mutex> lock(record.mutex);
    record.ended = true;
    // Wakes all waiters, since several threads may wait on one record through different handles.
    record.changed.notify_all();
}

// These two have no destructors, so they can still be read during thread exit after tHolder is
// gone. An id of 0 means none is assigned yet.
thread_local ThreadId tThreadId = 0;
thread_local bool tRecordGone = false;

// Marks the calling thread's record ended when the thread goes away.
struct CurrentRecordHolder {
    std::shared_ptr<ThreadRecord> record;
    ~CurrentRecordHolder() {
        // Tells thread clean-up that runs later to leave this holder alone, as its record pointer
        // is about to be destroyed.
        tRecordGone = true;
        if (record) markEnded(*record);
    }
};
thread_local CurrentRecordHolder tHolder;

// Gives a thread not made by CreateThread a record on first use, with its system ids filled in and
// no gate, so that handles on it work the same way. The holder keeps the record and marks it ended
// at thread exit.
std::shared_ptr<ThreadRecord> currentRecord() {
    if (tRecordGone) {
        // The thread is past its own clean-up: answer with an ended record.
        auto record = std::make_shared<ThreadRecord>();
        record->id = CurrentThreadId();
        record->ended = true;
        return record;
    }
    if (!tHolder.record) {
        auto record = std::make_shared<ThreadRecord>();
        record->id = CurrentThreadId();
        record->native = pthread_self();
        record->tid = currentKernelTid();
        record->published = true;
        tHolder.record = record;
    }
    return tHolder.record;
}

Handle addEntry(HandleEntry entry) {
    Registry& reg = registry();
    std::lock_guard<std::mutex> lock(reg.mutex);
    std::uintptr_t key = reg.nextKey++;
    reg.entries.emplace(key, std::move(entry));
    return reinterpret_cast<Handle>(key);
}

std::shared_ptr<ThreadRecord> findRecord(Handle handle) {
    if (!handle) return nullptr;
    Registry& reg = registry();
    std::lock_guard<std::mutex> lock(reg.mutex);
    auto it = reg.entries.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == reg.entries.end() ? nullptr : it->second.record;
}

// Body of a thread made by CreateThread. It first adopts the id and record its creator prepared;
// otherwise CurrentThreadId and currentRecord would make new ones that no handle knows.
void runThread(const std::shared_ptr<ThreadRecord>& record, std::function<void()>& routine, const std::string& name) {
    tThreadId = record->id;
    tHolder.record = record;
    {
        std::unique_lock<std::mutex> lock(record->mutex);
        record->native = pthread_self();
        record->tid = currentKernelTid();
        record->published = true;
        record->changed.notify_all();
        // Waiting releases the mutex, which lets the creator see the published ids and others
        // change the suspend count.
        record->changed.wait(lock, [&] { return record->suspendCount == 0 || record->cancelled; });
        record->passedGate = true;
        // A cancelled thread skips its routine. The lock is released on return, before tHolder's
        // destructor takes the same mutex to mark the record ended.
        if (record->cancelled) return;
    }
    if (!name.empty()) SetCurrentThreadName(name.c_str());
    routine();
}

}  // namespace

ThreadId CurrentThreadId() {
    if (tThreadId == 0) tThreadId = gNextThreadId.fetch_add(1);
    return tThreadId;
}

Handle CreateThread(std::function<void()> routine, const char* name, std::size_t /*stackSize*/, ThreadId* id) {
    auto record = std::make_shared<ThreadRecord>();
    record->id = gNextThreadId.fetch_add(1);
    record->gated = true;
    // Set before the thread exists, so it cannot slip through the gate before it is resumed.
    record->suspendCount = 1;
    std::string threadName = name ? name : "";
    std::thread thread;
    try {
        thread = std::thread([record, routine = std::move(routine), threadName]() mutable {
            runThread(record, routine, threadName);
        });
    } catch (const std::system_error&) {
        return nullptr;  // the system has no thread left to give
    }
    {
        // Wait until the thread told its system ids, so that priority and
        // affinity can be set before it runs.
        std::unique_lock<std::mutex> lock(record->mutex);
        record->changed.wait(lock, [&] { return record->published; });
    }
    if (id) *id = record->id;
    return addEntry(HandleEntry{record, std::move(thread)});
}

int ResumeThread(Handle handle) {
    auto record = findRecord(handle);
    if (!record) return -1;
    std::lock_guard<std::mutex> lock(record->mutex);
    int previous = record->suspendCount;
    // A count already at 0 stays there. From a count of 2, the first call returns 2 and the thread
    // keeps waiting; the second returns 1 and opens the gate.
    if (previous > 0 && --record->suspendCount == 0) record->changed.notify_all();
    return previous;
}

int SuspendThread(Handle handle) {
    auto record = findRecord(handle);
    if (!record) return -1;
    std::lock_guard<std::mutex> lock(record->mutex);
    // Checked under the lock that runThread holds when it sets passedGate, so a count raised here
    // is certain to be seen at the gate.
    if (!record->gated || record->passedGate || record->cancelled) return -1;
    return record->suspendCount++;
}

// The entry carries an empty std::thread, so closing this handle neither joins nor detaches
// anything.
Handle DuplicateCurrentThreadHandle() { return addEntry(HandleEntry{currentRecord(), std::thread()}); }

bool WaitForThread(Handle handle, long milliseconds) {
    auto record = findRecord(handle);
    if (!record) return false;
    std::unique_lock<std::mutex> lock(record->mutex);
    if (milliseconds < 0) {
        record->changed.wait(lock, [&] { return record->ended; });
        return true;
    }
    return record->changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return record->ended; });
}

bool CloseThreadHandle(Handle handle) {
    if (!handle) return false;
    HandleEntry entry;
    {
        Registry& reg = registry();
        std::lock_guard<std::mutex> lock(reg.mutex);
        auto it = reg.entries.find(reinterpret_cast<std::uintptr_t>(handle));
        if (it == reg.entries.end()) return false;
        // Taken out under the registry lock and dealt with after it, so a join does not hold up
        // other handle calls. Of two closes at once, one finds the entry and the other returns
        // false.
        entry = std::move(it->second);
        reg.entries.erase(it);
    }
    if (entry.thread.joinable()) {
        bool ended;
        {
            std::lock_guard<std::mutex> lock(entry.record->mutex);
            ended = entry.record->ended;
        }
        // A std::thread destroyed while joinable terminates the program, so it is joined or
        // detached here. Joining waits only for the last part of an ended thread's exit; the id
        // test keeps a thread from joining itself.
        if (ended && entry.record->id != CurrentThreadId())
            entry.thread.join();
        else
            entry.thread.detach();
    }
    return true;
}

void DetachThread(Handle handle) {
    if (!handle) return;
    Registry& reg = registry();
    std::lock_guard<std::mutex> lock(reg.mutex);
    auto it = reg.entries.find(reinterpret_cast<std::uintptr_t>(handle));
    // The entry stays but is no longer joinable, so a later CloseThreadHandle just removes it.
    if (it != reg.entries.end() && it->second.thread.joinable()) it->second.thread.detach();
}

ThreadId HandleThreadId(Handle handle) {
    auto record = findRecord(handle);
    return record ? record->id : 0;
}

std::size_t OpenThreadHandleCount() {
    Registry& reg = registry();
    std::lock_guard<std::mutex> lock(reg.mutex);
    return reg.entries.size();
}

void RequestThreadExit(Handle handle) {
    auto record = findRecord(handle);
    if (!record) return;
    record->exitRequested = true;
    std::lock_guard<std::mutex> lock(record->mutex);
    // Decided under the mutex of the gate wait: either the thread has not passed and will see
    // cancelled, or it is through and must read exitRequested itself.
    if (record->gated && !record->passedGate) {
        record->cancelled = true;
        record->changed.notify_all();
    }
}

void RequestCurrentThreadExit() { currentRecord()->exitRequested = true; }

bool CurrentThreadExitRequested() {
    // Makes no record: a thread without one cannot have been asked to end, since both request
    // functions go through a record.
    if (tRecordGone || !tHolder.record) return false;
    return tHolder.record->exitRequested.load();
}

namespace {

// One mapping of priorities for every thread: idle is the idle scheduling
// class, the other levels a nice value of 5 steps per level. 0 or errno.
int applyPriority(pthread_t native, pid_t tid, int priority) {
    sched_param param{};
    param.sched_priority = 0;
    if (priority <= -15) return pthread_setschedparam(native, SCHED_IDLE, &param);
    int policy = SCHED_OTHER;
    sched_param current{};
    // Puts a thread that was made idle earlier back in the normal class, because a nice value
    // alone would not take it out.
    if (pthread_getschedparam(native, &policy, &current) == 0 && policy != SCHED_OTHER)
        pthread_setschedparam(native, SCHED_OTHER, &param);
    // A higher priority means a lower nice value: 1 gives -5, -2 gives 10, and 15 gives -75,
    // clamped to -20.
    const int nice = std::clamp(-5 * priority, -20, 19);
    // Linux applies this to the single thread whose kernel id is given, hence tid and not the
    // process id.
    return setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice) == 0 ? 0 : errno;
}

}  // namespace

bool SetThreadPriority(Handle handle, int priority) {
    auto record = findRecord(handle);
    if (!record) return false;
    // Holding the record's lock keeps the thread from finishing meanwhile.
    std::lock_guard<std::mutex> lock(record->mutex);
    if (record->ended || !record->published) return false;
    return applyPriority(record->native, record->tid, priority) == 0;
}

int SetCurrentThreadPriority(int priority) { return applyPriority(pthread_self(), currentKernelTid(), priority); }

std::int64_t CurrentSystemThreadId() { return static_cast<std::int64_t>(currentKernelTid()); }

std::uint32_t GetThreadAffinity(Handle handle) {
    auto record = findRecord(handle);
    if (!record) return 0;
    std::lock_guard<std::mutex> lock(record->mutex);
    if (record->ended || !record->published) return 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (pthread_getaffinity_np(record->native, sizeof(set), &set) != 0) return 0;
    std::uint32_t mask = 0;
    // Processors from 32 up do not fit the mask and are left out; a thread allowed on processors 0
    // and 2 gives 5.
    for (int cpu = 0; cpu < 32; ++cpu)
        if (CPU_ISSET(cpu, &set)) mask |= (1u << cpu);
    return mask;
}

std::uint32_t SetThreadAffinity(Handle handle, std::uint32_t mask) {
    // Called before locking below, because it takes the same non-recursive mutex. As 0 is the
    // failure answer, nothing is changed when the previous mask reads as 0.
    std::uint32_t previous = GetThreadAffinity(handle);
    if (previous == 0 || mask == 0) return 0;
    auto record = findRecord(handle);
    if (!record) return 0;
    std::lock_guard<std::mutex> lock(record->mutex);
    if (record->ended) return 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu = 0; cpu < 32; ++cpu)
        if (mask & (1u << cpu)) CPU_SET(cpu, &set);
    if (pthread_setaffinity_np(record->native, sizeof(set), &set) != 0) return 0;
    return previous;
}

void SetCurrentThreadName(const char* name) {
    if (!name) return;
    char shortName[16] = {};
    // copy adds no terminator; the zeroed buffer supplies it. The cut matters because
    // pthread_setname_np refuses names over 16 bytes, terminator included.
    std::string(name).copy(shortName, sizeof(shortName) - 1);
    pthread_setname_np(pthread_self(), shortName);
}

void SleepMs(unsigned milliseconds) {
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace platform

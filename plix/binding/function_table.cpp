#include "plix/binding/function_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <new>

#include "app/log.h"

namespace plix {
namespace {

constexpr std::size_t kWords = (FunctionTable::kPoolSize + 63) / 64;

// The node pool with a two-level bitmap of free nodes, so the lowest free
// node is found without walking the pool. Built on first use and never
// destroyed: threads that outlive main may still bind and unbind.
struct NodePool {
    FunctionTable::Node nodes[FunctionTable::kPoolSize];
    std::array<std::uint64_t, kWords> freeBits{};  // bit set = node free
    std::uint64_t summary[(kWords + 63) / 64]{};   // bit set = word has a free node
    std::uint64_t nextStamp = 0;

    NodePool() {
        for (std::size_t i = 0; i < FunctionTable::kPoolSize; ++i) markFree(i);
    }

    void markFree(std::size_t i) {
        freeBits[i / 64] |= std::uint64_t{1} << (i % 64);
        summary[i / 4096] |= std::uint64_t{1} << ((i / 64) % 64);
    }

    void markUsed(std::size_t i) {
        std::uint64_t& word = freeBits[i / 64];
        word &= ~(std::uint64_t{1} << (i % 64));
        if (word == 0) summary[i / 4096] &= ~(std::uint64_t{1} << ((i / 64) % 64));
    }

    long lowestFree() const {
        for (std::size_t s = 0; s < sizeof summary / sizeof summary[0]; ++s) {
            if (summary[s] == 0) continue;
            const std::size_t w = s * 64 + static_cast<std::size_t>(__builtin_ctzll(summary[s]));
            return static_cast<long>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(freeBits[w])));
        }
        return -1;
    }
};

NodePool& pool() {
    static NodePool* p = new NodePool();
    return *p;
}

}  // namespace

std::mutex& FunctionTable::tableMutex() {
    static std::mutex* m = new std::mutex();
    return *m;
}

std::mutex& FunctionTable::poolMutex() {
    static std::mutex* m = new std::mutex();
    return *m;
}

FunctionTable::Node* FunctionTable::allocateNode() {
    NodePool& p = pool();
    const long index = p.lowestFree();
    if (index < 0) {
        Logger("List").log("FunctionTable overflow", static_cast<std::uint64_t>(kPoolSize));
        return nullptr;
    }
    p.markUsed(static_cast<std::size_t>(index));
    Node* node = &p.nodes[index];
    node->stamp = ++p.nextStamp;
    return node;
}

namespace {
constexpr unsigned kIndexBits = 16;
static_assert(FunctionTable::kPoolSize < (1u << kIndexBits), "node index must fit its handle field");
static_assert(sizeof(std::uintptr_t) >= 8, "handles carry a 32-bit generation above the index");
}  // namespace

FunctionTable::Handle FunctionTable::handleOf(const Node* node) {
    if (node == nullptr) return nullptr;
    const std::uintptr_t index = static_cast<std::uintptr_t>(node - pool().nodes);
    const std::uintptr_t value = (static_cast<std::uintptr_t>(node->generation) << kIndexBits) | (index + 1);
    return reinterpret_cast<Handle>(value);
}

FunctionTable::Node* FunctionTable::liveNodeLocked(Handle handle, bool* stale) {
    *stale = false;
    if (handle == nullptr) return nullptr;
    const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(handle);
    const std::uintptr_t slot = value & ((std::uintptr_t{1} << kIndexBits) - 1);
    const std::uintptr_t generation = value >> kIndexBits;
    if (slot == 0 || slot > kPoolSize || generation > 0xffffffffu) {
        *stale = true;
        return nullptr;
    }
    Node* node = &pool().nodes[slot - 1];
    if (node->generation != generation || node->owner == nullptr) {
        *stale = true;
        return nullptr;
    }
    return node;
}

bool FunctionTable::isLive(Handle handle) {
    std::lock_guard<std::mutex> poolLock(poolMutex());
    bool stale = false;
    return liveNodeLocked(handle, &stale) != nullptr;
}

std::size_t FunctionTable::freeNodeCount() {
    std::lock_guard<std::mutex> poolLock(poolMutex());
    std::size_t free = 0;
    for (std::uint64_t word : pool().freeBits) free += static_cast<std::size_t>(__builtin_popcountll(word));
    return free;
}

const FunctionTable::Node* FunctionTable::nodeFor(Handle handle) {
    std::lock_guard<std::mutex> poolLock(poolMutex());
    bool stale = false;
    return liveNodeLocked(handle, &stale);
}

FunctionTable::Handle FunctionTable::append(std::function<void()> callable) {
    std::function<void()> argument = std::move(callable);
    Node* node = nullptr;
    {
        std::lock_guard<std::mutex> tableLock(tableMutex());
        std::lock_guard<std::mutex> poolLock(poolMutex());
        node = allocateNode();
        if (node) {
            if (head == nullptr)
                head = node;
            else
                tail->next = node;
            node->previous = tail;
            node->next = node;
            node->owner = this;
            node->callable = std::move(argument);
            tail = node;
            ++count;
            if (!mOrderStale) {
                if (mOrderSize == mOrderCapacity) {
                    // A run that found the table empty leaves the order built
                    // but with no room (capacity 0).
                    const std::uint64_t capacity = std::max<std::uint64_t>(mOrderCapacity * 2, 8);
                    std::unique_ptr<const Node*[]> grown(new (std::nothrow) const Node*[capacity]);
                    if (grown) {
                        std::copy(mOrder.get(), mOrder.get() + mOrderSize, grown.get());
                        mOrder = std::move(grown);
                        mOrderCapacity = capacity;
                    } else {
                        mOrderStale = true;
                    }
                }
                if (!mOrderStale) mOrder[mOrderSize++] = node;
            }
            mLive.store(count, std::memory_order_relaxed);
            mAppends.fetch_add(1, std::memory_order_release);
        }
    }
    return handleOf(node);
}

std::function<void()> FunctionTable::at(std::uint64_t index) const {
    std::lock_guard<std::mutex> lock(tableMutex());
    if (index < count) {
        const Node* node = head;
        std::uint64_t i = 0;
        while (i < index && node->next != node) {
            node = node->next;
            ++i;
        }
        if (i == index) return node->callable;
    }
    Logger("List").log("[ERROR] FunctionTable data-store invalid", static_cast<std::uint64_t>(kPoolSize));
    return {};
}

namespace {
void GiveBack(FunctionTable::Node* node, std::function<void()>& released) {
    released.swap(node->callable);
    node->deferred = nullptr;
}
}  // namespace

void FunctionTable::unlinkLocked(Node* node, std::function<void()>& released,
                                 std::vector<std::function<void()>>& releasedDeferred) {
    const bool isLast = node->next == node;
    if (node == head) {
        if (isLast) {
            head = nullptr;
            tail = nullptr;
        } else {
            head = node->next;
            head->previous = nullptr;
        }
    } else if (isLast) {
        tail = node->previous;
        tail->next = tail;
    } else {
        node->previous->next = node->next;
        node->next->previous = node->previous;
    }
    node->previous = nullptr;
    node->next = nullptr;
    node->owner = nullptr;
    ++node->generation;
    --count;
    mOrderStale = true;
    mLive.store(count, std::memory_order_relaxed);
    mRemovals.fetch_add(1, std::memory_order_release);
    // Batches start under the table lock, which is held here, so none starts
    // meanwhile; running ones end without it. The mark is set before the
    // ended batches are counted, and a batch counts its end before it looks
    // at the mark (all in one order), so either the node is seen to be free
    // here or the batch that ends last sees the mark.
    mDeferredMark.store(true, std::memory_order_seq_cst);
    const std::uint32_t running = mBatchesStarted.load(std::memory_order_relaxed) -
                                  mBatchesEnded.load(std::memory_order_seq_cst);
    if (running != 0) {
        node->deferred = mDeferred;
        mDeferred = node;
        return;
    }
    // No batch runs: this node, and any left by a batch that is about to
    // free them, go back now.
    GiveBack(node, released);
    pool().markFree(static_cast<std::size_t>(node - pool().nodes));
    freeDeferredLocked(releasedDeferred);
}

void FunctionTable::freeDeferredLocked(std::vector<std::function<void()>>& released) const {
    mDeferredMark.store(false, std::memory_order_relaxed);
    while (Node* node = mDeferred) {
        mDeferred = node->deferred;
        released.emplace_back();
        GiveBack(node, released.back());
        pool().markFree(static_cast<std::size_t>(node - pool().nodes));
    }
}

void FunctionTable::endBatch() const {
    mBatchesEnded.fetch_add(1, std::memory_order_seq_cst);
    if (!mDeferredMark.load(std::memory_order_seq_cst)) return;
    std::vector<std::function<void()>> released;  // destroyed after the locks
    std::lock_guard<std::mutex> tableLock(tableMutex());
    std::lock_guard<std::mutex> poolLock(poolMutex());
    // A batch that is still running (or started meanwhile) frees them when it
    // ends; none starts while the lock is held.
    if (mDeferredMark.load(std::memory_order_relaxed) &&
        mBatchesStarted.load(std::memory_order_relaxed) == mBatchesEnded.load(std::memory_order_acquire))
        freeDeferredLocked(released);
}

bool FunctionTable::remove(Handle handle) {
    // Destroyed after the locks are let go.
    std::function<void()> released;
    std::vector<std::function<void()>> releasedDeferred;
    {
        std::lock_guard<std::mutex> tableLock(tableMutex());
        std::lock_guard<std::mutex> poolLock(poolMutex());
        bool stale = false;
        Node* node = liveNodeLocked(handle, &stale);
        if (stale) {
            Logger("List").log("stale handle refused");
            return false;
        }
        // The owner field says in O(1) whether the node is in this table.
        if (node == nullptr || node->owner != this || node->next == nullptr) return false;
        unlinkLocked(node, released, releasedDeferred);
    }
    return true;
}

void FunctionTable::clear() {
    for (;;) {
        std::function<void()> released;
        std::vector<std::function<void()>> releasedDeferred;
        std::lock_guard<std::mutex> tableLock(tableMutex());
        std::lock_guard<std::mutex> poolLock(poolMutex());
        if (head == nullptr) return;
        unlinkLocked(head, released, releasedDeferred);
    }
}

namespace {
inline const FunctionTable::Node* after(const FunctionTable::Node* node) {
    return node->next == node ? nullptr : node->next;
}
}  // namespace

namespace {
// Copies n node pointers, a few at a time in fixed-size moves: a plain loop
// becomes a string move, whose start costs more than a short batch.
inline void CopyNodes(const FunctionTable::Node** to, const FunctionTable::Node* const* from, std::uint64_t n) {
    constexpr std::size_t kGroup = 4 * sizeof *to;
    if (n >= 4) {
        std::uint64_t k = 0;
        for (; k + 4 <= n; k += 4) std::memcpy(to + k, from + k, kGroup);
        if (k < n) std::memcpy(to + n - 4, from + n - 4, kGroup);  // the last four, overlapping
    } else if (n >= 2) {
        std::memcpy(to, from, 2 * sizeof *to);
        std::memcpy(to + n - 2, from + n - 2, 2 * sizeof *to);
    } else if (n == 1) {
        to[0] = from[0];
    }
}
}  // namespace

bool FunctionTable::orderReadyLocked() const {
    if (!mOrderStale) return true;
    if (count > mOrderCapacity || (mOrderCapacity > 2 * count + 16)) {
        // Sized for the table with room to grow, and shrunk when it has emptied much.
        const std::uint64_t capacity = count + count / 2 + 8;
        std::unique_ptr<const Node*[]> fresh(new (std::nothrow) const Node*[capacity]);
        if (!fresh) return false;
        mOrder = std::move(fresh);
        mOrderCapacity = capacity;
    }
    mOrderSize = 0;
    for (const Node* node = head; node; node = after(node)) mOrder[mOrderSize++] = node;
    mOrderStale = false;
    return true;
}


void FunctionTable::run(const char* emptyTag) const {
    if (mLive.load(std::memory_order_acquire) == 0) return;
    // Entries are fetched a few at a time under one lock and called in place
    // outside it; a removed entry's callable lives on until no batch runs. A
    // removal while they run makes the rest of the batch be
    // fetched again, so a removed entry never runs and no remaining entry is
    // skipped; an append behind the last fetched entry makes the run go on.
    constexpr std::uint64_t kBatch = 128;
    const Node* nodes[kBatch];
    // The last entry whose turn has come and its stamp, taken when its batch
    // ends (before the batch lets its removed nodes go back to the pool).
    const Node* current = nullptr;
    std::uint64_t lastStamp = 0;
    // Where the last batch ended in the order, valid while no entry has been
    // removed since it was fetched and every entry of it had its turn.
    constexpr std::uint64_t kNoPosition = ~std::uint64_t{0};
    std::uint64_t nextAt = kNoPosition;
    std::uint64_t removalsAtFetch = 0;
    for (;;) {
        std::uint64_t fetched = 0;
        bool reachedEnd = false;
        std::uint64_t removals = 0;
        std::uint64_t appends = 0;
        {
            std::lock_guard<std::mutex> lock(tableMutex());
            removals = mRemovals.load(std::memory_order_relaxed);
            appends = mAppends.load(std::memory_order_relaxed);
            if (orderReadyLocked()) {
                // The next entry is the first one appended after the last
                // whose turn came (a table is kept in append order, and
                // stamps grow with every append): right behind the last
                // batch when nothing was removed since, else searched for.
                std::uint64_t at = 0;
                if (current != nullptr) {
                    if (nextAt != kNoPosition && removals == removalsAtFetch) {
                        at = nextAt;
                    } else {
                        const Node* const* begin = mOrder.get();
                        at = static_cast<std::uint64_t>(
                            std::upper_bound(begin, begin + mOrderSize, lastStamp,
                                             [](std::uint64_t stamp, const Node* n) { return stamp < n->stamp; }) -
                            begin);
                    }
                }
                fetched = std::min(kBatch, mOrderSize - at);
                CopyNodes(nodes, mOrder.get() + at, fetched);
                reachedEnd = at + fetched == mOrderSize;
                nextAt = at + fetched;
            } else {
                const Node* next;
                if (current == nullptr) {
                    next = head;
                } else if (current->owner == this && current->stamp == lastStamp) {
                    next = after(current);
                } else {
                    // That entry is gone: go on with the first entry appended
                    // after it (a table is kept in append order).
                    next = head;
                    while (next && next->stamp <= lastStamp) next = after(next);
                }
                for (; next && fetched < kBatch; next = after(next)) nodes[fetched++] = next;
                reachedEnd = next == nullptr;
                nextAt = kNoPosition;
            }
            if (fetched > 0)
                mBatchesStarted.store(mBatchesStarted.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
            removalsAtFetch = removals;
        }
        if (fetched == 0) return;
        std::uint64_t i = 0;
        do {
            const std::function<void()>& callable = nodes[i]->callable;
            if (!callable) {
                Logger(emptyTag).log("invalid target");
            } else {
                // A callback that throws is logged; the later ones still run.
                try {
                    callable();
                } catch (const std::exception& e) {
                    Logger(emptyTag).log("callback failed", e.what());
                } catch (...) {
                    Logger(emptyTag).log("callback failed", "unknown exception");
                }
            }
            ++i;
        } while (i < fetched && mRemovals.load(std::memory_order_acquire) == removals);
        current = nodes[i - 1];
        lastStamp = current->stamp;
        endBatch();
        if (i != fetched) nextAt = kNoPosition;
        if (reachedEnd && i == fetched && mAppends.load(std::memory_order_acquire) == appends &&
            mRemovals.load(std::memory_order_acquire) == removals)
            return;
    }
}

}  // namespace plix

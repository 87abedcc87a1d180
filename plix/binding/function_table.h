#pragma once
// Ordered tables of callables whose nodes come from one process-wide pool of
// 5000 nodes. Two process-wide locks guard them, always taken table lock
// first, pool lock second; no callable ever runs under either lock.
//
// A handle names one binding: the node's index and the node's generation,
// which changes each time the node is freed. A freed node is handed out
// again, but a handle of its earlier binding (a stale handle) no longer
// matches it and removes nothing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace plix {

class FunctionTable {
public:
    struct Node {
        Node* previous = nullptr;  // null for a node that was first when added
        Node* next = nullptr;      // the last node of a table points to itself
        std::function<void()> callable;
        const FunctionTable* owner = nullptr;  // the table holding the node
        std::uint64_t stamp = 0;               // order of appending, process-wide
        std::uint32_t generation = 0;          // advanced each time the node is freed
        Node* deferred = nullptr;              // next node removed during a run
    };
    // Opaque: compares with null (the pool was exhausted) and with other
    // handles, and is never dereferenced.
    struct HandleTag;
    using Handle = HandleTag*;

    static constexpr std::size_t kPoolSize = 5000;

    constexpr FunctionTable() = default;
    FunctionTable(const FunctionTable&) = delete;
    FunctionTable& operator=(const FunctionTable&) = delete;

    // Adds the callable at the end; null when the pool is exhausted.
    Handle append(std::function<void()> callable);

    // A copy of the callable at that position, or an empty one when the
    // position is not valid.
    std::function<void()> at(std::uint64_t index) const;

    // Takes the binding out of this table; false when it is not in it. A
    // stale handle (its binding removed already) removes nothing and logs
    // "stale handle refused" under "List".
    bool remove(Handle handle);

    // Whether the handle names a binding that is still in some table.
    static bool isLive(Handle handle);
    // The number of free nodes of the process-wide pool.
    static std::size_t freeNodeCount();
    // The node a live handle names, or null.
    static const Node* nodeFor(Handle handle);

    // Empties the table, one node per lock pair.
    void clear();

    // Runs every entry once, in order, each outside the locks and in place (a
    // running entry that is removed is destroyed once no run calls it any
    // more): an entry removed before the run reaches it does not run, an entry
    // appended during the run runs in it, and removing entries (the running
    // one included) never makes another entry be skipped. An empty callable
    // logs "invalid target" under `emptyTag`. A run of up to 128 entries
    // with no change to the table meanwhile takes the table lock once; a run
    // of an empty table takes no lock.
    void run(const char* emptyTag) const;

    bool empty() const { return count == 0; }

    static std::mutex& tableMutex();
    static std::mutex& poolMutex();

    Node* head = nullptr;
    Node* tail = nullptr;
    std::uint64_t count = 0;

private:
    // Counts removals, so a run can tell without the lock whether the
    // entries it has fetched ahead are all still in the table.
    std::atomic<std::uint64_t> mRemovals{0};
    // Counts appends, so a run that reached the end can tell without the
    // lock whether entries were added behind it.
    std::atomic<std::uint64_t> mAppends{0};
    // The number of entries, readable without the lock.
    std::atomic<std::uint64_t> mLive{0};
    // Batches started (counted under the table lock, so a plain store does)
    // and ended (counted without it): the difference is the number of
    // batches being called right now. Nodes removed meanwhile wait in
    // mDeferred, with mDeferredMark set, and are given back to the pool when
    // no batch runs.
    mutable std::atomic<std::uint32_t> mBatchesStarted{0};
    mutable std::atomic<std::uint32_t> mBatchesEnded{0};
    mutable std::atomic<bool> mDeferredMark{false};
    mutable Node* mDeferred = nullptr;

    // The entries in order beside the list, so that a run fetches a batch by
    // copying it instead of following the links one node after another. An
    // append adds to it; a removal makes it stale and the next run builds it
    // again from the list (a run walks the whole table anyway). Guarded by
    // the table lock; without memory for it, runs follow the links.
    // The nodes only: an entry's stamp is read from its node, which stays in
    // the table while the order is not stale (under the lock), and which is
    // not handed out again while a batch that fetched it runs.
    mutable std::unique_ptr<const Node*[]> mOrder;
    mutable std::uint64_t mOrderSize = 0;
    mutable std::uint64_t mOrderCapacity = 0;
    mutable bool mOrderStale = true;

    // Builds the order from the list when it is stale; false when there is
    // no memory for it. Called under the table lock.
    bool orderReadyLocked() const;

    static Node* allocateNode();
    static Handle handleOf(const Node* node);
    // The node a live handle names; null for a null or stale handle. Called
    // under the pool lock.
    static Node* liveNodeLocked(Handle handle, bool* stale);
    // Takes the node out of the table; gives it back to the pool at once
    // unless a batch is running. Called under both locks; the callables to
    // destroy after the locks are let go are moved into `released` (the
    // node's) and `releasedDeferred` (those of nodes freed with it).
    void unlinkLocked(Node* node, std::function<void()>& released,
                      std::vector<std::function<void()>>& releasedDeferred);
    // Ends one batch; the last one gives the removed nodes back to the pool.
    void endBatch() const;
    // Gives the deferred nodes back to the pool; their callables are moved
    // into `released`. Called under both locks.
    void freeDeferredLocked(std::vector<std::function<void()>>& released) const;
};

}  // namespace plix

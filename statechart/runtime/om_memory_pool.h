#pragma once
// A framework allocator that keeps the small blocks given back to it and
// hands them out again: events are made on the sending thread and deleted on
// the statechart thread, and with this allocator installed neither side goes
// through the general heap once the pool holds as many blocks as were out at
// the busiest moment.
//
// Every block is a block of the general heap (::operator new[]), whatever
// path it took, so memory of this pool may be given back through the default
// allocator (after the framework ended and forgot the installed one) and
// memory of the default allocator through this pool, which then keeps it.
// A block is filed by its usable size (malloc_usable_size), in bins 16 bytes
// apart: a block in bin b holds at least 16 * b - 8 bytes; a request is
// served from the first bin large enough for it. Requests above 264 bytes go
// to the general heap.
//
// Each thread takes blocks from a list of its own and collects the blocks it
// gives back in a batch of its own; a full batch (32 blocks) goes to the
// shared stack of its bin with one compare-and-swap, and a thread whose list
// is empty takes a bin's whole stack with one exchange. Taking everything at
// once, never one block, keeps the stack free of the ABA problem. A thread
// that ends hands its lists to the shared stacks. The shared stacks together
// keep at most kSharedBytes; beyond that, blocks go back to the general heap.
//
// Under AddressSanitizer the pool keeps working, and a kept block is
// poisoned beyond its links, so a use after free of pooled memory is still
// reported.
//
// There is one pool per process (instance()); it is never destroyed, so
// memory released while the process exits still finds it.

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "statechart/runtime/om_memory.h"

class OMPooledMemory : public IOxfMemoryAllocator {
public:
    static constexpr std::size_t kBinStep = 16;
    static constexpr std::size_t kLargestPooled = 264;               // usable bytes of the largest bin
    static constexpr std::size_t kBatchBlocks = 32;                  // a thread's batch of given-back blocks
    static constexpr std::size_t kSharedBytes = std::size_t(16) << 20;  // on the shared stacks at most

    static OMPooledMemory& instance();

    void* allocate(std::size_t size) override;
    void release(void* memory, std::size_t size) override;

    // Blocks this pool took from the general heap because it had none of
    // the size; a request served from kept blocks does not count.
    std::uint64_t blocksFromHeap() const { return mBlocksFromHeap.load(std::memory_order_relaxed); }

private:
    OMPooledMemory() = default;
    ~OMPooledMemory() override = default;

    std::atomic<std::uint64_t> mBlocksFromHeap{0};
};

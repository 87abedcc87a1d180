#include "statechart/runtime/om_memory_pool.h"

#include <malloc.h>

#include <new>

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif

namespace {

constexpr std::size_t kBinStep = OMPooledMemory::kBinStep;
constexpr std::size_t kBins = (OMPooledMemory::kLargestPooled + 8) / kBinStep + 1;
constexpr std::size_t kFirstBin = 2;  // room for the links below
constexpr std::size_t kBatchBlocks = OMPooledMemory::kBatchBlocks;

// The links of a kept block, written into its memory. A batch is a chain of
// blocks through `next`; the first block of a batch carries its length and
// the next batch on the shared stack.
struct FreeBlock {
    FreeBlock* next;
    FreeBlock* nextBatch;
    std::size_t batchLength;
};
static_assert(sizeof(FreeBlock) <= kFirstBin * kBinStep - 8, "the links must fit the smallest kept block");

// The bin whose every block holds `usable` bytes or fewer but at least
// 16 * bin - 8.
std::size_t BinOfUsable(std::size_t usable) { return (usable + 8) / kBinStep; }
// The smallest bin whose blocks hold `size` bytes.
std::size_t BinForRequest(std::size_t size) {
    const std::size_t bin = (size + 8 + kBinStep - 1) / kBinStep;
    return bin < kFirstBin ? kFirstBin : bin;
}
// What a block of the bin is asked of the heap for: the heap's chunk for it
// holds exactly the bin's usable size, so the block files back into the bin.
std::size_t RequestOfBin(std::size_t bin) { return bin * kBinStep - 8; }

// A kept block: what lies beyond its links must not be touched.
void Keep(FreeBlock* block, std::size_t bin) {
    ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(block) + sizeof(FreeBlock),
                              RequestOfBin(bin) - sizeof(FreeBlock));
    (void)block;
    (void)bin;
}
void* HandOut(FreeBlock* block, std::size_t bin) {
    ASAN_UNPOISON_MEMORY_REGION(block, RequestOfBin(bin));
    (void)bin;
    return block;
}

// Static storage, never destroyed: what is kept at exit stays reachable.
std::atomic<FreeBlock*> gBins[kBins];
// Bytes on the shared stacks; counted before a push and after a take, so it
// may run ahead of the stacks briefly, never behind.
std::atomic<std::size_t> gSharedBytes{0};

void ReleaseChain(FreeBlock* block, std::size_t bin) {
    while (block) {
        FreeBlock* next = block->next;
        ASAN_UNPOISON_MEMORY_REGION(block, RequestOfBin(bin));
        ::operator delete[](static_cast<void*>(block));
        block = next;
    }
}

// Puts a batch on its bin's stack, or gives it to the heap when the shared
// stacks are full.
void PushBatch(std::size_t bin, FreeBlock* first, std::size_t length) {
    const std::size_t bytes = length * bin * kBinStep;
    if (gSharedBytes.fetch_add(bytes, std::memory_order_relaxed) + bytes > OMPooledMemory::kSharedBytes) {
        gSharedBytes.fetch_sub(bytes, std::memory_order_relaxed);
        ReleaseChain(first, bin);
        return;
    }
    first->batchLength = length;
    FreeBlock* top = gBins[bin].load(std::memory_order_relaxed);
    do {
        first->nextBatch = top;
    } while (!gBins[bin].compare_exchange_weak(top, first, std::memory_order_release, std::memory_order_relaxed));
}

// Pops a block from a chain of batches (each batch a chain through `next`).
FreeBlock* PopTaken(FreeBlock*& taken) {
    FreeBlock* block = taken;
    if (!block) return nullptr;
    if (block->next) {
        FreeBlock* rest = block->next;
        rest->nextBatch = block->nextBatch;
        taken = rest;
    } else {
        taken = block->nextBatch;
    }
    // The next block handed out is written soon after this one: its line
    // is on its way meanwhile (it was last written by the thread that gave
    // it back).
    if (taken) __builtin_prefetch(taken, 1);
    return block;
}

// One thread's blocks: plain data, so that reaching them costs no check of
// a first use. When the thread ends they go to the shared stacks (see
// ThreadEnd); after that (statics destroyed at exit) its requests go to the
// shared stacks and the heap.
struct ThreadBins {
    struct Bin {
        FreeBlock* taken;      // to hand out: a chain of batches
        FreeBlock* givenBack;  // the batch being collected
        std::size_t givenBackLength;
    };
    Bin bins[kBins];
    bool endHooked;  // ThreadEnd is armed for this thread
    bool gone;       // the thread is ending: nothing more is kept on it

    void flush() {
        for (std::size_t bin = 0; bin < kBins; ++bin) {
            Bin& own = bins[bin];
            if (own.givenBack) PushBatch(bin, own.givenBack, own.givenBackLength);
            own.givenBack = nullptr;
            own.givenBackLength = 0;
            while (FreeBlock* batch = own.taken) {
                own.taken = batch->nextBatch;
                std::size_t length = 0;
                for (FreeBlock* block = batch; block; block = block->next) ++length;
                PushBatch(bin, batch, length);
            }
        }
    }
};

thread_local ThreadBins tThreadBins{};

// Made the first time a thread keeps a block; its end hands the thread's
// blocks to the shared stacks.
struct ThreadEnd {
    void arm() { tThreadBins.endHooked = true; }
    ~ThreadEnd() {
        tThreadBins.gone = true;
        tThreadBins.flush();
    }
};
thread_local ThreadEnd tThreadEnd;

void* AllocateKept(std::size_t bin) {
    if (tThreadBins.gone) return nullptr;
    ThreadBins::Bin& own = tThreadBins.bins[bin];
    if (FreeBlock* block = own.givenBack) {
        // The block this thread gave back last is the one most likely still
        // in its cache.
        own.givenBack = block->next;
        --own.givenBackLength;
        return HandOut(block, bin);
    }
    if (FreeBlock* block = PopTaken(own.taken)) return HandOut(block, bin);
    if (gBins[bin].load(std::memory_order_relaxed) == nullptr) return nullptr;
    // What this thread takes goes back to the shared stacks when it ends.
    if (!tThreadBins.endHooked) tThreadEnd.arm();
    FreeBlock* batches = gBins[bin].exchange(nullptr, std::memory_order_acquire);
    if (!batches) return nullptr;
    std::size_t length = 0;
    for (FreeBlock* batch = batches; batch; batch = batch->nextBatch) length += batch->batchLength;
    gSharedBytes.fetch_sub(length * bin * kBinStep, std::memory_order_relaxed);
    own.taken = batches;
    return HandOut(PopTaken(own.taken), bin);
}

}  // namespace

OMPooledMemory& OMPooledMemory::instance() {
    // Constructed into static storage once and never destroyed.
    alignas(OMPooledMemory) static unsigned char storage[sizeof(OMPooledMemory)];
    static OMPooledMemory* pool = new (storage) OMPooledMemory();
    return *pool;
}

void* OMPooledMemory::allocate(std::size_t size) {
    const std::size_t bin = BinForRequest(size);
    if (bin >= kBins) return ::operator new[](size, std::nothrow);
    if (void* memory = AllocateKept(bin)) return memory;
    mBlocksFromHeap.fetch_add(1, std::memory_order_relaxed);
    // Asked for the bin's whole size, so the block files back into its bin.
    return ::operator new[](RequestOfBin(bin), std::nothrow);
}

void OMPooledMemory::release(void* memory, std::size_t) {
    if (!memory) return;
    const std::size_t bin = BinOfUsable(malloc_usable_size(memory));
    if (bin < kFirstBin || bin >= kBins) {
        ::operator delete[](memory);
        return;
    }
    FreeBlock* block = static_cast<FreeBlock*>(memory);
    block->next = nullptr;
    if (tThreadBins.gone) {
        Keep(block, bin);
        PushBatch(bin, block, 1);
        return;
    }
    if (!tThreadBins.endHooked) tThreadEnd.arm();
    ThreadBins::Bin& own = tThreadBins.bins[bin];
    block->next = own.givenBack;
    Keep(block, bin);
    own.givenBack = block;
    if (++own.givenBackLength == kBatchBlocks) {
        PushBatch(bin, own.givenBack, own.givenBackLength);
        own.givenBack = nullptr;
        own.givenBackLength = 0;
    }
}

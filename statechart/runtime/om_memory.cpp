#include "statechart/runtime/om_memory.h"

#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <new>

namespace {

std::atomic<IOxfMemoryAllocator*> gInstalledAllocator{nullptr};

// The default allocator keeps the small blocks it is given back and hands
// them out again, so that an event made on one thread and deleted on another
// costs no trip through the general heap on either side.
//
// Every block is a block of the general heap (::operator new[]), whatever
// path it took: memory of the default allocator may be given back through an
// allocator installed later and the other way round, as before. A block is
// filed by its usable size (malloc_usable_size), in bins 16 bytes apart: a
// block in bin b holds at least 16 * b - 8 bytes, and a request is served
// from the first bin that is large enough for it.
//
// Each thread takes blocks from a list of its own and collects the blocks it
// gives back in a batch of its own; a full batch goes to the shared stack of
// its bin with one compare-and-swap, and a thread whose list is empty takes
// the whole stack with one exchange. Taking everything at once, never one
// block, keeps the stack free of the ABA problem. The stacks together keep
// at most kPoolBytes (a burst of some 30,000 events); beyond that, memory
// goes back to the general heap.
// Under AddressSanitizer the blocks go straight to the heap, whose
// quarantine finds a use after free.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kBinStep = 16;
constexpr std::size_t kBins = 17;                      // blocks up to 264 usable bytes
constexpr std::size_t kFirstBin = 2;                   // room for the links below
constexpr std::size_t kBatchBlocks = 32;               // a thread's batch of given-back blocks
constexpr std::size_t kPoolBytes = std::size_t(2) << 20;

// The links of a pooled block, written into its memory. A batch is a chain
// of blocks through `next`; the first block of a batch carries its length
// and the next batch on the shared stack.
struct FreeBlock {
    FreeBlock* next;
    FreeBlock* nextBatch;
    std::size_t batchLength;
};
static_assert(sizeof(FreeBlock) <= kFirstBin * kBinStep - 8, "the links must fit the smallest pooled block");

// The bin whose every block holds `usable` bytes or fewer but at least
// 16 * bin - 8.
std::size_t BinOfUsable(std::size_t usable) { return (usable + 8) / kBinStep; }
// The smallest bin whose blocks hold `size` bytes.
std::size_t BinForRequest(std::size_t size) {
    const std::size_t bin = (size + 8 + kBinStep - 1) / kBinStep;
    return bin < kFirstBin ? kFirstBin : bin;
}

// Static storage, never destroyed: what is pooled at exit stays reachable.
std::atomic<FreeBlock*> gBins[kBins];
// Bytes on the stacks (by bin size); counted before a push and after a take,
// so it may run ahead of the stacks briefly, never behind.
std::atomic<std::size_t> gPooledBytes{0};

void ReleaseChain(FreeBlock* block) {
    while (block) {
        FreeBlock* next = block->next;
        ::operator delete[](static_cast<void*>(block));
        block = next;
    }
}

// Puts a batch on its bin's stack, or gives it to the heap when the bin is full.
void PushBatch(std::size_t bin, FreeBlock* first, std::size_t length) {
    const std::size_t bytes = length * bin * kBinStep;
    if (gPooledBytes.load(std::memory_order_relaxed) + bytes > kPoolBytes) {
        ReleaseChain(first);
        return;
    }
    gPooledBytes.fetch_add(bytes, std::memory_order_relaxed);
    first->batchLength = length;
    FreeBlock* top = gBins[bin].load(std::memory_order_relaxed);
    do {
        first->nextBatch = top;
    } while (!gBins[bin].compare_exchange_weak(top, first, std::memory_order_release, std::memory_order_relaxed));
}

// One thread's blocks. Destroyed when the thread ends; after that (statics
// destroyed at exit) the thread's requests go to the shared stacks and the heap.
struct ThreadBins {
    struct Bin {
        FreeBlock* taken = nullptr;       // to hand out: a chain of batches
        FreeBlock* givenBack = nullptr;   // the batch being collected
        std::size_t givenBackLength = 0;
    };
    Bin bins[kBins];

    ~ThreadBins();
};

thread_local bool tThreadBinsGone = false;
thread_local ThreadBins tThreadBins;

ThreadBins::~ThreadBins() {
    tThreadBinsGone = true;
    for (Bin& bin : bins) {
        ReleaseChain(bin.givenBack);
        bin.givenBack = nullptr;
        for (FreeBlock* batch = bin.taken; batch;) {
            FreeBlock* nextBatch = batch->nextBatch;
            ReleaseChain(batch);
            batch = nextBatch;
        }
        bin.taken = nullptr;
    }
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
    return block;
}

void* AllocatePooled(std::size_t size) {
    const std::size_t bin = BinForRequest(size);
    if (bin >= kBins) return nullptr;
    if (tThreadBinsGone) return nullptr;
    ThreadBins::Bin& own = tThreadBins.bins[bin];
    if (FreeBlock* block = PopTaken(own.taken)) return block;
    if (FreeBlock* block = own.givenBack) {
        own.givenBack = block->next;
        --own.givenBackLength;
        return block;
    }
    FreeBlock* batches = gBins[bin].exchange(nullptr, std::memory_order_acquire);
    if (!batches) return nullptr;
    std::size_t length = 0;
    for (FreeBlock* batch = batches; batch; batch = batch->nextBatch) length += batch->batchLength;
    gPooledBytes.fetch_sub(length * bin * kBinStep, std::memory_order_relaxed);
    own.taken = batches;
    return PopTaken(own.taken);
}

// True when the block was kept.
bool ReleasePooled(void* memory) {
    const std::size_t bin = BinOfUsable(malloc_usable_size(memory));
    if (bin < kFirstBin || bin >= kBins) return false;
    FreeBlock* block = static_cast<FreeBlock*>(memory);
    if (tThreadBinsGone) {
        block->next = nullptr;
        PushBatch(bin, block, 1);
        return true;
    }
    ThreadBins::Bin& own = tThreadBins.bins[bin];
    block->next = own.givenBack;
    own.givenBack = block;
    if (++own.givenBackLength == kBatchBlocks) {
        PushBatch(bin, own.givenBack, own.givenBackLength);
        own.givenBack = nullptr;
        own.givenBackLength = 0;
    }
    return true;
}

}  // namespace

void* OMMemoryManager::allocate(std::size_t size) {
    if (kPooled) {
        if (void* memory = AllocatePooled(size)) return memory;
    }
    return ::operator new[](size, std::nothrow);
}

void OMMemoryManager::release(void* memory, std::size_t) {
    if (!memory) return;
    if (kPooled && ReleasePooled(memory)) return;
    ::operator delete[](memory);
}
OMMemoryManager& OMMemoryManager::defaultInstance() {
    // Constructed into static storage once and never destroyed.
    alignas(OMMemoryManager) static unsigned char storage[sizeof(OMMemoryManager)];
    static OMMemoryManager* instance = new (storage) OMMemoryManager();
    return *instance;
}

IOxfMemoryAllocator* OMMemoryManager::getMemoryManager() {
    IOxfMemoryAllocator* installed = gInstalledAllocator.load(std::memory_order_acquire);
    if (installed) return installed;
    IOxfMemoryAllocator* fallback = &defaultInstance();
    if (gInstalledAllocator.compare_exchange_strong(installed, fallback, std::memory_order_acq_rel)) return fallback;
    return installed;  // somebody installed one meanwhile
}

bool InstallMemoryManager(IOxfMemoryAllocator* allocator) {
    if (!allocator) return false;
    IOxfMemoryAllocator* expected = nullptr;
    return gInstalledAllocator.compare_exchange_strong(expected, allocator, std::memory_order_acq_rel);
}

void UninstallMemoryManager() { gInstalledAllocator.store(nullptr, std::memory_order_release); }

void* OMFrameworkAllocate(std::size_t size) { return OMMemoryManager::getMemoryManager()->allocate(size); }

void OMFrameworkRelease(void* memory, std::size_t size) {
    if (!memory) return;
    OMMemoryManager::getMemoryManager()->release(memory, size);
}

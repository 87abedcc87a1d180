/*
 * Holds the process-wide pointer to the current allocator; while it is null, the header's inline
 * functions fall into the slow paths here, which set it to a heap-backed default by
 * compare-and-swap.
 */
#include "statechart/runtime/om_memory.h"

#include <atomic>
#include <new>

namespace om_memory_detail {
// Constant-initialized, so static constructors may allocate before main.
std::atomic<IOxfMemoryAllocator*> gInstalledAllocator{nullptr};
}  // namespace om_memory_detail

using om_memory_detail::gInstalledAllocator;

// The general heap; an allocator that keeps memory for reuse is installed
// through InstallMemoryManager (see om_memory_pool.h).
void* OMMemoryManager::allocate(std::size_t size) { return ::operator new[](size, std::nothrow); }

void OMMemoryManager::release(void* memory, std::size_t) {
    if (!memory) return;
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
    // A failed exchange writes the winner into `installed`, so racing callers all get one non-null
    // allocator.
    if (gInstalledAllocator.compare_exchange_strong(installed, fallback, std::memory_order_acq_rel)) return fallback;
    return installed;  // somebody installed one meanwhile
}

// Also false once an earlier framework allocation has installed the default, so install before the
// first one.
bool InstallMemoryManager(IOxfMemoryAllocator* allocator) {
    if (!allocator) return false;
    IOxfMemoryAllocator* expected = nullptr;
    return gInstalledAllocator.compare_exchange_strong(expected, allocator, std::memory_order_acq_rel);
}

// Blocks still out are later released through whichever allocator is installed then, so it must
// accept them.
void UninstallMemoryManager() { gInstalledAllocator.store(nullptr, std::memory_order_release); }

void* OMFrameworkAllocateSlow(std::size_t size) { return OMMemoryManager::getMemoryManager()->allocate(size); }

void OMFrameworkReleaseSlow(void* memory, std::size_t size) { OMMemoryManager::getMemoryManager()->release(memory, size); }

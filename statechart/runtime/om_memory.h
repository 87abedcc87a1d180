#pragma once
// Framework memory: the allocator interface, its default implementation and
// the one installed allocator from which events, operating-system objects,
// container buffers and statecharts are allocated.

#include <atomic>
#include <cstddef>

class IOxfMemoryAllocator {
public:
    virtual ~IOxfMemoryAllocator() = default;
    // Returns the memory, or null when there is none.
    virtual void* allocate(std::size_t size) = 0;
    // Takes memory back; null is ignored. The size may be 0 (unknown).
    virtual void release(void* memory, std::size_t size) = 0;
};

class OMMemoryManager : public IOxfMemoryAllocator {
public:
    ~OMMemoryManager() override = default;
    void* allocate(std::size_t size) override;
    void release(void* memory, std::size_t size) override;

    // The framework allocator: the installed one, or, when none is installed,
    // the default instance, which it installs first.
    static IOxfMemoryAllocator* getMemoryManager();
    // The process-wide default allocator. It is built on first use and never
    // destroyed, so memory released while the process exits still finds it.
    static OMMemoryManager& defaultInstance();
};

// Installs the allocator when none is installed (true); otherwise changes
// nothing (false).
bool InstallMemoryManager(IOxfMemoryAllocator* allocator);

// Forgets the installed allocator (framework end); the next use installs the
// default again.
void UninstallMemoryManager();

namespace om_memory_detail {
// The installed allocator, null when none is.
extern std::atomic<IOxfMemoryAllocator*> gInstalledAllocator;
}  // namespace om_memory_detail

// What the two below do when no allocator is installed yet (the default is
// installed first).
void* OMFrameworkAllocateSlow(std::size_t size);
void OMFrameworkReleaseSlow(void* memory, std::size_t size);

// Allocation through the framework allocator current at the time of the call
// (every event goes through these: the installed allocator is called
// without a further function call in between).
inline void* OMFrameworkAllocate(std::size_t size) {
    if (IOxfMemoryAllocator* installed = om_memory_detail::gInstalledAllocator.load(std::memory_order_acquire))
        return installed->allocate(size);
    return OMFrameworkAllocateSlow(size);
}
inline void OMFrameworkRelease(void* memory, std::size_t size = 0) {
    if (!memory) return;
    if (IOxfMemoryAllocator* installed = om_memory_detail::gInstalledAllocator.load(std::memory_order_acquire))
        return installed->release(memory, size);
    OMFrameworkReleaseSlow(memory, size);
}

// Class allocation operators that take objects from the framework allocator.
// A failed allocation makes the new-expression yield null without running the
// constructor; deleting gives the memory back with size 0; placement
// construction into given storage stays available.
#define OM_DECLARE_FRAMEWORK_MEMORY                                                          \
    static void* operator new(std::size_t size) noexcept { return OMFrameworkAllocate(size); } \
    static void* operator new(std::size_t, void* place) noexcept { return place; }          \
    static void operator delete(void* memory) noexcept { OMFrameworkRelease(memory, 0); }   \
    static void operator delete(void*, void*) noexcept {}

#pragma once
// Framework memory: the allocator interface, its default implementation and
// the one installed allocator from which events, operating-system objects,
// container buffers and statecharts are allocated.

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

// Allocation through the framework allocator current at the time of the call.
void* OMFrameworkAllocate(std::size_t size);
void OMFrameworkRelease(void* memory, std::size_t size = 0);

// Class allocation operators that take objects from the framework allocator.
// A failed allocation makes the new-expression yield null without running the
// constructor; deleting gives the memory back with size 0; placement
// construction into given storage stays available.
#define OM_DECLARE_FRAMEWORK_MEMORY                                                          \
    static void* operator new(std::size_t size) noexcept { return OMFrameworkAllocate(size); } \
    static void* operator new(std::size_t, void* place) noexcept { return place; }          \
    static void operator delete(void* memory) noexcept { OMFrameworkRelease(memory, 0); }   \
    static void operator delete(void*, void*) noexcept {}

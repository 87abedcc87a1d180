#pragma once
// Timeouts: events of id -2 that the timer manager sends to the reactive that
// asked for them once their due time is reached, and the pool they come from.
//
// A reactive keeps the timeout it was given as a handle and recognises the
// delivered event by identity. Cancelling clears the destination and then
// marks the timeout cancelled; the timer thread and the event thread both
// test the mark before delivering, so a cancelled timeout never reaches the
// reactive. Both fields are read by the timer thread while the reactive's
// thread writes them, so they are atomic.

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "statechart/runtime/om_event.h"
#include "statechart/runtime/om_memory.h"
#include "statechart/runtime/om_protected.h"

// A pool of objects of type T linked through their storage: freed objects go
// to the front of a free list (last freed, first reused) and new chunks of
// chunkSize objects are taken from the framework allocator when the list is
// empty. Memory is never given back while the pool lives. Requests of another
// size than one T go to the framework allocator.
template <typename T, int Tag>
class OMSelfLinkedMemoryAllocator : public IOxfMemoryAllocator {
public:
    // Returns a block for the given number of objects, or null.
    using ChunkAllocator = void* (*)(std::int32_t objects);

    OMSelfLinkedMemoryAllocator() = default;
    ~OMSelfLinkedMemoryAllocator() override {
        lock();
        while (mChunks) {
            ChunkRecord* record = mChunks;
            mChunks = record->next;
            if (!mChunkAllocator) OMFrameworkRelease(record->block, 0);
            OMFrameworkRelease(record, sizeof(ChunkRecord));
        }
        mFreeList = nullptr;
        unlock();
    }

    OMSelfLinkedMemoryAllocator(const OMSelfLinkedMemoryAllocator&) = delete;
    OMSelfLinkedMemoryAllocator& operator=(const OMSelfLinkedMemoryAllocator&) = delete;

    void* allocate(std::size_t size) override {
        if (size != 0 && size != sizeof(T)) return OMFrameworkAllocate(size);
        lock();
        if (!mFreeList) addChunk();
        FreeSlot* slot = mFreeList;
        if (slot) mFreeList = slot->next;
        unlock();
        return slot;
    }

    void release(void* memory, std::size_t size) override {
        if (!memory) return;
        if (size != 0 && size != sizeof(T)) {
            OMFrameworkRelease(memory, size);
            return;
        }
        lock();
        FreeSlot* slot = static_cast<FreeSlot*>(memory);
        slot->next = mFreeList;
        mFreeList = slot;
        unlock();
    }

    void setChunkSize(std::int32_t chunkSize) { mChunkSize = chunkSize; }
    std::int32_t getChunkSize() const { return mChunkSize; }
    void setChunkAllocator(ChunkAllocator allocator) { mChunkAllocator = allocator; }

    // Objects on the free list (walks the list).
    std::int32_t freeCount() const {
        lock();
        std::int32_t count = 0;
        for (FreeSlot* slot = mFreeList; slot; slot = slot->next) ++count;
        unlock();
        return count;
    }
    std::int32_t chunkCount() const {
        lock();
        std::int32_t count = 0;
        for (ChunkRecord* record = mChunks; record; record = record->next) ++count;
        unlock();
        return count;
    }

private:
    // A free object's storage holds the link to the next free object.
    struct FreeSlot {
        FreeSlot* next;
    };
    struct ChunkRecord {
        ChunkRecord* next;
        void* block;
    };
    static_assert(sizeof(T) >= sizeof(FreeSlot), "a pooled object must hold a link");

    void lock() const {
        if (mIsProtected) {
            const_cast<OMProtected&>(mGuard).ensureMutex();
            mGuard.lock();
        }
    }
    void unlock() const {
        if (mIsProtected) mGuard.unlock();
    }

    // Caller holds the guard.
    void addChunk() {
        if (mChunkSize <= 0) return;
        void* block = mChunkAllocator ? mChunkAllocator(mChunkSize)
                                      : OMFrameworkAllocate(sizeof(T) * static_cast<std::size_t>(mChunkSize));
        if (!block) return;
        ChunkRecord* record = static_cast<ChunkRecord*>(OMFrameworkAllocate(sizeof(ChunkRecord)));
        if (!record) {
            if (!mChunkAllocator) OMFrameworkRelease(block, 0);
            return;
        }
        record->next = mChunks;
        record->block = block;
        mChunks = record;
        unsigned char* bytes = static_cast<unsigned char*>(block);
        FreeSlot* next = nullptr;
        for (std::int32_t i = mChunkSize - 1; i >= 0; --i) {
            FreeSlot* slot = reinterpret_cast<FreeSlot*>(bytes + sizeof(T) * static_cast<std::size_t>(i));
            slot->next = next;
            next = slot;
        }
        mFreeList = next;
    }

    ChunkAllocator mChunkAllocator = nullptr;
    FreeSlot* mFreeList = nullptr;
    std::int32_t mChunkSize = 0;
    std::uint8_t mIsProtected = 1;
    ChunkRecord* mChunks = nullptr;
    OMProtected mGuard;
};

class OMTimeout : public OMEvent {
public:
    // Id -2, the destination and the delay; due time 0 until it is added.
    explicit OMTimeout(IOxfReactive* destination = nullptr, std::int32_t delay = 0);
    // A timeout that still has a destination makes it forget the handle.
    ~OMTimeout() override;

    // Clears the destination, then sets the cancelled mark.
    void cancel() override;
    bool isCancelled() const override { return mCancelled.load(std::memory_order_acquire) != 0; }
    std::int32_t getDelay() const override { return mDelay; }
    void setDelay(std::int32_t milliseconds) override { mDelay = milliseconds; }
    std::uint32_t getDueTime() const override { return mDueTime; }
    void setDueTime(std::uint32_t time) override { mDueTime = time; }

    // Strict comparisons of the unsigned due times.
    bool isEarlierThan(const IOxfTimeout& other) const { return mDueTime < other.getDueTime(); }
    bool isLaterThan(const IOxfTimeout& other) const { return mDueTime > other.getDueTime(); }

    // Timeouts come from the timeout pool; deleting one gives it back (the
    // size tells a derived, larger object, which goes to the framework
    // allocator instead).
    static void* operator new(std::size_t size) noexcept;
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void* memory, std::size_t size) noexcept;
    static void operator delete(void*, void*) noexcept {}

    using Pool = OMSelfLinkedMemoryAllocator<OMTimeout, 0>;
    // The process-wide timeout pool, built on first use and never destroyed
    // (timeouts may still be freed while the process exits).
    static Pool& getMemoryPool();

private:
    std::atomic<std::uint8_t> mCancelled{0};
    std::int32_t mDelay;
    std::uint32_t mDueTime = 0;
};

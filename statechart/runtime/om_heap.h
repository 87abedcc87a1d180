#pragma once
// A min-heap of timeouts ordered by due time (unsigned), with a fixed number
// of slots allocated once from the framework allocator. Elements sit at
// positions 1 to count; position 0 is never used, so a heap of `size` slots
// holds at most size - 1 elements. No element is due strictly earlier than its
// parent; timeouts with equal due times leave in no particular order.
//
// Iteration: the first position is 1, the next is the current plus 1; a
// position outside 1..count reads as the empty element (null).

#include <cstdint>

#include "statechart/runtime/om_abstract_container.h"
#include "statechart/runtime/om_memory.h"

template <typename T>
class OMHeap : public OMAbstractContainer<T*> {
public:
    OM_DECLARE_FRAMEWORK_MEMORY

    explicit OMHeap(std::int32_t size) {
        if (size > 0) {
            mElements = static_cast<T**>(OMFrameworkAllocate(sizeof(T*) * static_cast<std::size_t>(size)));
            if (mElements) mSize = size;
        }
    }
    ~OMHeap() override {
        OMFrameworkRelease(mElements, sizeof(T*) * static_cast<std::size_t>(mSize));
        mElements = nullptr;
        mSize = 0;
        mCount = 0;
    }

    OMHeap(const OMHeap&) = delete;
    OMHeap& operator=(const OMHeap&) = delete;

    T* const& getCurrent(OMPosition position) const override {
        if (position < 1 || position > mCount) return OMAbstractContainer<T*>::emptyElement();
        return mElements[position];
    }
    void getFirst(OMPosition& position) const override { position = 1; }
    void getNext(OMPosition& position) const override { ++position; }

    std::int32_t getCount() const { return mCount; }
    std::int32_t getSize() const { return mSize; }
    bool isEmpty() const { return mCount == 0; }
    // Whether one more element fits.
    bool hasRoom() const { return mCount + 1 < mSize; }
    // The earliest element, or null.
    T* top() const { return mCount > 0 ? mElements[1] : nullptr; }

    // Adds the element; false when the heap is full.
    bool add(T* element) {
        if (!element || !hasRoom()) return false;
        ++mCount;
        siftUp(element, mCount);
        return true;
    }

    // Removes and returns the earliest element, or null.
    T* removeTop() { return mCount > 0 ? removeAt(1) : nullptr; }

    // Removes and returns the element at the position (1..count), or null.
    T* removeAt(std::int32_t position) {
        if (position < 1 || position > mCount) return nullptr;
        T* removed = mElements[position];
        T* last = mElements[mCount];
        --mCount;
        if (position > mCount) return removed;  // it was the last one
        if (position == 1 || isLater(last, mElements[position / 2]))
            siftDown(last, position);
        else
            siftUp(last, position);
        return removed;
    }

    // From the parent upward, moves every parent due strictly later than the
    // element down one level, and stores the element where it stops.
    void siftUp(T* element, std::int32_t position) {
        while (position > 1) {
            std::int32_t parent = position / 2;
            if (!isLater(mElements[parent], element)) break;
            mElements[position] = mElements[parent];
            position = parent;
        }
        mElements[position] = element;
    }

    // From the position downward, moves the earlier child up while it is due
    // strictly earlier than the element, and stores the element where it stops.
    void siftDown(T* element, std::int32_t position) {
        std::int32_t child = 2 * position;
        while (child <= mCount) {
            if (child < mCount && isLater(mElements[child], mElements[child + 1])) ++child;
            if (!isEarlier(mElements[child], element)) break;
            mElements[position] = mElements[child];
            position = child;
            child = 2 * position;
        }
        mElements[position] = element;
    }

    // Strict comparisons of unsigned due times.
    static bool isEarlier(const T* a, const T* b) { return a->getDueTime() < b->getDueTime(); }
    static bool isLater(const T* a, const T* b) { return a->getDueTime() > b->getDueTime(); }

private:
    std::int32_t mCount = 0;
    std::int32_t mSize = 0;
    T** mElements = nullptr;
};

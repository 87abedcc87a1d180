#pragma once
// Containers of the run-time, used for pointers: a fixed array, a growable
// collection and a ring-buffer queue. Their buffers come from the framework
// allocator.

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "statechart/runtime/om_abstract_container.h"
#include "statechart/runtime/om_list.h"
#include "statechart/runtime/om_memory.h"

// A buffer of `capacity` elements of which the first `count` are stored.
template <typename T>
class OMStaticArray : public OMAbstractContainer<T> {
    static_assert(std::is_trivially_copyable<T>::value, "run-time containers hold plain values such as pointers");

public:
    OM_DECLARE_FRAMEWORK_MEMORY

    // No buffer when the capacity is 0 or less, or when no memory is left.
    explicit OMStaticArray(std::int32_t capacity = 0) {
        if (capacity > 0) {
            mBuffer = static_cast<T*>(OMFrameworkAllocate(sizeof(T) * static_cast<std::size_t>(capacity)));
            if (mBuffer) mCapacity = capacity;
        }
    }
    ~OMStaticArray() override {
        OMFrameworkRelease(mBuffer, sizeof(T) * static_cast<std::size_t>(mCapacity));
        mBuffer = nullptr;
        mCount = 0;
        mCapacity = 0;
    }

    OMStaticArray(const OMStaticArray&) = delete;
    OMStaticArray& operator=(const OMStaticArray&) = delete;

    const T& getCurrent(OMPosition position) const override { return getAt(position); }
    void getFirst(OMPosition& position) const override { position = 0; }
    void getNext(OMPosition& position) const override { ++position; }

    // The element at the index, or the empty element outside 0..count-1.
    const T& getAt(OMPosition index) const {
        if (index < 0 || index >= mCount) return OMAbstractContainer<T>::emptyElement();
        return mBuffer[index];
    }
    // Overwrites a stored element; false outside 0..count-1.
    bool setAt(OMPosition index, const T& element) {
        if (index < 0 || index >= mCount) return false;
        mBuffer[index] = element;
        return true;
    }
    // Appends behind the stored elements; false when the buffer is full.
    bool add(const T& element) {
        if (mCount >= mCapacity) return false;
        mBuffer[mCount++] = element;
        return true;
    }

    std::int32_t getCount() const { return mCount; }
    std::int32_t getCapacity() const { return mCapacity; }

protected:
    std::int32_t mCount = 0;
    std::int32_t mCapacity = 0;
    T* mBuffer = nullptr;
};

template <typename T>
class OMCollection : public OMStaticArray<T> {
public:
    explicit OMCollection(std::int32_t capacity = 0) : OMStaticArray<T>(capacity) {}

    // New capacity max(factor, 1) x count + 1: the stored elements move to a
    // new buffer and the old one is released. False (and nothing changed)
    // when no memory is left.
    bool grow(std::int32_t factor) {
        std::int32_t newCapacity = (factor > 1 ? factor : 1) * this->mCount + 1;
        T* buffer = static_cast<T*>(OMFrameworkAllocate(sizeof(T) * static_cast<std::size_t>(newCapacity)));
        if (!buffer) return false;
        if (this->mCount > 0) std::memcpy(buffer, this->mBuffer, sizeof(T) * static_cast<std::size_t>(this->mCount));
        OMFrameworkRelease(this->mBuffer, sizeof(T) * static_cast<std::size_t>(this->mCapacity));
        this->mBuffer = buffer;
        this->mCapacity = newCapacity;
        return true;
    }
};

// A ring buffer. The read index names the oldest element, the write index the
// place of the next one; the queue is empty when they are equal. A growable
// queue grows instead of refusing an element; a fixed one holds one element
// less than its capacity.
template <typename T>
class OMQueue : public OMAbstractContainer<T> {
public:
    OM_DECLARE_FRAMEWORK_MEMORY

    explicit OMQueue(bool growable = true, std::int32_t capacity = 100) : mGrowable(growable ? 1 : 0), mBuffer(capacity) {}

    OMQueue(const OMQueue&) = delete;
    OMQueue& operator=(const OMQueue&) = delete;

    // Positions: from the read index on, wrapping at the capacity; the
    // capacity itself is the end position.
    const T& getCurrent(OMPosition position) const override {
        if (isEmpty() || position < 0 || position >= capacity()) return OMAbstractContainer<T>::emptyElement();
        bool live = mRead < mWrite ? (position >= mRead && position < mWrite) : (position >= mRead || position < mWrite);
        return live ? mBuffer.getAt(position) : OMAbstractContainer<T>::emptyElement();
    }
    void getFirst(OMPosition& position) const override { position = mRead; }
    void getNext(OMPosition& position) const override {
        OMPosition next = position + 1;
        if (next >= capacity()) next = 0;
        position = next == mRead ? capacity() : next;
    }

    // The oldest element, or the empty element (nothing changed) when empty.
    virtual T get() {
        if (isEmpty()) return OMAbstractContainer<T>::emptyElement();
        T element = mBuffer.getAt(mRead);
        if (++mRead >= capacity()) mRead = 0;
        return element;
    }

    // Empties the list, then appends the live elements newest first.
    virtual void copyNewestFirst(OMList<T>& list) const {
        list.removeAll();
        if (isEmpty()) return;
        std::int32_t position = mWrite;
        do {
            position = position == 0 ? capacity() - 1 : position - 1;
            list.add(mBuffer.getAt(position));
        } while (position != mRead);
    }

    // Empties the list, then appends the live elements oldest first.
    virtual void copyOldestFirst(OMList<T>& list) const {
        list.removeAll();
        for (std::int32_t position = mRead; position != mWrite;) {
            list.add(mBuffer.getAt(position));
            if (++position >= capacity()) position = 0;
        }
    }

    // Stores the element at the write index and advances it. False when a
    // fixed queue is full, or when the element could not be kept (no buffer,
    // or no memory to grow).
    virtual bool put(const T& element) {
        if (!mGrowable && isFull()) return false;
        if (!store(element)) return false;
        return advanceWriteIndex();
    }

    bool isEmpty() const { return mRead == mWrite; }
    // Full by the indexes: the write index is right behind the read index.
    bool isFull() const { return mWrite + 1 == mRead || (mWrite + 1 == capacity() && mRead == 0); }
    bool isGrowable() const { return mGrowable != 0; }
    std::int32_t capacity() const { return mBuffer.getCapacity(); }
    std::int32_t readIndex() const { return mRead; }
    std::int32_t writeIndex() const { return mWrite; }

private:
    bool store(const T& element) {
        if (mWrite < mBuffer.getCount()) return mBuffer.setAt(mWrite, element);
        if (mWrite == mBuffer.getCount()) return mBuffer.add(element);
        return false;
    }

    // Moves the write index on; wraps at the capacity while the reader is
    // past the start, and grows (or, when fixed, stays) when it would catch
    // up with the reader. After growing from a wrapped state the elements in
    // front of the reader are copied behind the old end, so that the reader
    // finds them there in order. False when growing failed (index unchanged).
    bool advanceWriteIndex() {
        const std::int32_t old = mWrite;
        const std::int32_t next = old + 1;
        const std::int32_t oldCapacity = capacity();
        mWrite = next;
        if (next > mRead && next == oldCapacity) {
            if (mRead > 0) {
                mWrite = 0;  // wrap: the reader is past the start
                return true;
            }
            // Full with the reader at the start: grow; the write index stays
            // at the old capacity, which is now inside the buffer.
            if (mGrowable && mBuffer.grow(2)) return true;
            mWrite = old;
            return false;
        }
        if (next == mRead) {
            // Caught up with the reader from behind: full.
            if (!mGrowable || !mBuffer.grow(2)) {
                mWrite = old;
                return false;
            }
            mWrite = oldCapacity;
            for (std::int32_t index = 0; index < mRead; ++index) {
                T element = mBuffer.getAt(index);
                store(element);
                advanceWriteIndex();
            }
        }
        return true;
    }

    std::uint8_t mGrowable;
    std::int32_t mRead = 0;
    OMCollection<T> mBuffer;
    std::int32_t mWrite = 0;
};

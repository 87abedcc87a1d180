/*
 * Exercises the queue, the array and the list with small integers cast to pointers, so that
 * expected contents can be written as runs of numbers. The helpers turn a container into a vector
 * of those numbers: one empties a queue, two others only iterate. Null stands for "no element",
 * which is why the numbers start at 1. The queue tests centre on the circular buffer: when it
 * grows, how it wraps and what it answers when empty or full.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "statechart/runtime/om_containers.h"
#include "statechart/runtime/om_list.h"

namespace {

void* item(std::intptr_t n) { return reinterpret_cast<void*>(n); }

std::vector<std::intptr_t> drain(OMQueue<void*>& queue) {
    std::vector<std::intptr_t> out;
    while (void* element = queue.get()) out.push_back(reinterpret_cast<std::intptr_t>(element));
    return out;
}

std::vector<std::intptr_t> walk(const OMAbstractContainer<void*>& container) {
    std::vector<std::intptr_t> out;
    OMPosition position;
    container.getFirst(position);
    // The end shows as a null element, not as a zero position: queue positions are indices, and 0
    // is a valid one.
    for (void* element; (element = container.getCurrent(position)) != nullptr; container.getNext(position))
        out.push_back(reinterpret_cast<std::intptr_t>(element));
    return out;
}

std::vector<std::intptr_t> listed(const OMList<void*>& list) {
    std::vector<std::intptr_t> out;
    OMPosition position;
    // List positions become zero past the last element, so the position itself ends this loop.
    for (list.getFirst(position); position; list.getNext(position))
        out.push_back(reinterpret_cast<std::intptr_t>(list.getCurrent(position)));
    return out;
}

std::vector<std::intptr_t> range(std::intptr_t from, std::intptr_t to) {
    std::vector<std::intptr_t> out;
    for (std::intptr_t n = from; n <= to; ++n) out.push_back(n);
    return out;
}

TEST(OMQueue, GrowableQueueGrowsOnTheHundredthPutAndKeepsTheOrder) {
    OMQueue<void*> queue(true, 100);
    for (int n = 1; n <= 99; ++n) ASSERT_TRUE(queue.put(item(n)));
    EXPECT_EQ(queue.capacity(), 100);
    // The hundredth element takes the last slot, and the advanced write index would meet the
    // reader, which would look like an empty queue. The buffer grows to 2 * 100 + 1 = 201 instead,
    // and at 201 elements to 2 * 201 + 1 = 403.
    ASSERT_TRUE(queue.put(item(100)));
    EXPECT_EQ(queue.capacity(), 201);
    EXPECT_EQ(queue.writeIndex(), 100);
    for (int n = 101; n <= 201; ++n) ASSERT_TRUE(queue.put(item(n)));
    EXPECT_EQ(queue.capacity(), 403);
    EXPECT_EQ(drain(queue), range(1, 201));
}

TEST(OMQueue, GrowthAfterWrappingKeepsTheOldestFirst) {
    OMQueue<void*> queue(true, 10);
    for (int n = 1; n <= 6; ++n) queue.put(item(n));
    for (int n = 1; n <= 4; ++n) ASSERT_EQ(queue.get(), item(n));  // reader at 4
    for (int n = 7; n <= 13; ++n) ASSERT_TRUE(queue.put(item(n)));  // wraps to the front
    // Elements 7 to 10 fill slots 6 to 9 and 11 to 13 go to slots 0 to 2, leaving the write index
    // at 3, just behind the reader at 4.
    EXPECT_LT(queue.writeIndex(), queue.readIndex());
    EXPECT_EQ(queue.capacity(), 10);
    ASSERT_TRUE(queue.put(item(14)));  // the write index catches up with the reader
    EXPECT_EQ(queue.capacity(), 21);
    // Copying the slots in plain order would put 11 to 14 before 5, so growth has to start from
    // the reader.
    EXPECT_EQ(walk(queue), range(5, 14));
    for (int n = 15; n <= 20; ++n) ASSERT_TRUE(queue.put(item(n)));
    EXPECT_EQ(drain(queue), range(5, 20));
}

TEST(OMQueue, FixedQueueHoldsOneLessThanItsCapacity) {
    OMQueue<void*> queue(false, 100);
    for (int n = 1; n <= 99; ++n) ASSERT_TRUE(queue.put(item(n)));
    EXPECT_TRUE(queue.isFull());
    // One slot stays unused so that equal indices can only mean empty; without growth the put is
    // refused.
    EXPECT_FALSE(queue.put(item(100)));
    EXPECT_EQ(queue.capacity(), 100);
    EXPECT_EQ(queue.get(), item(1));
    EXPECT_TRUE(queue.put(item(100)));  // wraps into the freed slot
    EXPECT_FALSE(queue.put(item(101)));
    EXPECT_EQ(drain(queue), range(2, 100));
}

TEST(OMQueue, GetOnAnEmptyQueueChangesNothing) {
    OMQueue<void*> queue(true, 4);
    EXPECT_EQ(queue.get(), nullptr);
    queue.put(item(1));
    queue.get();
    // A get that moved the reader past the writer would make an empty queue look filled, so both
    // indices must stay put.
    std::int32_t read = queue.readIndex();
    std::int32_t write = queue.writeIndex();
    EXPECT_EQ(queue.get(), nullptr);
    EXPECT_EQ(queue.readIndex(), read);
    EXPECT_EQ(queue.writeIndex(), write);
    EXPECT_TRUE(walk(queue).empty());

    OMQueue<void*> unbuffered(true, 0);
    EXPECT_FALSE(unbuffered.put(item(1)));  // nowhere to keep it
    EXPECT_TRUE(unbuffered.isEmpty());
}

TEST(OMQueue, IterationAndCopiesFollowTheLiveElementsAcrossTheWrap) {
    OMQueue<void*> queue(false, 5);
    for (int n = 1; n <= 4; ++n) queue.put(item(n));
    queue.get();
    queue.get();
    queue.put(item(5));
    queue.put(item(6));  // live: 3 4 | 5 6 with the write index wrapped
    EXPECT_LT(queue.writeIndex(), queue.readIndex());
    EXPECT_EQ(walk(queue), range(3, 6));

    OMList<void*> list;
    list.add(item(99));
    // The 99 added before is gone afterwards: copying replaces the list's content.
    queue.copyOldestFirst(list);
    EXPECT_EQ(listed(list), range(3, 6));
    queue.copyNewestFirst(list);
    EXPECT_EQ(listed(list), (std::vector<std::intptr_t>{6, 5, 4, 3}));

    // Positions outside the live elements read as null.
    EXPECT_EQ(queue.getCurrent(queue.writeIndex()), nullptr);
    EXPECT_EQ(queue.getCurrent(-1), nullptr);
    EXPECT_EQ(queue.getCurrent(queue.capacity()), nullptr);
}

TEST(OMStaticArray, AccessOutsideTheStoredElementsYieldsTheEmptyElement) {
    OMCollection<void*> array(3);
    EXPECT_EQ(array.getAt(0), nullptr);
    ASSERT_TRUE(array.add(item(1)));
    ASSERT_TRUE(array.add(item(2)));
    EXPECT_EQ(array.getAt(-1), nullptr);
    EXPECT_EQ(array.getAt(2), nullptr);
    EXPECT_EQ(array.getAt(1), item(2));
    EXPECT_FALSE(array.setAt(2, item(9)));
    EXPECT_EQ(walk(array), range(1, 2));

    ASSERT_TRUE(array.add(item(3)));
    EXPECT_FALSE(array.add(item(4)));
    // The new capacity follows from the element count, not from the old capacity: 3 * 2 + 1 = 7
    // here and 4 * 1 + 1 = 5 below, so a call can also lower it.
    ASSERT_TRUE(array.grow(2));
    EXPECT_EQ(array.getCapacity(), 7);
    EXPECT_TRUE(array.add(item(4)));
    EXPECT_EQ(walk(array), range(1, 4));
    ASSERT_TRUE(array.grow(0));  // factor below 1 counts as 1
    EXPECT_EQ(array.getCapacity(), 5);
}

TEST(OMList, AddRemoveAndPositions) {
    OMList<void*> list;
    OMPosition position;
    list.getFirst(position);
    EXPECT_EQ(list.getCurrent(position), nullptr);
    list.removeFirst();  // nothing on an empty list

    for (int n = 1; n <= 4; ++n) ASSERT_TRUE(list.add(item(n)));
    list.add(item(2));
    EXPECT_EQ(list.getCount(), 5);
    EXPECT_TRUE(list.remove(item(2)));  // the first one only
    EXPECT_EQ(listed(list), (std::vector<std::intptr_t>{1, 3, 4, 2}));
    EXPECT_TRUE(list.remove(item(2)));
    // The 2 just removed was the last item, so the list must have moved its end back to 4.
    list.getLast(position);
    EXPECT_EQ(list.getCurrent(position), item(4));
    EXPECT_FALSE(list.remove(item(7)));
    list.removeFirst();
    EXPECT_TRUE(list.contains(item(3)));
    EXPECT_FALSE(list.contains(item(1)));
    list.removeAll();
    EXPECT_TRUE(list.isEmpty());
    list.getLast(position);
    EXPECT_EQ(position, 0);
    EXPECT_TRUE(list.add(item(5)));
    EXPECT_EQ(listed(list), (std::vector<std::intptr_t>{5}));
}

}  // namespace

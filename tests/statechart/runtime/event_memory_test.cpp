#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "chart_test_support.h"
#include "statechart/runtime/om_event.h"
#include "statechart/runtime/om_internal_events.h"
#include "statechart/runtime/om_memory.h"
#include "statechart/runtime/om_memory_pool.h"

namespace {

using namespace charttest;

TEST(OMEvent, FreshEventHasTheDocumentedDefaults) {
    Chart* destination = reinterpret_cast<Chart*>(0x10);
    OMEvent event(42, destination);
    EXPECT_EQ(event.getId(), 42);
    EXPECT_TRUE(event.isDeleteAfterConsume());
    EXPECT_FALSE(event.isFrameworkEvent());
    EXPECT_EQ(event.getPort(), nullptr);
    EXPECT_FALSE(event.isSynchronous());
    EXPECT_EQ(event.getDestination(), destination);
    EXPECT_FALSE(event.isCancelled());
    EXPECT_EQ(event.getDelay(), 0);
    EXPECT_EQ(event.getDueTime(), 0u);
    event.setDelay(5);
    event.setDueTime(7);
    event.cancel();
    EXPECT_EQ(event.getDelay(), 0);
    EXPECT_FALSE(event.isCancelled());
}

TEST(OMEvent, IdsAreSixteenBitAndInternalEventsAnswerIsTypeOfByTheirRule) {
    OMStartBehaviorEvent start;
    EXPECT_EQ(start.getId(), 0xFFFB);
    EXPECT_FALSE(start.isDeleteAfterConsume());
    start.setId(OMTerminationEventId);  // reused as the termination event
    EXPECT_EQ(start.getId(), 0xFFF7);
    EXPECT_EQ(static_cast<std::int16_t>(start.getId()), -9);
    EXPECT_TRUE(start.isTypeOf(static_cast<OMEventId>(-9)));
    EXPECT_FALSE(start.isTypeOf(OMStartBehaviorEventId));

    OMEndThreadEvent end;
    EXPECT_FALSE(end.isDeleteAfterConsume());
    end.setId(OMCancelledEventId);
    EXPECT_TRUE(end.isTypeOf(OMEndThreadEventId));

    OMNullEvent null;
    EXPECT_EQ(null.getId(), 0xFFFF);
    EXPECT_TRUE(null.isTypeOf(OMNullEventId));
    EXPECT_TRUE(null.isDeleteAfterConsume());

    OMCloseHandleEvent close(reinterpret_cast<OMOSHandle>(0x33));
    EXPECT_TRUE(close.isTypeOf(OMCloseHandleEventId));
    EXPECT_EQ(close.getHandle(), reinterpret_cast<OMOSHandle>(0x33));

    EvA generated;
    generated.setId(OMCancelledEventId);  // cancelled while queued
    EXPECT_TRUE(generated.isTypeOf(EvA::kId));
    EXPECT_EQ(generated.getId(), OMCancelledEventId);
}

TEST(OMEvent, DisposeDeletesOnlyEventsMarkedForDeletion) {
    CountingAllocator allocator;
    ScopedAllocator scope(&allocator);
    ASSERT_TRUE(scope.installed);

    int liveBefore = EvA::live;
    EvA* owned = new EvA(1);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(allocator.allocations, 1);
    owned->dispose();
    EXPECT_EQ(EvA::live, liveBefore);
    EXPECT_EQ(allocator.releases, 1);
    EXPECT_EQ(allocator.lastReleaseSize, 0u);

    EvA* embedded = new EvA(2);
    embedded->setDeleteAfterConsume(0);
    embedded->dispose();
    EXPECT_EQ(EvA::live, liveBefore + 1);
    delete embedded;
    EXPECT_EQ(allocator.releases, 2);
}

TEST(OMMemoryManager, InstallsOnceAndFallsBackToTheDefaultAfterFrameworkEnd) {
    CountingAllocator first;
    CountingAllocator second;
    UninstallMemoryManager();
    EXPECT_FALSE(InstallMemoryManager(nullptr));
    EXPECT_TRUE(InstallMemoryManager(&first));
    EXPECT_FALSE(InstallMemoryManager(&second));
    EXPECT_EQ(OMMemoryManager::getMemoryManager(), &first);

    EvB* event = new EvB(3);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(first.allocations, 1);

    UninstallMemoryManager();  // as at framework end
    delete event;
    EXPECT_EQ(first.releases, 0);
    EXPECT_EQ(OMMemoryManager::getMemoryManager(), &OMMemoryManager::defaultInstance());
    EXPECT_FALSE(InstallMemoryManager(&second));  // the default counts as installed
    UninstallMemoryManager();
}

TEST(OMMemoryManager, FailedAllocationYieldsNoObject) {
    CountingAllocator allocator;
    ScopedAllocator scope(&allocator);
    int liveBefore = EvA::live;
    allocator.failNext = true;
    EvA* event = new EvA(4);
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(EvA::live, liveBefore);  // the constructor never ran

    EXPECT_EQ(allocator.allocations, 1);

    OMFrameworkRelease(nullptr);  // ignored
    EXPECT_EQ(allocator.releases, 0);
}

TEST(OMMemoryManager, EventsReleasedDuringProcessExitStillFindAnAllocator) {
    // A fresh process: a fork would inherit the threads and state of earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static EvA* lateEvent = new EvA(5);
            struct LateRelease {
                ~LateRelease() { delete lateEvent; }
            };
            static LateRelease release;  // destroyed among the statics at exit
            std::atexit([] { delete new EvB(6); });
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// Events are made on one thread and deleted on another: the pool hands the
// memory it gets back out again. Every block handed out must hold the size
// asked for, whole, and no block may be out twice.
TEST(OMPooledMemory, MemoryGivenBackOnAnotherThreadComesOutWholeAndOnce) {
    IOxfMemoryAllocator& memory = OMPooledMemory::instance();
    const std::size_t sizes[] = {1, 8, 24, 25, 40, 48, 56, 100, 200, 264, 265, 1000};
    constexpr int kBlocks = 3000;
    struct Block {
        unsigned char* memory;
        std::size_t size;
        unsigned char mark;
    };
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        std::vector<Block> blocks;
        std::thread maker([&] {
            for (int i = 0; i < kBlocks; ++i) {
                const std::size_t size = sizes[static_cast<std::size_t>(i) % std::size(sizes)];
                auto* block = static_cast<unsigned char*>(memory.allocate(size));
                ASSERT_NE(block, nullptr);
                const auto mark = static_cast<unsigned char>(i);
                std::memset(block, mark, size);
                blocks.push_back({block, size, mark});
            }
        });
        maker.join();
        std::set<unsigned char*> distinct;
        for (const Block& block : blocks) distinct.insert(block.memory);
        EXPECT_EQ(distinct.size(), blocks.size());
        std::thread deleter([&] {
            for (const Block& block : blocks) {
                for (std::size_t at = 0; at < block.size; ++at) {
                    if (block.memory[at] != block.mark) {
                        ADD_FAILURE() << "a block of " << block.size << " bytes was overwritten at " << at;
                        break;
                    }
                }
                memory.release(block.memory, 0);
            }
        });
        deleter.join();
    }
}

// Blocks given back are handed out again instead of new heap blocks: on the
// same thread at once, and across threads once the thread that gave them
// back has ended (its kept blocks go to the shared stacks). Events from the
// installed pool go back through the default allocator after the framework
// forgot the pool, and the pool keeps the default allocator's blocks.
// The largest request that a block of the pool's serves again: blocks are
// filed 16 bytes apart by what they hold (the heap under a sanitizer makes
// a block exactly as large as asked, the plain heap 8 bytes short of 16).
std::size_t ServedBy(void* block) { return (malloc_usable_size(block) + 8) / 16 * 16 - 8; }

TEST(OMPooledMemory, KeepsGivenBackBlocksForReuseOnAnyThread) {
    OMPooledMemory& pool = OMPooledMemory::instance();

    void* first = pool.allocate(48);
    ASSERT_NE(first, nullptr);
    const std::size_t firstHolds = ServedBy(first);
    pool.release(first, 0);
    const std::uint64_t fromHeap = pool.blocksFromHeap();
    EXPECT_EQ(pool.allocate(firstHolds), first);
    EXPECT_EQ(pool.blocksFromHeap(), fromHeap);
    pool.release(first, 0);

    // 232 bytes: a bin no other test and no event uses, so the shared stack
    // holds only what this test gave back.
    constexpr std::size_t kSize = 232;
    constexpr std::size_t kBlocks = 3 * OMPooledMemory::kBatchBlocks + 5;
    std::vector<void*> made;
    std::thread maker([&] {
        for (std::size_t i = 0; i < kBlocks; ++i) made.push_back(pool.allocate(kSize));
    });
    maker.join();
    std::thread giver([&] {
        for (void* block : made) pool.release(block, 0);
    });
    giver.join();
    // A block is filed by what it holds, which the heap may have made a
    // little more than asked for: each is asked for again by that.
    std::vector<std::size_t> holds;
    for (void* block : made) holds.push_back(ServedBy(block));
    const std::uint64_t beforeReuse = pool.blocksFromHeap();
    std::vector<void*> again;
    std::thread taker([&] {
        for (std::size_t size : holds) {
            again.push_back(pool.allocate(size));
            std::memset(again.back(), 0x5a, size);
        }
    });
    taker.join();
    EXPECT_EQ(pool.blocksFromHeap(), beforeReuse);
    EXPECT_EQ(std::set<void*>(again.begin(), again.end()), std::set<void*>(made.begin(), made.end()));

    // Installed as the framework allocator: an event made through it and
    // deleted after the framework forgot it goes to the general heap; an
    // event of the default allocator deleted through the pool is kept.
    UninstallMemoryManager();
    ASSERT_TRUE(InstallMemoryManager(&pool));
    EvA* pooledEvent = new EvA(7);
    UninstallMemoryManager();
    delete pooledEvent;  // through the default allocator, which takes heap blocks
    EvA* defaultEvent = new EvA(8);
    ASSERT_EQ(OMMemoryManager::getMemoryManager(), &OMMemoryManager::defaultInstance());
    UninstallMemoryManager();
    ASSERT_TRUE(InstallMemoryManager(&pool));
    const std::size_t eventHolds = ServedBy(defaultEvent);
    delete defaultEvent;
    const std::uint64_t beforeEvent = pool.blocksFromHeap();
    void* reused = pool.allocate(eventHolds);
    EXPECT_EQ(reused, static_cast<void*>(defaultEvent));
    EXPECT_EQ(pool.blocksFromHeap(), beforeEvent);
    pool.release(reused, 0);
    UninstallMemoryManager();
    for (void* block : again) pool.release(block, 0);
}

#if defined(__SANITIZE_ADDRESS__)
#define TALVO_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TALVO_TEST_ASAN 1
#endif
#endif
#ifdef TALVO_TEST_ASAN
// A kept block is poisoned beyond its links: writing into an event after it
// was deleted is reported although the memory never went back to the heap.
TEST(OMPooledMemory, UseOfAKeptBlockIsReportedUnderAddressSanitizer) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            OMPooledMemory& pool = OMPooledMemory::instance();
            auto* block = static_cast<volatile char*>(pool.allocate(64));
            pool.release(const_cast<char*>(block), 0);
            block[40] = 1;
        },
        "use-after-poison");
}
#endif

TEST(OMOSEventGenerationParams, ConstructorsAndTheSharedDefault) {
    const OMOSEventGenerationParams& shared = OMOSEventGenerationParams::defaultParams();
    EXPECT_EQ(&shared, &OMOSEventGenerationParams::defaultParams());
    EXPECT_EQ(shared.getFlag(), 0);
    EXPECT_EQ(shared.getSender(), nullptr);

    OMOSEventGenerationParams flagged(static_cast<std::uint8_t>(3));
    EXPECT_EQ(flagged.getFlag(), 3);
    EXPECT_EQ(flagged.getSender(), nullptr);

    int sender = 0;
    OMOSEventGenerationParams fromSender(static_cast<void*>(&sender));
    EXPECT_EQ(fromSender.getFlag(), 0);
    EXPECT_EQ(fromSender.getSender(), &sender);
}

}  // namespace

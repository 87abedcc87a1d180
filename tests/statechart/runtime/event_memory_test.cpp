#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "chart_test_support.h"
#include "statechart/runtime/om_event.h"
#include "statechart/runtime/om_internal_events.h"
#include "statechart/runtime/om_memory.h"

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

// Events are made on one thread and deleted on another: the default
// allocator hands the memory it gets back out again. Every block handed out
// must hold the size asked for, whole, and no block may be out twice.
TEST(OMMemoryManager, MemoryGivenBackOnAnotherThreadComesOutWholeAndOnce) {
    IOxfMemoryAllocator& memory = OMMemoryManager::defaultInstance();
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

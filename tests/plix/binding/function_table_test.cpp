#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <atomic>
#include <memory>
#include <vector>

#include "plix/binding/bindable.h"
#include "plix/binding/function_table.h"
#include "support/log_capture.h"

using plix::FunctionTable;
using talvo::test::LogCapture;

TEST(FunctionTable, PoolOverflowAndLowestFreeNodeReuse) {
    LogCapture capture;
    FunctionTable table;
    const std::size_t freeAtStart = FunctionTable::freeNodeCount();
    std::vector<FunctionTable::Handle> handles;
    for (;;) {
        FunctionTable::Handle h = table.append([] {});
        if (!h) break;
        handles.push_back(h);
        ASSERT_LE(handles.size(), FunctionTable::kPoolSize);
    }
    EXPECT_TRUE(capture.contains("[List] FunctionTable overflow, 5000"));
    EXPECT_EQ(handles.size(), freeAtStart);
    EXPECT_EQ(FunctionTable::freeNodeCount(), 0u);
    // Every node is taken now; freeing one in the middle makes it the lowest free one.
    FunctionTable::Handle middle = handles[handles.size() / 2];
    const FunctionTable::Node* middleNode = FunctionTable::nodeFor(middle);
    ASSERT_TRUE(table.remove(middle));
    FunctionTable::Handle again = table.append([] {});
    EXPECT_EQ(FunctionTable::nodeFor(again), middleNode);
    EXPECT_NE(again, middle);  // the same node under a new generation
    table.clear();
    EXPECT_EQ(table.count, 0u);
    EXPECT_EQ(table.head, nullptr);
    EXPECT_EQ(FunctionTable::freeNodeCount(), freeAtStart);
}

TEST(FunctionTable, AtOutOfRangeGivesEmptyCallable) {
    LogCapture capture;
    FunctionTable table;
    EXPECT_FALSE(table.at(0));
    auto h = table.append([] {});
    EXPECT_TRUE(table.at(0));
    EXPECT_FALSE(table.at(1));
    EXPECT_EQ(capture.count("[List] [ERROR] FunctionTable data-store invalid, 5000"), 2u);
    table.remove(h);
}

TEST(FunctionTable, RemoveKeepsLinksConsistent) {
    FunctionTable a, b;
    int x = 0;
    auto h1 = a.append([&] { x += 1; });
    auto h2 = a.append([&] { x += 10; });
    auto h3 = a.append([&] { x += 100; });
    auto other = b.append([] {});

    EXPECT_FALSE(a.remove(other));  // a handle of another table
    EXPECT_FALSE(a.remove(nullptr));
    EXPECT_EQ(b.count, 1u);

    EXPECT_TRUE(a.remove(h3));  // the last: its predecessor points to itself
    EXPECT_EQ(a.tail, FunctionTable::nodeFor(h2));
    EXPECT_EQ(a.tail->next, a.tail);
    EXPECT_FALSE(a.remove(h3));
    EXPECT_TRUE(a.remove(h1));
    EXPECT_EQ(a.head, FunctionTable::nodeFor(h2));
    a.run("t");
    EXPECT_EQ(x, 10);
    EXPECT_TRUE(a.remove(h2));  // the only node
    EXPECT_EQ(a.head, nullptr);
    EXPECT_EQ(a.tail, nullptr);
    EXPECT_EQ(a.count, 0u);
    b.clear();
}

// Every entry present when the run reaches it runs exactly once, whatever
// the callbacks remove or append.
TEST(FunctionTable, RunSurvivesRemovalsAndAppendsDuringTheRun) {
    struct Case {
        const char* name;
        int removeFromEntry;  // entry whose callback removes
        int removed;          // which entry it removes
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"itself", 1, 1, {0, 1, 2, 3}},
        {"earlier", 2, 0, {0, 1, 2, 3}},
        {"later", 1, 2, {0, 1, 3}},
        {"first removes itself", 0, 0, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        FunctionTable table;
        std::vector<int> ran;
        FunctionTable::Handle handles[4];
        for (int i = 0; i < 4; ++i)
            handles[i] = table.append([&, i] {
                ran.push_back(i);
                if (i == c.removeFromEntry) table.remove(handles[c.removed]);
            });
        table.run("t");
        EXPECT_EQ(ran, c.expected) << c.name;
        table.clear();
    }

    FunctionTable table;
    std::vector<int> ran;
    table.append([&] {
        ran.push_back(0);
        table.append([&] { ran.push_back(1); });
    });
    table.run("t");
    EXPECT_EQ(ran, (std::vector<int>{0, 1}));  // appended during the run, ran in it
    table.clear();
}

// The same rules on a table longer than the run fetches at once: removals
// before, at and across the point where one fetch ends and the next begins,
// in the same run and in the next one (which sees the table as left).
TEST(FunctionTable, LongRunsKeepOrderAcrossRemovalsAndAppends) {
    constexpr int kEntries = 300;
    struct Case {
        const char* name;
        int remover;                 // entry whose callback removes (and appends)
        std::vector<int> removed;    // entries it removes
        bool appends;
    };
    const Case cases[] = {
        {"a later one, fetched later", 100, {130}, false},
        {"an earlier one, fetched before", 130, {127}, false},
        {"itself, at the end of a fetch", 127, {127}, false},
        {"the next one, across the end of a fetch", 127, {128}, true},
        {"several, far ahead, and itself", 10, {11, 10, 200, 256, 299}, true},
        {"the first one from the last", 299, {0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FunctionTable table;
        std::vector<int> ran;
        std::vector<FunctionTable::Handle> handles(kEntries);
        for (int i = 0; i < kEntries; ++i)
            handles[static_cast<std::size_t>(i)] = table.append([&, i] {
                ran.push_back(i);
                if (i != c.remover) return;
                for (int r : c.removed) EXPECT_TRUE(table.remove(handles[static_cast<std::size_t>(r)]));
                if (c.appends) table.append([&] { ran.push_back(kEntries); });
            });
        std::vector<int> first, second;
        for (int i = 0; i < kEntries; ++i) {
            const bool gone = std::find(c.removed.begin(), c.removed.end(), i) != c.removed.end();
            if (!gone || i <= c.remover) first.push_back(i);
            if (!gone) second.push_back(i);
        }
        if (c.appends) {
            first.push_back(kEntries);
            second.push_back(kEntries);
        }
        table.run("t");
        EXPECT_EQ(ran, first);
        ran.clear();
        // The remover runs again: take it out first, so the table stays as it is.
        if (std::find(c.removed.begin(), c.removed.end(), c.remover) == c.removed.end()) {
            table.remove(handles[static_cast<std::size_t>(c.remover)]);
            second.erase(std::find(second.begin(), second.end(), c.remover));
        }
        table.run("t");
        EXPECT_EQ(ran, second);
        table.clear();
    }
}

TEST(FunctionTable, EmptyCallableIsReportedUnderTheRunnersTag) {
    LogCapture capture;
    FunctionTable table;
    table.append(std::function<void()>());
    table.run("invokeCallBacks");
    EXPECT_TRUE(capture.contains("[invokeCallBacks] invalid target"));
    table.clear();
}

// A handle whose binding was removed names a node that is handed out again:
// it must not remove the binding that holds the node now.
TEST(FunctionTable, RecycledHandleRemovesNothing) {
    LogCapture capture;
    plix::Bindable<int> value;
    int oldRuns = 0, newRuns = 0;
    FunctionTable::Handle old = value.bind([&] { ++oldRuns; });
    ASSERT_NE(old, nullptr);
    const FunctionTable::Node* node = FunctionTable::nodeFor(old);
    value.unbind(old);
    FunctionTable::Handle current = value.bind([&] { ++newRuns; });
    ASSERT_EQ(FunctionTable::nodeFor(current), node);  // the freed node came back

    capture.clear();
    value.unbind(old);
    EXPECT_EQ(capture.count("[List] stale handle refused"), 1u);
    EXPECT_FALSE(value.callBacks.remove(old));
    EXPECT_TRUE(FunctionTable::isLive(current));
    value.set(1);
    EXPECT_EQ(newRuns, 1);
    EXPECT_EQ(oldRuns, 0);
    value.unbind(current);
    EXPECT_FALSE(FunctionTable::isLive(current));
}

TEST(FunctionTable, BindOnAnExhaustedPoolGivesNullAndUnbindingNullIsHarmless) {
    LogCapture capture;
    FunctionTable filler;
    while (filler.append([] {}) != nullptr) {
    }
    plix::Bindable<int> value;
    int runs = 0;
    FunctionTable::Handle handle = value.bind([&] { ++runs; }, true);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(runs, 1);  // called now, but not bound
    value.unbind(handle);
    value.set(2);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(capture.contains("[List] FunctionTable overflow, 5000"));
    filler.clear();
    EXPECT_NE(value.bind([] {}), nullptr);
    value.callBacks.clear();
}

// A change callback that throws is logged; the later change callbacks and the
// every-set callbacks of the same set still run.
TEST(FunctionTable, ThrowingCallbackDoesNotSkipTheOthers) {
    LogCapture capture;
    plix::Bindable<int> value;
    std::vector<std::string> ran;
    auto first = value.bind([&] { ran.push_back("first"); });
    auto thrower = value.bind([&] {
        ran.push_back("thrower");
        throw std::runtime_error("boom");
    });
    auto last = value.bind([&] { ran.push_back("last"); });
    auto every = value.bind([&] { ran.push_back("every"); }, false, true);
    EXPECT_NO_THROW(value.set(5));
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "thrower", "last", "every"}));
    for (auto h : {first, thrower, last, every}) value.unbind(h);
}

// Callables run in place: one that removes itself keeps what it captured
// until it returns, and its node goes back to the pool once the run is done
// with it (not before: no other binding may get it while it still runs).
TEST(FunctionTable, AnEntryRemovingItselfFinishesOnItsOwnStateAndItsNodeIsReused) {
    FunctionTable table;
    FunctionTable::Handle self = nullptr;
    const FunctionTable::Node* selfNode = nullptr;
    std::vector<std::string> seen;
    bool reusedWhileRunning = true;
    auto state = std::make_shared<std::string>("captured");
    self = table.append([&, state] {
        table.remove(self);
        // The node is out of the table but not free yet.
        FunctionTable::Handle meanwhile = table.append([] {});
        reusedWhileRunning = FunctionTable::nodeFor(meanwhile) == selfNode;
        table.remove(meanwhile);
        seen.push_back(*state);
    });
    selfNode = FunctionTable::nodeFor(self);
    state.reset();
    table.run("t");
    EXPECT_EQ(seen, std::vector<std::string>{"captured"});
    EXPECT_FALSE(reusedWhileRunning);
    EXPECT_FALSE(FunctionTable::isLive(self));
    // Given back after the run: the lowest free node again.
    FunctionTable::Handle next = table.append([] {});
    EXPECT_EQ(FunctionTable::nodeFor(next), selfNode);
    table.clear();
}

// Runs on one thread while another binds and unbinds on the same table: every
// node taken comes back to the pool (the whole pool can be taken afterwards).
TEST(FunctionTable, RunsBesideBindingOnAnotherThreadLoseNoNode) {
    FunctionTable table;
    std::atomic<bool> done{false};
    std::atomic<long> calls{0};
    std::thread runner([&] {
        while (!done.load()) table.run("t");
    });
    for (int round = 0; round < 2000; ++round) {
        FunctionTable::Handle a = table.append([&] { ++calls; });
        FunctionTable::Handle b = table.append([&] { ++calls; });
        table.remove(a);
        table.remove(b);
    }
    done = true;
    runner.join();
    FunctionTable filler;
    std::size_t taken = 0;
    while (filler.append([] {}) != nullptr) ++taken;
    EXPECT_EQ(taken, FunctionTable::kPoolSize);
    filler.clear();
}

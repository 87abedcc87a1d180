#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plix/binding/bindable.h"
#include "plix/binding/function_table.h"
#include "support/log_capture.h"

using plix::FunctionTable;
using talvo::test::LogCapture;

TEST(FunctionTable, PoolOverflowAndLowestFreeNodeReuse) {
    LogCapture capture;
    FunctionTable table;
    std::vector<FunctionTable::Handle> handles;
    for (;;) {
        FunctionTable::Handle h = table.append([] {});
        if (!h) break;
        handles.push_back(h);
        ASSERT_LE(handles.size(), FunctionTable::kPoolSize);
    }
    EXPECT_TRUE(capture.contains("[List] FunctionTable overflow, 5000"));
    // Every node is taken now; freeing one in the middle makes it the lowest free one.
    FunctionTable::Handle middle = handles[handles.size() / 2];
    ASSERT_TRUE(table.remove(middle));
    EXPECT_EQ(table.append([] {}), middle);
    table.clear();
    EXPECT_EQ(table.count, 0u);
    EXPECT_EQ(table.head, nullptr);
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
    EXPECT_EQ(a.tail, h2);
    EXPECT_EQ(h2->next, h2);
    EXPECT_FALSE(a.remove(h3));
    EXPECT_TRUE(a.remove(h1));
    EXPECT_EQ(a.head, h2);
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

TEST(FunctionTable, EmptyCallableIsReportedUnderTheRunnersTag) {
    LogCapture capture;
    FunctionTable table;
    table.append(std::function<void()>());
    table.run("invokeCallBacks");
    EXPECT_TRUE(capture.contains("[invokeCallBacks] invalid target"));
    table.clear();
}

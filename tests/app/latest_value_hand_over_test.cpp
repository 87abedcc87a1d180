#include "app/latest_value_hand_over.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// A flood of values for a few keys, with the consumer's loop held up: the
// queue holds one value per key and one drain task, the latest value of
// each key arrives, keys in the order of their first pending change.
TEST(LatestValueHandOver, FloodIsCoalescedByKeyInOrderOfFirstChange) {
    std::vector<std::function<void()>> posted;
    std::vector<std::pair<int, int>> applied;
    plix::LatestValueHandOver<int, int> handOver([&](const int& key, const int& value) { applied.emplace_back(key, value); },
                                                 [&](std::function<void()> task) { posted.push_back(std::move(task)); });
    for (int i = 0; i < 100000; ++i) handOver.push(i % 3 == 0 ? 7 : (i % 3 == 1 ? 2 : 5), i);
    EXPECT_EQ(handOver.pending(), 3u);
    ASSERT_EQ(posted.size(), 1u);
    posted[0]();
    EXPECT_EQ(applied, (std::vector<std::pair<int, int>>{{7, 99999}, {2, 99997}, {5, 99998}}));
    EXPECT_EQ(handOver.pending(), 0u);

    // After a drain the next value starts a new batch.
    handOver.push(2, 1);
    ASSERT_EQ(posted.size(), 2u);
    posted[1]();
    EXPECT_EQ(applied.back(), (std::pair<int, int>{2, 1}));
}

// With a depth, a short burst of a key arrives whole and in order; beyond the
// depth the newest waiting value is replaced.
TEST(LatestValueHandOver, BurstsWithinTheDepthArriveWhole) {
    std::vector<std::function<void()>> posted;
    std::vector<std::pair<int, int>> applied;
    plix::LatestValueHandOver<int, int> handOver([&](const int& key, const int& value) { applied.emplace_back(key, value); },
                                                 [&](std::function<void()> task) { posted.push_back(std::move(task)); }, 3);
    for (const auto& [key, value] : std::vector<std::pair<int, int>>{{1, 1}, {2, 9}, {1, 0}, {1, 1}, {1, 0}, {1, 1}})
        handOver.push(key, value);
    EXPECT_EQ(handOver.pending(), 4u);
    ASSERT_EQ(posted.size(), 1u);
    posted[0]();
    EXPECT_EQ(applied, (std::vector<std::pair<int, int>>{{1, 1}, {2, 9}, {1, 0}, {1, 1}}));
}

// Producers on several threads against the draining consumer: nothing is
// lost at the end, every key ends on its last value.
TEST(LatestValueHandOver, ProducersOnOtherThreadsEndOnTheLatestValues) {
    std::mutex m;
    std::vector<std::function<void()>> posted;
    std::vector<int> last(4, -1);
    plix::LatestValueHandOver<int, int> handOver([&](const int& key, const int& value) { last[key] = value; },
                                                 [&](std::function<void()> task) {
                                                     std::lock_guard<std::mutex> lock(m);
                                                     posted.push_back(std::move(task));
                                                 });
    std::vector<std::thread> producers;
    for (int key = 0; key < 4; ++key)
        producers.emplace_back([&, key] {
            for (int i = 0; i <= 20000; ++i) handOver.push(key, i);
        });
    auto runPosted = [&] {
        std::vector<std::function<void()>> tasks;
        {
            std::lock_guard<std::mutex> lock(m);
            tasks.swap(posted);
        }
        for (auto& task : tasks) task();
    };
    for (int round = 0; round < 100; ++round) runPosted();
    for (auto& t : producers) t.join();
    runPosted();
    EXPECT_EQ(last, (std::vector<int>(4, 20000)));
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <string>
#include <vector>

#include "app/repeat_log.h"
#include "support/log_capture.h"

using namespace std::chrono_literals;
using talvo::test::LogCapture;

namespace {

struct FakeClock {
    std::chrono::steady_clock::time_point now{};
    plix::RepeatLog::Clock fn() {
        return [this] { return now; };
    }
};

}  // namespace

TEST(RepeatLog, FirstLineThenOneCountedLinePerPeriod) {
    LogCapture capture;
    FakeClock clock;
    plix::RepeatLog log(plix::Logger("Link"), 10s, 1, clock.fn());
    // A failure every 100 ms for 25 s.
    for (int i = 0; i < 250; ++i) {
        log.log("Connection Failed Retrying..!!", i);
        clock.now += 100ms;
    }
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{
                                   "[Link] Connection Failed Retrying..!!, 0",
                                   "[Link] Connection Failed Retrying..!!, 100 (repeated 100 more times)",
                                   "[Link] Connection Failed Retrying..!!, 200 (repeated 100 more times)",
                               }));
    EXPECT_EQ(log.occurrences(), 250u);
    // The end of the run writes what is left; the next failure is a new run.
    log.reset();
    log.log("Connection Failed Retrying..!!", 1000);
    log.log("Connection Failed Retrying..!!", 1001);
    EXPECT_EQ(capture.lines().size(), 5u);
    EXPECT_EQ(capture.lines()[3], "[Link] Connection Failed Retrying..!!, 249 (repeated 49 more times)");
    EXPECT_EQ(capture.lines()[4], "[Link] Connection Failed Retrying..!!, 1000");
}

TEST(RepeatLog, SeveralFullLinesAndAFinalCount) {
    LogCapture capture;
    FakeClock clock;
    // A run without time passing (a file read): the first lines and then the count.
    plix::RepeatLog log(plix::Logger("Parse"), 1h, 3, clock.fn());
    for (int i = 0; i < 1000; ++i) log.log("Failed tokenize at: ", i);
    log.flush();
    log.flush();  // nothing left to write
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{
                                   "[Parse] Failed tokenize at: , 0",
                                   "[Parse] Failed tokenize at: , 1",
                                   "[Parse] Failed tokenize at: , 2",
                                   "[Parse] Failed tokenize at: , 999 (repeated 997 more times)",
                               }));
}

// A line written on a period: each text once, its unchanged repeats counted,
// a text new to the run at once (after the count so far), and a new run after
// reset() writes its texts again.
TEST(RepeatLog, RecurringLinesWriteEachTextOnceAndCountTheirRepeats) {
    LogCapture capture;
    FakeClock clock;
    plix::RepeatLog log(plix::Logger("Feed"), 10s, 1, clock.fn());
    // A feed alternating between two values every 500 ms for 25 s.
    for (int i = 0; i < 50; ++i) {
        log.logRecurring("sig_icon received: ", 1 + i % 2);
        clock.now += 500ms;
    }
    log.logRecurring("sig_icon received: ", 3);
    log.logRecurring("sig_icon received: ", 3);
    log.reset();
    log.logRecurring("sig_icon received: ", 1);
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{
                                   "[Feed] sig_icon received: , 1",
                                   "[Feed] sig_icon received: , 2",
                                   "[Feed] sig_icon received: , 2 (repeated 20 more times)",
                                   "[Feed] sig_icon received: , 2 (repeated 20 more times)",
                                   "[Feed] sig_icon received: , 2 (repeated 8 more times)",
                                   "[Feed] sig_icon received: , 3",
                                   "[Feed] sig_icon received: , 3 (repeated 1 more times)",
                                   "[Feed] sig_icon received: , 1",
                               }));
}

// The run remembers a bounded number of texts: a value seen long ago, among
// many others since, is written again.
TEST(RepeatLog, RecurringLinesForgetTheOldestOfManyTexts) {
    LogCapture capture;
    plix::RepeatLog log(plix::Logger("Feed"), 1h);
    for (std::size_t i = 0; i <= plix::RepeatLog::kRecurringTexts; ++i) log.logRecurring("value", i);
    log.logRecurring("value", 1);
    log.logRecurring("value", 0);
    const std::vector<std::string> lines = capture.lines();
    ASSERT_EQ(lines.size(), plix::RepeatLog::kRecurringTexts + 3);
    EXPECT_EQ(lines[lines.size() - 2], "[Feed] value, 1 (repeated 1 more times)");
    EXPECT_EQ(lines.back(), "[Feed] value, 0");
}

TEST(RepeatLogs, EachKeyFoldsOnItsOwnWhateverTheRate) {
    LogCapture capture;
    FakeClock clock;
    plix::RepeatLogs logs(10s, 1, clock.fn());
    const plix::Logger grid("Grid");
    const plix::Logger icon("Icon");
    std::vector<std::string> written;
    const plix::RepeatLog::Writer writer = [&written](const std::string& text) { written.push_back(text); };
    // 20 s of three kinds of line at 2000 a second each.
    for (int i = 0; i < 40000; ++i) {
        logs.log(grid, "setLabel", "group", i);
        logs.log(icon, "setLabel", i);  // another tag: another key
        logs.occurred("F:Failed to SetPageCount", "pages", writer);
        clock.now += 500us;
    }
    const struct {
        const char* line;
    } expected[] = {
        {"[Grid] setLabel, group, 0"},
        {"[Icon] setLabel, 0"},
        {"[Grid] setLabel, group, 20000 (repeated 20000 more times)"},
        {"[Icon] setLabel, 20000 (repeated 20000 more times)"},
    };
    const std::vector<std::string> lines = capture.lines();
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i], expected[i].line);
    }
    EXPECT_EQ(written, (std::vector<std::string>{"pages", "pages (repeated 20000 more times)"}));
    EXPECT_EQ(logs.occurrences(grid, "setLabel"), 40000u);
    EXPECT_EQ(logs.occurrences("F:Failed to SetPageCount"), 40000u);
    EXPECT_EQ(logs.occurrences("never"), 0u);
    // The counts not written yet go out on a flush.
    logs.flush();
    EXPECT_EQ(capture.lines().size(), 6u);
    EXPECT_EQ(capture.lines()[5], "[Icon] setLabel, 39999 (repeated 19999 more times)");
    EXPECT_EQ(written.back(), "pages (repeated 19999 more times)");
}

TEST(RepeatLogs, KeysBeyondTheCapShareOneLog) {
    LogCapture capture;
    FakeClock clock;
    plix::RepeatLogs logs(10s, 1, clock.fn());
    std::vector<std::string> written;
    const plix::RepeatLog::Writer writer = [&written](const std::string& text) { written.push_back(text); };
    // Keys from outside: every line a new one (a second apart, so that the
    // budget per second holds none back).
    const std::size_t lines = plix::RepeatLogs::kMaxKeys + 5000;
    for (std::size_t i = 0; i < lines; ++i) {
        logs.occurred("screen " + std::to_string(i), "not found", writer);
        clock.now += 1s;
    }
    // Each key up to the cap once in full, then the first line past it; the rest counted.
    EXPECT_EQ(written.size(), plix::RepeatLogs::kMaxKeys + 1 + (lines - plix::RepeatLogs::kMaxKeys - 1) / 10);
    logs.flush();
    EXPECT_EQ(written.back(), "not found (repeated 9 more times)");
}

// A flood brings up many kinds of line at once: no second writes more than
// the budget, the first one included, and every kind's first line is still
// written once in full, the held ones oldest first in the seconds after.
TEST(RepeatLogs, EverySecondStaysWithinTheBudgetFirstLinesIncluded) {
    LogCapture capture;
    FakeClock clock;
    plix::RepeatLogs logs(10s, 1, clock.fn());
    const plix::Logger logger("Screen");
    constexpr int kKinds = 150;
    const std::size_t budget = plix::RepeatLogs::kLinesPerSecond;
    static_assert(plix::RepeatLogs::kLinesPerSecond >= 50 && plix::RepeatLogs::kLinesPerSecond < 100);
    // 20 s of every kind 100 times a second.
    std::vector<std::size_t> perSecond;
    for (int second = 0; second < 20; ++second) {
        const std::size_t before = capture.lines().size();
        for (int tick = 0; tick < 100; ++tick) {
            for (int k = 0; k < kKinds; ++k) logs.log(logger, "show " + std::to_string(k), second, tick);
            clock.now += 10ms;
        }
        perSecond.push_back(capture.lines().size() - before);
    }
    for (std::size_t second = 0; second < perSecond.size(); ++second) {
        SCOPED_TRACE(second);
        EXPECT_LE(perSecond[second], budget);
    }
    // The first second writes a budget's worth of first lines, the next the
    // rest of them: each the kind's first occurrence, in the order the kinds
    // came up.
    EXPECT_EQ(perSecond[0], budget);
    const std::vector<std::string> lines = capture.lines();
    for (int k = 0; k < kKinds; ++k) {
        SCOPED_TRACE(k);
        ASSERT_LT(static_cast<std::size_t>(k), lines.size());
        const std::string first = "[Screen] show " + std::to_string(k) + ", ";
        EXPECT_EQ(lines[static_cast<std::size_t>(k)].rfind(first, 0), 0u);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& line) {
                                    return line.rfind(first, 0) == 0 && line.find("(repeated") == std::string::npos;
                                }),
                  1);
    }
    EXPECT_EQ(lines[0], "[Screen] show 0, 0, 0");
    // A held kind's line is its first occurrence's, written a second later.
    EXPECT_EQ(lines[budget], "[Screen] show " + std::to_string(budget) + ", 0, 0");
    // The counts follow within the budget, and a flush writes what is left.
    logs.flush();
    EXPECT_EQ(capture.lines().back().find("[Screen] show "), 0u);
    EXPECT_NE(capture.lines().back().find("(repeated"), std::string::npos);
}

TEST(RepeatLogs, AHeldFirstLineIsWrittenWhenAnyLineFindsRoomOrOnAFlush) {
    LogCapture capture;
    FakeClock clock;
    plix::RepeatLogs logs(10s, 1, clock.fn());
    const plix::Logger logger("Link");
    const std::size_t budget = plix::RepeatLogs::kLinesPerSecond;
    for (std::size_t k = 0; k < budget; ++k) logs.log(logger, "kind " + std::to_string(k));
    // Two one-off lines past the budget: held, not lost.
    logs.log(logger, "Connection lost", "peer 1");
    logs.log(logger, "Decode failed", 7);
    EXPECT_EQ(capture.lines().size(), budget);
    // A second later another kind's line writes them first.
    clock.now += 1s;
    logs.log(logger, "kind 0");
    ASSERT_EQ(capture.lines().size(), budget + 2);
    EXPECT_EQ(capture.lines()[budget], "[Link] Connection lost, peer 1");
    EXPECT_EQ(capture.lines()[budget + 1], "[Link] Decode failed, 7");
    EXPECT_EQ(logs.occurrences(logger, "Decode failed"), 1u);
    // Held ones go out on a flush too, whatever the budget.
    for (std::size_t k = 0; k < budget; ++k) logs.log(logger, "more " + std::to_string(k));
    logs.log(logger, "Stopped");
    const std::size_t before = capture.lines().size();
    logs.flush();
    const std::vector<std::string> lines = capture.lines();
    ASSERT_GT(lines.size(), before);
    EXPECT_NE(std::find(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end(), "[Link] Stopped"),
              lines.end());
}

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

TEST(RepeatLogs, EachKeyFoldsOnItsOwn) {
    FakeClock clock;
    plix::RepeatLogs logs(10s, 1, clock.fn());
    std::vector<std::string> written;
    const plix::RepeatLog::Writer writer = [&written](const std::string& text) { written.push_back(text); };
    // 20 s of two failures repeating at 2000 a second each.
    for (int i = 0; i < 40000; ++i) {
        logs.occurred("F:Failed to SetPageCount", "pages", writer);
        logs.occurred("R:setLabelText", "Failed, " + std::to_string(i), writer);
        clock.now += 500us;
    }
    EXPECT_EQ(written, (std::vector<std::string>{
                           "pages",
                           "Failed, 0",
                           "pages (repeated 20000 more times)",
                           "Failed, 20000 (repeated 20000 more times)",
                       }));
    EXPECT_EQ(logs.occurrences("F:Failed to SetPageCount"), 40000u);
    EXPECT_EQ(logs.occurrences("never"), 0u);
    // The counts not written yet go out on a flush.
    logs.flush();
    ASSERT_EQ(written.size(), 6u);
    EXPECT_EQ(written[5], "Failed, 39999 (repeated 19999 more times)");
}

TEST(RepeatLogs, KeysBeyondTheCapShareOneLog) {
    LogCapture capture;
    FakeClock clock;
    plix::RepeatLogs logs(10s, 1, clock.fn());
    std::vector<std::string> written;
    const plix::RepeatLog::Writer writer = [&written](const std::string& text) { written.push_back(text); };
    // Keys from outside: every line a new one, a second apart.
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

#include <gtest/gtest.h>

#include <chrono>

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

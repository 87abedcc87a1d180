// The model's own trace lines on standard output: written as they come, and
// folded by their text while a chart takes events from outside, whose rate
// they would otherwise follow.

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "app/repeat_log.h"
#include "statechart/model/model_chart.h"

namespace {

std::vector<std::string> TraceLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(ModelChartTrace, LinesAreWrittenAsTheyComeAndFoldedUnderAFlood) {
    using namespace std::chrono_literals;
    std::chrono::steady_clock::time_point now{};
    plix::SetInputRepeatLogsClock([&now] { return now; });
    ModelChart::setTraceSink(nullptr);

    testing::internal::CaptureStdout();
    for (int i = 0; i < 3; ++i) ModelChart::trace("Inside VC system model21402");
    EXPECT_EQ(TraceLines(testing::internal::GetCapturedStdout()).size(), 3u);

    testing::internal::CaptureStdout();
    {
        const plix::InputLogScope input;
        // Ten seconds of forwarded events, two kinds, 1,000 a second.
        for (int i = 0; i < 10000; ++i) {
            ModelChart::trace(i % 2 ? "Inside APA system model21212" : "Inside VC system model21402");
            now += 1ms;
        }
    }
    plix::InputRepeatLogs().flush();  // the counts, in the order of their texts
    EXPECT_EQ(TraceLines(testing::internal::GetCapturedStdout()),
              (std::vector<std::string>{
                  "Inside VC system model21402",
                  "Inside APA system model21212",
                  "Inside APA system model21212 (repeated 4999 more times)",
                  "Inside VC system model21402 (repeated 4999 more times)",
              }));
    plix::SetInputRepeatLogsClock(nullptr);
}

}  // namespace

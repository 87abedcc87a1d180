// The model's own trace lines: plain lines on standard output, among the
// log's lines and in their order.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/log.h"
#include "statechart/model/model_chart.h"

namespace {

// Splits at line breaks, which are dropped; a last line without one is still kept.
std::vector<std::string> TraceLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(ModelChartTrace, LinesGoOutPlainInTheOrderOfTheLog) {
    ModelChart::setTraceSink(nullptr);
    plix::SetLogSink(&StdoutLogSink);
    // Anything still queued goes out before the capture starts, so it cannot add to the three
    // lines.
    FlushLogSink();
    testing::internal::CaptureStdout();
    ModelChart::trace("Inside VC system model21402");
    plix::Logger("Model").log("between");
    ModelChart::trace("Inside APA system model21212");
    // The log has to be flushed before the capture ends, or its line could be missing.
    FlushLogSink();
    const std::vector<std::string> lines = TraceLines(testing::internal::GetCapturedStdout());
    // Reset ahead of the assertions, since a failed ASSERT returns early.
    plix::SetLogSink(nullptr);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Inside VC system model21402");
    // Only the end of the log line is matched, leaving room for a prefix.
    EXPECT_NE(lines[1].find("[PLIX][TalvoMain][Model] between"), std::string::npos);
    EXPECT_EQ(lines[2], "Inside APA system model21212");
}

}  // namespace

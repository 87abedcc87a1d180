#pragma once
// For a child that runs the whole program and is read line by line: its log
// keeps every line. A start-up logs some hundreds of lines in its first
// second, past the log's budget, where most kinds would end in one counted
// line (the budget has tests of its own, tests/app/log_output_test.cpp).

#include "app/log_output.h"

namespace talvo::test {

inline void KeepEveryLogLine() { plix::ProcessLogOutput().setLinesPerSecond(1000000); }

}  // namespace talvo::test

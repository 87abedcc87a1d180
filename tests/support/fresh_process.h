#pragma once
// Runs a test body in a fresh copy of the test program (a death test in the
// "threadsafe" style re-executes it), for checks of process-wide state that
// is built once and never reset.

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

namespace talvo::test {

// In the fresh process: the failed checks, on the error stream that the
// parent shows, and the exit code.
[[noreturn]] inline void ExitWithChecks() {
    const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result->total_part_count(); ++i) {
        const ::testing::TestPartResult& part = result->GetTestPartResult(i);
        if (part.failed()) {
            std::fprintf(stderr, "%s:%d: %s\n", part.file_name() != nullptr ? part.file_name() : "?",
                         part.line_number(), part.message());
        }
    }
    std::fflush(nullptr);
    std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
}

// Whether this process is such a fresh copy: it runs the one test whose
// body it is to run, whatever else the parent runs.
inline bool InFreshCopy() {
#ifdef GTEST_FLAG_GET
    return !GTEST_FLAG_GET(internal_run_death_test).empty();
#else
    return !::testing::GTEST_FLAG(internal_run_death_test).empty();
#endif
}

// Runs `body` in a fresh process of this test program; the test fails when
// one of the body's checks fails there.
template <typename Body>
void InFreshProcess(Body body) {
#ifdef GTEST_FLAG_SET
    GTEST_FLAG_SET(death_test_style, "threadsafe");
#else
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
#endif
    EXPECT_EXIT(
        {
            body();
            ExitWithChecks();
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace talvo::test

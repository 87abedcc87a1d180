#pragma once
// scripts/test runs every test program twice: one process per test (ctest),
// then each program whole, in one process, where a test that leaves
// process-wide state behind fails a later one (scripts/test_whole, which
// sets TALVO_WHOLE_RUN_AFTER_CTEST=1 there). A test whose body runs in a
// process of its own anyway (a child it starts, a fresh copy of the
// program) neither meets nor leaves such state: in that whole run it would
// only repeat ctest's run of it. The long ones (the crawl's parts, the
// sample's knob walks and runs, minutes each) leave themselves out there:
//
//     if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << kRunApart;

#include <cstdlib>
#include <cstring>

namespace talvo::test {

inline bool WholeRunAfterCtest() {
    const char* flag = std::getenv("TALVO_WHOLE_RUN_AFTER_CTEST");
    return flag != nullptr && std::strcmp(flag, "1") == 0;
}

inline constexpr const char* kRunApart = "runs in a process of its own: ctest's run of it stands for the whole run's";

}  // namespace talvo::test

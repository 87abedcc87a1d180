#pragma once
// Include once per test program that opens Qt windows with thread loops.

#include <gtest/gtest.h>

#include "app/thread_loop.h"

namespace talvo::test {

// Thread loops such as "QtTick" run until the end of the test run.
class StopThreadLoops : public ::testing::Environment {
public:
    void TearDown() override { plix::ThreadLoop::StopAll(); }
};

inline const auto* const kStopThreadLoops = ::testing::AddGlobalTestEnvironment(new StopThreadLoops);

}  // namespace talvo::test

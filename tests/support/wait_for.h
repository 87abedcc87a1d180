#pragma once
// Waiting on conditions in tests: polls until the condition holds or the
// limit passes, and returns the condition's last value.

#include <chrono>
#include <thread>

namespace talvo::test {

template <typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace talvo::test

#pragma once
// Waits for the "PersistentBindableStorage" loop to run everything queued on it so far.

#include <gtest/gtest.h>

#include <atomic>

#include "plix/binding/data_persister.h"
#include "support/wait_for.h"

namespace talvo::test {

inline void DrainStorageLoop() {
    std::atomic<bool> done{false};
    plix::GetPersistentBindableStorageLoop().post([&done] { done = true; });
    ASSERT_TRUE(WaitFor([&done] { return done.load(); }));
}

}  // namespace talvo::test

#include <atomic>

#include "statechart/runtime/om_framework_state.h"

namespace {

std::atomic<bool> gFrameworkEnding{false};
std::atomic<OMMainThread*> gMainThread{nullptr};
std::atomic<long> gMainThreadStackSize{0};

}  // namespace

bool IsFrameworkEnding() { return gFrameworkEnding.load(std::memory_order_acquire); }

void SetFrameworkEnding(bool ending) { gFrameworkEnding.store(ending, std::memory_order_release); }

bool InstallMainThread(OMMainThread* thread) {
    OMMainThread* expected = nullptr;
    return thread && gMainThread.compare_exchange_strong(expected, thread);
}

OMMainThread* GetRecordedMainThread() { return gMainThread.load(std::memory_order_acquire); }

void ForgetMainThread() { gMainThread.store(nullptr, std::memory_order_release); }

void SetMainThreadStackSize(long size) { gMainThreadStackSize.store(size); }

long GetMainThreadStackSize() { return gMainThreadStackSize.load(); }

namespace {

std::atomic<std::uint32_t> gMainThreadAffinityMask{0};
std::atomic<std::uint32_t> gTimerAffinityMask{0};
std::atomic<std::uint32_t> gHandleCloserAffinityMask{0};

}  // namespace

std::uint32_t GetMainThreadAffinityMask() { return gMainThreadAffinityMask.load(); }
void SetMainThreadAffinityMask(std::uint32_t mask) { gMainThreadAffinityMask.store(mask); }
std::uint32_t GetTimerAffinityMask() { return gTimerAffinityMask.load(); }
void SetTimerAffinityMask(std::uint32_t mask) { gTimerAffinityMask.store(mask); }
std::uint32_t GetHandleCloserAffinityMask() { return gHandleCloserAffinityMask.load(); }
void SetHandleCloserAffinityMask(std::uint32_t mask) { gHandleCloserAffinityMask.store(mask); }

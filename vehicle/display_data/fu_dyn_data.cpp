/*
 * Holds the process-wide request hook behind a mutex and writes the log lines for the FuDynData
 * template, which keeps the logging headers out of its own header.
 */
#include "vehicle/display_data/fu_dyn_data.h"

#include <mutex>

#include "app/log.h"
#include "vehicle/display_data/fu_dyn_data_logger.h"

namespace odi {
namespace {

struct HookSlot {
    std::mutex mutex;
    FuDynDataRequest hook;
};

// Never deleted, so an item bound or unbound while the process ends still finds a live mutex.
HookSlot& hookSlot() {
    static HookSlot* slot = new HookSlot();
    return *slot;
}

}  // namespace

void SetFuDynDataRequestHook(FuDynDataRequest hook) {
    std::lock_guard<std::mutex> lock(hookSlot().mutex);
    hookSlot().hook = std::move(hook);
}

bool HasFuDynDataRequestHook() {
    std::lock_guard<std::mutex> lock(hookSlot().mutex);
    return static_cast<bool>(hookSlot().hook);
}

bool CallFuDynDataRequestHook(std::int32_t groupId, std::uint8_t signalIndex, std::uint16_t code) {
    // The hook is copied and run after the lock is released: a hook that installs another hook
    // would otherwise lock the same mutex twice.
    FuDynDataRequest hook;
    {
        std::lock_guard<std::mutex> lock(hookSlot().mutex);
        hook = hookSlot().hook;
    }
    if (!hook) return false;
    hook(groupId, signalIndex, code);
    return true;
}

namespace detail {

void LogInvalid(const DynamicData& record) {
    plix::Logger("ODI").log("DYN", record.groupId, record.signalIndex, record.signedValue(), "Invalid");
}

void LogConversionFailed(std::uint32_t rejected) { plix::Logger("ODI").log("FU dyn data convertion failed", rejected); }

void HandToLogger(const DynamicData& record) { plix::FuDynDataLogHelper::getInstance().log(record); }

}  // namespace detail
}  // namespace odi

// The access point of the renderer interface and its thread rule.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#if defined(__linux__)
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "app/log.h"
#include "plix/screen/rhmi_api.h"
#include "plix/screen/rhmi_stub.h"

namespace {

// The no-op renderer lives in static storage from program start (it needs no
// construction at run time) and is never destroyed, so a thread that is still
// running while the process exits cannot reach a destroyed object.
union StubStorage {
    plix::RhmiStubWrapper stub;
    constexpr StubStorage() : stub() {}
    ~StubStorage() {}
};
StubStorage gStubStorage;

std::atomic<plix::RhmiApi*> gPrimary{nullptr};
std::atomic<plix::RhmiApi*> gSecondary{nullptr};
// The thread that last installed a primary interface; "no thread" until then.
std::atomic<std::thread::id> gUiThread{std::thread::id()};

// The operating system's number of the calling thread, for log lines.
std::uint64_t CurrentThreadNumber() {
#if defined(__linux__)
    thread_local const std::uint64_t number = static_cast<std::uint64_t>(::syscall(SYS_gettid));
#else
    thread_local const std::uint64_t number = std::hash<std::thread::id>()(std::this_thread::get_id());
#endif
    return number;
}

struct VersionInfo {
    plix::RhmiVersion version;
    std::string text;
};

VersionInfo ReadVersion(plix::RhmiApi* api) {
    VersionInfo info{api->version(), std::string()};
    info.text = plix::RhmiVersionText(info.version);
    return info;
}

}  // namespace

plix::RhmiApi* GetRhmiApi(bool secondary) {
    if (std::this_thread::get_id() == gUiThread.load(std::memory_order_acquire)) {
        plix::RhmiApi* choice = nullptr;
        if (secondary) {
            choice = gSecondary.load(std::memory_order_acquire);
        }
        if (choice == nullptr) {
            choice = gPrimary.load(std::memory_order_acquire);
        }
        return choice != nullptr ? choice : &gStubStorage.stub;
    }
    plix::Logger("GetRhmiApi").log("Rhmi Api called from a different thread than expected", CurrentThreadNumber());
    return &gStubStorage.stub;
}

void SetRhmiApi(plix::RhmiApi* api, bool secondary) {
    plix::Logger logger("SetRhmiApi");
    if (!secondary) {
        gUiThread.store(std::this_thread::get_id(), std::memory_order_release);
        gPrimary.store(api, std::memory_order_release);
        if (api == nullptr) {
            logger.log("nullptr");
            return;
        }
        // Read once per process: later installs, even of another object,
        // keep reporting the first primary's version.
        static const VersionInfo primaryVersion = ReadVersion(api);
        plix::Logger("Primary RHMI Version").log(primaryVersion.text);
        return;
    }
    gSecondary.store(api, std::memory_order_release);
    if (api == nullptr) {
        logger.log("nullptr");
        return;
    }
    static const VersionInfo secondaryVersion = ReadVersion(api);
    plix::Logger("Plix RHMI Version").log(secondaryVersion.text);
}

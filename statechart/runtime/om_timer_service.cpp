#include "statechart/runtime/om_timer_service.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

// Holds are counted per installation: those taken since the last install
// (current) and those still out on the service it replaced (retired). An
// install retires the current ones and waits until they are all let go.
struct ServiceState {
    std::mutex mutex;
    std::condition_variable retiredGone;
    std::mutex installing;  // one install at a time
    OMTimerService* service = nullptr;
    std::uint64_t generation = 0;
    int currentHolds = 0;
    int retiredHolds = 0;
};

ServiceState& state() {
    static ServiceState* instance = new ServiceState;  // outlives every static that may hold it
    return *instance;
}

std::atomic<OMTimerService*> gTimerService{nullptr};

void replace(OMTimerService* expected, bool onlyWhenExpected, OMTimerService* service) {
    ServiceState& s = state();
    std::lock_guard<std::mutex> installing(s.installing);
    std::unique_lock<std::mutex> lock(s.mutex);
    if (onlyWhenExpected && s.service != expected) return;
    s.service = service;
    gTimerService.store(service, std::memory_order_release);
    ++s.generation;
    s.retiredHolds = s.currentHolds;
    s.currentHolds = 0;
    s.retiredGone.wait(lock, [&s] { return s.retiredHolds == 0; });
}

}  // namespace

OMTimerService* OMTimerService::installed() { return gTimerService.load(std::memory_order_acquire); }

void OMTimerService::install(OMTimerService* service) { replace(nullptr, false, service); }

void OMTimerService::uninstall(OMTimerService* service) {
    if (service) replace(service, true, nullptr);
}

OMTimerService::Hold::Hold() {
    ServiceState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    mService = s.service;
    if (!mService) return;
    mGeneration = s.generation;
    ++s.currentHolds;
}

OMTimerService::Hold::~Hold() {
    if (!mService) return;
    ServiceState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (mGeneration == s.generation) {
        --s.currentHolds;
    } else if (--s.retiredHolds == 0) {
        s.retiredGone.notify_all();
    }
}

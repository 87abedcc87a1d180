#include "statechart/runtime/om_timer_service.h"

#include <atomic>

namespace {

std::atomic<OMTimerService*> gTimerService{nullptr};

}  // namespace

OMTimerService* OMTimerService::installed() { return gTimerService.load(std::memory_order_acquire); }

void OMTimerService::install(OMTimerService* service) { gTimerService.store(service, std::memory_order_release); }

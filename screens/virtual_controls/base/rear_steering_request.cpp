/*
 * Sends the rear-steering request and paces it with two tick callbacks that share one static
 * record. sendRearSteeringModeRequest writes the set and binds OnRequestTick; that callback sends
 * the set again, releases itself and binds OnLockOutTick, which releases itself in turn. busy()
 * takes a non-null handle in the record for a running phase, so both phases refuse new requests.
 */
#include "screens/virtual_controls/base/rear_steering_request.h"

#include <cstdint>
#include <map>

#include "app/log.h"
#include "screens/virtual_controls/common/tick_timer.h"
#include "vehicle/link/signal_set_writer.h"
#include "vehicle/link/vdata_handler.h"

namespace {

using vz::csm::RequestTickCounter;
using vz::csm::TickHandle;
using vz::csm::TicksPassed;

constexpr std::uint16_t kRearSteeringSet = 60;
constexpr std::uint16_t kRearSteeringRequest = 6871;
constexpr std::uint32_t kHoldTicks = 12;
constexpr std::uint32_t kLockOutTicks = 7;

const plix::Logger& RearSteeringRequestHandlerLog() {
    static const plix::Logger logger("DriveandParkActionHandler");
    return logger;
}

struct RearSteeringTimers {
    std::uint32_t requestStart = 0;
    std::uint32_t lockOutStart = 0;
    std::uint32_t hold = 0;
    TickHandle requestTimer = nullptr;
    TickHandle lockOutTimer = nullptr;
};

RearSteeringTimers& Timers() {
    static RearSteeringTimers timers;
    return timers;
}

// A null handle is skipped without a log; a failed release is only logged.
void Release(TickHandle& handle) {
    if (handle != nullptr && !vz::csm::ReleaseTickCallback(handle))
        RearSteeringRequestHandlerLog().log("ClearScreenTimer failed");
}

void OnLockOutTick() {
    RearSteeringTimers& timers = Timers();
    if (!TicksPassed(RequestTickCounter().value(), timers.lockOutStart, kLockOutTicks)) return;
    Release(timers.lockOutTimer);
}

void OnRequestTick() {
    RearSteeringTimers& timers = Timers();
    // With requestStart at 100 and a hold of 12, the ticks before about 112 return here and the
    // callback stays bound.
    if (!TicksPassed(RequestTickCounter().value(), timers.requestStart, timers.hold)) return;
    if (VDataHandler::sendSignalSet(kRearSteeringSet) != kWriteSetOk)
        RearSteeringRequestHandlerLog().log("sendSignalSetNoAction::Send Signal: Sending signal failed");
    // The lock-out counts from now, not from the request, and starts even when the send above
    // failed. Both handles change within one callback, so no request on the main thread comes
    // between them.
    Release(timers.requestTimer);
    timers.lockOutStart = RequestTickCounter().value();
    timers.lockOutTimer = RequestTickCounter().bind(&OnLockOutTick);
}

}  // namespace

namespace DriveandParkActionHandler {

void sendRearSteeringModeRequest() {
    RearSteeringTimers& timers = Timers();
    timers.hold = kHoldTicks;
    // A refused request is dropped, not queued.
    if (busy()) {
        RearSteeringRequestHandlerLog().log("Timer is already started, Not sending the signal");
        return;
    }
    const std::map<std::uint16_t, std::uint16_t> values{{kRearSteeringRequest, 1}};
    // A failed write is only logged; the timers still start, so a retry has to wait out both
    // phases.
    if (WriteSignalSet(kRearSteeringSet, values) != kWriteSetOk)
        RearSteeringRequestHandlerLog().log("sendSignalSetStatus::Send Signal: Sending signal failed",
                                            kRearSteeringRequest);
    Release(timers.requestTimer);
    timers.requestStart = RequestTickCounter().value();
    timers.requestTimer = RequestTickCounter().bind(&OnRequestTick);
}

bool busy() {
    const RearSteeringTimers& timers = Timers();
    return timers.requestTimer != nullptr || timers.lockOutTimer != nullptr;
}

}  // namespace DriveandParkActionHandler

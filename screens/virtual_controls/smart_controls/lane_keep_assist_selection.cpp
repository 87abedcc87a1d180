/*
 * Sends a lane-keep-assist request value and, after a hold, the 0 that ends it. SendLKAStatus
 * sends the value and binds sendLKANoAction to the request tick counter; that callback compares
 * the counter with gStart and, once the hold has passed, sends 0 and releases the timer. gStart
 * and gTimer are one pair for the whole program, so a new send takes over the hold of the one
 * before.
 */
#include "screens/virtual_controls/smart_controls/lane_keep_assist_selection.h"

#include <cmath>
#include <limits>

#include "app/log.h"
#include "plix/binding/pools/pools_group3.h"
#include "screens/virtual_controls/common/tick_timer.h"
#include "vehicle/catalogue/SignalSender.h"

namespace {

using vz::csm::RequestTickCounter;
using vz::csm::TickHandle;

constexpr std::uint16_t kLaneKeepAssistRequest = 5742;
constexpr std::uint32_t kShortHoldTicks = 12;
constexpr double kTickMs = 20.0;

const plix::Logger& LaneKeepAssistSelectionHandlerLog() {
    static const plix::Logger logger("PersistentControlsActionHandler");
    return logger;
}

std::uint32_t gStart = 0;
TickHandle gTimer = nullptr;

void ClearLKATimer() {
    if (gTimer != nullptr && !vz::csm::ReleaseTickCallback(gTimer))
        LaneKeepAssistSelectionHandlerLog().log("ClearLKATimer failed");
}

void sendLKANoAction() {
    const std::uint32_t hold = PersistentControlsActionHandler::LkaHoldTicks(LnKpAsstVirtCtlLngPrssDctvtnTm.value());
    if (!vz::csm::TicksPassed(RequestTickCounter().value(), gStart, hold)) return;
    if (SendSignalShortValue(kLaneKeepAssistRequest, 0) != vz::catalogue::kSendOk)
        LaneKeepAssistSelectionHandlerLog().log("sendLKANoAction failed");
    // Released even when the send of 0 failed: the failure is logged and not tried again.
    ClearLKATimer();
}

}  // namespace

namespace PersistentControlsActionHandler {

std::uint32_t LkaHoldTicks(float seconds) {
    // Rounding removes the float error: 0.7f times 1000 is just under 700, which floor alone would
    // make 34 ticks instead of 35.
    const double ms = std::round(static_cast<double>(seconds) * 1000.0);
    if (!std::isfinite(ms) || ms < kTickMs) return kShortHoldTicks;
    const double ticks = std::floor(ms / kTickMs);
    constexpr double kMaxTicks = static_cast<double>(std::numeric_limits<std::uint32_t>::max());
    // Capped first, as casting a double beyond the 32-bit range is undefined.
    return ticks >= kMaxTicks ? std::numeric_limits<std::uint32_t>::max() : static_cast<std::uint32_t>(ticks);
}

void SendLKAStatus(int value) {
    if (SendSignalShortValue(kLaneKeepAssistRequest, static_cast<std::uint16_t>(value)) != vz::catalogue::kSendOk)
        LaneKeepAssistSelectionHandlerLog().log("SendLKAStatus: Sending signal failed", kLaneKeepAssistRequest);
    // The hold starts even after a failed send.
    ClearLKATimer();
    gStart = RequestTickCounter().value();
    gTimer = RequestTickCounter().bind(&sendLKANoAction);
}

bool holding() { return gTimer != nullptr; }

}  // namespace PersistentControlsActionHandler

/*
 * Ties the Off and On events of the screen to functions that send an unlock or lock record, in a
 * behaviour record built once at static initialisation and handed to the shared rotary screen
 * class.
 */
#include "screens/virtual_controls/safety/rear_control_lock.h"

#include "app/log.h"
#include "screens/virtual_controls/safety/conversation_enhance.h"
#include "services/hmi_services.h"
#include "statechart/model/events/events.h"

namespace vz::csm {

namespace {

constexpr char kRearControlLockTag[] = "ics_virtualcontrols_rear_control_lock";

// The cast goes through the byte value because the two enum types are distinct. A failed send is
// only logged: there is no retry, and the caller is not told.
void SendRearLock(vz::odi::RCCMsgType record) {
    const bool sent =
        HmiServices::instance().dataServer().sendMessage(static_cast<vz::odi::RccMsg>(static_cast<std::uint8_t>(record)));
    if (!sent) plix::Logger(kRearControlLockTag).log("k_rear_lock_control failed ", 0);
}

void RearLockOff() { SendRearLock(vz::odi::RCCMsgType::Unlock); }
void RearLockOn() { SendRearLock(vz::odi::RCCMsgType::Lock); }

const RotaryScreenBehaviour kRearControlLock = [] {
    RotaryScreenBehaviour behaviour = SafetySettingScreen(
        "6162", {{evG_RearLock_radioOff::kId, &RearLockOff}, {evG_RearLock_radioOn::kId, &RearLockOn}});
    behaviour.eventLogTag = kRearControlLockTag;
    behaviour.eventLogText = "onEvent event_id:: ";
    behaviour.logBeforeRefocus = true;
    return behaviour;
}();

}  // namespace

ics_virtualcontrols_rear_control_lock::ics_virtualcontrols_rear_control_lock() : RotaryScreen(kRearControlLock) {}

}  // namespace vz::csm

/*
 * Fills the event hooks with a route into EventActionHandler and the camera environment with
 * routes into VDataHelper, so the code that calls through them needs to know neither.
 */
#include "screens/virtual_controls/base/request_service_setup.h"

#include "app/store/shared_bindables.h"
#include "hmi/controller/zerm_services.h"
#include "plix/binding/pool_actions.h"
#include "screens/virtual_controls/base/event_action_handler.h"
#include "screens/virtual_controls/common/vdata_helper.h"

namespace vz::csm {

void InstallEventActionHandler() {
    // Captures nothing, so the same lambda can go into both hooks with no object to keep alive.
    auto dispatch = [](int eventId) { EventActionHandler::handleEvent(static_cast<std::uint32_t>(eventId)); };
    Services().handleEventAction = dispatch;
    SetOutletsActionEventHandler(dispatch);
    // The outlets action (the Android side's and the smart controls' WattKeep)
    // reads the system state and the outlets visibility flag.
    SetOutletsActionSources(SusdSystemState, OutletsVisibilityFlag);
}

void UseRequestServiceForCameraRequests(CameraRequestEnvironment& environment) {
    environment.sendSignalResetToOne = [](std::uint16_t id, std::int32_t value) {
        VDataHelper::getInstance().sendSignalResetToOne(id, value);
    };
    environment.sendStatusWithoutNoAction = [](std::uint16_t id, std::int32_t value) {
        VDataHelper::getInstance().SendStatusWithoutNoAction(id, value);
    };
    environment.sendSignalByte = [](std::uint16_t id, std::uint8_t value) {
        VDataHelper::getInstance().sendSignalByte(id, value);
    };
    // The map is the lambda's own parameter, so it can be moved on without touching anything the
    // caller still holds.
    environment.sendSignalSetMap = [](std::uint16_t setId, std::map<std::uint16_t, std::int32_t> values,
                                      std::uint32_t timeOutMs) {
        VDataHelper::getInstance().sendSignalSetMap(setId, std::move(values), timeOutMs);
    };
    // The lambdas above fetch the service at each call; here its address is stored, so that
    // instance must live as long as the environment uses it.
    environment.signalSetRequests = &VDataHelper::getInstance();
}

}  // namespace vz::csm

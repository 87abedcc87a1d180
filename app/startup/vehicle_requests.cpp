#include "app/startup/vehicle_requests.h"

#include "app/event_loop.h"
#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm_services.h"
#include "screens/park_assist/apa_requests.h"
#include "screens/park_assist/apa_response_handler.h"
#include "screens/virtual_controls/base/rear_steering_request.h"
#include "screens/virtual_controls/base/request_service_setup.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "vehicle/link/camera_requests.h"

void InstallVehicleRequests() {
    vz::csm::ZermServices& services = vz::csm::Services();
    services.sendVpeEvent = [](int id, int value) { vz::csm::SendVpeEvent(id, value); };
    services.sendApaDeactivateButton = [](int value) { vz::csm::SendApaDeactivateButton(value); };
    vz::csm::RtosHandlerHooks& handler = vz::csm::GetRtosHandlerHooks();
    handler.sendApaButtonSelection = [](int value) { SendApaButtonSelection(value); };
    // The front controls' message arrives on the data server's thread; the
    // indications it reads are main-loop items.
    handler.openApaOrShowSnackbar = []() { plix::PostToMainLoop([] { vz::csm::OpenApaOrShowSnackbar(); }); };
    handler.sendRearSteeringModeRequest = []() { DriveandParkActionHandler::sendRearSteeringModeRequest(); };

    vz::csm::CameraRequestEnvironment camera;
    camera.tickCounter = &Data_TICK_20MS;
    // Read at each request: the camera logic installs the type when it is built.
    camera.rvcType = []() { return static_cast<std::int32_t>(vz::csm::Services().rearViewCameraType()); };
    // The vehicle route and the guideline set share the request service's record.
    vz::csm::UseRequestServiceForCameraRequests(camera);
    vz::csm::SetCameraRequestEnvironment(std::move(camera));
}

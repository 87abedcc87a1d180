/*
 * Fills each replaceable function with a default and keeps the one set that the program calls
 * through. Defaults makes a fresh set, Services hands out a reference to the single copy, and
 * ResetServices writes a fresh set over it. Owners replace single members through that reference,
 * so a caller gets whatever is installed at the moment of its call.
 */
#include "hmi/controller/zerm_services.h"

#include "app/calibration/brand_model.h"
#include "plix/binding/pools/vehicle_gear_pool.h"
#include "statechart/runtime/system_model.h"
#include "vehicle/link/vdata_handler.h"

namespace vz::csm {

namespace {

ZermServices Defaults() {
    ZermServices s;
    s.isRightHandDrive = []() {
        return vz::BrandModel::getDisplayConfigField6() == 1 && static_cast<int>(vz::BrandModel::getDriverPosition()) == 1;
    };
    // The name is read at the first call, not when the set is built, and it outlives
    // ResetServices, because the static belongs to the function body and not to the stored object.
    s.layoutConfigName = []() {
        // Copied once, like the HMI services do when they are made.
        static const std::string name = vz::BrandModel::VehicleInfo().programName();
        return name;
    };
    s.isDualFrontZone = []() { return true; };
    s.approachAnimationFile = [](int) { return std::string(); };
    s.welcomeVideoFileName = []() { return std::string(); };
    s.playVideo = [](const std::string&) {};
    s.stopVideo = []() {};
    s.initSusd = []() { return 0; };
    // A failing query leaves the caller's state variable untouched.
    s.queryPlcState = [](int&) { return -1; };
    s.querySystemState = [](int&) { return -1; };
    s.plcStateItem = []() { return 0; };
    s.processPlcState = [](int, int) {};
    s.processSystemState = [](int, int) {};
    s.animationHandler = []() {};
    s.reportVirtualSwitchEntry = []() {};
    s.sendIpcMessage = [](int, int) { return -1; };
    s.connectVehicleData = []() { return VDataHandler::connect(); };
    s.stopVehicleData = []() { VDataHandler::stop(); };
    s.startImeClient = []() {};
    s.initTalvos = []() {};
    s.uninitTalvos = []() {};
    s.sendVpeEvent = [](int, int) {};
    s.sendRvsAppStatus = [](bool) {};
    s.rearViewCameraType = []() { return 0; };
    s.cameraManagerWindow = [](bool) {};
    s.gearState = []() { return static_cast<int>(RES_VEHICLEGEAR_INFO.value()); };
    s.requestCameraSupportView = [](std::uint32_t) {};
    s.sendApaDeactivateButton = [](int) {};
    s.handleKey = [](std::uint64_t) {};
    s.closeKeyboardPopup = []() {};
    s.handleEventAction = [](int eventId) { GetSystemModel().sendEvent(eventId); };
    s.handleAndroidMessage = [](const std::uint8_t*, int) { return 0; };
    return s;
}

}  // namespace

ZermServices& Services() {
    static ZermServices services = Defaults();
    return services;
}

// Assigns in place, so references from Services stay valid, but replacements such as the root's
// isDualFrontZone are lost.
void ResetServices() { Services() = Defaults(); }

}  // namespace vz::csm

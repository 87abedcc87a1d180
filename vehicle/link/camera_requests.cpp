/*
 * Sends camera, guideline and lamp requests either as numbered messages on the queues behind
 * GetVpeChannels or as signals through callbacks held in a mutex-guarded environment. Where a
 * request has both routes, the choice is made afresh at the time of the call from the rear-camera
 * type. Messages sent through VpmRequestHelper also bind a callback to the tick counter, which
 * later sends the follow-up value and unbinds itself. SimulateVPE keeps its own view and button
 * state under a second mutex and posts results to data pools on the main loop. The environment has
 * to be installed first, since a request whose callback is empty is silently skipped.
 */
#include "vehicle/link/camera_requests.h"

#include <mutex>

#include "app/event_loop.h"
#include "app/log.h"
#include "plix/binding/bindable_data_pool.h"
#include "plix/binding/pools/camera_pool_types.h"
#include "plix/binding/vdata_enums.h"
#include "plix/binding/vdata_pool.h"
#include "vehicle/catalogue/SignalCatalogue.h"
#include "vehicle/link/vdata_client.h"
#include "vehicle/link/vdata_handler.h"
#include "vehicle/link/vpe_message_queues.h"

namespace vz::csm {

namespace {

// Minimum tick distance before a follow-up goes out: a request made at tick 100 gets it on the
// first callback at tick 112 or later.
constexpr std::uint32_t kFollowUpTicks = 12;

std::mutex gEnvironmentMutex;
CameraRequestEnvironment gEnvironment;

// Returns a copy, so the mutex is released before a callback from it runs, and that callback may
// itself install an environment without deadlock. The pointers are copied but not their targets,
// which must outlive any use here.
CameraRequestEnvironment Environment() {
    std::lock_guard<std::mutex> lock(gEnvironmentMutex);
    return gEnvironment;
}

bool ServiceRoute() {
    const auto env = Environment();
    // With no rvcType callback installed the answer is false, so requests take the vehicle route.
    return env.rvcType && env.rvcType() == 3;
}

template <typename Enum>
std::int32_t SignalPoolValue(std::uint16_t id) {
    using Pool = plix::VDataPool<Enum, 0>;
    // A signal missing from the registry reads as 0, so callers cannot tell it from a signal whose
    // value is 0.
    const Pool* pool = Pool::registry().lookup(id);
    return pool ? static_cast<std::int32_t>(pool->value()) : 0;
}

// Also true when signal 3862 has no pool entry, because the lookup then yields 0.
bool PowerModeOff() { return SignalPoolValue<vz::inc::vdata::SPMP_SysPwrModeAuth>(3862) == 0; }

// Removes a bound tick callback and forgets it.
void ReleaseTimer(plix::Bindable<std::uint32_t>::Handle& handle) {
    if (handle == nullptr) return;
    // Unbinds from the counter installed now, so the tick counter must not be exchanged while a
    // follow-up is pending.
    if (auto* counter = Environment().tickCounter) counter->unbind(handle);
    handle = nullptr;
}

std::int32_t gSimSupportView = 0;
// Support views of the standard camera.
constexpr std::int32_t kSupportViewStandard = 0;
constexpr std::int32_t kSupportViewTrailer = 1;
constexpr std::int32_t kSupportViewTrailerHitch = 2;
constexpr std::int32_t kSupportViewVpm = 7;
ButtonStatetypeUtility gSimButtons;
std::mutex gSimMutex;

}  // namespace

void SetCameraRequestEnvironment(CameraRequestEnvironment environment) {
    std::lock_guard<std::mutex> lock(gEnvironmentMutex);
    gEnvironment = std::move(environment);
}

VpmRequestHelper& VpmRequestHelper::getInstance() {
    // Allocated once and not deleted, so the helper outlives tick callbacks that captured its
    // address, even during program exit.
    static VpmRequestHelper* helper = new VpmRequestHelper();
    return *helper;
}

// One pending follow-up is shared by all types sent this way. Type 10 at tick 100 followed by type
// 14 at tick 105 leaves a single follow-up, {14, 0} at tick 117. It is armed even when the send
// failed.
void VpmRequestHelper::sendVpeSignal(std::int32_t type, std::uint8_t value) {
    mActionType = type;
    if (!GetVpeChannels().sendMessage(type, value)) {
        plix::Logger("VpmRequestHelper").log("Send Vpe SignalType failed", type);
    }
    // The old callback is released before the new one is bound; otherwise its handle would be
    // overwritten and it could no longer be unbound.
    clearVpeTimer();
    const auto env = Environment();
    if (!env.tickCounter) return;
    mActionStart = env.tickCounter->value();
    auto* counter = env.tickCounter;
    mActionTimer = counter->bind([this, counter] { sendNoAction(counter->value()); });
}

// Works like sendVpeSignal but with its own type, start tick and handle, so a selection and a
// momentary request can be pending side by side.
void VpmRequestHelper::sendSignal(std::int32_t type, std::int32_t value) {
    mRequestType = type;
    if (!GetVpeChannels().sendMessage(type, value)) {
        plix::Logger("VpmRequestHelper").log("Send Signal: Sending signal failed", type);
    }
    clearRequestTimer();
    const auto env = Environment();
    if (!env.tickCounter) return;
    mRequestStart = env.tickCounter->value();
    auto* counter = env.tickCounter;
    mRequestTimer = counter->bind([this, counter] { sendNoRequest(counter->value()); });
}

void VpmRequestHelper::clearVpeTimer() { ReleaseTimer(mActionTimer); }
void VpmRequestHelper::clearRequestTimer() { ReleaseTimer(mRequestTimer); }

void VpmRequestHelper::sendNoAction(std::uint32_t count) {
    // Unsigned subtraction keeps the distance right across a counter wrap: start 0xFFFFFFFA and
    // count 6 give 12.
    if (static_cast<std::uint32_t>(count - mActionStart) < kFollowUpTicks) return;
    const vz::inc::vdata::NoActionSend noAction;
    if (!GetVpeChannels().sendMessage(mActionType, 0)) plix::Logger("VpmRequestHelper").log("sendNoAction failed");
    clearVpeTimer();
}

void VpmRequestHelper::sendNoRequest(std::uint32_t count) {
    if (static_cast<std::uint32_t>(count - mRequestStart) < kFollowUpTicks) return;
    const vz::inc::vdata::NoActionSend noAction;
    if (!GetVpeChannels().sendMessage(mRequestType, mRequestType == 11 ? 23 : 1)) {
        plix::Logger("VpmRequestHelper").log("sendNoRequest failed");
    }
    clearRequestTimer();
}

void VpmRequest::sendViewportSelection(std::int32_t viewport) {
    if (ServiceRoute()) {
        VpmRequestHelper::getInstance().sendSignal(11, viewport);
    } else if (auto send = Environment().sendSignalResetToOne) {
        send(5195, viewport);
    }
}

void VpmRequest::sendTopDownViewSelection(std::int16_t value) {
    if (ServiceRoute()) {
        VpmRequestHelper::getInstance().sendSignal(13, value);
    } else if (auto send = Environment().sendSignalResetToOne) {
        send(5200, value);
    }
}

void VpmRequest::sendViewportSelectionExtended(std::int16_t value) {
    // Has no queue route: the signal goes out whatever the camera type is.
    if (auto send = Environment().sendSignalResetToOne) send(5196, value);
}

void VpmRequest::sendBowlViewAngleSelection(std::int16_t value) {
    if (auto send = Environment().sendStatusWithoutNoAction) send(5153, value);
}

void VpmRequest::sendUnderbodyCameraWashRequest(std::int16_t value) {
    if (auto send = Environment().sendStatusWithoutNoAction) send(5189, value);
}

void VpmRequest::sendZoomButtonSelected(std::uint8_t value) {
    // A catalogue without the signal sends nothing (no throwing lookup).
    const SignalDescriptor* desc = vz::catalogue::FindSignal(5203, 1);
    if (desc == nullptr) {
        plix::Logger("VpmRequest").log("Failed to SendData For VwgVwprtZmdVarActv Request", 0xFF);
        return;
    }
    vz::inc::vdata::signal_value v;
    v.signal_id = 5203;
    v.status = vz::inc::vdata::kStatusValid;
    // The value is written in the form the catalogue declares for the signal; a type that is
    // neither integer nor boolean is sent as enumerated.
    if (desc->valueType == vz::inc::vdata::kValueInteger) {
        v.value_type = vz::inc::vdata::kValueInteger;
        v.setInt32(value);
    } else if (desc->valueType == vz::inc::vdata::kValueBoolean) {
        v.value_type = vz::inc::vdata::kValueBoolean;
        // Zeroes the value first, because the next line sets just its first byte.
        v.setInt32(0);
        v.value[0] = value;
    } else {
        v.value_type = vz::inc::vdata::kValueEnumerated;
        v.setInt32(value);
    }
    const std::uint8_t result = VDataHandler::sendSignal(v);
    if (result == 0xFF) plix::Logger("VpmRequest").log("Failed to SendData For VwgVwprtZmdVarActv Request", result);
}

void VpmRequest::sendFront360CameraSwitch(std::uint8_t value) {
    // Checked before the route is chosen, so Off blocks both. The link check further down applies
    // to the vehicle route alone.
    if (PowerModeOff()) {
        plix::Logger("VpmRequest").log("Camera Request unavailable while in Off");
        return;
    }
    if (ServiceRoute()) {
        VpmRequestHelper::getInstance().sendVpeSignal(10, value);
        return;
    }
    if (vz::inc::vdata::VDataLinkStarted()) {
        if (auto send = Environment().sendSignalByte) send(1400, value);
    } else {
        plix::Logger("VpmRequest").log("Frt360CamSwAct send failed due to connection lost");
    }
}

void VpmRequest::sendDynamicGuidelinesActive(std::uint8_t value) { VpmRequestHelper::getInstance().sendVpeSignal(14, value); }

void VpmRequest::sendTrailerGuidelinesActive(std::uint8_t value) { VpmRequestHelper::getInstance().sendVpeSignal(15, value); }

void VpmRequest::sendApaAvailable(std::uint8_t value) {
    // Sent without a follow-up, and dropped when the camera type is not 3.
    if (ServiceRoute()) GetVpeChannels().sendMessage(16, value);
}

void MiddleWare_Requests::sendDataToVpe(std::int32_t value) {
    if (!GetVpeChannels().sendMessage(12, value == 0 ? 1 : 0)) {
        plix::Logger("MiddleWare_Requests").log("sendDataToVpe failed");
    }
}

void SendVpeEvent(std::int32_t event, std::int32_t value) {
    if (PowerModeOff()) return;
    SimulateVPE(event, value);
    if (event == 0) MiddleWare_Requests::sendDataToVpe(value);
}

void SimulateVPE(std::int32_t event, std::int32_t value) {
    auto postSupportView = [](std::int32_t view) {
        plix::PostToMainLoop([view] {
            plix::BindableDataPool<eRVCCameraSupportView>::setById(16642, static_cast<eRVCCameraSupportView>(view));
        });
    };
    auto postButtons = [](ButtonStatetypeUtility states) {
        plix::PostToMainLoop([states] { plix::BindableDataPool<ButtonStatetypeUtility>::setById(16643, states); });
    };
    // The standard camera delivers the trailer view while the trailer
    // guidelines are on and the hitch view while the hitch button is, and
    // the standard view again when they go off; only while a view is shown.
    auto postViewOfButton = [](std::int32_t view) {
        plix::PostToMainLoop([view] {
            using Pool = plix::BindableDataPool<eRVCCameraSupportView>;
            const auto* current = Pool::registry().lookup(16642);
            // Tested on the main loop, against the view held at the moment of writing. A view
            // above 2, such as 5 or 7, is left in place.
            if (current == nullptr || static_cast<int>(current->value()) > kSupportViewTrailerHitch) return;
            Pool::setById(16642, static_cast<eRVCCameraSupportView>(view));
        });
    };
    std::lock_guard<std::mutex> lock(gSimMutex);
    switch (event) {
    case 0:
        // Opened, the camera shows its standard view; the video-processing
        // camera systems (types 2 and 3) show their own view set.
        if (value == 0) {
            const std::int32_t presence = VDataHandler::rearVisionPresence();
            gSimSupportView = (presence == 2 || presence == 3) ? kSupportViewVpm : kSupportViewStandard;
        }
        // Any value other than 0 and 1 keeps the stored view and posts it again.
        if (value == 1) gSimSupportView = 5;
        postSupportView(gSimSupportView);
        break;
    case 1:
        // Resetting the whole state first means that switching one button on drops the other two.
        gSimButtons = {};
        gSimButtons.dynamicGuidelines = value;
        postButtons(gSimButtons);
        break;
    case 2:
        gSimButtons = {};
        gSimButtons.trailerGuidelines = value;
        postButtons(gSimButtons);
        // Changes the pool item but not gSimSupportView, which keeps the view set by events 0 and
        // 5.
        postViewOfButton(value != 0 ? kSupportViewTrailer : kSupportViewStandard);
        break;
    case 3:
        gSimButtons = {};
        gSimButtons.hitchView = value;
        postButtons(gSimButtons);
        postViewOfButton(value != 0 ? kSupportViewTrailerHitch : kSupportViewStandard);
        break;
    case 4:
        plix::Logger("SimulateVPE").log("event_id, value ", event, value);
        break;
    case 5:
        plix::Logger("SimulateVPE").log("event_id, value ", event, value);
        gSimSupportView = 5;
        postSupportView(gSimSupportView);
        break;
    default:
        break;
    }
}

void SendCameraSignalSet(std::map<std::uint16_t, bool> values) {
    if (ISignalSetRequestState* requests = Environment().signalSetRequests) {
        HvacRequestHandler::sendRequest(*requests, 26, std::move(values));
    }
}

void SendCargoLampRequest(std::int32_t value) {
    // Narrowed to 16 bits with sign, so 65537 becomes 1.
    const std::int32_t v = static_cast<std::int16_t>(value);
    const bool bed = SignalPoolValue<vz::inc::vdata::VCCLS_CrgBedLmpAval>(4940) == 1;
    const bool cargo = SignalPoolValue<vz::inc::vdata::VCCLS_CrgLmpAval>(4942) == 1;
    auto send = Environment().sendSignalSetMap;
    // Lamps not reported as available are left out of the set; with neither available nothing is
    // sent.
    if (!send || (!bed && !cargo)) return;
    std::map<std::uint16_t, std::int32_t> values;
    if (bed) values[4935] = v;
    if (cargo) values[4936] = v;
    send(24, std::move(values), 250);
}

}  // namespace vz::csm

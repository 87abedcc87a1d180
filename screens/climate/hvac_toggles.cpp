/*
 * Holds the climate handlers that mostly switch something on or off: recirculation, sync,
 * automatic, defrost, power and the rear controls. handleEvent checks the event id, and in most
 * handlers the type too, then sends a 1 that stands for the press and not for the wanted state.
 * Nothing is changed on screen there; the new state arrives through the indication pools, and
 * updateDisp turns those into button states or images. False means the event was not this
 * handler's.
 */
#include "app/log.h"
#include "plix/binding/pools/pools_group4.h"
#include "plix/screen/rhmi_api.h"
#include "screens/climate/hvac_feature_controller.h"
#include "screens/climate/hvac_handlers.h"
#include "services/vehicle_images.h"

namespace vz::csm {

namespace {

using Set16 = std::map<std::uint16_t, std::uint16_t>;

// The recirculation button's widget and images, by front zone count.
struct RecirculationImages {
    // The two layouts name the button's widget differently, so widget and images have to be chosen
    // together.
    const char* widget;
    const char* selected;
    const char* normal;
    const char* pressed;
};

constexpr RecirculationImages kDualZoneRecirculation{
    "img_recirculate_normal", "11/btn_icn_recirculated_air_crossover_selected.png",
    "11/btn_icn_recirculated_air_crossover_normal.png", "11/btn_icn_recirculated_air_crossover_pressed.png"};
constexpr RecirculationImages kSingleZoneRecirculation{
    "img_circulate_suv_normal", "11/btn_bottom_hvac_crossover_recirculated_w_selected.png",
    "11/btn_bottom_hvac_crossover_recirculated_w_normal.png",
    "11/btn_bottom_hvac_crossover_recirculated_w_pressed.png"};

}  // namespace

bool HvacScreenBase::HvacRecirculation::handleEvent(int eventId) {
    plix::Logger("HvacRecirculation").log("handleEvent: ", eventId);
    if (type != hvac_type::Recirculation || eventId != 9405) return false;
    requestHandler.sendRequest(Set16{{1701, 1}});
    return true;
}

void HvacScreenBase::HvacRecirculation::updateDisp() {
    if (type != hvac_type::Recirculation) return;
    const int setting = IndRecircStng.value();
    plix::Logger("HvacRecirculation").log("HVAC_FRONT_RECIRCULATION_SETTING_INDICATION", setting);
    // The zone count is asked for on every update rather than stored, so the images follow what
    // the feature controller reports at that moment.
    const RecirculationImages& images =
        GetHvacFeatureController().isDualFrontZone() ? kDualZoneRecirculation : kSingleZoneRecirculation;
    // Both strings are named variables because setImageURL gets a bare pointer into them, which
    // must stay valid during the call.
    const std::string normal = GetVehicleTypeImage(setting == 2 ? images.selected : images.normal);
    const std::string focus = GetVehicleTypeImage(images.pressed);
    plix::RhmiApi* api = GetRhmiApi();
    // Only this image, in slot 0, depends on the setting: 2 gives the selected picture. Slot 1
    // gets the pressed picture in either case.
    api->inspectResult(api->setImageURL(images.widget, normal.c_str(), 0, 0), "setImageURL",
                       "updateDisp NormalURL failed");
    api->inspectResult(api->setImageURL(images.widget, focus.c_str(), 1, 0), "setImageURL",
                       "updateDisp FocusURL failed");
}

bool HvacScreenBase::HvacSync::handleEvent(int eventId) {
    plix::Logger("HvacSync").log("handleEvent: ", eventId);
    if (type != hvac_type::Sync || eventId != 9411) return false;
    // The value is written as a std::uint8_t on purpose: the type picks the single-value form of
    // sendRequest, which is given no signal id here, unlike the sets sent elsewhere.
    requestHandler.sendRequest(std::uint8_t{1});
    return true;
}

void HvacScreenBase::HvacSync::updateDisp() {
    plix::Logger("HvacSync").log("updateDisp");
    if (type == hvac_type::Sync) HvacSyncState.set(IndSYNC_All.value() ? onState : offState);
    // Stands outside the type check, so it runs on every update of this handler, after the sync
    // button's own state is written.
    SyncRightFrontTemperature();
}

bool HvacScreenBase::HvacAuto::handleEvent(int eventId) {
    plix::Logger("HvacAuto").log("handleEvent:", eventId);
    if (type != hvac_type::Auto || eventId != 21321) return false;
    requestHandler.sendRequest(Set16{{1684, 1}});
    return true;
}

void HvacScreenBase::HvacAuto::updateDisp() {
    if (type != hvac_type::Auto) return;
    // The button lights only while blower and air direction are both automatic. A fan level chosen
    // by hand moves the blower setting from 1 to 2 in HvacSimulation, and the light goes out on
    // the next update.
    HvacAutoState.set(IndBlwStngStFrt.value() == 1 && IndAirDstFL.value() == 1 ? 1 : 0);
}

// One class serves both defrost buttons, so the type and the event id must match as a pair: a
// front object ignores 21324. The front request is a set with signal 1691, the rear one a single
// value.
bool HvacScreenBase::HvacDefrost::handleEvent(int eventId) {
    plix::Logger("HvacDefrost").log("handleEvent : event_id", eventId);
    if (type == hvac_type::FrontDefrost && eventId == 21323) {
        requestHandler.sendRequest(Set16{{1691, 1}});
        return true;
    }
    if (type == hvac_type::RearDefrost && eventId == 21324) {
        requestHandler.sendRequest(std::uint8_t{1});
        return true;
    }
    return false;
}

void HvacScreenBase::HvacDefrost::updateDisp() {
    plix::Logger("HvacDefrost").log("updateDisp");
    // Front defrost is read from the air direction, where 9 stands for it. Choosing another
    // direction therefore also puts this button out.
    if (type == hvac_type::FrontDefrost) HvacFrontDefrostState.set(IndAirDstFL.value() == 9 ? 1 : 0);
    if (type == hvac_type::RearDefrost) HvacRearDefrostState.set(IndRrWndDfgStng.value() == 1 ? 1 : 0);
}

bool HvacScreenBase::HvacPower::handleEvent(int eventId) {
    plix::Logger("HvacPower").log("handleEvent: ", eventId);
    if (type != hvac_type::Power || eventId != 21320) return false;
    requestHandler.sendRequest(Set16{{1685, 1}});
    return true;
}

void HvacScreenBase::HvacPower::updateDisp() {
    if (type != hvac_type::Power) return;
    // Read once, so that the log and the button state agree.
    const bool on = IndFrtHVAC_On.value();
    plix::Logger("HvacPower").log("updateDisp: Power state:", on);
    HvacPowerState.set(on ? 1 : 0);
}

bool HvacScreenBase::HvacRearControls::handleEvent(int eventId) {
    if (eventId != 21311) return false;
    // This press is handed to the Android side under its own event id; no climate signal is
    // requested.
    SendHvacRequestToAndroid(eventId);
    return true;
}

void HvacScreenBase::HvacRearControls::updateDisp() {
    // Replaces the starting value true that the HvacSimulation constructor writes, so the rear
    // controls stay visible only with a single rear zone.
    HvacRearControlsVisible.set(GetHvacFeatureController().isSingleRearZone());
}

}  // namespace vz::csm

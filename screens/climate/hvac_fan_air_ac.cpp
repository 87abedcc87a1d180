/*
 * Implements the fan, air direction and air conditioning handlers, each of which works in two
 * separate directions. handleEvent turns a tap into a signal request, computed from the value the
 * vehicle currently reports, and returns whether it took the event. updateDisp turns the reported
 * values into the display items that the climate widgets follow. A request does not touch the
 * display items itself, so the screen changes only when updateDisp runs on new reported values.
 * The handler's type decides which of its branches apply.
 */
#include <algorithm>

#include "app/log.h"
#include "plix/binding/pools/pools_group4.h"
#include "plix/screen/rhmi_api.h"
#include "screens/climate/hvac_feature_controller.h"
#include "screens/climate/hvac_handlers.h"
#include "text/text_front_end.h"

namespace vz::csm {

namespace {

using Set16 = std::map<std::uint16_t, std::uint16_t>;

// The highest front fan level the screens request (the signal allows 15).
constexpr int kTopFanLevel = 8;

}  // namespace

// ---- Front and rear fan -------------------------------------------------

bool HvacScreenBase::HvacFanSpeedControl::handleEvent(int eventId) {
    const plix::Logger log("HvacFanSpeedControl");
    log.log("handleEvent: ", eventId);
    if (type != hvac_type::FrontFan) return false;
    log.log("handleFrontFanSpeedEvent: ", eventId);
    // The step starts from the reported level, not from the last one requested, so two quick taps
    // ask for the same level if the report has not moved between them.
    const int current = IndBlwStngLvlFrt.value();
    int level = 0;
    if (eventId == 9401) {
        // The floor at 0 also keeps a negative number out of the unsigned cast in
        // requestFrontFanSpeed.
        level = std::max(current - 1, 0);
    } else if (eventId == 9402) {
        // "Up" never requests more than the top level: at the top level, and
        // above it (a level the vehicle set itself), it asks for the top level.
        level = std::min(current + 1, kTopFanLevel);
    } else {
        return false;
    }
    requestFrontFanSpeed(level);
    return true;
}

void HvacScreenBase::HvacFanSpeedControl::requestFrontFanSpeed(int level) {
    plix::Logger("HvacFanSpeedControl").log("requestFrontFanSpeed:", level);
    // Both signals travel in one request, the level under 1679 together with a 1 under 1680.
    requestHandler.sendRequest(Set16{{1679, static_cast<std::uint16_t>(level)}, {1680, 1}});
}

void HvacScreenBase::HvacFanSpeedControl::updateDisp() {
    plix::Logger("HvacFanSpeedControl").log("updateDisp");
    updateFrontFanSpeed();
    if (type != hvac_type::RearFan) return;
    const int rear = IndBlwStngStRr.value();
    // States 0 and 2 both show 0, state 1 shows 1, and for other states the item keeps what it
    // had.
    if (rear == 0 || rear == 2) {
        HvacRearFanLevelState.set(0);
    } else if (rear == 1) {
        HvacRearFanLevelState.set(1);
    }
}

void HvacScreenBase::HvacFanSpeedControl::updateFrontFanSpeed() {
    HvacSingleZoneFanVisible.set(true);
    if (type != hvac_type::FrontFan) return;
    switch (static_cast<int>(IndBlwStngStFrt.value())) {
        case 0:
            HvacFrontFanLevelState.set(0);
            break;
        case 1:
            HvacSingleZoneFanVisible.set(false);
            // State 9 lies just above kTopFanLevel, so it cannot be confused with a manual level
            // from 0 to 8.
            HvacFrontFanLevelState.set(9);
            break;
        case 2: {
            const int level = IndBlwStngLvlFrt.value();
            // A level outside 0 to 8 is shown as 0; a reported 12, for example, selects state 0.
            HvacFrontFanLevelState.set(level >= 0 && level <= kTopFanLevel ? level : 0);
            HvacFrontFanLevelNumber.set(HvacFrontFanLevelState.value());
            // The level the rotation was last shown for; the first manual
            // visit of the process takes its level and plays nothing.
            static int lastFrontFanLevel = level;
            // Level 0 neither plays the rotation nor is remembered: going from 3 to 0 and back to
            // 3 plays nothing, while 3 to 4 plays once. The static is shared by all handlers, so a
            // second screen does not replay a level already shown.
            if (level >= 1 && level <= kTopFanLevel && level != lastFrontFanLevel) {
                if (IsFanLevelAnimationDisplay()) {
                    plix::RhmiApi* api = GetRhmiApi();
                    api->inspectResult(api->animateBehaviourState("img_fan_level_rotation", 2, 0, 90, 10, 25),
                                       "setBehaviourState", "Failed");
                }
                // Recorded on displays without the animation too, so the memory follows the level
                // and not what was played.
                lastFrontFanLevel = level;
            }
            break;
        }
        default:
            break;
    }
    // Reached from every fan state, including those the switch does not know.
    UpdateHvacAutoIndicators();
}

// ---- Air direction ------------------------------------------------------

HvacScreenBase::HvacAirDirection::HvacAirDirection(HvacType type)
    : HvacHandler(type),
      displayStates{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}},
      ventToggle{{0, 4}, {1, 4}, {2, 3}, {3, 2}, {4, 0}, {5, 6}, {6, 5}, {7, 8}, {8, 7}, {9, 4}},
      floorToggle{{0, 2}, {1, 2}, {2, 0}, {3, 4}, {4, 3}, {5, 8}, {6, 7}, {7, 6}, {8, 5}, {9, 2}},
      windshieldToggle{{0, 6}, {1, 6}, {2, 7}, {3, 8}, {4, 5}, {5, 4}, {6, 0}, {7, 2}, {8, 3}, {9, 6}} {}

bool HvacScreenBase::HvacAirDirection::handleEvent(int eventId) {
    plix::Logger("HvacAirDirection").log("handleEvent ", eventId);
    return handleFrontAirDirectionEvent(eventId);
}

bool HvacScreenBase::HvacAirDirection::handleFrontAirDirectionEvent(int eventId) {
    const plix::Logger log("HvacAirDirection");
    log.log("handleFrontAirDirectionEvent ", eventId);
    // Events for a handler of another type are refused, so that the caller can see they were not
    // taken.
    if (type != hvac_type::AirDirection) return false;
    const int current = IndAirDstFL.value();
    log.log("handleFrontAirDirectionEvent EVT:", eventId);
    log.log("AirDirectionCurrentVal", current);
    switch (eventId) {
        case 21271:
            // Each toggle map gives the next value for the current one, and a second press undoes
            // the first: with the windshield map 4 becomes 5 and 5 becomes 4. Values 1 and 9 are
            // treated like 0, so from each of them this button asks for 6.
            return request(windshieldToggle, current);
        case 21272:
            return request(ventToggle, current);
        case 21273:
            return request(floorToggle, current);
        default:
            return false;
    }
}

bool HvacScreenBase::HvacAirDirection::request(const std::map<int, int>& toggle, int current) {
    const auto found = toggle.find(current);
    // A reported value without an entry, such as 10, sends nothing and the event counts as not
    // taken.
    if (found == toggle.end()) return false;
    plix::Logger("HvacAirDirection").log("request: expected_val", found->second);
    requestHandler.sendRequest(Set16{{1695, static_cast<std::uint16_t>(found->second)}});
    return true;
}

int HvacScreenBase::HvacAirDirection::displayState(int value) const {
    const auto found = displayStates.find(value);
    // Values outside 0 to 8 fall back to the state for 0, so the map must keep its entry for 0 or
    // at() would throw.
    return found != displayStates.end() ? found->second : displayStates.at(0);
}

void HvacScreenBase::HvacAirDirection::updateDisp() {
    plix::Logger("HvacAirDirection").log("updateDisp");
    if (type != hvac_type::AirDirection) return;
    const int current = IndAirDstFL.value();
    // Hidden first and shown again only for value 1, so that leaving that value removes the label.
    HvacAirflowAutoVisible.set(false);
    HvacAirDirectionState.set(displayState(current));
    if (current == 1) {
        HvacAirflowAutoVisible.set(true);
        // With a single front zone the label becomes visible but its text is not set here.
        if (!GetHvacFeatureController().isSingleFrontZone()) HvacAirflowAutoText.set(GetCatalogueText(3142));
    }
    UpdateHvacAutoIndicators();
}

// ---- Air conditioning ---------------------------------------------------

bool HvacScreenBase::HVACAirCondition::handleEvent(int eventId) {
    const plix::Logger log("HVACAirCondition");
    log.log("handleEvent: ", eventId);
    if (type != hvac_type::AirCondition || eventId != 9410) return false;
    if (GetHvacFeatureController().getAcCompressorType() != 0) {
        // A reported 1 asks for 2; every other value, 0 included, asks for 1.
        const std::uint16_t value = IndCompStng.value() == 1 ? 2 : 1;
        log.log("handleEvent: Req AC Only:", value);
        requestHandler.sendRequest(Set16{{1682, value}, {1683, 1}});
    } else {
        log.log("handleEvent: Req AC_Heat");
        // This request carries no target value, only a 1 under 1780, so the current setting is not
        // read for it.
        requestHandler.sendRequest(Set16{{1780, 1}});
    }
    return true;
}

void HvacScreenBase::HVACAirCondition::updateDisp() {
    const plix::Logger log("HVACAirCondition");
    log.log("updateDisp");
    if (type != hvac_type::AirCondition) return;
    log.log("updateDisp: AC Only", IndCompStng.value());
    log.log("updateDisp: AC Heat", IndHtgACSet.value());
    const HvacFeatureController& features = GetHvacFeatureController();
    // The compressor type is tested first and wins over the combined button. If both calibrations
    // are 0, neither branch runs and the button items keep their values.
    if (features.getAcCompressorType() != 0) {
        HvacAcOnlyButtonVisible.set(true);
        HvacAcHeatButtonVisible.set(false);
        // Only a reported 2 gives state 2; a 1 is drawn like any other value, as state 0.
        HvacAcButtonState.set(IndCompStng.value() == 2 ? 2 : 0);
    } else if (features.getCombinedAcAndHeatButton() != 0) {
        HvacAcOnlyButtonVisible.set(false);
        HvacAcHeatButtonVisible.set(true);
        // Text and state are set together in each case, so the label cannot disagree with the
        // picture. Unknown values share the default with state 0.
        switch (static_cast<int>(IndHtgACSet.value())) {
            case 1:
                HvacAcHeatText.set(GetCatalogueText(3190));
                HvacAcButtonState.set(1);
                break;
            case 2:
                HvacAcHeatText.set(GetCatalogueText(3150));
                HvacAcButtonState.set(2);
                break;
            default:
                HvacAcHeatText.set(GetCatalogueText(3151));
                HvacAcButtonState.set(0);
                break;
        }
    }
}

}  // namespace vz::csm

/*
 * Handles the temperature buttons and shows the temperatures. A press is looked up by event id,
 * turned into a new level or a step, and sent by the request method of its side; updateDisp later
 * reads the indications and writes the text or indicator pools. The left side has two forms,
 * chosen on each call by isTempResInPercent: a manual system works in percent steps and shows an
 * indicator, any other works in levels and shows text. The outside temperature is formatted here
 * too and shown by HvacTempRear.
 */
#include <cmath>

#include "app/log.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group4.h"
#include "screens/climate/hvac_feature_controller.h"
#include "screens/climate/hvac_handlers.h"
#include "text/text_front_end.h"

namespace vz::csm {

namespace {

const plix::Logger& TemperatureLog() {
    static const plix::Logger logger("HvacTemperature");
    return logger;
}

// The range of the temperature level request signals.
constexpr int kLevelMin = 0;
constexpr int kLevelMax = 127;

// Checked before the casts to 16 bits below: without it a level of -1 would go out as 65535.
bool InSignalRange(int level) { return level >= kLevelMin && level <= kLevelMax; }

}  // namespace

// The two bytes are the degree sign in UTF-8. No unit letter follows, so 72 reads the same in
// either unit.
std::string DegreesText(int level) { return std::to_string(level) + "\xC2\xB0"; }

// States 1 and 4 show the number, and 0 shows dashes. States 2 and 3 show a catalogue text in
// place of the level; they are also the states in which the decrease and the increase methods
// refuse to go further.
std::string TemperatureText(int state, int level) {
    switch (state) {
        case 0:
            return "--";
        case 1:
        case 4:
            return DegreesText(level);
        case 2:
            return GetCatalogueText(3219);
        case 3:
            return GetCatalogueText(3218);
        default:
            return std::string();
    }
}

std::string OutsideTemperatureText() {
    const float celsius = OATP_OtsAirTmpCrValAuth.value();
    // Celsius is rounded up and Fahrenheit is cut towards zero after conversion: 10.5 shows as 11
    // or, from 50.9, as 50.
    const int shown = VCU_Internal_DispMeasSysExtnd.value() != 0 ? static_cast<int>(std::ceil(celsius))
                                                                 : static_cast<int>(celsius * 1.8f + 32.0f);
    return DegreesText(shown);
}

// Each band leaves one percent of play around a step of the manual system and maps it to its place
// in the list, so 45, 46 and 47 all give indicator state 8. The bands must not overlap, as the
// first match is used.
HvacScreenBase::HvacTemperature::HvacTemperature(HvacType type)
    : HvacHandler(type),
      eventCallbacks{{9406, &HvacTemperature::decreaseLeft},
                     {9407, &HvacTemperature::increaseLeft},
                     {9409, &HvacTemperature::decreaseRight},
                     {9408, &HvacTemperature::increaseRight}},
      percentBands{{{0, 2}, 0},    {{4, 6}, 1},    {{10, 12}, 2},  {{16, 18}, 3},  {{22, 24}, 4},  {{28, 30}, 5},
                   {{34, 36}, 6},  {{40, 42}, 7},  {{45, 47}, 8},  {{51, 53}, 9},  {{57, 59}, 10}, {{63, 65}, 11},
                   {{69, 71}, 12}, {{75, 77}, 13}, {{81, 83}, 14}, {{86, 88}, 15}, {{92, 94}, 16}, {{99, 100}, 17}} {}

// True means that the event is in the table, not that a request went out: the method called may
// still return early for its type or at the end of the range.
bool HvacScreenBase::HvacTemperature::handleEvent(int eventId) {
    TemperatureLog().log("handleEvent : event_id", eventId);
    const auto found = eventCallbacks.find(eventId);
    if (found == eventCallbacks.end()) return false;
    (this->*found->second)();
    return true;
}

bool HvacScreenBase::HvacTemperature::isTempResInPercent() const {
    const std::int32_t manual = GetHvacFeatureController().getTrueManualHvacSystem();
    TemperatureLog().log("isTempResInPercent: manual_hvac_val", manual);
    return manual == 1;
}

void HvacScreenBase::HvacTemperature::decreaseLeft() {
    if (type != hvac_type::LeftTemperature || IndTmpStngStFL.value() == 2) return;
    // In percent the request carries only the signed step; otherwise it carries the level wanted.
    // With a step of 1 at level 72, that is -1 or 71.
    requestLeftTemperature(isTempResInPercent() ? -step : IndTmpStngLvlFL.value() - step);
}

void HvacScreenBase::HvacTemperature::increaseLeft() {
    if (type != hvac_type::LeftTemperature || IndTmpStngStFL.value() == 3) return;
    requestLeftTemperature(isTempResInPercent() ? step : IndTmpStngLvlFL.value() + step);
}

void HvacScreenBase::HvacTemperature::decreaseRight() {
    if (type != hvac_type::RightTemperature || IndTmpStngStFR.value() == 2) return;
    // The right side has no percent form: it always asks for a full level, one away from the
    // present one.
    requestRightTemperature(IndTmpStngLvlFR.value() - 1);
}

void HvacScreenBase::HvacTemperature::increaseRight() {
    if (type != hvac_type::RightTemperature || IndTmpStngStFR.value() == 3) return;
    requestRightTemperature(IndTmpStngLvlFR.value() + 1);
}

void HvacScreenBase::HvacTemperature::requestLeftTemperature(int value) {
    if (type != hvac_type::LeftTemperature) return;
    // The range check comes after this branch because a percent request is a step and may be
    // negative.
    if (isTempResInPercent()) {
        requestHandler.sendRequest(std::map<std::uint16_t, std::int32_t>{{1704, value}});
        return;
    }
    // A level outside the signal's range is never requested.
    if (!InSignalRange(value)) return;
    requestHandler.sendRequest(
        std::map<std::uint16_t, std::uint16_t>{{1702, static_cast<std::uint16_t>(value)}, {1703, 1}});
}

void HvacScreenBase::HvacTemperature::requestRightTemperature(int value) {
    // At level 127 an increase asks for 128, which is dropped here without a request.
    if (type != hvac_type::RightTemperature || !InSignalRange(value)) return;
    requestHandler.sendRequest(
        std::map<std::uint16_t, std::uint16_t>{{1705, static_cast<std::uint16_t>(value)}, {1706, 1}});
}

void HvacScreenBase::HvacTemperature::updateDisp() {
    TemperatureLog().log("updateDisp");
    updateFrontLeftTemp();
    if (type == hvac_type::RightTemperature)
        HvacRightTempText.set(TemperatureText(IndTmpStngStFR.value(), IndTmpStngLvlFR.value()));
    if (type == hvac_type::RearTemperature)
        HvacRearTempText.set(TemperatureText(IndTmpStngStRL.value(), IndTmpStngLvlRL.value()));
    // Runs for every handler type, after the object's own pool has been written.
    SyncRightFrontTemperature();
}

void HvacScreenBase::HvacTemperature::updateFrontLeftTemp() {
    if (type != hvac_type::LeftTemperature) return;
    const int level = IndTmpStngLvlFL.value();
    TemperatureLog().log("updateFrontLeftTemp: left_temp_level", level);
    if (isTempResInPercent()) {
        // A level between two bands, such as 8, matches none and shows state 0.
        int state = 0;
        for (const auto& [band, bandState] : percentBands) {
            if (band.first <= level && level <= band.second) {
                state = bandState;
                break;
            }
        }
        HvacLeftTempIndicatorState.set(state);
        return;
    }
    TemperatureLog().log("updateFrontLeftTemp: left_temperature_state", IndTmpStngStFL.value());
    HvacLeftTempText.set(TemperatureText(IndTmpStngStFL.value(), level));
}

// Takes no events; this handler only displays.
bool HvacScreenBase::HvacTempRear::handleEvent(int) { return false; }

void HvacScreenBase::HvacTempRear::updateDisp() {
    const plix::Logger log("HvacTempRear");
    log.log("updateDisp");
    const std::string text = OutsideTemperatureText();
    HvacOutsideTempText.set(text);
    log.log("current_temperature_value", text);
}

}  // namespace vz::csm

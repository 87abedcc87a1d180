/*
 * Answers climate requests by writing the indication pools. The sendSimulationResponse forms
 * differ in value width and all end in respond, which looks the signal id up in an unsigned and a
 * signed table and calls the function found. Many signals stand for a button press: their
 * functions ignore the value and move the pool on from what it holds now. The tables are fixed at
 * construction, which also writes the starting indications.
 */
#include "screens/climate/hvac_simulation.h"

#include <algorithm>
#include <iterator>

#include "app/log.h"
#include "screens/climate/hvac_types.h"
#include "plix/binding/pools/pools_group4.h"

namespace vz::csm {

namespace {

namespace vdata = vz::inc::vdata;

const plix::Logger& Log() {
    static const plix::Logger logger("HvacSimulation");
    return logger;
}

// Lets one call write a plain number to pools of different value types. The decay strips any
// reference or const from what value() returns, so that the cast names the bare type.
template <typename Pool>
void SetEnum(Pool& pool, int value) {
    using Value = std::decay_t<decltype(pool.value())>;
    pool.set(static_cast<Value>(value));
}

// Request level 1 to 4 → indication 0 to 3; any other level changes nothing.
template <auto& Indication>
void RespondSeatLevel(HvacSimulation&, std::uint16_t v) {
    if (v >= 1 && v <= 4) SetEnum(Indication, v - 1);
}

// A fan level chosen by hand takes the front blower out of automatic, as
// the climate system does: the bar shows the level, not "auto".
void RespondBlowerLevel(HvacSimulation&, std::uint16_t v) {
    IndBlwStngLvlFrt.set(v);
    SetEnum(IndBlwStngStFrt, 2);
}

// Any value but 2 goes to 2, so after the first press the pool just alternates between 2 and 1.
void RespondCompressor(HvacSimulation&, std::uint16_t) { SetEnum(IndCompStng, IndCompStng.value() == 2 ? 1 : 2); }

void RespondFrontAuto(HvacSimulation&, std::uint16_t) {
    // Automatic counts as on only when blower and air direction are both 1, the same test
    // HvacAuto::updateDisp makes. If just one of them is 1, the press puts both at 1.
    if (IndBlwStngStFrt.value() == 1 && IndAirDstFL.value() == 1) {
        SetEnum(IndBlwStngStFrt, 2);
        SetEnum(IndAirDstFL, 9);
    } else {
        SetEnum(IndBlwStngStFrt, 1);
        SetEnum(IndAirDstFL, 1);
    }
}

void RespondFrontPower(HvacSimulation&, std::uint16_t) { IndFrtHVAC_On.set(!IndFrtHVAC_On.value()); }

void RespondMaxDefrost(HvacSimulation&, std::uint16_t) { SetEnum(IndAirDstFL, IndAirDstFL.value() == 9 ? 0 : 9); }

void RespondAirDistribution(HvacSimulation&, std::uint16_t v) {
    // A 9 is not taken from a request here; that value is written by RespondMaxDefrost and
    // RespondFrontAuto.
    if (v >= 1 && v <= 8) SetEnum(IndAirDstFL, v);
}

void RespondRecirculation(HvacSimulation&, std::uint16_t) {
    SetEnum(IndRecircStng, IndRecircStng.value() == 2 ? 0 : 2);
}

void RespondLeftLevel(HvacSimulation&, std::uint16_t v) {
    // The new level goes in first, so that it is already in the pool when
    // SyncRightFrontTemperature runs.
    IndTmpStngLvlFL.set(v);
    SyncRightFrontTemperature();
}

// One percent step warmer for 1, cooler for any other value; a level that is
// not one of the steps stays. Written even when unchanged.
void RespondLeftStep(HvacSimulation&, std::int32_t v) {
    const int current = IndTmpStngLvlFL.value();
    const auto* begin = std::begin(HvacSimulation::kPercentSteps);
    const auto* end = std::end(HvacSimulation::kPercentSteps);
    const auto* found = std::find(begin, end, current);
    int result = current;
    if (found != end) {
        // From 46, a 1 gives 52 and a -1 gives 41. At 100 a warmer step and at 0 a cooler one keep
        // the level, which also keeps the pointer inside the array.
        if (v == 1) {
            if (found + 1 != end) result = *(found + 1);
        } else if (found != begin) {
            result = *(found - 1);
        }
    }
    IndTmpStngLvlFL.set(result);
    SyncRightFrontTemperature();
}

void RespondRightLevel(HvacSimulation&, std::uint16_t v) {
    IndTmpStngLvlFR.set(v);
    // Choosing a right level by hand ends sync. The flag is cleared before
    // SyncRightFrontTemperature is called, and without sync nothing more is needed.
    if (IndSYNC_All.value()) {
        IndSYNC_All.set(false);
        SyncRightFrontTemperature();
    }
}

void RespondHeatAc(HvacSimulation&, std::uint16_t) {
    // Each press moves one place round the cycle 1, 2, 0; any other value enters it at 1.
    const int current = IndHtgACSet.value();
    SetEnum(IndHtgACSet, current == 1 ? 2 : current == 2 ? 0 : 1);
}

void RespondRearDefrost(HvacSimulation&, std::uint16_t) {
    SetEnum(IndRrWndDfgStng, IndRrWndDfgStng.value() == 1 ? 0 : 1);
}

void RespondSync(HvacSimulation&, std::uint16_t) {
    IndSYNC_All.set(!IndSYNC_All.value());
    SyncRightFrontTemperature();
}

}  // namespace

HvacSimulation& HvacSimulation::instance() {
    static HvacSimulation responder;
    return responder;
}

// A signal without an entry, such as 1703 or 1706 which accompany the temperature levels, is
// logged and changes nothing. A new request signal needs an entry here before any pool reacts to
// it.
HvacSimulation::HvacSimulation()
    : mSignedResponseMap{{1704, &RespondLeftStep}},
      mResponseMap{
          {1679, &RespondBlowerLevel},
          {1682, &RespondCompressor},
          {1684, &RespondFrontAuto},
          {1685, &RespondFrontPower},
          {1691, &RespondMaxDefrost},
          {1695, &RespondAirDistribution},
          {1701, &RespondRecirculation},
          {1702, &RespondLeftLevel},
          {1705, &RespondRightLevel},
          {1780, &RespondHeatAc},
          {1783, &RespondRearDefrost},
          {1786, &RespondSync},
          {4165, &RespondSeatLevel<StHtdBkLvlLFSet>},
          {4169, &RespondSeatLevel<StHtdBkLvlRFSet>},
          {4173, &RespondSeatLevel<StHtdCushLvlLFSet>},
          {4177, &RespondSeatLevel<StHtdCushLvlRFSet>},
          {4301, &RespondSeatLevel<StVntdCoolBkLvlLFSet>},
          {4305, &RespondSeatLevel<StVntdCoolBkLvlRFSet>},
          {4309, &RespondSeatLevel<StVntdCoolCushLvlLFSet>},
          {4313, &RespondSeatLevel<StVntdCoolCushLvlRFSet>},
      } {
    // These values make the screens usable before any request: 1 is what HvacSeat::updateDisp
    // needs to treat the seats as available, 2 leaves the blower out of automatic, and 4 makes
    // TemperatureText show the level as a number.
    SetEnum(VirtCtlHtdVntStSwFrtAval, 1);
    SetEnum(IndBlwStngStFrt, 2);
    SetEnum(IndTmpStngStFL, 4);
    SetEnum(IndTmpStngStFR, 4);
    HvacRearControlsVisible.set(true);
}

HvacSimulation::~HvacSimulation() = default;

void HvacSimulation::respond(std::int16_t signalId, long long logged, std::uint16_t value, std::int32_t signedValue) {
    Log().log("sendSimulationResponse:", signalId, logged);
    const auto unsignedEntry = mResponseMap.find(signalId);
    // Both tables are tried for every entry. No id is in both, so an entry is answered at most
    // once.
    if (unsignedEntry != mResponseMap.end()) unsignedEntry->second(*this, value);
    const auto signedEntry = mSignedResponseMap.find(signalId);
    if (signedEntry != mSignedResponseMap.end()) signedEntry->second(*this, signedValue);
}

void HvacSimulation::sendSimulationResponse(const std::map<std::uint16_t, std::uint8_t>& request) {
    Log().log("sendSimulationResponse");
    for (const auto& [id, value] : request) respond(static_cast<std::int16_t>(id), value, value, value);
}

void HvacSimulation::sendSimulationResponse(const std::map<std::uint16_t, std::uint16_t>& request) {
    Log().log("sendSimulationResponse");
    for (const auto& [id, value] : request) respond(static_cast<std::int16_t>(id), value, value, value);
}

void HvacSimulation::sendSimulationResponse(const std::map<std::uint16_t, std::int32_t>& request) {
    Log().log("sendSimulationResponse");
    // Both forms of the value are handed on. A -1 for signal 1704 turns into 65535 in the unsigned
    // copy, but 1704 is only in the signed table, so RespondLeftStep gets the -1.
    for (const auto& [id, value] : request)
        respond(static_cast<std::int16_t>(id), value, static_cast<std::uint16_t>(value), value);
}

}  // namespace vz::csm

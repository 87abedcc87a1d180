/*
 * Sends one climate function's requests to the vehicle and mirrors them to the desktop responder.
 * The constructor looks the type up in two tables, and each send then checks the one id it needs.
 * Eleven types write a signal set, Sync and RearDefrost write a single signal, and no type is in
 * both tables, so a request through the other overload is logged and dropped.
 */
#include "screens/climate/hvac_request_handler.h"

#include "app/log.h"
#include "screens/climate/hvac_simulation.h"
#include "screens/virtual_controls/common/vdata_helper.h"
#include "vehicle/link/signal_set_writer.h"

namespace vz::csm {

namespace {

const plix::Logger& Log() {
    static const plix::Logger logger("HvacRequestHandler");
    return logger;
}

// The signed set requests are held this long.
constexpr std::uint32_t kSignedRequestTimeOutMs = 250;

// Absence is a normal result: a type in neither table, such as the rear fan, yields an empty id
// and a handler that can show but not request.
std::optional<std::uint16_t> Lookup(const std::map<HvacType, std::uint16_t>& table, HvacType type) {
    const auto found = table.find(type);
    if (found == table.end()) return std::nullopt;
    return found->second;
}

}  // namespace

const std::map<HvacType, std::uint16_t>& HvacRequestSignalSets() {
    using namespace hvac_type;
    static const std::map<HvacType, std::uint16_t> table{
        {LeftTemperature, 9}, {RightTemperature, 9}, {LeftSeat, 49},     {RightSeat, 51},
        {FrontFan, 8},        {Power, 8},            {FrontDefrost, 8},  {Recirculation, 9},
        {Auto, 8},            {AirDirection, 9},     {AirCondition, 8},
    };
    return table;
}

const std::map<HvacType, std::uint16_t>& HvacRequestSignals() {
    static const std::map<HvacType, std::uint16_t> table{{hvac_type::Sync, 1786}, {hvac_type::RearDefrost, 1783}};
    return table;
}

HvacRequestHandler::HvacRequestHandler(HvacType type)
    : mSignalSetId(Lookup(HvacRequestSignalSets(), type)), mSignalId(Lookup(HvacRequestSignals(), type)) {}

void HvacRequestHandler::sendRequest(std::uint8_t value) const {
    if (!mSignalId) {
        Log().log("sendRequest: Signal not available");
        return;
    }
    VDataHelper::getInstance().sendSignalByte(*mSignalId, value);
    HvacSimulation::instance().sendSimulationResponse(std::map<std::uint16_t, std::uint8_t>{{*mSignalId, value}});
}

void HvacRequestHandler::sendRequest(const std::map<std::uint16_t, std::uint16_t>& values) const {
    if (!mSignalSetId) {
        Log().log("sendRequest: SignalSet not available");
        return;
    }
    HvacSimulation::instance().sendSimulationResponse(values);
    sendRequest(VDataHelper::getInstance(), *mSignalSetId, values);
}

void HvacRequestHandler::sendRequest(const std::map<std::uint16_t, std::int32_t>& values) const {
    if (!mSignalSetId) {
        Log().log("sendRequest: SignalSet not available");
        return;
    }
    HvacSimulation::instance().sendSimulationResponse(values);
    VDataHelper::getInstance().sendSignalSetMap(*mSignalSetId, values, kSignedRequestTimeOutMs);
}

// The leading :: picks the global class of the same name; without it the name would resolve to
// this class and the call would recurse without end. The map is taken by value so that it can be
// moved on.
void HvacRequestHandler::sendRequest(VDataHelper& service, std::uint16_t setId,
                                     std::map<std::uint16_t, std::uint16_t> values) {
    ::HvacRequestHandler::sendRequest(service, setId, std::move(values));
}

}  // namespace vz::csm

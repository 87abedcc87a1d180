/*
 * Sends a signal set as one record, built from the catalogue's list of transmitted signals and
 * filled from the caller's map of signal id to value. The WriteSignalSet overloads share one
 * template, which looks up the set, builds and logs its elements and hands the record to
 * send_signal_set. HvacRequestHandler wraps such a write in the request state of a service: the
 * pending set first, then the write, then the timers.
 */
#include "vehicle/link/signal_set_writer.h"

#include "app/log.h"
#include "vehicle/catalogue/SignalCatalogue.h"
#include "vehicle/catalogue/SignalLog.h"
#include "vehicle/catalogue/SignalSet.h"
#include "vehicle/link/vdata_client.h"

using vz::inc::vdata::signal_set_value;
using vz::inc::vdata::signal_value;

namespace {

// The set that carries the pin-to-start PIN digits: none of its values is logged.
constexpr std::uint16_t kPinSignalSet = 40;

// An id at or past the table's size gets 0 instead of a read beyond the array.
std::uint8_t MemberValueType(std::uint16_t id) {
    return id < kSignalTableSize ? SignalTableById[id].valueType : 0;
}

std::uint8_t RequestType(std::uint8_t valueType) {
    using namespace vz::inc::vdata;
    if (valueType == kValueInteger) return kValueInteger;
    if (valueType == kValueBoolean) return kValueBoolean;
    return kValueEnumerated;
}

template <typename Value>
std::uint8_t WriteSet(std::uint16_t setId, const std::map<std::uint16_t, Value>& values) {
    using namespace vz::inc::vdata;
    const plix::Logger log("Vdata");
    const auto& table = SignalSetTable();
    const auto found = table.find(setId);
    if (found == table.end()) {
        log.log("signal setId Id Not found ", setId);
        return kWriteSetFailed;
    }
    const SignalSet& set = found->second;
    if (set.transmittedSignals.empty()) {
        log.log("signal setId Id write signal size error", setId);
        return kWriteSetFailed;
    }

    signal_set_value record;
    record.set_id = setId;
    record.values.reserve(set.transmittedSignals.size());
    // The catalogue's list drives the loop, not the map: a member the caller left out still goes
    // out, marked valid, with the value a new signal_value starts with. A map id that is not a
    // member is ignored without a log line.
    for (std::uint16_t member : set.transmittedSignals) {
        const std::uint8_t valueType = MemberValueType(member);
        signal_value element;
        element.signal_id = member;
        element.value_type = RequestType(valueType);
        element.status = kStatusValid;
        const auto given = values.find(member);
        if (given != values.end()) {
            const long long number = static_cast<long long>(given->second);
            // A boolean member takes any nonzero number as true: 5 is sent as true and passed to
            // the log as 1. For the other members a bool map yields 0 or 1.
            if (element.value_type == kValueBoolean) {
                element.setBool(number != 0);
            } else {
                element.setInt32(static_cast<std::int32_t>(given->second));
            }
            if (valueType == kValueInteger || valueType == kValueBoolean || valueType == kValueEnumerated) {
                const long long logged = element.value_type == kValueBoolean ? (number != 0) : number;
                // In the PIN set the value is masked before the line is built; the signal's name
                // is still written.
                const std::string text =
                    setId == kPinSignalSet ? "***" : vz::catalogue::SignalNumberLogText(member, logged);
                log.log("get_name = ", vz::catalogue::SignalLogName(member), "Get_val = ", text);
            }
        }
        record.values.push_back(element);
    }

    if (send_signal_set(record) != kVDataOk) {
        log.log("signal setId Id sending failed", setId);
        return kWriteSetFailed;
    }
    log.log("signalset sent sucessfully", setId);
    return kWriteSetOk;
}

template <typename Value>
void SendRequest(vz::csm::ISignalSetRequestState& service, std::uint16_t setId,
                 std::map<std::uint16_t, Value> values) {
    // Recorded before the write, so no answer can arrive ahead of it.
    service.setPendingSignalSet(setId, kRequestTimeOutTicks);
    // A failure is only logged: both timer calls below run either way, and the caller gets no
    // result.
    if (WriteSignalSet(setId, values) != kWriteSetOk) {
        plix::Logger("HvacRequestHandler").log("sendRequest: Failed sending SignalSet:", setId);
    }
    service.ClearScreenTimer();
    service.startRequestTimer();
}

}  // namespace

// Map types do not convert into one another, so each value type has its own overload, and the
// template deduces Value from the map.
std::uint8_t WriteSignalSet(std::uint16_t setId, const std::map<std::uint16_t, std::int32_t>& values) {
    return WriteSet(setId, values);
}

std::uint8_t WriteSignalSet(std::uint16_t setId, const std::map<std::uint16_t, std::uint16_t>& values) {
    return WriteSet(setId, values);
}

std::uint8_t WriteSignalSet(std::uint16_t setId, const std::map<std::uint16_t, bool>& values) {
    return WriteSet(setId, values);
}

void HvacRequestHandler::sendRequest(vz::csm::ISignalSetRequestState& service, std::uint16_t setId,
                                     std::map<std::uint16_t, std::uint16_t> values) {
    SendRequest(service, setId, std::move(values));
}

void HvacRequestHandler::sendRequest(vz::csm::ISignalSetRequestState& service, std::uint16_t setId,
                                     std::map<std::uint16_t, bool> values) {
    SendRequest(service, setId, std::move(values));
}

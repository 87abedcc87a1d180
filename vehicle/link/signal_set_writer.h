#pragma once
// Writing a transmitted signal set as one request: every member of the set
// carries a value, the members that the map does not name carrying 0.

#include <cstdint>
#include <map>

namespace vz::csm {

// The part of the vehicle-request service that a signal-set request arms:
// one pending request whose "no action" (the set written again with no
// values) goes out when its time-out, counted in 20 ms ticks, has passed.
class ISignalSetRequestState {
public:
    virtual ~ISignalSetRequestState() = default;
    // Stores the set id and the time-out of the new pending request.
    virtual void setPendingSignalSet(std::uint16_t setId, std::uint32_t timeOutTicks) = 0;
    // Removes the tick callback of an earlier request that is still pending.
    virtual void ClearScreenTimer() = 0;
    // Stores the current tick count as the start tick and binds the tick callback.
    virtual void startRequestTimer() = 0;
};

}  // namespace vz::csm

constexpr std::uint8_t kWriteSetOk = 0;
constexpr std::uint8_t kWriteSetFailed = 0xFF;
constexpr std::uint32_t kRequestTimeOutTicks = 12;

// Builds the set's record from the map and hands it to send_signal_set:
// 0 when the client took it, 0xFF (with a log line) for an unknown set, a
// received set or a refusal. Map entries that are not members are ignored.
std::uint8_t WriteSignalSet(std::uint16_t setId, const std::map<std::uint16_t, std::int32_t>& values);
std::uint8_t WriteSignalSet(std::uint16_t setId, const std::map<std::uint16_t, std::uint16_t>& values);
std::uint8_t WriteSignalSet(std::uint16_t setId, const std::map<std::uint16_t, bool>& values);

class HvacRequestHandler {
public:
    // Writes the set, then replaces any pending request of the service with
    // this one: its "no action" follows 12 ticks later.
    static void sendRequest(vz::csm::ISignalSetRequestState& service, std::uint16_t setId,
                            std::map<std::uint16_t, std::uint16_t> values);
    static void sendRequest(vz::csm::ISignalSetRequestState& service, std::uint16_t setId,
                            std::map<std::uint16_t, bool> values);
};

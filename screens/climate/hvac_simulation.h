#pragma once
// The desktop stand-in for the vehicle's climate control: every climate
// request also reaches it, and it answers by writing the climate indication
// pools as the vehicle would, so the screens and handlers bound to them
// update inside the request call. Built by the first climate request and
// kept until the process ends.
//
// Threads: main thread only, like the pools it writes.

#include <cstdint>
#include <map>

#include "app/singleton.h"

namespace vz::csm {

class HvacSimulation : public plix::Singleton<HvacSimulation> {
public:
    using Response = void (*)(HvacSimulation& responder, std::uint16_t value);
    using SignedResponse = void (*)(HvacSimulation& responder, std::int32_t value);

    static HvacSimulation& instance();

    // Answers one request, entry by entry in ascending signal id order. A
    // single-signal request hands 8-bit values, a set request 16-bit ones,
    // the percent temperature step signed 32-bit ones.
    void sendSimulationResponse(const std::map<std::uint16_t, std::uint8_t>& request);
    void sendSimulationResponse(const std::map<std::uint16_t, std::uint16_t>& request);
    void sendSimulationResponse(const std::map<std::uint16_t, std::int32_t>& request);

    // The left-temperature steps of a manual system, coldest first.
    static constexpr std::uint16_t kPercentSteps[18] = {0,  5,  11, 17, 23, 29, 35, 41, 46,
                                                        52, 58, 64, 70, 76, 82, 87, 93, 100};

private:
    HvacSimulation();
    ~HvacSimulation();

    // Logs and answers one entry: the unsigned table with `value`, then the
    // signed table with `signedValue`.
    void respond(std::int16_t signalId, long long logged, std::uint16_t value, std::int32_t signedValue);

    std::map<std::int16_t, SignedResponse> mSignedResponseMap;
    std::map<std::int16_t, Response> mResponseMap;
};

}  // namespace vz::csm

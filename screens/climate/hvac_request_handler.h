#pragma once
// The request sender of one climate function: it knows the signal set and
// the single signal its function writes (either may be absent), writes the
// handler's requests through the vehicle-request service and hands each one
// to the desktop climate responder: a set request before it is written, a
// single-signal request after.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <optional>

#include "screens/climate/hvac_types.h"

namespace vz::csm {

class VDataHelper;

// HvacType → the signal set it writes, and → the single signal it writes.
const std::map<HvacType, std::uint16_t>& HvacRequestSignalSets();
const std::map<HvacType, std::uint16_t>& HvacRequestSignals();

class HvacRequestHandler {
public:
    explicit HvacRequestHandler(HvacType type);
    HvacRequestHandler(const HvacRequestHandler&) = delete;
    HvacRequestHandler& operator=(const HvacRequestHandler&) = delete;

    // The value as one byte on the single signal; its "no action" (0)
    // follows 12 ticks later.
    void sendRequest(std::uint8_t value) const;
    // The set with these members (the others 0); its "no action" follows 12
    // ticks later.
    void sendRequest(const std::map<std::uint16_t, std::uint16_t>& values) const;
    // The set with these signed members, held 250 ms.
    void sendRequest(const std::map<std::uint16_t, std::int32_t>& values) const;

    // Writes the set through the service, which sends its "no action" 12
    // ticks later; the same writer the other set requests use.
    static void sendRequest(VDataHelper& service, std::uint16_t setId, std::map<std::uint16_t, std::uint16_t> values);

    const std::optional<std::uint16_t>& signalSetId() const { return mSignalSetId; }
    const std::optional<std::uint16_t>& signalId() const { return mSignalId; }

private:
    std::optional<std::uint16_t> mSignalSetId;
    std::optional<std::uint16_t> mSignalId;
};

}  // namespace vz::csm

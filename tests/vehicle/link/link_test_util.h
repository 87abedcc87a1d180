#pragma once
// Helpers of the vehicle-data link tests: frames built from the catalogue,
// packets around them, and waiting with the Qt events of this thread served.

#include <QCoreApplication>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/ensure_application.h"
#include "support/wait_for.h"
#include "vehicle/catalogue/FrameCatalogue.h"
#include "vehicle/catalogue/PayloadBits.h"
#include "vehicle/catalogue/SignalCatalogue.h"

namespace talvo::test {

struct TestFrame {
    std::uint16_t frameId = 0;
    std::vector<std::uint8_t> payload;
};

// The network-1 frame of at most 8 bytes that carries `signalId` (itself or
// as a member of a carried set), with the
// signal's raw field set to `raw` and every other bit 0.
inline TestFrame FrameCarrying(std::uint16_t signalId, std::uint64_t raw) {
    TestFrame frame;
    for (const auto& [id, desc] : Network1FrameTable()) {
        if (desc.byteLength > 8 || id > 0xEFFF) continue;
        std::vector<std::uint16_t> carried = desc.signalIds;
        for (const auto& set : desc.signalSets) carried.insert(carried.end(), set.memberIds.begin(), set.memberIds.end());
        for (std::uint16_t member : carried) {
            if (member != signalId) continue;
            const SignalDescriptor* signal = vz::catalogue::FindSignal(signalId, 1);
            frame.frameId = static_cast<std::uint16_t>(id);
            frame.payload.assign(desc.byteLength, 0);
            PutRaw(frame.payload, signal->startBit, signal->bitLength, raw);
            return frame;
        }
    }
    ADD_FAILURE() << "no frame carries signal " << signalId;
    return frame;
}

// A network-1 enumeration of 3 to 8 bits without flag bits, carried
// directly by a frame of at most 8 bytes: the signal the link tests send.
inline std::uint16_t TestSignal() {
    static const std::uint16_t id = [] {
        for (const auto& [frameId, desc] : Network1FrameTable()) {
            if (desc.byteLength > 8 || frameId > 0xEFFF || desc.signalIds.size() < 2) continue;
            for (std::uint16_t member : desc.signalIds) {
                const SignalDescriptor* s = vz::catalogue::FindSignal(member, 1);
                if (s && s->valueType == 5 && s->bitLength >= 3 && s->bitLength <= 8 && s->invalidBit < 0 &&
                    s->secondStatusBit < 0)
                    return member;
            }
        }
        return std::uint16_t{0};
    }();
    if (id == 0) ADD_FAILURE() << "the catalogue has no frame with a small enumeration";
    return id;
}

// A frame-list packet of the records (N = their number).
inline std::vector<std::uint8_t> FrameListPacket(const std::vector<TestFrame>& frames) {
    std::vector<std::uint8_t> packet = {0xC1, 0, static_cast<std::uint8_t>(frames.size())};
    for (const TestFrame& f : frames) {
        packet.push_back(static_cast<std::uint8_t>(f.frameId & 0xFF));
        packet.push_back(static_cast<std::uint8_t>(f.frameId >> 8));
        packet.push_back(static_cast<std::uint8_t>(f.payload.size()));
        packet.insert(packet.end(), f.payload.begin(), f.payload.end());
    }
    packet[1] = static_cast<std::uint8_t>(packet.size() - 2);
    return packet;
}

inline void EnsureQtApplication() { plix::EnsureApplication("LinkTest"); }

// Waits for the condition while serving this thread's Qt events.
template <typename Condition>
bool PumpUntil(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    return WaitFor(
        [&] {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            return condition();
        },
        limit);
}

}  // namespace talvo::test

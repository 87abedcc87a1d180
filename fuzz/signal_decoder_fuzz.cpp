// Frame payloads as they come off the vehicle networks, decoded by frame.
//
// Input: byte 0 picks the network (bit 0) and how the frame is named (bit 1:
// a raw 32-bit id from bytes 1-4, otherwise an index into the network's frame
// list from bytes 1-2); the rest is the payload.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "vehicle/catalogue/FrameCatalogue.h"
#include "vehicle/catalogue/SignalDecoder.h"

namespace {

const std::vector<int>& Frames(std::uint8_t network) {
    static const std::vector<int> net1 = FrameListOrder(1);
    static const std::vector<int> net2 = FrameListOrder(0);
    return network ? net1 : net2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    const std::uint8_t network = data[0] & 1u;
    std::int32_t frameId = 0;
    if (data[0] & 2u) {
        std::memcpy(&frameId, data + 1, sizeof frameId);
    } else {
        const std::vector<int>& frames = Frames(network);
        if (frames.empty()) return 0;
        frameId = frames[static_cast<std::size_t>(data[1] | data[2] << 8) % frames.size()];
    }
    // The payload gets its own heap block, so a read past its end is caught.
    const std::vector<std::uint8_t> payload(data + 5, data + size);

    std::vector<vz::inc::vdata::signal_value> out;
    const std::uint8_t result =
        DecodeFrameSignals(payload.empty() ? nullptr : payload.data(), payload.size(), frameId, out, network);
    if (result != kDecodeOk && !out.empty()) std::abort();  // a failure leaves no values behind
    return 0;
}

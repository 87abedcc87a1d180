// Vehicle-data packets as the link receives them: one datagram, or a TCP
// byte stream cut into reads, through parsing, decoding and dispatch to a
// callback registered for every network-1 signal.
//
// Input: byte 0 bit 0 picks the path (0 one datagram, 1 a TCP stream);
// for the stream, byte 1 gives the read size (1 to 64); the rest is the data.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "vehicle/catalogue/SignalCatalogue.h"
#include "vehicle/link/signal_decoder.h"
#include "vehicle/link/vdata_client.h"
#include "vehicle/link/vdata_packet.h"

namespace {

using vz::inc::vdata::signal_value;

// Every network-1 signal gets a callback that checks what it is handed.
bool RegisterAll() {
    vz::inc::vdata::InstallVDataClient();
    std::vector<std::uint16_t> ids;
    auto flush = [&] {
        register_signal_callback(ids, [](const signal_value& v) {
            if (v.status > vz::inc::vdata::kStatusNoValue) std::abort();
            if (v.value_type > vz::inc::vdata::kValueBytes) std::abort();
            if (v.bytes_count > 8) std::abort();
            if (!vz::catalogue::FindSignal(v.signal_id, 1)) std::abort();
            return vz::inc::vdata::kVDataOk;
        });
        ids.clear();
    };
    for (const auto& entry : Network1SignalTable()) {
        ids.push_back(entry.first);
        if (ids.size() == vz::inc::vdata::kMaxSignalIdsPerCall) flush();
    }
    if (!ids.empty()) flush();
    return true;
}

// What the parser returns must lie within the packet.
void CheckRecords(const std::uint8_t* data, std::size_t size) {
    const auto records = parse_vdata_packet(data, static_cast<int>(size));
    std::size_t used = 0;
    for (const FrameRecord& r : records) {
        if (r.length > kFrameRecordMaxData) std::abort();
        used += 3u + r.length;
    }
    if (!records.empty() && used + (data[0] == kVDataFrameList ? 3u : 1u) > size) std::abort();
}

void Deliver(const std::uint8_t* data, std::size_t size) {
    // Its own heap block, so a read past its end is caught.
    const std::vector<std::uint8_t> packet(data, data + size);
    CheckRecords(packet.data(), packet.size());
    process_vdata_packet(packet.empty() ? nullptr : packet.data(), static_cast<std::uint16_t>(packet.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = RegisterAll();
    (void)registered;
    if (size < 2) return 0;
    if ((data[0] & 1u) == 0) {
        Deliver(data + 1, size - 1);
        return 0;
    }
    const std::size_t chunk = data[1] % 64u + 1u;
    TcpPacketAssembler stream;
    for (std::size_t pos = 2; pos < size; pos += chunk) {
        const std::size_t n = std::min(chunk, size - pos);
        const std::vector<std::uint8_t> read(data + pos, data + pos + n);
        stream.feed(read.data(), read.size(), [](const std::uint8_t* p, std::size_t s) {
            if (s > 255) std::abort();
            Deliver(p, s);
        });
    }
    return 0;
}

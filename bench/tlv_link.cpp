// Records per second through the TLV codec, and the round trip of one record
// over a loopback connection to a client slot.

#include <benchmark/benchmark.h>

#include <atomic>
#include <vector>

#include "vehicle/link/client_connection_mngr.h"
#include "vehicle/link/msg_serializer.h"
#include "vehicle/link/tcp_client.h"
#include "vehicle/link/tcp_server_ext.h"

namespace {

// Shared by the codec benchmarks and the loopback server below; it is const, so no benchmark can
// leave state in it for the next.
const vz::odi::MsgSerializer kSerializer;

void BM_SerializeRecords(benchmark::State& state) {
    vz::odi::ByteBuffer out;
    // Room is taken before timing and clear() keeps the capacity, so the loop measures encoding
    // rather than growth of the buffer.
    out.reserve(64);
    for (auto _ : state) {
        out.clear();
        kSerializer.serialize(vz::odi::HudMsg{0x0502}, out);
        kSerializer.serialize(vz::odi::SusdMsg{3}, out);
        kSerializer.serialize(vz::odi::FccMsg{13}, out);
        kSerializer.serialize(vz::odi::ClientName{1}, out);
        benchmark::DoNotOptimize(out.data());
    }
    // One iteration encodes four records, so the reported rate is records per second, not passes
    // per second.
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_SerializeRecords);

void BM_DeserializeMessage(benchmark::State& state) {
    const vz::odi::ByteBuffer in = {0x06, 0x02, 0x02, 0x05, 0x07, 0x01, 0x03, 0x0F, 0x01, 0x0D, 0x04, 0x02, 0x01, 0x02};
    std::vector<vz::odi::MsgInfo> infos;
    infos.reserve(8);
    for (auto _ : state) {
        infos.clear();
        benchmark::DoNotOptimize(kSerializer.deSerialize(in, infos));
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_DeserializeMessage);

// The slot echoes every record back to its client.
vz::odi::TcpClientConnection* gEchoSlot = nullptr;
// The callback is a plain function and its context argument is unused, so the slot to answer on is
// reached through the global, which must be set before the callback can run.
bool Echo(std::vector<std::uint8_t> bytes, void*) { return gEchoSlot->write(bytes) == 0; }

void BM_LoopbackRoundTrip(benchmark::State& state) {
    vz::odi::TcpClientConnection slots[6];
    gEchoSlot = &slots[1];
    slots[1].setReceiveCallback(&Echo);
    plix::ClientConnectionMngr<6> manager("127.0.0.1", 0, const_cast<vz::odi::MsgSerializer*>(&kSerializer));
    manager.setConnections(slots);
    manager.server().start("127.0.0.1", 0);
    // The server starts on port 0, which leaves the choice to the system; the client needs the
    // real number, so wait until one is reported.
    while (manager.server().boundPort() == 0) {
    }
    vz::odi::TcpClient client;
    client.createSocket();
    if (client.connect("127.0.0.1", manager.server().boundPort()) != 0) {
        state.SkipWithError("connect failed");
        return;
    }
    vz::odi::ByteBuffer answer;
    client.write({0x09, 0x01, 0x01});
    // One exchange is completed before timing starts, so connection set-up stays out of the
    // result. A read that returns zero or less ends the wait.
    while (answer.size() < 3 && client.read(answer) > 0) {
    }
    const vz::odi::ByteBuffer record = {0x0F, 0x01, 0x0D};
    vz::odi::ByteBuffer in;
    for (auto _ : state) {
        client.write(record);
        in.clear();
        // TCP keeps no record boundaries, so the three echoed bytes may come in several reads; the
        // pass ends once all have arrived or a read returns zero or less.
        while (in.size() < record.size() && client.read(in) > 0) {
        }
    }
    client.close();
    manager.server().stop();
    for (auto& slot : slots) slot.stop();
}
// Most of a round trip is spent waiting for another thread, which processor time of this thread
// would miss, so wall-clock time is used.
BENCHMARK(BM_LoopbackRoundTrip)->UseRealTime();

}  // namespace

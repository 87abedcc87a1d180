// The vehicle-data link: packets through parse, decode and callbacks, and the
// latency from a UDP packet's send on loopback to the change callback bound
// to the signal's pool on the main loop (p50, p99), at 1 kHz and at the
// highest rate the link sustains (each packet sent once the last arrived).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "app/event_loop.h"
#include "plix/binding/vdata_pool.h"
#include "vehicle/catalogue/FrameCatalogue.h"
#include "vehicle/catalogue/SignalCatalogue.h"
#include "vehicle/link/signal_decoder.h"
#include "vehicle/link/socket_handler.h"
#include "vehicle/link/vdata_client.h"

namespace {

using Clock = std::chrono::steady_clock;
using vz::inc::vdata::signal_value;

// One frame to send. Packet() uses the id and payload only; signalIds tells the dispatch benchmark
// which signals to register for.
struct Frame {
    std::uint16_t id = 0;
    std::vector<std::uint8_t> payload;
    std::vector<std::uint16_t> signalIds;
};

// The first `count` network-1 frames of at most 8 bytes, all bits zero.
std::vector<Frame> SomeFrames(std::size_t count) {
    std::vector<Frame> frames;
    // Stops at the requested count, but returns fewer frames when the table holds too few that
    // fit, so callers should use the size of the result.
    for (const auto& [id, desc] : Network1FrameTable()) {
        if (frames.size() == count) break;
        // The id limit also guarantees that the cast to 16 bits below loses nothing, and frames
        // without signals are passed over because they would trigger no callback.
        if (desc.byteLength == 0 || desc.byteLength > 8 || desc.signalIds.empty() || id > 0xEFFF) continue;
        frames.push_back({static_cast<std::uint16_t>(id), std::vector<std::uint8_t>(desc.byteLength, 0),
                          desc.signalIds});
    }
    return frames;
}

// Layout: a marker byte, a length byte, a frame count, then for each frame its id with the low
// byte first, its payload size and its payload. Length and count are single bytes, so the frames
// given must keep the whole packet small.
std::vector<std::uint8_t> Packet(const std::vector<Frame>& frames) {
    std::vector<std::uint8_t> packet = {0xC1, 0, static_cast<std::uint8_t>(frames.size())};
    for (const Frame& f : frames) {
        packet.insert(packet.end(), {static_cast<std::uint8_t>(f.id & 0xFF), static_cast<std::uint8_t>(f.id >> 8),
                                     static_cast<std::uint8_t>(f.payload.size())});
        packet.insert(packet.end(), f.payload.begin(), f.payload.end());
    }
    // Filled in last because it depends on the frames: it counts the bytes after itself. One frame
    // with 8 payload bytes makes 3 + 3 + 8 = 14 bytes in all, so the length is 12.
    packet[1] = static_cast<std::uint8_t>(packet.size() - 2);
    return packet;
}

void DrainMainLoop() {
    plix::StopMainLoop(false);
    plix::RunMainLoop(0);
}

// Packets through parse + decode + one copying callback per signal.
void BM_PacketDispatch(benchmark::State& state) {
    vz::inc::vdata::InstallVDataClient();
    const auto frames = SomeFrames(static_cast<std::size_t>(state.range(0)));
    const auto packet = Packet(frames);
    std::vector<std::uint16_t> ids;
    // The signals of all chosen frames go into one registration, so a single callback counts every
    // value delivered.
    for (const Frame& f : frames) ids.insert(ids.end(), f.signalIds.begin(), f.signalIds.end());
    std::int64_t delivered = 0;
    register_signal_callback(ids, [&](const signal_value& v) {
        // The copy stands for the least a real receiver does with a value; DoNotOptimize keeps the
        // compiler from dropping it.
        signal_value copy = v;
        benchmark::DoNotOptimize(copy);
        ++delivered;
        return vz::inc::vdata::kVDataOk;
    });
    for (auto _ : state) process_vdata_packet(packet.data(), static_cast<std::uint16_t>(packet.size()));
    cleanup_vdata();
    state.SetItemsProcessed(state.iterations());
    // Items are packets, while this counter divides the values delivered by the elapsed time; one
    // packet can carry many values.
    state.counters["values/s"] = benchmark::Counter(static_cast<double>(delivered), benchmark::Counter::kIsRate);
    // The number of frames actually found, which can be below the benchmark's argument.
    state.counters["frames"] = static_cast<double>(frames.size());
}
BENCHMARK(BM_PacketDispatch)->Arg(1)->Arg(8);

// A raw field of at least 12 bits without flag bits in a frame of at most 8
// bytes: the sequence number of the latency run travels in it.
struct SequenceSignal {
    std::uint16_t id = 0;
    Frame frame;
    const SignalDescriptor* desc = nullptr;
};

// Returns the first match in table order. When nothing fits, desc is null, and the caller must
// test it before using the rest.
SequenceSignal FindSequenceSignal() {
    for (const auto& [frameId, desc] : Network1FrameTable()) {
        if (desc.byteLength == 0 || desc.byteLength > 8 || frameId > 0xEFFF) continue;
        for (std::uint16_t id : desc.signalIds) {
            const SignalDescriptor* s = vz::catalogue::FindSignal(id, 1);
            // Twelve bits hold numbers up to 4095, enough for the 2000 packets of a run, and at
            // most 32 bits fit the unsigned value that the sender writes.
            if (s && s->valueType == 5 && s->bitLength >= 12 && s->bitLength <= 32 && s->invalidBit < 0 &&
                s->secondStatusBit < 0 && s->startBit != 0)
                return {id, {static_cast<std::uint16_t>(frameId), std::vector<std::uint8_t>(desc.byteLength, 0), {}}, s};
        }
    }
    return {};
}

// Writes raw from its most significant bit down, starting at the given bit. Bits are numbered from
// the least significant of each byte, byte after byte. Bits of the field are both set and cleared,
// so a payload can be reused for the next number, and bits outside the field keep their values.
void PutRaw(std::vector<std::uint8_t>& payload, int bit, int length, std::uint64_t raw) {
    for (int i = length - 1; i >= 0; --i) {
        std::uint8_t& byte = payload[static_cast<std::size_t>(bit / 8)];
        const std::uint8_t mask = static_cast<std::uint8_t>(1u << (bit % 8));
        byte = ((raw >> i) & 1u) ? (byte | mask) : (byte & ~mask);
        // After bit 0 of a byte the field goes on at bit 7 of the next one, which is 15 higher.
        // With start bit 3 and length 12, raw 2000 (0x7D0) puts 7 in the low half of byte 0 and
        // 0xD0 in byte 1.
        bit = (bit % 8 == 0) ? bit + 15 : bit - 1;
    }
}

// The fixed underlying type makes any 32-bit integer a valid value of the enum, although it names
// none.
enum SequenceValue : std::int32_t {};

void BM_SocketToPoolLatency(benchmark::State& state) {
    // The function runs once per rate, but a process may have only one application object, so it
    // is static. Qt keeps references to argc and argv, so these must live as long as it does.
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    const SequenceSignal sequence = FindSequenceSignal();
    if (sequence.desc == nullptr) {
        state.SkipWithError("no signal fit for a sequence number");
        return;
    }
    vz::inc::vdata::InstallVDataClient();
    static plix::VDataPool<SequenceValue, 7> pool{sequence.id, SequenceValue(0), false};
    // The static initializer makes the pool register once for the process, while the signal is
    // registered on each run because the end of the run unregisters it.
    static const bool registered = (pool.registerPool(), true);
    (void)registered;
    plix::VDataPool<SequenceValue, 7>::registerSignal(sequence.id);

    SocketHandler handler;
    handler.setTcpPort(1);
    handler.start(0);
    // Asked for after start(0), since the sender must address the port the handler really uses.
    const std::uint16_t port = handler.udpPort();

    const int rate = static_cast<int>(state.range(0));  // packets a second, 0: as fast as they arrive
    constexpr int kPackets = 2000;
    // Indexed by sequence number, which starts at 1, hence the extra element; entry 0 is not used.
    std::vector<Clock::time_point> sent(kPackets + 1);
    std::vector<double> latencyUs;
    std::atomic<int> received{0};
    auto handle = pool.bind([&] {
        const int seq = static_cast<int>(pool.value());
        // The pool starts at 0, which is no sequence number; this test drops it and also keeps the
        // index into sent within bounds.
        if (seq <= 0 || seq > kPackets) return;
        latencyUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent[seq]).count());
        // Holds the latest number, not a count, so a lost packet in the middle does not keep the
        // run from finishing. At rate 0 it also lets the sender go on.
        received = seq;
    });

    for (auto _ : state) {
        latencyUs.clear();
        received = 0;
        std::atomic<bool> done{false};
        // Sending has its own thread because this one must keep turning the loops that deliver the
        // callbacks.
        std::thread sender([&] {
            const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(port);
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            Frame frame = sequence.frame;
            const auto start = Clock::now();
            for (int seq = 1; seq <= kPackets; ++seq) {
                if (rate > 0) {
                    // Each send time is computed from the common start, so a late wake-up does not
                    // delay all later packets: at 1000 a second, packet 250 is due 250,000
                    // microseconds after the start.
                    std::this_thread::sleep_until(start + std::chrono::microseconds(1000000LL * seq / rate));
                } else {
                    // Packet 1 goes at once, since received is already 0; later ones wait for
                    // their predecessor. The 20 seconds count from the start of the run, so a lost
                    // packet cannot block the sender for good.
                    while (received.load() < seq - 1 && Clock::now() - start < std::chrono::seconds(20))
                        std::this_thread::yield();
                }
                PutRaw(frame.payload, sequence.desc->startBit, sequence.desc->bitLength, static_cast<unsigned>(seq));
                const auto packet = Packet({frame});
                // Taken after the packet is built, so building it is not part of the latency.
                sent[seq] = Clock::now();
                ::sendto(fd, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
            }
            ::close(fd);
            done = true;
        });
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        // Ends when the sender has finished and the last number has arrived; the deadline ends it
        // if that packet was lost.
        while ((!done || received.load() < kPackets) && Clock::now() < deadline) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            DrainMainLoop();
        }
        // The thread uses locals of this iteration by reference, so it must end before they go out
        // of scope.
        sender.join();
        const auto elapsed = std::chrono::duration<double>(Clock::now() - sent[1]).count();
        state.counters["packets/s"] = latencyUs.size() / elapsed;
    }
    // The callback refers to locals of this function while the pool is static, so it must be
    // unbound before returning.
    pool.unbind(handle);
    plix::VDataPoolCommon::unregisterSignal(sequence.id);
    handler.release();

    std::sort(latencyUs.begin(), latencyUs.end());
    if (latencyUs.empty()) {
        state.SkipWithError("no packet arrived");
        return;
    }
    state.counters["p50_us"] = latencyUs[latencyUs.size() / 2];
    // The index stays below the size for any non-empty list: 2000 samples give index 1000 for the
    // median and 1980 for p99.
    state.counters["p99_us"] = latencyUs[latencyUs.size() * 99 / 100];
    state.counters["received"] = static_cast<double>(latencyUs.size());
}
// One iteration already sends 2000 packets, about two seconds at 1 kHz, so it is not repeated to
// gather time.
BENCHMARK(BM_SocketToPoolLatency)->Arg(1000)->Arg(0)->ArgName("rate_hz")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

#pragma once
// A stand-in for the local IPC service on a free loopback port: it accepts
// the application's client id 1 when it has more than one slot (refuses it
// with 101 otherwise) and collects every record the application sends.

#include <cstdint>
#include <vector>

#include "support/record_sink.h"
#include "support/wait_for.h"
#include "vehicle/link/client_connection_mngr.h"
#include "vehicle/link/msg_serializer.h"

namespace talvo::test {

template <int N>
struct FakeIpcService {
    vz::odi::MsgSerializer serializer;
    RecordSink fromApp;
    vz::odi::TcpClientConnection connections[N];
    plix::ClientConnectionMngr<N> manager{"127.0.0.1", 0, &serializer};
    int port = 0;

    // On a free port, or on the one given (a service that comes up after the
    // application, on the port the application was given).
    explicit FakeIpcService(int onPort = 0) {
        for (auto& slot : connections) {
            slot.setReceiveCallback(&RecordSink::callback);
            slot.setContext(&fromApp);
        }
        manager.setConnections(connections);
        manager.server().start("127.0.0.1", onPort);
        WaitFor([&] { return manager.server().boundPort() != 0; });
        port = manager.server().boundPort();
    }
    ~FakeIpcService() {
        manager.server().stop();
        for (auto& slot : connections) slot.stop();
    }

    // The application's client (id 1) holds its slot.
    bool connected() const {
        if constexpr (N > 1) return connections[1].getSocket() > 0;
        return false;
    }

    // The 16-bit values of the HUD records (type 6) received so far, in
    // order; the stream is split into its type-length-value records first,
    // however the reads cut it.
    std::vector<std::uint16_t> hudValues() {
        const RecordSink::Bytes bytes = fromApp.joined();
        std::vector<std::uint16_t> values;
        for (std::size_t at = 0; at + 2 <= bytes.size();) {
            const std::size_t length = bytes[at + 1];
            if (at + 2 + length > bytes.size()) break;
            if (bytes[at] == 0x06 && length == 2)
                values.push_back(static_cast<std::uint16_t>(bytes[at + 2] | bytes[at + 3] << 8));
            at += 2 + length;
        }
        return values;
    }

    // The HUD values received since the last call. `sendMarker` has the
    // application send `marker` after what it sent, so that all of it has
    // arrived once the marker has; the marker itself is left out.
    template <typename SendMarker>
    std::vector<std::uint16_t> takeHudValues(SendMarker sendMarker, std::uint16_t marker = 0xFFFF) {
        sendMarker(marker);
        const bool arrived = WaitFor([&] {
            const std::vector<std::uint16_t> all = hudValues();
            return all.size() > mHudSeen && all.back() == marker;
        });
        const std::vector<std::uint16_t> all = hudValues();
        if (!arrived) return {marker};  // shows in the caller's comparison
        std::vector<std::uint16_t> fresh(all.begin() + static_cast<long>(mHudSeen), all.end() - 1);
        mHudSeen = all.size();
        return fresh;
    }

private:
    std::size_t mHudSeen = 0;
};

}  // namespace talvo::test

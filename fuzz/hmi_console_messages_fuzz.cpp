// Messages of the console controllers as the HMI data server's receive
// callbacks take them. The input is a run of messages, each a length byte
// and that many bytes, so garage-door remotes gather over several messages.
//
// What must hold: nothing reads past a message; every remote list handed on
// has at most 255 entries, each name at most 39 characters.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/event_loop.h"
#include "fuzz/length_prefixed_messages.h"
#include "vehicle/link/hmi_data_server.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static plix::Bindable<int> headlight{0}, rearLock{2};
    static plix::Bindable<vz::csm::eOpdVisible> opd;
    static plix::BindableEvent<bool> camera{false};
    static plix::Bindable<unsigned char> remotes{0};
    vz::odi::HmiDataServerHost host;
    host.headlightReminder = &headlight;
    host.rearControlLock = &rearLock;
    host.opdVisible = &opd;
    host.cameraActiveStatus = &camera;
    host.ugdoRemotesUnderGeofencing = &remotes;
    host.setGeoRemotes = [](const std::vector<vz::odi::UgdoRemoteInfo>& list) {
        if (list.size() > 255) std::abort();
        for (const auto& remote : list) {
            if (remote.name.size() > 39) std::abort();
        }
    };
    vz::odi::HmiDataServer server(host, 0);  // never started: no socket is opened

    talvo::fuzz::ForEachLengthPrefixedMessage(data, size, [&server](const std::vector<std::uint8_t>& message) {
        vz::odi::HmiDataServer::recvFCCCallBack(message, &server);
        vz::odi::HmiDataServer::recvrCCallBack(message, &server);
    });
    // The item changes posted to the main loop.
    plix::StopMainLoop(false);
    plix::RunMainLoop(0);
    return 0;
}

/*
 * Joins the process-wide vehicle-data interface to the decoder's callback map, the socket handler
 * and the send hooks. init_vdata installs the client and then starts the sockets; registrations
 * after that write into the decoder's map under its change lock. Catalogue requests go the other
 * way: typed sender, VDataHandler::sendSignal, send_signal, then the hook if one is set.
 */
#include "vehicle/link/vdata_client.h"

#include <QCoreApplication>
#include <atomic>

#include "vehicle/catalogue/SignalCatalogue.h"
#include "vehicle/catalogue/SignalSender.h"
#include "vehicle/link/socket_handler.h"
#include "vehicle/link/vdata_handler.h"

using namespace vz::inc::vdata;

namespace {

std::atomic<bool> gStarted{false};
// Both ports are read in init_vdata, so a change through SetLinkPorts takes effect at the next
// init_vdata at the earliest.
std::atomic<std::uint16_t> gUdpPort{SocketHandler::kUdpPort};
std::atomic<std::uint16_t> gTcpPort{SocketHandler::kTcpPort};

class LinkVDataClient : public IVDataClient {
public:
    vdata_status registerSignalCallback(const std::vector<std::uint16_t>& ids, SignalCallback callback) override {
        // The whole list is refused before the lock is taken, so an over-long call leaves the map
        // as it was, not half registered.
        if (ids.size() > kMaxSignalIdsPerCall) return kVDataTooManyIds;
        auto lock = link_detail::LockForChange();
        auto& callbacks = link_detail::Decoder().signalCallbacks;
        // One slot per id: registering an id again replaces its earlier callback.
        for (std::uint16_t id : ids) callbacks[id] = callback;
        return kVDataOk;
    }

    vdata_status unregisterSignalCallback(const std::vector<std::uint16_t>& ids) override {
        if (ids.size() > kMaxSignalIdsPerCall) return kVDataTooManyIds;
        auto lock = link_detail::LockForChange();
        auto& callbacks = link_detail::Decoder().signalCallbacks;
        // Whatever callback the id has is removed, whoever registered it; an id without one is
        // passed over.
        for (std::uint16_t id : ids) callbacks.erase(id);
        return kVDataOk;
    }

    const char* signalName(std::uint16_t id) const override { return vz::catalogue::SignalNameOf(id); }
};

LinkVDataClient gClient;

void ReleaseSocketHandler() { GetSocketHandler().release(); }

}  // namespace

namespace vz::inc::vdata {

void InstallVDataClient() {
    SetVDataClient(&gClient);
    // The catalogue's typed senders log what they send as every request does.
    vz::catalogue::SetSignalSender([](const signal_value& value) -> std::uint8_t {
        return VDataHandler::sendSignal(value) == 0 ? vz::catalogue::kSendOk : vz::catalogue::kSendFailed;
    });
}

bool VDataLinkStarted() { return gStarted.load() || GetSocketHandler().tcpConnected(); }

namespace {
thread_local bool tSendingNoAction = false;
}  // namespace

bool SendingNoAction() { return tSendingNoAction; }
// Guards can nest because the earlier value is kept: an inner one saves true and puts true back,
// and the outer one then restores the false it found.
NoActionSend::NoActionSend() : mOuter(tSendingNoAction) { tSendingNoAction = true; }
NoActionSend::~NoActionSend() { tSendingNoAction = mOuter; }

}  // namespace vz::inc::vdata

vdata_status init_vdata() {
    InstallVDataClient();
    // The initialiser runs on the first call only, so later calls do not add the routine again;
    // the Qt application has to exist by that first call.
    static const bool releaseAtExit = [] {
        // The sockets go before the Qt application that serves them.
        if (QCoreApplication::instance() != nullptr) qAddPostRoutine(ReleaseSocketHandler);
        return true;
    }();
    (void)releaseAtExit;
    GetSocketHandler().setTcpPort(gTcpPort.load());
    GetSocketHandler().start(gUdpPort.load());
    gStarted = true;
    return kVDataOk;
}

vdata_status stop_vdata() {
    gStarted = false;
    GetSocketHandler().stop();
    return kVDataOk;
}

vdata_status cleanup_vdata() {
    auto lock = link_detail::LockForChange();
    auto& decoder = link_detail::Decoder();
    decoder.signalCallbacks.clear();
    decoder.frameCallbacks.clear();
    decoder.setCallbacks.clear();
    return kVDataOk;
}

vdata_status get_signal(const std::uint16_t& id, signal_value& out) {
    if (id == 0) return kVDataUnknownSignal;
    if (!vz::catalogue::FindSignal(id, 1) && !vz::catalogue::FindSignal(id, 0)) return kVDataUnknownSignal;
    // No values are kept: the lock is only tried, and not at all from a
    // callback, whose thread holds it already.
    if (!link_detail::InDispatch()) {
        std::unique_lock<std::mutex> lock(link_detail::Decoder().mutex, std::try_to_lock);
    }
    (void)out;
    return kVDataOk;
}

vdata_status send_signal(const signal_value& value) {
    // A copy of the function is called, so a hook that replaces itself while running does not
    // destroy the code it runs in.
    const auto hook = link_detail::SendHooks().signal;
    return hook ? hook(value) : kVDataOk;
}

vdata_status send_signal_set(const signal_set_value& value) {
    const auto hook = link_detail::SendHooks().signalSet;
    return hook ? hook(value) : kVDataOk;
}

namespace vz::inc::vdata::link_detail {

void SetLinkPorts(std::uint16_t udpPort, std::uint16_t tcpPort) {
    gUdpPort = udpPort;
    gTcpPort = tcpPort;
}

SendHookSet& SendHooks() {
    static SendHookSet hooks;
    return hooks;
}

}  // namespace vz::inc::vdata::link_detail

#pragma once
// The vehicle-data client: starts and stops the socket link, keeps one
// callback per signal id for the decoder, and names signal ids.
//
// register_signal_callback, unregister_signal_callback and GetSignalName are
// declared in plix/binding/vdata_client.h and reach this client once it is
// installed (InstallVDataClient, done by init_vdata).
//
// Wiring at model start (main thread, Qt application built):
//     init_vdata();          // installs the client, binds UDP 21000, connects TCP 20001
//     ... register groups, then RegisterVDataPools();
// At shutdown-prepare (any thread): UnregisterVDataPools(); cleanup_vdata(); stop_vdata();

#include <cstdint>

#include "plix/binding/vdata_client.h"
#include "vehicle/link/signal_decoder.h"

namespace vz::inc::vdata {

constexpr vdata_status kVDataUnknownSignal = static_cast<vdata_status>(247);

// Makes this client the process-wide one and routes the catalogue's request
// senders to send_signal through VDataHandler::sendSignal, which logs each
// send. Safe to call more than once.
void InstallVDataClient();

// True once the TCP link is connected, or since init_vdata when it has not
// been stopped (UDP needs no connection).
bool VDataLinkStarted();

// Whether the sends on this thread are the "no action" value that the request
// services send by themselves a while after a request (or when a request for
// another signal comes first), not a request of the driver's: true while a
// NoActionSend lives on this thread. A desktop stand-in or a test that
// watches the sends tells the two apart by it.
bool SendingNoAction();
class NoActionSend {
public:
    NoActionSend();
    ~NoActionSend();
    NoActionSend(const NoActionSend&) = delete;
    NoActionSend& operator=(const NoActionSend&) = delete;

private:
    bool mOuter;
};

namespace link_detail {

// What send_signal and send_signal_set hand their values to; unset, they
// send nothing and return 0. Set before the link runs (tests observe the
// requests through them).
struct SendHookSet {
    std::function<vdata_status(const signal_value&)> signal;
    std::function<vdata_status(const signal_set_value&)> signalSet;
};
SendHookSet& SendHooks();

// The ports init_vdata uses (21000 and 20001 unless set; tests pick free ones).
void SetLinkPorts(std::uint16_t udpPort, std::uint16_t tcpPort);

}  // namespace link_detail

}  // namespace vz::inc::vdata

// Installs the client and starts the process-wide socket handler on UDP port
// 21000; always 0. Runs on the main thread once the Qt application exists.
vz::inc::vdata::vdata_status init_vdata();
// Stops the TCP connection attempts; the sockets stay open. Any thread; always 0.
vz::inc::vdata::vdata_status stop_vdata();
// Empties the signal, frame and signal-set callback maps. Any thread; always 0.
vz::inc::vdata::vdata_status cleanup_vdata();

// 247 for id 0 or an id neither network knows, else 0. No current values
// are kept, so `out` is never filled; the decoder lock is only tried.
vz::inc::vdata::vdata_status get_signal(const std::uint16_t& id, vz::inc::vdata::signal_value& out);

// Nothing is sent to the vehicle-data service; both return 0.
vz::inc::vdata::vdata_status send_signal(const vz::inc::vdata::signal_value& value);
vz::inc::vdata::vdata_status send_signal_set(const vz::inc::vdata::signal_set_value& value);

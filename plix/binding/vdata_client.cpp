/*
 * Forwards the free signal functions to one process-wide client pointer. Each call loads the
 * pointer once, so its null check and its use see the same client even if another thread swaps it.
 * The installer must keep the client alive while such calls run.
 */
#include "plix/binding/vdata_client.h"

#include <atomic>

namespace vz::inc::vdata {
namespace {
std::atomic<IVDataClient*> gClient{nullptr};
}

void SetVDataClient(IVDataClient* client) { gClient.store(client); }
IVDataClient* GetVDataClient() { return gClient.load(); }

}  // namespace vz::inc::vdata

using namespace vz::inc::vdata;

vdata_status register_signal_callback(const std::vector<std::uint16_t>& ids, SignalCallback callback) {
    IVDataClient* client = GetVDataClient();
    return client ? client->registerSignalCallback(ids, std::move(callback)) : kVDataNoClient;
}

vdata_status unregister_signal_callback(const std::vector<std::uint16_t>& ids) {
    IVDataClient* client = GetVDataClient();
    return client ? client->unregisterSignalCallback(ids) : kVDataNoClient;
}

const char* GetSignalName(std::uint16_t id) {
    IVDataClient* client = GetVDataClient();
    if (client) return client->signalName(id);
    // Without a client, id 0 still has its name; for other ids callers must handle null.
    return id == 0 ? "INVALID" : nullptr;
}

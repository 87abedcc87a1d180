#pragma once
// The vehicle-data client as the pools see it. The vehicle-data link installs
// the real client at start-up; tests install a fake. With no client installed
// registrations fail with kVDataNoClient and GetSignalName returns null.

#include "app/vdata_types.h"

namespace vz::inc::vdata {

constexpr vdata_status kVDataNoClient = static_cast<vdata_status>(255);

class IVDataClient {
public:
    virtual ~IVDataClient() = default;
    virtual vdata_status registerSignalCallback(const std::vector<std::uint16_t>& ids, SignalCallback callback) = 0;
    virtual vdata_status unregisterSignalCallback(const std::vector<std::uint16_t>& ids) = 0;
    // Catalogue name of a signal, "INVALID" for id 0, null for an unknown id.
    virtual const char* signalName(std::uint16_t id) const = 0;
};

// Installs the process-wide client (not owned; null uninstalls).
void SetVDataClient(IVDataClient* client);
IVDataClient* GetVDataClient();

}  // namespace vz::inc::vdata

vz::inc::vdata::vdata_status register_signal_callback(const std::vector<std::uint16_t>& ids,
                                                       vz::inc::vdata::SignalCallback callback);
vz::inc::vdata::vdata_status unregister_signal_callback(const std::vector<std::uint16_t>& ids);
const char* GetSignalName(std::uint16_t id);

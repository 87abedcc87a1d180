#pragma once
// The desktop's stand-ins of vehicle modules watch what the head unit sends
// through taps: a signal tap sees each vehicle signal handed to the
// vehicle-data client, a signal-set tap each signal set written through it, a
// camera-manager tap each message handed to the camera-manager channel,
// before it goes on to the sender that was set when the first tap came. Taps are independent of each other: removing one, in
// any order, leaves the others in place; when the last one goes, the earlier
// sender is put back (unless the hook was replaced since: the one who
// replaced it then owns it).
//
// Add and remove run on the main thread; a tap runs on the thread that sends,
// and a tap removed while a send is running may still see that one send.

#include <cstdint>
#include <functional>

#include "vehicle/link/vdata_client.h"

namespace vz::csm {

using SignalTap = std::function<void(const vz::inc::vdata::signal_value&)>;
using SignalSetTap = std::function<void(const vz::inc::vdata::signal_set_value&)>;
using VpeTap = std::function<void(std::int32_t type, std::int32_t value)>;

// Each returns the tap's id (above 0), which removes it; removing an id that
// is gone, or 0, does nothing.
int AddSignalTap(SignalTap tap);
void RemoveSignalTap(int id);
int AddSignalSetTap(SignalSetTap tap);
void RemoveSignalSetTap(int id);
int AddVpeTap(VpeTap tap);
void RemoveVpeTap(int id);

}  // namespace vz::csm

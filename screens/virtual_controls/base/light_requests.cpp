/*
 * Gates three light requests on the vehicle's user-control signals: each public function hands its
 * signal, snack bar event and sender to one helper, which picks between the two. Both fog lamps
 * raise the same snack bar.
 */
#include "screens/virtual_controls/base/light_requests.h"

#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "statechart/model/events/events.h"

namespace vz::csm {

namespace {

// Only a reading of exactly 1 blocks; 0 or 2 sends. A blocked value is dropped, not kept for
// later.
template <typename Pool>
void UnlessUserControlled(const Pool& userControl, int snackBar, void (*request)(std::int16_t), std::int16_t value) {
    if (static_cast<int>(userControl.value()) == 1)
        PassToDispatcher(snackBar);
    else
        request(value);
}

}  // namespace

void RequestFrontFog(std::int16_t value) {
    UnlessUserControlled(VCFLFS_UsrCtlAllwd, evI_Fog_Lights_SnackBar::kId, &SendVirtCtlFgLmpFrtReq, value);
}

void RequestRearFog(std::int16_t value) {
    UnlessUserControlled(VCFLRS_UsrCtlAllwd, evI_Fog_Lights_SnackBar::kId, &SendVirtCtlFgLmpRrReq, value);
}

void RequestAutoHighBeams(std::int16_t value) {
    UnlessUserControlled(VCAHBS_UsrCtlAllwd, evI_AutoHighBeam_snackbar::kId, &SendVirtCtlAutoHiBmReq, value);
}

}  // namespace vz::csm

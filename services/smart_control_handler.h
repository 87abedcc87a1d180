#pragma once
// SmartControlHandler: keeps the smart-control items that the virtual
// controls, the smart-controls lists and the app channel's state messages
// read, each derived from its vehicle signals by callbacks bound when the
// handler is built (by the HMI services, at start-up, on the main thread).
// The callbacks run where the signals are set: on the main loop.
//
// Items of the vehicle-data link it writes (vehicle/link/app_channel_messages.h):
// the latched dome-light and automatic-high-beam selections (the signal when
// 1 or 2), the latched auxiliary-alarm (motion) sensor selection (1 -> 2,
// 2 -> 1), the latched one-pedal-drive selection (the signal when above 0),
// the latched rear-steering indication (RrStrgModeDispIndReq when 1 to 5) and
// the remotes-allowed flag (the garage-door remotes usable: from
// "UGDO_FUNCTION_ENABLE" at start, then false while the valet mode or the
// telematics immobiliser is active).
//
// It also keeps the traction smart control available (below) and starts the
// garage-door remotes' distance monitor when the remote count becomes
// non-zero, stopping it when the count returns to 0.

#include "plix/binding/bindable.h"
#include "plix/screen/bindable_logic.h"

namespace vz::csm {

// Park assist on (the internal item 3117 not 0); 0 at start.
extern plix::Bindable<int> VcParkAssistState;
// True while TrcStbScrConfig is 1 to 3 and one of the drive modes DM1 to DM8
// has the name 5, 21 or 23 with status 1; false at start.
extern plix::Bindable<bool> TractionSmartControlAvailable;

class SmartControlHandler : public plix::BindableLogic {
public:
    // Sets the items' start values (automatic high beam, motion sensor and
    // one-pedal drive 2; remotes allowed from the calibration) and binds them.
    SmartControlHandler();
};

}  // namespace vz::csm

#pragma once
// What the start-up/shut-down controller records of the service's reports,
// for the screens, the HMI controller and the channels to bind or read. The
// current and previous system state are shared with the application store
// (app/store/shared_bindables.h).
//
// Threads: the controller sets these on the main loop, except SusdAwake
// (cleared at each system-state change and set for the local infotainment
// and phone states on the reporting thread) and the firing of
// FactoryResetEvent, which run on the service's thread.

#include <cstdint>

#include "app/store/shared_bindables.h"
#include "platform/susd_client.h"
#include "plix/binding/bindable.h"

// The last power life-cycle state.
extern plix::Bindable<susd_plc_state_t> SusdPlcState;
// The last animation message, replayed by the HMI controller.
extern plix::Bindable<susd_anim_state_t> SusdAnimState;
extern plix::Bindable<susd_anim_type_t> SusdAnimType;
extern plix::Bindable<susd_derived_power_mode_t> SusdDerivedPowerMode;
// 1 once the IVI side is on or its screen is ready.
extern plix::Bindable<int> IviReady;
// The head unit is awake (states 4 to 9, 18 and 19).
extern plix::Bindable<bool> SusdAwake;
// A system state other than animation start-up has been reported.
extern plix::Bindable<bool> SusdPastAnimInit;
// 1 while the no-IVI state shows the thermal warning.
extern plix::Bindable<int> ThermalWarningActive;
// The no-IVI screen is up.
extern plix::Bindable<bool> NoIviScreenActive;
// The virtual switch display is not shown (true at start).
extern plix::Bindable<bool> VirtualSwitchDisplayInactive;
// The smart controls may expand into their pop-up: set at every system-state
// change, cleared again when the state is the animation start-up.
extern plix::Bindable<bool> SmartControlsExpandAllowed;
// The number of universal garage-door remotes, cleared by a factory reset.
extern plix::Bindable<std::uint8_t> UgdoRemoteCount;
// Fired (value unchanged) by the real-time factory reset.
extern plix::BindableEvent<bool> FactoryResetEvent;

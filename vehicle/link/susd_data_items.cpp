/*
 * Defines the storage of the start-up/shut-down items, one object each for the whole process; the
 * virtual switch display item alone is given a start value, so it reads as not shown.
 */
#include "vehicle/link/susd_data_items.h"

plix::Bindable<susd_plc_state_t> SusdPlcState;
plix::Bindable<susd_anim_state_t> SusdAnimState;
plix::Bindable<susd_anim_type_t> SusdAnimType;
plix::Bindable<susd_derived_power_mode_t> SusdDerivedPowerMode;
plix::Bindable<int> IviReady;
plix::Bindable<bool> SusdAwake;
plix::Bindable<bool> SusdPastAnimInit;
plix::Bindable<int> ThermalWarningActive;
plix::Bindable<bool> NoIviScreenActive;
plix::Bindable<bool> VirtualSwitchDisplayInactive{true};
plix::Bindable<bool> SmartControlsExpandAllowed;
plix::Bindable<std::uint8_t> UgdoRemoteCount;
plix::BindableEvent<bool> FactoryResetEvent;

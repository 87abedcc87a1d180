#pragma once
// VCAdapter: turns raw vehicle signals into the virtual-controls data items
// that the card screens, the home cards, the dialogs and the quick-control
// tiles show. Each rule reads its sources now and sets its items; values
// outside a rule's range leave the items as they are. Constructing the
// adapter binds every rule to its sources with an immediate call, so the
// items follow the pools from then on; destroying it removes the bindings
// and leaves the items at their last values.
//
// The application root owns one, built before the vehicle-data client
// connects. Main thread only, like the pools it binds.

#include "plix/screen/bindable_logic.h"

namespace vz::csm {

class VCAdapter : public plix::BindableLogic {
public:
    VCAdapter();
    ~VCAdapter() override;

    // The rules, one per derived item (or pair of items).
    static void updateVehicleMoving();
    static void updateOnePedalDrive();
    static void updateChildSafetyLocks();
    static void updatePowerWindowLockout();
    static void updateFogLights();
    static void updateRearFogLights();
    static void updateDomeLightDefault();
    static void updatePinToStart();
    static void updateLaneKeepAssist();
    static void updateTractionControl();
    static void updateCargoLights();
    static void updateConversationEnhance();
    static void updateLaneChangeAlert();
    static void updatePassengerAirbag();
    static void updateSeatMassageLF();
    static void updateSeatMassageRF();
    static void updateLaneCentering();
    static void updateBzsa();
    static void updateSpeedLimiterMode();
};

}  // namespace vz::csm

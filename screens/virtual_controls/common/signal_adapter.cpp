/*
 * Derives the data items of the virtual-controls screens from raw vehicle pools. The constructor
 * binds the rules to their sources; after that a rule runs when one of its sources notifies. A
 * rule takes no arguments and reads the current pool values itself, so one rule can serve several
 * sources and can also be called directly. Nothing is kept between runs except the items. Some
 * rules copy a value only inside a range and otherwise keep the item, while others map every
 * reading to one of two values.
 */
#include "screens/virtual_controls/common/signal_adapter.h"

#include "app/log.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/common/control_icon_tables.h"
#include "screens/virtual_controls/common/pool_value.h"

namespace vz::csm {

namespace {

namespace vd = vz::inc::vdata;

// The item takes the source's value when it is `low` to `high`; other values
// leave it unchanged.
template <typename Item, typename Pool>
void CopyInRange(Item& item, const Pool& source, int low, int high) {
    const int v = PoolValue(source);
    // The range is tested on the int before the cast to the item's own type, so an outside value
    // never reaches the item. With 1 to 4, a reading of 5 after a 3 leaves the item at 3.
    if (v >= low && v <= high) item.set(static_cast<typename Item::ValueType>(v));
}

// The lane-keep icon in its active and its normal look.
constexpr int kLaneKeepIconActive = 8;
constexpr int kLaneKeepIconNormal = 7;

}  // namespace

// A rule with several sources is bound once per source and so runs several times here: the cargo
// rule runs four times, each run reading all four of its pools.
VCAdapter::VCAdapter() {
    constexpr int kCallNow = 1;
    bind(&updateVehicleMoving, kCallNow, VSADP_VehSpdAvgDrvnAuth);
    bind(&updateVehicleMoving, kCallNow, Data_SETTINGS_VEHICLE_MOVEMENT_STATE_STATUS);
    bind(&updateOnePedalDrive, kCallNow, OnePedDrvCstCurrSetVal);
    bind(&updateChildSafetyLocks, kCallNow, VCCSLS_CurrSeltnVal);
    bind(&updatePowerWindowLockout, kCallNow, VCPWLS_CurrSeltnVal);
    bind(&updateFogLights, kCallNow, VCFLFS_CurrSeltnVal);
    bind(&updateRearFogLights, kCallNow, VCFLRS_CurrSeltnVal);
    bind(&updateChildSafetyLocks, kCallNow, VCCSLS_MsmtchIndOn);
    bind(&updateDomeLightDefault, kCallNow, VCDLS_DomeDftCurrSeltnVal);
    bind(&updatePinToStart, kCallNow, VirtKeyPinToStrtScrnReq);
    bind(&updateLaneKeepAssist, kCallNow, LnDtWrnCntrlFtrSt);
    bind(&updateTractionControl, kCallNow, TCSCurStat);
    bind(&updateCargoLights, kCallNow, VCCLS_CrgLmpAval);
    bind(&updateCargoLights, kCallNow, VCCLS_CrgMirLmpAval);
    bind(&updateCargoLights, kCallNow, VCCLS_CrgBedLmpAval);
    bind(&updateCargoLights, kCallNow, VCCLS_CrgLmpHtchAval);
    bind(&updateConversationEnhance, kCallNow, HMIInCarVcCommSts);
    bind(&updateLaneChangeAlert, kCallNow, LnChgAlrtCstCrStVal);
    bind(&updatePassengerAirbag, kCallNow, PsngrAirbgCtfVirtCtlSts);
    bind(&updateSeatMassageLF, kCallNow, StMasgIntstyLFLstKnwnSet);
    bind(&updateSeatMassageRF, kCallNow, StMasgIntstyRFLstKnwnSet);
    bind(&updateLaneCentering, kCallNow, TrfcJamAsstVirtCtlCurrSeltnVal);
    bind(&updateBzsa, kCallNow, BlndZnStrgAsstVrtCtlCurrSltnVl);
    bind(&updateSpeedLimiterMode, kCallNow, DrSeltdSpdLmtrSetTypActvAuth);
}

VCAdapter::~VCAdapter() { unbindAll(); }

// The comparison is strict: a reading of exactly 8.0 gives false.
void VCAdapter::updateVehicleMoving() { Data_VEHICLE_MOVING.set(VSADP_VehSpdAvgDrvnAuth.value() > 8.0f); }

void VCAdapter::updateOnePedalDrive() { CopyInRange(Data_ONE_PEDAL_DRIVE_SETTING, OnePedDrvCstCurrSetVal, 1, 4); }

// The mismatch indication wins over the selection: while it is on, the state is 2 whatever was
// selected. Both pools are bound to this rule, so when the indication goes off the selection is
// read again.
void VCAdapter::updateChildSafetyLocks() {
    if (VCCSLS_MsmtchIndOn.value()) {
        Data_CHILD_SAFETY_LOCKS_STATE.set(static_cast<vd::VCCSLS_CurrSeltnVal>(2));
        return;
    }
    CopyInRange(Data_CHILD_SAFETY_LOCKS_STATE, VCCSLS_CurrSeltnVal, 1, 2);
}

void VCAdapter::updatePowerWindowLockout() { CopyInRange(Data_POWER_WINDOW_LOCKOUT_STATE, VCPWLS_CurrSeltnVal, 1, 2); }

// One source feeds two items, so a reading of 1 or 2 sets both alike and any other value leaves
// both.
void VCAdapter::updateFogLights() {
    CopyInRange(Data_FOG_LIGHTS_STATE, VCFLFS_CurrSeltnVal, 1, 2);
    CopyInRange(Data_FRONT_FOG_LIGHTS_STATE, VCFLFS_CurrSeltnVal, 1, 2);
}

void VCAdapter::updateRearFogLights() { CopyInRange(Data_REAR_FOG_LIGHTS_STATE, VCFLRS_CurrSeltnVal, 1, 2); }

// This always writes: 2 gives 1, and every other reading, 0 included, gives 2.
void VCAdapter::updateDomeLightDefault() {
    Data_DOME_LIGHT_DEFAULT_STATE.set(PoolValue(VCDLS_DomeDftCurrSeltnVal) == 2 ? 1 : 2);
}

void VCAdapter::updatePinToStart() { Data_PIN_TO_START_REQUESTED.set(PoolValue(VirtKeyPinToStrtScrnReq) != 0); }

// Icon and state change together. Readings 1, 2 and 4 give the active icon and state 1; 0 and 3
// give the normal icon and state 2. Any other reading, or availability other than 1, leaves both
// as they were.
void VCAdapter::updateLaneKeepAssist() {
    if (PoolValue(LnKpAsstVirtCtlAval) != 1) return;
    const int v = PoolValue(LnDtWrnCntrlFtrSt);
    if (v == 1 || v == 2 || v == 4) {
        SetIconNormalAndFocusImage(kLaneKeepIconActive);
        Data_LANE_KEEP_ASSIST_STATE.set(1);
    } else if (v == 0 || v == 3) {
        SetIconNormalAndFocusImage(kLaneKeepIconNormal);
        Data_LANE_KEEP_ASSIST_STATE.set(2);
    }
}

void VCAdapter::updateTractionControl() { Data_TRACTION_CONTROL_STATE.set(TCSCurStat.value()); }

void VCAdapter::updateCargoLights() {
    // The result is a yes or no, not a number of lamps: two available lamps still give 1.
    const bool any = PoolIsOne(VCCLS_CrgLmpAval) || PoolIsOne(VCCLS_CrgMirLmpAval) || PoolIsOne(VCCLS_CrgLmpHtchAval) ||
                     PoolIsOne(VCCLS_CrgBedLmpAval);
    const int count = any ? 1 : 0;
    plix::Logger("VCAdapter::updateCargoLights ").log("Count ", count);
    Data_CARGO_LIGHTS_AVAILABLE.set(count);
}

void VCAdapter::updateConversationEnhance() {
    const int v = PoolValue(HMIInCarVcCommSts);
    // The whole "or" is the condition of the choice: 2 to 7 and -1 give 1, while 0, 1 or 8 give 2.
    Data_CONVERSATION_ENHANCE_STATE.set((v >= 2 && v <= 7) || v == -1 ? 1 : 2);
}

void VCAdapter::updateLaneChangeAlert() { CopyInRange(Data_LANE_CHANGE_ALERT_STATE, LnChgAlrtCstCrStVal, 1, 2); }

void VCAdapter::updatePassengerAirbag() { CopyInRange(Data_PASSENGER_AIRBAG_STATE, PsngrAirbgCtfVirtCtlSts, 1, 2); }

// The range starts at 0 here, so a 0 is copied too and does not leave the old intensity standing.
void VCAdapter::updateSeatMassageLF() { CopyInRange(Data_SEAT_MASSAGE_LF_INTENSITY, StMasgIntstyLFLstKnwnSet, 0, 3); }

void VCAdapter::updateSeatMassageRF() { CopyInRange(Data_SEAT_MASSAGE_RF_INTENSITY, StMasgIntstyRFLstKnwnSet, 0, 3); }

// Only 2 gives 2; every other reading falls back to 1, so the old state is never kept.
void VCAdapter::updateLaneCentering() {
    Data_LANE_CENTERING_STATE.set(
        static_cast<vd::TrfcJamAsstVirtCtlCurrSeltnVal>(PoolValue(TrfcJamAsstVirtCtlCurrSeltnVal) == 2 ? 2 : 1));
}

void VCAdapter::updateBzsa() {
    Data_BZSA_STATE.set(
        static_cast<vd::BlndZnStrgAsstVrtCtlCurrSltnVl>(PoolValue(BlndZnStrgAsstVrtCtlCurrSltnVl) == 2 ? 2 : 1));
}

void VCAdapter::updateSpeedLimiterMode() {
    // A reading of 3 keeps the previous mode; any other value is copied without a range check.
    if (PoolValue(DrSeltdSpdLmtrSetTypActvAuth) != 3) Data_SPEED_LIMITER_MODE.set(DrSeltdSpdLmtrSetTypActvAuth.value());
}

}  // namespace vz::csm

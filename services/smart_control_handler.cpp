/*
 * Turns raw vehicle signals into the steadier items that the controls read. The constructor sets
 * start values and binds the callbacks; from then on each change of a signal runs its callback,
 * which reads the bindables again and writes the result. The callbacks capture nothing, so the
 * state lives in the shared bindables and not in the handler. Most latched items ignore values
 * outside their accepted range and so keep the last valid choice.
 */
#include "services/smart_control_handler.h"

#include "app/store/shared_bindables.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "vehicle/link/app_channel_messages.h"
#include "vehicle/link/susd_data_items.h"
#include "vehicle/link/ugdo_distance_monitor.h"

namespace vz::csm {

plix::Bindable<int> VcParkAssistState{0};
plix::Bindable<bool> TractionSmartControlAvailable{false};

namespace {

template <typename T>
int Value(const plix::Bindable<T>& item) {
    return static_cast<int>(item.value());
}

void UpdateRemotesAllowed() {
    // Both flags are read whichever one changed, so the end of valet mode does not allow the
    // remotes while the immobiliser flag is still set.
    RemotesAllowed.set(!(ValetModeActive.value() || TlmtcsImmbAtv.value()));
}

// The eight drive modes' names and statuses.
struct DriveModeSignals {
    int (*name)();
    int (*status)();
};
// Each entry reads its own pair of items through functions that return int, so the loop below can
// treat the modes alike whatever the items' value types are.
const DriveModeSignals kDriveModes[] = {
    {[] { return Value(DM1Name); }, [] { return Value(DM1Status); }},
    {[] { return Value(DM2Name); }, [] { return Value(DM2Status); }},
    {[] { return Value(DM3Name); }, [] { return Value(DM3Status); }},
    {[] { return Value(DM4Name); }, [] { return Value(DM4Status); }},
    {[] { return Value(DM5Name); }, [] { return Value(DM5Status); }},
    {[] { return Value(DM6Name); }, [] { return Value(DM6Status); }},
    {[] { return Value(DM7Name); }, [] { return Value(DM7Status); }},
    {[] { return Value(DM8Name); }, [] { return Value(DM8Status); }},
};

void UpdateTractionAvailable() {
    const int config = Value(TrcStbScrConfig);
    bool mode = false;
    for (const DriveModeSignals& dm : kDriveModes) {
        const int name = dm.name();
        // Name and status must match within one mode: name 5 with status 0 beside name 7 with
        // status 1 does not count. With config 2, a mode of name 21 and status 1 makes the control
        // available; with config 4 it does not.
        mode = mode || ((name == 5 || name == 21 || name == 23) && dm.status() == 1);
    }
    TractionSmartControlAvailable.set(config >= 1 && config <= 3 && mode);
}

template <typename... Items>
void BindEach(plix::BindableLogic& logic, void (*callback)(), Items&... items) {
    (logic.bind(callback, 0, items), ...);
}

void FollowRemoteCount() {
    UGDOVehicleDistanceMonitor& monitor = UGDOVehicleDistanceMonitor::instance();
    // A count going from 1 to 2 finds the monitor running and leaves it alone, so it is started
    // only when it is not yet at work.
    if (UgdoRemoteCount.value() == 0)
        monitor.stop();
    else if (!monitor.isRunning())
        monitor.start();
}

}  // namespace

SmartControlHandler::SmartControlHandler() {
    namespace vd = vz::inc::vdata;
    // The start values are set before the callbacks are bound, so they cannot overwrite a value
    // that a callback has latched.
    LatchedAutoHighBeamSelection.set(static_cast<vd::VCAHBS_CurrSeltnVal>(2));
    LatchedAuxAlarmSensorSelection.set(static_cast<vd::AuxAlrmSnsCurrSeltnVal>(2));
    LatchedOnePedalDriveSelection.set(static_cast<vd::OnePedDrvCurrSeltnVal>(2));
    RemotesAllowed.set(UgdoFunctionEnabled.value());

    bind([] {
        // Any value but 1 or 2 is ignored and the last selection stays.
        const int v = Value(VCDLS_DomeLgtCurrSeltnVal);
        if (v == 1 || v == 2) LatchedDomeLightSelection.set(VCDLS_DomeLgtCurrSeltnVal.value());
    }, 0, VCDLS_DomeLgtCurrSeltnVal);
    // No setting reported (0, as after the control was unavailable) reads
    // off, as before the vehicle's first report, instead of the last one.
    bind([] {
        const int v = Value(VCAHBS_CurrSeltnVal);
        if (v == 1 || v == 2) LatchedAutoHighBeamSelection.set(VCAHBS_CurrSeltnVal.value());
        if (v == 0) LatchedAutoHighBeamSelection.set(static_cast<vd::VCAHBS_CurrSeltnVal>(2));
    }, 0, VCAHBS_CurrSeltnVal);
    bind([] {
        namespace vd = vz::inc::vdata;
        const int v = Value(AuxAlrmSnsCurrSeltnVal);
        // 3 - v swaps the two values, so the start value 2 above corresponds to a signal of 1.
        // Other values keep the last selection.
        if (v == 1 || v == 2) LatchedAuxAlarmSensorSelection.set(static_cast<vd::AuxAlrmSnsCurrSeltnVal>(3 - v));
    }, 0, AuxAlrmSnsCurrSeltnVal);
    bind([] {
        // Unlike the latches limited to 1 and 2, this one takes any positive value; 0 keeps the
        // last selection.
        if (Value(OnePedDrvCurrSeltnVal) > 0) LatchedOnePedalDriveSelection.set(OnePedDrvCurrSeltnVal.value());
    }, 0, OnePedDrvCurrSeltnVal);
    bind([] {
        const int v = Value(RrStrgModeDispIndReq);
        if (v >= 1 && v <= 5) LatchedRearSteeringIndication.set(v);
    }, 0, RrStrgModeDispIndReq);
    // Copied without a filter, so this item does go back to 0 with its signal.
    bind([] { VcParkAssistState.set(Value(PrkAsstActIndCmnd)); }, 0, PrkAsstActIndCmnd);
    // The start-up publishes the calibration after the services are built.
    bind([] { RemotesAllowed.set(UgdoFunctionEnabled.value()); }, 0, UgdoFunctionEnabled);
    bind(&UpdateRemotesAllowed, 0, ValetModeActive);
    bind(&UpdateRemotesAllowed, 0, TlmtcsImmbAtv);
    // The result depends on the config and on every name and status, so each of them is bound; one
    // left out would leave the result stale until another changed.
    BindEach(*this, &UpdateTractionAvailable, TrcStbScrConfig, DM1Name, DM1Status, DM2Name, DM2Status, DM3Name,
             DM3Status, DM4Name, DM4Status, DM5Name, DM5Status, DM6Name, DM6Status, DM7Name, DM7Status, DM8Name,
             DM8Status);
    bind(&FollowRemoteCount, 0, UgdoRemoteCount);
}

}  // namespace vz::csm

#include "services/smart_control_handler.h"

#include "app/store/shared_bindables.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "vehicle/link/app_channel_messages.h"

namespace vz::csm {

plix::Bindable<int> VcParkAssistState{0};

namespace {

template <typename T>
int Value(const plix::Bindable<T>& item) {
    return static_cast<int>(item.value());
}

void UpdateRemotesAllowed() {
    RemotesAllowed.set(!(ValetModeActive.value() || TlmtcsImmbAtv.value()));
}

}  // namespace

SmartControlHandler::SmartControlHandler() {
    namespace vd = vz::inc::vdata;
    LatchedAutoHighBeamSelection.set(static_cast<vd::VCAHBS_CurrSeltnVal>(2));
    LatchedAuxAlarmSensorSelection.set(static_cast<vd::AuxAlrmSnsCurrSeltnVal>(2));
    LatchedOnePedalDriveSelection.set(static_cast<vd::OnePedDrvCurrSeltnVal>(2));
    RemotesAllowed.set(UgdoFunctionEnabled.value());

    bind([] {
        const int v = Value(VCDLS_DomeLgtCurrSeltnVal);
        if (v == 1 || v == 2) LatchedDomeLightSelection.set(VCDLS_DomeLgtCurrSeltnVal.value());
    }, 0, VCDLS_DomeLgtCurrSeltnVal);
    bind([] {
        const int v = Value(VCAHBS_CurrSeltnVal);
        if (v == 1 || v == 2) LatchedAutoHighBeamSelection.set(VCAHBS_CurrSeltnVal.value());
    }, 0, VCAHBS_CurrSeltnVal);
    bind([] {
        namespace vd = vz::inc::vdata;
        const int v = Value(AuxAlrmSnsCurrSeltnVal);
        if (v == 1 || v == 2) LatchedAuxAlarmSensorSelection.set(static_cast<vd::AuxAlrmSnsCurrSeltnVal>(3 - v));
    }, 0, AuxAlrmSnsCurrSeltnVal);
    bind([] {
        if (Value(OnePedDrvCurrSeltnVal) > 0) LatchedOnePedalDriveSelection.set(OnePedDrvCurrSeltnVal.value());
    }, 0, OnePedDrvCurrSeltnVal);
    bind([] {
        const int v = Value(RrStrgModeDispIndReq);
        if (v >= 1 && v <= 5) LatchedRearSteeringIndication.set(v);
    }, 0, RrStrgModeDispIndReq);
    bind([] { VcParkAssistState.set(Value(PrkAsstActIndCmnd)); }, 0, PrkAsstActIndCmnd);
    // The start-up publishes the calibration after the services are built.
    bind([] { RemotesAllowed.set(UgdoFunctionEnabled.value()); }, 0, UgdoFunctionEnabled);
    bind(&UpdateRemotesAllowed, 0, ValetModeActive);
    bind(&UpdateRemotesAllowed, 0, TlmtcsImmbAtv);
}

}  // namespace vz::csm

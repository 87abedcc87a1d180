/*
 * Computes the rear-camera overlay items: zone symbols, left and right cross-traffic indicators,
 * and the pedestrian alert. Each exists as a normal and a top-down item, and the bindings made in
 * the constructor recompute a group when a signal, the viewport or the layout changes. An update
 * clears its group and lights one item of a pair again only if the overlay is enabled and the view
 * allows it. Two diagnostic requests are handled separately and answered through SendVpeEvent.
 */
#include "screens/cameras/rear_view/rvc_upa_rcta_logic.h"

#include "app/log.h"
#include "plix/binding/pools/pools_group2.h"
#include "screens/cameras/base/camera_events.h"
#include "screens/cameras/base/camera_items.h"
#include "vehicle/link/camera_requests.h"

namespace vz::csm {

namespace {

const plix::Logger kRvcUpaRctaLog("RvcUpaAndRctaLogic");

constexpr std::int32_t kUpaAdjustmentEvent = 16646;
constexpr std::int32_t kUpaStatementEvent = 16647;

// Both arrays must keep the same order, since updateUpaSymbols picks from them with one index.
plix::Bindable<bool>* const kNormalSymbols[] = {&UpaZoneSymbol1, &UpaZoneSymbol2, &UpaZoneSymbol3, &UpaZoneSymbol4};
plix::Bindable<bool>* const kTopDownSymbols[] = {&UpaZoneSymbol1Vpm, &UpaZoneSymbol2Vpm, &UpaZoneSymbol3Vpm,
                                                 &UpaZoneSymbol4Vpm};

bool TopDown() { return VwgVwprtStsTopDnVwActv.value(); }
bool OverlayGate() { return RvcOverlayEnabled.value(); }
// The rear normal view, or the standard rear camera; RCTA also accepts the rear overhead view.
bool ViewGate(bool acceptRearOverhead) {
    return StandardRvcActive.value() || Viewport() == 5 || (acceptRearOverhead && Viewport() == 7);
}

// Sets the item false and removes what computes it.
void Clear(plix::Bindable<bool>& item) {
    item.set(false);
    item.removeDependsBinding();
}

// Shows one of a pair: the top-down item while the top-down view is active, else the normal one.
void ShowInLayout(plix::Bindable<bool>& normal, plix::Bindable<bool>& topDown) {
    (TopDown() ? topDown : normal).set(true);
}

// Clears both layouts, because after a switch between normal and top-down the item lit for the
// earlier layout would otherwise stay on beside the new one.
void ClearIndicators() {
    for (plix::Bindable<bool>* item :
         {&RctaLeftIndicator, &RctaRightIndicator, &RctaLeftIndicatorVpm, &RctaRightIndicatorVpm}) {
        item->removeDependsBinding();
        item->set(false);
    }
}

void ClearPedestrianAlerts() {
    Clear(RearPedestrianAlert);
    Clear(RearPedestrianAlertVpm);
}

// One side's indicator by its cross-traffic signal: 0 steady, 1 off, 2 flashing; other values leave it.
void UpdateSide(int signal, plix::Bindable<int>& period, plix::Bindable<bool>& normal, plix::Bindable<bool>& topDown) {
    switch (signal) {
    case 0:
        period.set(0);
        ShowInLayout(normal, topDown);
        break;
    case 1:
        period.set(0);
        normal.set(false);
        topDown.set(false);
        break;
    case 2:
        period.set(10);
        ShowInLayout(normal, topDown);
        break;
    // The caller has already cleared the indicators, so a value such as 3 leaves this side dark
    // while its flash period keeps the last value.
    default:
        break;
    }
}

}  // namespace

RvcUpaAndRctaLogic::RvcUpaAndRctaLogic() {
    constexpr int kChange = 0;
    constexpr int kEverySetNow = 0x101;
    // Both signals start at 1, the off case of UpdateSide. They are set before the bindings below
    // exist, so these sets do not run the update.
    RrCrsTrfcAlrtLftIndCtrl.set(static_cast<decltype(RrCrsTrfcAlrtLftIndCtrl)::ValueType>(1));
    RrCrsTrfcAlrtRgIndCtrl.set(static_cast<decltype(RrCrsTrfcAlrtRgIndCtrl)::ValueType>(1));
    bind([this]() { updateRctaIndicators(); }, kChange, RrCrsTrfcAlrtLftIndCtrl);
    bind([this]() { updateRctaIndicators(); }, kChange, RrCrsTrfcAlrtRgIndCtrl);
    // Bindings with 0x101 also run their handler here, during construction, so the diagnostic
    // statement is sent once as the object is built; those with 0 wait for a change.
    bind([this]() { updateDidAdjustments(); }, kEverySetNow, UpaAdjustmentRequest);
    bind([this]() { sendUpaDidStatement(); }, kEverySetNow, UpaStatementRequest);
    bind([this]() { RearPedestrainVisibility(); }, kEverySetNow, RrPedtrnClsnMtgnVisAlrtReq);
    // The choice of layout is made when an item is lit, not when it is drawn, so a change of the
    // top-down state must recompute all three groups.
    bind([this]() { updateRctaIndicators(); }, kChange, VwgVwprtStsTopDnVwActv);
    bind([this]() { RearPedestrainVisibility(); }, kChange, VwgVwprtStsTopDnVwActv);
    bind([this]() { updateUpaSymbols(); }, kChange, VwgVwprtStsTopDnVwActv);
    bind([this]() { updateRctaIndicators(); }, kChange, VwgVwprtSts);
    bind([this]() { RearPedestrainVisibility(); }, kChange, VwgVwprtSts);
    bind([this]() { updateUpaSymbols(); }, kChange, VwgVwprtSts);
    bind([this]() { RearPedestrainVisibility(); }, kEverySetNow, RPCM_VISUAL_ALERT);
    bind([this]() { updateUpaSymbols(); }, kEverySetNow, RPCM_VISUAL_ALERT);
    bind([this]() { RearPedestrainVisibility(); }, kEverySetNow, UpaSymbols);
    bind([this]() { clearAllAlerts(); }, kChange, RvcOverlayEnabled);
    bind([this]() { updateUpaSymbols(); }, kChange, VGVS_TrlrActv);
    bind([this]() { updateUpaSymbols(); }, kChange, ButtonStateType);
    bind([this]() { updateRctaIndicators(); }, kChange, ButtonStateType);
    bind([this]() { updateUpaSymbols(); }, kEverySetNow, UpaSymbols);
    RvcOverlayFlashPeriod.set(10);
}

RvcUpaAndRctaLogic::~RvcUpaAndRctaLogic() { unbindAll(); }

void RvcUpaAndRctaLogic::clearUpaSymbols() {
    for (plix::Bindable<bool>* item : kNormalSymbols) item->set(false);
    for (plix::Bindable<bool>* item : kTopDownSymbols) item->set(false);
    for (plix::Bindable<bool>* item : kNormalSymbols) item->removeDependsBinding();
    for (plix::Bindable<bool>* item : kTopDownSymbols) item->removeDependsBinding();
}

void RvcUpaAndRctaLogic::updateUpaSymbols() {
    // Returns before clearing, so symbols already lit stay on; clearAllAlerts, bound to
    // RvcOverlayEnabled, is what takes them down when the overlay goes off.
    if (!OverlayGate()) return;
    clearUpaSymbols();
    const ButtonStatetypeUtility buttons = ButtonStateType.value();
    // Trailer guidelines or the hitch view rule the zone symbols out; as the clearing came first,
    // leaving here hides them.
    if (VGVS_TrlrActv.value() || buttons.trailerGuidelines == 1 || buttons.hitchView == 1) return;
    if (!ViewGate(false)) return;
    const int symbol = static_cast<int>(UpaSymbols.value());
    if (symbol == 0) {
        clearUpaSymbols();
    } else if (symbol >= 1 && symbol <= 4) {
        // Symbols count from 1 and the arrays from 0: symbol 3 lights UpaZoneSymbol3Vpm in the
        // top-down view and UpaZoneSymbol3 otherwise. A value above 4 or below 0 lights nothing.
        ShowInLayout(*kNormalSymbols[symbol - 1], *kTopDownSymbols[symbol - 1]);
    }
}

void RvcUpaAndRctaLogic::updateRctaIndicators() {
    // Clearing comes before the gates, so a closed gate hides the indicators instead of leaving
    // old ones on.
    ClearIndicators();
    if (ButtonStateType.value().hitchView == 1 || !OverlayGate()) return;
    if (!ViewGate(true)) return;
    UpdateSide(static_cast<int>(RrCrsTrfcAlrtLftIndCtrl.value()), RctaLeftFlashPeriod, RctaLeftIndicator,
               RctaLeftIndicatorVpm);
    UpdateSide(static_cast<int>(RrCrsTrfcAlrtRgIndCtrl.value()), RctaRightFlashPeriod, RctaRightIndicator,
               RctaRightIndicatorVpm);
}

void RvcUpaAndRctaLogic::RearPedestrainVisibility() {
    ClearPedestrianAlerts();
    kRvcUpaRctaLog.log("RearPedestrainVisibility");
    if (!OverlayGate() || !ViewGate(false)) return;
    updateUpaSymbols();
    ClearPedestrianAlerts();
    const int request = static_cast<int>(RrPedtrnClsnMtgnVisAlrtReq.value());
    const int alert = static_cast<int>(RPCM_VISUAL_ALERT.value());
    // The first branch wins when the two signals disagree: request 2 with alert 2 gives level 1,
    // while request 0 with alert 1 gives level 0. If neither branch matches, the alert stays
    // cleared and the level keeps its last value.
    if (request == 1 || alert == 2) {
        ShowInLayout(RearPedestrianAlert, RearPedestrianAlertVpm);
        RearPedestrianAlertLevel.set(1);
    } else if (request == 2 || alert == 1) {
        ShowInLayout(RearPedestrianAlert, RearPedestrianAlertVpm);
        RearPedestrianAlertLevel.set(0);
    }
}

void RvcUpaAndRctaLogic::clearAllAlerts() {
    clearUpaSymbols();
    ClearIndicators();
    ClearPedestrianAlerts();
}

void RvcUpaAndRctaLogic::updateDidAdjustments() {
    kRvcUpaRctaLog.log("updateDidAdjustments");
    // With diagnostics disabled the request changes nothing and no event is sent.
    if (!UpaDiagnosticEnabled.value()) return;
    if (UpaAdjustmentRequest.value()) {
        UpaSymbolsSuppressed.set(false);
        updateUpaSymbols();
    } else {
        UpaSymbolsSuppressed.set(true);
        clearUpaSymbols();
    }
    // Sends the inverse of the flag just set: a true request clears the suppression and reports 1,
    // a false one sets it and reports 0.
    SendVpeEvent(kUpaAdjustmentEvent, UpaSymbolsSuppressed.value() ? 0 : 1);
}

void RvcUpaAndRctaLogic::sendUpaDidStatement() {
    kRvcUpaRctaLog.log("sendUpaDidStatement");
    // Reports whether diagnostics are enabled; the value of UpaStatementRequest is not read, so
    // setting it to either value sends the statement.
    SendVpeEvent(kUpaStatementEvent, UpaDiagnosticEnabled.value() ? 1 : 0);
}

}  // namespace vz::csm

/*
 * Publishes four shared button-state items and turns button presses into requests to the vehicle
 * or the camera manager. Control runs in a loop: a press writes none of the items itself but only
 * sends a request, and the display changes when the answering signal is set and its binding calls
 * refreshButtonStates. Both logic classes write the same four items, so the state shown follows
 * whichever of them the current view owns.
 */
#include "screens/cameras/rear_view/rvc_button_logic.h"

#include "plix/binding/pools/pools_group1.h"
#include "screens/cameras/base/camera_events.h"
#include "screens/cameras/base/camera_items.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "vehicle/link/camera_requests.h"

namespace vz::csm {

namespace {

constexpr int kEventDynamicGuidelines = 24;
constexpr int kEventTrailerGuidelines = 29;
constexpr int kEventHitchView = 17;
constexpr int kEventRearView = 43;
constexpr int kEventParkAssist = 54;

constexpr int kViewportRear = 5;
constexpr int kViewportHitch = 12;

// The camera-manager events that set the button-state fields.
constexpr int kVpeDynamicGuidelines = 1;
constexpr int kVpeTrailerGuidelines = 2;
constexpr int kVpeHitchView = 3;

constexpr int kEverySet = 0x100;

// Available: 0 and then, when active, 1 (two sets: listeners see both);
// otherwise unavailable.
void SetButton(plix::Bindable<int>& item, bool available, bool active) {
    if (!available) {
        item.set(RvcButtonUnavailable);
        return;
    }
    item.set(RvcButtonAvailable);
    if (active) item.set(RvcButtonActive);
}

// Turns an active field off and an available one on; an unavailable one stays.
void ToggleField(int vpeEvent, std::int32_t field) {
    // A field of 1 (active) sends 0 and a field of 0 (available) sends 1; a field of 2 sends
    // nothing, so a press on an unavailable button has no effect.
    if (field == RvcButtonUnavailable) return;
    SendVpeEvent(vpeEvent, field == RvcButtonActive ? 0 : 1);
}

}  // namespace

HighRVCLogic::HighRVCLogic() {
    // These bindings do not call back when they are made, so the items stay as they were until the
    // owner calls refreshButtonStates, as the standard views do on show.
    bind([this]() { refreshButtonStates(); }, kEverySet, VCBA_DynGdlnsActv);
    bind([this]() { refreshButtonStates(); }, kEverySet, VCBA_TrlrGdlnsActv);
    bind([this]() { refreshButtonStates(); }, kEverySet, VCBA_RrHtchActv);
    bind([this]() { refreshButtonStates(); }, kEverySet, VCBA_RrPrspctvActv);
    bind([this]() { refreshButtonStates(); }, kEverySet, VGVS_DynActv);
    bind([this]() { refreshButtonStates(); }, kEverySet, VGVS_TrlrActv);
    bind([this]() { refreshButtonStates(); }, kEverySet, VwgVwprtSts);
}

// The bound lambdas hold this, so the bindings must end before the object is gone; a view deletes
// its logic on each hide.
HighRVCLogic::~HighRVCLogic() { unbindAll(); }

void HighRVCLogic::refreshButtonStates() {
    // One viewport number decides both view buttons, so at most one of them is active. With both
    // available, viewport 12 makes hitch view 1 and rear view 0, viewport 5 the reverse, and
    // another viewport leaves both at 0.
    const int viewport = static_cast<int>(VwgVwprtSts.value());
    SetButton(DynamicGuidelinesButtonState, VCBA_DynGdlnsActv.value(), VGVS_DynActv.value());
    SetButton(TrailerGuidelinesButtonState, VCBA_TrlrGdlnsActv.value(), VGVS_TrlrActv.value());
    SetButton(HitchViewButtonState, VCBA_RrHtchActv.value(), viewport == kViewportHitch);
    SetButton(RearViewButtonState, VCBA_RrPrspctvActv.value(), viewport == kViewportRear);
}

void HighRVCLogic::handleEvent(const int* eventId) {
    if (eventId == nullptr) return;
    switch (*eventId) {
    case kEventClose:
        CloseCameraDisplay();
        break;
    case kEventDynamicGuidelines:
        // The guidelines are requested together with the rear viewport, so both must be available;
        // otherwise neither request goes out.
        if (VCBA_DynGdlnsActv.value() && VCBA_RrPrspctvActv.value()) {
            VpmRequest::sendDynamicGuidelinesActive(1);
            VpmRequest::sendViewportSelection(kViewportRear);
        }
        break;
    case kEventTrailerGuidelines:
        if (VCBA_TrlrGdlnsActv.value() && VCBA_RrPrspctvActv.value()) {
            VpmRequest::sendTrailerGuidelinesActive(1);
            VpmRequest::sendViewportSelection(kViewportRear);
        }
        break;
    case kEventHitchView:
        if (VCBA_RrHtchActv.value()) VpmRequest::sendViewportSelection(kViewportHitch);
        break;
    case kEventRearView:
        if (VCBA_RrPrspctvActv.value()) VpmRequest::sendViewportSelection(kViewportRear);
        break;
    default:
        break;
    }
}

MidRVCLogic::MidRVCLogic() { bind([this]() { refreshButtonStates(); }, kEverySet, ButtonStateType); }

MidRVCLogic::~MidRVCLogic() { unbindAll(); }

void MidRVCLogic::refreshButtonStates() {
    const ButtonStatetypeUtility fields = ButtonStateType.value();
    // The camera manager has no rear-view field here, so the state is derived: rear view counts as
    // active when either guideline is on or hitch view is not active. With both guidelines at 0,
    // hitch view 1 leaves it at 0, while hitch view 0 or 2 makes it 1.
    RearViewButtonState.set(RvcButtonAvailable);
    if (fields.dynamicGuidelines == RvcButtonActive || fields.trailerGuidelines == RvcButtonActive ||
        fields.hitchView != RvcButtonActive)
        RearViewButtonState.set(RvcButtonActive);
    DynamicGuidelinesButtonState.set(fields.dynamicGuidelines);
    TrailerGuidelinesButtonState.set(fields.trailerGuidelines);
    HitchViewButtonState.set(fields.hitchView);
}

void MidRVCLogic::handleEvent(const int* eventId) {
    if (eventId == nullptr) return;
    const ButtonStatetypeUtility fields = ButtonStateType.value();
    switch (*eventId) {
    case kEventClose:
        CloseCameraDisplay();
        break;
    case kEventDynamicGuidelines:
        ToggleField(kVpeDynamicGuidelines, fields.dynamicGuidelines);
        break;
    case kEventTrailerGuidelines:
        ToggleField(kVpeTrailerGuidelines, fields.trailerGuidelines);
        break;
    // Rear and hitch view share one field, so either event sends 0 while hitch view is active and
    // 1 while it is available.
    case kEventHitchView:
    case kEventRearView:
        ToggleField(kVpeHitchView, fields.hitchView);
        break;
    // Handled in this class alone; HighRVCLogic drops the event in its default case.
    case kEventParkAssist:
        SendPASftBtnSeltdStatRw(1);
        break;
    default:
        break;
    }
}

}  // namespace vz::csm

/*
 * Runs the four rear views through one shared implementation whose differences come from the
 * traits constants. Showing a view creates its button logic, claims the camera focus and binds to
 * MFC_KEYPRESS, which then places or parks the focus. A numeric event first moves the focus and is
 * then passed to the button logic, unless it was used up restoring the focus. Focus owner and
 * second flag live in CameraFocus(), outside the view, so they outlast a hide.
 */
#include "screens/cameras/rear_view/rvc_standard_views.h"

#include "app/log.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/screen/rhmi_api.h"
#include "screens/cameras/base/camera_events.h"
#include "screens/cameras/base/camera_items.h"
#include "screens/cameras/base/camera_predicates.h"
#include "screens/cameras/base/camera_screen_steps.h"
#include "services/hmi_services.h"
#include "services/mfc_focus_state.h"

namespace vz::csm {

namespace {

constexpr RvcViewTraits kStandard{"8001", "RvcStandardView::updateMfcFocus ::MFC_KEYPRESS = ", false, true, true,
                                  false, true};
constexpr RvcViewTraits kStandardTrailer{
    "8002", "RvcStandardTrailerLogic::updateMfcFocus ::MFC_KEYPRESS = ", false, true, true, true, true};
constexpr RvcViewTraits kStandardTrailerHitch{
    "8003", "RVCStandardTrailerHitch::updateMfcFocus ::MFC_KEYPRESS = ", true, true, true, false, true};
// With no way to the bar, Down in gear 3/4 and Right have no focus step of their own here; the
// button logic still receives those events.
constexpr RvcViewTraits kStandardHitch{"8005", nullptr, false, false, false, false, false};

}  // namespace

// Only a reference to the traits is kept, so they must outlive the screen; the constants above
// have static storage.
RvcStandardViewFamily::RvcStandardViewFamily(const RvcViewTraits& traits)
    : plix::ScreenBase(traits.screenId), mTraits(traits) {}

RvcStandardViewFamily::~RvcStandardViewFamily() = default;

void RvcStandardViewFamily::onScreenShow() {
    if (IsCameraViewUnblocked() && RvsType.value() == RvcType_VpmCameraManager)
        mButtonLogic = std::make_unique<HighRVCLogic>();
    else
        mButtonLogic = std::make_unique<MidRVCLogic>();
    // Ownership is claimed before the bind because the bind calls updateMfcFocus at once, and that
    // returns early while another code owns the focus.
    CameraFocus().focusOwner = mFocusOwnerCode;
    bind([this]() { updateMfcFocus(); }, kChangeCallNow, MFC_KEYPRESS);
    // Needed because the button logics bind without an immediate call; without it the items would
    // keep the states of an earlier view until a signal is set.
    mButtonLogic->refreshButtonStates();
}

void RvcStandardViewFamily::onScreenHide() {
    if (mTraits.clearsSecondFlagOnHide) CameraFocus().setSecondFlag(0);
    mButtonLogic.reset();
    unbindAll();
}

void RvcStandardViewFamily::setFocus(int group, int index) const { SetCameraFocus(screenId, group, index); }

void RvcStandardViewFamily::onEvent(const std::string& /*widget*/, int eventId) {
    const bool keyPress = MFC_KEYPRESS.value();
    if (!keyPress) setFocus(0, 0);
    // The first event after the focus was parked only brings it back to (1, 1); it returns here,
    // so the button logic does not act on it.
    if (mFocusRestorePending != 0 && keyPress) {
        mFocusRestorePending = 0;
        setFocus(1, 1);
        return;
    }
    switch (eventId) {
    case MfcKey::kUp:
    case MfcKey::kLeft:
        setFocus(1, 1);
        break;
    case MfcKey::kDown:
        // Outside gear 3/4, Down stops at (2, 1) first and, on views that reach the bar, sets the
        // second flag that lets a later Right go on to the bar. In gear 3/4 those views skip that
        // stop and hand the focus over directly.
        if (!IsGearReverseOrBeyond()) {
            if (mTraits.reachesTheBar) CameraFocus().setSecondFlag(1);
            if (mTraits.downTakesBarOwnership) CameraFocus().focusOwner = kFocusOwnerSmartControls;
            setFocus(2, 1);
        } else if (mTraits.reachesTheBar) {
            if (!Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.value().empty()) CameraFocus().setSecondFlag(0);
            HandFocusToSmartControls();
        }
        break;
    case MfcKey::kRight:
        if (mTraits.reachesTheBar && CameraFocus().secondFlag() != 0) HandFocusToSmartControls();
        break;
    default:
        break;
    }
    // Events reach only a shown screen, which has its logic; checked all the same.
    if (mButtonLogic) mButtonLogic->handleEvent(&eventId);
}

void RvcStandardViewFamily::updateMfcFocus() {
    const bool keyPress = MFC_KEYPRESS.value();
    if (mTraits.focusLogTag != nullptr && mTraits.logsFocusOnEveryCall)
        plix::Logger(mTraits.focusLogTag).log(static_cast<int>(keyPress));
    // Cleared before the owner check, so a view that does not own the focus, or runs with the
    // controller disabled, holds no pending restore.
    mFocusRestorePending = 0;
    if (!MFC_ENABLED.value() || CameraFocus().focusOwner != mFocusOwnerCode) return;
    if (mTraits.focusLogTag != nullptr && !mTraits.logsFocusOnEveryCall)
        plix::Logger(mTraits.focusLogTag).log(static_cast<int>(keyPress));
    Data_SAVE_CAMERA_SCREEN_ID.set(screenId);
    if (keyPress) {
        if (mTraits.takesFocusOwner) CameraFocus().focusOwner = mFocusOwnerCode;
        setFocus(1, 1);
    } else {
        // Without a key press the focus is parked at (0, 0), and the flag tells onEvent to restore
        // it.
        mFocusRestorePending = 1;
        setFocus(0, 0);
    }
}

RvcStandardView::RvcStandardView() : RvcStandardViewFamily(kStandard) {}
RvcStandardTrailerLogic::RvcStandardTrailerLogic() : RvcStandardViewFamily(kStandardTrailer) {}
RVCStandardTrailerHitch::RVCStandardTrailerHitch() : RvcStandardViewFamily(kStandardTrailerHitch) {}
ics_camera_rvc_standard_hitch::ics_camera_rvc_standard_hitch() : RvcStandardViewFamily(kStandardHitch) {}

}  // namespace vz::csm

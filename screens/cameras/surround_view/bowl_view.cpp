/*
 * Carries angle requests out and angle reports in: a button press only sends a request, and the
 * button state changes when the reported angle reaches OnAngle. Focus moves are made of shared
 * writes, the saved screen id, the second flag and the focus call, which the key cases combine.
 * mFocusRestorePending links updateMfcFocus, which sets it when the knob goes out of use, with
 * onEvent, which uses up one event to restore the focus.
 */
#include "screens/cameras/surround_view/bowl_view.h"

#include "app/log.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group1.h"
#include "screens/cameras/base/camera_events.h"
#include "screens/cameras/base/camera_items.h"
#include "screens/cameras/base/camera_screen_steps.h"
#include "vehicle/link/camera_requests.h"

namespace vz::csm {

namespace {

constexpr int kFirstAngleButton = 33;
constexpr int kLastAngleButton = 40;
constexpr int kAngleStep = 45;

const char* const kOwnScreen = "8012";

void OnAngle() {
    const int angle = VwgBowlVwAngSts.value();
    // Drops the -1 the constructor sets and angles off the 45 degree grid, leaving the last state.
    // States count from 1: 0 gives 1, 90 gives 90 / 45 + 1 = 3, 315 gives 8.
    if (angle < 0 || angle > 7 * kAngleStep || angle % kAngleStep != 0) return;
    BowlAngleState.set(angle / kAngleStep + 1);
}

void FocusMenu(bool highlight) {
    Data_SAVE_CAMERA_SCREEN_ID.set(kMenuScreen);
    CameraFocus().setSecondFlag(0);
    SetCameraFocus(kMenuScreen, 1, 1);
    BowlFocusHighlight.set(highlight);
}

}  // namespace

ics_camera_bowl_mfcfocused::ics_camera_bowl_mfcfocused() : plix::ScreenBase(kOwnScreen) {
    VwgBowlVwAngSts.set(-1);
}

void ics_camera_bowl_mfcfocused::onScreenShow() {
    bind(&OnAngle, kEverySetCallNow, VwgBowlVwAngSts);
    bind([this] { updateMfcFocus(); }, kChangeCallNow, MFC_KEYPRESS);
}

void ics_camera_bowl_mfcfocused::onScreenHide() { CameraFocus().setSecondFlag(0); }

void ics_camera_bowl_mfcfocused::onEvent(const std::string& /*widget*/, int eventId) {
    if (mFocusRestorePending != 0 && MFC_KEYPRESS.value()) {
        mFocusRestorePending = 0;
        SetCameraFocus(kOwnScreen, 1, 1);
        return;
    }
    // Neither branch returns, so these events go on to the statecharts too. Button 35 asks for (35
    // - 33) * 45 = 90 degrees.
    if (eventId == kEventClose) {
        SendVpeEvent(0, 1);
    } else if (eventId >= kFirstAngleButton && eventId <= kLastAngleButton) {
        // VwgBowlVwAngSeltn, with no "no action" after it.
        VpmRequest::sendBowlViewAngleSelection(static_cast<std::int16_t>((eventId - kFirstAngleButton) * kAngleStep));
    }
    switch (eventId) {
    case MfcKey::kUp:
        FocusMenu(true);
        break;
    case MfcKey::kLeft:
        FocusMenu(false);
        break;
    case MfcKey::kDown:
        if (!IsGearReverseOrBeyond()) {
            Data_SAVE_CAMERA_SCREEN_ID.set(kOwnScreen);
            CameraFocus().setSecondFlag(1);
            SetCameraFocus(kOwnScreen, 2, 1);
            BowlFocusHighlight.set(false);
        } else if (!Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.value().empty()) {
            CameraFocus().setSecondFlag(0);
            HandFocusToSmartControls();
        }
        break;
    case MfcKey::kRight:
        // A nonzero second flag, as Down leaves it, lets Right go on to the smart controls;
        // without their page id the focus stays on this view.
        if (CameraFocus().secondFlag() != 0 && !Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.value().empty()) {
            HandFocusToSmartControls();
        } else {
            Data_SAVE_CAMERA_SCREEN_ID.set(kOwnScreen);
            SetCameraFocus(kOwnScreen, 1, 1);
        }
        break;
    default:
        break;
    }
    // The statecharts see every event of this screen as well.
    plix::SendEvent(eventId);
}

void ics_camera_bowl_mfcfocused::updateMfcFocus() {
    // Cleared before the early return, so a restore left from an earlier change of the knob can't
    // linger.
    mFocusRestorePending = 0;
    if (!MFC_ENABLED.value() || CameraFocus().focusOwner != kFocusOwnerCameraScreen) return;
    const bool keyPress = MFC_KEYPRESS.value();
    plix::Logger("ics_camera_bowl_mfcfocused::updateMfcFocus ::MFC_KEYPRESS = ").log(static_cast<int>(keyPress));
    Data_SAVE_CAMERA_SCREEN_ID.set(kOwnScreen);
    if (keyPress) {
        CameraFocus().setSecondFlag(0);
        BowlFocusHighlight.set(true);
        CameraFocus().focusOwner = kFocusOwnerCameraScreen;
        SetCameraFocus(kOwnScreen, 1, 1);
    } else {
        BowlFocusHighlight.set(false);
        mFocusRestorePending = 1;
        SetCameraFocus(kOwnScreen, 0, 0);
    }
}

}  // namespace vz::csm

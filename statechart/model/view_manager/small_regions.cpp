/*
 * Runs seven small regions of the view manager that put up screens, pop-ups and snack bars and
 * take them down again. A region keeps its active states in integer fields where 0 means not
 * entered: enter() sets the starting state, exit() takes down what is still up and zeroes the
 * fields. Between the two, dispatch() returns true when it has consumed the event. Timed regions
 * register their timeouts in the constructor, start them with the timed state and stop them when
 * it is left. Towards other regions they act by events raised on the view manager and by its
 * public fields.
 */
#include "statechart/model/view_manager/small_regions.h"

#include <string>

#include "app/screen_inputs.h"
#include "statechart/model/events/events.h"
#include "statechart/model/view_manager/CViewManager.h"

namespace {

using VM = CViewManager;

constexpr std::int32_t kAttrVolumeKnob = 512;
constexpr std::int32_t kAttrTimeDisplay = 521;
constexpr std::int32_t kTouchNotificationMs = 11000;
constexpr std::int32_t kReverseStartMs = 1000;
constexpr std::int32_t kSmartControlsPopupMs = 11000;
constexpr int kSmartControlsPopup = 6090;
// The last seconds of the pop-up's time in which a use keeps it.
constexpr std::int32_t kInUseWindowMs = 3000;
// Added per tick on a scale of 0 to 100: 37 ticks give 98.42, and the 38th would give 101.08,
// which dispatch() cuts to 100.
constexpr float kBurndownStep = 2.66f;

struct SnackBar {
    std::int32_t leaf;
    OMEventId event;
    int screen;
    const char* name;  // null: not timed, no texts
};

// In the order PpmSnackBarMonitor tries its transitions.
constexpr SnackBar kSnackBars[] = {
    {PowerModeSnackBarRegion::kCameraConfirmOff, evG_Camera_Ppm_Confirmoff::kId, 6148,
     "ICS_CAMERA_PPM_CONFIRM_OFF_SNACKBAR"},
    {PowerModeSnackBarRegion::kVcConfirmOff, evG_Ppm_Confirmoff::kId, 6146, "ICS_VC_PPM_CONFIRM_OFF_SNACKBAR"},
    {PowerModeSnackBarRegion::kCameraVehicleOff, evG_Camera_Ppm_Vehicleoff::kId, 6147,
     "ICS_CAMERA_PPM_VEHICLE_OFF_SNACKBAR"},
    {PowerModeSnackBarRegion::kVcVehicleOff, evG_Ppm_Vehicleoff::kId, 6145, "ICS_VC_PPM_VEHICLE_OFF_SNACKBAR"},
    {PowerModeSnackBarRegion::kHeadlightMenu, evG_Headlight_Menu::kId, 6226, nullptr},
};

// Returns null for a leaf without a row, such as 0 for no snack bar; exitShown() checks for that,
// enterShown() does not.
const SnackBar* snackBarOf(std::int32_t leaf) {
    for (const SnackBar& bar : kSnackBars)
        if (bar.leaf == leaf) return &bar;
    return nullptr;
}

void logAction(const char* state, const char* action) {
    VM::logText(("Inside " + std::string(state) + "::Action on " + action + " ").c_str());
}

}  // namespace

// ------------------------------------------------------------- time display

void TimeDisplayRegion::enter() {
    mChoice = kTimeDisplayChoice;
    // Read on entry only: dispatch() takes no event, so a later change shows after the region is
    // left and entered again. A value other than 0 or 1 leaves mState at 0 while the region still
    // counts as active.
    const std::int32_t wanted = VM::attribute(kAttrTimeDisplay);
    if (wanted == 1) {
        mState = kTimeDisplayShown;
        VM::show(9011, 0);
    } else if (wanted == 0) {
        mState = kTimeDisplayOff;
    }
}

void TimeDisplayRegion::exit() {
    if (mState == kTimeDisplayShown) VM::hide(9011, 0);
    mChoice = mState = 0;
}

// -------------------------------------------------------------- volume knob

void VolumeKnobRegion::enter() {
    mMonitor = kVolumeKnobMonitor;
    const std::int32_t wanted = VM::attribute(kAttrVolumeKnob);
    if (wanted == 1) {
        mState = kVolumeKnobShown;
        logAction("ics_vehicle_volume_knob", "Entry");
        VM::show(6141, 0);
    } else if (wanted == 0) {
        mState = kVolumeKnobHidden;
    }
}

void VolumeKnobRegion::exit() {
    if (mState == kVolumeKnobShown) {
        logAction("ics_vehicle_volume_knob", "Exit");
        VM::hide(6141, 0);
    }
    mMonitor = mState = 0;
}

// -------------------------------------------------------------------- touch

TouchRegion::TouchRegion(CViewManager& vm) : ViewManagerRegion(vm) { watchTimeout(mTimeout); }

void TouchRegion::enter() {
    mMonitor = kTouchMonitor;
    mState = kTouchEnabled;
}

void TouchRegion::exit() {
    if (mState == kTouchDisabled) exitDisabled();
    mMonitor = mState = 0;
}

// Leaves the inner state first, so the timeout is stopped and 7071 hidden before 7061 goes.
// Setting mState is left to the caller.
void TouchRegion::exitDisabled() {
    if (mNotification == kTouchNotificationShown) exitNotification();
    mNotification = 0;
    VM::hide(7061, 0);
}

void TouchRegion::enterNotification() {
    mNotification = kTouchNotificationShown;
    VM::show(7071, 0);
    vm().startTimeout(mTimeout, kTouchNotificationMs);
}

void TouchRegion::exitNotification() {
    vm().stopTimeout(mTimeout);
    VM::hide(7071, 0);
    mNotification = 0;
}

bool TouchRegion::dispatch() {
    CViewManager& m = vm();
    if (mState == kTouchEnabled) {
        if (!m.isEvent(evS_Touch_Disabled::kId)) return false;
        mState = kTouchDisabled;
        VM::show(7061, 0);
        mNotification = kTouchNotificationHidden;
        return true;
    }
    if (mState != kTouchDisabled) return false;
    if (mNotification == kTouchNotificationShown) {
        if (m.isTimeout(mTimeout)) {
            exitNotification();
            // exitNotification() leaves mNotification at 0, which matches no branch of dispatch();
            // without the hidden state set here, later requests would be ignored.
            mNotification = kTouchNotificationHidden;
            return true;
        }
        // A request while the notification is up hides and shows it again, so the 11 s start over.
        if (m.isEvent(evG_Touch_Notification::kId)) {
            exitNotification();
            enterNotification();
            return true;
        }
    } else if (mNotification == kTouchNotificationHidden && m.isEvent(evG_Touch_Notification::kId)) {
        enterNotification();
        return true;
    }
    if (m.isEvent(evS_Touch_Enabled::kId)) {
        exitDisabled();
        mState = kTouchEnabled;
        return true;
    }
    return false;
}

// ----------------------------------------------------------- reverse camera

ReverseCameraRegion::ReverseCameraRegion(CViewManager& vm) : ViewManagerRegion(vm) { watchTimeout(mTimeout); }

void ReverseCameraRegion::enter() {
    mMonitor = kReverseCameraMonitor;
    mState = kReverseIdle;
}

void ReverseCameraRegion::exit() {
    // Without this check a region that is not entered would still raise evI_UnBlock_Layouts. Once
    // entered, it raises the event from idle as well as from the other states.
    if (mMonitor == 0) return;
    CViewManager& m = vm();
    if (mState == kReverseStarting) m.stopTimeout(mTimeout);
    m.raise(new evI_UnBlock_Layouts());
    m.reverseEngaged = false;
    mMonitor = mState = 0;
}

bool ReverseCameraRegion::dispatch() {
    CViewManager& m = vm();
    switch (mState) {
    case kReverseIdle:
        if (!m.isEvent(evG_Rvc_Start::kId)) return false;
        mState = kReverseStarting;
        m.reverseEngaged = true;
        m.raise(new evI_Block_Layouts());
        VM::notify(515, 1);
        m.startTimeout(mTimeout, kReverseStartMs);
        return true;
    case kReverseStarting:
        if (m.isTimeout(mTimeout)) {
            m.stopTimeout(mTimeout);
            mState = kReverseCameraActive;
            m.raise(new evI_Start_Camera());
            return true;
        }
        // Consumes animation events while the camera is about to start, with no change of state.
        return m.isEvent(evG_Animation::kId);
    case kReverseCameraActive:
        if (m.isEvent(evG_Exit_CameraApp::kId)) {
            m.reverseEngaged = false;
            mState = kReverseIdle;
            return true;
        }
        // Of the two exits only this one raises evI_UnBlock_Layouts; evG_Exit_CameraApp above goes
        // back to idle without it.
        if (m.isEvent(evG_Exit_Reverse::kId)) {
            m.raise(new evI_UnBlock_Layouts());
            m.reverseEngaged = false;
            mState = kReverseIdle;
            return true;
        }
        return false;
    default: return false;
    }
}

// --------------------------------------------------- smart-controls pop-up

SmartControlsPopupRegion::SmartControlsPopupRegion(CViewManager& vm) : ViewManagerRegion(vm) {
    watchTimeout(mTimeout);
    watchTimeout(mUseTimeout);
}

void SmartControlsPopupRegion::enter() {
    mState = kSmartControlsPopupAllowed;
    mAllowed = kSmartControlsPopupIdle;
}

void SmartControlsPopupRegion::exit() {
    if (mAllowed == kSmartControlsPopupShown) exitShown();
    mState = mAllowed = 0;
}

void SmartControlsPopupRegion::enterShown() {
    CViewManager& m = vm();
    mAllowed = kSmartControlsPopupShown;
    VM::popup(kSmartControlsPopup, 0);
    VM::notify(510, 1);
    m.raise(new evI_Mfc_Popup_Consume());
    m.startTimeout(mTimeout, kSmartControlsPopupMs);
    // Runs alongside the main timeout and fires at 11000 - 3000 = 8000 ms, when dispatch() notes
    // the input count that the use in the last seconds is measured against.
    m.startTimeout(mUseTimeout, kSmartControlsPopupMs - kInUseWindowMs);
}

// Leaves mAllowed at 0, so the caller has to pick what follows: idle, blocked or shown again.
// Stopping both timeouts keeps those of one showing from acting on the next.
void SmartControlsPopupRegion::exitShown() {
    CViewManager& m = vm();
    m.stopTimeout(mTimeout);
    m.stopTimeout(mUseTimeout);
    VM::drop(kSmartControlsPopup, 0);
    VM::notify(510, 0);
    m.raise(new evI_Mfc_Popup_Ignore());
    mAllowed = 0;
}

bool SmartControlsPopupRegion::dispatch() {
    CViewManager& m = vm();
    if (mState == kSmartControlsPopupAllowed) {
        if (mAllowed == kSmartControlsPopupShown && m.isTimeout(mUseTimeout)) {
            mInputsAtWindow = plix::ScreenInputCount(kSmartControlsPopup);
            return true;
        }
        if (mAllowed == kSmartControlsPopupShown && m.isTimeout(mTimeout)) {
            // Used in its last seconds: it stays until as long passes unused.
            const std::uint64_t inputs = plix::ScreenInputCount(kSmartControlsPopup);
            // With 5 inputs counted at 8 s and 7 at 11 s the pop-up stays, 7 becomes the new mark
            // and the timeout runs for another 3 s. Still 7 at 14 s means unused, and the same
            // timeout event falls through to the close below.
            if (inputs != mInputsAtWindow) {
                mInputsAtWindow = inputs;
                m.startTimeout(mTimeout, kInUseWindowMs);
                return true;
            }
        }
        if (mAllowed == kSmartControlsPopupShown && (m.isTimeout(mTimeout) || m.isEvent(evG_Cancel::kId))) {
            exitShown();
            mAllowed = kSmartControlsPopupIdle;
            return true;
        }
        // Also taken while idle. Selections made during the block are not remembered: the blocked
        // state does not look for evG_SmartControl_Selected, and unblocking goes to idle.
        if (m.isEvent(evI_Block_Full_Screen_PopUp::kId)) {
            if (mAllowed == kSmartControlsPopupShown) exitShown();
            mAllowed = 0;
            mState = kSmartControlsPopupBlocked;
            return true;
        }
        if (m.isEvent(evG_SmartControl_Selected::kId)) {
            if (mAllowed == kSmartControlsPopupShown) exitShown();
            enterShown();
            return true;
        }
        return false;
    }
    if (mState == kSmartControlsPopupBlocked && m.isEvent(evI_UnBlock_Full_Screen_PopUp::kId)) {
        mState = kSmartControlsPopupAllowed;
        mAllowed = kSmartControlsPopupIdle;
        return true;
    }
    return false;
}

// -------------------------------------------------------------- virtual off

VirtualOffRegion::VirtualOffRegion(CViewManager& vm) : ViewManagerRegion(vm) {
    watchTimeout(mDurationTimeout);
    watchTimeout(mTickTimeout);
}

void VirtualOffRegion::enter() {
    mMonitor = kVirtualOffMonitor;
    mState = kVirtualOffIdle;
}

void VirtualOffRegion::exit() {
    if (mState == kBurndown) exitBurndown();
    mMonitor = mState = 0;
}

void VirtualOffRegion::enterBurndown() {
    CViewManager& m = vm();
    mState = kBurndown;
    logAction("ics_virtualoff_burndown", "Entry");
    m.burndownProgress = 0.0f;
    VM::show(7072, 0);
    // The duration runs once for the whole burndown, while the tick timeout is started again on
    // each tick and only moves the progress.
    m.startTimeout(mDurationTimeout, m.burndownDurationMs);
    mBurndown = kBurndownTicking;
    m.startTimeout(mTickTimeout, m.burndownTickMs);
}

void VirtualOffRegion::exitBurndown() {
    CViewManager& m = vm();
    if (mBurndown == kBurndownTicking) m.stopTimeout(mTickTimeout);
    mBurndown = 0;
    m.stopTimeout(mDurationTimeout);
    logAction("ics_virtualoff_burndown", "Exit");
    // Progress is set and sent as 100 on every way out, also when evG_VirtualOff_Exit or the exit
    // of the region cuts the burndown short, and before 7072 is hidden.
    m.burndownProgress = 100.0f;
    VM::sendZermEvent(517, 100);
    VM::hide(7072, 0);
    mState = kVirtualOffIdle;
}

bool VirtualOffRegion::dispatch() {
    CViewManager& m = vm();
    // An exit event while idle is consumed without effect; the comma expression enters the
    // burndown and yields true.
    if (mState == kVirtualOffIdle) return m.isEvent(evG_VirtualOff_Entry::kId) ? (enterBurndown(), true)
                                                                                 : m.isEvent(evG_VirtualOff_Exit::kId);
    if (mState != kBurndown) return false;
    if (m.isTimeout(mTickTimeout)) {
        m.stopTimeout(mTickTimeout);
        m.burndownProgress += kBurndownStep;
        // Reaching 100 does not end the burndown: ticks go on at 100 until it is left.
        if (m.burndownProgress > 100.0f) m.burndownProgress = 100.0f;
        // The cast drops the fraction: 2.66 is sent as 2, 5.32 as 5.
        VM::sendZermEvent(517, static_cast<int>(m.burndownProgress));
        m.startTimeout(mTickTimeout, m.burndownTickMs);
        return true;
    }
    if (m.isTimeout(mDurationTimeout) || m.isEvent(evG_VirtualOff_Exit::kId)) {
        exitBurndown();
        return true;
    }
    return false;
}

// ------------------------------------------------ power-mode snack bars

PowerModeSnackBarRegion::PowerModeSnackBarRegion(CViewManager& vm) : ViewManagerRegion(vm) {
    watchTimeout(mTimeout);
}

void PowerModeSnackBarRegion::enter() {
    mMonitor = kPpmSnackBarMonitor;
    mState = kPpmSnackBarIdle;
}

void PowerModeSnackBarRegion::exit() {
    if (mState == kPpmSnackBarShown) exitShown();
    mMonitor = mState = 0;
}

// The leaf must have a row in kSnackBars, since the lookup result is used without a null check;
// dispatch() passes leaves straight from that table.
void PowerModeSnackBarRegion::enterShown(std::int32_t leaf) {
    CViewManager& m = vm();
    const SnackBar* bar = snackBarOf(leaf);
    mState = kPpmSnackBarShown;
    m.raise(new evI_Mfc_Overlay_Consume());
    mLeaf = leaf;
    if (bar->name) logAction(bar->name, "Entry");
    VM::popup(bar->screen, 0);
    // A bar without a name gets no timeout, so the head-light menu stays until its close event,
    // another snack bar or the exit of the region.
    if (bar->name) m.startTimeout(mTimeout, m.ppmSnackBarTimeMs);
}

void PowerModeSnackBarRegion::exitShown() {
    CViewManager& m = vm();
    if (const SnackBar* bar = snackBarOf(mLeaf)) {
        if (bar->name) {
            m.stopTimeout(mTimeout);
            logAction(bar->name, "Exit");
        }
        VM::drop(bar->screen, 0);
    }
    mLeaf = 0;
    m.raise(new evI_Mfc_Overlay_Ignore());
    mState = kPpmSnackBarIdle;
}

bool PowerModeSnackBarRegion::dispatch() {
    CViewManager& m = vm();
    if (mMonitor == 0) return false;
    if (mState == kPpmSnackBarShown) {
        // Has to agree with the null name in kSnackBars, which is what enterShown() goes by when
        // it starts the timeout.
        const bool timed = mLeaf != kHeadlightMenu;
        if ((timed && (m.isEvent(evG_Vehicleoff_Cancel::kId) || m.isTimeout(mTimeout))) ||
            (!timed && m.isEvent(evG_Headlight_Bar_Close::kId))) {
            exitShown();
            return true;
        }
    }
    for (const SnackBar& bar : kSnackBars) {
        if (!m.isEvent(bar.event)) continue;
        // A new bar replaces the one that is up, and the same event again restarts it. With 6146
        // up, evG_Headlight_Menu stops the timeout, drops 6146 and raises evI_Mfc_Overlay_Ignore,
        // then raises evI_Mfc_Overlay_Consume and shows 6226 untimed.
        if (mState == kPpmSnackBarShown) exitShown();
        enterShown(bar.leaf);
        return true;
    }
    return false;
}

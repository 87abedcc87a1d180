/*
 * Hosts seven parallel regions over the applications: full-screen pop-ups, snack bar,
 * passive-power-mode emergency, notifications, brightness, setting icon and one pedal. Dispatch
 * offers each event to them in that fixed order, and one event may be used by several. The regions
 * influence each other through raised events: the emergency raises a snack-bar block that other
 * regions react to, and shown screens raise the brightness and key-claim events. Exit takes down
 * what is showing and keeps only the emergency state for the next entry.
 */
#include "statechart/model/view_manager/overlay_regions.h"

#include "statechart/model/events/events.h"
#include "statechart/model/view_manager/CViewManager.h"

namespace {

using VM = CViewManager;
using OHR = OverlayHostRegion;

constexpr unsigned kBrightnessRequest = 510;
constexpr int kOnePedalScreen = 6015;
constexpr unsigned kOnePedalFlags = 17;
constexpr int kPpmEmergencyPopup = 6097;

// Ties a full-screen leaf to its request event and screen; the hidden pop-up is dropped without
// asking whether it is up.
struct Screen {
    std::int32_t leaf;
    OMEventId event;  // the event that shows it
    int screen;
    int hiddenPopup;  // hidden on entry; 0 none
};

// In the order the full-screen region tries the screen events.
constexpr Screen kScreens[] = {
    {OHR::kSummaryScreen, evG_Summary_Screen::kId, 6116, 0},
    {OHR::kRangeReserveScreen, evG_Range_Reserve::kId, 6114, 6121},
    {OHR::kOutletsStartScreen, evG_Power_Outlet_Start::kId, 6113, 6090},
    {OHR::kPeekInScreen, evG_Peekin_Screen_Alt::kId, 6115, 0},
};

// A leaf without a row, 0 included, falls back to the summary screen, so callers must look up the
// screen while mScreen is still set.
const Screen& screenOf(std::int32_t leaf) {
    for (const Screen& s : kScreens)
        if (s.leaf == leaf) return s;
    return kScreens[0];
}

}  // namespace

OverlayHostRegion::OverlayHostRegion(CViewManager& vm)
    : ViewManagerRegion(vm),
      mNotification(std::make_unique<NotificationRegion>(vm)),
      mSettingIcon(std::make_unique<SettingIconRegion>(vm)) {}

OverlayHostRegion::~OverlayHostRegion() = default;

void OverlayHostRegion::enter() {
    mHost = kOverlayHost;
    mFullScreen = kFullScreenAllowed;
    mFullScreenChild = kFullScreenIdle;
    enterSnackBar();
    // The emergency is the one state restored by history. Its entry raises evI_Block_Snackbar,
    // which closes the snack bar restarted just above once the event is dispatched.
    if (mPpmHistory == kPpmEmergencyShown) {
        enterPpmShown();
    } else {
        mPpm = kPpmEmergencyIdle;
    }
    mNotification->enter();
    mBrightness = kBrightnessMonitor;
    mBrightnessChild = kBrightnessTracking;
    mBrightnessLeaf = kBrightnessOff;
    mSettingIcon->enter();
    mOnePedal = kOnePedalIdle;
}

void OverlayHostRegion::exit() {
    // A second exit would otherwise replace the saved emergency state with 0.
    if (mHost == 0) return;
    if (mFullScreenChild == kFullScreenShown) exitScreen();
    mFullScreen = mFullScreenChild = 0;
    if (mSnackBar == kSnackBarActive) vm().part(VM::Part::SnackBar).close();
    mSnackBar = 0;
    // Saved before exitPpmShown, which sets mPpm to 0.
    mPpmHistory = mPpm;
    if (mPpm == kPpmEmergencyShown) exitPpmShown();
    mPpm = 0;
    mNotification->exit();
    // Sends the brightness request's 0 directly if it is on. The evI_Set_Brightness_Off events
    // raised above cannot do it, because dispatch takes nothing once mHost is 0.
    exitTracking();
    mBrightness = mBrightnessChild = 0;
    mSettingIcon->exit();
    if (mOnePedal == kOnePedalShown) exitOnePedal();
    mOnePedal = 0;
    mHost = 0;
}

bool OverlayHostRegion::dispatch() {
    if (mHost == 0) return false;
    // Remembered to notice that AppsActive was entered anew while a region handled the event;
    // mHost alone would look active again then.
    const std::uint32_t epoch = vm().appsActiveEpoch();
    bool taken = false;
    for (int region = 0; region < 7; ++region) {
        bool took = false;
        switch (region) {
        case 0: took = dispatchFullScreen(); break;
        case 1: took = dispatchSnackBar(); break;
        case 2: took = dispatchPpm(); break;
        case 3: took = mNotification->dispatch(); break;
        case 4: took = dispatchBrightness(); break;
        case 5: took = mSettingIcon->dispatch(); break;
        case 6: took = dispatchOnePedal(); break;
        }
        // A region that takes the event does not stop the others. One evI_Block_Snackbar closes
        // the snack bar, drops the notification pop-up and ends the one-pedal screen.
        taken = taken || took;
        // Stops when the handling left or re-entered the host, so freshly entered regions do not
        // get the old event.
        if (took && (mHost == 0 || vm().appsActiveEpoch() != epoch)) break;
    }
    return taken;
}

// -------------------------------------------------------------- full screen

void OverlayHostRegion::enterScreen(std::int32_t leaf) {
    CViewManager& m = vm();
    mFullScreenChild = kFullScreenShown;
    m.raise(new evI_Mfc_Fullscreen_Consume());
    mScreen = leaf;
    const Screen& s = screenOf(leaf);
    VM::show(s.screen, 0);
    if (s.hiddenPopup != 0) VM::drop(s.hiddenPopup, 0);
    m.raise(new evI_Set_Brightness_On());
}

// Leaves mFullScreenChild at 0, so the caller has to set the state that follows.
void OverlayHostRegion::exitScreen() {
    CViewManager& m = vm();
    VM::hide(screenOf(mScreen).screen, 0);
    m.raise(new evI_Set_Brightness_Off());
    mScreen = 0;
    m.raise(new evI_Mfc_Fullscreen_Ignore());
    mFullScreenChild = 0;
}

bool OverlayHostRegion::dispatchFullScreen() {
    CViewManager& m = vm();
    // While blocked, screen requests are not taken or remembered; the unblock starts again from
    // idle.
    if (mFullScreen == kFullScreenBlocked) {
        if (!m.isEvent(evI_UnBlock_Full_Screen_PopUp::kId)) return false;
        mFullScreen = kFullScreenAllowed;
        mFullScreenChild = kFullScreenIdle;
        return true;
    }
    if (mFullScreen != kFullScreenAllowed) return false;
    if (mFullScreenChild == kFullScreenShown) {
        // evG_PO_Close closes whichever screen is up, evG_PO_DWL_Found only the outlets start
        // screen.
        const bool closes = m.isEvent(evG_PO_Close::kId) ||
                            (mScreen == kOutletsStartScreen && m.isEvent(evG_PO_DWL_Found::kId));
        if (closes) {
            exitScreen();
            mFullScreenChild = kFullScreenIdle;
            return true;
        }
    }
    if (m.isEvent(evI_Block_Full_Screen_PopUp::kId)) {
        if (mFullScreenChild == kFullScreenShown) exitScreen();
        mFullScreenChild = 0;
        mFullScreen = kFullScreenBlocked;
        return true;
    }
    for (const Screen& s : kScreens) {
        if (!m.isEvent(s.event)) continue;
        // A request replaces the screen in front, and one for the same screen hides and shows it
        // again. From the summary to the range reserve screen this hides 6116, then shows 6114.
        if (mFullScreenChild == kFullScreenShown) exitScreen();
        enterScreen(s.leaf);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- snack bar

void OverlayHostRegion::enterSnackBar() {
    // Serves both region entry and the end of a block, so the snack-bar chart restarts in either
    // case.
    mSnackBar = kSnackBarActive;
    vm().part(VM::Part::SnackBar).restart();
}

bool OverlayHostRegion::dispatchSnackBar() {
    CViewManager& m = vm();
    if (mSnackBar == kSnackBarActive) {
        // Every re-posted number goes to the snack-bar chart as well; a plain
        // event of the carrier's id has none and is left alone. The close and
        // restart numbers are the application's in front (the controls home's
        // back key closes the controls by 19403): the snack-bar chart is
        // closed and restarted by this region alone, which would otherwise
        // hold it closed while it counts it active, and no snack bar showed
        // again until a block and an unblock.
        if (auto* carrier = dynamic_cast<const evA_Event*>(m.getCurrentEvent())) {
            const std::int32_t id = carrier->eventId;
            if (id != evI_Close_App::kId && id != evI_ReStart_App::kId)
                m.part(VM::Part::SnackBar).forwardEvent(id);
            // Close and restart numbers count as taken too, although they are not forwarded.
            return true;
        }
        if (m.isEvent(evI_Block_Snackbar::kId)) {
            m.part(VM::Part::SnackBar).close();
            mSnackBar = kSnackBarBlocked;
            return true;
        }
        return false;
    }
    // Carried numbers that arrive during a block are not forwarded or kept.
    if (mSnackBar == kSnackBarBlocked && m.isEvent(evI_Unblock_Snackbar::kId)) {
        enterSnackBar();
        return true;
    }
    return false;
}

// ------------------------------------------------ passive-power-mode emergency

void OverlayHostRegion::enterPpmShown() {
    CViewManager& m = vm();
    // The emergency pop-up is put up directly, not through the snack-bar chart, so the block
    // raised next does not take it down.
    mPpm = kPpmEmergencyShown;
    m.raise(new evI_Block_Snackbar());
    VM::popup(kPpmEmergencyPopup, 0);
    m.raise(new evI_Mfc_Overlay_Consume());
    m.raise(new evI_Set_Brightness_On());
}

// Undoes the entry in the same order and leaves mPpm at 0; dispatchPpm then sets idle, while exit
// keeps 0.
void OverlayHostRegion::exitPpmShown() {
    CViewManager& m = vm();
    m.raise(new evI_Unblock_Snackbar());
    VM::drop(kPpmEmergencyPopup, 0);
    m.raise(new evI_Mfc_Overlay_Ignore());
    m.raise(new evI_Set_Brightness_Off());
    mPpm = 0;
}

void OverlayHostRegion::afterAppsActiveEntry() {
    // An emergency restored by history has raised this block once already, but the entry of
    // PopupBlockingRegion raises evI_Unblock_Snackbar. Raising it again lets the block have the
    // last word.
    if (mPpm == kPpmEmergencyShown) vm().raise(new evI_Block_Snackbar());
}

bool OverlayHostRegion::dispatchPpm() {
    CViewManager& m = vm();
    if (mPpm == kPpmEmergencyIdle && m.isEvent(evG_PPM_Emergency_Detected_Turnoff::kId)) {
        enterPpmShown();
        return true;
    }
    if (mPpm == kPpmEmergencyShown && m.isEvent(evG_PPM_Emergency_Detected_Off::kId)) {
        exitPpmShown();
        mPpm = kPpmEmergencyIdle;
        return true;
    }
    return false;
}

// --------------------------------------------------------------- brightness

void OverlayHostRegion::exitTracking() {
    // Only the on state has a request to take back, so leaving from off or idle sends nothing.
    if (mBrightnessLeaf == kBrightnessOn) VM::notify(kBrightnessRequest, 0);
    mBrightnessLeaf = 0;
    mBrightnessChild = 0;
}

bool OverlayHostRegion::dispatchBrightness() {
    CViewManager& m = vm();
    if (mBrightness == 0) return false;
    // Requests are not counted: a second on is not taken, and the first off sends 0 however many
    // came before.
    if (mBrightnessLeaf == kBrightnessOff && m.isEvent(evI_Set_Brightness_On::kId)) {
        mBrightnessLeaf = kBrightnessOn;
        VM::notify(kBrightnessRequest, 1);
        return true;
    }
    if (mBrightnessLeaf == kBrightnessOn && m.isEvent(evI_Set_Brightness_Off::kId)) {
        VM::notify(kBrightnessRequest, 0);
        mBrightnessLeaf = kBrightnessOff;
        return true;
    }
    // Until evI_Home_Entry arrives, the idle state ignores brightness requests.
    if (m.isEvent(evI_Home_Exit::kId)) {
        exitTracking();
        mBrightnessChild = kBrightnessIdle;
        return true;
    }
    if (m.isEvent(evI_Home_Entry::kId)) {
        // Home entry also restarts tracking that is already running, so a brightness that was on
        // is switched off first.
        exitTracking();
        mBrightnessChild = kBrightnessTracking;
        mBrightnessLeaf = kBrightnessOff;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- one pedal

void OverlayHostRegion::enterOnePedal() {
    mOnePedal = kOnePedalShown;
    VM::show(kOnePedalScreen, kOnePedalFlags);
    vm().raise(new evI_Mfc_Overlay_Consume());
    vm().raise(new evI_Set_Brightness_On());
}

// Passes the same flags as the show call and leaves mOnePedal at 0 for the caller to set.
void OverlayHostRegion::exitOnePedal() {
    VM::hide(kOnePedalScreen, kOnePedalFlags);
    vm().raise(new evI_Mfc_Overlay_Ignore());
    vm().raise(new evI_Set_Brightness_Off());
    mOnePedal = 0;
}

bool OverlayHostRegion::dispatchOnePedal() {
    CViewManager& m = vm();
    switch (mOnePedal) {
    case kOnePedalIdle:
        if (!m.isEvent(evG_One_Pedal_Driving_Enable::kId)) return false;
        enterOnePedal();
        return true;
    case kOnePedalShown:
        // The block is noticed only while the screen is up; in idle it changes nothing here.
        if (m.isEvent(evI_Block_Snackbar::kId)) {
            exitOnePedal();
            mOnePedal = kOnePedalBlocked;
            return true;
        }
        if (m.isEvent(evG_Opd_Exit::kId)) {
            exitOnePedal();
            mOnePedal = kOnePedalIdle;
            return true;
        }
        return false;
    case kOnePedalBlocked:
        if (!m.isEvent(evI_Unblock_Snackbar::kId)) return false;
        // The screen does not come back by itself after a block; it takes a new
        // evG_One_Pedal_Driving_Enable.
        mOnePedal = kOnePedalIdle;
        return true;
    default: return false;
    }
}

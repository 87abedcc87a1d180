/*
 * Works as two halves joined by events: a monitor that decides which system notification is
 * current, and an overlay half that puts its pop-up on screen. The monitor does not draw during
 * normal changes; it raises evI_Show_Overlay and evI_Hide_Overlay with a screen id, and the
 * overlay half acts on them when they are dispatched. The id on display lives in the view
 * manager's notificationPopup and survives a snack-bar block, so the pop-up can return afterwards.
 * Dispatch offers every event to the monitor first and then to the overlay half.
 */
#include "statechart/model/events/events.h"
#include "statechart/model/view_manager/CViewManager.h"
#include "statechart/model/view_manager/overlay_regions.h"

namespace {

using VM = CViewManager;
using NR = NotificationRegion;

// With the system state attribute at this value, leaving SystemMaintenance raises no
// evI_NOIVI_EXIT of its own.
constexpr std::int32_t kSystemStateKeepsNoivi = 19;

struct Notification {
    std::int32_t state;
    std::int32_t overlay;
};

constexpr Notification kOverlays[] = {
    {NR::kNoIviNotification, 6058},        {NR::kThermalWarning, 6065},
    {NR::kRecoveryInProgress, 6068},       {NR::kRecoveryModeConfirmation, 6067},
    {NR::kFactoryResetConfirmation, 6062}, {NR::kFactoryReset, 6061},
    {NR::kRtosInProgress, 6063},
};

// Gives 0 for a state without a pop-up; a show request with 0 takes the current pop-up down and
// puts up none.
std::int32_t overlayOf(std::int32_t state) {
    for (const Notification& n : kOverlays)
        if (n.state == state) return n.overlay;
    return 0;
}

}  // namespace

void NotificationRegion::enter() {
    mHost = kNotificationHost;
    mMonitor = kNotificationMonitor;
    mMonitorChild = kNoNotification;
    vm().notificationPopup = 0;
    mOverlay = kOverlayAllowed;
}

void NotificationRegion::exit() {
    // Keeps a repeated exit from raising events or dropping a pop-up again.
    if (mHost == 0) return;
    exitActive();
    mMonitor = 0;
    CViewManager& m = vm();
    // The evI_Hide_Overlay raised by exitActive cannot be relied on here, since dispatch turns
    // events away once mHost is 0. The pop-up is therefore dropped directly. While blocked it is
    // already off the screen and only its id is cleared.
    if (mOverlay == kOverlayAllowed && m.notificationPopup != 0) VM::drop(m.notificationPopup, 0);
    mOverlay = 0;
    m.notificationPopup = 0;
    mHost = 0;
}

// Expects the previous state to have been left through exitActive. The two plain notifications
// claim the keys as a snack bar, the maintenance states through the Noivi claim.
void NotificationRegion::enterState(std::int32_t leaf) {
    CViewManager& m = vm();
    switch (leaf) {
    case kNoNotification: mMonitorChild = leaf; return;
    case kNoIviNotification:
        mMonitorChild = leaf;
        m.raise(new evI_Show_Overlay(overlayOf(leaf)));
        m.raise(new evI_NOIVI_ENTRY());
        m.raise(new evI_Mfc_Snackbar_Consume());
        return;
    case kThermalWarning:
        mMonitorChild = leaf;
        m.raise(new evI_Show_Overlay(overlayOf(leaf)));
        m.raise(new evI_Mfc_Snackbar_Consume());
        m.raise(new evI_NOIVI_ENTRY());
        return;
    // The remaining leaves all sit inside SystemMaintenance, so the parent is entered before the
    // leaf.
    default:
        mMonitorChild = kSystemMaintenance;
        m.raise(new evI_Mfc_Noivi_Consume());
        m.raise(new evI_NOIVI_ENTRY());
        enterMaintenanceLeaf(leaf);
        return;
    }
}

void NotificationRegion::enterMaintenanceLeaf(std::int32_t leaf) {
    mMaintenance = leaf;
    vm().raise(new evI_Show_Overlay(overlayOf(leaf)));
    vm().raise(new evI_NOIVI_ENTRY());
}

// Needs mMaintenance still set, as the screen to hide is looked up from it. Only two of the leaves
// raise evI_NOIVI_EXIT themselves.
void NotificationRegion::exitMaintenanceLeaf() {
    CViewManager& m = vm();
    m.raise(new evI_Hide_Overlay(overlayOf(mMaintenance)));
    if (mMaintenance == kFactoryReset || mMaintenance == kRtosInProgress) m.raise(new evI_NOIVI_EXIT());
    mMaintenance = 0;
}

void NotificationRegion::exitActive() {
    CViewManager& m = vm();
    switch (mMonitorChild) {
    case kNoIviNotification:
        m.raise(new evI_Hide_Overlay(overlayOf(mMonitorChild)));
        m.raise(new evI_NOIVI_EXIT());
        m.raise(new evI_Mfc_Snackbar_Ignore());
        break;
    case kThermalWarning:
        m.raise(new evI_Hide_Overlay(overlayOf(mMonitorChild)));
        m.raise(new evI_Mfc_Snackbar_Ignore());
        m.raise(new evI_NOIVI_EXIT());
        break;
    case kSystemMaintenance:
        // The leaf goes before its parent, so its overlay is hidden before the key claim is given
        // back.
        exitMaintenanceLeaf();
        m.raise(new evI_Mfc_Noivi_Ignore());
        if (VM::attribute(kAttrSystemState) != kSystemStateKeepsNoivi) m.raise(new evI_NOIVI_EXIT());
        break;
    default: break;
    }
    mMonitorChild = 0;
}

bool NotificationRegion::dispatchNotification() {
    CViewManager& m = vm();
    // The exit comes first, so the hide request for the old screen is raised ahead of the show
    // request for the new one. The overlay half forgets its current id on a hide without comparing
    // ids, and the opposite order would make it forget the new screen.
    auto moveTo = [this](std::int32_t target) {
        exitActive();
        enterState(target);
        return true;
    };
    // SystemMaintenance stays active, so its key claim is kept. Going from kFactoryReset to
    // kRecoveryModeConfirmation raises hide 6061, evI_NOIVI_EXIT, show 6067 and evI_NOIVI_ENTRY.
    auto moveWithin = [this](std::int32_t target) {
        exitMaintenanceLeaf();
        enterMaintenanceLeaf(target);
        return true;
    };
    // The active leaf.
    switch (leaf()) {
    case kNoNotification:
        if (m.isEvent(evS_Thermal_Warning_Start::kId)) return moveTo(kThermalWarning);
        if (m.isEvent(evS_Sys_State_NOIVI::kId)) return moveTo(kNoIviNotification);
        if (m.isEvent(evG_HMI_Factory_Reset::kId)) return moveTo(kFactoryReset);
        break;
    case kNoIviNotification:
        if (m.isEvent(evS_Exit_NoIVIState::kId)) return moveTo(kNoNotification);
        break;
    case kThermalWarning:
        if (m.isEvent(evS_HMI_Factory_Reset_Exit::kId) || m.isEvent(evS_Thermal_Warning_Exit::kId))
            return moveTo(kNoNotification);
        break;
    case kRecoveryModeConfirmation:
    case kFactoryResetConfirmation:
        if (m.isEvent(evG_HMI_Factory_Reset::kId)) return moveWithin(kFactoryReset);
        break;
    case kFactoryReset:
        if (m.isEvent(evG_Recovery_Mode_Start::kId)) return moveWithin(kRecoveryModeConfirmation);
        if (m.isEvent(evG_HMI_Factory_Reset_Start::kId)) return moveWithin(kFactoryResetConfirmation);
        break;
    default: break;
    }
    // SystemMaintenance.
    if (mMonitorChild == kSystemMaintenance && m.isEvent(evS_HMI_Factory_Reset_Exit::kId))
        return moveTo(kNoNotification);
    // NotificationMonitor: leaves whatever is active, SystemMaintenance too.
    if (m.isEvent(evG_Recovery_Inprogress::kId)) return moveTo(kRecoveryInProgress);
    // Like the recovery event above, this is taken in any state; if its own notification is
    // already up, that one is left and entered afresh.
    if (m.isEvent(evG_RTOS_Inprogress::kId)) return moveTo(kRtosInProgress);
    return false;
}

bool NotificationRegion::dispatchOverlay() {
    CViewManager& m = vm();
    // A reference, so assignments below change the view manager's own field.
    std::int32_t& current = m.notificationPopup;
    // The overlay requests carry the screen id; a plain event of their id
    // carries nothing and is left alone.
    const IOxfEvent* event = m.getCurrentEvent();
    if (mOverlay == kOverlayAllowed) {
        if (m.isEvent(evI_Block_Snackbar::kId)) {
            // The id is kept for the unblock.
            if (current != 0) VM::drop(current, 0);
            mOverlay = kOverlayBlocked;
            return true;
        }
        // A hide with id 0 is taken but changes nothing.
        if (auto* hide = dynamic_cast<const evI_Hide_Overlay*>(event)) {
            if (hide->screenId != 0) {
                VM::drop(hide->screenId, 0);
                current = 0;
            }
            return true;
        }
        if (auto* show = dynamic_cast<const evI_Show_Overlay*>(event)) {
            // One notification pop-up at a time: the old one goes before the new one is shown.
            if (current != 0) {
                VM::drop(current, 0);
                current = 0;
            }
            if (show->screenId != 0) {
                VM::popup(show->screenId, 0);
                current = show->screenId;
            }
            return true;
        }
        return false;
    }
    if (mOverlay != kOverlayBlocked) return false;
    if (m.isEvent(evI_Unblock_Snackbar::kId)) {
        mOverlay = kOverlayAllowed;
        // Shows whatever id is recorded by now, which may have been replaced or cleared during the
        // block.
        if (current != 0) VM::popup(current, 0);
        return true;
    }
    // While blocked, requests only update the recorded id. After show 6065 and then show 6068, the
    // unblock brings up 6068 alone.
    if (auto* show = dynamic_cast<const evI_Show_Overlay*>(event)) {
        current = show->screenId;
        return true;
    }
    if (dynamic_cast<const evI_Hide_Overlay*>(event)) {
        current = 0;
        return true;
    }
    return false;
}

bool NotificationRegion::dispatch() {
    if (mHost == 0) return false;
    const bool notified = dispatchNotification();
    // Handling the notification may have ended this region; the overlay half must not run on a
    // region already left.
    if (notified && mHost == 0) return true;
    const bool overlaid = dispatchOverlay();
    return notified || overlaid;
}

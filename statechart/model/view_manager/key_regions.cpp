/*
 * Keeps two independent regions in step with the view manager: one routes the steering-wheel keys,
 * the other spreads a layout block to the kinds of pop-up. The key region holds one claimed or
 * released state per kind of content while the HMI owns the keys, and falls back to the system
 * through a null event once no claim is left. Each released state holds one null configuration, so
 * pushes and pops have to stay paired on every path. The pop-up region sets the view manager's
 * flag and then raises the matching events.
 */
#include "statechart/model/view_manager/key_regions.h"

#include "statechart/model/events/events.h"
#include "statechart/model/view_manager/CViewManager.h"

namespace {

// One row per inner region, indexed by the Inner enum, so rows and enumerators must keep the same
// order. The claimed id is not always the higher one: Home has 50 claimed and 51 released.
struct InnerRegion {
    std::int32_t released;
    std::int32_t claimed;
    OMEventId claim;
    OMEventId release;
};

// In the order MfcKeysToHmi offers events to them.
constexpr InnerRegion kInner[SteeringWheelKeyRegion::kInnerCount] = {
    {51, 50, evI_Mfc_Consume::kId, evI_Mfc_Ignore::kId},
    {47, 48, evI_Mfc_Snackbar_Consume::kId, evI_Mfc_Snackbar_Ignore::kId},
    {44, 45, evI_Mfc_Popup_Consume::kId, evI_Mfc_Popup_Ignore::kId},
    {41, 42, evI_Mfc_Overlay_Consume::kId, evI_Mfc_Overlay_Ignore::kId},
    {38, 39, evI_Mfc_Fullscreen_Consume::kId, evI_Mfc_Fullscreen_Ignore::kId},
    {35, 36, evI_Mfc_Noivi_Consume::kId, evI_Mfc_Noivi_Ignore::kId},
};

// The claims MfcKeyOwner takes, in the order it tries them.
constexpr SteeringWheelKeyRegion::Inner kOwnerClaims[] = {
    SteeringWheelKeyRegion::Fullscreen, SteeringWheelKeyRegion::Overlay, SteeringWheelKeyRegion::Popup,
    SteeringWheelKeyRegion::Home,       SteeringWheelKeyRegion::Snackbar, SteeringWheelKeyRegion::Noivi,
};

}  // namespace

// ------------------------------------------------------- steering-wheel keys

void SteeringWheelKeyRegion::enter() {
    mRouting = kMfcKeyRouting;
    mOwner = kMfcKeyOwner;
    enterToSystem();
}

// Leaving through leaveToHmi returns the null configurations still held; clearing the fields alone
// would leave them pushed.
void SteeringWheelKeyRegion::exit() {
    if (mOwnerChild == kMfcKeysToHmi) leaveToHmi();
    mOwnerChild = mOwner = mRouting = 0;
}

void SteeringWheelKeyRegion::enterToSystem() {
    mOwnerChild = kMfcKeysToSystem;
    vm().notify(520, 0);
}

// Exactly one region starts claimed. With Popup (2) claiming, mInner becomes 51, 47, 45, 41, 38,
// 35 and five null configurations are pushed.
void SteeringWheelKeyRegion::enterToHmi(int claiming) {
    mOwnerChild = kMfcKeysToHmi;
    vm().notify(520, 1);
    for (int i = 0; i < kInnerCount; ++i) {
        if (i == claiming) {
            mInner[i] = kInner[i].claimed;
        } else {
            mInner[i] = kInner[i].released;
            vm().pushNullConfig();
        }
    }
}

void SteeringWheelKeyRegion::leaveToHmi() {
    for (int i = 0; i < kInnerCount; ++i) {
        // Claimed regions gave theirs up when they took the claim, so only released ones pop.
        if (mInner[i] == kInner[i].released) vm().popNullConfig();
        mInner[i] = 0;
    }
    mOwnerChild = 0;
}

// Does not look at the given region itself; dispatch has already found that one released when it
// asks.
bool SteeringWheelKeyRegion::allReleasedBut(int region) const {
    for (int i = 0; i < kInnerCount; ++i)
        if (i != region && mInner[i] != kInner[i].released) return false;
    return true;
}

bool SteeringWheelKeyRegion::dispatch() {
    CViewManager& m = vm();
    if (mOwner == 0) return false;
    if (mOwnerChild == kMfcKeysToHmi) {
        bool taken = false;
        for (int i = 0; i < kInnerCount && mOwnerChild == kMfcKeysToHmi; ++i) {
            const InnerRegion& inner = kInner[i];
            if (mInner[i] == inner.released) {
                // The last claim is gone, so the null event hands the keys back to the system.
                if (m.isEvent(OMNullEventId) && allReleasedBut(i)) {
                    leaveToHmi();
                    enterToSystem();
                    return true;
                }
                if (m.isEvent(inner.claim)) {
                    m.popNullConfig();
                    mInner[i] = inner.claimed;
                    taken = true;
                }
            } else if (mInner[i] == inner.claimed && m.isEvent(inner.release)) {
                mInner[i] = inner.released;
                m.pushNullConfig();
                taken = true;
            }
        }
        // An event used by an inner region must not also reach the owner's claims below, which
        // would re-enter the whole state.
        if (taken) return true;
    }
    for (Inner claim : kOwnerClaims) {
        if (!m.isEvent(kInner[claim].claim)) continue;
        // Reached when a region that already claims gets its claim event again: the state is left
        // and re-entered with that region as the sole claimant.
        if (mOwnerChild == kMfcKeysToHmi) leaveToHmi();
        enterToHmi(claim);
        return true;
    }
    return false;
}

// ---------------------------------------------------------- pop-up blocking

void PopupBlockingRegion::enter() {
    mMonitor = kPopUpBlockMonitor;
    enterUnblocked();
}

// Also runs on region entry, so the unblock events go out even when nothing was blocked before.
void PopupBlockingRegion::enterUnblocked() {
    CViewManager& m = vm();
    mState = kPopUpsUnblocked;
    m.setPopupsBlocked(false);
    m.raise(new evI_Unblock_Snackbar());
    m.raise(new evI_Unblock_Dialog());
    m.raise(new evI_Apa_Unblock_Snackbar());
    m.raise(new evI_UnBlock_Full_Screen_PopUp());
}

void PopupBlockingRegion::enterBlocked() {
    CViewManager& m = vm();
    mState = kPopUpsBlocked;
    m.setPopupsBlocked(true);
    m.raise(new evI_Block_Full_Screen_PopUp());
    m.raise(new evI_Block_Snackbar());
    m.raise(new evI_Block_Dialog());
    m.raise(new evI_Apa_Block_Snackbar());
}

bool PopupBlockingRegion::dispatch() {
    // A block while already blocked is not taken, so repeated layout events raise nothing twice.
    if (mState == kPopUpsUnblocked && vm().isEvent(evI_Block_Layouts::kId)) {
        enterBlocked();
        return true;
    }
    if (mState == kPopUpsBlocked && vm().isEvent(evI_UnBlock_Layouts::kId)) {
        enterUnblocked();
        return true;
    }
    return false;
}

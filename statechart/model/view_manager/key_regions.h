#pragma once
// Two regions of AppsActive about who owns input:
//  - SteeringWheelKeyRegion: whether the steering-wheel (MFC) keys belong to
//    the HMI (data event 520 = 1) or to the rest of the system (520 = 0).
//    Six kinds of content claim the keys with a consume event and give them
//    back with an ignore event; the HMI keeps them while one still claims.
//  - PopupBlockingRegion: turns the layout block events into the block and
//    unblock events of snack bars, dialogs, park-assist snack bars and
//    full-screen pop-ups, and keeps the view manager's pop-ups-blocked flag.

#include <array>
#include <cstdint>

#include "statechart/model/view_manager/view_manager_region.h"

class SteeringWheelKeyRegion : public ViewManagerRegion {
public:
    // State ids.
    enum : std::int32_t { kMfcKeyRouting = 30, kMfcKeyOwner = 31, kMfcKeysToSystem = 32, kMfcKeysToHmi = 33 };
    // The inner regions of MfcKeysToHmi, in the order they are offered events.
    enum Inner { Home, Snackbar, Popup, Overlay, Fullscreen, Noivi, kInnerCount };

    using ViewManagerRegion::ViewManagerRegion;

    void enter() override;
    void exit() override;
    bool dispatch() override;
    bool isActive() const override { return mRouting != 0; }

    std::int32_t ownerChild() const { return mOwnerChild; }
    // The state of an inner region (0 while MfcKeysToSystem is current).
    std::int32_t inner(Inner region) const { return mInner[region]; }

private:
    void enterToSystem();
    void enterToHmi(int claiming);
    void leaveToHmi();
    bool allReleasedBut(int region) const;

    std::int32_t mRouting = 0;
    std::int32_t mOwner = 0;
    std::int32_t mOwnerChild = 0;
    std::array<std::int32_t, kInnerCount> mInner{};
};

class PopupBlockingRegion : public ViewManagerRegion {
public:
    enum : std::int32_t { kPopUpBlockMonitor = 53, kPopUpsUnblocked = 54, kPopUpsBlocked = 55 };

    using ViewManagerRegion::ViewManagerRegion;

    void enter() override;
    void exit() override { mMonitor = mState = 0; }
    bool dispatch() override;
    bool isActive() const override { return mMonitor != 0; }
    std::int32_t state() const { return mState; }

private:
    void enterUnblocked();
    void enterBlocked();

    std::int32_t mMonitor = 0;
    std::int32_t mState = 0;
};

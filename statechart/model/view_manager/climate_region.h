#pragma once
// The climate region of AppsActive: the climate bottom bar in its single- or
// dual-zone form once the zone layout is known (kept by history across
// exits), and one climate fly-out at a time on request unless fly-outs are
// blocked.

#include <cstdint>

#include "statechart/model/view_manager/view_manager_region.h"

class ClimateRegion : public ViewManagerRegion {
public:
    enum : std::int32_t {
        kClimateBarMonitor = 164,
        kClimateBarActive = 165,
        kClimateBars = 166,
        kHvacFlyoutsAllowed = 168,
        kHvacFlyoutShown = 169,
        kHvacFlyoutIdle = 188,
        kHvacFlyoutsBlocked = 189,
        kHvacZoneUndecided = 191,
        kHvacSingleZone = 192,
        kHvacDualZone = 193,
    };

    using ViewManagerRegion::ViewManagerRegion;

    void enter() override;
    void exit() override;
    bool dispatch() override;
    bool isActive() const override { return mMonitor != 0; }

    std::int32_t zone() const { return mZone; }
    std::int32_t zoneHistory() const { return mZoneHistory; }
    std::int32_t flyoutRegion() const { return mFlyouts; }
    std::int32_t allowedChild() const { return mAllowed; }
    // The open fly-out leaf (171 to 187), 0 when none.
    std::int32_t flyout() const { return mFlyout; }

private:
    void enterZone(std::int32_t zone);
    void closeFlyout();
    void openFlyout(std::int32_t leaf);

    std::int32_t mMonitor = 0;
    std::int32_t mActive = 0;
    std::int32_t mBars = 0;
    std::int32_t mZone = 0;
    std::int32_t mZoneHistory = 0;
    std::int32_t mFlyouts = 0;  // HvacFlyoutsAllowed or HvacFlyoutsBlocked
    std::int32_t mAllowed = 0;  // HvacFlyoutShown or HvacFlyoutIdle
    std::int32_t mFlyout = 0;
};

#pragma once
// Follows the view manager's fly-outs-blocked state into HvacFlyoutsBlocked,
// by which the climate bars draw the buttons that open a fly-out greyed: while
// a camera view or park assist is up (or the Android side asks for it at
// home) those buttons open nothing. The view manager tells each change on its
// statechart thread; the item is set on the main loop.
//
// Each bar holds one follower: the first one made starts the following, the
// last one destroyed stops it. Making and destroying are safe from any
// thread.

namespace vz::csm {

class HvacFlyoutBlockFollower {
public:
    HvacFlyoutBlockFollower();
    ~HvacFlyoutBlockFollower();
    HvacFlyoutBlockFollower(const HvacFlyoutBlockFollower&) = delete;
    HvacFlyoutBlockFollower& operator=(const HvacFlyoutBlockFollower&) = delete;
};

}  // namespace vz::csm

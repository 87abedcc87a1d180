/*
 * Counts the live followers under a lock and keeps a single watcher on the view manager while
 * there is at least one.
 */
#include "screens/climate/hvac_flyout_block.h"

#include <mutex>

#include "app/event_loop.h"
#include "screens/data/data_items.h"
#include "statechart/model/view_manager/CViewManager.h"

namespace vz::csm {

namespace {

std::mutex& FollowersLock() {
    static std::mutex lock;
    return lock;
}

int& Followers() {
    static int count = 0;
    return count;
}

}  // namespace

HvacFlyoutBlockFollower::HvacFlyoutBlockFollower() {
    // Held across both the count and the watcher change, so that a last follower leaving cannot
    // wipe the watcher a new first one has just set.
    std::lock_guard<std::mutex> hold(FollowersLock());
    if (Followers()++ > 0) return;
    CViewManager::setFlyoutsBlockedWatcher([](bool blocked) {
        plix::PostToMainLoop([blocked] { HvacFlyoutsBlocked.set(blocked); }, "HvacFlyoutsBlocked");
    });
}

HvacFlyoutBlockFollower::~HvacFlyoutBlockFollower() {
    std::lock_guard<std::mutex> hold(FollowersLock());
    if (--Followers() == 0) CViewManager::setFlyoutsBlockedWatcher({});
}

}  // namespace vz::csm

/*
 * Tests who owns the steering wheel keys and when pop-ups are blocked, both kept by regions of the
 * view manager. Several sources can claim the keys for the HMI, and the system gets them back when
 * the last claim ends; "handleEvent 520" with 1 or 0 marks the change. The fixture records
 * outgoing calls, while the view manager lists the events it dispatched, so a test can check
 * either. Leaving and entering AppsActive resets the key owner and lifts the pop-up block.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "statechart/model/events/events.h"
#include "statechart/model/view_manager/key_regions.h"
#include "view_manager_fixture.h"

namespace {

using namespace vmtest;

TEST_F(ViewManagerTest, BeginGivesTheKeysToTheSystemAndUnblocksPopups) {
    // Started step by step here so that the calls made on the way up are still there to be
    // compared.
    vm.startBehavior();
    root.setTarget(&vm);
    ASSERT_TRUE(driver.runUntilIdle());
    EXPECT_EQ(zerm.take(), (Lines{"log Inside View Manager Main state", "show 7050 0", "show 6132 0",
                                  "handleEvent 520 0", "show 6078 0"}));
    EXPECT_EQ(vm.dispatched, (Lines{"21430", "21440", "21338", "21340", "14255", "21388"}));
    EXPECT_FALSE(vm.popupsBlocked);
}

TEST_F(ViewManagerTest, TheHmiKeepsTheKeysWhileOneClaimRemains) {
    const int overlay = evI_Mfc_Overlay_Consume::kId, overlayOff = evI_Mfc_Overlay_Ignore::kId;
    const int popup = evI_Mfc_Popup_Consume::kId, popupOff = evI_Mfc_Popup_Ignore::kId;
    const int snack = evI_Mfc_Snackbar_Consume::kId, snackOff = evI_Mfc_Snackbar_Ignore::kId;
    const int home = evI_Mfc_Consume::kId, homeOff = evI_Mfc_Ignore::kId;
    struct Row {
        const char* name;
        std::vector<int> events;
        Lines calls;
        std::int32_t owner;
    };
    // A second claim from another source makes no call, because the HMI has the keys already. The
    // same claim sent again starts the ownership anew: with overlay, popup, overlay, the popup
    // claim is lost, so the one overlay release hands the keys back.
    const Row rows[] = {
        {"claim and release", {overlay, overlayOff}, {"handleEvent 520 1", "handleEvent 520 0"},
         SteeringWheelKeyRegion::kMfcKeysToSystem},
        {"two claims, one released", {overlay, popup, overlayOff}, {"handleEvent 520 1"},
         SteeringWheelKeyRegion::kMfcKeysToHmi},
        {"two claims, both released", {overlay, popup, overlayOff, popupOff},
         {"handleEvent 520 1", "handleEvent 520 0"}, SteeringWheelKeyRegion::kMfcKeysToSystem},
        {"a repeated claim drops the others", {overlay, popup, overlay, overlayOff},
         {"handleEvent 520 1", "handleEvent 520 1", "handleEvent 520 0"}, SteeringWheelKeyRegion::kMfcKeysToSystem},
        {"release while the system has them", {homeOff, popupOff}, {}, SteeringWheelKeyRegion::kMfcKeysToSystem},
        {"snack bar by number, then home", {snack, home, snackOff}, {"handleEvent 520 1"},
         SteeringWheelKeyRegion::kMfcKeysToHmi},
        {"every claim released", {snack, home, snackOff, homeOff}, {"handleEvent 520 1", "handleEvent 520 0"},
         SteeringWheelKeyRegion::kMfcKeysToSystem},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own view manager, so claims left open by one row do not reach the
        // next.
        onFresh([&](ObservedViewManager& fresh) {
            Lines calls;
            // Events go in one at a time and each has its effect before the next, with the calls
            // gathered in order.
            for (int id : row.events) {
                Lines step = sendAll({id});
                calls.insert(calls.end(), step.begin(), step.end());
            }
            EXPECT_EQ(calls, row.calls);
            auto& keys = static_cast<SteeringWheelKeyRegion&>(fresh.region(VM::Region::SteeringWheelKeys));
            EXPECT_EQ(keys.ownerChild(), row.owner);
            // Null configurations are held only for released inner regions.
            if (row.owner == SteeringWheelKeyRegion::kMfcKeysToSystem) {
                // With the keys at the system there must be no null transition left pending, or
                // the count would grow with each claim and release.
                EXPECT_EQ(fresh.getNullConfigCount(), 0);
            } else {
                EXPECT_LE(fresh.getNullConfigCount(), 5);
            }
        });
    }
}

TEST_F(ViewManagerTest, LeavingAppsActiveGivesUpTheHeldNullTransitions) {
    begin();
    sendAll({evI_Mfc_Overlay_Consume::kId});
    // One claim leaves five null configurations held, so the drop to 0 after the exit shows that
    // all of them were given up without a release event.
    ASSERT_EQ(vm.getNullConfigCount(), 5);
    EXPECT_EQ(sendAll({evS_Hmi_Inactive::kId}), Lines{"hide 6078 0"});
    EXPECT_EQ(vm.getNullConfigCount(), 0);
    // The overlay claim does not survive the exit: entering again hands the keys to the system.
    EXPECT_EQ(sendAll({15803}), (Lines{"show 6078 0", "handleEvent 520 0"}));
}

TEST_F(ViewManagerTest, LayoutBlocksBlockPopupsOnceUntilUnblocked) {
    begin();
    auto count = [this](int id) {
        return std::count(vm.dispatched.begin(), vm.dispatched.end(), std::to_string(id));
    };
    // The second 406 finds pop-ups blocked already, so each of the four blocking events is
    // dispatched once and not twice.
    send({406, 406});
    EXPECT_TRUE(vm.popupsBlocked);
    for (int id : {21389, 21339, 21341, 14256}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(count(id), 1);
    }
    // In this order, right after the block.
    auto first = std::find(vm.dispatched.begin(), vm.dispatched.end(), "21389");
    // The comparison below reads four entries, so they must exist from the first match on.
    ASSERT_LE(first + 4, vm.dispatched.end());
    EXPECT_EQ(Lines(first, first + 4), (Lines{"21389", "21339", "21341", "14256"}));

    // Leaving AppsActive keeps the flag; entering it again unblocks.
    send({evS_Hmi_Inactive::kId});
    EXPECT_TRUE(vm.popupsBlocked);
    // Emptied so that the 21338 counted next comes from the new entry and not from the first one.
    vm.dispatched.clear();
    send({15803});
    EXPECT_FALSE(vm.popupsBlocked);
    EXPECT_EQ(count(21338), 1);
    send({407});
    EXPECT_EQ(count(21338), 1);  // already unblocked: not taken
}

// The watcher of the pop-up block is told each change, and only a change.
TEST_F(ViewManagerTest, ThePopupBlockWatcherIsToldEachChange) {
    std::vector<bool> told;
    CViewManager::setPopupsBlockedWatcher([&told](bool blocked) { told.push_back(blocked); });
    begin();
    // The list starts with true, so the unblock made while beginning, when nothing was blocked, is
    // not reported. Of these five numbers the repeated 406 and 407 are silent.
    send({406, 406, 407, 407, 406});
    EXPECT_TRUE(vm.popupsBlocked);
    // Removed while the captured list still exists.
    CViewManager::setPopupsBlockedWatcher({});
    EXPECT_EQ(told, (std::vector<bool>{true, false, true}));
}

}  // namespace

namespace {
using namespace vmtest;

// The controls opened over a camera (the camera had come over them) enter
// the applications anew, with the keys at the system's: the controls take
// them, as when they come from the Android side's home, so Back and Home
// work there.
TEST_F(ViewManagerTest, TheControlsOpenedOverACameraTakeTheKeys) {
    begin();
    // The controls are opened and a camera comes over them, which sets up the second 21213 below.
    sendAll({21213, 21206});
    const Lines calls = sendAll({21213});
    // Searched from the back, because the keys may change hands on the way and only the final
    // owner matters. The rfind at position 0 tests whether the call starts with the text.
    const auto last = std::find_if(calls.rbegin(), calls.rend(),
                                   [](const std::string& call) { return call.rfind("handleEvent 520", 0) == 0; });
    // Without a match there is no call to read below.
    ASSERT_NE(last, calls.rend());
    EXPECT_EQ(*last, "handleEvent 520 1");
    auto& keys = static_cast<SteeringWheelKeyRegion&>(vm.region(VM::Region::SteeringWheelKeys));
    EXPECT_EQ(keys.ownerChild(), SteeringWheelKeyRegion::kMfcKeysToHmi);
    EXPECT_EQ(keys.inner(SteeringWheelKeyRegion::Home), 50) << "claimed as the home's leaving claims them";
}

}  // namespace

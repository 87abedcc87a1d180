/*
 * Drives the climate region inside a view manager with event numbers and compares the show and
 * hide calls that come out. The bar depends on a zone event the view manager remembers, and the
 * fly-outs on a block flag that a static watcher can follow. 21403 leaves AppsActive and 15803
 * enters it again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statechart/model/view_manager/climate_region.h"
#include "view_manager_fixture.h"

namespace {

using namespace vmtest;

TEST_F(ViewManagerTest, TheClimateBarWaitsForTheZoneLayoutAndKeepsItAcrossExits) {
    begin();
    EXPECT_EQ(send({21307}), Lines{"show 9001 0"});
    EXPECT_EQ(vm.climateZoneEvent, 21307);
    EXPECT_EQ(send({21284}), Lines{});  // the form stays
    EXPECT_EQ(send({21403}), (Lines{"hide 9001 0", "hide 6078 0"}));
    // No new 21307 is sent here, so the bar comes back only because the zone event outlived the
    // exit.
    EXPECT_EQ(send({15803}), (Lines{"show 6078 0", "show 9001 0"}));
}

TEST_F(ViewManagerTest, ClimateFlyoutsOpenOneAtATimeUnlessBlocked) {
    struct Row {
        const char* name;
        std::vector<int> events;
        Lines calls;
        std::int32_t open;
    };
    // A repeated request closes its own fly-out and opens it afresh, so 21353 twice gives show,
    // hide, show. An open value of 0 means no fly-out is up.
    const Row rows[] = {
        {"one fly-out", {21353}, {"show 9006 0"}, 185},
        {"the same again", {21353, 21353}, {"show 9006 0", "hide 9006 0", "show 9006 0"}, 185},
        {"replaced", {21350, 21380}, {"show 9003 0", "hide 9003 0", "show 9029 0"}, 172},
        {"closed", {21396, 21349}, {"show 9073 0", "hide 9073 0"}, 0},
        {"blocked while open, requests ignored, nothing reopened", {21352, 21304, 21352, 21349, 21305},
         {"show 9005 0", "hide 9005 0"}, 0},
        {"after the unblock", {21304, 21305, 21381}, {"show 9030 0"}, 173},
        {"left with AppsActive", {21307, 21350, 21403}, {"show 9001 0", "show 9003 0", "hide 9001 0", "hide 9003 0",
                                                         "hide 6078 0"}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        onFresh([&](ObservedViewManager& fresh) {
            EXPECT_EQ(sendEach(row.events), row.calls);
            auto& climate = static_cast<ClimateRegion&>(fresh.region(VM::Region::Climate));
            EXPECT_EQ(climate.flyout(), row.open);
            EXPECT_FALSE(fresh.flyoutsBlocked);
        });
    }
}

// The watcher of the fly-out block is told each change, and only a change:
// the block, the unblock, and the end of the block when AppsActive is left.
TEST_F(ViewManagerTest, TheFlyoutBlockWatcherIsToldEachChange) {
    std::vector<bool> told;
    CViewManager::setFlyoutsBlockedWatcher([&told](bool blocked) { told.push_back(blocked); });
    onFresh([&](ObservedViewManager& fresh) {
        // Five numbers make three changes: true, a silent repeat, false, a silent repeat, then
        // true. The exit below adds the last false.
        sendEach({21304, 21304, 21305, 21305, 21304});
        EXPECT_TRUE(fresh.flyoutsBlocked);
        sendEach({21403});
        EXPECT_FALSE(fresh.flyoutsBlocked);
    });
    // The watcher holds a reference to the local list, so it is taken away before the list goes
    // out of scope.
    CViewManager::setFlyoutsBlockedWatcher({});
    EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));
}

}  // namespace

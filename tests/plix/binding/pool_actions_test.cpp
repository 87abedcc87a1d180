/*
 * Tests the text made for a percentage and the event raised by the outlets action. The action
 * depends on two int pools and two connected bindables and reports through an event handler, so
 * the test connects these first, then sets the inputs row by row and calls the action once per
 * row.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "plix/binding/bindable_data_pool.h"
#include "plix/binding/pool_actions.h"
#include "support/log_capture.h"

namespace {

TEST(ValueOrDashesTest, PercentagesUpTo100AreNumbers) {
    EXPECT_EQ(ValueOrDashes(0), "0");
    EXPECT_EQ(ValueOrDashes(7), "7");
    EXPECT_EQ(ValueOrDashes(100), "100");
    EXPECT_EQ(ValueOrDashes(101), "--");
    EXPECT_EQ(ValueOrDashes(std::numeric_limits<std::uint32_t>::max()), "--");
}

plix::BindableDataPool<int>::Type gMoving{4983};
plix::BindableDataPool<int>::Type gOutlets{6694};

// The internal pool of the id: the program's when the test links it, else ours.
plix::BindableDataPool<int>::Type& IntPool(plix::BindableDataPool<int>::Type& own) {
    if (auto* pool = plix::BindableDataPool<int>::registry().lookup(own.id)) return *pool;
    own.registerPool();
    return own;
}

TEST(HandleOutletsActionTest, RaisesTheEventThatFitsTheVehicleState) {
    talvo::test::LogCapture log;
    HandleOutletsAction();
    EXPECT_TRUE(log.contains("[HandleOutletsAction] not connected, no event raised"));

    static plix::Bindable<int> systemState{0};
    static plix::Bindable<bool> visibility{true};
    std::vector<int> raised;
    SetOutletsActionSources(systemState, visibility);
    SetOutletsActionEventHandler([&raised](int id) { raised.push_back(id); });
    auto& moving = IntPool(gMoving);
    auto& outlets = IntPool(gOutlets);

    struct Case {
        int moving, outlets, state;
        int event;
        bool visibleAfter;
    };
    // With moving at 0, outlets 2 gives 21293 and outlets 3 gives 21294 in both states tried.
    // Outlets 0 or 1 gives 21291 and hides the view, but only in state 5 or 6. The other rows end
    // in 27866.
    const Case cases[] = {
        {1, 2, 5, 27866, true},  {3, 0, 6, 27866, true},  {0, 2, 5, 21293, true}, {0, 2, 0, 21293, true},
        {0, 3, 6, 21294, true},  {0, 3, 9, 21294, true},  {0, 0, 5, 21291, false}, {0, 1, 6, 21291, false},
        {0, 0, 7, 27866, true},  {0, 4, 0, 27866, true},
    };
    for (const Case& c : cases) {
        moving.set(c.moving);
        outlets.set(c.outlets);
        systemState.set(c.state);
        // A row that hides the view leaves false behind, so the flag is raised again for each row.
        visibility.set(true);
        raised.clear();
        HandleOutletsAction();
        EXPECT_EQ(raised, std::vector<int>{c.event}) << c.moving << " " << c.outlets << " " << c.state;
        EXPECT_EQ(visibility.value(), c.visibleAfter) << c.moving << " " << c.outlets << " " << c.state;
    }

    moving.set(0);
    outlets.set(0);
    // The handler holds a reference to the local vector raised, so it must be taken away before
    // the test returns.
    SetOutletsActionEventHandler(nullptr);
    SetOutletsActionSystemState(nullptr, nullptr);
}

}  // namespace

// The seat handler: the four-level request of each seat button, the event
// passed on to the statecharts (once), and the bottom-bar and flyout states.

#include <gtest/gtest.h>

#include "handler_fixture.h"
#include "support/fresh_process.h"
#include "support/model_event_log.h"

namespace {

using talvo::test::ClimateCalibrations;
using talvo::test::SetPool;
using talvo::test::Shown;
using talvo::test::Texts;
using Seat = vz::csm::HvacScreenBase::HvacSeat;

class ClimateSeat : public talvo::test::ClimateHandlerFixture {
protected:
    void SetUp() override {
        ClimateHandlerFixture::SetUp();
        // With this pool at 0 the handler hides the seat buttons and leaves their states alone, so
        // the tests start from 1 and set 0 themselves where they need it.
        SetPool(VirtCtlHtdVntStSwFrtAval, 1);
    }
    // Left seat indications: back heat, cushion heat, back cool, cushion cool.
    static void left(int backHeat, int cushionHeat, int backCool, int cushionCool) {
        // The argument order here is also the order of the indications arrays in the case tables.
        // It differs from the order of the request ids' heat and cool pairs in nothing: 4165,
        // 4173, 4301, 4309 are back heat, cushion heat, back cool and cushion cool.
        SetPool(StHtdBkLvlLFSet, backHeat);
        SetPool(StHtdCushLvlLFSet, cushionHeat);
        SetPool(StVntdCoolBkLvlLFSet, backCool);
        SetPool(StVntdCoolCushLvlLFSet, cushionCool);
    }
    talvo::test::ModelEventLog model;
};

TEST_F(ClimateSeat, TheBackHeatButtonRequestsTheSeatAndTheBarFollows) {
    Seat seat(hvac_type::LeftSeat);
    // Shown ties the handler to these pools, so the levels written in answer to the request re-run
    // the display. Without it the states checked at the end would keep their old values, as the
    // right seat test demonstrates.
    Shown shown(seat, StHtdBkLvlLFSet, StHtdCushLvlLFSet, StVntdCoolCushLvlLFSet, StVntdCoolBkLvlLFSet,
                VirtCtlHtdVntStSwFrtAval, FrtStHtdBkLvlAval, FrtStHtdCushBkLvlAval, FrtStVntCoolLvlAval);
    EXPECT_EQ(HvacLeftSeatOffState.value(), 1);
    EXPECT_TRUE(seat.handleEvent(21261));
    // Request values are one above the level they ask for: 4 asks for level 3 and 1 asks for off.
    // All four signals are sent each time, so choosing back heat also switches the other three
    // off.
    EXPECT_EQ(take(), Texts{"set 49 {4165=4 4173=1 4301=1 4309=1}"});
    EXPECT_EQ(model.events, Texts{"21261"});
    // The answer is already in the pool when handleEvent returns, so no waiting is needed before
    // the checks.
    EXPECT_EQ(StHtdBkLvlLFSet.value(), 3);
    EXPECT_EQ(HvacLeftSeatButtonState.value(), 3);
    EXPECT_EQ(HvacLeftSeatHeatBackState.value(), 3);
    EXPECT_EQ(HvacLeftSeatOffState.value(), 0);
}

TEST_F(ClimateSeat, EachButtonGivesItsFourLevels) {
    struct Case {
        const char* name;
        int indications[4];
        int event;
        const char* request;
    };
    // A single heat button steps down when its part alone is heated (level 3 sends 3, which is
    // level 2) and otherwise asks for full heat on that part alone. The combined heat button steps
    // down only from both on: 2 and 2 send 2 and 2, which is level 1. Cooling goes from off to
    // full, and from both at 1 to off.
    const Case cases[] = {
        {"back heat at 3 steps down", {3, 0, 0, 0}, 21261, "set 49 {4165=3 4173=1 4301=1 4309=1}"},
        {"back heat at 1 goes off", {1, 0, 0, 0}, 21261, "set 49 {4165=1 4173=1 4301=1 4309=1}"},
        {"back heat with both on", {2, 2, 0, 0}, 21261, "set 49 {4165=4 4173=1 4301=1 4309=1}"},
        {"cushion heat with both on", {2, 2, 0, 0}, 21262, "set 49 {4165=1 4173=4 4301=1 4309=1}"},
        {"cushion heat from off", {0, 0, 0, 0}, 21262, "set 49 {4165=1 4173=4 4301=1 4309=1}"},
        {"both heat with both on", {2, 2, 0, 0}, 21263, "set 49 {4165=2 4173=2 4301=1 4309=1}"},
        {"both heat from one", {2, 0, 0, 0}, 21263, "set 49 {4165=4 4173=4 4301=1 4309=1}"},
        {"heat switches cooling off", {0, 0, 1, 1}, 21261, "set 49 {4165=4 4173=1 4301=1 4309=1}"},
        {"cool from off", {1, 0, 0, 0}, 21264, "set 49 {4165=1 4173=1 4301=4 4309=4}"},
        {"cool with both on", {0, 0, 1, 1}, 21264, "set 49 {4165=1 4173=1 4301=1 4309=1}"},
        {"off", {3, 2, 1, 1}, 21270, "set 49 {4165=1 4173=1 4301=1 4309=1}"},
        {"the other side's id", {0, 0, 0, 0}, 21266, "set 49 {4165=4 4173=1 4301=1 4309=1}"},
        // Without the display-configuration flag the bar button repeats the levels.
        {"bottom bar, flag clear", {2, 1, 0, 0}, 21384, "set 49 {4165=3 4173=2 4301=1 4309=1}"},
    };
    // One handler serves the whole table. Event 21266 belongs to the right seat's list, yet it
    // still writes set 49 here: the side comes from the type given to the constructor, not from
    // the event.
    Seat seat(hvac_type::LeftSeat);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row's request has changed the pools through its answer, so all four levels
        // are written again before the next press.
        left(c.indications[0], c.indications[1], c.indications[2], c.indications[3]);
        // This handler is not bound to the pools, so the display pass that a changed indication
        // would trigger is run by hand.
        seat.updateDisp();
        EXPECT_TRUE(seat.handleEvent(c.event));
        // take also empties the record, which lets each row compare against a single request.
        EXPECT_EQ(take(), Texts{c.request});
    }
}

TEST_F(ClimateSeat, TheRightSeatWritesItsOwnSet) {
    Seat seat(hvac_type::RightSeat);
    seat.updateDisp();
    EXPECT_TRUE(seat.handleEvent(21267));
    EXPECT_EQ(take(), Texts{"set 51 {4169=1 4177=4 4305=1 4313=1}"});
    EXPECT_EQ(StHtdCushLvlRFSet.value(), 3);
    EXPECT_EQ(HvacRightSeatHeatCushionState.value(), 0);  // not shown: nothing re-ran the display
    seat.updateDisp();
    EXPECT_EQ(HvacRightSeatHeatCushionState.value(), 3);
    // Cushion heat alone at level 3 gives 6. The bar values in these tests fit level for back
    // heat, 3 plus level for cushion heat, 6 plus level for both at the same level, and 9 plus
    // level for cooling.
    EXPECT_EQ(HvacRightSeatButtonState.value(), 6);
}

// Every seat event reaches the statecharts exactly once, from the handler,
// which therefore reports it handled.
TEST_F(ClimateSeat, EventsArePassedOnOnceAndTheBarButtonByAvailability) {
    Seat leftSeat(hvac_type::LeftSeat), rightSeat(hvac_type::RightSeat);
    struct Case {
        const char* name;
        Seat& seat;
        int event;
        int heatBack, heatCushionBack, cool;  // availabilities
        bool available;
        Texts passedOn;
        bool sends;
    };
    // With the switch and cushion heat available, the bar button of the handler's own side is
    // passed on as a different id. For the left seat it is 21376, plus 1 with back heat and plus 2
    // with cooling, so both give 21379. If the switch or cushion heat is unavailable, or the id is
    // the other side's, the event goes on unchanged. The seat request is sent in all the bar rows.
    const Case cases[] = {
        {"left heat only passed on", leftSeat, 21235, 3, 3, 3, true, {"21235"}, false},
        {"right single zone passed on", rightSeat, 21289, 3, 3, 3, true, {"21289"}, false},
        {"left bar, all available", leftSeat, 21384, 3, 3, 3, true, {"21379"}, true},
        {"left bar, no cooling", leftSeat, 21384, 3, 3, 0, true, {"21377"}, true},
        {"left bar, no back heat", leftSeat, 21384, 0, 3, 3, true, {"21378"}, true},
        {"left bar, neither", leftSeat, 21384, 0, 3, 0, true, {"21376"}, true},
        {"right bar, all available", rightSeat, 21385, 3, 3, 3, true, {"21383"}, true},
        {"left bar, cushion heat unavailable", leftSeat, 21384, 3, 0, 3, true, {"21384"}, true},
        {"left bar while unavailable", leftSeat, 21384, 3, 3, 3, false, {"21384"}, true},
        {"the other side's bar", rightSeat, 21384, 3, 3, 3, true, {"21384"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetPool(FrtStHtdBkLvlAval, c.heatBack);
        SetPool(FrtStHtdCushBkLvlAval, c.heatCushionBack);
        SetPool(FrtStVntCoolLvlAval, c.cool);
        SetPool(VirtCtlHtdVntStSwFrtAval, c.available ? 1 : 0);
        c.seat.updateDisp();
        // Cleared after the display pass, so the list holds what handleEvent alone passed on.
        model.events.clear();
        EXPECT_TRUE(c.seat.handleEvent(c.event));
        EXPECT_EQ(model.events, c.passedOn);
        // Calling take in the rows that send nothing as well keeps a stray request from being
        // counted against the next row.
        EXPECT_EQ(!take().empty(), c.sends);
    }
}

TEST_F(ClimateSeat, IndicationsGiveTheBarAndFlyoutStates) {
    struct Case {
        const char* name;
        int indications[4];
        int bar;
        int off, heatBack, heatCushion, heatBoth, coolBoth;
    };
    // Equal levels show in the combined state and leave the single ones at 0; unequal heat levels
    // show separately, and the bar then follows the back, so 2 and 3 give bar 2. Unequal cooling
    // gives bar 0 like all off, but the off state stays 0.
    const Case cases[] = {
        {"all off", {0, 0, 0, 0}, 0, 1, 0, 0, 0, 0},
        {"back 2, cushion 3", {2, 3, 0, 0}, 2, 0, 2, 3, 0, 0},
        {"back and cushion 2", {2, 2, 0, 0}, 8, 0, 0, 0, 2, 0},
        {"cushion 1 only", {0, 1, 0, 0}, 4, 0, 0, 1, 0, 0},
        {"cool 3 and 3", {0, 0, 3, 3}, 12, 0, 0, 0, 0, 3},
        {"cool back 1, cushion 2", {0, 0, 1, 2}, 0, 0, 0, 0, 0, 0},
    };
    Seat seat(hvac_type::LeftSeat);
    // The availability pool is not among those bound here, which is why the switch to unavailable
    // below needs its own updateDisp call.
    Shown shown(seat, StHtdBkLvlLFSet, StHtdCushLvlLFSet, StVntdCoolCushLvlLFSet, StVntdCoolBkLvlLFSet);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        left(c.indications[0], c.indications[1], c.indications[2], c.indications[3]);
        EXPECT_EQ(HvacLeftSeatButtonState.value(), c.bar);
        EXPECT_EQ(HvacLeftSeatOffState.value(), c.off);
        EXPECT_EQ(HvacLeftSeatHeatBackState.value(), c.heatBack);
        EXPECT_EQ(HvacLeftSeatHeatCushionState.value(), c.heatCushion);
        EXPECT_EQ(HvacLeftSeatHeatBackCushionState.value(), c.heatBoth);
        EXPECT_EQ(HvacLeftSeatCoolBackCushionState.value(), c.coolBoth);
    }
    // Unavailable: the buttons are hidden and the states keep their values.
    SetPool(VirtCtlHtdVntStSwFrtAval, 0);
    seat.updateDisp();
    left(2, 3, 0, 0);
    EXPECT_FALSE(HvacSeatButtonsVisible.value());
    EXPECT_EQ(HvacLeftSeatCoolBackCushionState.value(), 0);
    // This is the check that tells: had the states followed, back 2 and cushion 3 would have made
    // the bar 2, as in the second row.
    EXPECT_EQ(HvacLeftSeatButtonState.value(), 0);
}

TEST_F(ClimateSeat, CoolingAvailabilityChoosesTheLayout) {
    Seat seat(hvac_type::LeftSeat);
    SetPool(FrtStVntCoolLvlAval, 3);
    seat.updateDisp();
    EXPECT_TRUE(HvacSeatCoolButtonsVisible.value());
    EXPECT_TRUE(HvacSeatCoolDividersVisible.value());
    EXPECT_EQ(HvacBottomTabBackgroundState.value(), 1);
    SetPool(FrtStVntCoolLvlAval, 2);
    // Set before the second pass, so that pass meets a failing setLayout. The background and
    // visibility values are still updated, and the failure is reported through inspectResult.
    rhmi.setResult("setLayout", -1);
    seat.updateDisp();
    EXPECT_FALSE(HvacSeatCoolButtonsVisible.value());
    EXPECT_EQ(HvacBottomTabBackgroundState.value(), 0);
    // One call per pass: level 3 selects the named layout, and level 2, which does not count as
    // cooling available, selects the empty name.
    EXPECT_EQ(rhmi.callsTo("setLayout"), (Texts{"img_location_update", ""}));
    EXPECT_EQ(rhmi.callsTo("inspectResult").back(), "-1, setLayout, Failed, null");
}

// Display configurations 10 to 12 step the bar button through the heat
// levels; configuration 15 keeps the tab while the seat switch is available.
TEST_F(ClimateSeat, TheDisplayConfigurationShapesTheBarButton) {
    // Each configuration runs in a process of its own, so neither the calibration nor the state it
    // leaves behind reaches the other block or the remaining tests.
    talvo::test::InFreshProcess([this] {
        ClimateCalibrations calibrations("", "DISPLAY_CONFIGURATION_MAPPING:21\n");
        Seat seat(hvac_type::LeftSeat);
        struct Case {
            int indications[4];
            const char* request;
        };
        // From cooling, the press asks for full heat on both parts. Both at 2 step down to 1, and
        // back heat alone goes from 3 to 2 while the cushion stays off. With the flag clear the
        // same button would repeat the current levels.
        const Case cases[] = {
            {{0, 0, 1, 1}, "set 49 {4165=4 4173=4 4301=1 4309=1}"},
            {{2, 2, 0, 0}, "set 49 {4165=2 4173=2 4301=1 4309=1}"},
            {{3, 0, 0, 0}, "set 49 {4165=3 4173=1 4301=1 4309=1}"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.request);
            left(c.indications[0], c.indications[1], c.indications[2], c.indications[3]);
            seat.updateDisp();
            seat.handleEvent(21384);
            EXPECT_EQ(take(), Texts{c.request});
        }
    });
    talvo::test::InFreshProcess([this] {
        ClimateCalibrations calibrations("", "DISPLAY_CONFIGURATION_MAPPING:23\n");
        Seat seat(hvac_type::LeftSeat);
        // 5 is neither of the values 0 and 1 that the layout test sees written, so finding it
        // afterwards proves the handler left the background alone.
        HvacBottomTabBackgroundState.set(5);
        seat.updateDisp();
        EXPECT_EQ(HvacBottomTabBackgroundState.value(), 5);
        EXPECT_EQ(rhmi.callsTo("setLayout"), Texts{"img_location_update"});
    });
}

}  // namespace

// The climate screens shown and hidden by the screen framework: each enables
// its functions and binds its widgets while shown and gives every binding
// back when hidden; the flyouts close themselves when left alone, every
// event pushing the close back; each logs its events as it does.

#include "screens/climate/hvac_screens.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "handler_fixture.h"
#include "support/log_capture.h"
#include "support/model_event_log.h"

namespace {

using namespace vz::csm;
using talvo::test::SetPool;
using Texts = std::vector<std::string>;

std::set<int> TypesOf(const HvacScreenBase& screen) {
    std::set<int> types;
    for (const auto& entry : screen.typeHandlers) types.insert(entry.first);
    return types;
}

class ClimateScreens : public talvo::test::ClimateHandlerFixture {
protected:
    void TearDown() override {
        TickCounter240ms.set(0);
        ClimateHandlerFixture::TearDown();
    }
    static void advance(int counts) {
        for (int i = 0; i < counts; ++i) TickCounter240ms.set(TickCounter240ms.value() + 1);
    }
    static void show(const char* id) { plix::BindableScreenLogic::onScreenShown(id); }
    static void hide(const char* id) { plix::BindableScreenLogic::onScreenHidden(id); }
};

TEST_F(ClimateScreens, EachScreenHasItsFunctionsWhileShownAndGivesEverythingBack) {
    struct Case {
        const char* id;
        std::function<std::unique_ptr<HvacScreenBase>()> make;
        std::set<int> types;
        bool widgets;
    };
    auto make = [](auto factory) { return std::function<std::unique_ptr<HvacScreenBase>()>(factory); };
    const Case cases[] = {
        {"9002", make([] { return std::make_unique<ics_hvac_bottom_bar_single_zone>(); }),
         {0, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 20}, true},
        {"9001", make([] { return std::make_unique<ics_hvac_bottom_bar_dual_zone>(); }),
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 20, 21}, true},
        {"9003", make([] { return std::make_unique<ics_hvac_bottom_bar_left_seats_flyout>(); }), {2}, false},
        {"9004", make([] { return std::make_unique<ics_hvac_bottom_bar_right_seats_flyout>(); }), {3}, false},
        {"9005", make([] { return std::make_unique<ics_hvac_bottom_bar_air_direction_flyout>(); }), {4, 10}, false},
        {"9006", make([] { return std::make_unique<ics_hvac_bottom_bar_left_temp_flyout>(); }), {0, 5}, false},
        {"9007", make([] { return std::make_unique<ics_hvac_bottom_bar_right_temp_flyout>(); }), {1, 5}, false},
        {"9010", make([] { return std::make_unique<ics_hvac_bottom_bar_sz_left_temp_flyout>(); }), {0}, false},
        {"9073", make([] { return std::make_unique<ics_hvac_sz_fan_speed_flyout>(); }), {4, 5}, false},
        // The stored type id is only logged: each class has its own seat.
        {"9041", make([] { return std::make_unique<Hvac_Left_Seats_Flyouts>("9041", 7); }), {2}, true},
        {"9045", make([] { return std::make_unique<Hvac_Right_Seat_Flyouts>("9045", 2); }), {3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::unique_ptr<HvacScreenBase> screen = c.make();
        const std::size_t freeBefore = plix::FunctionTable::freeNodeCount();
        const std::uint64_t offListeners = HvacLeftSeatOffState.callBacks.count;
        for (int round = 0; round < 3; ++round) {
            show(c.id);
            EXPECT_EQ(TypesOf(*screen), c.types);
            EXPECT_EQ(HvacLeftSeatOffState.callBacks.count, offListeners + (c.widgets ? 1 : 0));
            hide(c.id);
            EXPECT_TRUE(screen->typeHandlers.empty());
            EXPECT_TRUE(screen->eventHandlers.empty());
            EXPECT_EQ(plix::FunctionTable::freeNodeCount(), freeBefore);
        }
    }
}

// The dual bar's 40 widget bindings and the fly-out block's, 38 indication
// bindings and the display language's bindings of its five handlers that show
// catalogue words (each with its undo entry) are all that showing it takes
// from the shared node pool.
TEST_F(ClimateScreens, TheDualBarTakesItsBindingsAndNothingElse) {
    ics_hvac_bottom_bar_dual_zone bar;
    const std::size_t freeBefore = plix::FunctionTable::freeNodeCount();
    show("9001");
    EXPECT_EQ(freeBefore - plix::FunctionTable::freeNodeCount(), 40u + 1u + 2 * 38u + 2 * 5u);
    EXPECT_TRUE(bar.barWidgets.bound());
    hide("9001");
    EXPECT_FALSE(bar.barWidgets.bound());
    EXPECT_EQ(plix::FunctionTable::freeNodeCount(), freeBefore);
}

// While the fly-outs are blocked the bar draws the buttons that open one
// greyed (the greyed state of their value, which goes on following the
// value), and the end of the block draws them as their values again; the
// other buttons show their values throughout.
TEST_F(ClimateScreens, TheBarDrawsItsFlyoutButtonsGreyedWhileTheFlyoutsAreBlocked) {
    ics_hvac_bottom_bar_dual_zone bar;
    const auto lastState = [this](const std::string& widget) {
        std::string last = "none";
        for (const std::string& arguments : rhmi.callsTo("setStateSelector"))
            if (arguments.rfind(widget + ", ", 0) == 0) last = arguments.substr(widget.size() + 2);
        return last;
    };
    const auto greyed = [](int value) { return std::to_string(HvacBarWidgets::kGreyedStates + value); };
    HvacFlyoutsBlocked.set(true);
    show("9001");
    EXPECT_EQ(lastState("img_fan_level"), greyed(HvacFrontFanLevelState.value()));
    EXPECT_EQ(lastState("img_btn_left_seat_flyout"), greyed(HvacLeftSeatButtonState.value()));
    EXPECT_EQ(lastState("img_btn_right_seat_flyout"), greyed(HvacRightSeatButtonState.value()));
    EXPECT_EQ(lastState("img_left_temp_indicator"), greyed(HvacLeftTempIndicatorState.value()));
    EXPECT_EQ(lastState("img_air_direction_selected"), greyed(HvacAirDirectionState.value()));
    EXPECT_EQ(lastState("dyn_lbl_lefttemp"), greyed(0));
    EXPECT_EQ(lastState("dyn_lbl_righttemp"), greyed(0));

    HvacFrontFanLevelState.set(5);
    HvacRearDefrostState.set(HvacRearDefrostState.value() + 1);
    EXPECT_EQ(lastState("img_fan_level"), greyed(5)) << "a new level while blocked shows, greyed";
    EXPECT_EQ(lastState("img_hvac_bottombar_defrost_rear"), std::to_string(HvacRearDefrostState.value()));

    HvacFlyoutsBlocked.set(false);
    EXPECT_EQ(lastState("img_fan_level"), "5");
    EXPECT_EQ(lastState("dyn_lbl_lefttemp"), "0");
    EXPECT_EQ(lastState("dyn_lbl_righttemp"), "0");
    EXPECT_EQ(lastState("img_left_temp_indicator"), std::to_string(HvacLeftTempIndicatorState.value()));
    HvacFrontFanLevelState.set(2);
    EXPECT_EQ(lastState("img_fan_level"), "2");

    HvacFlyoutsBlocked.set(true);
    EXPECT_EQ(lastState("img_fan_level"), greyed(2));
    EXPECT_EQ(lastState("img_air_direction_selected"), greyed(HvacAirDirectionState.value()));
    EXPECT_EQ(lastState("img_left_temp_indicator"), greyed(HvacLeftTempIndicatorState.value()));
    EXPECT_EQ(lastState("img_btn_right_seat_flyout"), greyed(HvacRightSeatButtonState.value()));
    EXPECT_EQ(lastState("dyn_lbl_lefttemp"), greyed(0));
    hide("9001");
    HvacFlyoutsBlocked.set(false);
    HvacRearDefrostState.set(HvacRearDefrostState.value() - 1);
}

// A seat flyout shown over the bar adds its own listeners to the shared
// values: one change reaches the widget through both screens.
TEST_F(ClimateScreens, ABarAndASeatFlyoutBothShowASharedValue) {
    ics_hvac_bottom_bar_dual_zone bar;
    Hvac_Left_Seats_Flyouts flyout("9041", 2);
    show("9001");
    show("9041");
    rhmi.clearCalls();
    HvacLeftSeatOffState.set(HvacLeftSeatOffState.value() + 7);
    EXPECT_EQ(rhmi.count("setStateSelector"), 2);
    hide("9041");
    rhmi.clearCalls();
    HvacLeftSeatOffState.set(HvacLeftSeatOffState.value() - 7);
    EXPECT_EQ(rhmi.count("setStateSelector"), 1);
    hide("9001");
}

TEST_F(ClimateScreens, EachScreenLogsItsEventsItsOwnWay) {
    ics_hvac_bottom_bar_single_zone single;
    ics_hvac_bottom_bar_dual_zone dual;
    ics_hvac_bottom_bar_left_temp_flyout leftTemp;
    ics_hvac_bottom_bar_air_direction_flyout airDirection;
    Hvac_Right_Seat_Flyouts seat("9029", 3);
    struct Case {
        plix::ScreenBase* screen;
        const char* line;
    };
    for (const Case& c : {Case{&single, "[ics_hvac_bottom_bar_single_zone] onEvent: , 21999"},
                          Case{&dual, "[ics_hvac_bottom_bar_dual_zone] onEvent: event_id"},
                          Case{&leftTemp, "[ics_hvac_bottom_bar_left_temp_flyout] onEvent: invoking handleEvent, 21999"},
                          Case{&airDirection, "[ics_hvac_bottom_bar_air_direction_flyout] onEvent: event_id, 21999"},
                          Case{&seat, "[Hvac_Right_Seat_Flyouts] onEvent: invoking handleEvent, 21999, 3"}}) {
        SCOPED_TRACE(c.line);
        talvo::test::LogCapture log;
        c.screen->onEvent("widget", 21999);
        EXPECT_TRUE(log.contains(c.line));
        EXPECT_TRUE(log.contains("[HvacScreenBase] handleEvent: , 21999"));
    }
}

// Untouched, a flyout asks to be closed on the 16th count after it was shown;
// each event pushes that back before it is handled.
TEST_F(ClimateScreens, AFlyoutClosesWhenLeftAloneAndEachTouchPushesTheCloseBack) {
    talvo::test::ModelEventLog model;
    ics_hvac_bottom_bar_left_temp_flyout flyout;
    show("9006");
    advance(10);
    flyout.onEvent("btn", 21999);
    EXPECT_EQ(model.events, Texts{"21999"});
    advance(15);
    EXPECT_EQ(model.events, Texts{"21999"});
    advance(1);
    EXPECT_EQ(model.events, (Texts{"21999", "21349"}));
    EXPECT_FALSE(flyout.timer.armed());
    // The statecharts hide it: nothing left armed or bound.
    hide("9006");
    advance(20);
    EXPECT_EQ(model.events.size(), 2u);

    show("9006");
    hide("9006");
    advance(20);
    EXPECT_EQ(model.events.size(), 2u) << "hidden before its time: no close";
}

// Front climate on the air-direction flyout closes it at once and still
// reaches the dispatcher, which asks the Android side for the climate app.
TEST_F(ClimateScreens, FrontClimateClosesTheAirDirectionFlyoutAndGoesOn) {
    talvo::test::ModelEventLog model;
    ics_hvac_bottom_bar_air_direction_flyout flyout;
    show("9005");
    talvo::test::LogCapture log;
    flyout.onEvent("btn", 21312);
    EXPECT_EQ(model.events, Texts{"21349"});
    EXPECT_FALSE(flyout.timer.armed());
    EXPECT_TRUE(log.containsSubstring("[AppChannelAdapter] sendRequestToAndroid, App, 4"));
    hide("9005");
}

}  // namespace

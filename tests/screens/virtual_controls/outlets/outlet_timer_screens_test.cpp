// The outlets start, range-reserve and peek-in screens and the running-out
// notice: what they send to the vehicle and the statecharts, the hour list,
// the gauge's 5 % steps and confirmations, the ending line with its clock
// time, and the add-hour request with its one-tick time-out.

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <functional>
#include <limits>
#include <string>

#include "app/text_util.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/screen/circular_progress_bar.h"
#include "outlet_fixture.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/common/virtual_controls_list.h"
#include "screens/virtual_controls/outlets/outlets_start_screen.h"
#include "screens/virtual_controls/outlets/peek_in_screen.h"
#include "screens/virtual_controls/outlets/range_reserve.h"
#include "support/main_loop_runner.h"
#include "text/text_front_end.h"
#include "vehicle/link/vdata_handler.h"

namespace {

using talvo::test::Set;
using talvo::test::Texts;

// Plays the vehicle, the user and the clock for the outlet screens that deal with time and range
// reserve. Received signals and directly set data items go in, event ids stand for presses, and
// the checks read the requests, the statechart events, the label texts and the shared data items.
// Because the screens work on the same items, a test first sets the values it depends on and
// drains what that produced. Time moves by hand: tick() runs out the hold after a request, and
// SlowTick() runs the add-hour time-out.
class OutletTimerScreens : public talvo::test::OutletFixture {
protected:
    void SetUp() override {
        RotaryFixture::SetUp();
        // Every outlet value starts valid.
        for (std::uint16_t id : {6679, 6698, 6699}) ReceiveInt(id, 0);
        // A known starting number for the slow tick, which SlowTick() then raises by one. The two
        // reads below drop whatever this set-up has sent or raised.
        Data_TICK_240MS.set(500);
        take();
        modelEvents();
    }
    void TearDown() override {
        // The clock functions are set outside any screen object, so a test's fixed clock would
        // stay in place for later tests without this.
        vz::csm::SetPeekInClock({nullptr, nullptr});
        RotaryFixture::TearDown();
    }

    static void Reserve(int percent, std::uint8_t dud = 0) { ReceiveInt(6679, percent, dud); }
    static void TimeLeft(int minutes, std::uint8_t dud = 0) { ReceiveInt(6699, minutes, dud); }
    // The item has to change for a tick to be noticed, hence the value plus one and not a fixed
    // number.
    static void SlowTick() { Data_TICK_240MS.set(Data_TICK_240MS.value() + 1); }
};

// --- The outlets start screen --------------------------------------------------

TEST_F(OutletTimerScreens, ConfirmedTimeChoosesTheHourAndAnUnavailableOneAsksForTheSnackBar) {
    vz::csm::ics_virtualcontrols_outlets_start_screen start;
    show("6113");
    modelEvents();
    // Minutes are cut to whole hours, so 150 gives 2 and 119 gives 1. Results outside 1 to 24
    // become 1: 30 minutes would be 0 hours, and 1500 would be 25. 1440 is the last value taken as
    // it is, with 24 hours.
    for (const auto& [minutes, hours] : {std::pair{150, 2}, {30, 1}, {1500, 1}, {1440, 24}, {119, 1}}) {
        SCOPED_TRACE(minutes);
        ReceiveInt(6698, minutes);
        EXPECT_EQ(SelectedTimerHours.value(), hours);
    }
    EXPECT_EQ(modelEvents(), Texts{});
    // 600 minutes would be 10 hours, but the DUD flag makes the screen fall back to 1 hour and ask
    // for the snack bar. The out-of-range numbers above fall back silently.
    ReceiveInt(6698, 600, 1);
    EXPECT_EQ(SelectedTimerHours.value(), 1);
    EXPECT_EQ(modelEvents(), Texts{"27882"});
}

TEST_F(OutletTimerScreens, ChosenHourRowSendsItsMinutesThenTheDudResetOnce) {
    vz::csm::ics_virtualcontrols_outlets_start_screen start;
    show("6113");
    take();
    // The row index is the hour, because a blank row takes index 0: row 5 asks for 5 * 60 = 300
    // minutes.
    start.onListInitialRowIndexEvent("6113_ics_virtualcontrols_outlets_start_screen_list", 5);
    EXPECT_EQ(take(), Texts{"6702=300"});
    EXPECT_EQ(SelectedTimerHours.value(), 5);
    // The request is held for 12 ticks and then followed by a 0 with the DUD flag, after which
    // nothing is pending.
    EXPECT_EQ(ticksUntilSent(), 12);
    EXPECT_EQ(take(), Texts{"6702=0 dud1"});
    EXPECT_FALSE(start.addTimePending());

    // A second choice within the hold replaces the first time-out.
    start.onListInitialRowIndexEvent("", 3);
    // Half of the first hold passes before the second choice. The reset must then come 12 ticks
    // after that choice, not after the 6 left of the first hold, and it must come once.
    tick(6);
    start.onListInitialRowIndexEvent("", 7);
    EXPECT_EQ(take(), (Texts{"6702=180", "6702=420"}));
    EXPECT_EQ(ticksUntilSent(), 12);
    EXPECT_EQ(take(), Texts{"6702=0 dud1"});
    EXPECT_EQ(ticksUntilSent(30), -1);

    // The blank end rows stand for the nearest hour, not 0 or 25 hours.
    for (const auto& [row, minutes] : {std::pair{0, "6702=60"}, {25, "6702=1440"}}) {
        SCOPED_TRACE(row);
        start.onListInitialRowIndexEvent("", row);
        EXPECT_EQ(take(), Texts{minutes});
        // Drops the pending reset, which would otherwise be sent during the next pass or the part
        // below.
        start.ClearAddTime();
    }

    // A refused write asks for the timer-setting snack bar; the reset still follows.
    refusedSignals.insert(6702);
    modelEvents();
    start.onListInitialRowIndexEvent("", 2);
    EXPECT_EQ(modelEvents(), Texts{"27882"});
    // The reset goes to the refused signal as well, so it raises the snack bar event a second
    // time, and the wait still ends.
    tick(12);
    EXPECT_EQ(modelEvents(), Texts{"27882"});
    EXPECT_FALSE(start.addTimePending());
}

TEST_F(OutletTimerScreens, HourListHasBlankEndsAndFollowsTheTimer) {
    vz::csm::ics_virtualcontrols_outlets_start_screen start;
    // Gives one string per row of the list as last built, with " off" added when the row can't
    // take the focus, and nothing when no list has been built.
    auto rows = [&start]() {
        Texts layouts;
        const auto* data = start.list().shownData();
        if (data == nullptr) return layouts;
        for (std::size_t i = 0; i < data->rows.size(); ++i)
            layouts.push_back(std::string(data->rows[i].layoutName) + (data->rows[i].focusable ? "" : " off"));
        return layouts;
    };
    SelectedTimerHours.set(12);
    // 2 is the setting for timer on and 1 for timer off. toggleTime() carries it over into the
    // items that buildHourList() depends on, so it has to run before the list is built.
    Set(OtltsOffPwrMdTmrOpCstSetVal, 2);
    start.toggleTime();
    EXPECT_EQ(TimerEnabledState.value(), 1);
    EXPECT_TRUE(TimerRowsEnabled.value());
    EXPECT_EQ(HoursPluralCategory.value(), 0);

    start.buildHourList(3);
    Texts layouts = rows();
    // 24 hours and a blank row at either end make 26 rows, which keeps the row index equal to the
    // hour.
    ASSERT_EQ(layouts.size(), 26u);
    // For this display type the separator is left out on the first blank row, on row 24 and on the
    // last blank row. Row 12 is the default because 12 hours are selected.
    EXPECT_EQ(layouts[0], "normal_without_seperator_layout");
    EXPECT_EQ(layouts[1], "normal_layout");
    EXPECT_EQ(layouts[12], "default_layout");
    EXPECT_EQ(layouts[13], "normal_layout");
    EXPECT_EQ(layouts[24], "normal_without_seperator_layout");
    EXPECT_EQ(layouts[25], "default_without_seperator_layout");

    // Timer off: every row disabled, in the disabled layouts.
    Set(OtltsOffPwrMdTmrOpCstSetVal, 1);
    start.toggleTime();
    EXPECT_FALSE(TimerRowsEnabled.value());
    start.buildHourList(4);
    layouts = rows();
    EXPECT_EQ(layouts[12], "disabled_default_layout off");
    EXPECT_EQ(layouts[11], "disabled_normal_layout off");
    // The last blank row loses its focus like the others but keeps its layout name, without the
    // disabled form used for the hour rows.
    EXPECT_EQ(layouts[25], "default_without_seperator_layout off");

    // Other display types: the default row is the chosen hour and the last blank one.
    SelectedTimerHours.set(1);
    // The timer is still off, so the rows can't be focused, but this display type has neither
    // disabled layouts nor layouts without a separator.
    start.buildHourList(1);
    layouts = rows();
    ASSERT_EQ(layouts.size(), 26u);
    EXPECT_EQ(layouts[0], "normal_layout off");
    EXPECT_EQ(layouts[1], "default_layout off");
    EXPECT_EQ(layouts[2], "normal_layout off");
    EXPECT_EQ(layouts[25], "default_layout off");
    EXPECT_EQ(HoursPluralCategory.value(), 1);
}

TEST_F(OutletTimerScreens, StartScreenShowsTheReserveAndTheRangeInMiles) {
    vz::csm::ics_virtualcontrols_outlets_start_screen start;
    HiVltgBatPrplRngMinPrjtd.set(100.0f);
    Reserve(0);
    show("6113");
    EXPECT_EQ(RangeReserveMiles.value(), 62);
    EXPECT_EQ(RangeReserveText.value(), "0");
    EXPECT_EQ(RangeReserveZero.value(), vz::csm::eRangeZero_Yes);
    // 0.8 km is 0.497 miles and rounds down to 0, 1 km is 0.62 and rounds up to 1, and 160.9344 km
    // is exactly 100 miles.
    for (const auto& [km, miles] : {std::pair{0.8f, 0}, {1.0f, 1}, {160.9344f, 100}}) {
        SCOPED_TRACE(km);
        HiVltgBatPrplRngMinPrjtd.set(km);
        EXPECT_EQ(RangeReserveMiles.value(), miles);
    }
    // A reserve above 100 shows "--" but does not count as zero. The DUD case further down does:
    // it sets the percent to 0 and the zero state to yes.
    Reserve(150);
    EXPECT_EQ(RangeReserveText.value(), "--");
    EXPECT_EQ(RangeReserveZero.value(), vz::csm::eRangeZero_No);
    Reserve(35);
    EXPECT_EQ(RangeReservePercent.value(), 35);
    labels();

    // Unavailable: the line shows "--" for both numbers.
    std::string line = GetCatalogueText(17587);
    StringReplaceAll(line, "%1$s", "--");
    StringReplaceAll(line, "%2$s", "--");
    const Texts unavailable{"setLabelText(virtualcontrols_1_14_2_percentMile_csm, 0, " + line + ")"};
    Reserve(36, 1);
    EXPECT_EQ(labels(), unavailable);
    EXPECT_EQ(RangeReserveText.value(), "--");
    EXPECT_EQ(RangeReservePercent.value(), 0);
    EXPECT_EQ(RangeReserveZero.value(), vz::csm::eRangeZero_Yes);
    // Makes the reserve valid again, so that the unavailable line in the loop can come from the
    // range alone.
    Reserve(35);
    // 7 is a marker that none of the ranges here would produce. It shows that a bad range leaves
    // the miles item as it was.
    RangeReserveMiles.set(7);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity(), 1e30f}) {
        HiVltgBatPrplRngMinPrjtd.set(bad);
        EXPECT_EQ(labels(), unavailable);
        EXPECT_EQ(RangeReserveMiles.value(), 7);
    }
}

TEST_F(OutletTimerScreens, StartScreenTurnsStatusesIntoEventsAndSendsItsButtons) {
    vz::csm::ics_virtualcontrols_outlets_start_screen start;
    show("6113");
    modelEvents();
    struct Case {
        plix::Bindable<int>* item;
        int value;
        Texts events;
    };
    // The rows run in order on the live screen, and each sets one status item. Codes 3, 7 and 0 of
    // the first item raise nothing, so a new code needs its own entry before it reaches the
    // statecharts.
    const Case cases[] = {
        {&DrSeltdOtltOfPwMdVirCtlNAlwdSts, 1, {"27886"}}, {&DrSeltdOtltOfPwMdVirCtlNAlwdSts, 2, {"27890"}},
        {&DrSeltdOtltOfPwMdVirCtlNAlwdSts, 3, {}},        {&DrSeltdOtltOfPwMdVirCtlNAlwdSts, 4, {"27889"}},
        {&DrSeltdOtltOfPwMdVirCtlNAlwdSts, 5, {"27891"}}, {&DrSeltdOtltOfPwMdVirCtlNAlwdSts, 6, {"27892"}},
        {&DrSeltdOtltOfPwMdVirCtlNAlwdSts, 7, {}},        {&DrSeltdOtltOfPwMdVirCtlNAlwdSts, 0, {}},
        {&OtltsOffPwrMdSysSts, 2, {"21293"}},             {&OtltsOffPwrMdSysSts, 3, {"21294"}},
        {&OtltsOffPwrMdSysSts, 1, {}},                    {&VMMP_VehMtnMvmtStatAuth, 1, {"27885"}},
        {&VMMP_VehMtnMvmtStatAuth, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        c.item->set(c.value);
        EXPECT_EQ(modelEvents(), c.events);
    }

    // The keep-on button: may not be started, may be started, on.
    Set(DrvrSeltdOtltOffPwMdVirCtlAllwd, 0);
    EXPECT_EQ(static_cast<int>(KeepOnButtonState.value()), 2);
    event("6113", 21313);
    EXPECT_EQ(take(), Texts{}) << "the outlets may not be started";
    Set(DrvrSeltdOtltOffPwMdVirCtlAllwd, 1);
    EXPECT_EQ(static_cast<int>(KeepOnButtonState.value()), 0);
    event("6113", 21313);
    EXPECT_EQ(take(), Texts{"set 38 {6655=2}"});
    Set(DrSeltdOtltOffPwMdVirCtlSeltnVl, 2);
    EXPECT_EQ(static_cast<int>(KeepOnButtonState.value()), 1);
    EXPECT_EQ(modelEvents(), Texts{"27867"});
    // Lets the hold of the first request run out and drops what it sent, so the next take() holds
    // the second press alone.
    tick(20);
    take();
    event("6113", 21313);
    EXPECT_EQ(take(), Texts{"set 38 {6655=1}"});
    tick(20);
    take();

    // The timer switch asks for the other setting; back closes.
    TimerEnabledState.set(0);
    event("6113", 21301);
    EXPECT_EQ(take(), Texts{"6701=2"});
    tick(12);
    take();
    TimerEnabledState.set(1);
    event("6113", 21301);
    EXPECT_EQ(take(), Texts{"6701=1"});
    event("6113", 21295);
    event("6113", 21999);
    EXPECT_EQ(modelEvents(), (Texts{"21290", "21999"}));

    hide("6113");
    // The last thing a hide draws puts the hour list back to row 1, the row of the first hour.
    EXPECT_EQ(drawn().back(), "setDynamicListInitialRowIndex(6113_ics_virtualcontrols_outlets_start_screen_list, 1)");
    Set(DrSeltdOtltOffPwMdVirCtlSeltnVl, 0);
}

// --- The range-reserve screen -----------------------------------------------------

class RangeReserveScreen : public OutletTimerScreens {
protected:
    static constexpr double kPi = 3.14159265358979;

    void SetUp() override {
        OutletTimerScreens::SetUp();
        // A 200-pixel ring at (100, 50): centre (200, 150), radius 70 inside the inset.
        fake.hooks.getWidgetPos = [](const char* widget, std::int16_t* x, std::int16_t* y, int* width,
                                     int* height) {
            // The gauge gets a full position, while other widgets get a height of 40 and no
            // coordinates. The pointers are tested because a caller may leave out values it does
            // not need.
            if (std::string(widget) == "img_battery_level_progressbar") {
                if (x) *x = 100;
                if (y) *y = 50;
                if (width) *width = 200;
            } else if (height) {
                *height = 40;
            }
            return 0;
        };
        // Hands out the point that dragTo() stored, so the coordinates must be set before the
        // touch event is sent.
        fake.hooks.getTouchCoords = [this](int* x, int* y) {
            *x = touchX;
            *y = touchY;
            return 0;
        };
        // 40 is the vehicle's value that the drag tests expect to see again when a released level
        // is not sent.
        Reserve(40);
        show("6114");
        take();
        modelEvents();
    }

    // A drag to that percentage of the ring.
    void dragTo(double percent) {
        // One percent is 3.6 degrees, counted clockwise from the top, hence plus sine for x and
        // minus cosine for y. With the radius of 70, 25 percent is 90 degrees and lands at (270,
        // 150).
        const double angle = percent * 3.6 * kPi / 180;
        const double radius = screen.gauge().radius;
        touchX = static_cast<int>(std::lround(200 + std::sin(angle) * radius));
        touchY = static_cast<int>(std::lround(150 - std::cos(angle) * radius));
        // These two events begin the drag and move it. The level stays open until 21371 or a hide
        // ends it.
        event("6114", 21370);
        event("6114", 21374);
    }

    vz::csm::ics_virtualcontrols_range_reserve screen;
    int touchX = 0;
    int touchY = 0;
};

TEST_F(RangeReserveScreen, ArrowsStepByFiveOrAskForConfirmation) {
    struct Case {
        int percent;
        int eventId;
        Texts requests;
        Texts events;
    };
    // A step that would reach 100, 5 or 0 asks for confirmation and sends nothing: 95 up, 10 down
    // and 5 down. 3 down would pass zero and asks like 5. Other steps subtract or add a plain 5
    // without rounding, so 7 goes to 2, and at 0 or 100 the outward arrow does nothing.
    const Case cases[] = {
        {90, 21302, {"6678=95"}, {}},  {95, 21302, {}, {"27894"}}, {100, 21302, {}, {}},
        {10, 21303, {}, {"27895"}},    {5, 21303, {}, {"27893"}},  {3, 21303, {}, {"27893"}},
        {0, 21303, {}, {}},            {7, 21303, {"6678=2"}, {}}, {40, 21303, {"6678=35"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.percent) + " " + std::to_string(c.eventId));
        Reserve(c.percent);
        event("6114", c.eventId);
        EXPECT_EQ(take(), c.requests);
        EXPECT_EQ(modelEvents(), c.events);
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
    }
    // Back raises 21291 here, not the 21290 that the start and peek-in screens use.
    event("6114", 21295);
    EXPECT_EQ(modelEvents(), Texts{"21291"});
}

TEST_F(RangeReserveScreen, ReleasedLevelRoundsToItsStepAndTheEndsAskForConfirmation) {
    struct Case {
        double percent;
        int shown;
        Texts requests;
        Texts events;
    };
    // Levels go to the nearest multiple of 5: 43 becomes 45 and 42 becomes 40. Releasing at 0, 5
    // or 100 asks for confirmation, so 6 shows as 5 and raises an event in place of a request.
    const Case cases[] = {
        {43, 45, {"6678=45"}, {}}, {42, 40, {"6678=40"}, {}},  {2, 0, {}, {"27893"}},
        {98, 100, {}, {"27894"}},  {6, 5, {}, {"27895"}},      {71, 70, {"6678=70"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        dragTo(c.percent);
        EXPECT_TRUE(screen.dragging());
        EXPECT_EQ(RangeReservePercent.value(), c.shown);
        EXPECT_EQ(RangeReserveText.value(), std::to_string(c.shown));
        event("6114", 21371);
        EXPECT_FALSE(screen.dragging());
        EXPECT_EQ(take(), c.requests);
        EXPECT_EQ(modelEvents(), c.events);
        if (!c.events.empty()) { EXPECT_EQ(RangeReservePercent.value(), 40) << "the vehicle's value is back"; }
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
    }

    // The progress callback of the gauge widget alone takes the level.
    const int before = RangeReservePercent.value();
    // The name begins with the gauge's own name, so a prefix match would wrongly take this level.
    screen.onProgressEvent("img_battery_level_progressbar_x", 77);
    EXPECT_EQ(RangeReservePercent.value(), before);
    screen.onProgressEvent("img_battery_level_progressbar", 77);
    EXPECT_EQ(RangeReservePercent.value(), 75);
    // The release passes 0, but the request carries 75: the level comes from the last progress
    // call, after 77 was rounded to its step.
    screen.onProgressReleaseEvent("img_battery_level_progressbar", 0);
    EXPECT_EQ(take(), Texts{"6678=75"});
    vz::csm::VDataHelper::getInstance().ClearScreenTimer();

    // A hide in the middle of a drag sends the level once.
    dragTo(58);
    // The hide stands in for the missing release: 58 was rounded to 60 and goes out once.
    hide("6114");
    EXPECT_EQ(take(), Texts{"6678=60"});
}

TEST_F(RangeReserveScreen, EveryReceivedReserveIsShownOnTheGaugeAndTheArrows) {
    Reserve(100);
    EXPECT_EQ(UpArrowState.value(), vz::csm::eArrow_Disabled);
    EXPECT_EQ(DownArrowState.value(), vz::csm::eArrow_Enabled);
    Reserve(0);
    EXPECT_EQ(DownArrowState.value(), vz::csm::eArrow_Disabled);
    EXPECT_EQ(UpArrowState.value(), vz::csm::eArrow_Enabled);
    // The text says unavailable, while the gauge is held at its end of 100 and the up arrow is
    // disabled as for a real 100.
    Reserve(120);
    EXPECT_EQ(RangeReserveText.value(), "--");
    EXPECT_EQ(screen.gauge().value, 100);
    EXPECT_EQ(UpArrowState.value(), vz::csm::eArrow_Disabled);

    // The same value again still puts the vehicle's value back after a drag.
    Reserve(40);
    dragTo(60);
    EXPECT_EQ(RangeReservePercent.value(), 60);
    Reserve(40);
    EXPECT_EQ(RangeReservePercent.value(), 40);
    EXPECT_EQ(screen.gauge().value, 40);

    // Unavailable: the snack bar at every received value.
    modelEvents();
    // The same unavailable value comes twice and must raise two events, so the screen has to react
    // to each reception and not just to a change.
    Reserve(40, 1);
    Reserve(40, 1);
    EXPECT_EQ(modelEvents(), (Texts{"27882", "27882"}));
    EXPECT_EQ(RangeReserveText.value(), "--");
    EXPECT_EQ(DownArrowState.value(), vz::csm::eArrow_Disabled);
    event("6114", 21371);
    take();
}

// --- The peek-in screen and the running-out notice ----------------------------

// 1970-01-01 00:00 in a zone without offset.
std::time_t Epoch() { return 0; }
// gmtime_r fills the caller's struct and returns null on failure, which becomes false. As the
// epoch is midnight, the clock time of the end equals the minutes left, so 120 gives 2:00.
bool Utc(std::time_t time, std::tm& out) { return gmtime_r(&time, &out) != nullptr; }
// Stands for a clock that can't be converted. It leaves the output unset, so the caller must not
// read it after a false.
bool NoLocalTime(std::time_t, std::tm&) { return false; }

class PeekInScreen : public OutletTimerScreens {
protected:
    void SetUp() override {
        OutletTimerScreens::SetUp();
        // The clock is fixed before the first time left arrives, so that no ending time depends on
        // when the test runs.
        vz::csm::SetPeekInClock({&Epoch, &Utc});
        Set(OtltsOffPwrMdTmrOpCstSetVal, 2);
        TimeLeft(120);
        AddHourButtonState.set(0);
    }
    void TearDown() override {
        // Both screens keep an add-hour request of their own, and a test may end with either still
        // waiting, so both are cleared before the base tears down.
        peekIn.addHour().ClearHourIncrement();
        notice.addHour().ClearHourIncrement();
        OutletTimerScreens::TearDown();
    }
    static std::string Ending(const std::string& filled) {
        return "setLabelText(dyn_lbl_virtualcontrols_1_14_4_timerEnding_csm, 0, " + filled + ")";
    }

    vz::csm::ics_virtualcontrols_peekin_screen_circle_alt peekIn;
    vz::csm::ics_virtualcontrols_peekin_screen_time_running_out_notification notice;
};

TEST_F(PeekInScreen, EndingLineShowsTheTimeLeftAndTheClockTimeOfTheEnd) {
    show("6115");
    EXPECT_TRUE(PeekInTimerMode.value());
    EXPECT_EQ(labels(), Texts{Ending("Ending: 2 hr and 0 min | 2:00 AM")});
    struct Case {
        int minutes;
        const char* line;
        int buttonState;
    };
    // The order matters, because the button keeps its state between 1381 and 1439: 1400 shows 3
    // only since 1450 came before it. From 1440 up the state is 3, and up to 1380 it is 0. Times
    // above a day are capped, so 1500 reads as 24 hours, and midnight is written 0:00 and not
    // 12:00.
    const Case cases[] = {
        {725, "Ending: 12 hr and 5 min | 12:05 PM", 0},
        {785, "Ending: 13 hr and 5 min | 1:05 PM", 0},
        {1500, "Ending: 24 hr and 0 min | 0:00 AM", 3},
        {1450, "Ending: 24 hr and 0 min | 0:00 AM", 3},
        {1400, "Ending: 23 hr and 20 min | 11:20 PM", 3},  // no change between 1381 and 1439
        {1380, "Ending: 23 hr and 0 min | 11:00 PM", 0},
        {1445, "Ending: 24 hr and 0 min | 0:00 AM", 3},
        {5, "Ending: 0 hr and 5 min | 0:05 AM", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        TimeLeft(c.minutes);
        EXPECT_EQ(labels(), Texts{Ending(c.line)});
        EXPECT_EQ(AddHourButtonState.value(), c.buttonState);
    }

    // DUD: its first word and "--"; without a local time the clock stays open.
    TimeLeft(6, 1);
    EXPECT_EQ(labels(), Texts{Ending("Ending: --")});
    vz::csm::SetPeekInClock({&Epoch, &NoLocalTime});
    // 61 minutes still split into 1 hour and 1 minute, as that part needs no clock.
    TimeLeft(61);
    EXPECT_EQ(labels(), Texts{Ending("Ending: 1 hr and 1 min | %3$s:%4$s %5$s")});

    // Range-reserve mode, read at show: the reserve line instead.
    hide("6115");
    // The setting changes while the screen is hidden, because the mode is taken at the next show.
    // From then on a new time left draws nothing.
    Set(OtltsOffPwrMdTmrOpCstSetVal, 1);
    Reserve(30);
    show("6115");
    std::string line = GetCatalogueText(17602);
    StringReplaceAll(line, "%1$s", "30");
    EXPECT_EQ(labels(), Texts{Ending(line)});
    TimeLeft(50);
    EXPECT_EQ(labels(), Texts{});
    Reserve(31, 1);
    line = GetCatalogueText(17602);
    StringReplaceAll(line, "%1$s", "--");
    EXPECT_EQ(labels(), Texts{Ending(line)});
}

// The time left as the vehicle's frame carries it, beyond 255 minutes: the
// ending line and the add-hour base read the whole value.
TEST_F(PeekInScreen, TheTimeLeftFromTheVehiclesFrameReadsBeyond255Minutes) {
    show("6115");
    labels();
    struct Case {
        int minutes;
        const char* line;
    };
    // 1440 cut to its low byte would be 160, or 2 hours 40 minutes. It is also the largest time
    // shown without the cap.
    const Case cases[] = {
        {600, "Ending: 10 hr and 0 min | 10:00 AM"},
        {1439, "Ending: 23 hr and 59 min | 11:59 PM"},
        {1440, "Ending: 24 hr and 0 min | 0:00 AM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        ReceiveMinutesInFrame(6699, c.minutes);
        EXPECT_EQ(OtltsOffPwrMdTmrRmnVal.value(), c.minutes);
        EXPECT_EQ(labels(), Texts{Ending(c.line)});
    }
}

TEST_F(PeekInScreen, StatusValuesAndEventsReachTheStatecharts) {
    show("6115");
    modelEvents();
    // The event belongs to exactly 15 minutes with a valid flag: 14 raises nothing, and neither
    // does 15 with DUD.
    TimeLeft(15);
    EXPECT_EQ(modelEvents(), Texts{"27883"});
    TimeLeft(14);
    TimeLeft(15, 1);
    EXPECT_EQ(modelEvents(), Texts{}) << "not when unavailable";
    OtltsOffPwrMdSysSts.set(3);
    EXPECT_EQ(modelEvents(), Texts{"21294"});
    OtltsOffPwrMdSysSts.set(0);
    // 27867 becomes 27896 and back becomes 21290, while 21224 goes on unchanged.
    event("6115", 27867);
    event("6115", 21295);
    event("6115", 21224);
    EXPECT_EQ(modelEvents(), (Texts{"27896", "21290", "21224"}));

    OffbrdOtltsEleclEngyPwrLvlPct.set(70);
    OffbrdOtltOprtlSts.set(1);
    EXPECT_TRUE(ChargePortActive.value());
    EXPECT_EQ(OffbrdOtltsEleclEngyPwrLvlPct.value(), 70);
    // Switching the port off also writes 0 into the level item, so the 70 from before is gone and
    // has to be received again.
    OffbrdOtltOprtlSts.set(0);
    EXPECT_FALSE(ChargePortActive.value());
    EXPECT_EQ(OffbrdOtltsEleclEngyPwrLvlPct.value(), 0);

    RngLostThisDischrg.set(5);
    EXPECT_EQ(RangeUsedMiles.value(), 3);
    OffbrdOtltsEleclEngyPwrMax.set(7.0f);
    EXPECT_EQ(PowerLimitText.value(), "7.0");
    OffbrdOtltsEleclEngyPwrMax.set(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(PowerLimitText.value(), "--");
}

TEST_F(PeekInScreen, AddedHourIsRequestedOnceAndConfirmedByAnHourMore) {
    show("6115");
    modelEvents();
    // The press notes the 120 minutes left as its base, and the confirmation is measured against
    // that number.
    event("6115", 21300);
    EXPECT_EQ(take(), Texts{"set 38 {6700=1}"});
    EXPECT_TRUE(AddHourPending.value());
    EXPECT_EQ(AddHourBaseMinutes.value(), 120);
    // A second press before the next slow tick replaces the time-out.
    event("6115", 21300);
    EXPECT_EQ(take(), Texts{"set 38 {6700=1}"});
    // The first slow tick ends the request with an empty set and the second sends nothing. That
    // settles the request alone; AddHourPending stays on until a new time left arrives.
    SlowTick();
    EXPECT_EQ(take(), Texts{"set 38 {}"});
    SlowTick();
    EXPECT_EQ(take(), Texts{});
    EXPECT_FALSE(peekIn.addHour().pending());
    EXPECT_EQ(modelEvents(), Texts{}) << "a press raises nothing by itself";

    // 180 is the base of 120 plus 60, so the hour counts as added, and both the base and the wait
    // are cleared.
    TimeLeft(180);
    EXPECT_EQ(modelEvents(), Texts{"27884"});
    EXPECT_EQ(AddHourBaseMinutes.value(), 0);
    EXPECT_FALSE(AddHourPending.value());

    // Any other difference ends the wait without an event.
    event("6115", 21300);
    // The base is 180 now, so 179 is not an hour more and ends the wait. 240 would have matched,
    // but it comes too late to raise anything.
    TimeLeft(179);
    TimeLeft(240);
    EXPECT_EQ(modelEvents(), Texts{});
    SlowTick();
    take();

    // Above 1380 minutes, or with the button full, nothing is requested.
    TimeLeft(1381);
    event("6115", 21300);
    TimeLeft(600);
    // Set after the 600, since receiving 600 puts the button back to 0. Here the time would allow
    // the press and the button state alone stops it.
    AddHourButtonState.set(3);
    event("6115", 21300);
    EXPECT_EQ(take(), Texts{});
    EXPECT_FALSE(AddHourPending.value());
}

TEST_F(PeekInScreen, RunningOutNoticeAddsAnHourOnItsOwnRequestAndCloses) {
    TimeLeft(15);
    show("6128");
    // The notice drops these ids, back included, whereas the peek-in screen passes 21224 on and
    // turns back into 21290.
    for (int other : {21224, 21295, 21218}) event("6128", other);
    EXPECT_EQ(take(), Texts{});
    EXPECT_EQ(modelEvents(), Texts{});

    AddHourButtonState.set(3);  // not checked here
    event("6128", 21300);
    EXPECT_EQ(take(), Texts{"set 38 {6700=1}"});
    EXPECT_EQ(modelEvents(), Texts{"27868"});
    EXPECT_EQ(AddHourBaseMinutes.value(), 15);
    EXPECT_TRUE(AddHourPending.value());
    // The wait and its base are shared items, but the request and its time-out belong to the
    // screen that was pressed.
    EXPECT_TRUE(notice.addHour().pending());
    EXPECT_FALSE(peekIn.addHour().pending());
    hide("6128");
    SlowTick();
    EXPECT_EQ(take(), Texts{"set 38 {}"}) << "hiding does not cancel the time-out";

    show("6128");
    // Closing without adding an hour raises the same event as the add button but sends no request.
    event("6128", 27868);
    EXPECT_EQ(modelEvents(), Texts{"27868"});
    EXPECT_EQ(take(), Texts{});
}

}  // namespace

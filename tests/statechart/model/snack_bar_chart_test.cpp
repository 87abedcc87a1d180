/*
 * Runs the snack-bar chart alone through tables of event numbers and waits, and checks both the
 * calls it makes and the leaf it ends in. A snack bar from the numbered groups raises 409 before
 * its popup and 410 after its drop, while the park-assist ones, chosen by an attribute, raise
 * neither. One chart serves all rows of a test, so reset comes before each row. Waits stop just
 * short of a time limit or reach it, and a final check for pending timeouts shows that none is
 * left behind.
 */
#include "statechart/model/apps/CVirtualSnackBarState.h"

#include <string>

#include "app/screen_inputs.h"
#include "app_chart_fixture.h"

namespace {

using apptest::Lines;
using apptest::wait;
using S = CVirtualSnackBarState;

// The snack-bar chart, keeping the ids of the events it dispatched.
class SnackBarProbe : public CVirtualSnackBarState {
public:
    using CVirtualSnackBarState::CVirtualSnackBarState;
    int rootStateDispatch() override {
        // Noted before the handling, so an event that the handling posts to the chart is listed
        // after its cause.
        seen.push_back(getCurrentEvent()->getId());
        return CVirtualSnackBarState::rootStateDispatch();
    }
    std::vector<OMEventId> seen;
};

class SnackBarChart : public apptest::AppChartTest<SnackBarProbe> {
protected:
    // The attribute lives in the system model, not in the chart, so it is cleared both before and
    // after a test to keep one test's choice out of the next.
    SnackBarChart() { GetSystemModel().setAttribute(S::kApaAttribute, 0); }
    ~SnackBarChart() override { GetSystemModel().setAttribute(S::kApaAttribute, 0); }
};

// steps mixes event numbers with wait values in one list. leaf is where the chart stands after the
// last step, kNoState when no snack bar is up.
struct Row {
    const char* name;
    std::vector<int> steps;
    Lines calls;
    std::int32_t leaf;
};

// Even a direct replacement closes one group and opens the next: 27885 during 6139 gives drop
// 6139, raise 410, raise 409, popup 6130. The new one is still up 3900 ms after the first was
// shown, because its 3 s start with its own popup. A cancel or dismissing event works only on
// leaves that have it, so 27868 leaves 6139 up but drops 6128.
TEST_F(SnackBarChart, OneSnackBarAtATimeTellingTheViewManagerWhenGroupsComeAndGo) {
    EXPECT_EQ(begin(), Lines{});
    EXPECT_EQ(chart.areaChild(), S::kSnackBarIdle);
    const Row rows[] = {
        {"short: 3 s", {27880, wait(2900)}, {"raise 409", "popup 6139 0"}, 31},
        {"short falls after 3 s", {27880, wait(3000)}, {"raise 409", "popup 6139 0", "drop 6139 0", "raise 410"},
         S::kNoState},
        {"replaced within 3 s: the new one has its own 3 s", {27880, wait(1000), 27885, wait(2900)},
         {"raise 409", "popup 6139 0", "drop 6139 0", "raise 410", "raise 409", "popup 6130 0"}, 17},
        {"long: 11 s", {27733, wait(10900), wait(100)}, {"raise 409", "popup 6038 0", "drop 6038 0", "raise 410"},
         S::kNoState},
        {"extended: 30 s", {27890, wait(29900)}, {"raise 409", "popup 6120 0"}, 53},
        {"dialog: 11 s", {27710, wait(11000)}, {"raise 409", "popup 6039 0", "drop 6039 0", "raise 410"},
         S::kNoState},
        {"cancel leaves 6139 up but takes 6128 down", {27880, 27868, 27883, 27868},
         {"raise 409", "popup 6139 0", "drop 6139 0", "raise 410", "raise 409", "popup 6128 0", "drop 6128 0",
          "raise 410"},
         S::kNoState},
        {"either dismissing event of a dialog", {27678, 27638, 27679, 27686},
         {"raise 409", "popup 6043 0", "drop 6043 0", "raise 410", "raise 409", "popup 6044 0", "drop 6044 0",
          "raise 410"},
         S::kNoState},
        {"a dismissing event of another leaf changes nothing", {27710, 27638, 27868}, {"raise 409", "popup 6039 0"},
         70},
        {"discard takes it down; when idle it does nothing", {27775, 27867, 27775, 27775},
         {"raise 409", "popup 6126 0", "drop 6126 0", "raise 410"}, S::kNoState},
        {"the same snack bar again is dropped and shown again", {27880, 27880},
         {"raise 409", "popup 6139 0", "drop 6139 0", "raise 410", "raise 409", "popup 6139 0"}, 31},
        {"close while a dialog is up; restart shows nothing", {27725, 19403, 19403, wait(11000), 19404},
         {"raise 409", "popup 6056 0", "drop 6056 0", "raise 410"}, S::kNoState},
        {"unlisted ids change nothing", {27601, 21205, 410}, {}, S::kNoState},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        reset();
        EXPECT_EQ(run(row.steps), row.calls);
        EXPECT_EQ(chart.snackBarLeaf(), row.leaf);
    }
    reset();
    EXPECT_EQ(chart.rootChild(), S::kSnackBarOpen);
    // A timeout still pending here would belong to a snack bar that one of the rows has already
    // left.
    EXPECT_EQ(driver.pendingTimeouts(), 0);
}

// A snack bar or dialog that the person uses (a touch or knob step on its
// screen) in the last seconds of its time does not close under their finger:
// it stays until 3 s pass unused. A use long before the end (the answer that
// starts a wait for the module) leaves its time as it is.
TEST_F(SnackBarChart, ASnackBarOrDialogUsedInItsLastSecondsStaysUntilThreeSecondsPassUnused) {
    struct Case {
        const char* name;
        int event;
        const char* screen;
        int delay;
    };
    const Case cases[] = {{"the headlights dialog", 27710, "6039", 11000},
                          {"a long snack bar", 27733, "6038", 11000},
                          {"a short snack bar", 27880, "6139", 3000}};
    begin();
    // For the 11000 ms cases the input falls at 10900, the end at 11000 passes without a drop,
    // 13900 is still quiet and 14000 drops it. For the 3000 ms case the same points are 2900,
    // 3000, 5900 and 6000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        const std::string shown = std::string("popup ") + c.screen + " 0";
        const Lines dropped = {std::string("drop ") + c.screen + " 0", "raise 410"};
        EXPECT_EQ(run({c.event, wait(c.delay - 100)}), (Lines{"raise 409", shown}));
        plix::CountScreenInput(c.screen);
        EXPECT_EQ(run({wait(100), wait(2900)}), Lines{}) << "used: it stays";
        plix::CountScreenInput("6001");  // another screen's input is no use of it
        EXPECT_EQ(run({wait(100)}), dropped);
        EXPECT_EQ(chart.snackBarLeaf(), S::kNoState);
    }
    reset();
    // Used at 1000 ms, the dialog still closes at 11000, since 10 s have passed without a use by
    // then.
    EXPECT_EQ(run({27710, wait(1000)}), (Lines{"raise 409", "popup 6039 0"}));
    plix::CountScreenInput("6039");
    EXPECT_EQ(run({wait(10000)}), (Lines{"drop 6039 0", "raise 410"})) << "used long before its end";
    reset();
    EXPECT_EQ(driver.pendingTimeouts(), 0);
}

TEST_F(SnackBarChart, TheHeadLightsDialogPostsTheOverlayEventsToItself) {
    begin();
    EXPECT_EQ(run({27863, 27865}), (Lines{"raise 409", "popup 6055 0", "drop 6055 0", "raise 410"}));
    // The chart handles 21433 and 21434 as events of its own, each one after the number that
    // opened or closed the dialog.
    EXPECT_EQ(chart.seen, (std::vector<OMEventId>{27863, 21433, 27865, 21434}));
    EXPECT_EQ(chart.snackBarLeaf(), S::kNoState);
}

// Values 1, 2 and 3 choose 6071 for 3 s, 6072 for 11 s and 6093 for 11 s; 0 and 9 show nothing.
// When the two kinds replace each other, 409 and 410 frame only the group snack bar: going from
// 6093 to 6139 raises 409 alone, going from 6139 to 6071 raises 410 alone.
TEST_F(SnackBarChart, TheParkAssistSnackBarFollowsAttribute525WithoutTellingTheViewManager) {
    begin();
    struct ApaRow {
        const char* name;
        std::int32_t attribute;
        std::vector<int> steps;
        Lines calls;
        std::int32_t leaf;
    };
    const ApaRow rows[] = {
        {"1: short", 1, {411, wait(2900)}, {"popup 6071 0"}, S::kApaShort},
        {"1: falls after 3 s", 1, {411, wait(3000)}, {"popup 6071 0", "drop 6071 0"}, S::kNoState},
        {"3: long 6093", 3, {411, wait(10900)}, {"popup 6093 0"}, S::kApaLong6093},
        {"3: falls after 11 s", 3, {411, wait(11000)}, {"popup 6093 0", "drop 6093 0"}, S::kNoState},
        {"2: long 6072", 2, {411, wait(11000)}, {"popup 6072 0", "drop 6072 0"}, S::kNoState},
        {"none: idle", 0, {411, 27868}, {}, S::kNoState},
        {"unknown value: idle", 9, {411}, {}, S::kNoState},
        {"a group snack bar takes it down", 3, {411, 27880},
         {"popup 6093 0", "drop 6093 0", "raise 409", "popup 6139 0"}, 31},
        {"it takes a group snack bar down", 1, {27880, 411},
         {"raise 409", "popup 6139 0", "drop 6139 0", "raise 410", "popup 6071 0"}, S::kApaShort},
        {"close", 2, {411, 19403}, {"popup 6072 0", "drop 6072 0"}, S::kNoState},
    };
    for (const ApaRow& row : rows) {
        SCOPED_TRACE(row.name);
        reset();
        // Set before the steps run, so that 411 finds the row's value when it makes its choice.
        GetSystemModel().setAttribute(S::kApaAttribute, row.attribute);
        EXPECT_EQ(run(row.steps), row.calls);
        EXPECT_EQ(chart.snackBarLeaf(), row.leaf);
    }
    reset();
    EXPECT_EQ(driver.pendingTimeouts(), 0);
}

}  // namespace

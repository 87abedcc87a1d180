/*
 * Drives the CVirtualAppState chart with lists of numeric event ids and checks two things after
 * each list: the exact order of the recorded show, hide and raise lines, and the name of the leaf
 * state the chart ends in. Most cases are rows of a table that the fixture replays from a fresh
 * reset, so no row depends on the one before it. The last test looks at the chart directly
 * instead, reading the active child of nested states and probing the range of its flag store.
 */
#include "statechart/model/apps/CVirtualAppState.h"

#include <string>

#include "app_chart_fixture.h"

namespace {

using apptest::Lines;
using apptest::operator+;

// One row: the event ids to send, the lines they must produce and the leaf reached at the end.
// Empty calls mean the events must cause no screen traffic at all. The name and leaf pointers are
// not owned, so the text behind them has to outlive the row.
struct AppRow {
    const char* name;
    std::vector<int> steps;
    Lines calls;
    const char* leaf;
};

// The chart with its table of rows: each row starts from the controls home
// after the prefix steps.
class VcChartRows : public apptest::AppChartTest<CVirtualAppState> {
protected:
    // The lines produced by the prefix are dropped here, so a row lists only what its own steps
    // cause. With prefix 27830 the switch from 6001 to 6002 never appears in the row's calls.
    void resetTo(const std::vector<int>& prefix) {
        reset();
        run(prefix);
    }
    // The checks are EXPECT rather than ASSERT, so a failing row is reported under its name and
    // the remaining rows still run. The leaf is read after the steps have run, and compared as
    // text, not by pointer.
    void runRows(const std::vector<AppRow>& rows, const std::vector<int>& prefix = {}) {
        for (const AppRow& row : rows) {
            SCOPED_TRACE(row.name);
            resetTo(prefix);
            EXPECT_EQ(run(row.steps), row.calls);
            EXPECT_STREQ(CVirtualAppState::stateName(chart.activeLeaf()), row.leaf);
        }
    }
};

TEST_F(VcChartRows, BeginsAtTheControlsHomeAndTheUpperStatesMoveItAsTheirTablesSay) {
    EXPECT_EQ(begin(), (Lines{"show 6001 17"}));
    EXPECT_STREQ(CVirtualAppState::stateName(chart.activeLeaf()), "VcHome");
    // An event that is ignored shows up only as missing lines. In the top bar row the first 27697
    // hides home and the second adds nothing. 27761, 15801 and 27642 each give a hide and show
    // pair when home is up, yet here the three give a single show, so only the last of them,
    // 27642, reopens home.
    runRows({
        {"restart while open, unknown ids", {19404, 27655, 21205}, {}, "VcHome"},
        {"close hides the screen that is up; close again does nothing; restart shows home",
         {27830, 19403, 19403, 27761, 19404},
         {"hide 6001 17", "show 6002 0", "hide 6002 0", "show 6001 17"}, "VcHome"},
        {"wake, full app and start-up show home again", {27761, 15801, 27642},
         {"hide 6001 17", "show 6001 17", "hide 6001 17", "show 6001 17", "hide 6001 17", "show 6001 17"}, "VcHome"},
        {"top bar only hides; there only the open rows apply", {27697, 27697, 27761, 27690, 15801, 27642},
         {"hide 6001 17", "show 6001 17"}, "VcHome"},
        {"set data is consumed without effect", {27690}, {}, "VcHome"},
        {"back on home asks to close and changes nothing", {27746}, {"raise 19403"}, "VcHome"},
        {"single features and back", {27723, 27746, 27847, 27605, 27855, 27841, 27897, 27746, 27900, 27761},
         {"hide 6001 17", "show 6059 17", "hide 6059 0", "show 6001 17", "hide 6001 17", "show 6163 0",
          "hide 6163 0", "show 6001 17", "hide 6001 17", "show 6166 0", "hide 6166 0", "show 6001 17",
          "hide 6001 17", "show 6169 0", "hide 6169 0", "show 6001 17", "hide 6001 17", "show 6170 0",
          "hide 6170 0", "show 6001 17"},
         "VcHome"},
        {"safety back only on the passenger air bag", {27897, 27841}, {"hide 6001 17", "show 6169 0"},
         "VcSeatMassage"},
        {"closing from a feature hides its screen; reopening starts at home", {27830, 27653, 19403, 19404},
         {"hide 6001 17", "show 6002 0", "hide 6002 0", "show 6017 17", "hide 6017 0", "show 6001 17"}, "VcHome"},
    });
}

TEST_F(VcChartRows, TheRemotesSubtreeWorksTheSameInBothPlacesAndReturnsToItsOwnParent) {
    begin();
    struct Place {
        const char* name;
        std::vector<int> prefix;
        // Start of the state names in this copy of the subtree. It is kept apart from parent
        // because the two can differ: VcCard against VcCardsMenu.
        const char* prefixName;
        Lines leaveStart;  // the back key on the start screen
        const char* parent;
    };
    const Place places[] = {
        {"from home", {27704}, "VcHome", {"hide 6028 0", "show 6001 17"}, "VcHome"},
        {"from the cards", {27830, 27704}, "VcCard", {"hide 6028 0", "show 6002 0"}, "VcCardsMenu"},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        const std::string p = place.prefixName;
        // These strings are named locals because the rows keep only their c_str() pointers; a
        // temporary would leave leaf dangling. For the first place the result is
        // VcHomeRemotesStart.
        const std::string start = p + "RemotesStart";
        const std::string learn = p + "RemoteLearn";
        const std::string options = p + "RemoteOptionsList";
        const std::string handheld = p + "RemoteHandheldMode";
        const std::string detected = p + "RemoteDetected";
        // Rebuilt for each place, since the leaf names and the final lines depend on it. In the
        // first row 27676 and 27681 go down to 6035 and 6041, then three 27746 climb to 6035, 6028
        // and the parent; that last step is the appended leaveStart.
        const std::vector<AppRow> rows = {
            {"back walks one level a time", {27676, 27681, 27746, 27746, 27746},
             Lines{"hide 6028 0", "show 6035 17", "hide 6035 0", "show 6041 17", "hide 6041 0", "show 6035 17",
                   "hide 6035 0", "show 6028 17"} +
                 place.leaveStart,
             place.parent},
            {"remote back goes straight to the start; options back is not the list's", {27676, 27680, 27675, 27676,
                                                                                        27677},
             {"hide 6028 0", "show 6035 17", "hide 6035 0", "show 6042 17", "hide 6042 0", "show 6028 17",
              "hide 6028 0", "show 6035 17"},
             options.c_str()},
            {"add remote is handheld mode", {27602}, {"hide 6028 0", "show 6085 17"}, handheld.c_str()},
            {"programming walk; learn back goes to the success test",
             {27776, 27777, 27780, 27737, 27684, 27738, 27684},
             {"hide 6028 0", "show 6085 17", "hide 6085 0", "show 6086 17", "hide 6086 0", "show 6032 17",
              "hide 6032 0", "show 6031 17", "hide 6031 0", "show 6032 17", "hide 6032 0", "show 6033 17",
              "hide 6033 0", "show 6032 17"},
             learn.c_str()},
            {"handheld mode is not taken on the later programming screens", {27776, 27779, 27682, 27776},
             {"hide 6028 0", "show 6085 17", "hide 6085 0", "show 6029 17", "hide 6029 0", "show 6030 17"},
             detected.c_str()},
            {"test worked returns to the start with one hide and one show", {27776, 27778, 27685},
             {"hide 6028 0", "show 6085 17", "hide 6085 0", "show 6087 17", "hide 6087 0", "show 6028 17"},
             start.c_str()},
        };
        runRows(rows, place.prefix);
        resetTo(place.prefix);
        run({27776, 27779});
        // 27605 leaves the whole subtree in one step from a screen deep inside it. The screen to
        // hide is therefore 6029, not the start screen 6028, and only the second line of
        // leaveStart, the parent's show, applies.
        EXPECT_EQ(run({27605}), (Lines{"hide 6029 0", place.leaveStart[1]}));
        EXPECT_STREQ(CVirtualAppState::stateName(chart.activeLeaf()), place.parent);
    }
}

// Show and hide flags are checked separately because they need not match: 6017 is shown with 17
// and hidden with 0, while 6076 uses 17 for both. They also depend on the state and not just the
// screen: 6166 is shown with 17 from the safety menu here, but with 0 when opened from home.
TEST_F(VcChartRows, CardGroupsOpenTheirScreensWithTheFlagsOfTheirStatesAndGoBackOneLevel) {
    begin();
    // Takes the chart from home to the cards before each row, which is why all the expected lists
    // begin by hiding 6002.
    const std::vector<int> cards = {27830};
    runRows(
        {
            {"back from a sub-screen to its menu, the cards, home", {27653, 27633, 27746, 27746, 27746},
             {"hide 6002 0", "show 6017 17", "hide 6017 0", "show 6019 17", "hide 6019 0", "show 6017 17",
              "hide 6017 0", "show 6002 0", "hide 6002 0", "show 6001 17"},
             "VcHome"},
            {"app-home back in a group returns to the cards", {27636, 27768, 27605},
             {"hide 6002 0", "show 6009 17", "hide 6009 0", "show 6076 17", "hide 6076 17", "show 6002 0"},
             "VcCardsMenu"},
            {"app-home back on the cards returns home", {27605}, {"hide 6002 0", "show 6001 17"}, "VcHome"},
            {"hide flags of the state: lane assistance and blind zone hide with 17", {27636, 27792, 27635, 27790, 27635},
             {"hide 6002 0", "show 6009 17", "hide 6009 0", "show 6150 17", "hide 6150 17", "show 6009 17",
              "hide 6009 0", "show 6094 17", "hide 6094 17", "show 6009 17"},
             "VcDriveParkMenu"},
            {"a group's back event on its menu is not consumed", {27636, 27635}, {"hide 6002 0", "show 6009 17"},
             "VcDriveParkMenu"},
            {"safety: air bag with the group's flags; lockout goes back on doors-and-windows back",
             {27839, 27855, 27841, 27671, 27841, 27634},
             {"hide 6002 0", "show 6010 17", "hide 6010 0", "show 6166 17", "hide 6166 0", "show 6010 17",
              "hide 6010 0", "show 6006 17", "hide 6006 0", "show 6010 17"},
             "VcSafetyMenu"},
            {"park assist consumes on and off; drive-park back after them", {27772, 27664, 27662, 27663, 27635},
             {"hide 6002 0", "show 6077 17", "hide 6077 0", "show 6016 17", "hide 6016 0", "show 6077 17"},
             "VcParkMenu"},
            {"on and off elsewhere and dome auto elsewhere are not consumed", {27653, 27633, 27630, 27662, 27604},
             {"hide 6002 0", "show 6017 17", "hide 6017 0", "show 6019 17", "hide 6019 0", "show 6017 17"},
             "VcLightsMenu"},
            {"doors and windows", {27705, 27829, 27746}, {"hide 6002 0", "show 6004 17", "hide 6004 0",
                                                          "show 6138 17", "hide 6138 0", "show 6004 17"},
             "VcDoorsWindowsMenu"},
            {"aux switches: edit, name and back; the back key goes one level up, out of the group from the "
             "switches' page",
             {27782, 27803, 27808, 27809, 27804, 27798, 27808, 27746, 27746, 27746},
             {"hide 6002 0", "show 6133 17", "hide 6133 0", "show 6134 17", "hide 6134 0", "show 6136 17",
              "hide 6136 0", "show 6134 17", "hide 6134 0", "show 6133 17", "hide 6133 0", "show 6134 17",
              "hide 6134 0", "show 6136 17", "hide 6136 0", "show 6134 17", "hide 6134 0", "show 6133 17",
              "hide 6133 0", "show 6002 0"},
             "VcCardsMenu"},
            {"rear steering and power-assist steps", {27834, 27746, 27847, 27605},
             {"hide 6002 0", "show 6159 17", "hide 6159 0", "show 6002 0", "hide 6002 0", "show 6163 0",
              "hide 6163 0", "show 6002 0"},
             "VcCardsMenu"},
            {"closing from a drive-park screen hides with its own flags", {27636, 27768, 19403},
             {"hide 6002 0", "show 6009 17", "hide 6009 0", "show 6076 17", "hide 6076 17"}, "VcClosed"},
        },
        cards);
}

TEST_F(VcChartRows, ComposedStatesKeepTheirChildAndTheFlagStoreIsBoundsChecked) {
    begin();
    run({27830, 27636, 27768});
    const std::int32_t group = CVirtualAppState::stateId("VcDriveParkGroup");
    // The active path is read link by link: VcCardFeatures holds the group and the group holds
    // VcAutoHold. As an argument, 0 asks for the top-level state; as a result, it means no active
    // child.
    EXPECT_EQ(chart.currentChild(group), CVirtualAppState::stateId("VcAutoHold"));
    EXPECT_EQ(chart.currentChild(CVirtualAppState::stateId("VcCardFeatures")), group);
    EXPECT_EQ(chart.currentChild(0), CVirtualAppState::stateId("VcOpen"));
    // Two backs are needed: the first only returns to the group's own menu, the second reaches the
    // cards. Both composites must then have dropped their child.
    run({27746, 27746});
    EXPECT_EQ(chart.currentChild(group), 0);
    EXPECT_EQ(chart.currentChild(CVirtualAppState::stateId("VcCardFeatures")), 0);

    struct FlagRow {
        std::uint16_t id;
        bool stored;
    };
    // The accepted ids are 10000 to 11023, 1024 in all. The rows take both ends, the neighbours at
    // offsets 63 and 64, the first id outside on either side, and the largest 16-bit value.
    // Setting an id outside the range must leave it reading false.
    for (FlagRow row : {FlagRow{10000, true}, FlagRow{10063, true}, FlagRow{10064, true}, FlagRow{11023, true},
                        FlagRow{9999, false}, FlagRow{11024, false}, FlagRow{65535, false}}) {
        SCOPED_TRACE(row.id);
        std::uint16_t id = row.id;
        chart.setFlag(id, true);
        EXPECT_EQ(chart.getFlag(id), row.stored);
        chart.setFlag(id, false);
        EXPECT_FALSE(chart.getFlag(id));
    }
    // An id beyond the flag range that this test never writes; the integer read must give 0.
    std::uint16_t id = 12500;
    EXPECT_EQ(chart.getInteger(id), 0);
}

}  // namespace

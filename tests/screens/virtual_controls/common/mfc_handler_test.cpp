// The rotary focus model: what it draws and clears as the focus moves over
// the stops of a built list, where it stops, where it hands the focus on,
// the jump between two lists, what Enter reports, and the remotes screen's
// own rules.

#include "screens/virtual_controls/common/mfc_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plix/screen/screen_base.h"
#include "support/fake_rhmi.h"

namespace {

using Texts = std::vector<std::string>;

std::string Sel(const std::string& list, int row, const std::string& element, int state) {
    return "setDynamicListStateSelector(" + list + ", " + std::to_string(row) + ", " + element + ", " +
           std::to_string(state) + ")";
}

class MfcHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetRhmiApi(&fake, false);
        plix::SetScreenEventHook([this](const int& id) { events.push_back(id); });
        fake.clearCalls();
    }
    void TearDown() override {
        plix::SetScreenEventHook(nullptr);
        SetRhmiApi(nullptr, false);
    }

    // The renderer calls since the last look, result checks left out (and
    // the scrolls of the lists, unless asked for).
    Texts drawn(bool scrolls = false) {
        Texts calls;
        for (const std::string& call : fake.callTexts())
            if (call.rfind("inspectResult", 0) != 0 &&
                (scrolls || call.rfind("setDynamicListInitialRowIndex", 0) != 0))
                calls.push_back(call);
        fake.clearCalls();
        return calls;
    }

    // One list "L": a plain row (stop 0), an Off/On row (1-3), a
    // four-option row (4-8) and a launcher row (9, 10).
    static void Build(MfcHandler& mfc) {
        mfc.clear();
        mfc.addFocusElement(kList, 1, MfcHandler::kPlainRow, "27626");
        mfc.addFocusElement(kList, 2, MfcHandler::kOffOnRow, "27631");
        mfc.addFocusElement(kList, 3, MfcHandler::kFourOptionRow, "27640");
        mfc.addFocusElement(kList, 4, MfcHandler::kLauncherRow, "27650");
    }

    static constexpr const char* kList = "6017_virtual_lights_list_view";
    talvo::test::FakeRhmi fake;
    std::vector<int> events;
};

TEST_F(MfcHandlerTest, ABuildFocusesTheFirstStopOnlyWhenThereWasNoFocus) {
    MfcHandler mfc("6017");
    Build(mfc);
    EXPECT_EQ(mfc.getStopCount(), 11u);
    EXPECT_TRUE(drawn().empty()) << "the constructor's focus index 0 is not none";
    EXPECT_EQ(mfc.focusIndex(), 0);

    mfc.resetFocus();
    Build(mfc);
    mfc.getStopCount();
    EXPECT_EQ(drawn(), Texts{Sel(kList, 1, "img_card_control", 1)});
    EXPECT_EQ(mfc.focusIndex(), 0);

    mfc.clear();
    EXPECT_EQ(mfc.getStopCount(), 0u);
    EXPECT_EQ(mfc.focusIndex(), MfcHandler::kNone);
    std::string list, text;
    std::uint16_t row = 0;
    EXPECT_EQ(mfc.getFocusedItem(list, row, text), -1);
}

// The rows sent anew (an option chosen, a vehicle answer) show no focus: a
// build draws the focus again where it was, on the last stop when the stops
// became fewer; a focus taken off the lists stays off.
TEST_F(MfcHandlerTest, ABuildDrawsAFocusItHadAgain) {
    MfcHandler mfc("6017");
    Build(mfc);
    mfc.getStopCount();
    mfc.handleRotary(2);  // the On of the Off/On row
    drawn();
    Build(mfc);
    mfc.getStopCount();
    EXPECT_EQ(drawn(), (Texts{Sel(kList, 2, "img_On_transparent", 1)}));
    EXPECT_EQ(mfc.focusIndex(), 2);

    mfc.clear();
    mfc.addFocusElement(kList, 1, MfcHandler::kOffOnRow, "27631");
    mfc.getStopCount();
    EXPECT_EQ(drawn(), Texts{Sel(kList, 1, "img_card_control", 1)});
    EXPECT_EQ(mfc.focusIndex(), 2);
    EXPECT_TRUE(mfc.lastStopFocused());

    mfc.removeListFocus();
    drawn();
    Build(mfc);
    mfc.getStopCount();
    EXPECT_TRUE(drawn().empty());
}

// A list whose rows do not all fit scrolls with the focus: the row that
// takes it is the third shown, the first ones from the top.
TEST_F(MfcHandlerTest, AListScrollsWithTheFocus) {
    const std::string list = "6009_virtual_drive_park_list2_view";
    MfcHandler mfc("6009");
    for (std::uint16_t row = 1; row <= 6; ++row) mfc.addFocusElement(list, row, MfcHandler::kPlainRow, "27703");
    mfc.resetFocus();
    mfc.getStopCount();
    drawn();
    const std::string scroll = "setDynamicListInitialRowIndex(" + list + ", ";
    mfc.handleRotary(4);  // row 5
    EXPECT_EQ(drawn(true), (Texts{Sel(list, 1, "img_card_control", 0), Sel(list, 5, "img_card_control", 1),
                                  scroll + "3)"}));
    mfc.handleRotary(-3);  // row 2
    EXPECT_EQ(drawn(true), (Texts{Sel(list, 5, "img_card_control", 0), Sel(list, 2, "img_card_control", 1),
                                  scroll + "1)"}));
}

TEST_F(MfcHandlerTest, RotationMovesTheFocusOverElementsAndRows) {
    MfcHandler mfc("6017");
    Build(mfc);
    mfc.getStopCount();
    struct Step {
        int steps;
        Texts drawn;
        int focus;
        bool last;
    };
    const Step walk[] = {
        // Into the Off/On row: the old row's card clears, the new row's element
        // draws (its card stays plain: one frame).
        {1, {Sel(kList, 1, "img_card_control", 0), Sel(kList, 2, "img_Off_transparent", 1)}, 1, false},
        // Element to the row's own card: only the element clears.
        {2, {Sel(kList, 2, "img_Off_transparent", 0), Sel(kList, 2, "img_card_control", 1)}, 3, false},
        // Card back to an element: the card clears.
        {-1, {Sel(kList, 2, "img_card_control", 0), Sel(kList, 2, "img_On_transparent", 1)}, 2, false},
        // Straight onto option C of the four-option row: only it draws.
        {4,
         {Sel(kList, 2, "img_card_control", 0), Sel(kList, 2, "img_On_transparent", 0),
          Sel(kList, 3, "img_full_transparent_C", 1)},
         6, false},
        // Far past the end: rests on the last stop.
        {10,
         {"setFocus(6017, 0, 0)", Sel(kList, 3, "img_full_transparent_C", 0), Sel(kList, 3, "img_card_control_Big", 0),
          Sel(kList, 4, "img_card_control", 1)},
         10, true},
        // The next clockwise step leaves the frame there, asking the
        // renderer for nothing (no focus it would refuse).
        {1, {}, 10, true},
        {-1, {Sel(kList, 4, "img_card_control", 0), Sel(kList, 4, "img_launcher", 1)}, 9, false},
        // Reaching the last stop exactly also rests there.
        {1, {Sel(kList, 4, "img_launcher", 0), Sel(kList, 4, "img_card_control", 1)}, 10, true},
        {1, {}, 10, true},
        // Far before the start: back on stop 0.
        {-20,
         {Sel(kList, 4, "img_card_control", 0), Sel(kList, 1, "img_card_control", 1)},
         0, false},
        {-1, {Sel(kList, 1, "img_card_control", 1)}, 0, false},
    };
    int n = 0;
    for (const Step& step : walk) {
        SCOPED_TRACE("step " + std::to_string(n++) + ": " + std::to_string(step.steps));
        mfc.handleRotary(static_cast<std::int8_t>(step.steps));
        EXPECT_EQ(drawn(), step.drawn);
        EXPECT_EQ(mfc.focusIndex(), step.focus);
        EXPECT_EQ(mfc.lastStopFocused(), step.last);
    }

    // From no focus, either way the focus lands on stop 0.
    for (int steps : {1, -1}) {
        SCOPED_TRACE(steps);
        mfc.resetFocus();
        mfc.handleRotary(static_cast<std::int8_t>(steps));
        EXPECT_EQ(drawn(), Texts{Sel(kList, 1, "img_card_control", 1)});
        EXPECT_EQ(mfc.focusIndex(), 0);
    }
}

TEST_F(MfcHandlerTest, EnterReportsTheFocusedRowOrElement) {
    MfcHandler mfc("6010");
    mfc.addFocusElement("6010_A", 1, MfcHandler::kLauncherRow, "27855", true);
    mfc.addFocusElement("6010_A", 2, MfcHandler::kOffOnRow, "27626", true);
    mfc.addFocusElement("6010_A", 3, MfcHandler::kThreeOptionRow, "27844");
    struct Case {
        int focus;
        int result;
        int row;
        const char* text;
        const char* element;
    };
    const Case cases[] = {
        {0, 0, 1, "PAB_Launcher", "img_passinger_airbag"}, {2, 0, 2, "radiobuttonX", "img_Off_transparent"},
        {4, 1, 2, "27626", "img_card_control_warning"},     {7, 0, 3, "radiobuttonC", "img_full_transparent_C"},
        {8, 1, 3, "27844", "img_card_control_Medium"},
    };
    mfc.getStopCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        mfc.handleRotary(static_cast<std::int8_t>(c.focus - mfc.focusIndex()));
        const Texts calls = drawn();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back(), Sel("6010_A", c.row, c.element, 1));
        std::string list, text;
        std::uint16_t row = 0;
        EXPECT_EQ(mfc.getFocusedItem(list, row, text), c.result);
        EXPECT_EQ(list, "6010_A");
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(text, c.text);
    }

    mfc.addFocusElement("6010_A", 4, 5, "x");  // an unknown row kind empties the table
    EXPECT_EQ(mfc.getStopCount(), 0u);
}

TEST_F(MfcHandlerTest, RightAndLeftJumpBetweenTwoLists) {
    MfcHandler mfc("6004");
    mfc.addFocusElement("6004_left", 1, MfcHandler::kPlainRow, "1");
    mfc.addFocusElement("6004_left", 2, MfcHandler::kPlainRow, "2");
    mfc.addFocusElement("6004_right", 1, MfcHandler::kOffOnRow, "3");
    mfc.setListPair("6004_left", "6004_right");
    EXPECT_EQ(mfc.leftListFirstStop(), 0);
    EXPECT_EQ(mfc.rightListFirstStop(), 2);
    mfc.resetFocus();
    mfc.getStopCount();
    mfc.handleRotary(1);
    drawn();

    mfc.removeListFocus();
    mfc.handleRightLeft(true);
    EXPECT_EQ(drawn(), (Texts{"setFocus(6004, 0, 0)", Sel("6004_left", 2, "img_card_control", 0),
                              Sel("6004_right", 1, "img_Off_transparent", 1)}));
    EXPECT_EQ(mfc.focusIndex(), 2);

    // The screen clears the list focus first; the move back clears the old stop once more.
    mfc.removeListFocus();
    mfc.handleRightLeft(false);
    const std::string offRight = Sel("6004_right", 1, "img_Off_transparent", 0);
    const std::string cardRight = Sel("6004_right", 1, "img_card_control", 0);
    EXPECT_EQ(drawn(), (Texts{"setFocus(6004, 0, 0)", offRight, cardRight, cardRight, offRight,
                              Sel("6004_left", 1, "img_card_control", 1)}));
    EXPECT_EQ(mfc.focusIndex(), 0);
    EXPECT_TRUE(events.empty());

    // Left inside the left list leaves the screen.
    mfc.handleRightLeft(false);
    EXPECT_EQ(events, std::vector<int>{27605});

    // Without stops: Right gives the focus to the screen, Left leaves.
    MfcHandler empty("6004");
    empty.getStopCount();
    empty.handleRightLeft(true);
    empty.handleRightLeft(false);
    EXPECT_EQ(drawn(), Texts{"setFocus(6004, 1, 4)"});
    EXPECT_EQ(events, (std::vector<int>{27605, 27605}));
}

TEST_F(MfcHandlerTest, TheRemotesScreenScrollsWithTheFocusAndNeverLeavesTheList) {
    const std::string list = "6028_remotes";
    MfcHandler mfc("6028");
    for (std::uint16_t row = 1; row <= 5; ++row) mfc.addFocusElement(list, row, MfcHandler::kOffOnRow, "ignored");
    mfc.addFocusElement(list, 6, MfcHandler::kPlainRow, "27704");
    mfc.resetFocus();
    EXPECT_EQ(mfc.getStopCount(), 11u);
    EXPECT_EQ(drawn(true), (Texts{Sel(list, 1, "img_icn_bg_white_small", 1),
                                  "setDynamicListInitialRowIndex(" + list + ", 1)"}));

    mfc.handleRotary(9);  // row 5, the edit button
    EXPECT_EQ(drawn(true), (Texts{Sel(list, 1, "img_icn_bg_white_small", 0), Sel(list, 5, "img_controls_ugdo_edit_normal", 1),
                              "setDynamicListInitialRowIndex(" + list + ", 3)"}));
    std::string id, text;
    std::uint16_t row = 0;
    EXPECT_EQ(mfc.getFocusedItem(id, row, text), 0);
    EXPECT_EQ(text, "EditRemote");

    // Past the end it re-focuses the last stop, and further clockwise steps do nothing.
    mfc.handleRotary(5);
    EXPECT_EQ(drawn(true), (Texts{Sel(list, 5, "img_controls_ugdo_edit_normal", 0), "setDynamicListInitialRowIndex(" + list + ", 3)",
                              Sel(list, 6, "img_add_remote", 1), "setDynamicListInitialRowIndex(" + list + ", 4)"}));
    EXPECT_TRUE(mfc.lastStopFocused());
    EXPECT_EQ(mfc.getFocusedItem(id, row, text), 0) << "no whole-row stops on this screen";
    mfc.handleRotary(1);
    EXPECT_TRUE(drawn().empty());
    EXPECT_EQ(mfc.focusIndex(), 10);

    // A refused draw is reported and the focus moves all the same.
    fake.setResult("setDynamicListStateSelector", -1);
    mfc.handleRotary(-1);
    EXPECT_EQ(mfc.focusIndex(), 9);
    bool reported = false;
    for (const std::string& call : fake.callsTo("inspectResult"))
        reported |= call.find("MfcsetDynamicListStateSelector, failed") != std::string::npos;
    EXPECT_TRUE(reported);
}

}  // namespace

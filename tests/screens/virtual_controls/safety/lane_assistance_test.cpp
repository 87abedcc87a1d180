// The lane-assistance screen: which rows exist and what their check boxes
// show, what operating a row sends or raises, and the rotary focus over the
// rows, through the framework's show and event dispatch.

#include "screens/virtual_controls/safety/lane_assistance.h"

#include <gtest/gtest.h>

#include <string>

#include "../rotary_fixture.h"
#include "text/text_front_end.h"

namespace {

using talvo::test::Set;
using talvo::test::Texts;

class LaneAssistance : public talvo::test::RotaryFixture {
protected:
    void SetUp() override {
        RotaryFixture::SetUp();
        offer(0, 0);
        Set(VIRTUALCONTROLS_LANEKEEPASSIST_STATE_INTERNAL, 1);
        Set(VIRTUALCONTROLS_BLINDZONESTEERINGASSIST_STATE_INTERNAL, 1);
        Set(VIRTUALCONTROLS_LANECENTERINGASSIST_STATE_INTERNAL, 1);
        Set(BlndZnStrgAsstVirtUserCtlAllwd, 1);
        Set(BZSA_CHECKBOX_STATE, 0);
        Set(LCA_CHECKBOX_STATE, 0);
    }
    void TearDown() override {
        offer(0, 0);
        Set(BlndZnStrgAsstVirtUserCtlAllwd, 0);
        Set(LaneChangeAlertSelection, 0);
        LnChgAlrtCstStAvl.set(false);
        // The states as a fresh program holds them.
        Set(VIRTUALCONTROLS_LANEKEEPASSIST_STATE_INTERNAL, 2);
        Set(VIRTUALCONTROLS_BLINDZONESTEERINGASSIST_STATE_INTERNAL, 0);
        Set(VIRTUALCONTROLS_LANECENTERINGASSIST_STATE_INTERNAL, 1);
        Set(BZSA_CHECKBOX_STATE, 0);
        Set(LCA_CHECKBOX_STATE, 0);
        tick(20);
        RotaryFixture::TearDown();
    }
    static void offer(int blindZone, int laneCentering) {
        Set(BlndZnStrgAsstVirtCtlAval, blindZone);
        Set(TrfcJamAsstVirtCtlAval, laneCentering);
    }
    // What a row operation sent and raised, its pulse run out.
    std::pair<Texts, Texts> operate(int eventId) {
        event("6150", eventId);
        tick(20);
        return {take(), modelEvents()};
    }

    vz::csm::ics_virtualcontrols_lane_assistance_with_bzsa_and_holca screen;
};

TEST_F(LaneAssistance, TheOfferedFunctionsDecideTheRowsAndTheThirdRowsLabel) {
    struct Case {
        const char* name;
        int blindZone;
        int laneCentering;
        int rows;
        bool third;
        bool fourth;
        const char* label;  // the third row's text, or null when it is not set
    };
    // The row's own text, or where the language has none (as in US English)
    // its card's title: the row always has words.
    const auto named = [](unsigned row, unsigned card) {
        return GetCatalogueText(row).empty() ? GetCatalogueText(card) : GetCatalogueText(row);
    };
    const std::string blindZone = named(17885, 17364);
    const std::string centering = named(17886, 17937);
    ASSERT_FALSE(blindZone.empty());
    ASSERT_FALSE(centering.empty());
    const Case cases[] = {
        {"neither", 0, 0, 2, false, false, nullptr},
        {"lane centring only", 0, 1, 3, true, false, centering.c_str()},
        {"blind zone only", 1, 0, 3, true, false, blindZone.c_str()},
        {"both", 1, 1, 4, true, true, blindZone.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        offer(c.blindZone, c.laneCentering);
        show("6150");
        EXPECT_EQ(screen.rowCount(), c.rows);
        EXPECT_EQ(ENABLE_BZSA_OPTIONS.value(), c.third);
        EXPECT_EQ(ENABLE_LCA_OPTIONS.value(), c.fourth);
        const auto labels = fake.callsTo("setLabelText");
        if (c.label == nullptr)
            EXPECT_TRUE(labels.empty());
        else
            EXPECT_EQ(labels.at(0), std::string("dyn_bzsa_lable, 0, ") + c.label);
        hide("6150");
        fake.clearCalls();
    }

    // Rows going away while the focus is on the fourth one bring it back to
    // the last row left.
    offer(1, 1);
    show("6150");
    for (int step = 0; step < 4; ++step) event("6150", 21224);  // the first only restores the focus
    ASSERT_EQ(screen.focusRow(), 4);
    fake.clearCalls();
    offer(0, 0);
    EXPECT_EQ(screen.focusRow(), 2);
    EXPECT_EQ(fake.callsTo("setFocus").back(), "6150, 1, 2");
}

TEST_F(LaneAssistance, CheckBoxesFollowTheStatesAndShowInactiveWhileLaneKeepAssistIsOff) {
    offer(1, 1);
    Set(VIRTUALCONTROLS_BLINDZONESTEERINGASSIST_STATE_INTERNAL, 2);
    show("6150");
    EXPECT_EQ(static_cast<int>(BZSA_CHECKBOX_STATE.value()), 2);
    EXPECT_EQ(static_cast<int>(LCA_CHECKBOX_STATE.value()), 1);
    Set(VIRTUALCONTROLS_LANECENTERINGASSIST_STATE_INTERNAL, 2);
    EXPECT_EQ(static_cast<int>(LCA_CHECKBOX_STATE.value()), 2);
    Set(VIRTUALCONTROLS_LANEKEEPASSIST_STATE_INTERNAL, 2);
    EXPECT_EQ(static_cast<int>(BZSA_CHECKBOX_STATE.value()), 0);
    EXPECT_EQ(static_cast<int>(LCA_CHECKBOX_STATE.value()), 0);
    hide("6150");

    // Lane centring alone owns the third row and its check box.
    Set(VIRTUALCONTROLS_LANEKEEPASSIST_STATE_INTERNAL, 1);
    offer(0, 1);
    Set(BZSA_CHECKBOX_STATE, 0);
    show("6150");
    EXPECT_EQ(static_cast<int>(BZSA_CHECKBOX_STATE.value()), 2);
}

TEST_F(LaneAssistance, OperatingARowSendsTheRequestOrRaisesWhatBlocksIt) {
    MFC_KEYPRESS.set(false);  // touch: no event only restores the focus
    struct Case {
        const char* name;
        int blindZone, laneCentering, laneKeep, userAllowed, blindZoneState, centeringState;
        bool confirmation;
        int eventId;
        Texts requests;
        Texts events;
    };
    const Case cases[] = {
        {"lane keep off, third row", 1, 1, 2, 1, 1, 1, false, 21394, {}, {"27796"}},
        {"lane keep off, fourth row", 1, 1, 2, 1, 1, 1, false, 21395, {}, {"27796"}},
        {"third row is lane centring's", 0, 1, 1, 0, 1, 2, false, 21394, {"6168=1", "6168=0"}, {}},
        {"driver may not", 1, 1, 1, 0, 1, 1, false, 21394, {}, {"27795"}},
        {"blind zone on goes off", 1, 1, 1, 1, 2, 1, false, 21394, {"6731=1", "6731=0"}, {}},
        {"confirmation first", 1, 1, 1, 1, 1, 1, true, 21394, {}, {"27869"}},
        {"blind zone off goes on", 1, 1, 1, 1, 1, 1, false, 21394, {"6731=2", "6731=0"}, {}},
        {"lane centring on goes off", 1, 1, 1, 1, 1, 2, false, 21395, {"6168=1", "6168=0"}, {}},
        {"lane centring off goes on", 1, 1, 1, 1, 1, 1, false, 21395, {"6168=2", "6168=0"}, {}},
        {"lane keep assist off", 1, 1, 1, 1, 1, 1, false, 27793, {"5742=2", "5742=0"}, {}},
        {"lane keep assist on", 1, 1, 2, 1, 1, 1, false, 27794, {"5742=1", "5742=0"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        offer(c.blindZone, c.laneCentering);
        Set(VIRTUALCONTROLS_LANEKEEPASSIST_STATE_INTERNAL, c.laneKeep);
        Set(BlndZnStrgAsstVirtUserCtlAllwd, c.userAllowed);
        Set(VIRTUALCONTROLS_BLINDZONESTEERINGASSIST_STATE_INTERNAL, c.blindZoneState);
        Set(VIRTUALCONTROLS_LANECENTERINGASSIST_STATE_INTERNAL, c.centeringState);
        Set(LaneChangeAlertSelection, c.confirmation ? 1 : 0);
        LnChgAlrtCstStAvl.set(c.confirmation);
        show("6150");
        modelEvents();
        take();
        const auto [requests, events] = operate(c.eventId);
        EXPECT_EQ(requests, c.requests);
        EXPECT_EQ(events, c.events);
        hide("6150");
    }
}

TEST_F(LaneAssistance, TheRotaryFocusMovesOverTheRowsAndGroupTwo) {
    offer(1, 0);
    show("6150");
    EXPECT_EQ(drawn(), (Texts{"setLabelText(dyn_bzsa_lable, 0, " + GetCatalogueText(17364) + ")",
                              "setFocus(6150, 1, 1)"}));

    struct Step {
        int eventId;
        Texts focus;
        int row;
        bool groupTwo;
    };
    const Step steps[] = {
        {21225, {}, 1, false},                         // anticlockwise at row 1
        {21224, {"setFocus(6150, 1, 2)"}, 2, false},
        {21224, {"setFocus(6150, 1, 3)"}, 3, false},
        {21224, {}, 3, false},                         // clockwise at the last row
        {21218, {"setFocus(6150, 2, 1)"}, 3, true},
        {21224, {}, 3, true},                          // no rotation in group 2
        {21219, {"setFocus(6150, 1, 1)"}, 1, false},
        {21219, {"setFocus(6150, 2, 2)"}, 0, true},
        {21218, {"setFocus(6150, 1, 1)"}, 1, false},
        {21220, {}, 1, false},
        {21222, {}, 1, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.eventId);
        event("6150", s.eventId);
        EXPECT_EQ(drawn(), s.focus);
        EXPECT_EQ(screen.focusRow(), s.row);
        EXPECT_EQ(screen.groupTwoFocused(), s.groupTwo);
    }
    modelEvents();
    event("6150", 21221);
    EXPECT_EQ(modelEvents(), Texts{"27635"});
    event("6150", 21223);
    EXPECT_EQ(modelEvents(), Texts{"21223"});

    // Rotary mode off: the focus leaves and the rows start again at 1.
    MFC_KEYPRESS.set(false);
    EXPECT_EQ(drawn(), Texts{"setFocus(6150, 0, 0)"});
    hide("6150");
    EXPECT_EQ(screen.focusRow(), 1);
}

// Shown while the knob is in use, the first turn moves the frame; the key
// that brings the knob back after a touch only places it on the first row;
// back from a dialog that a row's Enter opened, the frame comes back on
// that row.
TEST_F(LaneAssistance, TheFirstTurnMovesAndBackFromADialogTheFrameReturnsToItsRow) {
    offer(1, 1);
    show("6150");
    drawn();
    event("6150", 21224);
    EXPECT_EQ(drawn(), Texts{"setFocus(6150, 1, 2)"}) << "shown with the knob in use";

    MFC_KEYPRESS.set(false);  // a touch
    MFC_KEYPRESS.set(true);   // the knob's key
    drawn();
    event("6150", 21224);
    EXPECT_EQ(drawn(), Texts{"setFocus(6150, 1, 1)"}) << "the key that brought the knob back";
    event("6150", 21224);
    EXPECT_EQ(drawn(), Texts{"setFocus(6150, 1, 2)"});

    for (const auto& [entered, row] : std::vector<std::pair<int, int>>{{21394, 3}, {21395, 4}}) {
        SCOPED_TRACE(row);
        event("6150", entered);
        // Its dialog takes the knob and gives it back as it goes.
        MFC_KEYPRESS.set(false);
        DIALOG_MFC_KEYPRESS.set(true);
        drawn();
        MFC_KEYPRESS.set(true);
        DIALOG_MFC_KEYPRESS.set(false);
        EXPECT_EQ(drawn(), Texts{"setFocus(6150, 1, " + std::to_string(row) + ")"});
        EXPECT_EQ(screen.focusRow(), row);
        take();
        modelEvents();
    }
}

}  // namespace

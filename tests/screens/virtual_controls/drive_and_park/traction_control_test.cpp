// The traction-control screen: the displayed mode from the stability-system
// setSignals, the competitive-mode row, the mode requests or the unavailable
// snack bar, and the rotary focus with its highlight twins.

#include "screens/virtual_controls/drive_and_park/traction_control.h"

#include <gtest/gtest.h>

#include "../rotary_fixture.h"

namespace {

using talvo::test::Set;
using talvo::test::Texts;

// Checks the traction-control screen "6012" against its signals, its keys and the calls it draws
// with. Tests set the stability signals, show the screen and send it events, then read the
// displayed mode, the requests, the statechart events and the drawn calls. The competitive row
// follows its configuration between show and hide, so the order of those calls matters. The data
// items are shared, so TearDown clears the ones that decide on requests and on that row.
class TractionControl : public talvo::test::RotaryFixture {
protected:
    void TearDown() override {
        for (auto* item : {&TCSCustAv, &VehStbEnhcmntCustAv, &VehStbCompMdCustAv}) item->set(false);
        Set(TrcStbScrConfig, 0);
        tick(20);
        RotaryFixture::TearDown();
    }
    static void setSignals(int t, int e, int c, int m) {
        // Writes t last, so the other three already hold the case's values when it changes.
        Set(TrcStbScrConfig, c);
        Set(VehStbCompMdCurStat, m);
        Set(VehStbEnhcmntCurStat, e);
        Set(TCSCurStat, t);
    }

    vz::csm::ics_virtual_controls_traction_control screen;
};

TEST_F(TractionControl, TheDisplayedModeFollowsTheTableAndKeepsItselfOutsideIt) {
    show("6012");
    struct Case {
        int t, e, c, m;
        int state;  // expected after the set; the start is 9 so "kept" shows
    };
    // With t and e both 1, c 3 lets m decide: m 0 gives 4 and m 1 gives 2. With both 0, c 3 gives
    // 3 for m 1 but keeps the 9 for m 0. The cases with a 2 in t or e keep the 9 too.
    const Case cases[] = {
        {0, 0, 1, 0, 3}, {0, 0, 3, 1, 3}, {1, 0, 2, 0, 1}, {1, 1, 3, 0, 4}, {1, 1, 3, 1, 2},
        {1, 1, 1, 0, 2}, {0, 0, 3, 0, 9}, {1, 0, 3, 0, 9}, {0, 1, 1, 0, 9}, {1, 2, 1, 0, 9},
        {2, 0, 1, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.t << c.e << c.c << c.m);
        Set(TRACTION_CONTROL_STATE, 9);
        setSignals(0, 0, 0, 0);  // a neutral start that leaves the item alone
        // Written again because the signals change one at a time, and a passing mix of old values
        // and zeros could have set a mode.
        Set(TRACTION_CONTROL_STATE, 9);
        setSignals(c.t, c.e, c.c, c.m);
        // Computes the mode even where no item change has done so.
        screen.updateTractionState();
        EXPECT_EQ(static_cast<int>(TRACTION_CONTROL_STATE.value()), c.state);
    }
}

TEST_F(TractionControl, TheCompetitiveRowFollowsTheConfigurationUntilHide) {
    Set(TrcStbScrConfig, 3);
    show("6012");
    EXPECT_TRUE(TRACTION_COMPETITIVE_MODE_VISIBLE.value());
    fake.clearCalls();
    Set(TrcStbScrConfig, 1);
    EXPECT_FALSE(TRACTION_COMPETITIVE_MODE_VISIBLE.value());
    EXPECT_EQ(drawn(), Texts{"setWidgetAlpha(img_competetive_mode_mfc, 0)"});
    hide("6012");
    Set(TrcStbScrConfig, 3);
    EXPECT_FALSE(TRACTION_COMPETITIVE_MODE_VISIBLE.value()) << "the depends binding goes with the hide";
    // A second show binds once again, without a stale binding left over.
    show("6012");
    EXPECT_TRUE(TRACTION_COMPETITIVE_MODE_VISIBLE.value());
    hide("6012");
    show("6012");
    hide("6012");
    // The row stays visible as the last show left it; a binding that outlived one of the hides
    // could still act on this change.
    Set(TrcStbScrConfig, 0);
    EXPECT_TRUE(TRACTION_COMPETITIVE_MODE_VISIBLE.value());
}

TEST_F(TractionControl, ModesAreRequestedOnlyWhereTheDriverMayChangeThem) {
    show("6012");
    modelEvents();
    take();
    struct Case {
        int eventId;
        Texts requests;
    };
    const Case allowed[] = {
        {27698, {"5063=2", "5063=0"}}, {27699, {"5065=1", "5065=0"}},
        {27700, {"4371=2", "4371=0"}}, {27701, {"4371=1", "4371=0"}},
    };
    for (const Case& c : allowed) {
        SCOPED_TRACE(c.eventId);
        // The three items move together, so a case does not depend on which of them gates its
        // event.
        for (auto* item : {&TCSCustAv, &VehStbEnhcmntCustAv, &VehStbCompMdCustAv}) item->set(false);
        event("6012", c.eventId);
        tick(20);
        EXPECT_EQ(take(), Texts{});
        EXPECT_EQ(modelEvents(), Texts{"27717"});
        for (auto* item : {&TCSCustAv, &VehStbEnhcmntCustAv, &VehStbCompMdCustAv}) item->set(true);
        event("6012", c.eventId);
        // Lets the request fall back to 0, so that both its values are taken with their own case.
        tick(20);
        EXPECT_EQ(take(), c.requests);
        EXPECT_EQ(modelEvents(), Texts{});
    }
    // Not in the tables: the dispatcher; Left is the back event.
    for (int id : {27702, 21220, 21222, 21223}) {
        event("6012", id);
        EXPECT_EQ(modelEvents(), Texts{std::to_string(id)});
    }
    event("6012", 21221);
    EXPECT_EQ(modelEvents(), Texts{"27635"});
}

TEST_F(TractionControl, RotationsFocusOnlyAfterUpOrDownAndTheTwinsFollowRotaryMode) {
    Set(TrcStbScrConfig, 3);
    show("6012");
    EXPECT_EQ(drawn(), (Texts{"setWidgetAlpha(img_competetive_mode_mfc, 100)", "setWidgetAlpha(img_tc_off_mfc, 100)",
                              "setWidgetAlpha(img_tc_escoff_mfc, 100)", "setWidgetAlpha(img_escon_mfc, 100)",
                              "setWidgetAlpha(img_competetive_mode_mfc, 100)", "setFocus(6012, 1, 1)"}));
    struct Step {
        int eventId;
        Texts focus;
    };
    // Up or down arms a single rotation: 21225 then goes to (1, 4) and 21224 to (1, 1), and a
    // further rotation does nothing until the next up or down.
    const Step steps[] = {
        {21225, {}},
        {21218, {"setFocus(6012, 2, 1)"}},
        {21225, {"setFocus(6012, 1, 4)"}},
        {21224, {}},
        {21219, {"setFocus(6012, 2, 2)"}},
        {21224, {"setFocus(6012, 1, 1)"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.eventId);
        event("6012", s.eventId);
        EXPECT_EQ(drawn(), s.focus);
    }
    Set(TrcStbScrConfig, 1);
    drawn();
    event("6012", 21219);
    // With configuration 1 the competitive row is gone, so the event that went to (1, 4) above now
    // ends on (1, 3).
    event("6012", 21225);
    EXPECT_EQ(drawn(), (Texts{"setFocus(6012, 2, 2)", "setFocus(6012, 1, 3)"}));

    // Rotary mode off hides the twins; the next event in rotary mode only
    // brings the focus back.
    MFC_KEYPRESS.set(false);
    EXPECT_EQ(drawn(), (Texts{"setWidgetAlpha(img_tc_off_mfc, 0)", "setWidgetAlpha(img_tc_escoff_mfc, 0)",
                              "setWidgetAlpha(img_escon_mfc, 0)", "setWidgetAlpha(img_competetive_mode_mfc, 0)",
                              "setFocus(6012, 0, 0)"}));
    EXPECT_TRUE(screen.focusRestorePending());
    hide("6012");

    // Without a rotary controller nothing is drawn.
    MFC_ENABLED.set(false);
    show("6012");
    EXPECT_EQ(drawn(), Texts{});
}

}  // namespace

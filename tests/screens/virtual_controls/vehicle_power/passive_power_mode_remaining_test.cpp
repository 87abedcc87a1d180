// The passive-power-mode remaining-time snack bar: the singular flag of the
// remaining time, the focus when it opens, and the extend and cancel
// buttons.

#include "screens/virtual_controls/vehicle_power/passive_power_mode_remaining.h"

#include <gtest/gtest.h>

#include "../rotary_fixture.h"

namespace {

using talvo::test::Texts;

class PpmRemaining : public talvo::test::RotaryFixture {
protected:
    // The timer goes back to 0 and the tick runs while the snack bar and the base fixture are
    // still up, so the next test doesn't start from a leftover count.
    void TearDown() override {
        SSVI_AutoShtdnTmr.set(0);
        tick(20);
        RotaryFixture::TearDown();
    }
    vz::csm::ics_virtualcontrols_passive_power_mode_snackbar_remaining snackbar;
};

TEST_F(PpmRemaining, TheFocusFollowsTheDialogsRotaryModeAtEverySet) {
    DIALOG_MFC_KEYPRESS.set(true);
    show("6099");
    EXPECT_EQ(drawn(), Texts{"setFocus(6099, 1, 1)"});
    // The value is already true here, so this draw shows that the focus hangs on the set itself
    // and not on a change.
    DIALOG_MFC_KEYPRESS.set(true);
    EXPECT_EQ(drawn(), Texts{"setFocus(6099, 1, 1)"}) << "a repeated set runs it again";
    DIALOG_MFC_KEYPRESS.set(false);
    EXPECT_EQ(drawn(), Texts{"setFocus(6099, 0, 0)"});
    hide("6099");

    // Without a rotary controller neither the show nor the set may draw, so the list has to stay
    // empty across both.
    MFC_ENABLED.set(false);
    show("6099");
    DIALOG_MFC_KEYPRESS.set(true);
    EXPECT_EQ(drawn(), Texts{});
}

TEST_F(PpmRemaining, TheSingularFlagIsSetExactlyWhenOneIsLeft) {
    // The seed 7 is a value that the flag isn't expected to take, so the 0 read after the show
    // must have been written by the snack bar.
    AUTO_SHUTDOWN_TIMER_SINGULAR.set(7);
    SSVI_AutoShtdnTmr.set(2);
    show("6099");
    EXPECT_EQ(AUTO_SHUTDOWN_TIMER_SINGULAR.value(), 0);
    SSVI_AutoShtdnTmr.set(1);
    EXPECT_EQ(AUTO_SHUTDOWN_TIMER_SINGULAR.value(), 1);
    // Clearing the flag by hand makes the repeated 1 visible: if equal values were skipped, it
    // would stay 0.
    AUTO_SHUTDOWN_TIMER_SINGULAR.set(0);
    SSVI_AutoShtdnTmr.set(1);
    EXPECT_EQ(AUTO_SHUTDOWN_TIMER_SINGULAR.value(), 1) << "every update counts, changed or not";
    SSVI_AutoShtdnTmr.set(0);
    EXPECT_EQ(AUTO_SHUTDOWN_TIMER_SINGULAR.value(), 0);
}

TEST_F(PpmRemaining, ButtonsAndKeys) {
    show("6099");
    modelEvents();
    drawn();
    event("6099", 27888);
    tick(20);
    EXPECT_EQ(take(), (Texts{"set 7 {5139=1}", "set 7 {}"}));
    EXPECT_EQ(modelEvents(), Texts{"27888"});
    // This button sends no set, and the model gets 27888 in place of the button's own 21283.
    event("6099", 21283);
    tick(20);
    EXPECT_EQ(take(), Texts{});
    EXPECT_EQ(modelEvents(), Texts{"27888"});
    for (int id : {21223, 27000}) {
        event("6099", id);
        EXPECT_EQ(modelEvents(), Texts{std::to_string(id)});
    }
    // These keys are swallowed: they neither reach the model nor move the focus, unlike Up and CW
    // below, which draw (1, 1) even when it is already focused.
    for (int id : {21219, 21220, 21221, 21222, 21225}) event("6099", id);
    EXPECT_EQ(modelEvents(), Texts{});
    EXPECT_EQ(drawn(), Texts{});
    event("6099", 21218);
    event("6099", 21224);
    EXPECT_EQ(drawn(), (Texts{"setFocus(6099, 1, 1)", "setFocus(6099, 1, 1)"}));
}

}  // namespace

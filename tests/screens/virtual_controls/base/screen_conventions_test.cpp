// The shared shape of the virtual-controls screens on a small screen of its
// own: the bind helper's flags, the rotary-mode listener with its highlight
// twins and re-focus flag, and the rotary dialog pattern.

#include "screens/virtual_controls/base/screen_conventions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../rotary_fixture.h"
#include "support/log_capture.h"

namespace {

using talvo::test::Texts;
using vz::csm::RotaryScreenBehaviour;
using Behaviour = RotaryScreenBehaviour;

int gButtonPresses = 0;
int gLastPosition = 3;

// A dialog of three buttons whose CCW position is read at the rotation.
const RotaryScreenBehaviour kProbe{
    "5990", 27634, 0, [] { return gLastPosition; }, {{"img_a_mfc"}, {"img_b_mfc", [] { return gLastPosition == 3; }}},
    "setFocus", Behaviour::ModeFlag::FullScreen, Behaviour::Refocus::WhenModeOff, true, Behaviour::UpDown::IntoRow2,
    Behaviour::DownPosition::ThreeWhenInactive, Behaviour::Rotation::AfterUpDown, false, false, Behaviour::Sink::Dispatcher,
    {{27627, [] { ++gButtonPresses; }}}, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false};

class Conventions : public talvo::test::RotaryFixture {
protected:
    void SetUp() override {
        RotaryFixture::SetUp();
        gButtonPresses = 0;
        gLastPosition = 3;
    }
    vz::csm::RotaryScreen screen{kProbe};
};

TEST_F(Conventions, BindFlagsChooseTheImmediateCallAndTheTable) {
    struct Case {
        int flags;
        int callsAtBind;
        int callsOnSameValue;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{256, 0, 1}, Case{257, 1, 1}}) {
        SCOPED_TRACE(c.flags);
        plix::Bindable<int> item{5};
        vz::csm::RotaryScreen logic{kProbe};
        int calls = 0;
        vz::csm::BindWhileShown(logic, item, c.flags, [&] { ++calls; });
        EXPECT_EQ(calls, c.callsAtBind);
        item.set(5);
        EXPECT_EQ(calls, c.callsAtBind + c.callsOnSameValue);
        item.set(6);
        EXPECT_EQ(calls, c.callsAtBind + c.callsOnSameValue + 1);
        logic.unbindAll();
        item.set(7);
        EXPECT_EQ(calls, c.callsAtBind + c.callsOnSameValue + 1);
    }
}

TEST_F(Conventions, TheListenerShowsTheTwinsAndFocusesAsRotaryModeSays) {
    struct Case {
        bool enabled;
        bool keypress;
        Texts drawn;
        bool refocusPending;
    };
    const Case cases[] = {
        {true, true, {"setWidgetAlpha(img_a_mfc, 100)", "setWidgetAlpha(img_b_mfc, 100)", "setFocus(5990, 1, 1)"},
         false},
        {true, false, {"setWidgetAlpha(img_a_mfc, 0)", "setWidgetAlpha(img_b_mfc, 0)", "setFocus(5990, 0, 0)"},
         true},
        {false, true, {}, false},
        {false, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.enabled) + " " + std::to_string(c.keypress));
        MFC_ENABLED.set(c.enabled);
        MFC_KEYPRESS.set(c.keypress);
        fake.clearCalls();
        show("5990");
        EXPECT_EQ(drawn(), c.drawn);
        EXPECT_EQ(screen.refocusPending(), c.refocusPending);
        hide("5990");
    }
    // A twin with a condition stays hidden in rotary mode while it is false.
    MFC_ENABLED.set(true);
    MFC_KEYPRESS.set(true);
    gLastPosition = 2;
    fake.clearCalls();
    show("5990");
    // The twins' results are checked under the screen's label.
    EXPECT_EQ(fake.callsTo("inspectResult"), Texts(3, "0, setFocus, failed, null"));
    EXPECT_EQ(drawn(), (Texts{"setWidgetAlpha(img_a_mfc, 100)", "setWidgetAlpha(img_b_mfc, 0)",
                              "setFocus(5990, 1, 1)"}));
}

TEST_F(Conventions, TheRotaryDialogPatternMovesTheFocusAndPassesTheRestOn) {
    show("5990");
    drawn();
    struct Step {
        int eventId;
        Texts drawn;
        Texts model;
    };
    const Step steps[] = {
        {21224, {}, {}},                        // a rotation without Up or Down moves nothing
        {21218, {"setFocus(5990, 2, 1)"}, {}},  // Up
        {21224, {"setFocus(5990, 1, 1)"}, {}},  // CW: the first button
        {21225, {}, {}},                        // the rotation disarmed itself
        {21219, {"setFocus(5990, 2, 2)"}, {}},  // Down while the controls are active
        {21225, {"setFocus(5990, 1, 3)"}, {}},  // CCW: the last button
        {21220, {}, {}},                        // Right and Back are ignored
        {21222, {}, {}},
        {21221, {}, {"27634"}},  // Left: the back event
        {21223, {}, {"21223"}},  // Enter and unknown ids go on
        {27999, {}, {"27999"}},
        {27627, {}, {}},  // the screen's own button
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.eventId);
        event("5990", s.eventId);
        EXPECT_EQ(drawn(), s.drawn);
        EXPECT_EQ(modelEvents(), s.model);
    }
    EXPECT_EQ(gButtonPresses, 1);

    // Down while the controls are inactive; CCW reads N at the rotation.
    ControlsActive.set(false);
    gLastPosition = 2;
    event("5990", 21219);
    event("5990", 21225);
    EXPECT_EQ(drawn(), (Texts{"setFocus(5990, 2, 3)", "setFocus(5990, 1, 2)"}));

    // Unhandled ids reach the event-action dispatcher, not the model directly.
    event("5990", talvo::test::kDispatcherOnlyId);
    talvo::test::DrainMainLoop();
    EXPECT_EQ(peer.sent(), (std::vector<talvo::test::AppChannelRecorder::Message>{{2, 1, 3, 4}}));
    EXPECT_EQ(modelEvents(), Texts{});
}

TEST_F(Conventions, AfterRotaryModeReturnsTheFirstEventOnlyRestoresTheFocus) {
    MFC_KEYPRESS.set(false);
    show("5990");
    EXPECT_TRUE(screen.refocusPending());
    drawn();
    // Rotary mode comes back: the listener itself restores the focus and
    // clears the flag, so the next event is handled as usual.
    MFC_KEYPRESS.set(true);
    EXPECT_FALSE(screen.refocusPending());
    event("5990", 21218);
    EXPECT_EQ(drawn(), (Texts{"setWidgetAlpha(img_a_mfc, 100)", "setWidgetAlpha(img_b_mfc, 100)",
                              "setFocus(5990, 1, 1)", "setFocus(5990, 2, 1)"}));

}

// A screen that arms the re-focus flag when rotary mode comes on: the first
// event of any kind, a button too, only puts the focus at (1, 1).
const RotaryScreenBehaviour kArmedWhenOn{
    "5991", 27635, 2, nullptr, {}, "setWidgetAlpha", Behaviour::ModeFlag::FullScreen, Behaviour::Refocus::WhenModeOn, true,
    Behaviour::UpDown::IntoRow2, Behaviour::DownPosition::Two, Behaviour::Rotation::ToFirst, false, false, Behaviour::Sink::Dispatcher,
    {{27627, [] { ++gButtonPresses; }}}, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false};

TEST_F(Conventions, WhileTheRefocusFlagIsSetTheNextEventOnlyTakesTheFocus) {
    vz::csm::RotaryScreen armed{kArmedWhenOn};
    show("5991");
    EXPECT_TRUE(armed.refocusPending());
    drawn();
    event("5991", 27627);
    EXPECT_EQ(drawn(), Texts{"setFocus(5991, 1, 1)"});
    EXPECT_EQ(gButtonPresses, 0);
    event("5991", 27627);
    event("5991", 21225);
    EXPECT_EQ(gButtonPresses, 1);
    EXPECT_EQ(drawn(), Texts{"setFocus(5991, 1, 1)"});
}

TEST_F(Conventions, AFailedFocusIsOnlyReported) {
    fake.setResult("setFocus", -1);
    show("5990");
    event("5990", 21218);
    const auto checks = fake.callsTo("inspectResult");
    ASSERT_FALSE(checks.empty());
    EXPECT_EQ(checks.back(), "-1, setFocus, failed, null");
    EXPECT_TRUE(screen.upDownFocused());
}

}  // namespace

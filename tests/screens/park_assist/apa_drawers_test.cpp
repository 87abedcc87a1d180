// The park-assist drawers against a recording renderer, the statechart
// model's listener and the vehicle link's send hooks: the screen and option
// states from the side requests, the exit tab, the requests the presses send
// and the focus steps of the park drawer.

#include "screens/park_assist/apa_drawers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group2.h"
#include "screens/data/data_items.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"
#include "support/model_event_log.h"
#include "support/request_fixture.h"

namespace {

using talvo::test::Texts;

class ApaDrawers : public talvo::test::RequestFixture {
protected:
    void SetUp() override {
        RequestFixture::SetUp();
        SetRhmiApi(&fake, false);
        // The module's controls available, as outside the statuses that hide them.
        ApaControlsAvailable.set(true);
    }
    void TearDown() override {
        for (plix::BindableScreenLogic* screen : std::vector<plix::BindableScreenLogic*>{&park, &exitPark, &selection})
            if (screen->shown) screen->hide(screen->screenId);
        SetRhmiApi(nullptr, false);
        for (auto* item : {&APAPrllPrkSftBtnReq, &APALtSftBtnReq, &APARtSftBtnReq, &APACrsBkInSftBtnReq,
                           &APAExtPrkSftBtnReq})
            item->set(0);
        MFC_ENABLED.set(false);
        MFC_KEYPRESS.set(false);
        StateAnimationDone.set(false);
        ApaFrontCameraPending.set(false);
        ApaStatus.set(0);
        ApaScreenState.set(0);
        ApaControlsAvailable.set(false);
        RequestFixture::TearDown();
    }
    // Sends the event; what the link got since the last look.
    Texts press(vz::csm::ApaScreenLogic& screen, int eventId) {
        take();
        screen.onEvent("widget", eventId);
        Texts sent = take();
        tick(12);
        take();
        return sent;
    }
    Texts focus() {
        Texts calls = fake.callsTo("setFocus");
        fake.clearCalls();
        return calls;
    }

    talvo::test::FakeRhmi fake;
    talvo::test::ModelEventLog model;
    talvo::test::LogCapture log;
    vz::csm::ics_apa_park_drawer park{vz::csm::ApaConfig{2, false}};
    vz::csm::ics_apa_exit_park_drawer exitPark;
    vz::csm::ics_apa_park_selection_drawer selection{vz::csm::ApaConfig{2, false}};
};

// Shown with both side requests at 1 the left rule comes last; a repeated
// set of the right request rewrites the state; hiding resets it to 0.
TEST_F(ApaDrawers, TheParkDrawersStateFollowsEverySetOfTheSideRequests) {
    APARtSftBtnReq.set(1);
    APALtSftBtnReq.set(1);
    park.show();
    EXPECT_EQ(ApaScreenState.value(), 6);
    APARtSftBtnReq.set(1);
    EXPECT_EQ(ApaScreenState.value(), 5);
    APALtSftBtnReq.set(0);
    EXPECT_EQ(ApaScreenState.value(), 8);
    APARtSftBtnReq.set(2);
    EXPECT_EQ(ApaScreenState.value(), 7);
    park.hide("7001");
    EXPECT_EQ(ApaScreenState.value(), 0);
    APARtSftBtnReq.set(1);
    EXPECT_EQ(ApaScreenState.value(), 0);
}

TEST_F(ApaDrawers, TheExitTabShowsWhileItsRequestIsSetOutsideVariantOne) {
    APAExtPrkSftBtnReq.set(2);
    park.show();
    EXPECT_TRUE(ApaExitParkTabShown.value());
    APAExtPrkSftBtnReq.set(0);
    EXPECT_FALSE(ApaExitParkTabShown.value());
    park.hide("7001");
    APAExtPrkSftBtnReq.set(1);
    EXPECT_FALSE(ApaExitParkTabShown.value()) << "the computed binding goes with the screen";

    vz::csm::ics_apa_park_drawer variantOne{vz::csm::ApaConfig{1, false}};
    variantOne.show();
    EXPECT_FALSE(ApaExitParkTabShown.value());
    variantOne.hide("7001");
}

// The drawers are drawn without a state animation: shown in rotary mode,
// each shows its focus at once, on its first option; the first key after it
// shows is swallowed, the next one chooses.
TEST_F(ApaDrawers, TheDrawerFocusShowsOnceTheDrawerIsShown) {
    struct Case {
        vz::csm::ApaScreenLogic& drawer;
        Texts shownFocus;
    };
    const Case cases[] = {
        {park, {"7001, 0, 0", "7001, 1, 1"}},
        {exitPark, {"7002, 0, 0", "7002, 1, 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawer.screenId);
        MFC_KEYPRESS.set(true);
        c.drawer.show();
        EXPECT_EQ(focus(), c.shownFocus);
        EXPECT_TRUE(StateAnimationDone.value());
        EXPECT_EQ(press(c.drawer, 14208), Texts{"set 0 {93=1 95=1}"})
            << "shown while the knob is in use, the frame shows already: the first key acts";
        EXPECT_TRUE(model.events.empty()) << "a park type is no statechart event";
        c.drawer.hide(c.drawer.screenId);
        EXPECT_FALSE(StateAnimationDone.value());
        MFC_KEYPRESS.set(false);
        fake.clearCalls();

        // Shown by touch: the key that brings the knob into use only shows the frame.
        c.drawer.show();
        MFC_KEYPRESS.set(true);
        EXPECT_TRUE(press(c.drawer, 14208).empty()) << "the key that showed the frame";
        EXPECT_EQ(press(c.drawer, 14208), Texts{"set 0 {93=1 95=1}"});
        c.drawer.hide(c.drawer.screenId);
        MFC_KEYPRESS.set(false);
        fake.clearCalls();
    }
}

TEST_F(ApaDrawers, TheParkDrawersPressesSendTheirRequests) {
    park.show();
    fake.clearCalls();
    struct Case {
        const char* name;
        int exitRequest;
        int event;
        Texts sent;
        Texts focus;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"exit tab", 0, 14207, {"set 0 {86=1}"}, {"7001, 0, 0"}, {}},
        {"exit tab blocked", 1, 14207, {}, {}, {}},
        {"perpendicular right", 0, 14215, {"set 0 {77=1 103=1}"}, {}, {}},
        {"back", 0, 21222, {}, {}, {"21222"}},
        {"rotation", 0, 21224, {}, {"7001, 1, 1"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        APAExtPrkSftBtnReq.set(c.exitRequest);
        model.events.clear();
        EXPECT_EQ(press(park, c.event), c.sent);
        EXPECT_EQ(focus(), c.focus);
        EXPECT_EQ(model.events, c.events);
    }
    EXPECT_EQ(log.countContaining("[ics_apa_park_drawer] No Action"), 1);
    EXPECT_EQ(log.countContaining("[Apa Widgets] WidgetId , widget"), 5);
}

// The park drawer counts its exit tab as a focus stop only while the tab's
// request is 2.
TEST_F(ApaDrawers, TheParkDrawersFocusStepsCountTheExitTabOnlyAtTwo) {
    struct Case {
        const char* name;
        int exitRequest;
        std::vector<int> events;
        Texts focus;
        int index;
    };
    const Case cases[] = {
        {"up with the tab", 2, {21218, 21220}, {"7001, 2, 1", "7001, 1, 1"}, 0},
        {"up without the tab moves nothing", 0, {21218}, {}, 0},
        {"up without the tab, then right", 0, {21218, 21220}, {"7001, 1, 1"}, 0},
        {"down with the tab", 2, {21219, 21220}, {"7001, 3, 1", "7001, 2, 1"}, 2},
        {"down without the tab", 1, {21219, 21220}, {"7001, 3, 1", "7001, 1, 1"}, 1},
        {"left with the tab", 2, {21221, 21221}, {"7001, 1, 1", "7001, 2, 1"}, 2},
        {"left without the tab", 0, {21221}, {"7001, 3, 1"}, 3},
        {"right back without the tab skips one", 0, {21221, 21220}, {"7001, 3, 1", "7001, 1, 1"}, 1},
        {"left after up with the tab", 2, {21218, 21221}, {"7001, 2, 1", "7001, 3, 1"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        APAExtPrkSftBtnReq.set(c.exitRequest);
        park.upPressed = park.downPressed = false;
        park.focusIndex = 0;
        fake.clearCalls();
        for (int event : c.events) park.stepDrawerFocus(event);
        EXPECT_EQ(focus(), c.focus);
        EXPECT_EQ(park.focusIndex, c.index);
    }
}

// With park assist's controls not available (switched off) the drawers'
// exit button is hidden: the turns leave it out, KEY DOWN keeps the frame
// where it is, and the button hidden under the frame hands the frame to the
// first option.
TEST_F(ApaDrawers, TheDrawersHiddenExitButtonTakesNoFrame) {
    struct Step {
        const char* name;
        bool available;
        std::vector<int> events;
        Texts focus;
    };
    struct Case {
        vz::csm::ApaScreenLogic& drawer;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {park,
         {{"turned past the last option, staying there", false, {21224, 21224, 21224, 21224},
           {"7001, 4, 1", "7001, 5, 1", "7001, 6, 1", "7001, 6, 1"}},
          {"turned back from the last option", false, {21225, 21224}, {"7001, 5, 1", "7001, 6, 1"}},
          {"KEY DOWN", false, {21219}, {}},
          {"KEY DOWN with the button shown", true, {21219}, {"7001, 3, 1"}},
          {"turned back from the button shown", true, {21225}, {"7001, 6, 1"}},
          {"turned on, to the button shown", true, {21224}, {"7001, 3, 1"}},
          {"the button hidden under the frame", false, {}, {"7001, 1, 1"}},
          {"the button shown again", true, {}, {}}}},
        {exitPark,
         {{"turned past the tab, staying there", false, {21224, 21224, 21224, 21224, 21224},
           {"7002, 2, 1", "7002, 4, 1", "7002, 5, 1", "7002, 6, 1", "7002, 6, 1"}},
          {"turned back from the tab", false, {21225, 21224}, {"7002, 5, 1", "7002, 6, 1"}},
          {"KEY DOWN", false, {21219}, {}},
          {"KEY DOWN with the button shown", true, {21219}, {"7002, 3, 1"}},
          {"turned back from the button shown", true, {21225}, {"7002, 6, 1"}},
          {"turned on, to the button shown", true, {21224}, {"7002, 3, 1"}},
          {"the button hidden under the frame", false, {}, {"7002, 1, 1"}},
          {"the button shown again", true, {}, {}}}},
    };
    MFC_KEYPRESS.set(true);
    for (const Case& c : cases) {
        ApaControlsAvailable.set(true);
        c.drawer.show();  // the knob in use: the frame on the first option
        for (const Step& step : c.steps) {
            SCOPED_TRACE(c.drawer.screenId + ": " + step.name);
            fake.clearCalls();
            ApaControlsAvailable.set(step.available);
            for (int event : step.events) c.drawer.onEvent("widget", event);
            EXPECT_EQ(focus(), step.focus);
        }
        c.drawer.hide(c.drawer.screenId);
    }
    EXPECT_TRUE(model.events.empty()) << "no step of the knob reaches the statechart";
}

// The exit-park drawer's turns step its focus over the four exit options,
// the tab back to parking and the exit button, staying at either end, from the
// first option when no stop has it; a Right step goes on from the stop the
// turns reached. No turn reaches the statechart.
TEST_F(ApaDrawers, TheExitParkDrawersTurnsStepOverEveryStop) {
    MFC_KEYPRESS.set(true);
    exitPark.show();  // the knob in use: the frame on the first option
    fake.clearCalls();
    struct Step {
        int event;
        const char* focus;
    };
    const Step steps[] = {
        {21224, "7002, 2, 1"}, {21224, "7002, 4, 1"}, {21224, "7002, 5, 1"}, {21224, "7002, 6, 1"},
        {21224, "7002, 3, 1"}, {21224, "7002, 3, 1"}, {21225, "7002, 6, 1"}, {21220, "7002, 5, 1"},
        {21225, "7002, 4, 1"}, {21225, "7002, 2, 1"}, {21225, "7002, 1, 1"}, {21225, "7002, 1, 1"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.event) + " to " + step.focus);
        exitPark.onEvent("widget", step.event);
        EXPECT_EQ(focus(), Texts{step.focus});
    }
    EXPECT_TRUE(model.events.empty());
}

TEST_F(ApaDrawers, TheExitParkDrawerSetsItsImagesAndMarksTheFrontCamera) {
    exitPark.show();
    EXPECT_EQ(fake.callsTo("setStateSelector"),
              (Texts{"img_park_right_perp, 1", "img_park_left_perp, 1", "img_park_left_parallel, 1",
                     "img_park_right_parallel, 1"}));
    fake.clearCalls();

    APALtSftBtnReq.set(1);  // blocks the left exit
    EXPECT_TRUE(press(exitPark, 14213).empty());
    EXPECT_FALSE(ApaFrontCameraPending.value());
    EXPECT_EQ(press(exitPark, 14215), Texts{"set 0 {77=1 103=1}"});
    EXPECT_TRUE(ApaFrontCameraPending.value());
    EXPECT_EQ(press(exitPark, 14212), Texts{"set 0 {109=1}"});
    EXPECT_TRUE(press(exitPark, 14207).empty());
    EXPECT_EQ(model.events, std::vector<std::string>{"14207"});
    EXPECT_EQ(log.countContaining("[ics_apa_Exit_park_drawer] No Action"), 1);

    exitPark.hide("7002");
    EXPECT_EQ(fake.callsTo("setStateSelector"),
              (Texts{"img_park_right_perp, 0", "img_park_left_perp, 0", "img_park_left_parallel, 0",
                     "img_park_right_parallel, 0"}));
}

TEST_F(ApaDrawers, TheSelectionDrawersOptionsFollowTheScreenStateAndTheRequests) {
    struct Case {
        int screenState, right, left;
        int rightState, leftState;
    };
    const Case cases[] = {
        {6, 0, 2, 6, 8}, {3, 0, 0, 3, 3}, {5, 0, 0, 7, 5}, {5, 1, 1, 5, 6},
    };
    selection.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenState);
        ApaScreenState.set(c.screenState);
        APARtSftBtnReq.set(c.right);
        APALtSftBtnReq.set(c.left);
        EXPECT_EQ(ApaRightOptionState.value(), c.rightState);
        EXPECT_EQ(ApaLeftOptionState.value(), c.leftState);
    }
}

TEST_F(ApaDrawers, AChangedSelectionRaisesTheEventOfTheLastStatus) {
    struct Case {
        int variant, status;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {2, 1, {"14210"}}, {3, 4, {"14213"}}, {2, 6, {"14209"}}, {3, 6, {"14237"}}, {0, 9, {"14216"}},
        {3, 9, {"14240"}}, {3, 5, {}}, {2, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "variant " << c.variant << ", status " << c.status);
        vz::csm::ics_apa_park_selection_drawer drawer{vz::csm::ApaConfig{c.variant, false}};
        ApaStatus.set(c.status);
        model.events.clear();
        drawer.onEvent("widget", 14243);
        EXPECT_EQ(model.events, c.events);
    }
    EXPECT_EQ(log.countContaining("[ApaSelectionDrawer] No Signal Required"), 2);
}

// The inverted focus form swallows the first key after a touch; the other
// events pass to the statechart, rotations do not.
TEST_F(ApaDrawers, TheSelectionDrawerSwallowsTheFirstKeyAfterATouch) {
    MFC_ENABLED.set(true);
    selection.show();
    EXPECT_EQ(focus(), Texts{"7030, 0, 0"});
    MFC_KEYPRESS.set(true);
    EXPECT_EQ(focus(), Texts{"7030, 1, 1"});
    selection.onEvent("widget", 21223);
    EXPECT_TRUE(model.events.empty());
    EXPECT_EQ(press(selection, 14210), Texts{"set 0 {95=1 103=1}"});
    for (int event : {21224, 21223, 21218}) selection.onEvent("widget", event);
    EXPECT_EQ(model.events, std::vector<std::string>{"21223"});
    EXPECT_EQ(focus(), Texts{"7030, 2, 1"});
    EXPECT_EQ(log.countContaining("[ics_apa_park_selection_drawer] Event Id Park Selection, 21223"), 2);
}

}  // namespace

// The park-assist screens' shared focus handling and park-type requests,
// against a recording renderer and the vehicle link's send hooks.

#include "screens/park_assist/apa_screen_logic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group2.h"
#include "screens/virtual_controls/request_fixture.h"
#include "support/fake_rhmi.h"

namespace {

using Focus = std::vector<std::string>;
using Form = vz::csm::ApaScreenLogic::FocusForm;
using talvo::test::Texts;

// A park-assist screen with nothing of its own.
class BareScreen : public vz::csm::ApaScreenLogic {
public:
    using ApaScreenLogic::ApaScreenLogic;
    void onScreenShow() override {}
    void onScreenHide() override {}
};

class ApaScreenFocus : public ::testing::Test {
protected:
    void SetUp() override { SetRhmiApi(&fake, false); }
    // The renderer is unhooked before the recorder member is destroyed. The data items are global
    // and outlive the fixture, so MFC_KEYPRESS left at true would start a later test with the knob
    // in use.
    void TearDown() override {
        SetRhmiApi(nullptr, false);
        MFC_ENABLED.set(false);
        MFC_KEYPRESS.set(false);
        StateAnimationDone.set(false);
    }
    Focus takeFocus() {
        Focus focus = fake.callsTo("setFocus");
        fake.clearCalls();
        return focus;
    }

    talvo::test::FakeRhmi fake;
    BareScreen screen{"7901"};
};

// Drawer shows its frame even with the rotary off but sends 0, 0 while the animation runs;
// Standard and Inverted send nothing with the rotary off. On touch Standard clears the swallow and
// Inverted sets it, which has no effect until keys are used, since swallowKey passes over the flag
// during touch.
TEST_F(ApaScreenFocus, TheThreeRefreshFormsSetTheFocusAndTheSwallow) {
    struct Case {
        const char* name;
        Form form;
        bool enabled, keyPress, animationDone, swallowBefore;
        bool inUseBefore;  // the knob was in use at the last refresh (or at show)
        Focus focus;
        bool swallowAfter;
    };
    // The key that brings the knob into use only shows the frame: a page
    // shown while the knob is in use, or whose frame shows as its animation
    // ends, takes the next key as a move.
    const Case cases[] = {
        {"drawer, key and animation", Form::Drawer, false, true, true, false, false, {"7901, 1, 1"}, true},
        {"drawer, shown with the knob in use", Form::Drawer, false, true, true, false, true, {"7901, 1, 1"}, false},
        {"drawer, a notice gives the knob back", Form::Drawer, false, true, true, false, false, {"7901, 1, 1"}, false},
        {"drawer, animation running", Form::Drawer, true, true, false, true, false, {"7901, 0, 0"}, false},
        {"standard, rotary off", Form::Standard, false, true, true, true, false, {}, false},
        {"standard, key", Form::Standard, true, true, false, false, false, {"7901, 1, 1"}, true},
        {"standard, shown with the knob in use", Form::Standard, true, true, false, false, true, {"7901, 1, 1"}, false},
        {"standard, touch", Form::Standard, true, false, false, true, true, {"7901, 0, 0"}, false},
        {"inverted, rotary off", Form::Inverted, false, false, false, false, false, {}, false},
        {"inverted, key keeps the swallow", Form::Inverted, true, true, false, true, false, {"7901, 1, 1"}, true},
        {"inverted, touch sets the swallow", Form::Inverted, true, false, false, false, false, {"7901, 0, 0"}, true},
        {"plain, touch", Form::Plain, true, false, false, false, false, {"7901, 0, 0"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MFC_ENABLED.set(c.enabled);
        // The old knob state must be in place when beginFocusRefresh runs and the new one set
        // after it, because the swallow depends on the change: Standard going from false to true
        // ends with the swallow set, from true to true with it clear.
        MFC_KEYPRESS.set(c.inUseBefore);
        screen.beginFocusRefresh();
        MFC_KEYPRESS.set(c.keyPress);
        StateAnimationDone.set(c.animationDone);
        screen.swallowNextKey = c.swallowBefore;
        fake.clearCalls();
        // A notice over the page holds the knob as it gives it back.
        DIALOG_MFC_KEYPRESS.set(std::string(c.name).find("notice") != std::string::npos);
        screen.refreshFocus(c.form);
        // TearDown does not reset this item, so it goes back to false before the next case. It is
        // the one input that separates the notice case from the first Drawer case, and it leaves
        // the swallow clear instead of set.
        DIALOG_MFC_KEYPRESS.set(false);
        EXPECT_EQ(takeFocus(), c.focus);
        EXPECT_EQ(screen.swallowNextKey, c.swallowAfter);
    }
}

// The first key after the focus shows is swallowed, the second acts; a
// touch never is.
TEST_F(ApaScreenFocus, OneKeyIsSwallowedOnlyWhileKeysAreUsed) {
    MFC_ENABLED.set(true);
    MFC_KEYPRESS.set(true);
    // The knob has come into use since the screen was built, so this refresh sets the swallow that
    // the first swallowKey call uses up.
    screen.refreshFocus(Form::Standard);
    EXPECT_TRUE(screen.swallowKey());
    EXPECT_FALSE(screen.swallowKey());
    screen.swallowNextKey = true;
    MFC_KEYPRESS.set(false);
    EXPECT_FALSE(screen.swallowKey());
    EXPECT_TRUE(screen.swallowNextKey);
}

TEST_F(ApaScreenFocus, DirectionStepsWalkTheFocusStops) {
    struct Case {
        const char* name;
        std::vector<int> events;
        Focus focus;
        // The index after the last event, which is not the stop number: the last case goes from 0
        // to 1 and back to 0, and sends stop 1 both times.
        int index;
    };
    const Case cases[] = {
        {"up then right: stop 1", {21218, 21220}, {"7901, 2, 1", "7901, 1, 1"}, 0},
        {"down then right: stop 2", {21219, 21220}, {"7901, 3, 1", "7901, 2, 1"}, 2},
        {"right from nothing: nothing", {21220}, {}, 0},
        {"left three times after up: stop 3 once", {21218, 21221, 21221, 21221}, {"7901, 2, 1", "7901, 3, 1"}, 3},
        {"left after down: nothing", {21219, 21221}, {"7901, 3, 1"}, 0},
        {"left twice, right once", {21221, 21221, 21220}, {"7901, 1, 1", "7901, 2, 1", "7901, 1, 1"}, 1},
        {"right back to index 0 sends stop 1", {21221, 21220}, {"7901, 1, 1", "7901, 1, 1"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one screen, and a leftover press would change the next step: right sends
        // stop 1 after up, stop 2 after down, and nothing from a clean start.
        screen.upPressed = screen.downPressed = false;
        screen.focusIndex = 0;
        fake.clearCalls();
        // True means the event was taken as a step, even when no focus is sent, as with right from
        // nothing.
        for (int event : c.events) EXPECT_TRUE(screen.stepFocus(event));
        EXPECT_EQ(takeFocus(), c.focus);
        EXPECT_EQ(screen.focusIndex, c.index);
    }
    EXPECT_FALSE(screen.stepFocus(21223));
    EXPECT_FALSE(screen.upPressed || screen.downPressed);
}

class ApaParkTypeRequests : public talvo::test::RequestFixture {
protected:
    void TearDown() override {
        for (auto* item : {&APAPrllPrkSftBtnReq, &APALtSftBtnReq, &APARtSftBtnReq, &APACrsBkInSftBtnReq}) item->set(0);
        RequestFixture::TearDown();
    }
};

// Each pair joins a type signal, 95 for parallel or 77 for perpendicular, with a side signal, 93
// for left or 103 for right. The text lists them in ascending order, so parallel left reads 93
// then 95.
TEST_F(ApaParkTypeRequests, EachTypeSendsItsPairUnlessAGuardIsOne) {
    struct Case {
        const char* name;
        bool (*send)();
        plix::BindableDataPool<int>::Type* typeGuard;
        plix::BindableDataPool<int>::Type* sideGuard;
        const char* set;
    };
    const Case cases[] = {
        {"parallel left", vz::csm::SendParallelLeftParkRequest, &APAPrllPrkSftBtnReq, &APALtSftBtnReq,
         "set 0 {93=1 95=1}"},
        {"parallel right", vz::csm::SendParallelRightParkRequest, &APAPrllPrkSftBtnReq, &APARtSftBtnReq,
         "set 0 {95=1 103=1}"},
        {"perpendicular left", vz::csm::SendPerpLeftParkRequest, &APACrsBkInSftBtnReq, &APALtSftBtnReq,
         "set 0 {77=1 93=1}"},
        {"perpendicular right", vz::csm::SendPerpRightParkRequest, &APACrsBkInSftBtnReq, &APARtSftBtnReq,
         "set 0 {77=1 103=1}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.typeGuard->set(2);  // only 1 blocks
        EXPECT_TRUE(c.send());
        EXPECT_EQ(take(), (Texts{c.set}));
        // Twelve ticks let the reset of the sent request go out, and the take after it discards
        // that text. Otherwise it could turn up in the blocked sends below, which expect nothing.
        tick(12);
        take();
        // Each guard goes back to 0 before the next is tried, which proves that either one alone
        // blocks the request.
        for (auto* guard : {c.typeGuard, c.sideGuard}) {
            guard->set(1);
            EXPECT_FALSE(c.send());
            EXPECT_TRUE(take().empty());
            guard->set(0);
        }
    }
}

}  // namespace

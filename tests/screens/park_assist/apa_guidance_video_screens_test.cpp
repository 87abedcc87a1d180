// The park-assist screens that play a guidance video (space found, park
// instructions, spot found, shift to reverse) and the park-assist holder,
// against a recording renderer, the statechart model's listener, the vehicle
// link's send hooks and the video player of the HMI services.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/screen/bindable_logic.h"
#include "screens/data/data_items.h"
#include "screens/park_assist/apa_app_logic.h"
#include "screens/park_assist/hmi_apa_services.h"
#include "services/video_player.h"
#include "support/calibration_setup.h"
#include "support/fake_rhmi.h"
#include "support/main_loop_runner.h"
#include "support/model_event_log.h"
#include "support/request_fixture.h"
#include "support/set_item.h"
#include "support/wait_for.h"

namespace {

using talvo::test::Set;

using talvo::test::Texts;
using Events = std::vector<std::string>;
using vz::csm::ApaGuidanceVideoScreen;

class ApaVideoScreens : public talvo::test::RequestFixture {
protected:
    void SetUp() override {
        talvo::test::PrepareCalibrationSettings();
        RequestFixture::SetUp();
        SetRhmiApi(&fake, false);
        MFC_ENABLED.set(true);
        MFC_KEYPRESS.set(false);
    }
    void TearDown() override {
        for (ApaGuidanceVideoScreen* screen : mShown)
            if (screen->shown) screen->hide(screen->screenId);
        talvo::test::DrainMainLoop();
        holder.reset();
        SetRhmiApi(nullptr, false);
        Set(VandrelSptSeltnAcceptReq, 0);
        Set(VandrelSptSeltnKeepLkReq, 0);
        Set(VandrelSptSeltnRmtReq, 0);
        Set(APAWI_FcsReq, 0);
        MFC_ENABLED.set(false);
        MFC_KEYPRESS.set(false);
        ApaScreenState.set(0);
        ApaBackgroundMode.set(0);
        RequestFixture::TearDown();
    }

    // Shows the screen and waits until its video's job has reached the main
    // loop, where the player marks the background as playing.
    void show(ApaGuidanceVideoScreen& screen) {
        ApaBackgroundMode.set(0);
        screen.show();
        mShown.insert(&screen);
        ASSERT_TRUE(talvo::test::WaitFor([] {
            talvo::test::DrainMainLoop();
            return ApaBackgroundMode.value() == 2;
        }));
    }
    Texts focus() {
        Texts calls = fake.callsTo("setFocus");
        fake.clearCalls();
        return calls;
    }
    // What one event sends to the vehicle and to the statechart.
    std::pair<Texts, Events> press(ApaGuidanceVideoScreen& screen, int eventId) {
        take();
        model.events.clear();
        screen.onEvent("widget", eventId);
        Texts sent = take();
        tick(12);
        take();
        return {sent, model.events};
    }

    talvo::test::FakeRhmi fake;
    talvo::test::ModelEventLog model;
    // Built after the recording renderer and statechart listener; its close
    // sequence at construction is behind the tests' first take.
    std::unique_ptr<vz::csm::ApaAppLogic> holder = std::make_unique<vz::csm::ApaAppLogic>();
    vz::csm::VideoPlayer& player = vz::csm::VideoPlayer::getInstance();
    const std::string folder = vz::csm::HMIAPAServices::getInstance().videoPath();

private:
    std::set<ApaGuidanceVideoScreen*> mShown;
};

// Every screen plays its own video and records its manoeuvre while shown,
// keeps the manoeuvre after hiding, and stops the video on hide.
TEST_F(ApaVideoScreens, EachScreenPlaysItsVideoAndRecordsItsManoeuvre) {
    ASSERT_FALSE(folder.empty()) << "the test vehicle has a video folder";
    struct Case {
        ApaGuidanceVideoScreen* screen;
        const char* id;
        const char* video;
        int state;
    };
    const Case cases[] = {
        {&holder->spaceFoundParallelRight, "7009", "Parallel_SpotFound_Right.mp4", 1},
        {&holder->spaceFoundParallelRightVxl, "7026", "Parallel_SpotFound_Right.mp4", 1},
        {&holder->spaceFoundParallelLeft, "7010", "Parallel_SpotFound_Left.mp4", 2},
        {&holder->spaceFoundParallelLeftVxl, "7027", "Parallel_SpotFound_Left.mp4", 2},
        {&holder->spaceFoundPerpLeft, "7008", "Perp_SpotFound_Left.mp4", 3},
        {&holder->spaceFoundPerpLeftVxl, "7029", "Perp_SpotFound_Left.mp4", 3},
        {&holder->spaceFoundPerpRight, "7007", "Perp_SpotFound_Right.mp4", 4},
        {&holder->spaceFoundPerpRightVxl, "7028", "Perp_SpotFound_Right.mp4", 4},
        {&holder->instructionsPerpRight, "7003", "Perp_Instruction_Right.mp4", 4},
        {&holder->instrPerpLeft, "7004", "Perp_Instruction_Left.mp4", 3},
        {&holder->instrParallelRight, "7005", "Parallel_Instruction_Right.mp4", 1},
        {&holder->instrParallelLeft, "7006", "Parallel_Instruction_Left.mp4", 2},
        {&holder->spotFoundParallelRight, "7032", "Parallel_SpotFound_Right.mp4", 1},
        {&holder->spotFoundParallelLeft, "7033", "Parallel_SpotFound_Left.mp4", 2},
        {&holder->spotFoundPerpRight, "7034", "Perp_SpotFound_Right.mp4", 4},
        {&holder->spotFoundPerpLeft, "7035", "Perp_SpotFound_Left.mp4", 3},
        {&holder->shiftToReverseParallelLeft, "7036", "Parallel_Left_Exit_Out.mp4", 2},
        {&holder->shiftToReverseParallelRight, "7037", "Parallel_Right_Exit_Out.mp4", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.screen->screenId, c.id);
        ApaScreenState.set(0);
        show(*c.screen);
        EXPECT_EQ(player.currentFile(), folder + "/" + c.video);
        EXPECT_EQ(ApaScreenState.value(), c.state);
        c.screen->hide(c.id);
        EXPECT_FALSE(player.isPlaying());
        EXPECT_EQ(ApaScreenState.value(), c.state);
    }
}

// Space found: the buttons send their requests unless the module asks for
// them already and never reach the statechart; the remote-park event is a
// request only on the remote-park forms.
TEST_F(ApaVideoScreens, SpaceFoundButtonsSendTheirRequestsUnlessAlreadyRequested) {
    ApaGuidanceVideoScreen& plain = holder->spaceFoundParallelRight;
    ApaGuidanceVideoScreen& remote = holder->spaceFoundParallelRightVxl;
    struct Case {
        const char* name;
        ApaGuidanceVideoScreen* screen;
        int accept, keepLooking, remotePark, event;
        Texts sent;
        Events events;
    };
    const Case cases[] = {
        {"park in the vehicle", &plain, 2, 0, 0, 14221, {"set 21 {3863=1}"}, {}},
        {"park in the vehicle already asked", &plain, 1, 0, 0, 14221, {}, {}},
        {"keep looking", &remote, 0, 0, 0, 14241, {"set 21 {3864=1}"}, {}},
        {"keep looking already asked", &remote, 0, 1, 0, 14241, {}, {}},
        {"park remotely", &remote, 0, 0, 2, 14242, {"set 21 {3865=1}"}, {}},
        {"park remotely already asked", &remote, 0, 0, 1, 14242, {}, {}},
        {"no remote button on the plain form", &plain, 0, 0, 0, 14242, {}, {"14242"}},
        {"enter", &plain, 0, 0, 0, 21223, {}, {"21223"}},
        {"back", &remote, 0, 0, 0, 21222, {}, {}},
        {"rotation", &remote, 0, 0, 0, 21224, {}, {}},
        {"selection back", &plain, 0, 0, 0, 14244, {}, {"14244"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set(VandrelSptSeltnAcceptReq, c.accept);
        Set(VandrelSptSeltnKeepLkReq, c.keepLooking);
        Set(VandrelSptSeltnRmtReq, c.remotePark);
        ApaBackgroundMode.set(2);
        const auto [sent, events] = press(*c.screen, c.event);
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(ApaBackgroundMode.value(), c.event == 14244 ? 0 : 2);
    }
}

// A spot found on the APA path offers the module's choices too: park from
// inside and keep looking send their requests unless the module asks for them
// already, and neither reaches the statechart (which would show "Park assist
// parks in this space" without the module, or nothing at all).
TEST_F(ApaVideoScreens, SpotFoundChoicesAskTheModule) {
    struct Case {
        const char* name;
        int accept, keepLooking, event;
        Texts sent;
    };
    const Case cases[] = {
        {"park from inside", 2, 2, 14221, {"set 21 {3863=1}"}},
        {"park from inside already asked", 1, 2, 14221, {}},
        {"keep looking", 2, 2, 14241, {"set 21 {3864=1}"}},
        {"keep looking already asked", 2, 1, 14241, {}},
    };
    for (ApaGuidanceVideoScreen* screen : {static_cast<ApaGuidanceVideoScreen*>(&holder->spotFoundParallelRight),
                                           static_cast<ApaGuidanceVideoScreen*>(&holder->spotFoundPerpLeft)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Set(APAWI_FcsReq, 2);
            Set(VandrelSptSeltnAcceptReq, c.accept);
            Set(VandrelSptSeltnKeepLkReq, c.keepLooking);
            const auto [sent, events] = press(*screen, c.event);
            EXPECT_EQ(sent, c.sent);
            EXPECT_TRUE(events.empty());
        }
    }
}

// Space found: a touch clears the focus before each event; shown with the
// rotary keys the focus goes to the first button and the first key only
// shows it; the direction keys then step over the stops.
TEST_F(ApaVideoScreens, SpaceFoundFocusFollowsTheKeysAndClearsOnTouch) {
    ApaGuidanceVideoScreen& screen = holder->spaceFoundPerpRight;
    MFC_KEYPRESS.set(false);
    show(screen);
    focus();
    MFC_KEYPRESS.set(true);  // the key that brings the knob into use
    EXPECT_EQ(focus(), Texts{"7007, 1, 1"});
    screen.onEvent("widget", 14221);
    EXPECT_EQ(focus(), Texts{"7007, 1, 1"});
    EXPECT_TRUE(take().empty()) << "the key that showed the frame sends nothing";
    screen.onEvent("widget", 21218);
    screen.onEvent("widget", 21221);
    EXPECT_EQ(focus(), (Texts{"7007, 2, 1", "7007, 3, 1"}));

    MFC_KEYPRESS.set(false);
    EXPECT_EQ(focus(), Texts{"7007, 0, 0"});
    screen.onEvent("widget", 14241);
    EXPECT_EQ(focus(), Texts{"7007, 0, 0"});
    EXPECT_EQ(take(), Texts{"set 21 {3864=1}"});

    // Without rotary control the refresh asks nothing of the renderer.
    MFC_ENABLED.set(false);
    MFC_KEYPRESS.set(true);
    EXPECT_TRUE(focus().empty());
}

// KEY DOWN and KEY LEFT frame the second of a page's two buttons; the shift
// to reverse has its close alone, which they keep framed (a second button
// there is no control the renderer knows).
TEST_F(ApaVideoScreens, TheDownAndLeftKeysFrameTheSecondButtonOrKeepTheOnlyOne) {
    struct Case {
        const char* name;
        ApaGuidanceVideoScreen* screen;
        int event;
        Texts focus;
    };
    const Case cases[] = {
        {"instruction, KEY DOWN", &holder->instructionsPerpRight, 21219, {"7003, 1, 2"}},
        {"shift to reverse, KEY DOWN", &holder->shiftToReverseParallelLeft, 21219, {"7036, 1, 1"}},
        {"shift to reverse, KEY LEFT", &holder->shiftToReverseParallelLeft, 21221, {"7036, 1, 1"}},
        {"shift to reverse, KEY UP", &holder->shiftToReverseParallelLeft, 21218, {"7036, 1, 1"}},
    };
    MFC_KEYPRESS.set(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(*c.screen);
        focus();
        c.screen->onEvent("widget", c.event);
        EXPECT_EQ(focus(), c.focus);
        c.screen->hide(c.screen->screenId);
    }
}

// The step event of each kind, and the events each kind passes on or
// ignores.
TEST_F(ApaVideoScreens, EachKindTurnsItsStepEventIntoTheNextStep) {
    ApaGuidanceVideoScreen& instruction = holder->instructionsPerpRight;
    ApaGuidanceVideoScreen& spotFound = holder->spotFoundPerpLeft;
    ApaGuidanceVideoScreen& shiftToReverse = holder->shiftToReverseParallelRight;
    struct Case {
        const char* name;
        ApaGuidanceVideoScreen* screen;
        int focusRequest, event;
        Events events;
        int backgroundMode;
    };
    const Case cases[] = {
        {"instruction back on the APA path", &instruction, 2, 14244, {"14253"}, 0},
        {"instruction back on the other path", &instruction, 3, 14244, {"14244"}, 0},
        {"instruction back without a path", &instruction, 0, 14244, {"14244"}, 0},
        {"spot found park selection", &spotFound, 2, 14253, {"14253"}, 0},
        {"shift to reverse exit selection", &shiftToReverse, 2, 14254, {"14254"}, 0},
        {"spot found passes another step on", &spotFound, 0, 14254, {"14254"}, 2},
        {"instruction passes back on", &instruction, 0, 21222, {"21222"}, 2},
        {"shift to reverse passes rotation on", &shiftToReverse, 0, 21225, {"21225"}, 2},
        {"spot found ignores back", &spotFound, 0, 21222, {}, 2},
        {"spot found ignores rotation", &spotFound, 0, 21224, {}, 2},
        {"enter goes on", &spotFound, 0, 21223, {"21223"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set(APAWI_FcsReq, c.focusRequest);
        ApaBackgroundMode.set(2);
        EXPECT_EQ(press(*c.screen, c.event).second, c.events);
        EXPECT_EQ(ApaBackgroundMode.value(), c.backgroundMode);
    }
}

// The instruction screens (inverted form) swallow the first key after the
// rotary keys take over and never clear that flag on a refresh; the spot-
// found screens (standard form) clear the focus on a touch. The direction
// keys reach the two buttons side by side.
TEST_F(ApaVideoScreens, TheVideoScreensKeepTheFocusOnTheirTwoButtons) {
    ApaGuidanceVideoScreen& instruction = holder->instrParallelLeft;
    ApaGuidanceVideoScreen& spotFound = holder->spotFoundParallelRight;

    show(instruction);
    EXPECT_EQ(focus(), Texts{"7006, 0, 0"});
    EXPECT_TRUE(holder->instrParallelLeft.swallowNextKey);
    MFC_KEYPRESS.set(true);
    EXPECT_EQ(focus(), Texts{"7006, 1, 1"});
    EXPECT_TRUE(press(instruction, 14244).second.empty()) << "the first key only shows the focus";
    EXPECT_EQ(focus(), Texts{"7006, 1, 1"});
    for (int event : {21219, 21218, 21221, 21220}) instruction.onEvent("widget", event);
    EXPECT_EQ(focus(), (Texts{"7006, 1, 2", "7006, 1, 1", "7006, 1, 2", "7006, 1, 1"}));
    instruction.hide("7006");

    MFC_KEYPRESS.set(false);
    show(spotFound);
    EXPECT_EQ(focus(), Texts{"7032, 0, 0"});
    EXPECT_FALSE(holder->spotFoundParallelRight.swallowNextKey);
    spotFound.onEvent("widget", 21219);
    EXPECT_EQ(focus(), (Texts{"7032, 0, 0", "7032, 1, 2"}));
    instruction.onEvent("widget", 21219);
    EXPECT_EQ(focus(), Texts{"7006, 1, 2"}) << "no focus clearing on the instruction screens";
}

// The holder registers one hand-written logic under every park-assist id
// and removes them all when it goes.
TEST_F(ApaVideoScreens, TheHolderRegistersOneLogicPerParkAssistScreen) {
    const std::vector<std::string> ids = {"7001", "7015", "7009", "7026", "7008", "7029", "7007", "7028", "7010",
                                          "7027", "7002", "7014", "7030", "7006", "7005", "7004", "7003", "7012",
                                          "7022", "7024", "7025", "7032", "7033", "7034", "7037", "7035", "7036",
                                          "7039", "7038", "7013", "7040"};
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 31u);
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        EXPECT_EQ(plix::BindableScreenLogic::registeredUnder(id).size(), 1u);
    }
    holder.reset();
    for (const std::string& id : ids) EXPECT_TRUE(plix::BindableScreenLogic::registeredUnder(id).empty()) << id;
}

}  // namespace

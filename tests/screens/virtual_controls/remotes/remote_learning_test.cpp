// The add-a-remote sequence's screens through the framework's show and event
// dispatch, with the remote module's answers fed as six-byte LIN frames
// through the channel handler (which applies them on the main loop) and the
// commands to the module read from the LIN adapter's log lines.

#include "screens/virtual_controls/remotes/remote_learning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hmi/channels/rtos_handler.h"
#include "plix/binding/pools/pools_group2.h"
#include "../rotary_fixture.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "vehicle/link/ugdo_remote_store.h"

namespace {

using namespace vz::csm;
using talvo::test::LogCapture;
using talvo::test::Set;
using Texts = std::vector<std::string>;

// Builds the whole log line expected for one command, so its punctuation must match the adapter's
// exactly. Lin(1, 2) gives "[LinChannelAdapter] sendToLin, Action:, 1, ChNum:, 2".
std::string Lin(int action, int channel) {
    return "[LinChannelAdapter] sendToLin, Action:, " + std::to_string(action) + ", ChNum:, " + std::to_string(channel);
}

// Holds the sequence's screens together and observes them from two sides: modelEvents() gives what
// reached the charts, linSent() what went to the module. No chart reacts to those events, so a
// screen stays shown after its exit event until the test hides it, and one show can serve several
// exits. Reading either side also empties it, so every check covers only what happened since the
// last read.
class RemoteLearning : public talvo::test::RotaryFixture {
protected:
    void SetUp() override {
        log.clear();
        RotaryFixture::SetUp();
        store.restore();  // the fresh folder holds no remotes
        // Channel 1 is taken and the target is channel 2, so a command or answer for the target
        // can be told from one for the stored remote.
        store.addRemote(1, 0, 0);
        Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT.set(1);
        Data_VIRTUALCONTROLS_UGDO_TARGET_CHANNEL.set(2);
        Data_VIRTUALCONTROLS_UGDO_LOCATION_AVAILABLE.set(true);
        // Puts the module's status to idle before any screen is shown, because a screen reads the
        // status already there when it shows. The next two calls throw away the events and drawing
        // calls that the setup caused.
        module(UGDOActn_Idle, 0, UGDOAntSts_Idle);
        modelEvents();
        drawn();
    }
    void TearDown() override {
        RotaryFixture::TearDown();
        // The last status frame outlives the test in global items; left in place, it could move
        // the next test's screen on as soon as it shows.
        module(UGDOActn_Idle, 0, UGDOAntSts_Idle);
        store.deleteAllRemotes();
        Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT.set(0);
        Data_VIRTUALCONTROLS_UGDO_TARGET_CHANNEL.set(0);
        Data_VIRTUALCONTROLS_UGDO_LOCATION_AVAILABLE.set(false);
        Data_VIRTUALCONTROLS_FACEPLATE_BACK.set(false);
        VSADP_VehSpdAvgDrvnAuth.set(0.0f);
        Set(VMMP_VehMtnMvmtStatAuth, 0);
    }

    // One status frame of the module, applied as the channel handler does.
    static void module(int action, int channel, int antenna) {
        // Channel and action share the fourth byte, four bits each: channel 2 with action 5 gives
        // 0x25. The antenna status has the fifth byte to itself.
        const std::uint8_t frame[6] = {0x11, 0x22, 0x00, static_cast<std::uint8_t>(channel << 4 | action),
                                       static_cast<std::uint8_t>(antenna), 0x33};
        RtosHandler::handleLinMessage(frame, sizeof frame);
        // Without this the frame would still be waiting on the main loop when the caller checks
        // its effect.
        talvo::test::DrainMainLoop();
    }
    // What the event-action dispatcher sends for Home.
    Texts homeExit() {
        // Asks the dispatcher itself instead of fixing the expected events in the tests. Call it
        // with no events waiting, since any earlier ones would be returned as part of the Home
        // exit.
        PassToDispatcher(21205);
        return modelEvents();
    }
    // The commands sent to the module since the capture began.
    Texts linSent() {
        Texts sent;
        for (const std::string& line : log.lines())
            if (line.rfind("[LinChannelAdapter] sendToLin", 0) == 0) sent.push_back(line);
        // Clears all captured lines, not just the commands, so a check for another log text has to
        // come before the next linSent().
        log.clear();
        return sent;
    }

    // Declared ahead of the store reference and the screens, so the temporary folder exists before
    // them and is removed after them.
    talvo::test::ScopedTempDir folder;
    UGDOPersistantDataHandler& store = GetUniversalRemoteStore();
    LogCapture log;
    ics_virtualcontrols_handheld_mode handheld;
    ics_virtualcontrols_program program;
    ics_virtual_controls_detected detected;
    ics_virtualcontrols_learn learn;
    // One class serves both dialogs; the screen id, the action to request and the status to wait
    // for are what set them apart.
    ics_virtualcontrols_program_modes_dialog dMode{"6086", UGDOActn_ExctdActn_D_Mode, UGDOAntSts_D_Mode};
    ics_virtualcontrols_program_modes_dialog urMode{"6087", UGDOActn_ExctdActn_UR_Mode, UGDOAntSts_UR_Mode};
    ics_virtual_controls_success_test successTest;
    ics_virtualcontrols_learn_success_test learnSuccessTest;
};

TEST_F(RemoteLearning, TheHandheldScreenMovesOnOnlyWhenTheModuleProgramsTheTargetChannel) {
    show("6085");
    event("6085", 27779);
    event("6085", 27779);  // pressed twice: a second request
    EXPECT_EQ(linSent(), (Texts{Lin(1, 2), Lin(1, 2)}));
    // Sending the command does not complete the request: it stays pending until the module answers
    // for the target channel.
    EXPECT_TRUE(handheld.requestPending());

    module(UGDOActn_Program_Channel, 3, UGDOAntSts_Programming);
    EXPECT_EQ(modelEvents(), Texts{}) << "another channel";
    module(UGDOActn_Idle, 0, UGDOAntSts_Idle);
    module(UGDOActn_Program_Channel, 2, UGDOAntSts_Programming);
    EXPECT_EQ(modelEvents(), Texts{"27779"});
    // The frame carried Programming, yet the item reads Idle: the screen resets the status once it
    // has used it. Otherwise the same answer would move the next show on, as the end of this test
    // shows.
    EXPECT_EQ(LIN_ANTENNA_STATUS.value(), UGDOAntSts_Idle);
    EXPECT_FALSE(handheld.requestPending());
    EXPECT_TRUE(log.contains("[UniversalRemotes] Add Remote of Channel:, 2"));
    hide("6085");

    // An answer left from an earlier pass moves a new show on at once.
    module(UGDOActn_Program_Channel, 2, UGDOAntSts_Programming);
    show("6085");
    EXPECT_EQ(modelEvents(), Texts{"27779"});
}

// With a request pending, an exit has two steps: the key sends the abort, and only the module's
// Abort answer releases the exit event. The screen therefore has to remember which exit was asked
// for in between.
TEST_F(RemoteLearning, LeavingWhileARequestIsPendingAbortsAndWaitsForTheModule) {
    struct Case {
        const char* name;
        int eventId;  // 0: the faceplate back key
        Texts beforeAnswer;
        Texts afterAnswer;
    };
    // The Home row leaves afterAnswer empty because its events come from homeExit(); the check
    // after the answer puts them in.
    const Case cases[] = {
        {"home", 21205, {}, {}},
        {"left", 21221, {}, {"27675"}},
        {"faceplate back", 0, {}, {"27675"}},
    };
    const Texts home = homeExit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show("6085");
        event("6085", 27779);
        // Drops the programming command, so the next read must hold the abort alone.
        linSent();
        if (c.eventId == 0)
            Data_VIRTUALCONTROLS_FACEPLATE_BACK.set(true);
        else
            event("6085", c.eventId);
        EXPECT_EQ(linSent(), Texts{Lin(5, 2)});
        EXPECT_EQ(modelEvents(), c.beforeAnswer);
        // The screen clears the back key's flag itself, so one press cannot cause a second exit.
        EXPECT_FALSE(Data_VIRTUALCONTROLS_FACEPLATE_BACK.value());
        module(UGDOActn_Abort, 2, UGDOAntSts_Idle);
        EXPECT_EQ(modelEvents(), c.eventId == 21205 ? home : c.afterAnswer) << "once";
        hide("6085");
        // Removes the Abort answer before the next row shows the screen again.
        module(UGDOActn_Idle, 0, UGDOAntSts_Idle);
    }
    // Without a pending request Home leaves at once and no abort is sent.
    show("6085");
    event("6085", 21205);
    EXPECT_EQ(linSent(), Texts{});
    EXPECT_EQ(modelEvents(), home);
    hide("6085");

    // A stale abort answer at show leaves nowhere: no event 0 for the charts.
    module(UGDOActn_Abort, 2, UGDOAntSts_Idle);
    show("6085");
    EXPECT_EQ(modelEvents(), Texts{});
    EXPECT_TRUE(log.containsSubstring("Abort answer without an exit event ignored on screen, 6085"));
}

// Showing the screen gives the first focus call, 1, 1. The next four events give 2, 2, then 1, 3,
// then 2, 1, then 1, 1, and the repeated 21224 adds no sixth call.
TEST_F(RemoteLearning, TheHandheldScreensRotaryKeys) {
    show("6085");
    event("6085", 21219);
    event("6085", 21225);
    event("6085", 21218);
    event("6085", 21224);
    event("6085", 21224);  // no Up/Down before it: nothing
    EXPECT_EQ(fake.callsTo("setFocus"), (Texts{"6085, 1, 1", "6085, 2, 2", "6085, 1, 3", "6085, 2, 1", "6085, 1, 1"}));
    event("6085", 21223);  // Enter goes to the dispatcher, which hands it on
    EXPECT_EQ(modelEvents(), Texts{"21223"});
    // Leaves rotary mode and enters it again. The recorded calls are cleared after that, so the
    // focus call checked below can only come from the event.
    MFC_KEYPRESS.set(false);
    MFC_KEYPRESS.set(true);
    fake.clearCalls();
    event("6085", 27779);  // the first event back in rotary mode only re-focuses
    EXPECT_EQ(fake.callsTo("setFocus"), Texts{"6085, 1, 1"});
    // The press was used up by the focus, so no programming command may go out.
    EXPECT_EQ(linSent(), Texts{});
}

// Action and status decide together. Programming_Timeout does nothing under Program_Channel but
// leaves with 27675 under Idle, and a programmed code counts under Program_Channel but not under
// Program_Channel_Status.
TEST_F(RemoteLearning, TheProgrammingScreenFollowsTheModulesStatus) {
    struct Case {
        int action;
        int status;
        Texts events;
    };
    const Case cases[] = {
        {UGDOActn_Program_Channel, UGDOAntSts_Programmed_Rolling_Code, {"27682"}},
        {UGDOActn_Program_Channel, UGDOAntSts_Programmed_Fixed_Code, {"27682"}},
        {UGDOActn_Program_Channel, UGDOAntSts_Programming_Timeout, {}},
        {UGDOActn_Program_Channel_Status, UGDOAntSts_Programmed_Rolling_Code, {}},
        {UGDOActn_Idle, UGDOAntSts_Programming_Timeout, {"27675"}},
        {UGDOActn_Idle, UGDOAntSts_Programming_Abort, {"27675"}},  // the exit event set at show
    };
    // One show serves all rows, so the screen has to keep following the status after it has sent
    // an event.
    show("6029");
    EXPECT_FALSE(Data_VIRTUALCONTROLS_UGDO_SUPPORT_NUMBER.value().empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << " " << c.status);
        // The frames name channel 5 while the target is 2: unlike the handheld screen, this one
        // moves on without comparing the channel.
        module(c.action, 5, c.status);
        EXPECT_EQ(modelEvents(), c.events);
        module(UGDOActn_Idle, 0, UGDOAntSts_Idle);
        modelEvents();  // the reset frame passes through the old status
    }
}

// Here an exit sends the abort without any request made on this screen first, since programming is
// already under way when it shows. The exit event again waits for the module's answer.
TEST_F(RemoteLearning, TheProgrammingScreenAbortsOnKeysTheFaceplateAndMotion) {
    struct Case {
        const char* name;
        int eventId;  // 0: the faceplate back key, -1: the vehicle moves
        Texts exit;
    };
    const Texts home = homeExit();
    const Case cases[] = {
        {"home", 21205, home},
        {"back", 27675, {"27675"}},
        {"handheld", 27776, {"27776"}},
        {"faceplate back", 0, {"27675"}},
        {"moving", -1, {"27675"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show("6029");
        if (c.eventId == 0) {
            Data_VIRTUALCONTROLS_FACEPLATE_BACK.set(true);
        } else if (c.eventId == -1) {
            Set(VMMP_VehMtnMvmtStatAuth, 1);
        } else {
            event("6029", c.eventId);
        }
        EXPECT_EQ(linSent(), Texts{Lin(5, 2)});
        // Motion puts 27715 in the log at once; the screen's own exit, 27675, is still held back
        // until the answer.
        EXPECT_EQ(modelEvents(), c.eventId == -1 ? Texts{"27715"} : Texts{});
        module(UGDOActn_Abort, 2, UGDOAntSts_Idle);
        EXPECT_EQ(modelEvents(), c.exit);
        hide("6029");
        // Done after the hide, so the change back to standing does not reach a shown screen, and
        // the next row starts at rest.
        Set(VMMP_VehMtnMvmtStatAuth, 0);
        module(UGDOActn_Idle, 0, UGDOAntSts_Idle);
    }
    show("6029");
    event("6029", 21223);  // anything else goes to the charts unchanged
    EXPECT_EQ(modelEvents(), Texts{"21223"});
}

// Both test screens must behave alike, so the same steps run on each id. Their exits go out at
// once, with no abort and no answer to wait for.
TEST_F(RemoteLearning, TheTestScreensActuateTheTargetChannelAndMoveOnWhenItTransmits) {
    for (const char* id : {"6030", "6032"}) {
        SCOPED_TRACE(id);
        show(id);
        event(id, 27683);
        EXPECT_EQ(linSent(), Texts{Lin(3, 2)});
        module(UGDOActn_Actuate_Channel, 2, UGDOAntSts_Transmitting_Fixed_Code);
        EXPECT_EQ(modelEvents(), Texts{"27738"});
        event(id, 21221);
        EXPECT_EQ(modelEvents(), Texts{"27675"});
        // Every speed value while moving leaves; standing, none does.
        VSADP_VehSpdAvgDrvnAuth.set(0.0f);
        EXPECT_EQ(modelEvents(), Texts{});
        Set(VMMP_VehMtnMvmtStatAuth, 1);
        VSADP_VehSpdAvgDrvnAuth.set(3.0f);
        VSADP_VehSpdAvgDrvnAuth.set(3.0f);
        // Two writes of the same 3.0 give two pairs of events, so the exit follows each write, not
        // a change of value.
        EXPECT_EQ(modelEvents(), (Texts{"27675", "27715", "27675", "27715"}));
        // Standing again before the back key, so that the key alone accounts for the next event.
        Set(VMMP_VehMtnMvmtStatAuth, 0);
        Data_VIRTUALCONTROLS_FACEPLATE_BACK.set(true);
        EXPECT_EQ(modelEvents(), Texts{"27675"});
        // The last read was after the actuate command, so this covers the Left, motion and back
        // exits together.
        EXPECT_EQ(linSent(), Texts{}) << "no abort once programmed";
        hide(id);
        module(UGDOActn_Idle, 0, UGDOAntSts_Idle);
    }
}

TEST_F(RemoteLearning, TheModeDialogsRequestTheirModeAndWaitForItsStatus) {
    struct Case {
        const char* id;
        int action;
        int status;
        int otherStatus;
    };
    // The rows mirror each other: 6086 waits for status 12 and 6087 for 11, and each gets the
    // other's status as the wrong answer.
    for (const Case& c : {Case{"6086", 8, 12, 11}, Case{"6087", 7, 11, 12}}) {
        SCOPED_TRACE(c.id);
        drawn();
        show(c.id);
        EXPECT_EQ(drawn(), (Texts{std::string("setFocus(") + c.id + ", 1, 1)", "setWidgetAlpha(img_UGDO_checkbox_mfc, 100)"}));
        // The expected text is the same for both ids. It is checked before linSent(), which would
        // clear it.
        EXPECT_TRUE(log.contains("[ics_virtualcontrols_program_modes_dialog::updateMfcFocus] D_mode"));
        event(c.id, 27780);
        EXPECT_EQ(linSent(), Texts{Lin(c.action, 2)});
        // These three keys are swallowed: they neither reach the charts nor end the pending
        // request.
        for (int ignored : {21223, 21220, 21222}) event(c.id, ignored);
        EXPECT_EQ(modelEvents(), Texts{});
        // The right action and channel with the other mode's status must leave the request
        // waiting; only the matching status below sends 27780.
        module(c.action, 2, c.otherStatus);
        EXPECT_EQ(modelEvents(), Texts{});
        module(c.action, 2, c.status);
        EXPECT_EQ(modelEvents(), Texts{"27780"});
        EXPECT_EQ(LIN_ANTENNA_STATUS.value(), UGDOAntSts_Idle);
        // Left leaves for the handheld screen even with a request pending, without an abort.
        event(c.id, 27780);
        // Takes the second request's command out of the log, so the check after Left would show an
        // abort if one were sent.
        linSent();
        event(c.id, 21221);
        EXPECT_EQ(linSent(), Texts{});
        EXPECT_EQ(modelEvents(), Texts{"27776"});
        hide(c.id);
        module(UGDOActn_Idle, 0, UGDOAntSts_Idle);
    }
}

TEST_F(RemoteLearning, TheTestResultScreensTestAgainOrAskForTheRemoteToBeStored) {
    for (const char* id : {"6031", "6033"}) {
        SCOPED_TRACE(id);
        // Set anew for each id, so both start from 2 and must reach 3; without it the second
        // screen would start from the first one's result.
        Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT.set(2);
        // Set before the show on purpose: the screen must act on a press that is already waiting,
        // send one exit and clear the flag.
        Data_VIRTUALCONTROLS_FACEPLATE_BACK.set(true);
        show(id);
        EXPECT_EQ(modelEvents(), Texts{"27675"}) << "the back key pressed before";
        EXPECT_FALSE(Data_VIRTUALCONTROLS_FACEPLATE_BACK.value());
        event(id, 27683);
        event(id, 27683);
        // Each press sends its own command, even though the module has not answered the first.
        EXPECT_EQ(linSent(), (Texts{Lin(3, 2), Lin(3, 2)}));
        event(id, 27685);
        // Accepting the remote raises the count item from 2 to 3 as well as sending 27685 to the
        // charts.
        EXPECT_EQ(Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT.value(), 3);
        EXPECT_EQ(modelEvents(), Texts{"27685"});
        event(id, 27684);
        event(id, 21221);
        EXPECT_EQ(modelEvents(), (Texts{"27684", "27675"}));
        // Back in rotary mode the first press only re-focuses; the next actuates.
        MFC_KEYPRESS.set(false);
        MFC_KEYPRESS.set(true);
        event(id, 27683);
        EXPECT_EQ(linSent(), Texts{});
        event(id, 27683);
        EXPECT_EQ(linSent(), Texts{Lin(3, 2)});
        hide(id);
    }
}

}  // namespace

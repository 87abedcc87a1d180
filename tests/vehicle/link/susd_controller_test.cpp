/*
 * Feeds system, PLC and animation states to a SusdController and checks the event numbers it
 * sends, the shared values it sets, the calls it makes on the fakes and the lines it logs. Some
 * effects happen during the call and others in jobs posted to the main loop, so a test checks the
 * first kind, calls DrainMainLoop() and then checks the second. Taking events or calls also
 * empties their record, so an expectation covers just what came since the previous take. The
 * shared values live outside the controller and carry over from one step to the next.
 */
#include "vehicle/link/susd_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/store/rtos_data_persister.h"
#include "plix/binding/data_persister.h"
#include "plix/binding/pools/pools_group3.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/storage_loop.h"
#include "support/temp_dir.h"
#include "susd_test_util.h"
#include "vehicle/link/int_data_items.h"

namespace {

using talvo::test::DrainMainLoop;
using talvo::test::DrainStorageLoop;
using vz::csm::SusdController;
using Events = std::vector<int>;
using Calls = std::vector<std::string>;

// Member order matters: the log capture and the fakes exist before the controller is built,
// because the controller reads the zone count in its constructor, and they are destroyed after it.
class SusdControllerTest : public ::testing::Test {
protected:
    // Drops whatever was recorded while the members were built, so a test starts with an empty
    // event list.
    SusdControllerTest() { events.take(); }

    talvo::test::LogCapture log;
    talvo::test::SusdEventLog events;
    talvo::test::SusdFakes fakes;  // two front zones, display type 4
    SusdController controller;
};

// Every system state: its events, whether the head unit counts as awake once
// the posted jobs ran, and whether the state is one without a handler.
TEST_F(SusdControllerTest, SystemStatesSendTheirEventsAndRecordTheChange) {
    struct Case {
        int state;
        Events events;
        bool awake;
        bool unused;
    };
    // The rows share one controller and the shared values, so a row also proves that it undoes
    // what the row before left behind: THEFTLOCK has to clear the awake flag that LOCALPHONE set.
    // The second number of RUN, PROPULSION and VIRTUALSWITCHDISPLAY, 21307, is the one the climate
    // zone test expects for two front zones.
    const std::vector<Case> cases = {
        {SUSD_SYS_STATE_SLEEP, {}, false, true},
        {SUSD_SYS_STATE_ANIMINIT, {}, false, false},
        {SUSD_SYS_STATE_HMIINIT, {15806}, false, false},
        {SUSD_SYS_STATE_HMIINACTIVE, {21403}, false, false},
        {SUSD_SYS_STATE_START, {}, true, false},
        {SUSD_SYS_STATE_RUN, {15803, 21307}, true, false},
        {SUSD_SYS_STATE_PROPULSION, {15804, 21307}, true, false},
        {SUSD_SYS_STATE_ACCESSORY, {}, true, false},
        {SUSD_SYS_STATE_LOCALINFOTAIN, {15805}, true, false},
        {SUSD_SYS_STATE_LOCALPHONE, {}, true, false},
        {SUSD_SYS_STATE_LOCALVALET, {}, false, true},
        {SUSD_SYS_STATE_VALETMODE, {}, false, true},
        {SUSD_SYS_STATE_THEFTLOCK, {21205}, false, false},
        {SUSD_SYS_STATE_NOCALIB, {}, false, true},
        {SUSD_SYS_STATE_NOVIN, {21205}, false, false},
        {SUSD_SYS_STATE_REMOTEREFLASH, {}, false, true},
        {SUSD_SYS_STATE_VIRTUALSWITCHDISPLAY, {15801, 21307}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        log.clear();
        // The old state is given as SLEEP in every row, whatever row ran before, so no row
        // triggers the actions for leaving a state.
        controller.processSysStateMessage(c.state, SUSD_SYS_STATE_SLEEP);
        EXPECT_EQ(GetSystemModel().getAttribute(513), c.state) << "written at once";
        const bool local = c.state == SUSD_SYS_STATE_LOCALINFOTAIN || c.state == SUSD_SYS_STATE_LOCALPHONE;
        EXPECT_EQ(SusdAwake.value(), local) << "cleared at once, set at once by the local states";
        // These two states also send a message to a peer process. None is connected here, so the
        // attempt leaves this log line, and the other states must not.
        const bool sendsMessage = c.state == SUSD_SYS_STATE_ANIMINIT || c.state == SUSD_SYS_STATE_HMIINIT;
        EXPECT_EQ(log.contains("[IpcMessageData :: ] Connection Not yet Established "), sendsMessage);
        DrainMainLoop();
        EXPECT_EQ(events.take(), c.events);
        EXPECT_EQ(SusdAwake.value(), c.awake);
        EXPECT_EQ(static_cast<int>(SusdSystemState.value()), c.state);
        EXPECT_EQ(static_cast<int>(SusdPreviousSystemState.value()), SUSD_SYS_STATE_SLEEP);
        EXPECT_EQ(SusdPastAnimInit.value(), c.state != SUSD_SYS_STATE_ANIMINIT);
        // Compared with the flag rather than just expected, so a handled state that logs itself as
        // unused fails too.
        EXPECT_EQ(log.contains("[SusdController] onEvent: Event unused, " + std::to_string(c.state)), c.unused);
        EXPECT_TRUE(log.contains("[SusdController] onEvent: , " + std::to_string(c.state)));
    }
    EXPECT_FALSE(VirtualSwitchDisplayInactive.value());
    // Only the last row enters the virtual switch display, hence a single call. A row added after
    // it would bring an "mfc on" as well.
    EXPECT_EQ(fakes.takeCalls(), Calls{"mfc off"});
    // Messages 1 (ANIMINIT) and 3 (HMIINIT) found no peer and wait for it.
    EXPECT_EQ(vz::csm::IpcPendingSusdList().take(), (std::vector<std::uint8_t>{1, 3}));
}

// Enters the no-IVI state from RUN and goes back, so the second half starts from the application,
// screen and flags that the first half left.
TEST_F(SusdControllerTest, NoIviShowsTheFactoryResetWithoutAThermalLevelAndLeavesByItsExit) {
    // Set after the controller was built and still effective, so this setting is read when the
    // state changes, unlike the zone count.
    fakes.dualFrontZone = false;
    controller.processSysStateMessage(SUSD_SYS_STATE_NOIVI, SUSD_SYS_STATE_RUN);
    // Checked before the drain: the screen, the application and both log lines are in place when
    // the call returns.
    EXPECT_TRUE(fakes.screenActive.load());
    EXPECT_EQ(AppContext::instance().getCurrentApp(), kAppVirtualControls);
    EXPECT_TRUE(log.contains("[VCThermalWarning] THERMAL EVENT:, -1"));
    EXPECT_TRUE(log.contains("[SusdController] KeHVC_Cnt_CfgNumOfFrontZones Single_Front_Zone"));
    DrainMainLoop();
    // 21284 is the number the climate zone test expects for a single front zone; it comes before
    // the two events of the no-IVI state itself.
    EXPECT_EQ(events.take(), (Events{21284, 15802, 21408}));
    // The handler's jobs land after the change's own, which clear both.
    EXPECT_TRUE(NoIviScreenActive.value());
    EXPECT_TRUE(VirtualSwitchDisplayInactive.value());
    EXPECT_EQ(ThermalWarningActive.value(), 0);
    EXPECT_TRUE(SusdAwake.value());

    controller.processSysStateMessage(SUSD_SYS_STATE_RUN, SUSD_SYS_STATE_NOIVI);
    DrainMainLoop();
    // The event for leaving, 21407, comes before those of the new state. 21307 follows although
    // the dual zone setting is off, because RUN goes by the zone count read at construction, which
    // is still two.
    EXPECT_EQ(events.take(), (Events{21407, 15803, 21307}));
    // Entering the state made the virtual controls the current application, so leaving it has to
    // close them.
    EXPECT_EQ(fakes.takeCalls(), Calls{"closeVcApp"});
    EXPECT_FALSE(NoIviScreenActive.value());
}

TEST_F(SusdControllerTest, LeavingTheThermalWarningEndsIt) {
    // Set by hand to stand for a no-IVI state entered with a thermal level. With the flag set,
    // leaving sends 21413 in place of the 21407 of the test above.
    ThermalWarningActive.set(1);
    // SLEEP sends no events of its own, so what is recorded comes from leaving the old state.
    controller.processSysStateMessage(SUSD_SYS_STATE_SLEEP, SUSD_SYS_STATE_NOIVI);
    DrainMainLoop();
    EXPECT_EQ(events.take(), Events{21413});
    EXPECT_EQ(ThermalWarningActive.value(), 0);
    EXPECT_TRUE(fakes.takeCalls().empty()) << "the home application was current";
}

// Goes through three ways of leaving: with the virtual controls current they are closed, with
// another application current nothing is sent, and with another application and a pin-to-start
// request the controller goes home.
TEST_F(SusdControllerTest, LeavingTheVirtualSwitchDisplayClosesControlsOrGoesHomeForPinToStart) {
    AppContext::instance().setCurrentApp(kAppVirtualControls);
    controller.processSysStateMessage(SUSD_SYS_STATE_SLEEP, SUSD_SYS_STATE_VIRTUALSWITCHDISPLAY);
    EXPECT_EQ(fakes.takeCalls(), Calls{"closeVcApp"});

    AppContext::instance().setCurrentApp(kAppCamera);
    controller.processSysStateMessage(SUSD_SYS_STATE_SLEEP, SUSD_SYS_STATE_VIRTUALSWITCHDISPLAY);
    DrainMainLoop();
    EXPECT_EQ(events.take(), Events{}) << "only with a pin-to-start request";

    // Other listeners of the request (the app channel's prompt, once it exists
    // in this process) may act on it; the controller must still go home.
    ::VirtKeyPinToStrtScrnReq.set(static_cast<vz::inc::vdata::VirtKeyPinToStrtScrnReq>(1));
    // Lets the other listeners act on the request first. The camera is then made current again and
    // their events are dropped, so the checks below see the controller's work alone.
    DrainMainLoop();
    AppContext::instance().setCurrentApp(kAppCamera);
    events.take();
    controller.processSysStateMessage(SUSD_SYS_STATE_SLEEP, SUSD_SYS_STATE_VIRTUALSWITCHDISPLAY);
    DrainMainLoop();
    EXPECT_EQ(events.take(), Events{21205});
    EXPECT_EQ(AppContext::instance().getCurrentApp(), kAppHome);
    EXPECT_EQ(AppContext::instance().getPendingApp(), kAppHome);
    ::VirtKeyPinToStrtScrnReq.set(static_cast<vz::inc::vdata::VirtKeyPinToStrtScrnReq>(0));
    // The request is shared by the whole process; draining here lets its listeners see it
    // withdrawn before the next test.
    DrainMainLoop();
}

// The knob the virtual switch display takes away works again in the next
// other system state, however the state is reached.
TEST_F(SusdControllerTest, TheKnobComesBackAfterTheVirtualSwitchDisplay) {
    struct Case {
        const char* what;
        std::vector<int> states;  // from SLEEP, one after the other
        Calls calls;
    };
    // The rows share one controller, so a row that takes the knob away must also bring it back, or
    // the next row would begin with a stray "mfc on". The last row shows that "mfc on" is not sent
    // unless the knob was taken away before.
    const std::vector<Case> cases = {
        {"back to run", {SUSD_SYS_STATE_VIRTUALSWITCHDISPLAY, SUSD_SYS_STATE_RUN}, {"mfc off", "mfc on"}},
        {"through the no-IVI state",
         {SUSD_SYS_STATE_VIRTUALSWITCHDISPLAY, SUSD_SYS_STATE_NOIVI, SUSD_SYS_STATE_RUN},
         {"mfc off", "mfc on"}},
        {"to sleep, then run", {SUSD_SYS_STATE_VIRTUALSWITCHDISPLAY, SUSD_SYS_STATE_SLEEP, SUSD_SYS_STATE_RUN},
         {"mfc off", "mfc on"}},
        {"twice in a row",
         {SUSD_SYS_STATE_VIRTUALSWITCHDISPLAY, SUSD_SYS_STATE_VIRTUALSWITCHDISPLAY, SUSD_SYS_STATE_PROPULSION},
         {"mfc off", "mfc off", "mfc on"}},
        {"never in it", {SUSD_SYS_STATE_RUN, SUSD_SYS_STATE_ACCESSORY}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each new state becomes the old state of the next call, as in a real sequence, so the
        // actions for leaving run as well.
        int old = SUSD_SYS_STATE_SLEEP;
        for (int state : c.states) {
            controller.processSysStateMessage(state, old);
            old = state;
        }
        DrainMainLoop();
        // Keeps the knob calls alone, those that start with "mfc ". The route through the no-IVI
        // state also closes the virtual controls, which is no concern here.
        Calls knob;
        for (const std::string& call : fakes.takeCalls())
            if (call.rfind("mfc ", 0) == 0) knob.push_back(call);
        EXPECT_EQ(knob, c.calls);
    }
}

// Three changes out of RUN, each with another application in front: park assist and the virtual
// controls are closed, and home needs no closing.
TEST_F(SusdControllerTest, LocalStatesAndTheftLockLeaveTheirApplications) {
    AppContext::instance().setCurrentApp(kAppParkAssist);
    controller.processSysStateMessage(SUSD_SYS_STATE_LOCALINFOTAIN, SUSD_SYS_STATE_RUN);
    EXPECT_TRUE(SusdAwake.value()) << "set at once";
    AppContext::instance().setCurrentApp(kAppVirtualControls);
    controller.processSysStateMessage(SUSD_SYS_STATE_THEFTLOCK, SUSD_SYS_STATE_RUN);
    AppContext::instance().setCurrentApp(kAppHome);
    fakes.screenActive = true;
    controller.processSysStateMessage(SUSD_SYS_STATE_NOVIN, SUSD_SYS_STATE_RUN);
    DrainMainLoop();
    // One 21205 covers theft lock and missing VIN together here, while the first test's table
    // expects one for each. It also stands before 15805, although the local state was entered
    // first, so the list does not follow the order of the calls.
    EXPECT_EQ(events.take(), (Events{21205, 15805}));
    EXPECT_EQ(fakes.takeCalls(), (Calls{"closeApaApp", "closeVcApp"}));
}

TEST_F(SusdControllerTest, PlcStatesOfTheIviSide) {
    controller.processPlcStateMessage(SUSD_PLC_STATE_IVI_ON, 0);
    // The first message has to take full effect before the next, so that the second IVI_ON finds
    // IviReady already at 1.
    DrainMainLoop();
    EXPECT_EQ(IviReady.value(), 1);
    EXPECT_EQ(static_cast<int>(SusdPlcState.value()), SUSD_PLC_STATE_IVI_ON);
    controller.processPlcStateMessage(SUSD_PLC_STATE_IVI_ON, 0);  // already ready: nothing
    controller.processPlcStateMessage(SUSD_PLC_STATE_IVI_FACTORY_RESET, 0);
    controller.processPlcStateMessage(SUSD_PLC_STATE_IVI_SLEEP, 0);  // no action
    DrainMainLoop();
    // 21306 belongs to the first IVI_ON and appears once despite the repeat; the other two come
    // from the factory reset.
    EXPECT_EQ(events.take(), (Events{21306, 21213, 21412}));
    // The sleep state causes no action but is still recorded as the latest PLC state.
    EXPECT_EQ(static_cast<int>(SusdPlcState.value()), SUSD_PLC_STATE_IVI_SLEEP);
    EXPECT_TRUE(fakes.takeCalls().empty());
}

// The screens come back in the default language, as from the reset store.
TEST_F(SusdControllerTest, RealTimeFactoryResetClearsTheStoreAndTheRemotes) {
    talvo::test::ScopedTempDir dir;
    // Written before the store is made, so that a language other than the default is there to be
    // loaded and the reset has something to undo.
    talvo::test::WriteTextFile("RtosHmiData.txt", "DisplayLang=3,");
    auto store = std::make_shared<vz::csm::RtosDataPersister>();
    // Replaces the persister of the whole process; the last line of the test puts another in its
    // place.
    plix::SetDataPersister(store);
    DrainMainLoop();  // the store's language reaches the screens
    ASSERT_EQ(static_cast<int>(DisplayLang.value()), 3);
    // The language's change writes it back on the storage thread: that write
    // lands before the reset, as it long has in a running head unit.
    DrainStorageLoop();
    UgdoRemoteCount.set(4);
    int fired = 0;
    auto handle = FactoryResetEvent.callBacks.append([&fired]() { ++fired; });

    controller.processPlcStateMessage(SUSD_PLC_STATE_RTOS_FACTORY_RESET, 0);
    // Read before any drain, so the event must have fired inside the call, not in a posted job.
    EXPECT_EQ(fired, 1) << "fired on the calling thread";
    EXPECT_FALSE(std::filesystem::exists("RtosHmiData.txt"));
    EXPECT_EQ(store->get("DisplayLang"), "");
    // The remotes are deleted before the reply goes out. The fakes refuse the reply by default,
    // which explains the failure line expected below.
    EXPECT_EQ(fakes.takeCalls(), (Calls{"deleteAllRemotes", "reply 16384"}));
    EXPECT_TRUE(log.contains("[SusdController] Language Calibration File Cleared"));
    EXPECT_TRUE(log.contains("[SusdController] susd_reply_plc_state_completion failed"));
    // The remote count and the language are reset by posted jobs, so neither is checked before
    // this drain. The language change then reaches the fakes as a call of its own.
    DrainMainLoop();
    EXPECT_EQ(UgdoRemoteCount.value(), 0);
    EXPECT_EQ(DisplayLang.value(), DisplayLang.defaultValue);
    EXPECT_EQ(fakes.takeCalls(), (Calls{"language 0"}));

    // Nothing left to delete is no failure; the reply goes out all the same.
    fakes.replyResult = 0;
    log.clear();
    controller.processPlcStateMessage(SUSD_PLC_STATE_RTOS_FACTORY_RESET, 0);
    EXPECT_FALSE(log.containsSubstring("failed"));
    EXPECT_TRUE(log.contains("[SusdController] susd_reply_plc_state_completion success"));
    // The callback refers to the local counter, so it must be unbound before the test returns.
    FactoryResetEvent.unbind(handle);
    plix::SetDataPersister(std::make_shared<plix::DataPersister>("bpd.dat"));
}

TEST_F(SusdControllerTest, AnimationMessages) {
    // The app field is the application in front when the message arrives. It matters for the
    // start-up animation, which sends 21208 from home but nothing from the camera.
    struct Case {
        int state;
        int type;
        int powerMode;
        std::int32_t app;
        Events events;
        const char* line;  // a line that must be logged, or null
    };
    // Start-up with power mode OFF sends a message to the peer in place of an event. With no peer
    // connected that shows as a failure line and an empty event list.
    const std::vector<Case> cases = {
        {SUSD_ANIMATION_PLAY, SUSD_ANIM_STARTUP, SUSD_DERIVED_POWER_MODE_OFF, kAppHome, {},
         "[IpcAppMsgHandler] Failed To Send Message"},
        {SUSD_ANIMATION_PLAY, SUSD_ANIM_STARTUP, SUSD_DERIVED_POWER_MODE_NONE, kAppHome, {21208},
         "[SUSD] SUSD_STARTUP_Event_Triggred, 3"},
        {SUSD_ANIMATION_PLAY, SUSD_ANIM_STARTUP, SUSD_DERIVED_POWER_MODE_ON, kAppHome, {21208}, nullptr},
        {SUSD_ANIMATION_PLAY, SUSD_ANIM_STARTUP, SUSD_DERIVED_POWER_MODE_ON, kAppCamera, {}, nullptr},
        {SUSD_ANIMATION_PLAY, SUSD_ANIM_SHUTDOWN, SUSD_DERIVED_POWER_MODE_ON, kAppHome, {21209}, nullptr},
        {SUSD_ANIMATION_PLAY, SUSD_ANIM_APPROACH, SUSD_DERIVED_POWER_MODE_ON, kAppHome, {21386}, nullptr},
        {SUSD_ANIMATION_PLAY, SUSD_ANIM_WELCOME, SUSD_DERIVED_POWER_MODE_ON, kAppHome, {},
         "[SusdController] sendEvent: sendMessage failed"},
        {SUSD_ANIMATION_PLAY, SUSD_ANIM_UNINITIALIZED, SUSD_DERIVED_POWER_MODE_ON, kAppHome, {},
         "[SUSD] SUSD_ANIM_UNINITIALIZED, 0"},
        {SUSD_AUDIO_CUE_PLAY, SUSD_ANIM_WELCOME, SUSD_DERIVED_POWER_MODE_ON, kAppHome, {}, "[SUSD] playAudioCue"},
        {SUSD_IVI_SCREEN_READY, SUSD_ANIM_WELCOME, SUSD_DERIVED_POWER_MODE_ON, kAppHome, {21404, 21306, 21307},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + "/" + std::to_string(c.type) + "/" + std::to_string(c.powerMode));
        log.clear();
        // The screen flag starts set for the screen-ready row and cleared for the others, so that
        // row has to clear it and cannot pass by leaving it alone.
        fakes.screenActive = c.state == SUSD_IVI_SCREEN_READY;
        AppContext::instance().setCurrentApp(c.app);
        controller.processAnimHandlerMessage(c.state, c.type, c.powerMode);
        DrainMainLoop();
        EXPECT_EQ(events.take(), c.events);
        if (c.line != nullptr) {
            EXPECT_TRUE(log.contains(c.line));
        }
        // True just for the rows that send 21208: start-up from home raises the flag. The
        // screen-ready row starts with it set, sends three other events and must end with it
        // cleared.
        EXPECT_EQ(fakes.screenActive.load(), c.events == Events{21208});
        EXPECT_EQ(static_cast<int>(SusdAnimState.value()), c.state);
        EXPECT_EQ(static_cast<int>(SusdAnimType.value()), c.type);
        EXPECT_EQ(static_cast<int>(SusdDerivedPowerMode.value()), c.powerMode);
    }
    EXPECT_EQ(IviReady.value(), 1);
    // Contrast with the system states, whose messages 1 and 3 are kept until a peer connects.
    EXPECT_EQ(vz::csm::IpcPendingSusdList().size(), 0u) << "message 2 is never queued";
}

// Calls handleAnimType() directly and takes the events without a drain, so the welcome event must
// be sent during the call.
TEST_F(SusdControllerTest, WelcomeAnimationByCalibrationOrPlayingAnimation) {
    fakes.welcomeEnabled = 1;
    controller.handleAnimType(SUSD_ANIM_WELCOME);
    EXPECT_EQ(events.take(), Events{21207});
    EXPECT_TRUE(log.contains("[SUSD] SUSD_Welcome_Event_Triggred, 2"));

    fakes.welcomeEnabled = 0;
    // With the calibration off and no animation playing, the animation table above expects a
    // failed message. Setting this item suppresses the message, and it is set back at once because
    // other code shares it.
    IntDataItem526.set(1);  // an animation plays: no message
    controller.handleAnimType(SUSD_ANIM_WELCOME);
    IntDataItem526.set(0);
    // The log was not cleared in between, so this also shows that the enabled case sent its event
    // without trying a message.
    EXPECT_FALSE(log.contains("[SusdController] sendEvent: sendMessage failed"));
    EXPECT_TRUE(events.take().empty());
}

TEST_F(SusdControllerTest, ClimateZonesByCountAndDisplayType) {
    struct Case {
        int zones;
        int display;
        Events events;
        const char* line;
    };
    // The same display can count for one zone number and not for the other: type 14 gives 21307
    // with two zones, but with one zone it does nothing.
    const std::vector<Case> cases = {
        {2, 14, {21307}, "[SusdController] KeHVC_Cnt_CfgNumOfFrontZones Dual_Front_Zone"},
        {2, 3, {21307}, nullptr},
        {2, 7, {}, nullptr},
        {1, 13, {21284}, "[SusdController] KeHVC_Cnt_CfgNumOfFrontZones Single_Front_Zone"},
        {1, 14, {}, "[SusdController] Do nothing"},
        {0, 4, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.zones) + " zones, display " + std::to_string(c.display));
        log.clear();
        // Both fakes must be set before the controller below is built; the fixture's own
        // controller would keep the count it read earlier.
        fakes.frontZones = c.zones;
        fakes.displayType = c.display;
        SusdController configured;  // reads the count when made
        configured.applyHvacZoneConfig();
        EXPECT_EQ(events.take(), c.events);
        if (c.line != nullptr) {
            EXPECT_TRUE(log.contains(c.line));
        }
    }
}

TEST_F(SusdControllerTest, InitRegistersListenersThatReachTheController) {
    // Uses the shared controller, not the fixture's. The listeners lead to that one, while events,
    // calls and log lines still land in the fixture's records.
    EXPECT_EQ(vz::csm::GetSusdController().init(), 0);
    EXPECT_EQ(fakes.takeCalls(), Calls{"clientInit"});
    EXPECT_TRUE(log.contains("[SUSD] ENTERED INTO INIT"));

    // The deliver functions act as the platform service. Their true result, together with the
    // events below, shows that init() registered a listener for each of the three kinds of
    // message.
    ASSERT_TRUE(platform::susd::DeliverSystemState(SUSD_SYS_STATE_HMIINACTIVE, SUSD_SYS_STATE_SLEEP));
    ASSERT_TRUE(platform::susd::DeliverPlcState(SUSD_PLC_STATE_RTOS_START, SUSD_PLC_STATE_INVALID));
    ASSERT_TRUE(platform::susd::DeliverAnimState(SUSD_ANIMATION_PLAY, SUSD_ANIM_SHUTDOWN, SUSD_DERIVED_POWER_MODE_ON));
    DrainMainLoop();
    // 21403 comes from the system state and 21209 from the shut-down animation. The PLC start
    // between them sends no event and shows up as a reply carrying its state number, 1.
    EXPECT_EQ(events.take(), (Events{21403, 21209}));
    EXPECT_EQ(fakes.takeCalls(), Calls{"reply 1"});
    // The numbers are the delivered arguments: system state 3 from 0, PLC state 1 from 0,
    // animation state 0 with type 4. Swapped arguments would therefore change the lines.
    for (const char* line : {"[SUSD] susd_system_state_type_current, 3", "[SUSD] susd_system_state_type_old, 0",
                             "[SUSD] susd_plc_state_type_current, 1", "[SUSD] susd_plc_state_type_old, 0",
                             "[SUSD] Early_Hmi_Animation_state, 0", "[SUSD] Early_Hmi_Animation_Type, 4",
                             "[Plc] rtosStart", "[SUSD] reply plc state completion = , 1",
                             "[SusdController] susd_reply_plc_state_completion failed"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(log.contains(line));
    }

    vz::csm::GetSusdController().reportVirtualSwitchEntry();
    EXPECT_TRUE(log.contains("[SusdController] susd_report_virtual_switch_entry_failure"));
}

// A failed answer says why when no stand-in serves it (the desktop has no
// start-up/shut-down service), and stays a bare failure when one does: that
// failure is a fault.
TEST_F(SusdControllerTest, AFailedAnswerSaysItIsNormalOnlyWhereNoServiceServesIt) {
    constexpr const char* kAbsence = ", normal on the desktop, which has no start-up/shut-down service to answer";
    struct Case {
        const char* name;
        bool served;
        const char* line;
    };
    // Both rows expect the same failure line; they differ in whether the explanation follows it.
    for (const Case& c : {Case{"no service", false, "[SusdController] susd_reply_plc_state_completion failed"},
                          Case{"a service that refuses", true, "[SusdController] susd_reply_plc_state_completion failed"}}) {
        SCOPED_TRACE(c.name);
        platform::susd::StandIn standIn;
        // A nonzero result is a refusal, as zero is the success in the factory reset test. In the
        // other row the function stays unset, which counts as no service.
        if (c.served) standIn.replyPlcStateCompletion = [](int) { return 1; };
        platform::susd::SetStandIn(standIn);
        log.clear();
        vz::csm::GetSusdController().replyPlcStateCompletion(SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE);
        // contains() has to match a whole message for this pair to work, since the bare line is
        // also the beginning of the explained one. Exactly one of the two forms is accepted in a
        // row.
        EXPECT_EQ(log.contains(std::string(c.line) + kAbsence), !c.served);
        EXPECT_EQ(log.contains(c.line), c.served);
        log.clear();
        vz::csm::GetSusdController().reportVirtualSwitchEntry();
        EXPECT_TRUE(log.contains(std::string("[SusdController] susd_report_virtual_switch_entry_failure") + kAbsence));
    }
}

}  // namespace

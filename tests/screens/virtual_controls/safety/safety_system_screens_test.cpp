// The rear-steering screen and its diagonal-driving dialog, the
// passenger-airbag change notification, the night-vision settings and the
// passenger-airbag telltales, through the framework's show and event
// dispatch.

#include "screens/virtual_controls/safety/safety_system_screens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "../rotary_fixture.h"
#include "screens/virtual_controls/base/rear_steering_request.h"
#include "services/hmi_services.h"
#include "support/calibration_setup.h"
#include "vehicle/link/app_channel_messages.h"

namespace {

using talvo::test::Texts;
using namespace vz::csm;

using talvo::test::Set;

// Drives the safety screens by number through the framework and checks what comes out on three
// sides. The tests set vehicle signals with Set, show a screen, send it event ids and let timers
// run with tick. Then take() gives the requests sent to the vehicle, modelEvents() the ids passed
// to the statecharts and drawn() the focus calls. Reading one of these also empties it, so a bare
// call discards what came before. The telltale tests first write a calibration override, then
// compare the lamp values as whole sets. Signals and displayed values outlive a test, so both
// fixtures put signals back.
class SafetyScreens : public talvo::test::RotaryFixture {
protected:
    void TearDown() override {
        tick(20);  // lets a rear-steering request and its lock-out run out
        // Without this the 2 (moving) left by the airbag test would close a later 6167 as soon as
        // it is shown.
        Set(VMMP_VehMtnMvmtStatAuth, 0);
        Set(LatchedRearSteeringIndication, 0);
        RotaryFixture::TearDown();
    }

    // The tests reach these screens by number through the framework; only pabNotification is also
    // read directly, for its focus index.
    ics_virtual_controls_rear_steering rearSteering;
    ics_virtualcontrols_rear_steering_skewstep_dialog skewstep;
    ics_virtualcontrols_pab_change_notification pabNotification;
    ics_virtual_controls_night_vision nightVision;
};

// Event 27834 sends the request in mode 2, while 27835 sends it only in mode 4. In mode 2 the id
// 27835 goes on to the statecharts instead, which open the dialog.
TEST_F(SafetyScreens, RearSteeringSendsTheModeRequestOrOpensTheDialog) {
    show("6159");
    // Discards anything the show raised, so the first case sees only its own events.
    modelEvents();
    struct Case {
        const char* name;
        int mode;
        int eventId;
        Texts requests;
        Texts model;
    };
    const Case cases[] = {
        {"open", 2, 27834, {"set 60 {6871=1}", "set 60 {}"}, {}},
        {"diagonal mode available", 4, 27835, {"set 60 {6871=1}", "set 60 {}"}, {}},
        {"diagonal mode not available", 2, 27835, {}, {"27835"}},
        {"other ids", 4, 27000, {}, {"27000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set(LatchedRearSteeringIndication, c.mode);
        event("6159", c.eventId);
        // Twenty ticks bring out the closing "set 60 {}" and end the lock-out. The second case
        // sends the same request as the first and needs both to be over.
        tick(20);
        EXPECT_EQ(take(), c.requests);
        EXPECT_EQ(modelEvents(), c.model);
    }
}

// Only 1 counts as available; 0, 2 and 3 all clear the flag.
TEST_F(SafetyScreens, RearSteeringAvailabilityFollowsEveryReceivedValue) {
    Set(RrStrgModeVirtCtlAval, 1);
    show("6159");
    EXPECT_TRUE(RearSteeringAvailable.value());
    for (int value : {0, 2, 3}) {
        SCOPED_TRACE(value);
        Set(RrStrgModeVirtCtlAval, value);
        EXPECT_FALSE(RearSteeringAvailable.value());
    }
    // A repeated value is applied too.
    RearSteeringAvailable.set(true);
    // The signal already holds 3 from the loop's last pass. The flag forced to true falls back
    // only because the screen acts on every set, not just on a change.
    Set(RrStrgModeVirtCtlAval, 3);
    EXPECT_FALSE(RearSteeringAvailable.value());
}

TEST_F(SafetyScreens, TheRearSteeringScreenNamesTheModeOnlyOnDisplayTypesFourAndFive) {
    struct Case {
        int displayType;
        bool named;
        unsigned text;
    };
    for (const Case& c : {Case{4, true, 17805}, Case{5, true, 17804}, Case{12, false, 0}, Case{3, false, 0}}) {
        SCOPED_TRACE(c.displayType);
        // Starts at 0 on each pass, so a text number written for an unnamed display type, such as
        // 12 or 3, would show up.
        unsigned text = 0;
        EXPECT_EQ(ics_virtual_controls_rear_steering::ModeNameTextFor(c.displayType, text), c.named);
        EXPECT_EQ(text, c.text);
    }
    // This process has no display type: the name is kept.
    RearSteeringModeName.set("kept");
    show("6159");
    EXPECT_EQ(RearSteeringModeName.value(), "kept");
    RearSteeringModeName.set(std::string());
}

TEST_F(SafetyScreens, TheDiagonalDrivingDialogEnablesTheModeAndClosesItself) {
    // The show has to overwrite this old name with the current one.
    DiagonalModeDialogName.set("stale");
    show("6160");
    EXPECT_EQ(DiagonalModeDialogName.value(), GetDiagonalDriveModeName());
    modelEvents();
    // One event does two things: it sends the mode request and raises 27837, the closing event.
    // When 27837 itself arrives, it is passed on unchanged.
    event("6160", 27836);
    EXPECT_EQ(take(), Texts{"set 60 {6871=1}"});
    EXPECT_EQ(modelEvents(), Texts{"27837"});
    event("6160", 27837);
    EXPECT_EQ(modelEvents(), Texts{"27837"});
}

TEST_F(SafetyScreens, TheAirbagChangeGoesOutOnlyWhileTheVehicleStands) {
    show("6167");
    EXPECT_EQ(modelEvents(), Texts{});
    event("6167", 27858);
    EXPECT_EQ(take(), Texts{"set 7 {7078=1}"});
    EXPECT_EQ(modelEvents(), Texts{"27859"});
    // Lets the rest of the request go out and discards it, so the empty result expected below
    // depends on the movement state alone.
    tick(13);
    take();

    // Moving: the notification closes, and a change that still arrives is
    // not sent.
    Set(VMMP_VehMtnMvmtStatAuth, 2);
    // The signal's change alone raises the closing event; no event was sent to the screen.
    EXPECT_EQ(modelEvents(), Texts{"27859"});
    event("6167", 27858);
    EXPECT_EQ(take(), Texts{});
    EXPECT_EQ(modelEvents(), Texts{"27859"});
    hide("6167");

    // Shown while moving: closed at once.
    show("6167");
    EXPECT_EQ(modelEvents(), Texts{"27859"});
}

TEST_F(SafetyScreens, TheAirbagNotificationStepsBetweenItsTwoButtons) {
    DIALOG_MFC_KEYPRESS.set(true);
    show("6167");
    EXPECT_EQ(drawn(), Texts{"setFocus(6167, 1, 1)"});
    // 21224 steps forward and 21225 back, and the ends do not wrap. From button 1, 21225 does
    // nothing, 21224 goes to 2, the second 21224 stays there, 21225 returns to 1 and the last one
    // stays. Five events therefore draw only twice.
    for (int id : {21225, 21224, 21224, 21225, 21225}) event("6167", id);
    EXPECT_EQ(drawn(), (Texts{"setFocus(6167, 1, 2)", "setFocus(6167, 1, 1)"}));
    // Leaves the focus on button 2, so the index of 1 read after hiding shows that it was reset.
    event("6167", 21224);
    hide("6167");
    EXPECT_EQ(pabNotification.focusIndex(), 1u);
    modelEvents();
    show("6167");
    // 21221 is turned into the closing event 27859, while 21218 reaches the statecharts under its
    // own id.
    event("6167", 21221);
    event("6167", 21218);
    EXPECT_EQ(modelEvents(), (Texts{"27859", "21218"}));
}

// Opened without the knob's frame, the knob's first turn shows the frame on
// Change; the next turn steps it to Cancel.
TEST_F(SafetyScreens, TheAirbagNotificationsFirstTurnShowsTheFrameOnChange) {
    DIALOG_MFC_KEYPRESS.set(false);
    show("6167");
    drawn();
    DIALOG_MFC_KEYPRESS.set(true);
    event("6167", 21224);
    // The flag's change and the first turn together draw the frame just once, on button 1; the
    // turn does not step past it.
    EXPECT_EQ(drawn(), Texts{"setFocus(6167, 1, 1)"});
    event("6167", 21224);
    EXPECT_EQ(drawn(), Texts{"setFocus(6167, 1, 2)"});
    hide("6167");
    DIALOG_MFC_KEYPRESS.set(false);
}

// The text is the level minus 4 with a sign: level 7 reads "+3", 4 reads "0" and 1 reads "-3".
TEST_F(SafetyScreens, NightVisionShowsTheLevelAsAStepAndAsksOneStepAtATime) {
    Set(NightVisionBrightnessLevel, 4);
    NightVisionBrightnessText.set(std::string());
    // Status 0 carries no level, so the 4 set above stays. The emptied text must still become "0"
    // when the screen is shown.
    Set(NtVsnVidBrghtnsSts, 0);
    Set(NtVsnVidCntrstSts, 7);
    show("6170");
    EXPECT_EQ(static_cast<int>(NightVisionBrightnessLevel.value()), 4);
    EXPECT_EQ(NightVisionBrightnessText.value(), "0");
    EXPECT_EQ(NightVisionContrastText.value(), "+3");

    struct Step {
        int status;
        int level;
        const char* text;
    };
    // The order matters: status 0 keeps the level 1 of the step before it, while 9, outside 1 to
    // 7, falls back to 4 and "0".
    for (const Step& s : {Step{1, 1, "-3"}, Step{0, 1, "-3"}, Step{9, 4, "0"}, Step{6, 6, "+2"}}) {
        SCOPED_TRACE(s.status);
        Set(NtVsnVidBrghtnsSts, s.status);
        EXPECT_EQ(static_cast<int>(NightVisionBrightnessLevel.value()), s.level);
        EXPECT_EQ(NightVisionBrightnessText.value(), s.text);
    }

    // Contrast at the top: no increment; brightness asked twice before the
    // vehicle answers (a new signal's request sends the earlier one's "no
    // action" first).
    for (int id : {27898, 27899, 27740, 27740, 27741}) event("6170", id);
    tick(12);
    EXPECT_EQ(take(), (Texts{"2787=2", "2787=0", "2785=1", "2785=1", "2785=2", "2785=0"}));
    // At level 1 the decrement 27741 has nowhere to go and sends nothing.
    Set(NtVsnVidBrghtnsSts, 1);
    event("6170", 27741);
    EXPECT_EQ(take(), Texts{});
    // Other ids go to the numeric event hook.
    std::vector<int> hooked;
    plix::SetScreenEventHook([&hooked](const int& id) { hooked.push_back(id); });
    event("6170", 27000);
    // The hook holds a reference to the local vector, so it must be removed before the test
    // returns.
    plix::SetScreenEventHook(nullptr);
    EXPECT_EQ(hooked, std::vector<int>{27000});
    hide("6170");
    Set(NtVsnVidCntrstSts, 4);
}

// --- The telltales, with their calibration ----------------------------------

class Telltales : public talvo::test::CalibrationFolderTest {
protected:
    void TearDown() override {
        // Some tests end with the screen still shown. It is hidden while it exists, then destroyed
        // before the signals return to 0, so those sets cannot reach it.
        if (mScreen != nullptr && mScreen->shown) plix::BindableScreenLogic::onScreenHidden("6132");
        mScreen.reset();
        Set(FrtPsngrAirbagEnblVisIndCmd, 0);
        Set(FrtPsngrAirbagDsblVisIndCmd, 0);
        Set(FrntPsStbltRmIndReq, 0);
        CalibrationFolderTest::TearDown();
    }

    // The cache is cleared after the write so that the next lookup reads the new file. The
    // returned reference lasts until the next make() or TearDown.
    ics_aos_calibration_with_telltale& make(const char* overrides) {
        write("vehicle.override", overrides);
        table().clearCache();
        mScreen = std::make_unique<ics_aos_calibration_with_telltale>();
        return *mScreen;
    }

    // One snapshot of three lamps, each with its shown flag and flash number. Comparing whole
    // snapshots also catches a lamp that should not have changed.
    struct Lamps {
        bool onShown;
        int onFlash;
        bool offShown;
        int offFlash;
        bool beltShown;
        int beltFlash;
        bool operator==(const Lamps& o) const {
            return onShown == o.onShown && onFlash == o.onFlash && offShown == o.offShown && offFlash == o.offFlash &&
                   beltShown == o.beltShown && beltFlash == o.beltFlash;
        }
    };
    static Lamps Standard() {
        return {AirbagOnIndicatorRequested.value(), AirbagOnIndicatorHalfPeriod.value(),
                AirbagOffIndicatorRequested.value(), AirbagOffIndicatorHalfPeriod.value(),
                SeatBeltReminderRequested.value(), SeatBeltReminderHalfPeriod.value()};
    }
    // Reads the separate set of values used by the regional layout, in the field order of Lamps,
    // which the braces rely on.
    static Lamps Regional() {
        return {AirbagOnCalIndicatorRequested.value(), AirbagOnCalIndicatorHalfPeriod.value(),
                AirbagOffCalIndicatorRequested.value(), AirbagOffCalIndicatorHalfPeriod.value(),
                SeatBeltReminderCalRequested.value(), SeatBeltReminderCalHalfPeriod.value()};
    }
    static constexpr Lamps kAllOff = {false, 0, false, 0, false, 0};

    std::unique_ptr<ics_aos_calibration_with_telltale> mScreen;
};

TEST_F(Telltales, WithoutTheCalibrationNoLampIsShown) {
    for (const char* overrides : {"", "KeOCD_int_PASSENGER_AIRBAG_OFF_223_INDICATOR_24x_ENABLED:2\n"}) {
        SCOPED_TRACE(overrides);
        make(overrides);
        // With the calibration at 1, command 0 would show the off lamp and belt request 1 the
        // reminder, so a screen that ignored the calibration would fail here.
        Set(FrtPsngrAirbagDsblVisIndCmd, 0);
        Set(FrntPsStbltRmIndReq, 1);
        AirbagOffIndicatorRequested.set(true);
        plix::BindableScreenLogic::onScreenShown("6132");
        EXPECT_TRUE(Standard() == kAllOff);
        EXPECT_FALSE(PassengerAirbagLabelVisible.value());
        Set(FrntPsStbltRmIndReq, 3);
        EXPECT_TRUE(Standard() == kAllOff);
        plix::BindableScreenLogic::onScreenHidden("6132");
    }
}

TEST_F(Telltales, TheStandardLayoutFollowsTheCommandsTable) {
    make("KeOCD_int_PASSENGER_AIRBAG_OFF_223_INDICATOR_24x_ENABLED:1\n");
    plix::BindableScreenLogic::onScreenShown("6132");
    EXPECT_TRUE(PassengerAirbagLabelVisible.value());
    // Commands 0: the on lamp steady with number 0, the off lamp with the
    // calibration value, the belt reminder hidden.
    EXPECT_TRUE(Standard() == (Lamps{true, 0, true, 1, false, 0}));
    struct Case {
        int on, off, belt;
        Lamps lamps;
    };
    // Rows build on each other. For the airbag lamps 0 shows, 1 hides, 2 flashes with 25, and 3 or
    // 7 keeps the last state. The belt differs: 0 hides, 1 shows, 3 flashes and 2 keeps. So off
    // command 7 in the last row still gives {true, 25}.
    const Case cases[] = {
        {1, 1, 1, {false, 0, false, 0, true, 1}},
        {2, 2, 3, {true, 25, true, 25, true, 25}},
        {3, 3, 2, {true, 25, true, 25, true, 25}},  // unchanged
        {0, 7, 0, {true, 0, true, 25, false, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.on * 100 + c.off * 10 + c.belt);
        Set(FrtPsngrAirbagEnblVisIndCmd, c.on);
        Set(FrtPsngrAirbagDsblVisIndCmd, c.off);
        Set(FrntPsStbltRmIndReq, c.belt);
        EXPECT_TRUE(Standard() == c.lamps);
        EXPECT_TRUE(Regional() == kAllOff);
    }
}

TEST_F(Telltales, TheRegionalLayoutHidesTheLabelAndKeepsTheStandardValues) {
    Set(FrtPsngrAirbagEnblVisIndCmd, 1);
    make("KeOCD_int_PASSENGER_AIRBAG_OFF_223_INDICATOR_24x_ENABLED:1\nCOUNTRY_CODE:5\n");
    PassengerAirbagLabelVisible.set(true);
    plix::BindableScreenLogic::onScreenShown("6132");
    EXPECT_FALSE(PassengerAirbagLabelVisible.value());
    // The regional on lamp carries the calibration value when hidden too.
    EXPECT_TRUE(Regional() == (Lamps{false, 1, true, 1, false, 0}));
    EXPECT_TRUE(Standard() == kAllOff);
    // Command 0 shows the on lamp with number 1 here, where the standard layout gives it 0.
    Set(FrtPsngrAirbagEnblVisIndCmd, 0);
    EXPECT_TRUE(Regional() == (Lamps{true, 1, true, 1, false, 0}));

    // The region changes while shown: the regional values stay as they were.
    write("vehicle.override", "KeOCD_int_PASSENGER_AIRBAG_OFF_223_INDICATOR_24x_ENABLED:1\nREGIONS:3\n");
    table().clearCache();
    // The layout is looked up again when a command arrives, so this one goes to the standard
    // values. Only the on lamp changes there, because no other command has arrived since.
    Set(FrtPsngrAirbagEnblVisIndCmd, 2);
    EXPECT_TRUE(Standard() == (Lamps{true, 25, false, 0, false, 0}));
    EXPECT_TRUE(Regional() == (Lamps{true, 1, true, 1, false, 0}));
}

}  // namespace

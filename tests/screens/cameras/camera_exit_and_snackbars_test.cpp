// The camera exit button and full view (close on event 11 only, the exit
// button hidden in gear state 3) and the camera vehicle-off snack bars
// (requests before their closing event, the rotary keys each takes or drops,
// the dialog focus, and the camera focus given back on hide).

#include "screens/cameras/rear_view/camera_exit_fullview.h"
#include "screens/cameras/bars_and_notices/ppm_snackbars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera_fixture.h"
#include "hmi/controller/hmi_data.h"
#include "services/hmi_services.h"
#include "services/mfc_focus_state.h"

namespace {

using talvo::test::Set;
using talvo::test::Texts;
using Message = talvo::test::VpeServicePeer::Message;
using Messages = std::vector<Message>;

using talvo::test::Focus;

// Drives four small camera screens directly, without charts or renderer: the static show and hide
// calls reach a screen by its id, and onEvent is called on the object itself. What a screen does
// is then read from the recorders of the base fixture: vehicle requests, statechart events,
// camera-manager messages, focus calls and log lines. The focus inputs are process-wide, so they
// are reset on both sides of a test.
class CameraSmallScreens : public talvo::test::CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        startCameraManager();
        ResetFocusInputs();
    }
    void TearDown() override {
        // Hidden before the inputs are reset, so that the resets do not reach a screen a test left
        // shown.
        for (const char* id : {"8014", "8004", "6147", "6148"}) plix::BindableScreenLogic::onScreenHidden(id);
        ResetFocusInputs();
        CameraFixture::TearDown();
    }
    static void ResetFocusInputs() {
        MFC_ENABLED.set(false);
        MFC_KEYPRESS.set(false);
        DIALOG_MFC_KEYPRESS.set(false);
        Data_SAVE_CAMERA_SCREEN_ID.set("");
        Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.set("");
        Focus() = vz::csm::MfcFocusState{};
    }
    // Shows a screen and drops what the show itself caused, so later checks see only the effect of
    // the next event. Tests that check the show's own calls use onScreenShown instead.
    void show(const char* id) {
        plix::BindableScreenLogic::onScreenShown(id);
        forget();
        vpe->sent();
    }

    vz::csm::ics_exit_button exitButton;
    vz::csm::ics_camera_rvc_fullviewcamera fullView;
    vz::csm::ics_camera_ppm_vehicle_off_snackbar vehicleOff;
    vz::csm::ics_camera_ppm_confirm_off_snackbar confirmOff;
};

TEST_F(CameraSmallScreens, TheExitButtonHidesInReverseAndBothScreensOnlyClose) {
    // Two names for one item, so the checks below hold for both.
    EXPECT_EQ(&ExitButtonVisible, &CameraExitButtonVisible);
    Set(RES_VEHICLEGEAR_INFO, 3);
    show("8014");
    EXPECT_FALSE(ExitButtonVisible.value());
    // The repeated 2 covers an unchanged gear. The list ends on 0 to leave the button visible: the
    // later 3 would hide it if the screen were still bound.
    for (int gear : {2, 2, 3, 4, 0}) {
        Set(RES_VEHICLEGEAR_INFO, gear);
        EXPECT_EQ(ExitButtonVisible.value(), gear != 3) << gear;
    }
    plix::BindableScreenLogic::onScreenHidden("8014");
    Set(RES_VEHICLEGEAR_INFO, 3);
    EXPECT_TRUE(ExitButtonVisible.value()) << "hidden: no longer follows the gear";

    show("8004");
    EXPECT_EQ(logged("[ics_camera_rvc_fullviewcamera] onScreenHide"), 0);
    // The exit button is already hidden here; onEvent is called directly and does not depend on
    // the show.
    for (plix::ScreenBase* screen : std::vector<plix::ScreenBase*>{&exitButton, &fullView}) {
        SCOPED_TRACE(screen->screenId);
        for (int event : {21223, 21218, 24, 5}) screen->onEvent("", event);
        EXPECT_EQ(events(), Texts{}) << "nothing reaches the statecharts";
        // Reading also empties the record: the second screen starts with nothing although the
        // first one sent {12, 0}.
        EXPECT_EQ(vpe->sent(), Messages{});
        screen->onEvent("", 11);
        EXPECT_EQ(vpe->sent(), (Messages{{12, 0}}));
    }
    plix::BindableScreenLogic::onScreenHidden("8004");
    EXPECT_EQ(logged("[ics_camera_rvc_fullviewcamera] onScreenShow"), 0) << "forgotten at show";
    EXPECT_EQ(logged("[ics_camera_rvc_fullviewcamera] onScreenHide"), 1);
}

TEST_F(CameraSmallScreens, TheSnackbarsSendTheirRequestThenCloseAndDropTheirRotaryKeys) {
    struct Case {
        plix::ScreenBase* screen;
        int event;
        Texts vehicle;
        Texts statecharts;
        Texts focus;
    };
    // The two bars mirror each other: 21318 on the offer requests 5138=1 and 21319 on the
    // confirmation requests 5138=2, both reporting 21317. The other one of the pair passes through
    // under its own number.
    const Case cases[] = {
        {&vehicleOff, 21318, {"set 7 {5138=1}"}, {"21317"}, {}},
        {&vehicleOff, 21319, {}, {"21319"}, {}},
        {&vehicleOff, 21223, {}, {"21223"}, {}},
        {&vehicleOff, 21218, {}, {}, {}},
        {&vehicleOff, 21220, {}, {}, {}},
        {&vehicleOff, 21225, {}, {}, {}},
        {&vehicleOff, 7, {}, {"7"}, {}},
        {&confirmOff, 21319, {"set 7 {5138=2}"}, {"21317"}, {}},
        {&confirmOff, 21318, {}, {"21318"}, {}},
        {&confirmOff, 21218, {}, {}, {"6148, 1, 1"}},
        {&confirmOff, 21220, {}, {}, {"6148, 1, 1"}},
        {&confirmOff, 21219, {}, {}, {}},
        {&confirmOff, 21222, {}, {}, {}},
        {&confirmOff, 21223, {}, {"21223"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen->screenId + " " + std::to_string(c.event));
        show(c.screen->screenId.c_str());
        c.screen->onEvent("", c.event);
        EXPECT_EQ(take(), c.vehicle);
        EXPECT_EQ(events(), c.statecharts);
        EXPECT_EQ(rhmi.callsTo("setFocus"), c.focus);
        plix::BindableScreenLogic::onScreenHidden(c.screen->screenId);
        // Anything sent during these ticks is discarded by the next show().
        tick(13);
    }
    show("6148");
    confirmOff.onEvent("", 21222);
    // Dropped keys are still logged; the gap before the comma is the empty first argument.
    EXPECT_EQ(logged("[ics_camera_ppm_confirm_off_snackbar] onEvent::event_id = , 21222"), 1);
}

TEST_F(CameraSmallScreens, TheSnackbarsFollowTheDialogFocusAndGiveTheCameraFocusBack) {
    MFC_ENABLED.set(true);
    MFC_KEYPRESS.set(true);
    Data_SAVE_CAMERA_SCREEN_ID.set("8001");

    // The offer: no highlight at once; only the first rotary report after the show focuses.
    plix::BindableScreenLogic::onScreenShown("6147");
    EXPECT_EQ(rhmi.callsTo("setFocus"), Texts{"6147, 0, 0"});
    rhmi.clearCalls();
    DIALOG_MFC_KEYPRESS.set(true);
    DIALOG_MFC_KEYPRESS.set(false);
    DIALOG_MFC_KEYPRESS.set(true);
    // Three reports give two calls: the first true highlights, false clears, and the second true
    // adds nothing.
    EXPECT_EQ(rhmi.callsTo("setFocus"), (Texts{"6147, 1, 1", "6147, 0, 0"}));
    rhmi.clearCalls();
    plix::BindableScreenLogic::onScreenHidden("6147");
    EXPECT_EQ(rhmi.callsTo("setFocus"), Texts{"8001, 1, 1"}) << "back to the camera screen";

    // The confirmation follows every report of the dialog's rotary mode.
    rhmi.clearCalls();
    // Left true by the offer's part; false makes the confirmation start without a highlight.
    DIALOG_MFC_KEYPRESS.set(false);
    plix::BindableScreenLogic::onScreenShown("6148");
    EXPECT_EQ(rhmi.callsTo("setFocus"), Texts{"6148, 0, 0"});
    DIALOG_MFC_KEYPRESS.set(true);
    DIALOG_MFC_KEYPRESS.set(true);
    // The calls add up from the show on, and the repeated true counts again because setting an
    // unchanged value still notifies the screen.
    EXPECT_EQ(rhmi.callsTo("setFocus"), (Texts{"6148, 0, 0", "6148, 1, 1", "6148, 1, 1"}));
    MFC_ENABLED.set(false);
    DIALOG_MFC_KEYPRESS.set(false);
    EXPECT_EQ(rhmi.count("setFocus"), 3) << "no rotary controller: no highlight";
    MFC_ENABLED.set(true);

    // Hidden over the smart-controls bar that owned the focus.
    Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.set("8020");
    // With owner 1 the focus goes to the saved bar page "8020", although "8001" is still saved as
    // the camera screen.
    Focus().focusOwner = 1;
    rhmi.clearCalls();
    plix::BindableScreenLogic::onScreenHidden("6148");
    EXPECT_EQ(rhmi.callsTo("setFocus"), Texts{"8020, 1, 1"});
    // A confirmation still bound would add a "6148" call here.
    DIALOG_MFC_KEYPRESS.set(false);
    EXPECT_EQ(rhmi.callsTo("setFocus"), Texts{"8020, 1, 1"}) << "nothing bound after hide";
}

}  // namespace

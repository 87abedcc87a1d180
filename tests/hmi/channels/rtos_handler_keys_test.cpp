/*
 * Tests how RtosHandler turns hard keys, rotary turns and touch requests into screen inputs,
 * app-channel events, vehicle events and changes of the current application. Keys enter through
 * the fake dispatcher on a thread of their own and reach the registered handler; what they cause
 * is recorded by the fake screen API, the app-channel peer and the fixture's service callbacks.
 * The handler's decision depends on shared bindables and the current application, so a test sets
 * these first, drains the main loop, clears the recorders and only then sends keys. Teardown
 * returns the shared state and unhooks everything that points into the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/store/shared_bindables.h"
#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "hmi/controller/zerm_services.h"
#include "plix/binding/app_context.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/vehicle_gear_pool.h"
#include "support/app_channel_recorder.h"
#include "support/calibration_setup.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "vehicle/link/app_channel_adapter.h"

namespace {

using talvo::test::AppChannelRecorder;
using talvo::test::DrainMainLoop;
using vz::csm::RtosHandler;
using vz::kd::KeyEvent;
using Texts = std::vector<std::string>;

// Action 1 is a press and 0 a release. A rotary event has key code 10, action -1 and its steps in
// the third field, with a left turn given as a byte: 253 stands for 253 - 256 = -3.
KeyEvent Press(int code) { return KeyEvent{code, 1, 0, 0, 0}; }
KeyEvent Release(int code) { return KeyEvent{code, 0, 0, 0, 0}; }
KeyEvent Rotary(int value) { return KeyEvent{10, -1, value, 0, 1}; }

// Codes 82 and 26 are separate keys: 82 leaves the camera or park assist as Home does, while 26
// returns 0 and changes nothing in the table below.
constexpr int kHome = 3, kBack = 4, kEnter = 23, kPower = 82, kUp = 280, kAudio = 188, kPowerKey = 26;

// What holds while the keys arrive.
enum Condition : unsigned {
    kReverse = 1u << 0,        // gear state 3
    kOverlay = 1u << 1,        // a pop-up is shown
    kPopup6090 = 1u << 2,      // the pop-up that takes Home and Back
    kVirtualSwitch = 1u << 3,  // system state 18
    kApaWarning = 1u << 4,     // park-assist indication 30
    kCameraView = 1u << 5,     // a camera support view is up (rear camera type 1)
    kRotaryControl = 1u << 6,  // the display has rotary control (display types 9 and 12)
};

std::uint8_t ReceiveAndroid(const std::uint8_t* data, std::uint16_t length) {
    return RtosHandler::handleAndroidMessage(data, length);
}

class KeyHandlerTest : public talvo::test::CalibrationFolderTest {
protected:
    void SetUp() override {
        CalibrationFolderTest::SetUp();
        SetRhmiApi(&fake, false);
        vz::csm::ResetServices();
        vz::csm::ZermServices& services = vz::csm::Services();
        // These callbacks capture the fixture, so teardown has to reset the services before the
        // fixture goes away.
        services.sendVpeEvent = [this](int id, int value) { vpe.emplace_back(id, value); };
        services.sendApaDeactivateButton = [this](int value) { apaDeactivations.push_back(value); };
        services.rearViewCameraType = [this] { return rearCameraType; };
        vz::csm::AppChannelAdapter::getInstance().init(&ReceiveAndroid);
        RtosHandler::watchPopupScreen();
        // The fake key dispatcher: its keys and touch requests reach the handler.
        vz::kd::KeysDispatcherClient client;
        // The client is a local that is gone after setup, yet keys still arrive in the tests: the
        // registration does not hang on this object. Teardown clears it through another client.
        client.registerCallback({}, &RtosHandler::handleHardKeys, true);
        client.registerTouchControlCallback(&RtosHandler::disableTouch);
        DATA_MFC_KEY_ENABLE.set(true);
        MFC_ENABLED.set(false);
        apply(0);
        DrainMainLoop();
        // Setting the start state can itself cause events and screen calls, so the recorders are
        // cleared after the main loop has run dry.
        peer.clear();
        fake.clearCalls();
    }
    void TearDown() override {
        vz::kd::KeysDispatcherClient client;
        // Null callbacks take the handler off the dispatcher before the state below is put back.
        client.registerCallback({}, nullptr, true);
        client.registerTouchControlCallback(nullptr);
        // The bindables and the current application outlive the fixture, so they return to their
        // neutral values for the next test.
        apply(0);
        DATA_MFC_KEY_ENABLE.set(false);
        AppContext::instance().setCurrentApp(kAppHome);
        vz::csm::AppChannelAdapter::getInstance().unInit();
        DrainMainLoop();
        vz::csm::ResetServices();
        // The fake is a member of the fixture, so the screen API must stop pointing to it before
        // it is destroyed.
        SetRhmiApi(nullptr, false);
        CalibrationFolderTest::TearDown();
    }

    // Sets every condition in one go: a bit that is not given goes back to its neutral value, so
    // nothing carries over from the row before. For example kOverlay | kPopup6090 = 2 | 4 = 6
    // shows a pop-up named 6090, with gear state 0 and system state 5.
    void apply(unsigned conditions) {
        RES_VEHICLEGEAR_INFO.set(static_cast<vpe_hmi_contract::VehicleGearState>(conditions & kReverse ? 3 : 0));
        Data_IS_OVERLAY.set((conditions & kOverlay) != 0);
        Data_CURRENT_POPUP_SCREEN.set(conditions & kPopup6090 ? "6090" : "");
        SusdSystemState.set(static_cast<susd_system_state_t>(conditions & kVirtualSwitch ? 18 : 5));
        APAWI_WrnIndReq.set(static_cast<vz::inc::vdata::APAWI_WrnIndReq>(conditions & kApaWarning ? 30 : 0));
        CameraViewActive.set((conditions & kCameraView) != 0);
        MFC_ENABLED.set((conditions & kRotaryControl) != 0);
        rearCameraType = conditions & kCameraView ? 1 : 0;
        // This flag is a result of the Back key and not a condition, so it is cleared to let a
        // test see whether the key set it.
        Data_VIRTUALCONTROLS_FACEPLATE_BACK.set(false);
    }

    // The keys arrive on the key dispatcher's thread, one after the other.
    std::vector<int> deliver(const std::vector<KeyEvent>& keys) {
        std::vector<int> results;
        std::thread dispatcher([&] {
            for (const KeyEvent& key : keys) results.push_back(vz::kd::DeliverKeyEvent(key));
        });
        // The results are written on the dispatcher's thread without a lock, so they may be read
        // only after the join.
        dispatcher.join();
        return results;
    }

    // Returns the inputs given to the screens. It drains the main loop first, which also settles
    // other work the keys have posted, so the table test calls it before it looks at events,
    // application and flags.
    Texts inputs() {
        DrainMainLoop();
        return fake.callsTo("handleUserInput");
    }

    talvo::test::FakeRhmi fake;
    AppChannelRecorder peer;
    // Vehicle events as pairs of id and value, in the order sent.
    std::vector<std::pair<int, int>> vpe;
    std::vector<int> apaDeactivations;
    int rearCameraType = 0;
};

// Runs each row from a clean state and compares every effect of its keys, including those that
// must not happen. Rows with a press and a release also show that the action is taken once for the
// pair.
TEST_F(KeyHandlerTest, KeysActByApplicationGearAndPopup) {
    using VpeCalls = std::vector<std::pair<int, int>>;
    // Closing the camera view is a single vehicle event with id 0 and value 1.
    const VpeCalls none, closeView{{0, 1}};
    struct Case {
        const char* name;
        std::int32_t app;
        unsigned conditions;
        std::vector<KeyEvent> keys;
        // One entry for each key in the row, in the order sent.
        std::vector<int> results;
        Texts inputs;
        // App-channel events in exact order. Over a dialog the order differs by key: Home sends
        // 27775 after the four events that close the controls, Audio sends it before them.
        Texts events;
        VpeCalls vpe;
        std::int32_t appAfter;
        int apaDeactivations;
        // True in a single row: Back released in the virtual controls with no pop-up up and the
        // car not in reverse.
        bool faceplateBack;
    };
    // Home, Back and Power act on release, and their press alone changes nothing; Audio acts on
    // the press as well as on a lone release. On the camera with gear state 0, releasing Home
    // returns -1, sends the event {0, 1} and ends at kAppHome, while in reverse the camera stays
    // and nothing is sent. In park assist the key asks for deactivation and the application does
    // not change yet, and with indication 30 not even that is sent.
    const Case cases[] = {
        {"up: on release", kAppHome, kRotaryControl, {Press(kUp), Release(kUp)}, {-1, -1}, {"123"}, {}, none, kAppHome,
         0, false},
        {"enter: press then release", kAppHome, kRotaryControl, {Press(kEnter), Release(kEnter)}, {-1, -1}, {"137"},
         {}, none, kAppHome, 0, false},
        {"up without rotary control", kAppHome, 0, {Press(kUp), Release(kUp)}, {-1, -1}, {}, {}, none, kAppHome, 0,
         false},
        {"enter without rotary control", kAppVirtualControls, 0, {Press(kEnter), Release(kEnter)}, {-1, -1}, {}, {},
         none, kAppVirtualControls, 0, false},
        {"enter: release alone", kAppHome, 0, {Release(kEnter)}, {0}, {}, {}, none, kAppHome, 0, false},
        {"power key", kAppVirtualControls, 0, {Press(kPowerKey), Release(kPowerKey)}, {0, 0}, {}, {}, none,
         kAppVirtualControls, 0, false},
        {"back in the virtual controls over a pop-up", kAppVirtualControls, kOverlay, {Press(kBack), Release(kBack)},
         {-1, -1}, {}, {"27746", "27775"}, none, kAppVirtualControls, 0, false},
        {"back in the virtual controls over the smart-controls pop-up: it closes the pop-up alone",
         kAppVirtualControls, kOverlay | kPopup6090, {Press(kBack), Release(kBack)}, {-1, -1}, {}, {"21283"}, none,
         kAppVirtualControls, 0, false},
        {"back in the virtual controls", kAppVirtualControls, kCameraView, {Release(kBack)}, {0}, {}, {"27746"},
         closeView, kAppVirtualControls, 0, true},
        {"back in the virtual controls in reverse", kAppVirtualControls, kReverse, {Release(kBack)}, {-1}, {}, {},
         none, kAppVirtualControls, 0, false},
        {"back on the camera", kAppCamera, 0, {Press(kBack), Release(kBack)}, {-1, -1}, {}, {}, closeView, kAppHome, 0,
         false},
        {"back in park assist", kAppParkAssist, kCameraView, {Release(kBack)}, {-1}, {}, {}, closeView, kAppParkAssist,
         1, false},
        {"back at home with the pop-up", kAppHome, kPopup6090, {Press(kBack), Release(kBack)}, {-1, -1}, {"151"}, {},
         none, kAppHome, 0, false},
        {"back at home", kAppHome, kOverlay, {Release(kBack)}, {0}, {}, {}, none, kAppHome, 0, false},
        {"home pressed on the camera", kAppCamera, 0, {Press(kHome)}, {-1}, {}, {}, none, kAppCamera, 0, false},
        {"power pressed on the camera", kAppCamera, 0, {Press(kPower)}, {0}, {}, {}, none, kAppCamera, 0, false},
        {"home released on the camera", kAppCamera, 0, {Release(kHome)}, {-1}, {}, {}, closeView, kAppHome, 0, false},
        {"power released on the camera", kAppCamera, 0, {Release(kPower)}, {0}, {}, {}, closeView, kAppHome, 0, false},
        {"power released on the camera in reverse", kAppCamera, kReverse, {Release(kPower)}, {-1}, {}, {}, none,
         kAppCamera, 0, false},
        {"home released in park assist", kAppParkAssist, 0, {Release(kHome)}, {-1}, {}, {}, none, kAppParkAssist, 1,
         false},
        {"power released in park assist", kAppParkAssist, 0, {Release(kPower)}, {0}, {}, {}, none, kAppParkAssist, 1,
         false},
        {"power released in park assist during a manoeuvre", kAppParkAssist, kApaWarning, {Release(kPower)}, {-1}, {},
         {}, none, kAppParkAssist, 0, false},
        {"home in the virtual controls", kAppVirtualControls, 0, {Press(kHome), Release(kHome)}, {0, 0}, {},
         {"21290", "21283", "21348", "21205"}, none, kAppHome, 0, false},
        {"home in the virtual controls over a dialog: it goes with them", kAppVirtualControls, kOverlay,
         {Press(kHome), Release(kHome)}, {0, 0}, {}, {"21290", "21283", "21348", "21205", "27775"}, none, kAppHome, 0,
         false},
        {"home in the virtual controls on the virtual switch display", kAppVirtualControls, kVirtualSwitch,
         {Release(kHome)}, {-1}, {}, {}, none, kAppVirtualControls, 0, false},
        {"home at home with the pop-up", kAppHome, kPopup6090, {Press(kHome), Release(kHome)}, {0, 0}, {"144"}, {},
         none, kAppHome, 0, false},
        {"home at home", kAppHome, 0, {Release(kHome)}, {0}, {}, {}, none, kAppHome, 0, false},
        {"audio pressed on the camera", kAppCamera, 0, {Press(kAudio)}, {0}, {}, {}, closeView, kAppHome, 0, false},
        {"audio released on the camera", kAppCamera, 0, {Release(kAudio)}, {0}, {}, {}, closeView, kAppHome, 0, false},
        {"audio on the camera in reverse", kAppCamera, kReverse, {Release(kAudio)}, {-1}, {}, {}, none, kAppCamera, 0,
         false},
        {"audio in the virtual controls", kAppVirtualControls, 0, {Press(kAudio), Release(kAudio)}, {0, 0}, {},
         {"21290", "21283", "21348", "21205"}, none, kAppHome, 0, false},
        {"audio in the virtual controls over a dialog", kAppVirtualControls, kOverlay, {Release(kAudio)}, {0}, {},
         {"27775", "21290", "21283", "21348", "21205"}, none, kAppHome, 0, false},
        {"audio in park assist", kAppParkAssist, 0, {Press(kAudio)}, {0}, {}, {}, none, kAppParkAssist, 1, false},
        {"audio at home with the pop-up", kAppHome, kPopup6090, {Release(kAudio)}, {0}, {"144"}, {}, none, kAppHome, 0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Application and conditions come first, then the drain, then the clearing. In another
        // order, effects of setting up the row would be counted as effects of its keys.
        AppContext::instance().setCurrentApp(c.app);
        apply(c.conditions);
        DrainMainLoop();
        peer.clear();
        fake.clearCalls();
        vpe.clear();
        apaDeactivations.clear();

        EXPECT_EQ(deliver(c.keys), c.results);
        EXPECT_EQ(inputs(), c.inputs);
        EXPECT_EQ(peer.events(), c.events);
        EXPECT_EQ(vpe, c.vpe);
        EXPECT_EQ(AppContext::instance().getCurrentApp(), c.appAfter);
        EXPECT_EQ(static_cast<int>(apaDeactivations.size()), c.apaDeactivations);
        EXPECT_EQ(Data_VIRTUALCONTROLS_FACEPLATE_BACK.value(), c.faceplateBack);
    }
}

// Back over a snack bar of the controls (a notice, the one-pedal snack bar,
// the lane change alert's question) closes it as its X does and leaves the
// page under it; the question to switch the headlights off goes by its
// Cancel, which its own logic takes (no chart event from the key); over the
// head-light menu, a notice of the system (the thermal warning) or an
// outlets' notice, which their own controls close, it goes back in the
// controls and discards what is up.
TEST_F(KeyHandlerTest, BackOnASnackBarClosesItAndLeavesThePageUnderIt) {
    struct Case {
        // The handler's choice depends on this id: four of the rows close the pop-up with 27775
        // alone, 6039 gives no event, and the rest send 27746 first.
        int popup;
        Texts events;
    };
    for (const Case& c : {Case{6036, {"27775"}}, Case{6152, {"27775"}}, Case{6089, {"27775"}}, Case{7073, {"27775"}},
                          Case{6039, {}}, Case{6226, {"27746", "27775"}},
                          Case{6065, {"27746", "27775"}}, Case{6126, {"27746", "27775"}}}) {
        SCOPED_TRACE(c.popup);
        AppContext::instance().setCurrentApp(kAppVirtualControls);
        // The pop-up is shown through Zerm, so its id is known there, instead of by the bare
        // overlay flag that apply() sets.
        vz::csm::Zerm::instance().showPopup(c.popup, 0);
        DrainMainLoop();
        peer.clear();
        EXPECT_EQ(deliver({Press(kBack), Release(kBack)}), (std::vector<int>{-1, -1}));
        EXPECT_EQ(peer.events(), c.events);
        // A flag set by a posted job would arrive now, so the check below covers that too. On the
        // bare page Back does set the flag, as the table test shows.
        DrainMainLoop();
        EXPECT_FALSE(Data_VIRTUALCONTROLS_FACEPLATE_BACK.value());
        // Whatever Back did with this pop-up, the next row starts with none shown.
        vz::csm::Zerm::instance().hidePopup(c.popup, 0);
        DrainMainLoop();
    }
    // Gone, the snack bar leaves Back to the page.
    peer.clear();
    // With nothing on top, the release returns 0 instead of -1 and sends the page's own 27746.
    EXPECT_EQ(deliver({Release(kBack)}), std::vector<int>{0});
    EXPECT_EQ(peer.events(), Texts{"27746"});
}

// Back in reverse keeps the camera, and park assist while the module moves
// the car: the view stays, as it should, and nothing reports a failure.
TEST_F(KeyHandlerTest, BackThatLeavesAViewInPlaceReportsNoFailure) {
    // The capture covers the whole test, so the last check speaks for both views and for both the
    // kept and the left ones.
    talvo::test::LogCapture log;
    AppContext::instance().setCurrentApp(kAppCamera);
    apply(kReverse);
    EXPECT_EQ(deliver({Release(kBack)}), std::vector<int>{-1});
    EXPECT_EQ(AppContext::instance().getCurrentApp(), kAppCamera) << "the rear view stays";
    apply(0);
    deliver({Release(kBack)});
    // Read without a drain, so the switch has to be done by the time the key call returns.
    EXPECT_NE(AppContext::instance().getCurrentApp(), kAppCamera) << "parked, Back leaves the camera";

    AppContext::instance().setCurrentApp(kAppParkAssist);
    apply(kApaWarning);
    deliver({Release(kBack)});
    EXPECT_TRUE(apaDeactivations.empty()) << "the manoeuvre goes on";
    apply(0);
    deliver({Release(kBack)});
    // One request with value 1, from the second release alone; the first came while indication 30
    // was set and sent none.
    EXPECT_EQ(apaDeactivations, std::vector<int>{1});
    EXPECT_EQ(log.countContaining("failed"), 0);
}

TEST_F(KeyHandlerTest, RotaryTurnsStepTheFocusAndHandItToTheScreen) {
    MFC_ENABLED.set(true);
    MFC_KEYPRESS.set(false);
    DIALOG_MFC_KEYPRESS.set(false);
    Data_CURRENT_NOTIFICATION_SCREEN.set("7061");
    std::vector<int> steps;
    // Records every change of the step count that the binding reports, in order.
    auto handle = MFC_ROTARY_STEPS.bind([&] { steps.push_back(MFC_ROTARY_STEPS.value()); });

    EXPECT_EQ(RtosHandler::keyEventText(Rotary(253)), "RotaryEvent: Keycode=10,Steps=253");
    EXPECT_EQ(RtosHandler::keyEventText(Release(kBack)), "KeyEvent: Keycode=4,Action=0");
    EXPECT_EQ(deliver({Rotary(253)}), std::vector<int>{-1});
    // Three steps to the left become three separate inputs 95; a right turn gives 94 instead.
    // inputs() also drains the main loop, which the checks below rely on.
    EXPECT_EQ(inputs(), (Texts{"95", "95", "95"}));
    // The count is published and then goes back to 0, so the recorder sees both values.
    EXPECT_EQ(steps, (std::vector<int>{-3, 0}));
    EXPECT_EQ(fake.callsTo("setFocus"), Texts{"7061, 1, 1"}) << "the notification's control framed";
    // The notification's name is taken once its control has the focus, so later keys do not frame
    // it again.
    EXPECT_EQ(Data_CURRENT_NOTIFICATION_SCREEN.value(), "");
    EXPECT_TRUE(MFC_KEYPRESS.value());

    fake.clearCalls();
    steps.clear();
    // The turn of 0 adds nothing: both inputs and both recorded steps come from Rotary(2).
    EXPECT_EQ(deliver({Rotary(2), Rotary(0)}), (std::vector<int>{-1, -1}));
    EXPECT_EQ(inputs(), (Texts{"94", "94"}));
    EXPECT_EQ(steps, (std::vector<int>{2, 0}));

    // Over a pop-up the focus goes to the dialog.
    Data_IS_OVERLAY.set(true);
    deliver({Release(kUp)});
    DrainMainLoop();
    EXPECT_TRUE(DIALOG_MFC_KEYPRESS.value());

    // A notification without a control of its own (no first position to
    // frame) leaves the knob on the page under it, also while it is up.
    for (const bool keyPressBefore : {false, true}) {
        SCOPED_TRACE(keyPressBefore ? "the knob in use" : "the knob's first key");
        MFC_KEYPRESS.set(keyPressBefore);
        DIALOG_MFC_KEYPRESS.set(false);
        Data_CURRENT_NOTIFICATION_SCREEN.set("6152");
        // -1 makes the fake answer as a screen that has no control at the first position.
        fake.setResult("setFocus", -1);
        fake.clearCalls();
        // Two keys, but a single setFocus call is expected: after the first refusal the second key
        // must not try the notification again. The overlay flag is still set from above, and even
        // so the dialog does not get the knob.
        deliver({Rotary(1), Release(kUp)});
        DrainMainLoop();
        EXPECT_EQ(fake.callsTo("setFocus"), Texts{"6152, 1, 1"});
        EXPECT_TRUE(MFC_KEYPRESS.value());
        EXPECT_FALSE(DIALOG_MFC_KEYPRESS.value()) << "the page keeps the knob";
        EXPECT_FALSE(OverlayHoldsKnob());
    }
    fake.setResult("setFocus", 0);
    // The loop leaves this plain global set, and it would otherwise change how later keys and
    // tests treat an overlay.
    OverlayLeavesKnob = false;

    // A display without rotary control takes none of the knob's keys: one
    // line each (Enter's press and its release alike), and nothing reaches
    // the screens.
    MFC_ENABLED.set(false);
    // Both flags start out false, so finding MFC_KEYPRESS still false afterwards shows that the
    // keys were refused before they could claim the focus.
    MFC_KEYPRESS.set(false);
    DIALOG_MFC_KEYPRESS.set(false);
    Data_IS_OVERLAY.set(false);
    DrainMainLoop();
    fake.clearCalls();
    steps.clear();
    {
        talvo::test::LogCapture log;
        EXPECT_EQ(deliver({Rotary(2), Release(kUp), Press(kEnter), Release(kEnter)}),
                  (std::vector<int>{-1, -1, -1, -1}));
        EXPECT_TRUE(inputs().empty());
        EXPECT_TRUE(steps.empty());
        EXPECT_FALSE(MFC_KEYPRESS.value());
        EXPECT_EQ(log.count("[dispatchMfcKey] No rotary control on this display: key 10 ignored"), 1u);
        EXPECT_EQ(log.count("[dispatchMfcKey] No rotary control on this display: key 280 ignored"), 1u);
        EXPECT_EQ(log.count("[dispatchMfcKey] No rotary control on this display: key 23 ignored"), 2u);
    }

    // With key handling off a key is dropped.
    MFC_ENABLED.set(true);
    DATA_MFC_KEY_ENABLE.set(false);
    fake.clearCalls();
    EXPECT_EQ(deliver({Rotary(1), Release(kUp)}), (std::vector<int>{0, 0}));
    EXPECT_TRUE(inputs().empty());

    // The bound function refers to the local list of steps, so it must be removed before the test
    // returns.
    MFC_ROTARY_STEPS.unbind(handle);
    MFC_ENABLED.set(false);
    // Teardown does not touch these two key-press flags, so the test clears them itself.
    MFC_KEYPRESS.set(false);
    DIALOG_MFC_KEYPRESS.set(false);
}

TEST_F(KeyHandlerTest, TouchRequestsRaiseTheTouchEvents) {
    std::vector<int> results;
    std::thread dispatcher([&] {
        results.push_back(vz::kd::DeliverTouchControl(false, 1));
        results.push_back(vz::kd::DeliverTouchControl(false, 2));
        results.push_back(vz::kd::DeliverTouchControl(true, 1));
    });
    dispatcher.join();
    // Of the three requests just (false, 1) returns 1 and raises 21422. Changing either argument,
    // as in (false, 2) or (true, 1), returns 0 and raises 21423.
    EXPECT_EQ(results, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(peer.events(), (Texts{"21422", "21423", "21423"}));
}

}  // namespace

// The park-assist response handler against recording peers: the statechart
// events and attribute, the vehicle's focus status, the Android side's close
// message and the shared park-assist items, for each path and status.

#include "screens/park_assist/apa_response_handler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/store/shared_bindables.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/app_context.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/vehicle_gear_pool.h"
#include "screens/data/data_items.h"
#include "screens/park_assist/hmi_apa_services.h"
#include "services/hmi_services.h"
#include "screens/virtual_controls/request_fixture.h"
#include "statechart/runtime/system_model.h"
#include "support/app_channel_recorder.h"
#include "support/calibration_setup.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/set_item.h"
#include "vehicle/link/app_channel_adapter.h"

namespace {

using talvo::test::Set;

using talvo::test::AppChannelRecorder;
using talvo::test::LogCapture;
using talvo::test::Texts;
using Messages = std::vector<AppChannelRecorder::Message>;

constexpr int kApaPath = 2;
constexpr int kRemotePath = 3;
const AppChannelRecorder::Message kCloseApa{2, 0, 1, 0};

class ApaResponse : public talvo::test::RequestFixture {
protected:
    void SetUp() override {
        talvo::test::PrepareCalibrationSettings();
        RequestFixture::SetUp();
        adapter.init(nullptr);
        ResetInputs();
        talvo::test::DrainMainLoop();
    }
    void TearDown() override {
        handler.reset();
        ResetInputs();
        adapter.unInit();
        talvo::test::DrainMainLoop();
        RequestFixture::TearDown();
    }
    static void ResetInputs() {
        for (auto* pool : {&APAVMR_NAvalIndOn, &APAVMR_SloDnIndOn, &VandrelActvnPndgIndOn}) pool->set(false);
        Set(APAWI_FcsReq, 0);
        Set(APAWI_WrnIndReq, 0);
        Set(VandrelFcsReq, 0);
        Set(VandrelWrnIndReq, 0);
        Set(RES_VEHICLEGEAR_INFO, 0);
        Set(RES_CAMERA_SUPPORT_VIEW, 5);
        CameraAvailableStatus.set(false);
        ApaIsInCamera.set(false);
        ApaManuearActive.set(false);
        ApaBackgroundMode.set(0);
        ApaScreenState.set(0);
        DATA_APA_AVAILABLE.set(false);
        ApaCompanionAppName.set("");
        CompanionAppName.set("");
        AppContext::instance().setCurrentApp(21205);
    }

    // A handler of that variant, built while the path asks for the display;
    // what its construction sent is forgotten.
    void start(int variant, int apaFocus, int remoteFocus) {
        handler.reset();
        Set(APAWI_FcsReq, apaFocus);
        Set(VandrelFcsReq, remoteFocus);
        handler = std::make_unique<vz::csm::ApaResponseHandler>(vz::csm::ApaConfig{variant, false});
        forget();
    }
    void forget() {
        talvo::test::DrainMainLoop();
        peer.clear();
        take();
    }
    // The Android side's close messages since the last look (the channel
    // may send its own greetings meanwhile).
    long CloseMessages() {
        talvo::test::DrainMainLoop();
        const Messages sent = peer.sent();
        return std::count(sent.begin(), sent.end(), kCloseApa);
    }
    // The statechart events since the last look.
    Texts events() {
        talvo::test::DrainMainLoop();
        Texts seen = peer.events();
        peer.clear();
        return seen;
    }

    AppChannelRecorder peer;
    vz::csm::AppChannelAdapter& adapter = vz::csm::AppChannelAdapter::getInstance();
    std::unique_ptr<vz::csm::ApaResponseHandler> handler;
};

// Each status on its path: the open step (event 21212 and the focus status
// 87 or 4336 := 1) unless it is a snack-bar status, then its own event.
TEST_F(ApaResponse, EachStatusOpensAndRaisesItsEvent) {
    struct Case {
        int status;
        int variant;
        int path;
        Texts events;
        Texts vehicle;
    };
    const Case cases[] = {
        {1, 2, kApaPath, {"21212", "14210"}, {"87=1"}},
        {2, 2, kApaPath, {"21212", "14208"}, {"87=1"}},
        {3, 2, kApaPath, {"21212", "14215"}, {"87=1"}},
        {4, 2, kApaPath, {"21212", "14213"}, {"87=1"}},
        {15, 2, kApaPath, {"21212", "14248"}, {"87=1"}},
        {6, 3, kRemotePath, {"21212", "14237"}, {"4336=1"}},
        {6, 2, kRemotePath, {"21212", "14209"}, {"4336=1"}},
        {7, 2, kApaPath, {"21212", "14250"}, {"87=1"}},
        {16, 3, kRemotePath, {"21212", "14239"}, {"4336=1"}},
        {16, 1, kRemotePath, {"21212", "14214"}, {"4336=1"}},
        {8, 2, kApaPath, {"21212", "14247"}, {"87=1"}},
        {18, 3, kRemotePath, {"21212", "14238"}, {"4336=1"}},
        {18, 2, kRemotePath, {"21212", "14211"}, {"4336=1"}},
        {9, 2, kApaPath, {"21212", "14249"}, {"87=1"}},
        {19, 3, kRemotePath, {"21212", "14240"}, {"4336=1"}},
        {19, 2, kRemotePath, {"21212", "14216"}, {"4336=1"}},
        {21, 2, kApaPath, {"14233"}, {}},
        {22, 2, kApaPath, {"14205"}, {}},
        {22, 2, kRemotePath, {"14235"}, {}},
        {23, 2, kApaPath, {"21212", "14251"}, {"87=1"}},
        {23, 2, kRemotePath, {"21212"}, {"4336=1"}},
        {24, 2, kApaPath, {"21212", "14252"}, {"87=1"}},
        {24, 3, kRemotePath, {"21212"}, {"4336=1"}},
        {26, 2, kApaPath, {"21212", "14202"}, {"87=1"}},
        {27, 2, kApaPath, {"21212", "14220"}, {"87=1"}},
        {38, 2, kApaPath, {"14205"}, {}},
        {47, 2, kApaPath, {"21212", "14221"}, {"87=1"}},
        {48, 2, kApaPath, {"21212", "14232"}, {"87=1"}},
        {49, 2, kApaPath, {"21212", "14204"}, {"87=1"}},
        {50, 2, kRemotePath, {"21212", "14219"}, {"4336=1"}},
        {52, 2, kRemotePath, {"21212", "14231"}, {"4336=1"}},
        {60, 2, kApaPath, {"21212", "14207"}, {"87=1"}},
        {61, 2, kApaPath, {"21212", "14212"}, {"87=1"}},
        {5, 2, kApaPath, {"21212", "14257"}, {"87=1"}},
        {67, 2, kRemotePath, {"21212", "14257"}, {"4336=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("status " + std::to_string(c.status) + " variant " + std::to_string(c.variant) + " path " +
                     std::to_string(c.path));
        start(c.variant, c.path == kApaPath ? 2 : 0, c.path == kRemotePath ? 3 : 0);
        ApaBackgroundMode.set(1);
        AppContext::instance().setCurrentApp(21205);
        LogCapture log;
        if (c.path == kApaPath)
            Set(APAWI_WrnIndReq, c.status);
        else
            Set(VandrelWrnIndReq, c.status);
        EXPECT_EQ(events(), c.events);
        EXPECT_EQ(take(), c.vehicle);
        const bool snackbar = c.status == 21 || c.status == 22 || c.status == 38;
        const bool mapped = c.status != 5 && c.status != 67;
        if (!snackbar) {
            EXPECT_EQ(ApaStatus.value(), c.status);
        }
        // Every status but the snack-bar ones sets the ordinary background.
        EXPECT_EQ(ApaBackgroundMode.value(), snackbar ? 1 : 0);
        EXPECT_EQ(log.contains("[ApaResponseHandler] No Action"), !mapped);
        EXPECT_EQ(handler->focusFlag(), c.path == kApaPath ? 1 : 0);
        Set(APAWI_WrnIndReq, 0);
        Set(VandrelWrnIndReq, 0);
    }
}

// Built with a variant and no focus request, the handler closes once:
// event 21402, the screen state 0, the remote focus status 0 and the Android
// side's close message. Variant 0 handles nothing.
TEST_F(ApaResponse, ConstructionWithoutFocusRequestClosesOnce) {
    for (int variant : {2, 0}) {
        SCOPED_TRACE(variant);
        handler.reset();
        forget();
        ApaScreenState.set(3);
        handler = std::make_unique<vz::csm::ApaResponseHandler>(vz::csm::ApaConfig{variant, false});
        if (variant == 0) {
            EXPECT_TRUE(events().empty());
            EXPECT_TRUE(take().empty());
            EXPECT_EQ(CloseMessages(), 0);
            EXPECT_EQ(ApaScreenState.value(), 3);
            continue;
        }
        EXPECT_EQ(CloseMessages(), 1);
        EXPECT_EQ(events(), (Texts{"21402"}));
        EXPECT_EQ(take(), (Texts{"4336=0"}));
        EXPECT_EQ(ApaScreenState.value(), 0);
    }
}

// Status 0 closes (on the path of the previous status, since the flag
// follows the status it handled) and then logs "No Action"; a repeated open
// status opens again; losing the focus request closes.
TEST_F(ApaResponse, CloseSequenceResetsThePreviousPathsFocusStatus) {
    start(2, 0, 3);
    Set(VandrelWrnIndReq, 1);
    EXPECT_EQ(events(), (Texts{"21212", "14210"}));
    EXPECT_EQ(take(), (Texts{"4336=1"}));
    EXPECT_EQ(AppContext::instance().getCurrentApp(), 21212);

    // The APA path comes with status 0: the close resets the remote status.
    LogCapture log;
    Set(APAWI_FcsReq, 2);
    EXPECT_EQ(CloseMessages(), 1);
    EXPECT_EQ(events(), (Texts{"21402"}));
    EXPECT_EQ(take(), (Texts{"4336=0"}));
    EXPECT_TRUE(log.contains("[ApaResponseHandler] Send Signal: Sending signal success, 0"));
    EXPECT_TRUE(log.contains("[ApaResponseHandler] No Action"));
    EXPECT_EQ(handler->focusFlag(), 1);

    Set(APAWI_WrnIndReq, 2);
    EXPECT_EQ(events(), (Texts{"21212", "14208"}));
    Set(APAWI_WrnIndReq, 3);
    EXPECT_EQ(events(), (Texts{"21212", "14215"}));
    EXPECT_EQ(take(), (Texts{"87=1", "87=1"}));

    // Both paths ask: the APA path's status is the one handled.
    Set(VandrelWrnIndReq, 4);
    EXPECT_EQ(events(), (Texts{"21212", "14215"}));

    EXPECT_EQ(take(), (Texts{"87=1"}));

    // Without the APA path the remote path's status is handled; without
    // either the application closes.
    Set(APAWI_FcsReq, 0);
    EXPECT_EQ(events(), (Texts{"21212", "14213"}));
    Set(VandrelFcsReq, 0);
    EXPECT_EQ(events(), (Texts{"21402"}));
    EXPECT_EQ(take(), (Texts{"4336=1", "4336=0"}));
}

// Park assist taken off the display by another application (the view
// manager's park-assist application ends, the controls come over it) without
// its close sequence: the module is told once that the head unit no longer
// shows park assist. After the close sequence nothing more is sent.
TEST_F(ApaResponse, ParkAssistLeftByAnotherApplicationResetsTheFocusStatus) {
    start(2, 2, 0);
    Set(APAWI_WrnIndReq, 61);
    DATA_APA_AVAILABLE.set(true);
    EXPECT_EQ(take(), (Texts{"87=1"}));
    LogCapture log;
    DATA_APA_AVAILABLE.set(false);
    EXPECT_EQ(take(), (Texts{"87=0"}));
    EXPECT_TRUE(log.contains("[ApaResponseHandler] park assist left the display without its close: focus status 0"));
    DATA_APA_AVAILABLE.set(true);
    DATA_APA_AVAILABLE.set(false);
    EXPECT_TRUE(take().empty());

    // Opened again and closed by its own sequence: the close alone resets it.
    Set(APAWI_WrnIndReq, 2);
    DATA_APA_AVAILABLE.set(true);
    EXPECT_EQ(take(), (Texts{"87=1"}));
    Set(APAWI_FcsReq, 0);
    DATA_APA_AVAILABLE.set(false);
    EXPECT_EQ(take(), (Texts{"87=0"}));
}

// While the camera-available status is set no status is handled; a status
// that came meanwhile waits for the next change of a status or focus signal.
TEST_F(ApaResponse, StatusesWaitWhileTheCameraIsAvailable) {
    start(2, 2, 0);
    CameraAvailableStatus.set(true);
    Set(APAWI_WrnIndReq, 1);
    EXPECT_TRUE(events().empty());
    CameraAvailableStatus.set(false);
    EXPECT_TRUE(events().empty());
    Set(VandrelWrnIndReq, 7);
    EXPECT_EQ(events(), (Texts{"21212", "14210"}));
}

// Camera statuses while the camera view is shown, and manoeuvre statuses in
// gear 3, still open but raise nothing and leave the background alone.
TEST_F(ApaResponse, CameraAndManoeuvreStatusesByTheirGuards) {
    start(2, 2, 0);
    ApaBackgroundMode.set(0);
    ApaIsInCamera.set(true);
    Set(APAWI_WrnIndReq, 28);
    EXPECT_EQ(events(), (Texts{"21212"}));
    EXPECT_EQ(ApaBackgroundMode.value(), 0);
    ApaIsInCamera.set(false);
    Set(APAWI_WrnIndReq, 65);
    EXPECT_EQ(events(), (Texts{"21212", "14203"}));
    EXPECT_EQ(ApaBackgroundMode.value(), 1);

    Set(RES_VEHICLEGEAR_INFO, 3);
    Set(APAWI_WrnIndReq, 34);
    EXPECT_EQ(events(), (Texts{"21212"}));
    EXPECT_FALSE(ApaManuearActive.value());
    EXPECT_EQ(ApaBackgroundMode.value(), 1);
    Set(RES_VEHICLEGEAR_INFO, 0);
    EXPECT_EQ(events(), (Texts{"21212", "14257"})) << "out of reverse the manoeuvre's page comes back";
    ApaManuearActive.set(false);
    ApaBackgroundMode.set(1);
    Set(APAWI_WrnIndReq, 66);
    EXPECT_EQ(events(), (Texts{"21212", "14257"}));
    EXPECT_TRUE(ApaManuearActive.value());
    EXPECT_EQ(ApaBackgroundMode.value(), 0);

    Set(APAWI_WrnIndReq, 49);
    EXPECT_EQ(ApaConnectingIndicator.value(), 100);
    ApaConnectingIndicator.set(0);
}

// A status without a step of its own shows the manoeuvre page, which says it
// and has the way out, so that the page of the step before does not stay (the
// unable-to-connect question without its buttons) and park assist opened at
// such a status is not an empty background; not in reverse, where that page
// would close park assist at once, and not at 0, which ends park assist.
TEST_F(ApaResponse, AStatusWithoutAStepOfItsOwnShowsTheManoeuvrePage) {
    for (int path : {kApaPath, kRemotePath}) {
        start(2, path == kApaPath ? 2 : 0, path == kRemotePath ? 3 : 0);
        for (int status : {5, 10, 11, 12, 13, 14, 17, 20, 25, 43, 44, 46, 51, 53, 56, 59, 62, 63}) {
            SCOPED_TRACE("status " + std::to_string(status) + " path " + std::to_string(path));
            if (path == kApaPath) Set(APAWI_WrnIndReq, 50); else Set(VandrelWrnIndReq, 50);
            EXPECT_EQ(events(), (Texts{"21212", "14219"}));
            ApaBackgroundMode.set(1);
            if (path == kApaPath) Set(APAWI_WrnIndReq, status); else Set(VandrelWrnIndReq, status);
            EXPECT_EQ(events(), (Texts{"21212", "14257"}));
            EXPECT_EQ(ApaBackgroundMode.value(), 0);
            EXPECT_FALSE(ApaManuearActive.value()) << "no manoeuvre runs";
        }
    }
    start(2, 2, 0);
    Set(RES_VEHICLEGEAR_INFO, 3);
    Set(APAWI_WrnIndReq, 46);
    EXPECT_EQ(events(), (Texts{"21212"})) << "in reverse";
    Set(APAWI_WrnIndReq, 0);
    EXPECT_EQ(events(), (Texts{"21402"})) << "0 ends park assist and shows nothing";
}

// Reverse during a manoeuvre takes its page away (the page closes park assist
// in reverse); when the gear leaves reverse with the manoeuvre's status still
// standing, park assist opens again on the manoeuvre page. Statuses that end
// park assist or have pages of their own are not brought back, nor is
// anything while no path asks for the display.
TEST_F(ApaResponse, AManoeuvreInterruptedByReverseComesBackWhenTheGearReturns) {
    struct Case {
        int status;
        int path;
        Texts back;
    };
    const Case cases[] = {
        {34, kApaPath, {"21212", "14257"}},  {35, kApaPath, {"21212", "14257"}},
        {42, kApaPath, {"21212", "14257"}},  {45, kApaPath, {"21212", "14257"}},
        {54, kApaPath, {"21212", "14257"}},  {55, kRemotePath, {"21212", "14257"}},
        {46, kApaPath, {"21212", "14257"}},  {22, kApaPath, {}},
        {38, kApaPath, {}},                  {61, kApaPath, {}},
        {0, kApaPath, {}},                   {28, kApaPath, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        start(2, c.path == kApaPath ? 2 : 0, c.path == kRemotePath ? 3 : 0);
        Set(RES_VEHICLEGEAR_INFO, 3);
        if (c.path == kApaPath) Set(APAWI_WrnIndReq, c.status); else Set(VandrelWrnIndReq, c.status);
        events();
        ApaManuearActive.set(false);
        Set(RES_VEHICLEGEAR_INFO, 0);
        EXPECT_EQ(events(), c.back);
        Set(RES_VEHICLEGEAR_INFO, 1);
        EXPECT_TRUE(events().empty()) << "only the way back from reverse";
        Set(APAWI_WrnIndReq, 0);
        Set(VandrelWrnIndReq, 0);
        Set(RES_VEHICLEGEAR_INFO, 0);
    }
    // The rear view in front: the page comes back once it has left.
    start(2, 2, 0);
    Set(RES_VEHICLEGEAR_INFO, 3);
    Set(APAWI_WrnIndReq, 36);
    CameraAvailableStatus.set(true);
    events();
    Set(RES_VEHICLEGEAR_INFO, 0);
    EXPECT_TRUE(events().empty()) << "the camera still in front";
    CameraAvailableStatus.set(false);
    EXPECT_EQ(events(), (Texts{"21212", "14257"}));
    CameraAvailableStatus.set(true);
    CameraAvailableStatus.set(false);
    EXPECT_TRUE(events().empty()) << "once";
    Set(APAWI_WrnIndReq, 0);
    events();

    // No path asks for the display any more: nothing comes back.
    start(2, 2, 0);
    Set(RES_VEHICLEGEAR_INFO, 3);
    Set(APAWI_WrnIndReq, 34);
    Set(APAWI_FcsReq, 0);
    events();
    Set(RES_VEHICLEGEAR_INFO, 0);
    EXPECT_TRUE(events().empty());
}

// Gear 3 with the active path's status 22 or 38 leaves park assist for home;
// other statuses, or no active path, do not.
TEST_F(ApaResponse, GearThreeLeavesOnTheDeactivationStatuses) {
    start(2, 0, 3);
    Set(VandrelWrnIndReq, 22);
    events();
    Set(RES_VEHICLEGEAR_INFO, 3);
    EXPECT_EQ(events(), (Texts{"21402"}));
    EXPECT_EQ(AppContext::instance().getCurrentApp(), 21205);

    Set(RES_VEHICLEGEAR_INFO, 0);
    Set(VandrelWrnIndReq, 1);
    events();
    Set(RES_VEHICLEGEAR_INFO, 3);
    EXPECT_TRUE(events().empty());
}

TEST_F(ApaResponse, SnackbarAttributeControlsAndCameraErrorFollowTheirInputs) {
    start(2, 2, 0);
    struct Case {
        bool notAvailable, slowDown, pending;
        int attribute;
    };
    for (const Case& c : {Case{true, true, false, 1}, Case{false, true, true, 2}, Case{false, false, true, 3},
                          Case{false, false, false, 0}}) {
        SCOPED_TRACE(c.attribute);
        APAVMR_NAvalIndOn.set(c.notAvailable);
        APAVMR_SloDnIndOn.set(c.slowDown);
        VandrelActvnPndgIndOn.set(c.pending);
        EXPECT_EQ(GetSystemModel().getAttribute(525), c.attribute);
        EXPECT_EQ(vz::csm::IsApaSnackbarPending(), c.attribute != 0);
    }

    Set(APAWI_WrnIndReq, 1);
    EXPECT_TRUE(ApaControlsAvailable.value());
    APAVMR_NAvalIndOn.set(true);
    EXPECT_FALSE(ApaControlsAvailable.value());
    APAVMR_NAvalIndOn.set(false);
    Set(APAWI_WrnIndReq, 36);
    EXPECT_FALSE(ApaControlsAvailable.value());

    Set(RES_CAMERA_SUPPORT_VIEW, 6);
    EXPECT_TRUE(CameraErrorViewActive.value());
    Set(RES_CAMERA_SUPPORT_VIEW, 0);
    EXPECT_FALSE(CameraErrorViewActive.value());
}

// A status of the phone path names the companion app in the texts of its
// screens ("<app> could not be reached"): the name is refreshed before the
// status is handled, not left empty.
TEST_F(ApaResponse, AStatusGivesThePhoneScreensTheCompanionAppsName) {
    const std::string name = vz::csm::HmiServices::instance().brandModel().appName();
    ASSERT_FALSE(name.empty());
    start(2, 2, 0);
    CompanionAppName.set("");
    Set(APAWI_WrnIndReq, 50);
    EXPECT_EQ(CompanionAppName.value(), name);
    EXPECT_EQ(ApaCompanionAppName.value(), name);
}

// The front controls' park-assist message shows the snack bar when one is
// pending, else opens park assist as the Android side would.
TEST_F(ApaResponse, OpenApaOrShowSnackbar) {
    LogCapture log;
    vz::csm::OpenApaOrShowSnackbar();
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(log.contains("[AndroidMessage] Open APA App"));
    APAVMR_SloDnIndOn.set(true);
    vz::csm::OpenApaOrShowSnackbar();
    EXPECT_EQ(events(), (Texts{"411"}));
}

TEST(HmiApaServices, TheVideoFolderByModelRegionAndDisplay) {
    struct Case {
        int model;
        bool countryCode92;
        std::int16_t displayType;
        const char* path;
    };
    const Case cases[] = {
        {10, true, 9, "Animations_Velto/VL10"},   // regional entry before the all-regions one
        {10, false, 9, "Animations_NA/VL10"},
        {3, true, 12, "Animations_Common/VL03"},
        {0, false, 7, "Animations_Common/VL00"},  // the desktop sample's vehicle
        {40, false, 9, "Animations_NA/Display9"},  // no model entry: the display's
        {40, true, 9, "Animations_Velto/Display9"},
        {40, true, 13, "Animations_Common/Display13"},
        {40, false, 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(vz::csm::HMIAPAServices::chooseVideoPath(c.model, c.countryCode92, c.displayType), c.path);
    }
    for (int status = 0; status < 70; ++status) {
        const bool hidden = status == 22 || status == 34 || (status >= 36 && status <= 42 && status != 35) ||
                            status == 45 || status == 66;
        EXPECT_EQ(vz::csm::HMIAPAServices::isControlsHiddenStatus(status), hidden) << status;
    }
}

}  // namespace

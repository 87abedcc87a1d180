// The camera application root: what each support view does for each
// rear-vision system type, the park-assist exceptions and the refresh.

#include "screens/cameras/base/camera_logic_handler.h"

#include <gtest/gtest.h>

#include <memory>

#include "../camera_fixture.h"
#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/zerm_services.h"
#include "vehicle/link/vdata_handler.h"

namespace {

using talvo::test::Set;
using talvo::test::Texts;

const talvo::test::AppChannelRecorder::Message kCloseCamera{2, 0, 0, 0};

class CameraLogic : public talvo::test::CameraFixture {
protected:
    // The handler is destroyed before the base teardown, so its bindings are gone when the fixture
    // does its own clean-up and no late item change can reach it.
    void TearDown() override {
        handler.reset();
        CameraFixture::TearDown();
    }
    // A handler of that rear-vision system; what its construction did is forgotten.
    void start(int rvsPresent, int rvsTypeCalibration = 0) {
        // The calibration has to be in place before the handler is built, because the rear-vision
        // type is read during construction. start(2, 10) writes the two lines "VCU_RVS_PRESENT:2"
        // and "VCU_RVS_TYPE:10".
        calibrate("VCU_RVS_PRESENT:" + std::to_string(rvsPresent) + "\nVCU_RVS_TYPE:" +
                  std::to_string(rvsTypeCalibration) + "\n");
        // When a table loop calls start() again, the new handler is built before the assignment
        // destroys the old one, so both are bound for a moment. The forget() that follows also
        // drops whatever that overlap recorded.
        handler = std::make_unique<vz::csm::CameraLogicHandler>();
        forget();
    }
    std::unique_ptr<vz::csm::CameraLogicHandler> handler;
};

TEST_F(CameraLogic, ConstructionReadsTheTypeAndSetsTheSupportViewToNoneBeforeBinding) {
    struct Case {
        int present;
        int type;
    };
    vz::csm::InstallCameraControllerHooks();
    // Presence 1, 2 and 3 map to the type of the same number; 4, 0 and -1 all fall back to type 0.
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 0}, Case{0, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.present);
        // The support view is moved off 5 first, so that the 5 written by the constructor is a
        // real change for the watcher below.
        Set(RES_CAMERA_SUPPORT_VIEW, 0);
        int seen = -1;
        // Bound before the handler exists, so it catches the write made during construction; seen
        // would stay -1 if none arrived. It captures a local by reference and must be unbound
        // before the iteration ends.
        auto earlier = RES_CAMERA_SUPPORT_VIEW.bind([&]() { seen = RES_CAMERA_SUPPORT_VIEW.value(); }, false, false);
        start(c.present);
        RES_CAMERA_SUPPORT_VIEW.unbind(earlier);
        EXPECT_EQ(seen, 5);
        EXPECT_EQ(static_cast<int>(RvsType.value()), c.type);
        EXPECT_EQ(vz::csm::Services().rearViewCameraType(), c.type);
        EXPECT_EQ(VDataHandler::rearVisionPresence(), c.type) << "the link's copy follows the item";
        EXPECT_TRUE(events().empty());
        handler.reset();
    }
}

TEST_F(CameraLogic, StandardCameraOpensWithItsScreenCodes) {
    struct Case {
        int view;
        Texts events;
    };
    // Views 3 and 4 share code 13, view 6 sends its own code without the 6, and view 7 opens
    // nothing although the two activity flags are still set.
    const Case cases[] = {
        {0, {"21206", "6", "23"}}, {1, {"21206", "6", "28"}}, {2, {"21206", "6", "15"}},
        {3, {"21206", "6", "13"}}, {4, {"21206", "6", "13"}}, {6, {"21206", "26"}},
        {7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        start(1);
        // A known current application makes the hand-over visible: on opening, 21201 moves to
        // pending and 21206 becomes current. For view 7 both stay as they were, with pending 0.
        AppContext::instance().setCurrentApp(21201);
        Set(RES_CAMERA_SUPPORT_VIEW, c.view);
        EXPECT_EQ(events(), c.events);
        EXPECT_TRUE(CameraViewActive.value());
        EXPECT_TRUE(StandardRvcActive.value());
        EXPECT_TRUE(take().empty()) << "no display request for the standard camera";
        const bool opened = !c.events.empty();
        EXPECT_EQ(AppContext::instance().getCurrentApp(), opened ? 21206 : 21201);
        EXPECT_EQ(AppContext::instance().getPendingApp(), opened ? 21201 : 0);
        ResetInputs();
    }
}

TEST_F(CameraLogic, AlreadyCurrentCameraKeepsThePendingApplication) {
    start(1);
    // With the camera already current the events are still sent, but pending must stay 0;
    // otherwise the camera would be recorded as the application to return to from itself.
    AppContext::instance().setCurrentApp(21206);
    Set(RES_CAMERA_SUPPORT_VIEW, 0);
    EXPECT_EQ(events(), (Texts{"21206", "6", "23"}));
    EXPECT_EQ(AppContext::instance().getPendingApp(), 0);
}

TEST_F(CameraLogic, SupportViewNoneClosesTheApplication) {
    start(1);
    Set(RES_CAMERA_SUPPORT_VIEW, 0);
    forget();
    Set(RES_CAMERA_SUPPORT_VIEW, 5);
    EXPECT_EQ(events(), Texts{"21399"});
    EXPECT_EQ(AppContext::instance().getCurrentApp(), 21205);
    EXPECT_FALSE(CameraViewActive.value());
    EXPECT_TRUE(sentToAndroid(kCloseCamera));
}

TEST_F(CameraLogic, VpmSystemOpensTheViewOfItsViewport) {
    struct Case {
        int viewport;
        Texts events;
    };
    // Viewports 2 and 21 add no code after 21206 and 8; the others add one of their own, for
    // example 9 gives 45.
    const Case cases[] = {
        {2, {"21206", "8"}},        {1, {"21206", "8", "42"}},  {7, {"21206", "8", "43"}},
        {9, {"21206", "8", "45"}},  {18, {"21206", "8", "67"}}, {20, {"21206", "8", "73"}},
        {21, {"21206", "8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewport);
        start(2);
        // The viewport goes in before the support view, since the support view change is what
        // triggers the handling that picks the code.
        Set(VwgVwprtSts, c.viewport);
        Set(RES_CAMERA_SUPPORT_VIEW, 7);
        EXPECT_EQ(events(), c.events);
        EXPECT_EQ(take(), Texts{"688=1"});
        EXPECT_FALSE(StandardRvcActive.value());
        EXPECT_FALSE(RvcOverlayEnabled.value()) << "type 2 without the overlay calibration";
        ResetInputs();
    }
}

TEST_F(CameraLogic, OverlayFollowsTheTypeCalibration) {
    struct Case {
        int present;
        int typeCalibration;
        bool overlayAfter;
    };
    for (const Case& c : {Case{2, 10, true}, Case{2, 11, true}, Case{2, 3, false}, Case{3, 3, false}}) {
        // Label made of both inputs: presence 2 with calibration 10 reads 210, presence 3 with
        // calibration 3 reads 303.
        SCOPED_TRACE(c.present * 100 + c.typeCalibration);
        start(c.present, c.typeCalibration);
        // Cleared first, so a true afterwards can only come from the support view handling below.
        RvcOverlayEnabled.set(false);
        Set(RES_CAMERA_SUPPORT_VIEW, 0);  // no action of its own, but the overlay step runs
        EXPECT_TRUE(events().empty());
        EXPECT_EQ(RvcOverlayEnabled.value(), c.overlayAfter);
        ResetInputs();
    }
}

TEST_F(CameraLogic, VpmSupportViewNoneWhileParkAssistIsActive) {
    start(2);
    Set(RES_CAMERA_SUPPORT_VIEW, 7);
    forget();
    ApaAvailable.set(true);
    CameraViewActive.set(true);
    // While park assist is active, support view 5 must leave this application current and send no
    // close event. The display request, the activity flag and the Android message are still dealt
    // with.
    AppContext::instance().setCurrentApp(21212);
    Set(RES_CAMERA_SUPPORT_VIEW, 5);
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(AppContext::instance().getCurrentApp(), 21212);
    EXPECT_EQ(take(), Texts{"688=0"});
    EXPECT_FALSE(CameraViewActive.value());
    EXPECT_TRUE(sentToAndroid(kCloseCamera));
}

TEST_F(CameraLogic, ParkAssistActiveSendsOnlyTheScreenCodes) {
    start(1);
    ApaAvailable.set(true);
    Set(RES_VEHICLEGEAR_INFO, 3);
    // Without park assist the same view gives 21206, 6 and 23; here the application event is left
    // out and the current application does not change.
    Set(RES_CAMERA_SUPPORT_VIEW, 0);
    EXPECT_EQ(events(), (Texts{"6", "23"}));
    EXPECT_EQ(AppContext::instance().getCurrentApp(), 21205);
}

TEST_F(CameraLogic, RefreshRunsTheHandlingAgainAndTheDisplayRequestFailureIsLogged) {
    start(2);
    refusedSignals.insert(688);
    Set(VwgVwprtSts, 9);
    Set(RES_CAMERA_SUPPORT_VIEW, 7);
    EXPECT_EQ(events(), (Texts{"21206", "8", "45"}));
    SupportViewRefresh.set(7);
    // Setting the same value again still counts as a refresh, so the two sets repeat the three
    // events twice.
    SupportViewRefresh.set(7);
    EXPECT_EQ(events(), (Texts{"21206", "8", "45", "21206", "8", "45"}));
    // One refused request from the support view change and one from each refresh; the refusal
    // never stops the screen events.
    EXPECT_EQ(logged("vpmScreensHandler: Sending signal failed, 688"), 3);
}


}  // namespace

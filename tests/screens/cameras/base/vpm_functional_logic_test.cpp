// The camera system's display opening and closing: the hysteresis timer, the
// speed thresholds, the video and curb-view requests, and the availability
// flags.

#include "screens/cameras/base/vpm_functional_logic.h"

#include <gtest/gtest.h>

#include <memory>

#include "../camera_fixture.h"
#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/zerm_services.h"
#include "screens/cameras/base/camera_logic_handler.h"
#include "support/vpe_service_peer.h"
#include "vehicle/link/camera_requests.h"
#include "vehicle/link/vpe_message_queues.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"

namespace {

using talvo::test::Set;
using talvo::test::Texts;

// Tests change the shared items and read the reaction on separate channels: display() for open and
// close commands to the camera manager, take() for vehicle signals, and sentOfType() for the other
// manager messages. Each read covers everything since the previous one, so a discarded read marks
// where the next check begins.
class VpmLogic : public talvo::test::CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        // The items are global and outlive a test, so they are put to rest both before and after
        // it.
        ResetVpmInputs();
        startCameraManager();
    }
    void TearDown() override {
        // The logic goes first; otherwise putting the inputs back would make it send commands and
        // write the availability flags again.
        logic.reset();
        ResetVpmInputs();
        RvsType.set(vz::csm::RvcType_None);
        CameraFixture::TearDown();
    }
    static void ResetVpmInputs() {
        DispSmrtTowVidOn.set(false);
        DspFrnt360CmrON.set(false);
        VSADP_VehSpdAvgDrvnAuth.set(0.0f);
        for (auto* item : {&SUM_VSADP_VehSpdAvgDrvnAuth_Av, &SUM_VSADP_VehSpdAvgDrvnAuth_LcFA,
                           &SUM_VSANDP_VehSpdAvgNDrvnAuth_Av})
            item->set(0);
        // 1 is the resting value here; the tests raise a curb-view request by writing 0.
        Set(CurbVwFtrActvReq, 1);
        // The logic can leave this flag true, as after a cancelled timer, and a leftover true
        // would hold back the idle close in the next case.
        HysteresisTimerPending.set(false);
        for (auto* item : {&VCBA_FrtPrspctvActv, &VCBA_FrtOvrhdActv, &VCBA_SdFrwdActv, &VCBA_RrPrspctvActv,
                           &VCBA_RrOvrhdActv, &VCBA_SdRrwdActv, &VCBA_RrHtchActv})
            item->set(false);
        for (auto* item : {&VpeMessage1035, &VpeMessage1036, &VpeMessage1037, &VpeMessage1041, &VpeMessage1042,
                           &VpeMessage1043})
            item->set(false);
        // These are results the logic writes, cleared so that a true seen later was produced by
        // the case at hand.
        for (auto* item : {&FrontAvailability, &RearAvailability, &TrailerAvailability, &CargoBedAvailability,
                           &CameraUnavailable, &CameraErrorIconVisible})
            item->set(false);
    }
    // A logic for that rear-vision system with the camera system's support
    // view up; what that sent is forgotten.
    void start(int rvs, const std::string& calibration = "") {
        // Calibration, type and support view are all set before the logic is built, so
        // construction already sees the state the test wants.
        calibrate(calibration);
        RvsType.set(static_cast<vz::csm::RvcType>(rvs));
        Set(RES_CAMERA_SUPPORT_VIEW, 7);
        logic = std::make_unique<vz::csm::VpmFunctionalLogic>();
        take();
        vpe->sent();
    }
    // The camera-display commands the camera manager got since the last look.
    Texts display() {
        Texts commands;
        // Type 12 carries the display state: 1 is read as open and any other value as close.
        for (std::int32_t active : vpe->sentOfType(12)) commands.push_back(active == 1 ? "open" : "close");
        return commands;
    }
    static void tickCounter(int count) {
        // Counts up one at a time, so that every step is a change of the item. A tick stands for
        // 20 ms, so tickCounter(5) passes 100 ms.
        for (int i = 0; i < count; ++i) TickCounter.set(TickCounter.value() + 1);
    }
    // Tears the logic down and starts the next case of a table from rest.
    void next() {
        // Destroying the logic before the inputs move keeps the clean-up from sending anything
        // into the next case. Gear and park assist are reset here because ResetVpmInputs() leaves
        // them alone.
        logic.reset();
        ResetVpmInputs();
        Set(RES_VEHICLEGEAR_INFO, 0);
        ApaAvailable.set(false);
    }
    std::unique_ptr<vz::csm::VpmFunctionalLogic> logic;
};

const Texts kOpen{"open"};
const Texts kClose{"close"};
const Texts kNone{};

TEST_F(VpmLogic, HysteresisClosesOnTheFirstTickPastTheCalibratedTime) {
    // 3 x 32 = 96 ms: closed at the fifth tick (100 ms), not the fourth (80 ms).
    struct Case {
        const char* calibration;
        int ticksBefore;
    };
    // Calibration 0 closes on the very first tick. 134217728 x 32 is 4294967296 ms, so the display
    // must still be open after 1000 ticks, which are 20 seconds; a time wrapped to 0 would have
    // closed it on the first.
    for (const Case& c : {Case{"RVS_ON_HYSTERESIS:3\n", 4}, Case{"RVS_ON_HYSTERESIS:0\n", 0},
                          Case{"RVS_ON_HYSTERESIS:134217728\n", 1000}}) {
        SCOPED_TRACE(c.calibration);
        start(2, c.calibration);
        DspFrnt360CmrON.set(true);
        EXPECT_EQ(display(), kOpen) << "exactly one request opens the display";
        Set(RES_VEHICLEGEAR_INFO, 2);
        DspFrnt360CmrON.set(false);
        EXPECT_EQ(take(), Texts{"5195=23"});
        EXPECT_TRUE(HysteresisTimerPending.value());
        tickCounter(c.ticksBefore);
        // This read also covers the gear change and the dropped video request, so neither of them
        // closes the display directly.
        EXPECT_EQ(display(), kNone);
        if (c.ticksBefore == 1000) {  // 2^27 x 32 wraps to 0 in 32 bits: it is just long
            next();
            continue;
        }
        tickCounter(1);
        EXPECT_EQ(display(), kClose);
        EXPECT_FALSE(HysteresisTimerPending.value());
        tickCounter(10);
        EXPECT_EQ(display(), kNone) << "the timer removed itself";
        next();
    }
}

TEST_F(VpmLogic, RearmingRestartsTheTime) {
    start(2, "RVS_ON_HYSTERESIS:3\n");
    Set(RES_VEHICLEGEAR_INFO, 2);
    DspFrnt360CmrON.set(true);
    DspFrnt360CmrON.set(false);
    // Three ticks are 60 ms of the 96 ms. The smart-tow request going on and off then starts a new
    // time from zero.
    tickCounter(3);
    DispSmrtTowVidOn.set(true);
    DispSmrtTowVidOn.set(false);
    display();
    // Seven ticks, 140 ms, have now passed since the first arming but only 80 ms since the second.
    // The next tick reaches 100 ms and closes.
    tickCounter(4);
    EXPECT_EQ(display(), kNone) << "the first timer was cancelled";
    tickCounter(1);
    EXPECT_EQ(display(), kClose);
}

TEST_F(VpmLogic, ReverseBeforeExpiryCancelsWithoutClosingAndKeepsThePendingFlag) {
    // With a time of 0 a single tick would close, so the three ticks below show that the timer
    // really is gone.
    start(2, "RVS_ON_HYSTERESIS:0\n");
    DspFrnt360CmrON.set(true);
    Set(RES_VEHICLEGEAR_INFO, 2);
    DspFrnt360CmrON.set(false);
    display();
    // Gear 3 is reverse; it arrives before any tick has run.
    Set(RES_VEHICLEGEAR_INFO, 3);
    tickCounter(3);
    EXPECT_EQ(display(), kNone);
    EXPECT_TRUE(HysteresisTimerPending.value());
    Set(RES_VEHICLEGEAR_INFO, 2);
    EXPECT_EQ(display(), kNone) << "the idle close waits while a timer was pending";
}

TEST_F(VpmLogic, CameraManagerSystemClosesAtOnce) {
    start(3);
    DspFrnt360CmrON.set(true);
    Set(RES_VEHICLEGEAR_INFO, 2);
    // Drops the open command, so that only the reaction to the end of the request is compared. No
    // tick is run in this test, which rules out the timer as the source of the closes.
    display();
    DspFrnt360CmrON.set(false);
    // At once, and again by the idle close bound after it.
    EXPECT_EQ(display(), (Texts{"close", "close"}));
    EXPECT_FALSE(HysteresisTimerPending.value());
}

TEST_F(VpmLogic, VideoRequestsAndViewportRequests) {
    start(3);
    Set(RES_VEHICLEGEAR_INFO, 3);
    DispSmrtTowVidOn.set(true);
    EXPECT_EQ(display(), kOpen);
    EXPECT_EQ(take(), kNone);
    DspFrnt360CmrON.set(true);
    EXPECT_EQ(take(), Texts{"5195=23"}) << "both at once ask for no viewport and do not open";
    EXPECT_EQ(display(), kNone);

    // Reverse with the module's own support view answers viewport request 5,
    // drive with the front camera asked for answers 1; anything else nothing.
    Set(VwgVwprtReq, 5);
    EXPECT_EQ(take(), Texts{"5195=5"});
    Set(VwgVwprtReq, 1);
    EXPECT_EQ(take(), kNone);
    Set(RES_VEHICLEGEAR_INFO, 2);
    // The 4 in between makes the following 1 a new value. The same request 1 that got no answer in
    // gear 3 is answered in gear 2.
    Set(VwgVwprtReq, 4);
    Set(VwgVwprtReq, 1);
    EXPECT_EQ(take(), Texts{"5195=1"});
    EXPECT_EQ(logged("handleFromReverse::Do Nothing::view_port_type = , 0"), 2);
}

TEST_F(VpmLogic, SpeedAboveTheThresholdCloses) {
    // The threshold calibration is absent on the desktop: 0.
    start(2);
    DispSmrtTowVidOn.set(true);
    Set(RES_VEHICLEGEAR_INFO, 2);
    display();
    // 12.5 is above the threshold of 0 and the gear state is 2, so the smart-tow request alone
    // holds the close back.
    VSADP_VehSpdAvgDrvnAuth.set(12.5f);
    EXPECT_EQ(display(), kNone) << "not while the smart-tow video is asked for";
    SUM_VSADP_VehSpdAvgDrvnAuth_LcFA.set(1);
    EXPECT_EQ(display(), kClose) << "an invalid speed closes even then";
    SUM_VSADP_VehSpdAvgDrvnAuth_LcFA.set(0);
    DispSmrtTowVidOn.set(false);
    // Discards what the end of the video request sent. The test advances no ticks, so the close
    // expected further down comes from the speed and not from the hysteresis time.
    display();
    VSADP_VehSpdAvgDrvnAuth.set(0.0f);
    EXPECT_EQ(display(), kNone) << "equal does not count";
    VSADP_VehSpdAvgDrvnAuth.set(13.0f);
    EXPECT_EQ(display(), kClose);
    Set(RES_VEHICLEGEAR_INFO, 3);
    // The invalid status that would count in gear states 1 and 2 is raised in gear 3, where it
    // must have no effect.
    SUM_VSANDP_VehSpdAvgNDrvnAuth_Av.set(2);
    EXPECT_EQ(display(), kNone) << "only in the gear states 1 and 2";
}

TEST_F(VpmLogic, CurbRequestOpensByTypeUnlessTheCameraIsCurrent) {
    start(1);
    AppContext::instance().setCurrentApp(21206);
    Set(CurbVwFtrActvReq, 0);
    EXPECT_EQ(logged("openCameraApp::Do nothing::Data_VPM_RVC_CAMERA_LAUNCH = , CurrentApp = , 0, 21206"), 1);
    EXPECT_EQ(display(), kNone);
    // Back to rest, so that the second 0 is a fresh request, now with another application current.
    Set(CurbVwFtrActvReq, 1);
    AppContext::instance().setCurrentApp(21205);
    Set(CurbVwFtrActvReq, 0);
    EXPECT_EQ(display(), kOpen);
    next();

    // The two module types ask for the front camera switch instead.
    start(3);
    Set(CurbVwFtrActvReq, 0);
    EXPECT_EQ(vpe->sentOfType(10), std::vector<std::int32_t>{1});
    next();
    start(2);
    Set(CurbVwFtrActvReq, 0);  // the vehicle route; no link in tests
    EXPECT_EQ(logged("Frt360CamSwAct send failed due to connection lost"), 1);
    EXPECT_EQ(display(), kNone);
}

TEST_F(VpmLogic, UnavailabilityBySupportViewAndType) {
    struct Case {
        int rvs;
        int view;
        bool rear;
        bool unavailable;
        bool icon;
    };
    // For type 3, views 6 and 7 without a rear camera make the cameras unavailable and show the
    // icon. An available rear camera clears both, and view 2 needs none. Type 2 is unavailable in
    // view 5, without the icon.
    const Case cases[] = {
        {2, 5, false, true, false}, {2, 7, false, false, false}, {3, 7, false, true, true},
        {3, 6, false, true, true},  {3, 6, true, false, false},  {3, 2, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rvs * 10 + c.view);
        start(c.rvs);
        // The rear flag is set before the view, so the check after the view change already has
        // both inputs.
        VCBA_RrPrspctvActv.set(c.rear);
        Set(RES_CAMERA_SUPPORT_VIEW, c.view);
        EXPECT_EQ(RearAvailability.value(), c.rear);
        EXPECT_EQ(CameraUnavailable.value(), c.unavailable);
        EXPECT_EQ(CameraErrorIconVisible.value(), c.icon);
        EXPECT_EQ(vz::csm::CamerasUnavailable(), c.unavailable);
        next();
    }
    start(2);
    VpeMessage1036.set(true);
    EXPECT_TRUE(CargoBedAvailability.value());
    VpeMessage1041.set(true);
    EXPECT_TRUE(TrailerAvailability.value());
    VpeMessage1041.set(false);
    // The side-forward flag counts for the front cameras and must not bring back the trailer
    // availability that message 1041 has just withdrawn.
    VCBA_SdFrwdActv.set(true);
    EXPECT_FALSE(TrailerAvailability.value());
    EXPECT_TRUE(FrontAvailability.value());
}

TEST_F(VpmLogic, AnAndroidCameraRequestWhileNoCameraCanBeOfferedShowsTheSnackbar) {
    vz::csm::InstallCameraControllerHooks();
    start(3);
    Set(RES_CAMERA_SUPPORT_VIEW, 6);
    // Stops the test here if the cameras count as available, because the snackbar expected below
    // depends on this state.
    ASSERT_TRUE(CameraUnavailable.value());
    vz::csm::RtosHandler::HandleOpenTalvo(static_cast<std::uint8_t>(vz::csm::AndroidApp::RearViewCamera), 0);
    EXPECT_EQ(events(), Texts{"27860"});
    EXPECT_EQ(vpe->sentOfType(10), std::vector<std::int32_t>{});
    // One available rear camera is enough to turn the same Android request from a snackbar into a
    // message to the camera manager.
    VCBA_RrPrspctvActv.set(true);
    vz::csm::RtosHandler::HandleOpenTalvo(static_cast<std::uint8_t>(vz::csm::AndroidApp::RearViewCamera), 0);
    EXPECT_EQ(events(), Texts{});
    EXPECT_EQ(vpe->sentOfType(10), std::vector<std::int32_t>{1}) << "the front camera switch instead";
}

TEST_F(VpmLogic, AvailabilityGoesToTheCameraManagerAndTheFrontControls) {
    for (int rvs : {2, 3}) {
        SCOPED_TRACE(rvs);
        log.clear();
        RvsType.set(static_cast<vz::csm::RvcType>(rvs));
        // Built directly and not through start(), which would throw away the messages sent during
        // construction that are checked next.
        logic = std::make_unique<vz::csm::VpmFunctionalLogic>();
        const std::vector<std::int32_t> atStart = vpe->sentOfType(16);
        // Type 3 reports its park-assist state once at construction, 0 while it is off; type 2
        // sends no such message.
        EXPECT_EQ(atStart, rvs == 3 ? std::vector<std::int32_t>{0} : std::vector<std::int32_t>{});
        EXPECT_EQ(logged("Sending FccMsg ->, 17"), 1);
        EXPECT_EQ(logged("Sending FccMsg ->, 19"), 1);
        if (rvs == 3) {
            ApaAvailable.set(true);
            EXPECT_EQ(vpe->sentOfType(16), std::vector<std::int32_t>{1});
            EXPECT_EQ(logged("Sending FccMsg ->, 18"), 1);
            // The link's status answers re-send it, on the main loop.
            VpeLinkEvent.set(true);
            EXPECT_EQ(vpe->sentOfType(16), std::vector<std::int32_t>{1});
            CameraAvailableStatus.set(true);
            EXPECT_EQ(logged("Sending FccMsg ->, 16"), 1);
        }
        next();
        // next() does not cover this item, so it is put back by hand, after the logic is gone.
        CameraAvailableStatus.set(false);
    }
}

}  // namespace

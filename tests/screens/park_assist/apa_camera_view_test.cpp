// The park-assist camera view: its overlay items from the active path's
// warning and progress, the front-camera request after a perpendicular exit,
// and what showing and hiding tell the camera side.

#include "screens/park_assist/apa_camera_view.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/vehicle_gear_pool.h"
#include "screens/data/data_items.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/model_event_log.h"
#include "vehicle/link/camera_requests.h"

namespace {

using PowerPool = plix::VDataPool<vz::inc::vdata::SPMP_SysPwrModeAuth, 0>;

// Lets the tests write plain numbers into pools of different value types. The explicit cast is
// needed where a pool holds an enum, and it converts a progress such as 79.5 to the pool's own
// type.
template <typename Pool, typename Value>
void Put(Pool& pool, Value value) {
    pool.set(static_cast<typename Pool::ValueType>(value));
}

// The items and pools are program-wide while the recorders belong to one test, so the fixture has
// to put back by hand what a test changes and unhook the recorders before they are destroyed.
class ApaCameraView : public ::testing::Test {
protected:
    void SetUp() override {
        // No manoeuvre runs in a fresh program (an earlier test's may have
        // ended with one running).
        ApaManuearActive.set(false);
        // The renderer pointer refers to a member of this fixture and stays installed until
        // TearDown clears it.
        SetRhmiApi(&fake, false);
        // The environment borrows the tick counter by address and its send hook captures this
        // fixture, so it must be replaced before the fixture goes away. The hook turns each
        // request into an (id, value) pair in the vehicle list.
        vz::csm::CameraRequestEnvironment env;
        env.tickCounter = &ticks;
        env.rvcType = [] { return 2; };
        env.sendSignalResetToOne = [this](std::uint16_t id, std::int32_t value) { vehicle.push_back({id, value}); };
        vz::csm::SetCameraRequestEnvironment(env);
        PowerPool::registry().lookup(3862)->set(vz::inc::vdata::SPMP_SysPwrModeAuth(4));
    }
    void TearDown() override {
        // Hidden before the items are reset; otherwise the bindings of a screen still shown would
        // react to every reset below.
        if (screen.shown) screen.hide("7015");
        // Hiding leaves work for the main loop, which has to run while the renderer and camera
        // hooks are still installed.
        talvo::test::DrainMainLoop();
        vz::csm::SetCameraRequestEnvironment({});
        SetRhmiApi(nullptr, false);
        PowerPool::registry().lookup(3862)->set(vz::inc::vdata::SPMP_SysPwrModeAuth(0));
        Put(APAWI_FcsReq, 0);
        Put(APAWI_WrnIndReq, 0);
        Put(APAWI_MnvrPrgs, 0);
        Put(VandrelFcsReq, 0);
        Put(VandrelWrnIndReq, 0);
        Put(VandrelMnvrPrgs, 0);
        Put(VwgVwprtSts, 0);
        Put(RES_VEHICLEGEAR_INFO, 0);
        // The rest value is 5, not 0: it is what the support view goes to when the screen is
        // hidden outside reverse.
        Put(RES_CAMERA_SUPPORT_VIEW, 5);
        APAWI_AutoStrgIconReq.set(0);
        VandrelAutoStrgIconReq.set(0);
        CalibrationRegions.set(0);
        RvsType.set(vz::csm::RvcType_None);
        ApaFrontCameraPending.set(false);
        ApaManuearActive.set(false);
        ApaManeuverMessage.set(0);
        ApaManeuverProgress.set(0);
        ApaProgressAmberShown.set(false);
        ApaProgressGreenShown.set(false);
        ApaCameraViewsShown.set(false);
        ApaAutoSteeringShown.set(false);
    }

    plix::Bindable<std::uint32_t> ticks{1000};
    std::vector<std::pair<int, int>> vehicle;
    talvo::test::FakeRhmi fake;
    talvo::test::ModelEventLog model;
    talvo::test::LogCapture log;
    // Declared last and so destroyed first, while the recorders and the tick counter still exist.
    vz::csm::ics_apa_camera_view screen;
};

TEST_F(ApaCameraView, TheOverlayFollowsTheActivePathsWarningAndProgress) {
    struct Case {
        const char* name;
        int apaFocus, apaWarning;
        double apaProgress;
        int remoteFocus, remoteWarning;
        double remoteProgress;
        bool viewsBefore;
        int progress;
        bool amber, green, views;
        int message;
    };
    // A focus of 2 selects the APA path and a remote focus of 3 the remote one; with both set, the
    // APA path wins. Warning 45 shows the difference, giving message 60 on the first and 45 on the
    // second. The amber mark is tested after rounding: 79.5 becomes 80 and lights it, 79.4 becomes
    // 79 and does not.
    const Case cases[] = {
        {"finished warning", 2, 32, 12.0, 0, 0, 0, false, 100, true, false, false, 32},
        {"half rounds away from zero", 2, 30, 79.5, 0, 0, 0, false, 80, true, false, false, 30},
        {"below the amber mark", 2, 30, 79.4, 0, 0, 0, true, 79, false, false, false, 30},
        {"45 on the APA path", 2, 45, 20.0, 3, 45, 0, false, 100, false, true, false, 60},
        {"45 on the remote path", 1, 45, 0, 3, 45, 20.0, false, 100, false, true, false, 45},
        {"remote path progress", 0, 0, 0, 3, 29, 41.6, false, 42, false, false, false, 29},
        {"33 beats above 100", 2, 33, 150.0, 0, 0, 0, false, 0, false, false, false, 33},
        {"34 keeps the camera views", 2, 34, 50.0, 0, 0, 0, true, 100, false, true, true, 34},
        {"camera views", 2, 40, 50.0, 0, 0, 0, false, 7, false, false, true, 40},
        {"no path", 0, 30, 50.0, 2, 30, 50.0, true, 7, false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(APAWI_FcsReq, c.apaFocus);
        Put(APAWI_WrnIndReq, c.apaWarning);
        Put(APAWI_MnvrPrgs, c.apaProgress);
        Put(VandrelFcsReq, c.remoteFocus);
        Put(VandrelWrnIndReq, c.remoteWarning);
        Put(VandrelMnvrPrgs, c.remoteProgress);
        // The 7 is a marker no row computes, so a result of 7 means the progress was left
        // untouched, as in the last two rows.
        ApaManeuverProgress.set(7);
        ApaProgressAmberShown.set(false);
        ApaProgressGreenShown.set(false);
        // The views flag starts from the row's own value, which separates clearing from keeping:
        // warning 30 turns true into false, warning 34 leaves it true.
        ApaCameraViewsShown.set(c.viewsBefore);
        vz::csm::ics_apa_camera_view::updateView();
        EXPECT_EQ(ApaManeuverProgress.value(), c.progress);
        EXPECT_EQ(ApaProgressAmberShown.value(), c.amber);
        EXPECT_EQ(ApaProgressGreenShown.value(), c.green);
        EXPECT_EQ(ApaCameraViewsShown.value(), c.views);
        EXPECT_EQ(ApaManeuverMessage.value(), c.message);
    }
    // The log is not cleared between rows, so this is the total over all ten.
    EXPECT_EQ(log.countContaining("[ics_apa_camera_view] No Action"), 1);
    EXPECT_TRUE(model.events.empty());
}

TEST_F(ApaCameraView, AnActiveManoeuvreScreenFreezesTheOverlay) {
    Put(APAWI_FcsReq, 2);
    // With no manoeuvre active, warning 54 on this path shows the camera views and raises 14229,
    // as the next test checks; here neither may happen.
    Put(APAWI_WrnIndReq, 54);
    ApaManuearActive.set(true);
    ApaManeuverMessage.set(5);
    CalibrationRegions.set(2);
    vz::csm::ics_apa_camera_view::updateView();
    EXPECT_EQ(ApaManeuverMessage.value(), 5);
    EXPECT_FALSE(ApaAutoSteeringShown.value());
    EXPECT_FALSE(ApaCameraViewsShown.value());
    EXPECT_TRUE(model.events.empty());
}

TEST_F(ApaCameraView, ShownItFollowsItsInputsAndHidingClosesTheCameraOutsideReverse) {
    Put(APAWI_FcsReq, 2);
    Put(APAWI_WrnIndReq, 30);
    Put(APAWI_MnvrPrgs, 50.0);
    // Showing evaluates the inputs already present, so the progress is 50 before anything else is
    // set.
    screen.show();
    EXPECT_TRUE(ApaIsInCamera.value());
    EXPECT_EQ(ApaManeuverProgress.value(), 50);
    Put(APAWI_MnvrPrgs, 90.2);
    EXPECT_EQ(ApaManeuverProgress.value(), 90);
    EXPECT_TRUE(ApaProgressAmberShown.value());
    APAWI_AutoStrgIconReq.set(1);
    EXPECT_TRUE(ApaAutoSteeringShown.value());
    // This set changes the views and raises the event through the binding, with no direct call of
    // updateView.
    Put(APAWI_WrnIndReq, 54);
    EXPECT_EQ(model.events, std::vector<std::string>{"14229"});
    EXPECT_TRUE(ApaCameraViewsShown.value());

    // In reverse gear the camera display stays.
    Put(RES_CAMERA_SUPPORT_VIEW, 7);
    // Gear 3 is the reverse case and gear 2 below the other one. The support view is put to 7
    // first, so that a close to 5 would be visible.
    Put(RES_VEHICLEGEAR_INFO, 3);
    screen.hide("7015");
    // The camera outcome is checked only after the loop has run, since a check right after the
    // hide could pass too early.
    talvo::test::DrainMainLoop();
    EXPECT_FALSE(ApaIsInCamera.value());
    EXPECT_EQ(static_cast<int>(RES_CAMERA_SUPPORT_VIEW.value()), 7);
    Put(APAWI_WrnIndReq, 30);
    EXPECT_EQ(ApaManeuverMessage.value(), 54) << "hidden, nothing is bound";

    // The support view still holds 7 from the first half, so the final 5 can only come from this
    // second hide.
    Put(RES_VEHICLEGEAR_INFO, 2);
    screen.show();
    EXPECT_TRUE(ApaIsInCamera.value());
    screen.hide("7015");
    talvo::test::DrainMainLoop();
    EXPECT_EQ(static_cast<int>(RES_CAMERA_SUPPORT_VIEW.value()), 5);
}

// With a standard rear camera the viewport is asked for again at each
// warning change while the request stays pending; a camera system takes the
// front camera switch and ends it.
TEST_F(ApaCameraView, ThePendingFrontCameraIsAskedForUntilACameraSystemTakesIt) {
    using Requests = std::vector<std::pair<int, int>>;
    ApaFrontCameraPending.set(true);
    RvsType.set(vz::csm::RvcType_Standard);
    Put(APAWI_FcsReq, 2);
    Put(APAWI_WrnIndReq, 28);
    screen.show();
    EXPECT_TRUE(vehicle.empty()) << "only 30 and 31 ask";
    Put(APAWI_WrnIndReq, 30);
    // The remote warning's own value does not ask for anything. Its change runs the check again
    // while the APA warning is still 30, which produces the second identical request.
    Put(VandrelWrnIndReq, 12);
    EXPECT_EQ(vehicle, (Requests{{5195, 1}, {5195, 1}}));
    EXPECT_TRUE(ApaFrontCameraPending.value());
    EXPECT_EQ(log.countContaining("Frt360CamSwAct"), 0);

    vehicle.clear();
    RvsType.set(vz::csm::RvcType_VpmSignals);
    // A viewport status of 1 suppresses the viewport request but not the switch request, and the
    // pending flag ends all the same.
    Put(VwgVwprtSts, 1);
    Put(APAWI_WrnIndReq, 31);
    EXPECT_TRUE(vehicle.empty()) << "the front view is already shown";
    EXPECT_EQ(log.countContaining("Frt360CamSwAct"), 1) << "the front camera switch was asked for";
    EXPECT_FALSE(ApaFrontCameraPending.value());
    // The viewport status no longer holds a request back and 30 is an asking warning, so the empty
    // list shows that the cleared flag alone stops it.
    Put(VwgVwprtSts, 0);
    Put(APAWI_WrnIndReq, 30);
    EXPECT_TRUE(vehicle.empty());
}

TEST(ApaCameraViewProgress, RoundingTakesTheWarningFirst) {
    struct Case {
        int warning;
        float progress;
        int rounded;
    };
    // Warnings 33 and 65 fix the result at 0 and 100 whatever the progress is. Otherwise the value
    // is rounded and kept within 0 to 100: 100.5 ends at 100, -0.5 at 0, and 2.5 goes up to 3
    // while 2.49 goes down to 2.
    const Case cases[] = {
        {33, 150.0f, 0}, {30, -0.5f, 0}, {65, 3.0f, 100}, {30, 100.5f, 100}, {29, 2.5f, 3}, {29, 2.49f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.warning << " " << c.progress);
        EXPECT_EQ(vz::csm::RoundManeuverProgress(c.warning, c.progress), c.rounded);
    }
}

}  // namespace

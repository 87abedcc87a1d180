// The program's own wiring of the requests towards the vehicle, the camera
// manager and the Android side: each case installs what start-up installs and
// sees the request leave by the road the program uses.

#include "app/startup/vehicle_requests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/startup/power_life_cycle.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm_services.h"
#include "platform/susd_client.h"
#include "plix/binding/app_context.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group3.h"
#include "support/app_channel_recorder.h"
#include "support/main_loop_runner.h"
#include "vehicle/link/app_channel_adapter.h"
#include "vehicle/link/camera_requests.h"
#include "vehicle/link/susd_controller.h"
#include "vehicle/link/vdata_client.h"

namespace {

using Message = talvo::test::AppChannelRecorder::Message;

class VehicleRequestsTest : public ::testing::Test {
protected:
    void TearDown() override {
        vz::csm::AppChannelAdapter::getInstance().unInit();
        vz::csm::ResetSusdServices();
        vz::csm::ResetServices();
        talvo::test::DrainMainLoop();
    }
};

TEST_F(VehicleRequestsTest, LocalStatesCloseParkAssistOnTheAndroidSideWhileItIsCurrent) {
    talvo::test::AppChannelRecorder android;
    vz::csm::AppChannelAdapter::getInstance().init(nullptr);
    InstallPowerLifeCycle();
    const Message closeParkAssist{2, 0, 1, 0};
    for (int state : {SUSD_SYS_STATE_LOCALINFOTAIN, SUSD_SYS_STATE_LOCALPHONE}) {
        SCOPED_TRACE(state);
        for (bool parkAssist : {true, false}) {
            android.clear();
            AppContext::instance().setCurrentApp(parkAssist ? kAppParkAssist : kAppHome);
            vz::csm::GetSusdController().processSysStateMessage(state, SUSD_SYS_STATE_RUN);
            const std::vector<Message> sent = android.sent();
            EXPECT_EQ(std::count(sent.begin(), sent.end(), closeParkAssist), parkAssist ? 1 : 0);
        }
    }
    AppContext::instance().setCurrentApp(kAppHome);
}

TEST_F(VehicleRequestsTest, TheControllersCameraEventsReachTheCameraManagerLink) {
    InstallVehicleRequests();
    SPMP_SysPwrModeAuth.set(static_cast<vz::inc::vdata::SPMP_SysPwrModeAuth>(2));
    RES_CAMERA_SUPPORT_VIEW.set(static_cast<vz::csm::eRVCCameraSupportView>(0));
    // The desktop's camera manager answers a shown camera video with its
    // support view 5.
    vz::csm::Services().sendVpeEvent(0, 1);
    talvo::test::DrainMainLoop();
    EXPECT_EQ(static_cast<int>(RES_CAMERA_SUPPORT_VIEW.value()), 5);
    vz::csm::Services().sendVpeEvent(0, 0);
    talvo::test::DrainMainLoop();
    EXPECT_EQ(static_cast<int>(RES_CAMERA_SUPPORT_VIEW.value()), 0);
    SPMP_SysPwrModeAuth.set(static_cast<vz::inc::vdata::SPMP_SysPwrModeAuth>(0));
}

// Without the camera manager (camera type 0) a camera request goes to the
// vehicle through the request service: the viewport now, its "no request"
// value 23 twelve ticks later.
TEST_F(VehicleRequestsTest, CameraRequestsTakeTheVehicleRouteWithTheirFollowUp) {
    InstallVehicleRequests();
    vz::inc::vdata::InstallVDataClient();
    auto& hooks = vz::inc::vdata::link_detail::SendHooks();
    const auto saved = hooks;
    std::vector<std::pair<int, int>> sent;
    hooks.signal = [&](const vz::inc::vdata::signal_value& value) {
        sent.emplace_back(value.signal_id, value.asInt32());
        return vz::inc::vdata::kVDataOk;
    };
    vz::csm::VpmRequest::sendViewportSelection(4);
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{5195, 4}}));
    for (int tick = 0; tick < 12; ++tick) Data_TICK_20MS.set(Data_TICK_20MS.value() + 1);
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{5195, 4}, {5195, 23}}));
    hooks = saved;
    vz::csm::SetCameraRequestEnvironment({});
}

}  // namespace

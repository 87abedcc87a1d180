// The program's own wiring of the requests towards the vehicle, the camera
// manager and the Android side: each case installs what start-up installs and
// sees the request leave by the road the program uses.

#include "app/startup/vehicle_requests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/startup/power_life_cycle.h"
#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm_services.h"
#include "platform/susd_client.h"
#include "plix/binding/app_context.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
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

// The park-assist requests of the controller and the Android side, and the
// rear-steering request, leave through the request service.
TEST_F(VehicleRequestsTest, ParkAssistAndRearSteeringRequestsReachTheVehicle) {
    InstallVehicleRequests();
    vz::inc::vdata::InstallVDataClient();
    auto& hooks = vz::inc::vdata::link_detail::SendHooks();
    const auto saved = hooks;
    std::vector<std::string> sent;
    hooks.signal = [&](const vz::inc::vdata::signal_value& value) {
        sent.push_back(std::to_string(value.signal_id) + "=" + std::to_string(value.asInt32()));
        return vz::inc::vdata::kVDataOk;
    };
    hooks.signalSet = [&](const vz::inc::vdata::signal_set_value& set) {
        std::string text = "set " + std::to_string(set.set_id);
        for (const vz::inc::vdata::signal_value& value : set.values)
            if (value.asInt64() != 0) text += " " + std::to_string(value.signal_id) + "=" + std::to_string(value.asInt32());
        sent.push_back(text);
        return vz::inc::vdata::kVDataOk;
    };
    auto ticks = [](int count) {
        for (int i = 0; i < count; ++i) Data_TICK_20MS.set(Data_TICK_20MS.value() + 1);
    };
    struct Case {
        int focusRequest;
        std::function<void()> request;
        std::vector<std::string> now, later;
    };
    const Case cases[] = {
        // On the APA path the soft-button selection goes to 1 whatever the value.
        {2, [] { vz::csm::Services().sendApaDeactivateButton(0); }, {"105=1"}, {"105=0"}},
        {0, [] { vz::csm::Services().sendApaDeactivateButton(1); }, {"set 21 4333=1"}, {"set 21"}},
        {0, [] { vz::csm::GetRtosHandlerHooks().sendApaButtonSelection(1); }, {"105=1"}, {"105=0"}},
        {0, [] { vz::csm::GetRtosHandlerHooks().sendRearSteeringModeRequest(); }, {"set 60 6871=1"}, {"set 60"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.front());
        APAWI_FcsReq.set(static_cast<vz::inc::vdata::APAWI_FcsReq>(c.focusRequest));
        sent.clear();
        c.request();
        EXPECT_EQ(sent, c.now);
        ticks(12);
        std::vector<std::string> all = c.now;
        all.insert(all.end(), c.later.begin(), c.later.end());
        EXPECT_EQ(sent, all);
        ticks(20);
    }
    APAWI_FcsReq.set(static_cast<vz::inc::vdata::APAWI_FcsReq>(0));
    hooks = saved;
    vz::csm::SetCameraRequestEnvironment({});
}

// The front controls' park-assist message reaches the park-assist logic on
// the main loop: with an indication pending, the snack-bar event.
TEST_F(VehicleRequestsTest, TheFrontControlsParkAssistMessageShowsThePendingSnackbar) {
    talvo::test::AppChannelRecorder model;
    InstallVehicleRequests();
    APAVMR_SloDnIndOn.set(true);
    vz::csm::GetRtosHandlerHooks().openApaOrShowSnackbar();
    EXPECT_TRUE(model.events().empty());
    talvo::test::DrainMainLoop();
    EXPECT_EQ(model.events(), std::vector<std::string>{"411"});
    APAVMR_SloDnIndOn.set(false);
    vz::csm::SetCameraRequestEnvironment({});
}

}  // namespace

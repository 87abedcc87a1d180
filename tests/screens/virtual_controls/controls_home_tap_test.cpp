// End to end: a tap on the sample controls home's lights-settings image goes
// from the Qt renderer through the controller's callback dispatcher and the
// screens' event hook to the event-action dispatcher, which asks the Android
// side for the lights settings.

#include <gtest/gtest.h>

#include <QApplication>

#include "hmi/controller/zerm.h"
#include "hmi/controller/zerm_services.h"
#include "plix/binding/pool_actions.h"
#include "plix/screen/rhmi_callbacks.h"
#include "plix/screen/screen_base.h"
#include "renderer/sample_project_fixture.h"
#include "screens/virtual_controls/request_service_setup.h"
#include "support/app_channel_recorder.h"
#include "vehicle/link/app_channel_adapter.h"
#include "widgets/widget_callback_dispatcher.h"

namespace {

using talvo::test::AppChannelRecorder;

class ControlsHomeTap : public talvo::test::SampleProjectTest {
protected:
    void SetUp() override {
        SampleProjectTest::SetUp();
        // The controller's display-event handler receives the renderer callbacks.
        vz::csm::Zerm::instance();
        ASSERT_EQ(renderer.registerCallback(0, &plix::RhmiCallbacks::dispatch), 0);
        InstallScreenEventHook();
        vz::csm::InstallEventActionHandler();
        adapter.init(nullptr);
        peer.clear();
    }
    void TearDown() override {
        renderer.registerCallback(0, nullptr);
        adapter.unInit();
        vz::csm::ResetServices();
        plix::SetScreenEventHook(nullptr);
        SetOutletsActionEventHandler(nullptr);
        SampleProjectTest::TearDown();
    }

    // Queued widget callbacks reach the application inside the renderer's updates.
    void deliver() {
        renderer.updateRHMI(0);
        while (!WidgetCallbackDispatcher::instance()->idle()) renderer.updateRHMI(0);
    }

    AppChannelRecorder peer;
    vz::csm::AppChannelAdapter& adapter = vz::csm::AppChannelAdapter::getInstance();
};

TEST_F(ControlsHomeTap, TheLightsSettingsTapAsksTheAndroidSideForThem) {
    ASSERT_NE(showHome(), nullptr);
    auto* settings = widgetOf<QWidget>(QStringLiteral("vc_home"), QStringLiteral("img_lights_settings"));
    ASSERT_NE(settings, nullptr);
    Tap(settings);
    deliver();
    EXPECT_EQ(peer.sent(), (std::vector<AppChannelRecorder::Message>{{2, 1, 3, 4}}));
    EXPECT_TRUE(peer.events().empty());
}

}  // namespace

// End to end: taps on the sample screens go from the Qt renderer through the
// controller's callback dispatcher and the screens' event hook to the
// event-action dispatcher: the widget bench's lights-settings image asks the
// Android side for the lights settings, the pin-to-start button opens the key pad through
// the statecharts.

#include <gtest/gtest.h>

#include <QApplication>

#include "hmi/controller/zerm.h"
#include "hmi/controller/zerm_services.h"
#include "plix/binding/app_context.h"
#include "plix/binding/pool_actions.h"
#include "plix/screen/rhmi_callbacks.h"
#include "plix/screen/screen_base.h"
#include "screens/data/data_items.h"
#include "screens/sample_logic_fixture.h"
#include "screens/virtual_controls/base/request_service_setup.h"
#include "statechart/model/view_manager/CViewManager.h"
#include "support/app_channel_recorder.h"
#include "support/statechart_harness.h"
#include "vehicle/link/app_channel_adapter.h"

namespace {

using talvo::test::AppChannelRecorder;

class ControlsHomeTap : public talvo::test::SampleLogicTest {
protected:
    void SetUp() override {
        SampleLogicTest::SetUp();
        vz::csm::Zerm::instance();
        InstallScreenEventHook();
        vz::csm::InstallEventActionHandler();
        adapter.init(nullptr);
        peer.clear();
    }
    void TearDown() override {
        adapter.unInit();
        vz::csm::ResetServices();
        plix::SetScreenEventHook(nullptr);
        SetOutletsActionEventHandler(nullptr);
        SampleLogicTest::TearDown();
    }

    void tap(const char* widget, const char* screen = "vc_home") {
        auto* found = widgetOf<QWidget>(QString::fromLatin1(screen), QString::fromLatin1(widget));
        ASSERT_NE(found, nullptr) << widget;
        Tap(found);
        deliverToApplication();
    }

    AppChannelRecorder peer;
    vz::csm::AppChannelAdapter& adapter = vz::csm::AppChannelAdapter::getInstance();
};

TEST_F(ControlsHomeTap, TheLightsSettingsTapAsksTheAndroidSideForThem) {
    // The virtual controls are the current application, as the controls
    // home makes them when it shows.
    AppContext::instance().setCurrentApp(21213);
    ASSERT_NE(showBench(), nullptr);
    tap("img_lights_settings", "widget_bench");
    EXPECT_EQ(peer.sent(), (std::vector<AppChannelRecorder::Message>{{2, 1, 3, 4}}));
    EXPECT_TRUE(peer.events().empty());
    AppContext::instance().setCurrentApp(0);
}

// The vehicle still asks for the PIN (the request's kind stays in the view
// manager's attribute) after the user left the key pad: the button on the
// controls home brings it back.
TEST_F(ControlsHomeTap, ThePinToStartTapOpensTheKeyPadThroughTheCharts) {
    constexpr std::int32_t kPinToStartKind = 516;
    talvo::test::ChartDriver driver;
    talvo::test::ModelRoot& root = talvo::test::ModelRoot::instance();
    CViewManager viewManager{&driver};
    talvo::test::ShownProbe keyPad{"6091"};
    GetSystemModel().setListener(&vz::csm::Zerm::instance());
    viewManager.startBehavior();
    root.setTarget(&viewManager);
    GetSystemModel().setAttribute(kPinToStartKind, 1);
    PinToStartRequested.set(true);
    ASSERT_TRUE(driver.runUntilIdle());
    ASSERT_NE(showHome(), nullptr);
    ASSERT_FALSE(keyPad.shown);

    tap("img_pintostart");
    ASSERT_TRUE(driver.runUntilIdle());
    deliverToApplication();
    EXPECT_EQ(AppContext::instance().getCurrentApp(), 21213);
    EXPECT_TRUE(keyPad.shown);

    PinToStartRequested.set(false);
    GetSystemModel().setAttribute(kPinToStartKind, 0);
    renderer.hideScreen("6091");
    deliverToApplication();
    AppContext::instance().setCurrentApp(0);
    root.setTarget(nullptr);
    GetSystemModel().setListener(nullptr);
}

}  // namespace

// End to end on the sample project in the Qt renderer, with a loopback IPC
// service standing in for the head-up display's side: a drag on the
// brightness bar shows the snapped value, sends one setting message and
// leaves it in "hudControls"; a tap and the rotary controller's Enter on the
// buttons step the settings.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "hmi/controller/zerm_services.h"
#include "plix/screen/rhmi_callbacks.h"
#include "plix/screen/screen_base.h"
#include "screens/sample_logic_fixture.h"
#include "screens/data/data_items.h"
#include "screens/generated/generated_screens.h"
#include "screens/virtual_controls/settings/head_up_display_settings.h"
#include "screens/virtual_controls/settings/head_up_display.h"
#include "screens/virtual_controls/base/request_service_setup.h"
#include "support/fake_ipc_service.h"
#include "support/main_loop_runner.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"
#include "vehicle/link/ipc_app_msg_handler.h"
#include "widgets/progress_bar_widget.h"
#include "widgets/widget_callback_dispatcher.h"

namespace {

using namespace vz::csm;
using Values = std::vector<std::uint16_t>;
using talvo::test::WaitFor;

bool Supported() { return true; }

class HeadUpDisplaySample : public talvo::test::SampleLogicTest {
protected:
    // The head-up display screen also takes the renderer's slider callbacks.
    HeadUpDisplaySample() { callbackTypes.push_back(14); }
    void SetUp() override {
        SampleLogicTest::SetUp();
        Zerm::instance();
        InstallScreenEventHook();
        InstallEventActionHandler();
        HudSettingsHandler::setSupportQuery(&Supported);
        SPMP_SysPwrModeAuth.set(static_cast<vz::inc::vdata::SPMP_SysPwrModeAuth>(2));
        Data_HUD_BRIGHTNESS.set(100);
        Data_HUD_HEIGHT.set(50);
        Data_HUD_ROTATION.set(50);
        Data_HUD_POWER_OFF.set(false);
        ipc.setPort(service.port);
        // Connected once the link has fired its connection trigger, so that a
        // handler made afterwards never sees this connection's resend.
        std::atomic<bool> linked{false};
        auto handle = IpcConnectedTrigger().bind([&linked] { linked = true; }, false, true);
        ipc.init(&serializer);
        const bool connected = WaitFor([&] { return linked.load(); });
        IpcConnectedTrigger().unbind(handle);
        ASSERT_TRUE(connected);
        // As the root builds them: the generated part, the logic, then the handler.
        logic = std::make_unique<ics_virtual_control_head_up_display>();
        handler = std::make_unique<HudSettingsHandler>();
        received();
    }
    void TearDown() override {
        renderer.hideScreen("6059");
        deliverToApplication();
        ics_virtual_control_head_up_display::ClearHudBraceTimer();
        handler.reset();
        logic.reset();
        ipc.unInit();
        HudSettingsHandler::setSupportQuery(nullptr);
        SPMP_SysPwrModeAuth.set(static_cast<vz::inc::vdata::SPMP_SysPwrModeAuth>(0));
        vz::csm::ResetServices();
        plix::SetScreenEventHook(nullptr);
        SampleLogicTest::TearDown();
    }

    // The HUD values the service received since the last look, in order.
    Values received() { return service.takeHudValues(&SendHudMessage); }


    std::string file() const { return talvo::test::ReadTextFile(dir.path() / kHudSettingsFile); }

    talvo::test::ScopedTempDir dir;
    talvo::test::FakeIpcService<6> service;
    vz::odi::MsgSerializer serializer;
    IpcAppMsgHandler& ipc = IpcAppMsgHandler::getInstance();
    Screen_6059 generated;
    std::unique_ptr<ics_virtual_control_head_up_display> logic;
    std::unique_ptr<HudSettingsHandler> handler;

};

TEST_F(HeadUpDisplaySample, ADragOnTheBrightnessBarSnapsSendsAndStores) {
    ASSERT_EQ(renderer.showScreen("6059", 0), 0);
    deliverToApplication();
    ASSERT_TRUE(logic->shown);
    auto* bar = widgetOf<vz_widgets::ProgressBarWidget>(QStringLiteral("vc_head_up_display"),
                                                        QStringLiteral("6059_img_brightness_pogressbar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->value(), 100.0f);

    // Pressed at 37 %, dragged to 39 %, released there: 40 on the grid of 10.
    const int y = bar->height() / 2;
    Mouse(bar, QEvent::MouseButtonPress, QPoint(bar->width() * 37 / 100, y));
    Mouse(bar, QEvent::MouseMove, QPoint(bar->width() * 39 / 100, y));
    Mouse(bar, QEvent::MouseButtonRelease, QPoint(bar->width() * 39 / 100, y));
    deliverToApplication();
    EXPECT_EQ(Data_HUD_BRIGHTNESS.value(), 40);
    EXPECT_EQ(bar->value(), 40.0f);
    EXPECT_EQ(received(), Values{1 + 256 * 40});
    EXPECT_EQ(file(), "A=40,B=50,C=50,D=0,");

    // A tap on the height's plus button opens the brace and steps by 5.
    auto* plus = widgetOf<QWidget>(QStringLiteral("vc_head_up_display"), QStringLiteral("img_height_increment"));
    ASSERT_NE(plus, nullptr);
    Tap(plus);
    deliverToApplication();
    EXPECT_EQ(received(), (Values{5, 2 + 256 * 55}));
    auto* heightBar = widgetOf<vz_widgets::ProgressBarWidget>(QStringLiteral("vc_head_up_display"),
                                                              QStringLiteral("6059_img_height_pogressbar"));
    ASSERT_NE(heightBar, nullptr);
    EXPECT_EQ(heightBar->value(), 55.0f);

    // The rotary controller's Enter on the focused brightness plus button.
    ASSERT_EQ(renderer.setFocus("6059", 2, 2), 0);
    ASSERT_EQ(renderer.handleUserInput(137), 0);
    deliverToApplication();
    EXPECT_EQ(Data_HUD_BRIGHTNESS.value(), 50);
    EXPECT_EQ(bar->value(), 50.0f);
    EXPECT_EQ(received(), (Values{5, 1 + 256 * 50}));
    EXPECT_EQ(file(), "A=50,B=55,C=50,D=0,");
}

}  // namespace

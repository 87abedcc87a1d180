// End to end on the sample project in the Qt renderer: the child-safety-locks
// dialog shown through the renderer, a tap on its "On" button reaches the
// vehicle as a request, and a step of the rotary controller turns rotary
// mode on, shows the dialog's highlight twins and moves the focus along its
// buttons.

#include <gtest/gtest.h>

#include "widgets/image_widget.h"

#include <QApplication>
#include <string>
#include <vector>

#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "hmi/controller/zerm_services.h"
#include "plix/binding/pool_actions.h"
#include "plix/screen/rhmi_callbacks.h"
#include "plix/screen/screen_base.h"
#include "screens/sample_logic_fixture.h"
#include "screens/generated/generated_screens.h"
#include "screens/virtual_controls/base/request_service_setup.h"
#include "screens/virtual_controls/toggles/toggle_screens.h"
#include "screens/virtual_controls/common/vdata_helper.h"
#include "support/main_loop_runner.h"
#include "vehicle/link/vdata_client.h"
#include "widgets/core_widget.h"
#include "widgets/image_widget.h"
#include "widgets/widget_callback_dispatcher.h"

namespace {

class ToggleDialogSample : public talvo::test::SampleLogicTest {
protected:
    void SetUp() override {
        SampleLogicTest::SetUp();
        // The screen logic reaches the renderer through the interface.
        vz::csm::Zerm::instance();
        // User input, and the screen shown and hidden.
        InstallScreenEventHook();
        vz::csm::InstallEventActionHandler();
        vz::inc::vdata::InstallVDataClient();
        auto& hooks = vz::inc::vdata::link_detail::SendHooks();
        mSavedHooks = hooks;
        hooks.signal = [this](const vz::inc::vdata::signal_value& value) {
            sent.push_back(std::to_string(value.signal_id) + "=" + std::to_string(value.asInt32()));
            return vz::inc::vdata::kVDataOk;
        };
        MFC_ENABLED.set(true);
        MFC_KEYPRESS.set(false);
        DIALOG_MFC_KEYPRESS.set(false);
        DATA_MFC_KEY_ENABLE.set(true);
    }
    void TearDown() override {
        renderer.hideScreen("6005");
        deliverToApplication();
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        vz::inc::vdata::link_detail::SendHooks() = mSavedHooks;
        MFC_KEYPRESS.set(false);
        MFC_ENABLED.set(false);
        vz::csm::ResetServices();
        plix::SetScreenEventHook(nullptr);
        SetOutletsActionEventHandler(nullptr);
        SampleLogicTest::TearDown();
    }

    int alphaOf(const char* widget) {
        auto* found = widgetOf<core_widget::Widget>(QStringLiteral("vc_child_safety_locks"), QString(widget));
        return found == nullptr ? -1 : static_cast<int>(found->alpha());
    }

    std::vector<std::string> sent;
    vz::csm::Screen_6005 generated;
    vz::csm::ics_virtual_controls_child_safety_locks logic;

private:
    vz::inc::vdata::link_detail::SendHookSet mSavedHooks;
};

TEST_F(ToggleDialogSample, ATapSendsTheRequestAndARotaryStepShowsTheHighlights) {
    ASSERT_EQ(renderer.showScreen("6005", 0), 0);
    deliverToApplication();
    ASSERT_TRUE(logic.shown);
    EXPECT_EQ(alphaOf("img_off_mfc"), 0);
    EXPECT_EQ(alphaOf("img_on_mfc"), 0);

    auto* on = widgetOf<QWidget>(QStringLiteral("vc_child_safety_locks"), QStringLiteral("img_radio_button_on"));
    ASSERT_NE(on, nullptr);
    Tap(on);
    deliverToApplication();
    EXPECT_EQ(sent, std::vector<std::string>{"5105=1"});

    vz::kd::KeyEvent step;
    step.Keycode = 10;
    step.Action = -1;
    step.Steps = 1;
    step.Rotary = 1;
    vz::csm::RtosHandler::handleHardKeys(step);
    deliverToApplication();
    EXPECT_TRUE(MFC_KEYPRESS.value());
    EXPECT_EQ(alphaOf("img_off_mfc"), 100);
    EXPECT_EQ(alphaOf("img_on_mfc"), 100);
    // The listener put the focus on the first button's frame (its highlight
    // twin): the step that brought the knob into use only shows it there.
    RhmiWidget::Screen* screen = screenNamed(QStringLiteral("vc_child_safety_locks"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(renderer.focusedWidgetId(*screen).toStdString(), "img_off_mfc");
    // The next step moves it on to the second's, which draws its frame.
    vz::csm::RtosHandler::handleHardKeys(step);
    deliverToApplication();
    EXPECT_EQ(renderer.focusedWidgetId(*screen).toStdString(), "img_on_mfc");
    auto* frame = widgetOf<vz_widgets::ImageWidget>(QStringLiteral("vc_child_safety_locks"), QStringLiteral("img_on_mfc"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->currentImage().url.toStdString(), "row_frame_372x108.png");
}

}  // namespace

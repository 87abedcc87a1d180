// End to end on the sample project in the Qt renderer: the park-assist
// module asks for the display on the APA path with a camera-view status;
// the response handler opens park assist, the view manager and the
// park-assist statechart ask the HMI controller for the camera view "7015",
// and the renderer shows it; status 0 closes park assist and the screen goes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hmi/controller/zerm.h"
#include "plix/binding/app_context.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/screen/bindable_logic.h"
#include "plix/screen/rhmi_callbacks.h"
#include "screens/sample_logic_fixture.h"
#include "screens/data/data_items.h"
#include "screens/generated/generated_screens.h"
#include "screens/park_assist/apa_drawers.h"
#include "screens/park_assist/apa_response_handler.h"
#include "screens/virtual_controls/common/vdata_helper.h"
#include "statechart/model/view_manager/CViewManager.h"
#include "support/main_loop_runner.h"
#include "support/statechart_harness.h"
#include "vehicle/link/vdata_client.h"
#include "widgets/state_selectors.h"
#include "widgets/widget_callback_dispatcher.h"

namespace {

using talvo::test::ShownProbe;

template <typename Pool>
void Put(Pool& pool, int value) {
    pool.set(static_cast<typename Pool::ValueType>(value));
}

class ApaSample : public talvo::test::SampleLogicTest {
protected:
    void SetUp() override {
        SampleLogicTest::SetUp();
        // The statecharts run by hand in this thread and call the HMI
        // controller, which posts each show and hide to the main loop.
        GetSystemModel().setListener(&vz::csm::Zerm::instance());
        viewManager.startBehavior();
        root.setTarget(&viewManager);
        ASSERT_TRUE(driver.runUntilIdle());
        deliverToApplication();
    }
    void TearDown() override {
        handler.reset();
        Put(APAWI_WrnIndReq, 0);
        Put(APAWI_FcsReq, 0);
        ApaBackgroundMode.set(0);
        driver.runUntilIdle();
        deliverToApplication();
        root.setTarget(nullptr);
        GetSystemModel().setListener(nullptr);
        SampleLogicTest::TearDown();
    }

    // The charts run to rest, then the main loop and the renderer's updates
    // deliver the show and hide requests and the renderer's callbacks.
    void settle() {
        ASSERT_TRUE(driver.runUntilIdle());
        deliverToApplication();
    }

    talvo::test::ChartDriver driver;
    talvo::test::ModelRoot& root = talvo::test::ModelRoot::instance();
    CViewManager viewManager{&driver};
    ShownProbe cameraView{"7015"};
    std::unique_ptr<vz::csm::ApaResponseHandler> handler;
};

TEST_F(ApaSample, ACameraStatusOpensParkAssistOnTheCameraViewAndStatusZeroClosesIt) {
    handler = std::make_unique<vz::csm::ApaResponseHandler>(vz::csm::ApaConfig{2, false});
    settle();
    ASSERT_FALSE(cameraView.shown);

    Put(APAWI_FcsReq, 2);
    Put(APAWI_WrnIndReq, 28);
    settle();
    EXPECT_EQ(AppContext::instance().getCurrentApp(), 21212);
    EXPECT_TRUE(cameraView.shown);
    EXPECT_EQ(ApaBackgroundMode.value(), 1);

    Put(APAWI_WrnIndReq, 0);
    settle();
    EXPECT_FALSE(cameraView.shown);
    EXPECT_EQ(ApaScreenState.value(), 0);
}

// The park drawer on the sample project: status 61 on the APA path shows
// "7001" through the statecharts; the generated screen draws the option
// images in the screen state the drawer's logic keeps, a tap on an option
// reaches the vehicle as its park-type request, and once the drawer's state
// animation is done the rotary keys move the focus over its stops.
class ApaDrawerSample : public ApaSample {
protected:
    void SetUp() override {
        ApaSample::SetUp();
        vz::inc::vdata::InstallVDataClient();
        auto& hooks = vz::inc::vdata::link_detail::SendHooks();
        mSavedHooks = hooks;
        hooks.signalSet = [this](const vz::inc::vdata::signal_set_value& set) {
            std::string members;
            for (const vz::inc::vdata::signal_value& value : set.values)
                if (value.asInt64() != 0) members += " " + std::to_string(value.signal_id);
            sent.push_back("set " + std::to_string(set.set_id) + ":" + members);
            return vz::inc::vdata::kVDataOk;
        };
    }
    void TearDown() override {
        handler.reset();
        Put(APAWI_WrnIndReq, 0);
        Put(APAWI_FcsReq, 0);
        settle();
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        vz::inc::vdata::link_detail::SendHooks() = mSavedHooks;
        APALtSftBtnReq.set(0);
        MFC_KEYPRESS.set(false);
        StateAnimationDone.set(false);
        ApaSample::TearDown();
    }

    int optionState(const char* image) {
        RhmiWidget::Screen* screen = screenNamed(QStringLiteral("apa_park_drawer"));
        vz_widgets::IStateSelector* selector = screen ? screen->stateSelectors.value(QString(image)) : nullptr;
        return selector ? selector->currentState() : -1;
    }
    std::string focused() {
        RhmiWidget::Screen* screen = screenNamed(QStringLiteral("apa_park_drawer"));
        return screen ? renderer.focusedWidgetId(*screen).toStdString() : std::string();
    }

    std::vector<std::string> sent;
    vz::csm::Screen_7001 generated;
    vz::csm::ics_apa_park_drawer drawer{vz::csm::ApaConfig{2, false}};

private:
    vz::inc::vdata::link_detail::SendHookSet mSavedHooks;
};

TEST_F(ApaDrawerSample, AParkStatusShowsTheDrawerWhoseOptionsAndFocusWork) {
    handler = std::make_unique<vz::csm::ApaResponseHandler>(vz::csm::ApaConfig{2, false});
    settle();
    Put(APAWI_FcsReq, 2);
    Put(APAWI_WrnIndReq, 61);
    settle();
    ASSERT_TRUE(drawer.shown);
    ASSERT_NE(screenNamed(QStringLiteral("apa_park_drawer")), nullptr);
    // Neither side is requested: the left rule comes last.
    EXPECT_EQ(ApaScreenState.value(), 8);
    EXPECT_EQ(optionState("img_park_left_parallel"), 8);
    APALtSftBtnReq.set(1);
    settle();
    EXPECT_EQ(optionState("img_park_right_perp"), 6);

    auto* option =
        widgetOf<QWidget>(QStringLiteral("apa_park_drawer"), QStringLiteral("img_park_right_parallel"));
    ASSERT_NE(option, nullptr);
    Tap(option);
    settle();
    EXPECT_EQ(sent, std::vector<std::string>{"set 0: 95 103"});
    EXPECT_TRUE(drawer.shown) << "the next screen follows the module's status";

    // A rotary key, then the state animation: the focus shows on the first
    // option; the first key after only shows it, the next one moves it down.
    MFC_KEYPRESS.set(true);
    EXPECT_EQ(focused(), "");
    StateAnimationDone.set(true);
    settle();
    EXPECT_EQ(focused(), "img_park_left_parallel");
    for (const char* expected : {"img_park_left_parallel", "img_apa_exit_btn"}) {
        ASSERT_EQ(renderer.handleUserInput(130), 0);
        settle();
        EXPECT_EQ(focused(), expected);
    }
}

}  // namespace

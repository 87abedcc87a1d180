// End to end on the sample project in the Qt renderer: the park-assist
// module asks for the display on the APA path with a camera-view status;
// the response handler opens park assist, the view manager and the
// park-assist statechart ask the HMI controller for the camera view "7015",
// and the renderer shows it; status 0 closes park assist and the screen goes.

#include <gtest/gtest.h>

#include "hmi/controller/zerm.h"
#include "plix/binding/app_context.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/screen/bindable_logic.h"
#include "plix/screen/rhmi_callbacks.h"
#include "renderer/sample_project_fixture.h"
#include "screens/data/data_items.h"
#include "screens/park_assist/apa_response_handler.h"
#include "statechart/model/view_manager/CViewManager.h"
#include "support/main_loop_runner.h"
#include "support/statechart_harness.h"
#include "widgets/widget_callback_dispatcher.h"

namespace {

template <typename Pool>
void Put(Pool& pool, int value) {
    pool.set(static_cast<typename Pool::ValueType>(value));
}

// Notes whether the renderer reports the screen shown.
class ShownProbe : public plix::BindableScreenLogic {
public:
    explicit ShownProbe(const std::string& id) : plix::BindableScreenLogic(id) {}
    void onScreenShow() override {}
    void onScreenHide() override {}
};

class ApaSample : public talvo::test::SampleProjectTest {
protected:
    void SetUp() override {
        SampleProjectTest::SetUp();
        SetRhmiApi(&renderer, false);
        for (int type : {0, 5, 6}) ASSERT_EQ(renderer.registerCallback(type, &plix::RhmiCallbacks::dispatch), 0);
        // The statecharts run by hand in this thread and call the HMI
        // controller, which posts each show and hide to the main loop.
        GetSystemModel().setListener(&vz::csm::Zerm::instance());
        viewManager.startBehavior();
        root.setTarget(&viewManager);
        ASSERT_TRUE(driver.runUntilIdle());
        deliver();
    }
    void TearDown() override {
        handler.reset();
        Put(APAWI_WrnIndReq, 0);
        Put(APAWI_FcsReq, 0);
        ApaBackgroundMode.set(0);
        driver.runUntilIdle();
        deliver();
        root.setTarget(nullptr);
        GetSystemModel().setListener(nullptr);
        for (int type : {0, 5, 6}) renderer.registerCallback(type, nullptr);
        SetRhmiApi(nullptr, false);
        SampleProjectTest::TearDown();
    }

    // The charts run to rest, then the main loop and the renderer's updates
    // deliver the show and hide requests and the renderer's callbacks.
    void settle() {
        ASSERT_TRUE(driver.runUntilIdle());
        deliver();
    }
    void deliver() {
        for (int pass = 0; pass < 3; ++pass) {
            talvo::test::DrainMainLoop();
            renderer.updateRHMI(0);
            while (!WidgetCallbackDispatcher::instance()->idle()) renderer.updateRHMI(0);
        }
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

}  // namespace

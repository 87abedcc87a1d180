// End to end on the sample project in the Qt renderer: with the standard
// rear camera, the camera system's support view opens the camera
// application; the view manager and the camera statechart ask the HMI
// controller for the standard rear view "8001" under its overlay "8034", the
// renderer shows them, the close button follows the gear, and support view 5
// closes the application again.

#include <gtest/gtest.h>

#include <memory>

#include "hmi/controller/zerm.h"
#include "plix/binding/app_context.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/screen/bindable_logic.h"
#include "plix/screen/rhmi_callbacks.h"
#include "screens/sample_logic_fixture.h"
#include "screens/cameras/camera_items.h"
#include "screens/cameras/camera_logic_handler.h"
#include "screens/cameras/rvc_close_button.h"
#include "services/mfc_focus_state.h"
#include "statechart/model/view_manager/CViewManager.h"
#include "support/calibration_setup.h"
#include "support/main_loop_runner.h"
#include "support/statechart_harness.h"
#include "support/vpe_service_peer.h"
#include "widgets/widget_callback_dispatcher.h"

namespace {

using talvo::test::ShownProbe;

template <typename Pool>
void Put(Pool& pool, int value) {
    pool.set(static_cast<typename Pool::ValueType>(value));
}

class CameraSample : public talvo::test::SampleLogicTest {
protected:
    void SetUp() override {
        talvo::test::VpeServicePeer::UseOwnQueues();
        talvo::test::WriteCalibrationFile(talvo::test::UseFreshCalibrationFolder() + "/a.override", "VCU_RVS_PRESENT:1\n");
        plix::calibrations::CalibrationTable::instance().clearCache();
        SampleLogicTest::SetUp();
        GetSystemModel().setListener(&vz::csm::Zerm::instance());
        viewManager.startBehavior();
        root.setTarget(&viewManager);
        Put(RES_VEHICLEGEAR_INFO, 0);
        closeButton = std::make_unique<vz::csm::RvcCloseButtonLogic>();
        cameras = std::make_unique<vz::csm::CameraLogicHandler>();
        settle();
    }
    void TearDown() override {
        cameras.reset();
        closeButton.reset();
        Put(RES_CAMERA_SUPPORT_VIEW, 5);
        Put(RES_VEHICLEGEAR_INFO, 0);
        RvsType.set(vz::csm::RvcType_None);
        AppContext::instance().setCurrentApp(21205);
        AppContext::instance().setPendingApp(0);
        settle();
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
    bool standardViewVisible() {
        RhmiWidget::Screen* screen = screenNamed(QStringLiteral("camera_rvc_standard"));
        return screen != nullptr && screen->screenWidget->isVisible();
    }

    talvo::test::ChartDriver driver;
    talvo::test::ModelRoot& root = talvo::test::ModelRoot::instance();
    CViewManager viewManager{&driver};
    ShownProbe standardView{"8001"};
    ShownProbe overlay{"8034"};
    std::unique_ptr<vz::csm::RvcCloseButtonLogic> closeButton;
    std::unique_ptr<vz::csm::CameraLogicHandler> cameras;
};

TEST_F(CameraSample, TheSupportViewOpensTheStandardRearViewWhoseCloseButtonFollowsTheGear) {
    ASSERT_EQ(static_cast<int>(RvsType.value()), 1);
    ASSERT_FALSE(standardView.shown);

    Put(RES_CAMERA_SUPPORT_VIEW, 0);
    settle();
    EXPECT_EQ(AppContext::instance().getCurrentApp(), 21206);
    EXPECT_TRUE(standardView.shown);
    EXPECT_TRUE(overlay.shown);
    EXPECT_TRUE(standardViewVisible());
    EXPECT_EQ(renderer.getWidgetAlpha("img_exit"), 100);

    Put(RES_VEHICLEGEAR_INFO, 3);
    settle();
    EXPECT_EQ(renderer.getWidgetAlpha("img_exit"), 0);
    EXPECT_FALSE(CameraCloseButtonVisible.value());
    Put(RES_VEHICLEGEAR_INFO, 2);
    settle();
    EXPECT_EQ(renderer.getWidgetAlpha("img_exit"), 100);

    Put(RES_CAMERA_SUPPORT_VIEW, 5);
    settle();
    EXPECT_FALSE(standardView.shown);
    EXPECT_FALSE(standardViewVisible());
    EXPECT_NE(AppContext::instance().getCurrentApp(), 21206);
}

}  // namespace

// End to end on the sample project in the Qt renderer with the statecharts:
// one learning pass, taps on the sample's buttons and the remote module's
// answers as LIN frames; each screen's event moves the virtual-controls chart
// to the next screen: the handheld, programming, signal-detected and
// test-result screens lead to one new remote in the store, listed by the
// start screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "plix/screen/rhmi_callbacks.h"
#include "plix/screen/screen_base.h"
#include "screens/data/data_items.h"
#include "screens/sample_logic_fixture.h"
#include "screens/virtual_controls/remotes/remote_learning.h"
#include "screens/virtual_controls/remotes/universal_remotes.h"
#include "services/vehicle_images.h"
#include "support/main_loop_runner.h"
#include "statechart/model/view_manager/CViewManager.h"
#include "support/statechart_harness.h"
#include "support/temp_dir.h"
#include "vehicle/link/ugdo_remote_store.h"

namespace {

using namespace vz::csm;

class RemoteLearningSample : public talvo::test::SampleLogicTest {
protected:
    RemoteLearningSample() { callbackTypes.push_back(12); }

    void SetUp() override {
        SampleLogicTest::SetUp();
        if (HasFatalFailure()) return;
        InstallImageLookups();
        InstallScreenEventHook();
        // The charts run by hand in this thread and call the HMI controller,
        // which posts each show and hide to the main loop.
        GetSystemModel().setListener(&Zerm::instance());
        viewManager.startBehavior();
        root.setTarget(&viewManager);
        MFC_ENABLED.set(false);
        MFC_KEYPRESS.set(false);
        GetUniversalRemoteStore().restore();
        Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT.set(0);
        Data_VIRTUALCONTROLS_UGDO_LOCATION_AVAILABLE.set(false);
    }
    void TearDown() override {
        root.setTarget(nullptr);
        GetSystemModel().setListener(nullptr);
        plix::SetScreenEventHook(nullptr);
        GetUniversalRemoteStore().deleteAllRemotes();
        Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT.set(0);
        Data_VIRTUALCONTROLS_UGDO_TARGET_CHANNEL.set(0);
        SampleLogicTest::TearDown();
    }
    // The charts run to rest, then the main loop and the renderer's updates
    // deliver the shows and hides and the renderer's callbacks.
    void deliver() {
        ASSERT_TRUE(driver.runUntilIdle());
        deliverToApplication();
        ASSERT_TRUE(driver.runUntilIdle());
        deliverToApplication();
    }
    void send(int eventId) {
        GetSystemModel().sendEvent(eventId);
        deliver();
    }
    void tap(const char* screen, const char* widget) {
        auto* found = widgetOf<QWidget>(QString::fromLatin1(screen), QString::fromLatin1(widget));
        ASSERT_NE(found, nullptr) << widget;
        Tap(found);
        deliver();
    }
    void module(int action, int channel, int antenna) {
        const std::uint8_t frame[6] = {0x11, 0x22, 0x00, static_cast<std::uint8_t>(channel << 4 | action),
                                       static_cast<std::uint8_t>(antenna), 0x33};
        RtosHandler::handleLinMessage(frame, sizeof frame);
        deliver();
    }
    // The learning screen shown now, by its logic.
    std::string showing() {
        std::string out;
        for (const auto& [id, logic] : std::initializer_list<std::pair<const char*, plix::BindableScreenLogic*>>{
                 {"6028", &startScreen}, {"6085", &handheld}, {"6029", &program}, {"6030", &detected},
                 {"6031", &successTest}})
            if (logic->shown) out += (out.empty() ? "" : " ") + std::string(id);
        return out;
    }

    talvo::test::ScopedTempDir folder;
    talvo::test::ChartDriver driver;
    talvo::test::ModelRoot& root = talvo::test::ModelRoot::instance();
    CViewManager viewManager{&driver};
    ics_virtual_controls_universal_remotes_start startScreen;
    ics_virtualcontrols_handheld_mode handheld;
    ics_virtualcontrols_program program;
    ics_virtual_controls_detected detected;
    ics_virtual_controls_success_test successTest;
};

TEST_F(RemoteLearningSample, OnePassStoresOneRemote) {
    deliver();
    send(21213);  // the virtual-controls application, on its controls home
    send(27704);  // the universal remotes
    ASSERT_EQ(showing(), "6028");
    Data_VIRTUALCONTROLS_UGDO_TARGET_CHANNEL.set(GetUniversalRemoteStore().getFreeChannel());
    send(27602);  // Add Remote
    ASSERT_EQ(showing(), "6085");
    tap("vc_remote_handheld_mode", "img_program_remote");
    module(UGDOActn_Program_Channel, 1, UGDOAntSts_Programming);
    ASSERT_EQ(showing(), "6029");
    module(UGDOActn_Program_Channel, 1, UGDOAntSts_Programmed_Rolling_Code);
    ASSERT_EQ(showing(), "6030");
    tap("vc_remote_detected", "img_test_remote");
    module(UGDOActn_Actuate_Channel, 1, UGDOAntSts_Transmitting_Rolling_Code);
    ASSERT_EQ(showing(), "6031");
    EXPECT_EQ(GetUniversalRemoteStore().getRemoteCount(), 0u) << "stored by the start screen";
    tap("vc_remote_success_test", "img_test_worked");
    ASSERT_EQ(showing(), "6028");
    ASSERT_EQ(GetUniversalRemoteStore().getRemoteCount(), 1u);
    EXPECT_EQ(GetUniversalRemoteStore().getRemoteInfo(0).getChannelNum(), 1);
    EXPECT_EQ(startScreen.rowCount(), 2) << "the new remote and Add Remote";
}

}  // namespace

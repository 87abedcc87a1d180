// End to end on the sample project in the Qt renderer: one learning pass,
// each screen shown as the charts would show it on the event before, taps on
// the sample's buttons, and the remote module's answers as LIN frames: the
// handheld, programming, signal-detected and test-result screens lead to one
// new remote in the store, listed by the start screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "plix/screen/rhmi_callbacks.h"
#include "plix/screen/screen_base.h"
#include "renderer/sample_project_fixture.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/remote_learning.h"
#include "screens/virtual_controls/universal_remotes.h"
#include "services/vehicle_images.h"
#include "support/main_loop_runner.h"
#include "support/model_event_log.h"
#include "support/temp_dir.h"
#include "vehicle/link/ugdo_remote_store.h"
#include "widgets/widget_callback_dispatcher.h"

namespace {

using namespace vz::csm;

// Walks one learning pass by hand, without running the charts: go() swaps the screens, tap()
// presses a widget, module() plays the remote module's answer, and events() returns what the
// screens sent since the last call. Each helper that acts ends in deliver(), so a check made after
// it sees the settled state.
class RemoteLearningSample : public talvo::test::SampleProjectTest {
protected:
    void SetUp() override {
        SampleProjectTest::SetUp();
        SetRhmiApi(&renderer, false);
        Zerm::instance();
        InstallImageLookups();
        InstallScreenEventHook();
        for (int type : {0, 5, 6, 12}) ASSERT_EQ(renderer.registerCallback(type, &plix::RhmiCallbacks::dispatch), 0);
        MFC_ENABLED.set(false);
        MFC_KEYPRESS.set(false);
        // The store is global, so it is reloaded before the test; the pass below relies on it
        // being empty, with channel 1 free.
        GetUniversalRemoteStore().restore();
        Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT.set(0);
        Data_VIRTUALCONTROLS_UGDO_LOCATION_AVAILABLE.set(false);
    }
    void TearDown() override {
        // This list has to match the one in SetUp, or a callback type stays registered after the
        // test.
        for (int type : {0, 5, 6, 12}) renderer.registerCallback(type, nullptr);
        plix::SetScreenEventHook(nullptr);
        GetUniversalRemoteStore().deleteAllRemotes();
        Data_VIRTUALCONTROLS_UGDO_REMOTE_COUNT.set(0);
        Data_VIRTUALCONTROLS_UGDO_TARGET_CHANNEL.set(0);
        SetRhmiApi(nullptr, false);
        SampleProjectTest::TearDown();
    }
    void deliver() {
        // A callback run by the renderer's update may post new work to the main loop, so one pass
        // can leave work behind. The count is fixed; within a pass the updates go on until the
        // dispatcher is idle.
        for (int pass = 0; pass < 3; ++pass) {
            talvo::test::DrainMainLoop();
            renderer.updateRHMI(0);
            while (!WidgetCallbackDispatcher::instance()->idle()) renderer.updateRHMI(0);
        }
    }
    // The charts' step: the screen shown hides, the next shows.
    void go(const char* from, const char* to) {
        if (from != nullptr) renderer.hideScreen(from);
        ASSERT_EQ(renderer.showScreen(to, 0), 0);
        deliver();
    }
    void tap(const char* screen, const char* widget) {
        auto* found = widgetOf<QWidget>(QString::fromLatin1(screen), QString::fromLatin1(widget));
        ASSERT_NE(found, nullptr) << widget;
        Tap(found);
        deliver();
    }
    void module(int action, int channel, int antenna) {
        // The fourth byte holds the channel in its high four bits and the action in its low four:
        // channel 2 with action 3 gives 0x23. An action above 15 would spill into the channel.
        const std::uint8_t frame[6] = {0x11, 0x22, 0x00, static_cast<std::uint8_t>(channel << 4 | action),
                                       static_cast<std::uint8_t>(antenna), 0x33};
        RtosHandler::handleLinMessage(frame, sizeof frame);
        deliver();
    }
    std::vector<std::string> events() {
        std::vector<std::string> out;
        // Swapping with an empty vector also clears the log, so no event is counted in two checks.
        out.swap(log.events);
        return out;
    }

    talvo::test::ScopedTempDir folder;
    talvo::test::ModelEventLog log;
    ics_virtual_controls_universal_remotes_start startScreen;
    ics_virtualcontrols_handheld_mode handheld;
    ics_virtualcontrols_program program;
    ics_virtual_controls_detected detected;
    ics_virtual_controls_success_test successTest;
};

TEST_F(RemoteLearningSample, OnePassStoresOneRemote) {
    go(nullptr, "6028");
    // On the empty store this has to give channel 1, because the module's frames below answer for
    // channel 1.
    Data_VIRTUALCONTROLS_UGDO_TARGET_CHANNEL.set(GetUniversalRemoteStore().getFreeChannel());
    go("6028", "6085");
    tap("vc_remote_handheld_mode", "img_program_remote");
    module(UGDOActn_Program_Channel, 1, UGDOAntSts_Programming);
    // The tap and the answer together must give exactly one event.
    EXPECT_EQ(events(), std::vector<std::string>{"27779"});
    go("6085", "6029");
    module(UGDOActn_Program_Channel, 1, UGDOAntSts_Programmed_Rolling_Code);
    EXPECT_EQ(events(), std::vector<std::string>{"27682"});
    go("6029", "6030");
    tap("vc_remote_detected", "img_test_remote");
    module(UGDOActn_Actuate_Channel, 1, UGDOAntSts_Transmitting_Rolling_Code);
    EXPECT_EQ(events(), std::vector<std::string>{"27738"});
    go("6030", "6031");
    tap("vc_remote_success_test", "img_test_worked");
    EXPECT_EQ(events(), std::vector<std::string>{"27685"});
    EXPECT_EQ(GetUniversalRemoteStore().getRemoteCount(), 0u) << "stored by the start screen";
    // Showing the start screen again is what stores the remote, so the count goes from 0 to 1
    // here.
    go("6031", "6028");
    ASSERT_EQ(GetUniversalRemoteStore().getRemoteCount(), 1u);
    EXPECT_EQ(GetUniversalRemoteStore().getRemoteInfo(0).getChannelNum(), 1);
    EXPECT_EQ(startScreen.rowCount(), 2) << "the new remote and Add Remote";
    renderer.hideScreen("6028");
    deliver();
}

}  // namespace

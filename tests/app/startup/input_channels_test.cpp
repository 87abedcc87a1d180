/*
 * Takes the input channels through one run: install over an existing service hook, start, a
 * touch-control request, an input-method report and stop. The test calls the service hooks itself
 * to trigger the starts.
 */
#include "app/startup/input_channels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hmi/controller/zerm_services.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/wait_for.h"
#include "vehicle/link/ime_client.h"
#include "vehicle/link/keys_dispatch_handler.h"

namespace {

using talvo::test::DrainMainLoop;
using talvo::test::LogCapture;

class InputChannelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetRhmiApi(&fake, false);
        DrainMainLoop();
    }
    void TearDown() override {
        // The test's hook captures a local by reference, so it must not outlive the test body.
        SetRhmiApi(nullptr, false);
        vz::csm::ResetServices();
    }
    talvo::test::FakeRhmi fake;
};

TEST_F(InputChannelsTest, ChannelsStartAndStopWithTheServiceChannels) {
    LogCapture log;
    int earlier = 0;
    // Set before the install, so a count of 1 shows that installing keeps the earlier hook and
    // runs it once.
    vz::csm::Services().initTalvos = [&]() { ++earlier; };
    InstallInputChannels();
    vz::csm::Services().initTalvos();
    EXPECT_EQ(earlier, 1);
    EXPECT_EQ(vz::csm::GetKeysDispatchHandler().startResult(), 0);
    // The dispatcher's requests reach the channel handler.
    EXPECT_EQ(vz::kd::DeliverTouchControl(false, 1), 1);

    // The input-method client starts with its listener and ends with the run.
    vz::csm::Services().startImeClient();
    ASSERT_NE(vz::ime::ImeClientManagerImpl::existing(), nullptr);
    vz::ime::ImeClientManagerImpl::existing()->onFeatureData({64, 1});
    EXPECT_TRUE(log.contains("[IMEController ] feature ID : , 64,  Status , 1"));
    StopImeClient();
    // Stopping twice must be harmless, and the manager stays reachable afterwards.
    StopImeClient();
    EXPECT_TRUE(vz::ime::ImeClientManagerImpl::existing()->waitForState(0, 0));
}

}  // namespace

#include "app/startup/input_channels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/store/shared_bindables.h"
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
        SetRhmiApi(nullptr, false);
        vz::csm::ResetServices();
    }
    talvo::test::FakeRhmi fake;
};

TEST_F(InputChannelsTest, BrightnessMessagesSetTheDisplayBrightness) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool nullBuffer;
        std::uint8_t result;
        int brightness;  // -1: unchanged
    };
    const Case cases[] = {
        {"full message", {0xB1, 0, 0, 0, 0x34, 0x12, 0, 0, 0, 0}, false, 1, 0x1234},
        {"other kind of message", {0xB2, 0, 0, 0, 0x11, 0x11, 0, 0, 0, 0}, false, 1, -1},
        {"short message", {0xB1, 0, 0}, false, 1, -1},
        {"unknown length", {0xB1, 0, 0, 0, 0x11, 0x11}, false, 0, -1},
        {"no buffer", {}, true, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayBrightness.set(7);
        const std::uint16_t length = c.nullBuffer ? 10 : static_cast<std::uint16_t>(c.bytes.size());
        EXPECT_EQ(HandleBrightnessMessage(c.nullBuffer ? nullptr : c.bytes.data(), length), c.result);
        DrainMainLoop();
        EXPECT_EQ(DisplayBrightness.value(), c.brightness < 0 ? 7 : c.brightness);
    }
}

TEST_F(InputChannelsTest, ChannelsStartAndStopWithTheServiceChannels) {
    LogCapture log;
    int earlier = 0;
    vz::csm::Services().initTalvos = [&]() { ++earlier; };
    InstallInputChannels();
    vz::csm::Services().initTalvos();
    EXPECT_EQ(earlier, 1);
    EXPECT_EQ(vz::csm::GetKeysDispatchHandler().startResult(), 0);
    // The dispatcher's requests reach the channel handler.
    EXPECT_EQ(vz::kd::DeliverTouchControl(false, 1), 1);
    EXPECT_EQ(log.count("[IncHandler] vcu_inc_open failed attempt: ch_id: errno: , 5, 103, 19"), 1u);
    EXPECT_TRUE(log.contains("[BrightnessMsgHandler] Open, fail, 103, BrightnessChannel"));
    vz::csm::Services().uninitTalvos();
    EXPECT_TRUE(log.contains("[BrightnessMsgHandler] Closed"));

    // The input-method client starts with its listener and ends with the run.
    vz::csm::Services().startImeClient();
    ASSERT_NE(vz::ime::ImeClientManagerImpl::existing(), nullptr);
    vz::ime::ImeClientManagerImpl::existing()->onFeatureData({64, 1});
    EXPECT_TRUE(log.contains("[IMEController ] feature ID : , 64,  Status , 1"));
    StopImeClient();
    StopImeClient();
    EXPECT_TRUE(vz::ime::ImeClientManagerImpl::existing()->waitForState(0, 0));
}

}  // namespace

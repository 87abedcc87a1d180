#include "app/startup/input_channels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/store/shared_bindables.h"
#include "hmi/controller/zerm_services.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"
#include "support/model_event_log.h"
#include "support/main_loop_runner.h"
#include "support/wait_for.h"
#include "vehicle/link/ime_client.h"
#include "vehicle/link/keys_dispatch_handler.h"

namespace {

using talvo::test::DrainMainLoop;
using talvo::test::LogCapture;

vz::kd::KeyEvent Key(int code, int action = 0) {
    vz::kd::KeyEvent event;
    event.Keycode = code;
    event.Action = action;
    return event;
}

vz::kd::KeyEvent Rotary(int steps) {
    vz::kd::KeyEvent event;
    event.Keycode = 10;
    event.Action = -1;
    event.Steps = steps;
    event.Rotary = 1;
    return event;
}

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
    std::vector<std::string> inputs() {
        DrainMainLoop();
        return fake.callsTo("handleUserInput");
    }
    talvo::test::FakeRhmi fake;
};

TEST_F(InputChannelsTest, DispatcherKeysReachTheRendererAsControllerInput) {
    struct Case {
        const char* name;
        std::vector<vz::kd::KeyEvent> events;
        std::vector<std::string> inputs;
        int lastResult;
    };
    const Case cases[] = {
        {"home", {Key(3)}, {"144"}, 1},
        {"right", {Key(283)}, {"116"}, 1},
        {"enter press then release", {Key(23, 1), Key(23, 0)}, {"137"}, 1},
        {"enter release alone", {Key(23, 0)}, {}, 0},
        {"three steps back (253)", {Rotary(253)}, {"95", "95", "95"}, -1},
        {"two steps on", {Rotary(2)}, {"94", "94"}, -1},
        {"no step", {Rotary(0)}, {}, -1},
        {"power", {Key(26)}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.clearCalls();
        int result = 99;
        for (const auto& event : c.events) result = HandleDispatcherKey(event);
        EXPECT_EQ(result, c.lastResult);
        EXPECT_EQ(inputs(), c.inputs);
    }
}

TEST_F(InputChannelsTest, TouchControlRaisesTheTouchEvents) {
    talvo::test::ModelEventLog events;
    EXPECT_EQ(HandleTouchControl(false, 1), 1);
    EXPECT_EQ(HandleTouchControl(false, 0), 0);
    EXPECT_EQ(HandleTouchControl(true, 1), 0);
    EXPECT_EQ(events.events, (std::vector<std::string>{"21422", "21423", "21423"}));
}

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

/*
 * Tests RtosHandler's brightness and rear-view channels, and the start and stop of its services as
 * a whole. Messages are handed in on a separate thread; the brightness they carry is looked for
 * after DrainMainLoop, because the handler passes it on to the main loop. The fixture puts its own
 * rear-view channel behind a hook and records what is sent through it, and log lines show the
 * steps that leave no other trace. Hooks and services are shared by the whole process, so setup
 * and teardown both reset them, and the stop must run while the hook still leads to the fixture's
 * channel.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/event_loop.h"
#include "app/log.h"
#include "app/store/shared_bindables.h"
#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/zerm_services.h"
#include "support/calibration_setup.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/wait_for.h"
#include "vehicle/link/app_channel_adapter.h"
#include "vehicle/link/rvs_lin_adapters.h"
#include "vehicle/link/susd_data_items.h"
#include "vehicle/link/ugdo_distance_monitor.h"

namespace {

using talvo::test::DrainMainLoop;
using talvo::test::LogCapture;
using vz::csm::RtosHandler;
using Bytes = std::vector<std::uint8_t>;

// Runs a call on a thread of its own, as a channel's receiver does.
template <typename F>
void OnChannelThread(F call) {
    std::thread channel(call);
    // Joining before the return lets the call capture the caller's locals by reference, and lets
    // the caller read what it wrote without a lock.
    channel.join();
}

// Picks the start and stop lines out of captured output, in their order. rfind at position 0 can
// match at the beginning of the line alone, so it works as a starts-with test. A last line without
// a newline is still taken.
std::vector<std::string> BracketLines(const std::string& out) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t end = out.find('\n', start);
        const std::string line = out.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (line.rfind("Starting:", 0) == 0 || line.rfind("Stopping:", 0) == 0) lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

class ServiceChannelsTest : public talvo::test::CalibrationFolderTest {
protected:
    void SetUp() override {
        CalibrationFolderTest::SetUp();
        vz::csm::ResetRtosHandlerHooks();
        vz::csm::ResetAppChannelServices();
        vz::csm::ResetServices();
        vz::csm::GetRtosHandlerHooks().rvsChannel = [this] { return &rvs; };
        // The bytes are copied into a vector of their own, so the later comparison does not depend
        // on the sender's buffer.
        rvs.setSendObserver([this](const std::uint8_t* data, std::uint32_t length) {
            std::lock_guard<std::mutex> lock(mutex);
            rvsSent.emplace_back(data, data + length);
        });
        DrainMainLoop();
    }
    void TearDown() override {
        // The tests' own hooks go first: they point into the test bodies.
        vz::csm::ResetRtosHandlerHooks();
        // UnInitTALVOs reaches the rear-view channel through this hook. The reset above removed
        // it, so it is put back for the stop to close this fixture's channel.
        vz::csm::GetRtosHandlerHooks().rvsChannel = [this] { return &rvs; };
        vz::csm::UnInitTALVOs();
        // Jobs the stop left on the main loop run now, while the fixture's channel and hook still
        // exist.
        DrainMainLoop();
        vz::csm::ResetRtosHandlerHooks();
        vz::csm::ResetAppChannelServices();
        vz::csm::ResetServices();
        CalibrationFolderTest::TearDown();
    }
    void useDisplayType(int type) {
        vz::csm::AppChannelServices().displayType = [type] { return type; };
    }
    // Runs the start and returns its bracket lines. The log sink is flushed before the capture so
    // that older lines stay out of it, and again before the capture is read so that the last lines
    // are in it.
    std::vector<std::string> initTalvos() {
        FlushLogSink();
        testing::internal::CaptureStdout();
        vz::csm::InitTALVOs();
        FlushLogSink();
        return BracketLines(testing::internal::GetCapturedStdout());
    }

    IpcChannelRVSControl rvs;
    std::mutex mutex;
    std::vector<Bytes> rvsSent;
};

TEST_F(ServiceChannelsTest, BrightnessMessagesSetTheDisplayBrightness) {
    struct Case {
        const char* name;
        std::uint16_t kind;
        Bytes bytes;
        bool nullBuffer;
        std::uint8_t result;
        int brightness;  // -1: unchanged
    };
    // Kinds 3 and 10 are taken, and the value is little-endian: bytes 4 and 5 of 0x34, 0x12 give
    // 0x1234. Another first byte still returns 1 but changes nothing, while a wrong kind, a short
    // message or a null buffer returns 0.
    const Case cases[] = {
        {"short kind, value in bytes 4 and 5", 3, {0xB1, 0, 0, 0, 0x34, 0x12}, false, 1, 0x1234},
        {"long kind", 10, {0xB1, 9, 9, 9, 0xFF, 0x00, 0, 0, 0, 0}, false, 1, 0x00FF},
        {"other message of the channel", 10, {0xB2, 0, 0, 0, 0x11, 0x11, 0, 0, 0, 0}, false, 1, -1},
        {"too short to hold the value", 3, {0xB1, 0, 0}, false, 0, -1},
        {"other kind", 6, {0xB1, 0, 0, 0, 0x11, 0x11}, false, 0, -1},
        {"no buffer", 10, {}, true, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 7 differs from both values the messages carry, so an unchanged brightness cannot be
        // mistaken for a set one.
        DisplayBrightness.set(7);
        LogCapture log;
        // 99 is neither expected result, so it would show up if the call had not stored one.
        std::uint8_t result = 99;
        OnChannelThread([&] {
            result = RtosHandler::handleBrightnessMessage(c.nullBuffer ? nullptr : c.bytes.data(), c.kind,
                                                          static_cast<std::uint16_t>(c.bytes.size()));
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(DisplayBrightness.value(), 7) << "set on the main loop only";
        DrainMainLoop();
        EXPECT_EQ(DisplayBrightness.value(), c.brightness < 0 ? 7 : c.brightness);
        // The capture is new in each pass, so the drop line must appear for the 3-byte row and be
        // missing for the others.
        EXPECT_EQ(log.contains("[handleBrightnessMessage] Brightness message shorter than 6 bytes dropped, length, 3"),
                  c.bytes.size() == 3);
    }
}

TEST_F(ServiceChannelsTest, RearViewChannelStatusAndMessages) {
    LogCapture log;
    RtosHandler::sendRvsAppStatus(true);
    RtosHandler::sendRvsAppStatus(false);
    // Both status messages start with 11; the second byte is 1 for open and 0 for close.
    EXPECT_EQ(rvsSent, (std::vector<Bytes>{{11, 1}, {11, 0}}));
    EXPECT_TRUE(log.contains("[RvsChannelMessage :: ] Sent AppOpen Message successfully to Android :: "));
    EXPECT_TRUE(log.contains("[RvsChannelMessage :: ] Sent AppClose Message successfully to Android :: "));

    // Without a root there is no channel, and the line is written all the same.
    vz::csm::GetRtosHandlerHooks().rvsChannel = nullptr;
    RtosHandler::sendRvsAppStatus(true);
    EXPECT_EQ(log.count("[RvsChannelMessage :: ] Sent AppOpen Message successfully to Android :: "), 2u);
    EXPECT_EQ(rvsSent.size(), 2u);

    // Once the callback is registered, deliver returns true even for messages the handler then
    // drops. A null buffer counts as empty whatever length comes with it: (nullptr, 2) is logged
    // as length 0.
    rvs.Init(&RtosHandler::handleRvsMessage);
    const Bytes message = {5, 6, 7};
    const Bytes shortMessage = {5};
    OnChannelThread([&] {
        EXPECT_TRUE(rvs.deliver(message.data(), 3));
        EXPECT_TRUE(rvs.deliver(shortMessage.data(), 1));
        EXPECT_TRUE(rvs.deliver(nullptr, 2));
    });
    EXPECT_TRUE(log.contains("[IpcRvsMessage] Data Recieved , 5, 6"));
    EXPECT_TRUE(log.contains("[IpcRvsMessage] Message shorter than 2 bytes dropped, length, 1"));
    EXPECT_TRUE(log.contains("[IpcRvsMessage] Message shorter than 2 bytes dropped, length, 0"));
    rvs.unInit();
    EXPECT_FALSE(rvs.deliver(message.data(), 3));
}

TEST_F(ServiceChannelsTest, StartBracketsEveryStepAndWiresTheChannels) {
    int linStarts = 0, linStops = 0;
    vz::csm::RtosHandlerHooks& hooks = vz::csm::GetRtosHandlerHooks();
    hooks.startLinChannel = [&] { ++linStarts; };
    hooks.stopLinChannel = [&] { ++linStops; };
    const Bytes frame = {0x42, 0};
    vz::csm::UGDOVehicleDistanceMonitor& monitor = vz::csm::UGDOVehicleDistanceMonitor::instance();
    // With remotes stored, the display type is what keeps the distance monitor from running in the
    // first part.
    UgdoRemoteCount.set(2);

    // Display type 12 has no LIN channel, and no distance monitor with it.
    useDisplayType(12);
    LogCapture log;
    const std::vector<std::string> brackets = initTalvos();
    const std::vector<std::string> labels = {"VpeMessageQueueHandler", "TcpClient",
                                             "InitIpcMsgHandler",      "VCThermalWarning",
                                             "handleAndroidMessage",   "keyDispatchHandler",
                                             "BrightnessMsgHandler",   "LINChannel and UGDO",
                                             "HmiServices",            "getIpcChannelRVSControl"};
    // The steps must not overlap: each one closes before the next opens, all inside the outer
    // InitTALVOs pair. Ten labels make 1 + 2 * 10 + 1 = 22 lines.
    std::vector<std::string> expected = {"Starting:InitTALVOs"};
    for (const std::string& label : labels) {
        expected.push_back("Starting:InitTALVOs:" + label);
        expected.push_back("Stopping:InitTALVOs:" + label);
    }
    expected.push_back("Stopping:InitTALVOs");
    EXPECT_EQ(brackets, expected);
    EXPECT_TRUE(log.contains("[RtosHandler.cpp] InitTALVOs called"));
    // The brightness channel's open attempts run on a worker of their own.
    // The desktop has no unit-communication service: the line says so.
    EXPECT_TRUE(talvo::test::WaitFor([&] {
        return log.containsSubstring("[BrightnessMsgHandler] Open, fail, 103, BrightnessChannel, normal on the desktop");
    }));
    EXPECT_EQ(linStarts, 0);
    EXPECT_FALSE(monitor.isRunning());

    // The rear-view channel was given its callback.
    OnChannelThread([&] { EXPECT_TRUE(rvs.deliver(frame.data(), 2)); });
    // The first frame byte 0x42 is logged in decimal, as 66.
    EXPECT_TRUE(log.contains("[IpcRvsMessage] Data Recieved , 66, 0"));

    vz::csm::UnInitTALVOs();
    // The stop hook is not called here, as the start left the LIN channel out.
    EXPECT_EQ(linStops, 0);
    EXPECT_TRUE(log.contains("[BrightnessMsgHandler] Closed"));
    EXPECT_FALSE(rvs.deliver(frame.data(), 2));

    // Other display types start the LIN channel and, with remotes stored,
    // the distance monitor: once, however often the start runs.
    useDisplayType(7);
    EXPECT_EQ(initTalvos(), expected);
    EXPECT_EQ(initTalvos(), expected);
    // Both starts call the LIN hook, so the count is 2, while the monitor must not be started a
    // second time. The single stop that follows calls the stop hook once.
    EXPECT_EQ(linStarts, 2);
    EXPECT_TRUE(monitor.isRunning());
    EXPECT_FALSE(log.contains("[ThreadLoop] already started, UgdoDistance"));
    vz::csm::UnInitTALVOs();
    EXPECT_EQ(linStops, 1);
    EXPECT_FALSE(monitor.isRunning());

    // Without remotes it is not started.
    UgdoRemoteCount.set(0);
    initTalvos();
    // The LIN channel does not depend on stored remotes: the third start raises the count from 2
    // to 3 although the monitor stays off.
    EXPECT_EQ(linStarts, 3);
    EXPECT_FALSE(monitor.isRunning());
}

TEST_F(ServiceChannelsTest, StopRunsOnTheMainLoopAndWaitsForIt) {
    std::thread mainLoop([] { plix::RunMainLoop(0); });
    // The id is taken while the thread can still be joined; after join(), get_id() would return
    // the id of no thread.
    const std::thread::id loopThread = mainLoop.get_id();
    // Without this wait the first stop could find no running loop and be done by the caller, as at
    // the end of this test.
    ASSERT_TRUE(talvo::test::WaitFor([] { return plix::EventLoop::mainLoop().isRunning(); }));
    std::vector<std::thread::id> stoppedOn;
    // The list needs no lock: UnInitTALVOs returns after the hook has run, so the loop thread is
    // done writing when the test reads.
    vz::csm::GetRtosHandlerHooks().stopHmiServices = [&] { stoppedOn.push_back(std::this_thread::get_id()); };

    vz::csm::UnInitTALVOs();
    ASSERT_EQ(stoppedOn.size(), 1u) << "done before the call returns";
    vz::csm::UnInitTALVOs();
    EXPECT_EQ(stoppedOn, (std::vector<std::thread::id>{loopThread, loopThread}));

    // On the main loop's own thread it runs at once.
    plix::PostToMainLoop([] { vz::csm::UnInitTALVOs(); });
    plix::StopMainLoop(true);
    mainLoop.join();
    EXPECT_EQ(stoppedOn.size(), 3u);
    EXPECT_EQ(stoppedOn.back(), loopThread);

    // With no main loop running, the caller does it.
    vz::csm::UnInitTALVOs();
    EXPECT_EQ(stoppedOn.back(), std::this_thread::get_id());
}

}  // namespace

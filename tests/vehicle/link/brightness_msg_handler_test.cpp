/*
 * Drives BrightnessMsgHandler against a fake channel port and checks the results through captured
 * log lines and the port's counters. An open is answered on a worker thread, so a test that needs
 * its outcome first waits for the matching "Open, Success" or "Open, fail" line and looks at the
 * port afterwards. The result of sendMessage is inverted from what one might expect: true means
 * the bytes were not sent, which covers an unopened, closed or refusing channel and an empty
 * message. The last two tests cover what happens when close meets attempts or sends still in
 * progress.
 */
#include "vehicle/link/brightness_msg_handler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "app/thread_loop.h"

#include "support/fake_inc_port.h"
#include "support/log_capture.h"
#include "support/wait_for.h"

namespace {

using talvo::test::FakeIncPort;
using talvo::test::LogCapture;
using talvo::test::WaitFor;

// A missing line gives lines.size() rather than an error, so a caller has to check the index
// against the size before comparing two positions.
std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

TEST(BrightnessMsgHandlerTest, FailedOpenIsLoggedAndEverySendReportsNotSent) {
    LogCapture log;
    FakeIncPort port;
    // With -1 every open of the port fails, however often it is tried.
    port.failingOpens = -1;
    {
        vz::BrightnessMsgHandler handler(port);
        handler.open([](const std::uint8_t*, std::uint16_t) -> std::uint8_t { return 1; }, 103, "BrightnessChannel");
        // The attempts run on a worker. Once the fail line is there no more are made, so the count
        // of 5 below is final.
        ASSERT_TRUE(WaitFor([&] { return log.contains("[BrightnessMsgHandler] Open, fail, 103, BrightnessChannel"); }));
        EXPECT_EQ(port.opens(), 5);
        EXPECT_TRUE(handler.sendMessage({1, 2}));
        EXPECT_TRUE(port.sent().empty());
        handler.close();
        EXPECT_TRUE(log.contains("[BrightnessMsgHandler] Closed"));
        // Still true after the close: a closed handler reports "not sent" just as one whose open
        // failed does.
        EXPECT_TRUE(handler.sendMessage({1, 2}));
    }
}

// Where the channel service's absence is normal (the desktop), the open's
// line says so after its "fail".
TEST(BrightnessMsgHandlerTest, AnOpenWithoutTheServiceNamesItsAbsence) {
    // The text returned here is expected at the end of the fail line, after the channel name and a
    // comma.
    struct AbsentServicePort : FakeIncPort {
        const char* absence() const override { return "normal here, which has no such service"; }
    };
    LogCapture log;
    AbsentServicePort port;
    port.failingOpens = -1;
    vz::BrightnessMsgHandler handler(port);
    handler.open(nullptr, 103, "BrightnessChannel");
    ASSERT_TRUE(WaitFor([&] {
        return log.contains(
            "[BrightnessMsgHandler] Open, fail, 103, BrightnessChannel, normal here, which has no such service");
    }));
    // The open is tried repeatedly (five times in the test above, with the same port setting), yet
    // the failure of the port call is logged a single time.
    EXPECT_EQ(log.countContaining("vcu_inc_open failed"), 1);
    handler.close();
}

TEST(BrightnessMsgHandlerTest, SendResultIsTrueWhenNothingWasSent) {
    LogCapture log;
    FakeIncPort port;
    vz::BrightnessMsgHandler handler(port);
    EXPECT_TRUE(handler.sendMessage({1}));  // before open
    handler.open(nullptr, 103, "BrightnessChannel");
    ASSERT_TRUE(WaitFor([&] { return log.contains("[BrightnessMsgHandler] Open, Success, 103, BrightnessChannel"); }));
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int portResult;
        // The expected return value of sendMessage, so true stands for a message that did not go
        // out.
        bool notSent;
    };
    const Case cases[] = {
        {"sent", {0xB1, 7}, 0, false},
        {"refused", {0xB1, 8}, -1, true},
        {"empty", {}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the port's answer for the next send. The bytes of the refused row still appear in
        // port.sent() below, so that list shows what was handed to the port, not what it accepted.
        port.sendResult = c.portResult;
        EXPECT_EQ(handler.sendMessage(c.bytes), c.notSent);
    }
    // The empty message never reached the channel.
    EXPECT_EQ(port.sent(), (std::vector<std::vector<std::uint8_t>>{{0xB1, 7}, {0xB1, 8}}));
    handler.close();
}

TEST(BrightnessMsgHandlerTest, SecondOpenClosesTheFirstChannelBeforeOpening) {
    LogCapture log;
    FakeIncPort port;
    vz::BrightnessMsgHandler handler(port);
    std::atomic<int> received{0};
    // The comma expression counts the message and then returns 1. The counter is atomic because
    // the test thread polls it while messages are being delivered.
    auto callback = [&](const std::uint8_t*, std::uint16_t) -> std::uint8_t { return ++received, 1; };
    handler.open(callback, 103, "BrightnessChannel");
    ASSERT_TRUE(WaitFor([&] { return log.contains("[BrightnessMsgHandler] Open, Success, 103, BrightnessChannel"); }));
    handler.open(callback, 104, "Second");
    // The lines are copied after this wait, so the copy already holds both the close of channel
    // 103 and the open of channel 104.
    ASSERT_TRUE(WaitFor([&] { return log.contains("[BrightnessMsgHandler] Open, Success, 104, Second"); }));
    const auto lines = log.lines();
    const std::size_t closed = IndexOf(lines, "[IncHandler] vcu_inc_close_exited ch_id: , 103");
    const std::size_t opened = IndexOf(lines, "[IncHandler] vcu_inc_open Success attempt: ch_id: , 1, 104");
    // Both lines must exist before their order means anything: a missing open line would get the
    // index lines.size(), and closed < opened would then hold for the wrong reason.
    ASSERT_LT(closed, lines.size());
    ASSERT_LT(opened, lines.size());
    EXPECT_LT(closed, opened);

    // Delivered once the second channel is up, and counted once: the callback handed to the second
    // open is the one in use.
    port.deliver({0xB1});
    ASSERT_TRUE(WaitFor([&] { return received.load() == 1; }));
    handler.close();
    EXPECT_TRUE(log.contains("[IncHandler] vcu_inc_close_exited ch_id: , 104"));
}

TEST(BrightnessMsgHandlerTest, CloseWithoutOpenOnlyLogs) {
    LogCapture log;
    // Built without a port. Close logs its own line each time it is called, and the absence of any
    // IncHandler line shows that it does not reach for a channel that was never opened.
    vz::BrightnessMsgHandler handler;
    handler.close();
    handler.close();
    EXPECT_EQ(log.count("[BrightnessMsgHandler] Closed"), 2u);
    EXPECT_FALSE(log.containsSubstring("IncHandler"));
}

// A channel service that is slow to come up: every open fails, and each wait
// between attempts lasts until the waiting worker is stopped. The attempts
// note the thread they ran on.
class SlowChannelPort : public FakeIncPort {
public:
    SlowChannelPort() { failingOpens = -1; }
    // Notes the calling thread before passing the attempt on. The lock is needed because the
    // attempts run on the worker while the test reads the list from its own thread.
    void* open(int channelId, int flags, int mode) override {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mOpenThreads.push_back(std::this_thread::get_id());
        }
        return FakeIncPort::open(channelId, flags, mode);
    }
    // Ignores the requested time and waits up to an hour, so in practice the wait ends when the
    // worker is told to stop. The flag is raised first, which lets the test see that the worker
    // has reached a wait.
    void sleepMs(std::int64_t) override {
        mWaiting = true;
        // WaitForStop has to stay on the left of the ||. The other way round, a flag already true
        // would skip the wait, and the second open in the test would no longer block. The || keeps
        // the flag true once one wait has ended by a stop.
        mWaitEndedByStop = plix::WaitForStop(std::chrono::hours(1)) || mWaitEndedByStop;
    }
    std::vector<std::thread::id> openThreads() const {
        std::lock_guard<std::mutex> lock(mMutex);
        return mOpenThreads;
    }
    std::atomic<bool> mWaiting{false};
    std::atomic<bool> mWaitEndedByStop{false};

private:
    mutable std::mutex mMutex;
    std::vector<std::thread::id> mOpenThreads;
};

TEST(BrightnessMsgHandlerTest, OpenAttemptsWaitOnTheOpenWorkerAndCloseEndsTheirWaits) {
    LogCapture log;
    SlowChannelPort port;
    vz::BrightnessMsgHandler handler(port);
    handler.open(nullptr, 103, "BrightnessChannel");
    // open returned while the attempts wait between them.
    ASSERT_TRUE(WaitFor([&] { return port.mWaiting.load(); }));
    // Neither a success nor a fail line yet, since the outcome is still open. A send in this state
    // reports "not sent".
    EXPECT_FALSE(log.containsSubstring("[BrightnessMsgHandler] Open"));
    EXPECT_TRUE(handler.sendMessage({0xB1, 1}));

    // The checks after this call use no WaitFor: close returns after the worker has finished its
    // attempts and logged the failure.
    handler.close();
    // The remaining attempts were made without their waits, then the failure reported.
    EXPECT_TRUE(port.mWaitEndedByStop.load());
    EXPECT_EQ(port.opens(), 5);
    EXPECT_TRUE(log.contains("[BrightnessMsgHandler] Open, fail, 103, BrightnessChannel"));
    EXPECT_TRUE(log.contains("[BrightnessMsgHandler] Closed"));
    for (const std::thread::id& thread : port.openThreads()) EXPECT_NE(thread, std::this_thread::get_id());

    // Opened again after the close, on the same worker started anew.
    port.mWaiting = false;
    handler.open(nullptr, 103, "BrightnessChannel");
    ASSERT_TRUE(WaitFor([&] { return port.mWaiting.load(); }));
    handler.close();
    // Five attempts for each of the two opens. The fake port keeps counting across the close.
    EXPECT_EQ(port.opens(), 10);
    EXPECT_EQ(log.count("[BrightnessMsgHandler] Open, fail, 103, BrightnessChannel"), 2u);
}

// Senders on another thread may run while the channel is closed.
TEST(BrightnessMsgHandlerTest, SendersRaceCloseSafely) {
    FakeIncPort port;
    vz::BrightnessMsgHandler handler(port);
    handler.open(nullptr, 103, "BrightnessChannel");
    std::atomic<bool> done{false};
    std::thread sender([&] {
        while (!done.load()) handler.sendMessage({1, 2});
    });
    // Makes sure the sender is running and the channel is open before the close, so that close and
    // sends really overlap.
    ASSERT_TRUE(WaitFor([&] { return !port.sent().empty(); }));
    handler.close();
    // Set after the close, so the sender also goes on sending to a handler that is already closed.
    done = true;
    sender.join();
    EXPECT_TRUE(handler.sendMessage({1, 2}));
}

}  // namespace

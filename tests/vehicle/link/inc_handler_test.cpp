/*
 * Tests the channel handler over two ports: one passes calls to the desktop's channel functions,
 * the other is a scripted fake that delivers messages and errors on demand. Opening retries with a
 * delay, and with a callback it also starts a worker that receives and hands messages on; stop
 * ends the worker, while close gives up the channel. The recorder for received messages is
 * declared after the handler and so destroyed before it. Each test that starts a loop therefore
 * sees it end before leaving the scope, or the worker could call into a dead recorder.
 */
#include "vehicle/link/inc_handler.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <mutex>
#include <string>
#include <vector>

#include "platform/vcu_inc.h"
#include "support/fake_inc_port.h"
#include "support/log_capture.h"
#include "support/wait_for.h"

namespace {

using talvo::test::FakeIncPort;
using talvo::test::LogCapture;
using talvo::test::WaitFor;
using Bytes = std::vector<std::uint8_t>;

// The desktop's channel calls, with the waits recorded instead of slept.
class DesktopPort : public IncChannelPort {
public:
    void* open(int channelId, int flags, int mode) override { return vcu_inc_open(channelId, flags, mode); }
    int receiverReady(void* h, int on) override { return vcu_inc_receiver_ready(h, on); }
    int receive(void* h, int flags, std::uint8_t* b, std::size_t n) override { return vcu_inc_receive(h, flags, b, n); }
    int send(void* h, int flags, const std::uint8_t* d, std::size_t n, std::int32_t* s) override {
        // Counted before forwarding, so a test can prove that a refused send never got as far as
        // the port.
        ++sends;
        return vcu_inc_send(h, flags, d, n, s);
    }
    int release(void* h) override { return vcu_inc_release(h); }
    int close(void* h) override { return vcu_inc_close(h); }
    // Recorded without a lock: with this port the open fails, so no worker runs beside the test
    // thread.
    void sleepMs(std::int64_t ms) override { sleeps.push_back(ms); }
    const char* absence() const override { return vcu_inc_absence(); }
    std::vector<std::int64_t> sleeps;
    int sends = 0;
};

// Keeps what the receive callback was handed, from the worker thread.
struct Received {
    // The callback holds a pointer to this object, which must therefore stay in place and outlive
    // the receive loop. It copies the bytes during the call, so a test can look at them after the
    // loop has gone on to its next message.
    IncReceiveCallback callback() {
        return [this](const std::uint8_t* data, std::uint16_t length) -> std::uint8_t {
            std::lock_guard<std::mutex> lock(mutex);
            messages.emplace_back(data, data + length);
            return 0;
        };
    }
    std::vector<Bytes> all() {
        std::lock_guard<std::mutex> lock(mutex);
        return messages;
    }
    std::size_t count() { return all().size(); }
    std::mutex mutex;
    std::vector<Bytes> messages;
};

TEST(IncHandlerTest, DesktopOpenFailsAfterFiveAttemptsAndSendsNothing) {
    LogCapture log;
    DesktopPort port;
    {
        // The inner scope destroys the handler before the log is checked, because the closing
        // lines come from its destructor.
        IncHandler handler("BrightnessChannel", -1, port);
        EXPECT_EQ(handler.channelId(), 58);
        Received received;
        EXPECT_EQ(handler.OpenAndReadChannel(103, 2, received.callback()), -1);
        // The channel id is taken over even though the open failed, so the later log lines name
        // 103 instead of the default 58.
        EXPECT_EQ(handler.channelId(), 103);
        EXPECT_FALSE(handler.isOpen());
        // Five attempts; the desktop has no such service, and the first
        // attempt's line says so, the others none.
        EXPECT_TRUE(log.contains("[IncHandler] vcu_inc_open failed attempt: ch_id: errno: , 1, 103, " +
                                 std::to_string(ENODEV) + ", " + vcu_inc_absence() + "; tried 5 times, then given up"));
        EXPECT_EQ(log.countContaining("vcu_inc_open failed"), 1);
        // Five attempts have four gaps between them; there is no wait after the last one.
        EXPECT_EQ(port.sleeps, (std::vector<std::int64_t>{100, 100, 100, 100}));

        const std::uint8_t bytes[] = {1, 2};
        EXPECT_EQ(handler.send(bytes, 2, 0), -1);
        // Without an open channel the handler refuses the send itself.
        EXPECT_EQ(port.sends, 0);

        handler.stop();
        EXPECT_TRUE(log.contains("[] Entered_mIncThreadLoop to Stop"));
        EXPECT_TRUE(log.contains("[IncHandler] Inc exit flag: , 1"));
        EXPECT_TRUE(log.contains("[] Existed_mIncThreadLoop to Stop"));
    }
    EXPECT_TRUE(log.contains("[IncHandler] vcu_inc_close_exited ch_id: , 103"));
    EXPECT_FALSE(log.containsSubstring("vcu_inc_close error"));
}

// A handler that never receives makes no worker: stopping and destroying it
// report no worker that was never started.
TEST(IncHandlerTest, HandlerNeverOpenedLogsItsCloseLinesWithTheDefaultChannel) {
    LogCapture log;
    {
        IncHandler handler("AppChannel", -1);
        handler.stop();
    }
    // The whole log is compared, so an extra line about a worker would fail the test. The first
    // three lines come from stop, the last three from the destructor.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "[] Entered_mIncThreadLoop to Stop",
                               "[IncHandler] Inc exit flag: , 1",
                               "[] Existed_mIncThreadLoop to Stop",
                               "[] Entered_mIncThreadLoop to Close",
                               "[IncHandler] vcu_inc_close_exited ch_id: , 58",
                               "[] Existed_mIncThreadLoop to Close",
                           }));
}

TEST(IncHandlerTest, ReceiveLoopHandsMessagesOnUntilStopped) {
    LogCapture log;
    FakeIncPort port;
    // Attempts one and two fail and the third opens, which gives three opens and two waits of 100
    // ms.
    port.failingOpens = 2;
    IncHandler handler("TestChannel", -1, port);
    Received received;
    ASSERT_EQ(handler.OpenAndReadChannel(77, 2, received.callback()), 0);
    EXPECT_EQ(port.opens(), 3);
    EXPECT_EQ(port.sleeps(), (std::vector<std::int64_t>{100, 100}));
    EXPECT_TRUE(log.contains("[IncHandler] vcu_inc_open Success attempt: ch_id: , 3, 77"));

    port.deliver({0xB1, 0, 0, 0, 0x34, 0x12});
    port.deliver({});                 // nothing received: no callback, no line
    port.deliver(Bytes(300, 0xAB));   // cut to what one receive asks for
    port.fail(EIO);                   // an error: logged, retried after the delay
    port.deliver({9});
    // Five deliveries make three callbacks, as the empty message and the error make none. Waiting
    // for receiving() as well puts the worker back inside a receive, so the stop below has to
    // interrupt one.
    ASSERT_TRUE(WaitFor([&] { return received.count() == 3 && port.receiving(); }));
    const std::vector<Bytes> messages = received.all();
    EXPECT_EQ(messages[0], (Bytes{0xB1, 0, 0, 0, 0x34, 0x12}));
    // Of the 300 bytes 255 arrive, and the rest does not turn up as a further message: the next
    // one is {9}.
    EXPECT_EQ(messages[1], Bytes(255, 0xAB));
    EXPECT_EQ(messages[2], Bytes{9});
    // The last number is the exit flag: 0 here, so the loop goes on after the error, and 1 in the
    // EINTR line that follows the stop.
    EXPECT_TRUE(log.contains("[Inc Handler] vcu_receive error: ch_id: exit: , " + std::to_string(EIO) + ", 77, 0"));
    // The third wait belongs to the failed receive; the first two are from opening.
    EXPECT_EQ(port.sleeps(), (std::vector<std::int64_t>{100, 100, 100}));

    const std::uint8_t bytes[] = {5, 6};
    EXPECT_EQ(handler.send(bytes, 2, 0), 0);
    EXPECT_EQ(port.sent(), (std::vector<Bytes>{{5, 6}}));

    handler.stop();
    // One release wakes the waiting receive, which then returns with EINTR.
    EXPECT_EQ(port.releases(), 1);
    EXPECT_EQ(received.count(), 3u);
    EXPECT_TRUE(log.contains("[Inc Handler] vcu_receive error: ch_id: exit: , " + std::to_string(EINTR) + ", 77, 1"));
    EXPECT_TRUE(log.contains("[Inc Handler] vcu_receive ch_id: exit loop, 77"));
    EXPECT_TRUE(log.contains("[IncHandler] vcu_inc_receiver_ready OFF ch_id: , 77"));
    EXPECT_TRUE(log.contains("[IncHandler] vcu_inc_receive loop exited ch_id: , 77"));
    // A first open does not switch the receiver on; the single switch recorded is the one to off
    // when the loop ends.
    EXPECT_EQ(port.readySwitches(), std::vector<int>{0});
    // The channel stays open until it is closed; a second stop is harmless.
    EXPECT_TRUE(handler.isOpen());
    handler.stop();
    handler.close();
    EXPECT_FALSE(handler.isOpen());
    EXPECT_EQ(handler.send(bytes, 2, 0), -1);
}

TEST(IncHandlerTest, GoneChannelEndsTheLoopWithoutAStop) {
    LogCapture log;
    FakeIncPort port;
    // Makes switching the receiver off fail as well. That error is logged, but the loop still
    // reaches its exit line.
    port.readyResult = -1;
    IncHandler handler("TestChannel", -1, port);
    Received received;
    ASSERT_EQ(handler.OpenAndReadChannel(5, 2, received.callback()), 0);
    port.fail(EBADF);
    ASSERT_TRUE(WaitFor([&] { return log.contains("[IncHandler] vcu_inc_receive loop exited ch_id: , 5"); }));
    EXPECT_TRUE(log.contains("[Inc Handler] vcu_receive ch_id: exit loop, 5"));
    EXPECT_TRUE(log.contains("[IncHandler] vcu_inc_receiver_ready error: ch_id: , " + std::to_string(EIO) + ", 5"));
    // EBADF ends the loop at once, unlike EIO, which is retried after a delay.
    EXPECT_TRUE(port.sleeps().empty());
}

TEST(IncHandlerTest, OpenWithoutCallbackStartsNoLoopAndReopenSwitchesTheReceiverOn) {
    LogCapture log;
    FakeIncPort port;
    IncHandler handler("TestChannel", -1, port);
    ASSERT_EQ(handler.OpenAndReadChannel(8, 2, nullptr), 0);
    EXPECT_EQ(port.receives(), 0);

    // Open again while the channel is held: nothing new is opened, the
    // receiver is switched on and the loop starts with the new callback.
    Received received;
    ASSERT_EQ(handler.OpenAndReadChannel(8, 2, received.callback()), 0);
    EXPECT_EQ(port.opens(), 1);
    // Read before the channel closes, since the end of the loop may record a further switch to
    // off.
    EXPECT_EQ(port.readySwitches(), std::vector<int>{1});
    EXPECT_TRUE(log.contains("[IncHandler] OpenAndReadChannel, vcu_inc_receiver_ready ON ch_id: , 8"));
    port.deliver({1});
    ASSERT_TRUE(WaitFor([&] { return received.count() == 1; }));

    // The channel closes under a waiting receive; the loop ends.
    handler.close();
    // This wait also protects the recorder, which is destroyed before the handler when the test
    // returns.
    ASSERT_TRUE(WaitFor([&] { return log.contains("[IncHandler] vcu_inc_receive loop exited ch_id: , 8"); }));
}

TEST(IncHandlerTest, StopBeforeTheLoopRunsStillEndsIt) {
    FakeIncPort port;
    // Whether the stop comes before or after the worker's first receive depends on thread timing,
    // so several rounds give both orders a chance. The rounds share one port, and each closes its
    // channel before the next opens it.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        IncHandler handler("TestChannel", -1, port);
        Received received;
        ASSERT_EQ(handler.OpenAndReadChannel(9, 2, received.callback()), 0);
        // If stop returned early, the worker could still use this round's recorder after the end
        // of the loop body.
        handler.stop();  // returns only once the loop has ended
        handler.close();
    }
}

TEST(IncHandlerTest, CloseErrorIsLoggedAndTheChannelDroppedAnyway) {
    LogCapture log;
    FakeIncPort port;
    port.closeResult = -1;
    IncHandler handler("TestChannel", -1, port);
    ASSERT_EQ(handler.OpenAndReadChannel(11, 2, nullptr), 0);
    handler.close();
    // A failed close is not kept for another try: the handler counts as closed and only the log
    // tells of the error.
    EXPECT_FALSE(handler.isOpen());
    EXPECT_TRUE(log.contains("[IncHandler] vcu_inc_close error: ch_id: , " + std::to_string(EIO) + ", 11"));
}

}  // namespace

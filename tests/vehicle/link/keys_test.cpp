/*
 * Follows controller keys to the renderer, and key and touch events to the callbacks the
 * application registers. ProcessMFCEvent leaves its renderer call to the main loop, so a test has
 * to drain that loop before it looks at the fake. KeysDispatchHandler first opens the panel and
 * registers its two callbacks only when that succeeds. The renderer API, the panel opener and the
 * dispatcher client are reached through global functions, so the fixtures install their
 * substitutes before each test and remove them after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/keys_dispatcher_client.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "vehicle/link/keys_dispatch_handler.h"
#include "vehicle/link/process_mfc_event.h"

namespace {

using talvo::test::FakeRhmi;
using talvo::test::LogCapture;

// Puts a recording renderer API in place for one test. The loop is drained in SetUp so that work
// queued earlier has run before the test body starts.
class ProcessMfcEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetRhmiApi(&fake, false);
        talvo::test::DrainMainLoop();
    }
    // The fake is a member and dies with the fixture, so the global pointer to it must be cleared
    // first.
    void TearDown() override { SetRhmiApi(nullptr, false); }

    // The key codes the renderer was given once the main loop has run.
    std::vector<std::string> inputsAfterMainLoop() {
        talvo::test::DrainMainLoop();
        return fake.callsTo("handleUserInput");
    }

    FakeRhmi fake;
};

TEST_F(ProcessMfcEventTest, ControllerKeysReachTheRendererAsItsKeyCodes) {
    struct Case {
        int key;
        int value;
        const char* code;  // empty: nothing reaches the renderer
    };
    // For key 10 the low byte of the value decides: 257 is 0x101 and -255 is 0xFFFFFF01, both end
    // in 01 and give 95 as 1 does, while 0 and 2 give 94.
    const Case cases[] = {
        {3, 0, "144"},   {4, 0, "151"},   {23, 1, "137"},  {280, 0, "123"}, {281, 0, "130"},
        {282, 0, "109"}, {283, 0, "116"}, {10, 1, "95"},   {10, 0, "94"},   {10, 2, "94"},
        {10, 257, "95"}, {10, -255, "95"}, {26, 0, ""},    {188, 0, ""},    {82, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + "/" + std::to_string(c.value));
        LogCapture log;
        fake.clearCalls();
        // Keys arrive on the dispatcher's thread; the renderer is called on the main loop.
        std::thread([&] { ProcessMFCEvent(c.key, c.value); }).join();
        // The thread has already been joined, so an empty list here shows that the call was queued
        // and not made on the calling thread.
        EXPECT_TRUE(fake.callsTo("handleUserInput").empty());
        // The line is logged for every key, including those that send nothing on.
        EXPECT_TRUE(log.contains("[ProcessMFCEvent] MFC Key:, " + std::to_string(c.key) + ", " +
                                 std::to_string(c.value)));
        const std::vector<std::string> expected =
            c.code[0] ? std::vector<std::string>{c.code} : std::vector<std::string>{};
        EXPECT_EQ(inputsAfterMainLoop(), expected);
    }
}

TEST_F(ProcessMfcEventTest, RotaryStepsArriveInOrderAndRefusalsAreLogged) {
    // Four steps are queued before one drain: equal neighbours must not be merged, nor the order
    // changed.
    for (int value : {0, 0, 1, 0}) ProcessMFCEvent(10, value);
    EXPECT_EQ(inputsAfterMainLoop(), (std::vector<std::string>{"94", "94", "95", "94"}));

    fake.clearCalls();
    // A negative result from the renderer is handed on to inspectResult together with the name of
    // the call that failed.
    fake.setResult("handleUserInput", -1);
    ProcessMFCEvent(3, 0);
    talvo::test::DrainMainLoop();
    EXPECT_EQ(fake.callsTo("inspectResult"), std::vector<std::string>{"-1, handleUserInput, failed, null"});
}

// The key handler the application registers.
std::vector<vz::kd::KeyEvent>& KeysSeen() {
    // RecordKey is a plain function without captures, so what it sees has to live in static
    // storage; SetUp empties it for each test.
    static std::vector<vz::kd::KeyEvent> keys;
    return keys;
}
int RecordKey(const vz::kd::KeyEvent& event) {
    KeysSeen().push_back(event);
    // 7 differs from the 0 that DeliverKeyEvent gives when no handler is registered, so the tests
    // can tell the two apart.
    return 7;
}

// Replaces the opening of the panel with a counter and a result the test chooses. The opener
// captures this fixture, so TearDown has to take it out again.
class KeysDispatchHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        KeysSeen().clear();
        vz::kd::SetPanelOpener([this]() {
            ++opens;
            return startResult;
        });
    }
    void TearDown() override {
        vz::kd::SetPanelOpener(nullptr);
        // The client outlives the handler under test, and a touch callback may refer to locals of
        // the test that registered it.
        GetKeysDispatcherClient().registerCallback({}, nullptr, true);
        GetKeysDispatcherClient().registerTouchControlCallback(nullptr);
    }

    int opens = 0;
    int startResult = 0;
};

TEST_F(KeysDispatchHandlerTest, StartsOnceAndRegistersBothCallbacks) {
    LogCapture log;
    vz::csm::KeysDispatchHandler handler;
    // -1 stands for not started yet; the opener's own result replaces it.
    EXPECT_EQ(handler.startResult(), -1);
    std::vector<std::pair<bool, int>> touches;
    handler.start(&RecordKey, [&](bool enabled, std::int32_t reason) {
        touches.emplace_back(enabled, reason);
        return 1;
    });
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(handler.startResult(), 0);
    EXPECT_EQ(handler.keyCallbackId(), 1);
    EXPECT_EQ(handler.touchCallbackId(), 1);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "[KeysDispatchHandler] registerCallback Success:, 1",
                               "[KeysDispatchHandler] registerTouchControlCallback Success:, 1",
                               "[KeysDispatchHandler] Start Success",
                           }));

    vz::kd::KeyEvent home;
    home.Keycode = 3;
    EXPECT_EQ(vz::kd::DeliverKeyEvent(home), 7);
    ASSERT_EQ(KeysSeen().size(), 1u);
    EXPECT_EQ(KeysSeen()[0].Keycode, 3);
    vz::kd::DeliverTouchControl(false, 1);
    EXPECT_EQ(touches, (std::vector<std::pair<bool, int>>{{false, 1}}));

    // A later start registers nothing again and keeps the first callbacks.
    log.clear();
    bool replacementCalled = false;
    // The comma expression notes the call and still returns the 1 that the first callback returns.
    handler.start(nullptr, [&](bool, std::int32_t) { return replacementCalled = true, 1; });
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(log.lines().empty());
    vz::kd::DeliverTouchControl(true, 0);
    EXPECT_FALSE(replacementCalled);
    // The second event reached the first callback, which is the one that fills this list.
    EXPECT_EQ(touches.size(), 2u);
}

TEST_F(KeysDispatchHandlerTest, FailedStartRegistersNothingAndIsTriedAgain) {
    LogCapture log;
    vz::csm::KeysDispatchHandler handler;
    startResult = -3;
    handler.start(&RecordKey, nullptr);
    EXPECT_EQ(handler.startResult(), -3);
    EXPECT_EQ(handler.keyCallbackId(), -1);
    // The failure is the only line, so neither registration was attempted.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[KeysDispatchHandler] Start Failure:, -3"});
    EXPECT_EQ(vz::kd::DeliverKeyEvent(vz::kd::KeyEvent{}), 0);

    startResult = 0;
    handler.start(&RecordKey, nullptr);
    // A failed start does not count as started: the second call opens the panel again, and only
    // then are keys delivered.
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(handler.startResult(), 0);
    EXPECT_EQ(vz::kd::DeliverKeyEvent(vz::kd::KeyEvent{}), 7);
}

}  // namespace

// The head-up display settings end to end below the renderer: the screen's
// buttons, bars and brace timer, the handler's messages as a loopback IPC
// service receives them, and the "hudControls" file in a temporary folder.

#include "screens/virtual_controls/settings/head_up_display.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../rotary_fixture.h"
#include "screens/virtual_controls/settings/head_up_display_settings.h"
#include "support/fake_ipc_service.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"
#include "vehicle/link/ipc_app_msg_handler.h"

namespace {

using namespace vz::csm;
using Values = std::vector<std::uint16_t>;
using talvo::test::ReadTextFile;
using talvo::test::WaitFor;
using talvo::test::WriteTextFile;

// The low byte of a message names the setting and the high byte carries its value: 5 is id 5 with
// value 0, and 261 = 5 + 256 is the same id with value 1. The sums of the form id + 256 * value in
// the tests below follow the same layout.
constexpr std::uint16_t kStarted = 5;
constexpr std::uint16_t kFinished = 261;

bool HudSupported() { return true; }
bool NotSupported() { return false; }

// The tests use mode 2, in which the settings can be adjusted, and mode 0, in which they cannot.
void SetPowerMode(int mode) { SPMP_SysPwrModeAuth.set(static_cast<vz::inc::vdata::SPMP_SysPwrModeAuth>(mode)); }

// The settings, the system states and the link are global, so SetUp gives them known values and
// brings the link up first. The screen and the handler are left to each test, which can then
// choose the file content, the support query or the link state before building them.
class HeadUpDisplay : public talvo::test::RotaryFixture {
protected:
    void SetUp() override {
        RotaryFixture::SetUp();
        HudSettingsHandler::setSupportQuery(&HudSupported);
        Data_HUD_BRIGHTNESS.set(100);
        Data_HUD_HEIGHT.set(50);
        Data_HUD_ROTATION.set(50);
        Data_HUD_POWER_OFF.set(false);
        // In this state a change of the power item is sent as well as the levels; the first test
        // switches the state to show the difference.
        SusdSystemState.set(SUSD_SYS_STATE_RUN);
        SetPowerMode(2);
        ipc.setPort(service.port);
        // Connected once the link has fired its connection trigger, so that a
        // handler made afterwards never sees this connection's resend.
        std::atomic<bool> linked{false};
        auto handle = IpcConnectedTrigger().bind([&linked] { linked = true; }, false, true);
        ipc.init(&serializer);
        const bool connected = WaitFor([&] { return linked.load(); });
        // The callback refers to the local flag, so it is unbound before SetUp can return, which
        // includes the early return of the assertion below.
        IpcConnectedTrigger().unbind(handle);
        ASSERT_TRUE(connected);
    }
    void TearDown() override {
        // The brace timer belongs to the class and not to a screen object, so it has to be stopped
        // here even when the test has already destroyed its screen.
        ics_virtual_control_head_up_display::ClearHudBraceTimer();
        ipc.unInit();
        HudSettingsHandler::setSupportQuery(nullptr);
        SetPowerMode(0);
        SusdSystemState.set(SUSD_SYS_STATE_SLEEP);
        RotaryFixture::TearDown();
    }

    // The HUD values the service received since the last look, in order.
    Values received() { return service.takeHudValues(&SendHudMessage); }

    // The screen and then the handler, as the application root builds them.
    void build() {
        // The constructor restores the settings from the file, so the handler made next starts
        // from the restored values.
        screen = std::make_unique<ics_virtual_control_head_up_display>();
        handler = std::make_unique<HudSettingsHandler>();
        show("6059");
        // Drops the handler's start messages, so that a test sees only what its own events cause.
        received();
    }

    // A missing file reads as an empty string, which the tests use to show that nothing was saved.
    std::string file() const { return ReadTextFile(dir.path() / kHudSettingsFile); }

    talvo::test::ScopedTempDir dir;
    talvo::test::FakeIpcService<6> service;
    vz::odi::MsgSerializer serializer;
    IpcAppMsgHandler& ipc = IpcAppMsgHandler::getInstance();
    std::unique_ptr<ics_virtual_control_head_up_display> screen;
    // Declared last and therefore destroyed first: the handler goes before the screen, and both go
    // before the service and the folder.
    std::unique_ptr<HudSettingsHandler> handler;

};

TEST_F(HeadUpDisplay, HandlerSendsTheSettingsAtStartAndOneMessagePerChange) {
    // Built by hand because build() would throw away the start messages checked here.
    screen = std::make_unique<ics_virtual_control_head_up_display>();
    handler = std::make_unique<HudSettingsHandler>();
    // Brightness, height, rotation and power in that order; the power is id 4 with value 0 while
    // the display is on.
    EXPECT_EQ(received(), (Values{1 + 256 * 100, 2 + 256 * 50, 3 + 256 * 50, 4}));

    Data_HUD_BRIGHTNESS.set(100);  // unchanged
    Data_HUD_HEIGHT.set(35);
    Data_HUD_POWER_OFF.set(true);
    Data_HUD_POWER_OFF.set(false);
    // 8962 is 2 + 256 * 35, the new height. 260 is 4 + 256 for power off and 4 is power on again;
    // the unchanged brightness adds nothing.
    EXPECT_EQ(received(), (Values{8962, 260, 4}));

    // In the local infotainment state the power is not sent, the levels are.
    SusdSystemState.set(SUSD_SYS_STATE_LOCALINFOTAIN);
    Data_HUD_POWER_OFF.set(true);
    Data_HUD_ROTATION.set(70);
    EXPECT_EQ(received(), (Values{3 + 256 * 70}));
}

TEST_F(HeadUpDisplay, EveryConnectionResendsAllFourInOrder) {
    // Ends the connection made by SetUp, so that the handler is built without a link.
    ipc.unInit();
    talvo::test::LogCapture log;
    Data_HUD_BRIGHTNESS.set(40);
    // Without a link the settings wait for it: no send fails.
    handler = std::make_unique<HudSettingsHandler>();
    Data_HUD_HEIGHT.set(45);
    EXPECT_FALSE(log.containsSubstring("sendMessage failed"));

    for (int connection = 0; connection < 2; ++connection) {
        SCOPED_TRACE(connection);
        ipc.init(&serializer);
        // The main loop is drained at each poll so that work posted to it can run while waiting.
        // hudValues() is compared with a running total, 4 after the first connection and 8 after
        // the second, whereas received() returns only the new values.
        ASSERT_TRUE(WaitFor([&] {
            talvo::test::DrainMainLoop();
            return service.hudValues().size() >= 4u * (connection + 1);
        }));
        // The height of 45 was set while there was no link, so the resend uses the values current
        // at connection time and not those from the handler's construction.
        EXPECT_EQ(received(), (Values{1 + 256 * 40, 2 + 256 * 45, 3 + 256 * 50, 4}));
        ipc.unInit();
    }
    // Brings the link back, so that TearDown ends a live connection as it does after the other
    // tests.
    ipc.init(&serializer);
    ASSERT_TRUE(WaitFor([&] { return service.connected(); }));
}

TEST_F(HeadUpDisplay, NothingIsSentWithoutAHeadUpDisplay) {
    // Replaced before the handler exists, so that its start messages are covered too; the change
    // and the explicit resend then cover the other two ways to send.
    HudSettingsHandler::setSupportQuery(&NotSupported);
    talvo::test::LogCapture log;
    handler = std::make_unique<HudSettingsHandler>();
    Data_HUD_HEIGHT.set(10);
    handler->sendAllHudSettings();
    EXPECT_EQ(received(), Values{});
    EXPECT_FALSE(log.containsSubstring("sendMessage failed"));
}

TEST_F(HeadUpDisplay, ButtonsStepWithinTheRangeAndArmTheBrace) {
    struct Case {
        int event;
        int start;
        plix::Bindable<int>* item;
        int expected;
        Values messages;
    };
    // Brightness moves by 10, height and rotation by 5, and the result is held within 0 to 100: 5
    // - 10 gives 0 and 98 + 5 gives 100. A setting message follows only when the value changed, so
    // plus at 100 sends the brace message alone.
    const Case cases[] = {
        {27740, 100, &Data_HUD_BRIGHTNESS, 100, {kStarted}},
        {27740, 90, &Data_HUD_BRIGHTNESS, 100, {kStarted, 1 + 256 * 100}},
        {27741, 5, &Data_HUD_BRIGHTNESS, 0, {kStarted, 1}},
        {27743, 0, &Data_HUD_HEIGHT, 0, {kStarted}},
        {27742, 98, &Data_HUD_HEIGHT, 100, {kStarted, 2 + 256 * 100}},
        {27745, 50, &Data_HUD_ROTATION, 45, {kStarted, 3 + 256 * 45}},
        {27744, 50, &Data_HUD_ROTATION, 55, {kStarted, 3 + 256 * 55}},
        {21224, 50, &Data_HUD_ROTATION, 50, {kStarted}},  // a rotary step changes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        c.item->set(c.start);
        std::filesystem::remove(dir.path() / kHudSettingsFile);  // the start value is not overridden
        build();
        event("6059", c.event);
        EXPECT_EQ(c.item->value(), c.expected);
        EXPECT_EQ(received(), c.messages);
        // Each event saves the file, even one that changes no level. The text is built from the
        // items because only the case's own item is reset: the height case starting at 98, for
        // example, still has the brightness of 0 left by an earlier case.
        EXPECT_EQ(file(), "A=" + std::to_string(Data_HUD_BRIGHTNESS.value()) + ",B=" +
                              std::to_string(Data_HUD_HEIGHT.value()) + ",C=" +
                              std::to_string(Data_HUD_ROTATION.value()) + ",D=0,");
        // Hiding or destroying the screen does not stop the timer, so it is cleared before the
        // next case.
        ics_virtual_control_head_up_display::ClearHudBraceTimer();
        hide("6059");
        handler.reset();
        screen.reset();
    }
}

TEST_F(HeadUpDisplay, BarsSnapToTheirGrid) {
    struct Case {
        const char* bar;
        int value;
        plix::Bindable<int>* item;
        int expected;
    };
    // Brightness snaps to steps of 10 and the other two to steps of 5. The nearest step wins and
    // the exact middle goes down: 15 becomes 10 and 16 becomes 20, while 12 becomes 10 and 13
    // becomes 15.
    const Case cases[] = {
        {"img_brightness_pogressbar", 15, &Data_HUD_BRIGHTNESS, 10},
        {"img_brightness_pogressbar", 16, &Data_HUD_BRIGHTNESS, 20},
        {"img_height_pogressbar", 12, &Data_HUD_HEIGHT, 10},
        {"img_height_pogressbar", 13, &Data_HUD_HEIGHT, 15},
        {"img_rotation_pogressbar", 100, &Data_HUD_ROTATION, 100},
        // Out of the bar's range: clamped before the 8-bit cast, never negative.
        {"img_brightness_pogressbar", 200, &Data_HUD_BRIGHTNESS, 100},
        {"img_height_pogressbar", -7, &Data_HUD_HEIGHT, 0},
    };
    build();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bar) + " " + std::to_string(c.value));
        // No case expects 50, so starting there makes every case a real change with exactly one
        // message. The call below drops the message this reset may have sent.
        c.item->set(50);
        received();
        screen->onProgressEvent(c.bar, c.value);
        EXPECT_EQ(c.item->value(), c.expected);
        const Values messages = received();
        EXPECT_EQ(messages.size(), 1u);  // one setting message, no brace
        EXPECT_NE(file().find(std::to_string(c.expected)), std::string::npos);
    }
    // The snapped value equals the current one: nothing is sent.
    screen->onProgressEvent("img_height_pogressbar", 1);
    // 1 snaps to 0, which the last case already left in the height.
    EXPECT_EQ(received(), Values{});
    // An unknown bar changes nothing but is still saved.
    std::filesystem::remove(dir.path() / kHudSettingsFile);
    screen->onProgressEvent("img_other", 40);
    // The levels are those left by the last case of each bar: 200 held to 100, -7 held to 0, and
    // 100.
    EXPECT_EQ(file(), "A=100,B=0,C=100,D=0,");
}

TEST_F(HeadUpDisplay, BraceClosesThreeSecondsAfterTheLastAdjustmentAlsoWhenHidden) {
    build();
    event("6059", 27741);
    tick(50);
    event("6059", 27741);
    // Each adjustment sends the start message again, followed by the new level: 100 to 90, then 90
    // to 80.
    EXPECT_EQ(received(), (Values{kStarted, 1 + 256 * 90, kStarted, 1 + 256 * 80}));
    hide("6059");
    // The second press came 50 ticks after the first and restarts the time. Counting from the
    // first, the brace would close 100 ticks from here; it closes on tick 150, so three seconds
    // are 150 ticks of 20 ms.
    tick(149);
    EXPECT_EQ(received(), Values{});
    tick();
    EXPECT_EQ(received(), Values{kFinished});
    EXPECT_FALSE(ics_virtual_control_head_up_display::HudBraceTimerArmed());
    // More than a whole brace period passes, which shows that the finish message is sent once and
    // the timer does not rearm itself.
    tick(200);
    EXPECT_EQ(received(), Values{});
}

TEST_F(HeadUpDisplay, PowerSwitchIsTestedBeforeTheAdjustment) {
    build();
    event("6059", 27739);  // on -> off: no brace
    EXPECT_TRUE(Data_HUD_POWER_OFF.value());
    EXPECT_EQ(Data_HUD_POWER_ICON_STATE.value(), 1);
    EXPECT_EQ(Data_HUD_POWER_TEXT_STATE.value(), 1);
    // The switch is applied first and its new state decides about the brace: switching off sends 4
    // + 256 alone, while switching on sends 4 and then the start message.
    EXPECT_EQ(received(), Values{260});
    EXPECT_EQ(file(), "A=100,B=50,C=50,D=1,");

    // Off: buttons change nothing but are saved; bars are not saved.
    event("6059", 27741);
    // The button press has just written the file, so it is removed to show whether the bar writes
    // it again.
    std::filesystem::remove(dir.path() / kHudSettingsFile);
    screen->onProgressEvent("img_brightness_pogressbar", 30);
    EXPECT_EQ(Data_HUD_BRIGHTNESS.value(), 100);
    EXPECT_EQ(file(), "");

    event("6059", 27739);  // off -> on in power mode 2: the brace opens
    EXPECT_EQ(received(), (Values{4, kStarted}));
    EXPECT_EQ(Data_HUD_POWER_ICON_STATE.value(), 0);

    // Power mode 0: nothing adjusts.
    SetPowerMode(0);
    event("6059", 27741);
    EXPECT_EQ(Data_HUD_BRIGHTNESS.value(), 100);
    // Not even the start message is sent, so the brace stays closed along with the level.
    EXPECT_EQ(received(), Values{});
}

TEST_F(HeadUpDisplay, HomeClosesTheApplicationAndBackGoesToTheDispatcher) {
    build();
    event("6059", 21205);
    EXPECT_EQ(received(), Values{kStarted});
    // The message to the peer is looked for only after the main loop has run the work posted to
    // it.
    talvo::test::DrainMainLoop();
    ASSERT_FALSE(peer.sent().empty());
    EXPECT_EQ(peer.sent().front(), (std::vector<std::uint8_t>{2, 0, 2, 0}));
    EXPECT_EQ(modelEvents().back(), "21205");
    event("6059", 27605);
    // modelEvents() returns the events since its last call, so the one read above is no longer in
    // the list.
    EXPECT_EQ(modelEvents(), talvo::test::Texts{"27605"});
}

TEST_F(HeadUpDisplay, RestoreReadsTheFileByKeyAndClampsTheLevels) {
    struct Case {
        const char* content;  // null: no file
        int brightness, height, rotation;
        bool off;
        bool loggedAsMalformed;
    };
    // Keys may come in any order and a nonzero D means off. One missing or unreadable setting
    // rejects the whole file, so "A=3x" also leaves B and C unused, whereas a level out of range
    // is only held to 0 to 100.
    const Case cases[] = {
        {nullptr, 100, 50, 50, false, false},
        {"A=30,B=20,C=10,D=0,", 30, 20, 10, false, false},
        {"D=7,C=10,B=20,A=30,", 30, 20, 10, true, false},
        {"A=30,B=20,C=10,", 100, 50, 50, false, true},
        {"A=200,B=-4,C=100,D=0,", 100, 0, 100, false, false},
        {"A=3x,B=20,C=10,D=0,", 100, 50, 50, false, true},
        {"garbage", 100, 50, 50, false, true},
        // An empty store says nothing.
        {"", 100, 50, 50, false, false},
        {" \n", 100, 50, 50, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content == nullptr ? "no file" : c.content);
        Data_HUD_BRIGHTNESS.set(100);
        Data_HUD_HEIGHT.set(50);
        Data_HUD_ROTATION.set(50);
        Data_HUD_POWER_OFF.set(false);
        std::filesystem::remove(dir.path() / kHudSettingsFile);
        if (c.content != nullptr) WriteTextFile(dir.path() / kHudSettingsFile, c.content);
        // In place before the screen is built, because the restore and its log line happen in the
        // constructor.
        talvo::test::LogCapture log;
        ics_virtual_control_head_up_display logic;
        EXPECT_EQ(Data_HUD_BRIGHTNESS.value(), c.brightness);
        EXPECT_EQ(Data_HUD_HEIGHT.value(), c.height);
        EXPECT_EQ(Data_HUD_ROTATION.value(), c.rotation);
        EXPECT_EQ(Data_HUD_POWER_OFF.value(), c.off);
        EXPECT_EQ(Data_HUD_POWER_ICON_STATE.value(), c.off ? 1 : 0);
        EXPECT_EQ(log.containsSubstring("nothing restored"), c.loggedAsMalformed);
    }
    // The restored levels are what the buttons step from.
    WriteTextFile(dir.path() / kHudSettingsFile, "A=200,B=20,C=10,D=0,");
    build();
    event("6059", 27742);
    // One step of 5 from the restored 20, not from the 50 set by the last case.
    EXPECT_EQ(Data_HUD_HEIGHT.value(), 25);
    event("6059", 27740);
    // The stored 200 was restored as 100, so the plus button has nowhere to go.
    EXPECT_EQ(Data_HUD_BRIGHTNESS.value(), 100);
}

// The first tap writes the four settings as they are used: a file that held
// what the restore could not take (random bytes, a level out of range, a
// setting missing, a pair of another key) is kept beside it first.
TEST_F(HeadUpDisplay, AFileNotReadWholeIsKeptBeforeTheFirstTapReplacesIt) {
    std::string randomBytes(4096, '\0');
    // The formula gives the same bytes in each run. The first is zero, so the content is carried
    // as a std::string with its length and not as a C string.
    for (std::size_t i = 0; i < randomBytes.size(); ++i) randomBytes[i] = static_cast<char>((i * 2654435761u) >> 9);
    const struct {
        std::string content;
        bool kept;
    } cases[] = {{randomBytes, true},
                 {"A=200,B=20,C=10,D=0,", true},
                 {"A=30,B=20,C=10,", true},
                 {"A=30,B=20,C=10,D=0,E=1,", true},
                 {"A=30,B=20,C=10,D=0,", false}};
    const std::filesystem::path copy = dir.path() / (std::string(kHudSettingsFile) + ".bak");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content.substr(0, 40));
        // A copy left by the previous case would hide a missing one, and would fail the last case,
        // which expects none.
        std::filesystem::remove(copy);
        WriteTextFile(dir.path() / kHudSettingsFile, c.content);
        build();
        event("6059", 27741);
        // The file now begins with the first key, so the tap has replaced the old content.
        EXPECT_EQ(file().rfind("A=", 0), 0u);
        EXPECT_EQ(std::filesystem::exists(copy), c.kept);
        if (c.kept) EXPECT_EQ(ReadTextFile(copy), c.content);
        hide("6059");
        screen.reset();
        handler.reset();
    }
}

TEST_F(HeadUpDisplay, FactoryResetDeletesTheFileOnTheServiceThread) {
    build();
    event("6059", 27741);
    ASSERT_FALSE(file().empty());
    // Runs the callbacks off the test's thread; the join makes sure the deletion has finished
    // before the file is looked for.
    std::thread([] {
        Data_FACTORY_RESET_EVENT.invokeCallBacks();
        Data_FACTORY_RESET_EVENT.invokeNoDataChangeCallBacks();
    }).join();
    EXPECT_FALSE(std::filesystem::exists(dir.path() / kHudSettingsFile));
    EXPECT_EQ(Data_HUD_BRIGHTNESS.value(), 90);  // the items keep their values

    talvo::test::LogCapture log;
    handler->resetData();  // nothing left to delete: no failure
    EXPECT_FALSE(log.containsSubstring("resetData failed"));
    // A folder with something in it takes the file's place, so the deletion fails and the system's
    // own error text ends up in the log.
    std::filesystem::create_directories(dir.path() / kHudSettingsFile / "kept");
    handler->resetData();
    EXPECT_TRUE(log.contains(std::string("[HudSettingsHandle] resetData failed, ") + kHudSettingsFile +
                             ", Directory not empty"));
    // Clears the way again, so that the next tap can write a normal file: one step from 90 to 80.
    std::filesystem::remove_all(dir.path() / kHudSettingsFile);
    event("6059", 27741);
    EXPECT_EQ(file(), "A=80,B=50,C=50,D=0,");
}

}  // namespace

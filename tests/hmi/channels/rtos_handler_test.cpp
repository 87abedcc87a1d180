/*
 * Drives RtosHandler with the four-byte messages of the Android side and checks what comes back:
 * messages sent, events, model attributes, bindables and log lines. Byte 0 selects the kind of
 * message and the other three carry its arguments. Part of the work is finished when deliver
 * returns, and part is queued and takes effect in DrainMainLoop, so the place of a check before or
 * after the drain belongs to what it proves. Hooks and bindables are shared by the tests, which is
 * why the fixture resets the hooks around each of them.
 */
#include "vehicle/link/susd_data_items.h"
#include "hmi/channels/rtos_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/store/rtos_data_persister.h"
#include "app/store/shared_bindables.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "hmi/controller/zerm_services.h"
#include "plix/binding/app_context.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group3.h"
#include "statechart/runtime/system_model.h"
#include "support/app_channel_recorder.h"
#include "support/calibration_setup.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/storage_loop.h"
#include "support/temp_dir.h"
#include "vehicle/link/app_channel_adapter.h"

namespace {

using talvo::test::AppChannelRecorder;
using talvo::test::DrainMainLoop;
using vz::csm::AppChannelAdapter;
using vz::csm::RtosHandler;
using Message = AppChannelRecorder::Message;
using Events = std::vector<std::string>;

// The adapter is given this plain function in SetUp. The handler's result is passed on unchanged.
std::uint8_t Receive(const std::uint8_t* data, std::uint16_t length) {
    return RtosHandler::handleAndroidMessage(data, length);
}

// The Android side delivers on a thread of its own, as the channel does.
class RtosHandlerTest : public talvo::test::CalibrationFolderTest {
protected:
    // The order matters. Hooks and services return to their defaults before the adapter is
    // started, and the drain runs whatever the start and the change of app have queued. Only then
    // are the adapter state and the recorder cleared, so a test begins on the home app with no
    // message or event left from the set-up.
    void SetUp() override {
        CalibrationFolderTest::SetUp();
        vz::csm::ResetRtosHandlerHooks();
        vz::csm::ResetAppChannelServices();
        vz::csm::ResetServices();
        AppChannelAdapter::getInstance().init(&Receive);
        AppContext::instance().setCurrentApp(kAppHome);
        DrainMainLoop();
        AppChannelAdapter::getInstance().resetState();
        peer.clear();
    }
    // The adapter is closed first, then queued work runs, and the hooks are reset last. The test
    // body has returned by now and its local variables are gone, so work that could call a hook
    // capturing them has to be drained inside the test.
    void TearDown() override {
        AppChannelAdapter::getInstance().unInit();
        DrainMainLoop();
        vz::csm::ResetRtosHandlerHooks();
        vz::csm::ResetServices();
        CalibrationFolderTest::TearDown();
    }

    // Waits for the channel thread to end. The join makes the write to result visible here and
    // means that the handler's direct work is over on return; work queued for the main loop still
    // needs DrainMainLoop.
    std::uint8_t deliver(const Message& bytes) {
        std::uint8_t result = 0;
        std::thread channel([&] { result = peer.deliver(bytes); });
        channel.join();
        return result;
    }

    AppChannelRecorder peer;
};

TEST_F(RtosHandlerTest, StateRefreshAnswersAfterTheEcho) {
    EXPECT_EQ(deliver({3, 0, 0, 0}), 1);
    // Before the drain only the echo is there. The two state messages follow from the main loop, 4
    // before 20.
    EXPECT_EQ(peer.sent(), (std::vector<Message>{{3, 0, 0, 0}}));
    DrainMainLoop();
    EXPECT_EQ(peer.sent(), (std::vector<Message>{{3, 0, 0, 0}, {4, 0, 0, 0}, {20, 0, 8, 0}}));
}

TEST_F(RtosHandlerTest, ShortAndNullBuffersAreNotRead) {
    talvo::test::LogCapture log;
    // A dropped message still returns 1 and is echoed at its own length. The null buffer goes to
    // the handler directly, past the adapter, and gives 0.
    EXPECT_EQ(deliver({3, 0}), 1);
    EXPECT_EQ(RtosHandler::handleAndroidMessage(nullptr, 4), 0);
    DrainMainLoop();
    // A complete message of kind 3 would have added the two state messages in this drain; here the
    // echo stays alone.
    EXPECT_EQ(peer.sent(), (std::vector<Message>{{3, 0}}));
    EXPECT_TRUE(log.contains("[handleAndroidMessage::buffer = nullptr ] Do Nothing"));
    EXPECT_TRUE(log.contains("[handleAndroidMessage] Message shorter than 4 bytes dropped, length, 2"));
    // The trace of the four bytes is absent, which shows that the handler gave up before reading
    // them.
    EXPECT_FALSE(log.containsSubstring("AndroidMessage_0"));
}

TEST_F(RtosHandlerTest, OpenAndCloseTheVirtualControls) {
    VirtualSwitchDisplayInactive.set(false);
    GetSusdStateFlag().flag = 0;
    // Byte 1 is 1 to open and 0 to close, and byte 2 names the app. Byte 3 selects within it: for
    // app 2, a 6 gives event 27661 and a 0, at the end of this test, gives 21213.
    deliver({1, 1, 2, 6});
    EXPECT_EQ(AppContext::instance().getCurrentApp(), kAppVirtualControls);
    EXPECT_EQ(peer.events(), Events{"27661"});
    EXPECT_EQ(GetSusdStateFlag().flag.load(), 1);
    DrainMainLoop();
    EXPECT_TRUE(VirtualSwitchDisplayInactive.value());

    peer.clear();
    deliver({1, 0, 2, 1});  // a feature: nothing
    deliver({1, 1, 4, 0});  // front climate: closes the virtual controls
    // The third message is no echo: closing sends {2, 0, 2, 0} at once, without a drain. The clear
    // above dropped sent messages and events alike, so 27661 is not in the list that follows.
    EXPECT_EQ(peer.sent(), (std::vector<Message>{{1, 0, 2, 1}, {1, 1, 4, 0}, {2, 0, 2, 0}}));
    EXPECT_EQ(peer.events(), (Events{"21290", "21283", "21348", "21205"}));
    EXPECT_EQ(AppContext::instance().getCurrentApp(), kAppHome);

    talvo::test::LogCapture log;
    // The step before left the home app current, so this close finds no virtual controls to leave.
    deliver({1, 0, 6, 0});
    EXPECT_TRUE(log.contains("[handleAndroidMessage::HandleCloseTalvo] CurrentApp not VC"));
    deliver({1, 1, 9, 0});
    EXPECT_TRUE(log.contains("[handleAndroidMessage::HandleOpenTalvo] Unknown App ID received"));
    deliver({1, 1, 2, 0});
    EXPECT_EQ(peer.events().back(), "21213");
}

TEST_F(RtosHandlerTest, FlyoutLockThemeAndVolume) {
    std::vector<std::pair<int, int>> themes;
    vz::csm::GetRtosHandlerHooks().setThemeIdAndType = [&](std::uint16_t id, std::uint8_t type) {
        themes.emplace_back(id, type);
    };
    deliver({19, 1, 0, 0});
    // The attribute follows byte 1 during the delivery; no drain is needed before the check.
    EXPECT_EQ(GetSystemModel().getAttribute(514), 1);
    deliver({19, 0, 0, 0});
    EXPECT_EQ(GetSystemModel().getAttribute(514), 0);
    EXPECT_EQ(peer.events(), (Events{"21418", "21419"}));

    // The theme id is put together from bytes 2 and 3, high byte first: 1 * 256 + 44 = 300. The
    // type 0 is byte 1.
    deliver({21, 0, 1, 44});
    // Bytes 1 to 3 are the top of the scale, the lower cap and the upper cap. In the next message
    // byte 1 is the volume and byte 3 the status.
    deliver({22, 40, 5, 30});
    deliver({23, 12, 0, 1});
    EXPECT_TRUE(themes.empty());  // applied on the main loop
    DrainMainLoop();
    EXPECT_EQ(themes, (std::vector<std::pair<int, int>>{{300, 0}}));
    EXPECT_EQ(Data_VOLUME_KNOB_MAX_VOLUME_SCALE_INFO.value(), 40);
    EXPECT_EQ(Data_VOLUME_KNOB_MINIMUM_VOLUME_CAP_INFO.value(), 5);
    EXPECT_EQ(Data_VOLUME_KNOB_MAXIMUM_VOLUME_CAP_INFO.value(), 30);
    EXPECT_EQ(Data_VOLUME_KNOB_CURRENT_VOLUME_INFO.value(), 12);
    EXPECT_EQ(Data_VOLUME_KNOB_VOLUME_STATUS_INFO.value(), 1);
}

TEST_F(RtosHandlerTest, UserActionsSendTheirRequestAndTheState) {
    std::vector<std::pair<int, int>> requests;
    vz::csm::GetRtosHandlerHooks().sendVehicleRequest = [&](std::uint16_t id, std::int32_t value) {
        requests.emplace_back(id, value);
    };
    std::vector<int> remotes;
    vz::csm::GetRtosHandlerHooks().sendUgdoInfoToLin = [&](std::uint8_t channel) { remotes.push_back(channel); };
    talvo::test::LogCapture log;

    // The value 2 holds for all four deliveries and is replaced before the main loop runs, so only
    // work done during a delivery can see it.
    VCDLS_DomeLgtCurrSeltnVal.set(static_cast<vz::inc::vdata::VCDLS_DomeLgtCurrSeltnVal>(2));
    deliver({5, 1, 0, 0});
    deliver({5, 12, 0, 0});
    deliver({5, 19, 0, 0});
    // 99 has no entry. The other three actions give two vehicle requests and one call for channel
    // 3 between them, all before the drain.
    deliver({5, 99, 0, 0});
    VCDLS_DomeLgtCurrSeltnVal.set(static_cast<vz::inc::vdata::VCDLS_DomeLgtCurrSeltnVal>(0));
    EXPECT_EQ(requests, (std::vector<std::pair<int, int>>{{4952, 1}, {4371, 1}}));
    EXPECT_EQ(remotes, std::vector<int>{3});
    EXPECT_EQ(log.count("[handleAndroidMessage::HandleUserAction::user_action_type ] Element Found"), 3u);
    EXPECT_TRUE(log.contains("[handleAndroidMessage::HandleUserAction] Element Not Found"));

    // Drops the four echoes so that only the deferred answers are compared. These are not merged:
    // 4 deliveries give 4 * 2 = 8 messages.
    peer.clear();
    DrainMainLoop();
    // Every action, found or not, answers with both state messages.
    const std::vector<Message> pair = {{4, 0, 0, 0}, {20, 0, 8, 0}};
    std::vector<Message> expected;
    for (int i = 0; i < 4; ++i) expected.insert(expected.end(), pair.begin(), pair.end());
    EXPECT_EQ(peer.sent(), expected);
}

TEST_F(RtosHandlerTest, VehicleOffActionReadsTheSecondByte) {
    std::vector<std::pair<int, int>> requests;
    vz::csm::RtosHandlerHooks& hooks = vz::csm::GetRtosHandlerHooks();
    hooks.sendVehicleRequest = [&](std::uint16_t id, std::int32_t value) { requests.emplace_back(id, value); };
    hooks.isVirtualOffAvailable = [] { return true; };
    std::vector<int> actions;
    vz::csm::Services().handleEventAction = [&](int id) { actions.push_back(id); };

    // All three deliveries carry action 6. The first two differ only in byte 2 and give one
    // vehicle request and one event action between them; the third repeats the first with this
    // flag off.
    PPMShwVehOffSwMnReqd.set(true);
    deliver({5, 6, 1, 0});
    deliver({5, 6, 0, 0});
    PPMShwVehOffSwMnReqd.set(false);
    deliver({5, 6, 1, 0});  // passive power mode not allowed: nothing
    EXPECT_EQ(requests, (std::vector<std::pair<int, int>>{{5138, 1}}));
    EXPECT_EQ(actions, std::vector<int>{21346});
    // Runs the queued answers while the vectors captured by the hooks still exist.
    DrainMainLoop();
}

TEST_F(RtosHandlerTest, LanguageAndKeyboard) {
    std::vector<int> languages;
    std::vector<int> keys;
    int acknowledgements = 0;
    vz::csm::RtosHandlerHooks& hooks = vz::csm::GetRtosHandlerHooks();
    hooks.setLanguage = [&](int id) { languages.push_back(id); };
    hooks.keyboardSpecialKey = [&](std::uint8_t key) { keys.push_back(key); };
    hooks.keyboardOpenAcknowledged = [&] { ++acknowledgements; };
    deliver({16, 43, 0, 0});
    DrainMainLoop();
    EXPECT_EQ(languages, (std::vector<int>{43}));
    EXPECT_EQ(static_cast<int>(DisplayLang.value()), 43);

    // A language the project does not serve is refused by name; the one in
    // use stays.
    talvo::test::LogCapture log;
    deliver({16, 5, 0, 0});
    DrainMainLoop();
    EXPECT_EQ(languages, (std::vector<int>{43}));
    EXPECT_EQ(static_cast<int>(DisplayLang.value()), 43);
    EXPECT_TRUE(log.contains("[HandleLangID:] Display language refused: the project does not serve it, language, 5"));

    // The keyboard messages act during the delivery, so their results are checked without a drain.
    // Byte 1 of message 25 is the key.
    deliver({25, 9, 0, 0});
    deliver({26, 0, 0, 0});
    deliver({24, 0, 0, 0});
    EXPECT_EQ(keys, std::vector<int>{9});
    EXPECT_EQ(acknowledgements, 1);
    EXPECT_TRUE(log.contains("[RtosHandler::HandleAndroidSpecialKeys::msg_1 = ] 9"));
    EXPECT_TRUE(log.contains("[handleAndroidMessage::HandleXKVDisable ] ENTRY"));
    EXPECT_TRUE(log.contains(
        "[handleAndroidMessage::AndroidMessage_0 = ,AndroidMessage_1 = ,AndroidMessage_2 = ,AndroidMessage_3 = ] "
        "24, 0, 0, 0"));
}

TEST_F(RtosHandlerTest, LanguageIsOnDiskAfterItChanged) {
    // Keeps the former persister alive while the test's own is installed. The checks below are
    // EXPECT, not ASSERT, so a failed one still reaches the lines that put it back.
    const std::shared_ptr<plix::IDataPersister> saved = plix::GetDataPersister();
    std::filesystem::remove(vz::csm::RtosDataPersister::FileName());
    auto store = std::make_shared<vz::csm::RtosDataPersister>();
    plix::SetDataPersister(store);
    DisplayLang.set(plix::LANG_SWEDISH);
    DrainMainLoop();
    // The main loop is drained before the storage loop because work on the first can queue writes
    // on the second. Swedish is then dealt with before the message arrives.
    talvo::test::DrainStorageLoop();

    // The save is queued behind the store's own write of the new value.
    talvo::test::LogCapture log;
    deliver({16, 1, 0, 0});
    DrainMainLoop();
    talvo::test::DrainStorageLoop();
    EXPECT_EQ(static_cast<int>(DisplayLang.value()), 1);
    const std::string stored = talvo::test::ReadTextFile(vz::csm::RtosDataPersister::FileName());
    // The comma is part of the search: without it a stored 12 would pass for 1.
    EXPECT_NE(stored.find("DisplayLang=1,"), std::string::npos);
    EXPECT_TRUE(log.containsSubstring("Count"));

    // A language refused is not stored.
    deliver({16, 5, 0, 0});
    DrainMainLoop();
    talvo::test::DrainStorageLoop();
    EXPECT_EQ(static_cast<int>(DisplayLang.value()), 1);
    // The whole file is compared, so a refusal may not alter any other pair either.
    EXPECT_EQ(talvo::test::ReadTextFile(vz::csm::RtosDataPersister::FileName()), stored);

    plix::SetDataPersister(saved);
    std::filesystem::remove(vz::csm::RtosDataPersister::FileName());
}

}  // namespace

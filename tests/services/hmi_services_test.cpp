#include "services/hmi_services.h"

#include <gtest/gtest.h>

#include <vector>

#include "hmi/channels/rtos_handler.h"
#include "support/app_channel_recorder.h"
#include "support/calibration_setup.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "text/display_languages.h"
#include "text/text_front_end.h"
#include "vehicle/link/app_channel_adapter.h"

namespace {

using talvo::test::AppChannelRecorder;
using talvo::test::DrainMainLoop;
using vz::csm::HmiServices;
using Message = AppChannelRecorder::Message;

std::uint8_t Receive(const std::uint8_t* data, std::uint16_t length) {
    return vz::csm::RtosHandler::handleAndroidMessage(data, length);
}

class HmiServicesTest : public talvo::test::CalibrationFolderTest {
protected:
    void SetUp() override {
        CalibrationFolderTest::SetUp();
        // As at start-up: the services are built before the channels start.
        HmiServices::instance().themeHandler().useFile((folder + "/ThemesReminderData.txt").toStdString());
        vz::csm::InstallHmiServices();
        vz::csm::AppChannelAdapter::getInstance().init(&Receive);
        DrainMainLoop();
        peer.clear();
    }
    void TearDown() override {
        vz::csm::AppChannelAdapter::getInstance().unInit();
        HmiServices::instance().unInit();
        DrainMainLoop();
        vz::csm::ResetRtosHandlerHooks();
        vz::csm::ResetAppChannelServices();
        CalibrationFolderTest::TearDown();
    }

    AppChannelRecorder peer;
};

TEST_F(HmiServicesTest, ThemeFromTheAndroidSideIsStoredAndAcknowledged) {
    peer.deliver({21, 0, 1, 44});
    DrainMainLoop();
    EXPECT_EQ(vz::csm::CurrentThemeId.value(), 300);
    EXPECT_EQ(vz::csm::CurrentThemeType.value(), 0);
    EXPECT_EQ(peer.sent(), (std::vector<Message>{{21, 0, 1, 44}, {18, 1, 1, 0}}));
}

// Without a display configuration the vehicle has no console role: no port
// is opened, and stopping is safe anyway, twice.
TEST_F(HmiServicesTest, StartWithoutConsoleRoleOpensNothing) {
    talvo::test::LogCapture log;
    HmiServices::instance().init();
    EXPECT_TRUE(log.contains(
        "[RTOS_HmiServices] No console role on this vehicle (front console, rear control lock): no HMI data server"));
    EXPECT_FALSE(log.containsSubstring("init failed"));
    EXPECT_EQ(HmiServices::instance().dataServer().boundPort(), 0);
    HmiServices::instance().unInit();
    HmiServices::instance().unInit();
}

TEST_F(HmiServicesTest, GeofencedRemotesReachTheAppChannel) {
    HmiServices::instance().setGeofencedRemotes({{3, "Garage"}, {6, "Gate"}});
    EXPECT_EQ(vz::csm::AppChannelServices().geofencedRemoteChannels(), (std::vector<std::uint8_t>{3, 6}));
    HmiServices::instance().setGeofencedRemotes({});
    EXPECT_TRUE(vz::csm::AppChannelServices().geofencedRemoteChannels().empty());
}

}  // namespace

namespace {

TEST_F(HmiServicesTest, LanguageReachesRendererPluralsAndKeyboardOnce) {
    talvo::test::FakeRhmi fake;
    SetRhmiApi(&fake, false);
    fake.clearCalls();
    talvo::test::LogCapture log;
    HmiServices& services = HmiServices::instance();
    // The start-up call with the stored 0 goes through.
    services.setLanguage(0);
    EXPECT_EQ(fake.callsTo("setLanguage"), (std::vector<std::string>{"8", "8"}));
    EXPECT_TRUE(log.contains("[RTOS_HmiServices] Setting Language, 0"));

    services.setLanguage(0);
    EXPECT_TRUE(log.contains("[RTOS_HmiServices] Warning, Language is same as previous"));
    EXPECT_EQ(fake.count("setLanguage"), 2);

    // The channel handler's language switch goes through the services.
    vz::csm::GetRtosHandlerHooks().setLanguage(43);
    EXPECT_EQ(fake.callsTo("setLanguage"), (std::vector<std::string>{"8", "8", "10", "10"}));
    EXPECT_EQ(CurrentPluralLanguage(), 10);
    EXPECT_EQ(services.keyboardController().languageCode(), 48);
    EXPECT_EQ(services.language(), 43);

    services.setLanguage(4);  // not served: North American English
    EXPECT_EQ(CurrentPluralLanguage(), 8);
    EXPECT_EQ(services.keyboardController().languageCode(), 0);
    SetRhmiApi(nullptr, false);
}

TEST_F(HmiServicesTest, BuildingTheServicesNamesTheLanguagesAndPublishesKeyboardLanguages) {
    const auto& keyboards = HmiServices::instance().keyboardLanguages();
    EXPECT_EQ(DisplayLanguageNameTextOf(0), 9686);
    EXPECT_EQ(DisplayLanguageTable().at(4).nameTextIndex, 9677);
    EXPECT_EQ(DisplayLanguageTable().at(42).nameTextIndex, 0);
    ASSERT_EQ(keyboards.size(), 20u);
    EXPECT_EQ(keyboards[13], 13);
    EXPECT_EQ(keyboards[4], 0);   // not served
    EXPECT_EQ(keyboards[18], 0);  // not in the table
}

}  // namespace

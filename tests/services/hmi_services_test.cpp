/*
 * Drives the process-wide HmiServices object from both ends: bytes delivered by a recorded Android
 * peer pass through the channel adapter and the RTOS handler into the services, while direct calls
 * set languages, remotes and the console data server. Results are read back from shared items, the
 * peer's record, a fake renderer and the captured log. The fixture builds the services, then opens
 * the channel, and takes both down after each test because their state outlives it. The console
 * test runs in its own process without the fixture.
 */
#include "services/hmi_services.h"

#include <gtest/gtest.h>

#include <QDir>

#include <QProcess>

#include <filesystem>
#include <string>
#include <vector>

#include "hmi/channels/rtos_handler.h"
#include "support/app_channel_recorder.h"
#include "support/calibration_setup.h"
#include "support/fake_rhmi.h"
#include "support/fresh_process.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "text/display_languages.h"
#include "support/wait_for.h"
#include "test_paths.h"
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
        // Draining before clearing the record drops whatever opening the channel sent, so the
        // exact comparisons with sent() see the test's own traffic.
        DrainMainLoop();
        peer.clear();
    }
    void TearDown() override {
        // The channel and the services stop before the drain, so work they left queued runs while
        // the hooks are still installed.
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
    // The project's theme 300.
    QDir(folder).mkpath(QStringLiteral("Themes/300"));
    // The handler refuses a theme without a folder of its id, so the folder is made and named
    // before the message arrives. The handler outlives the test, hence the relative path put back
    // at the end.
    HmiServices::instance().themeHandler().useThemesFolder((folder + "/Themes").toStdString());
    // The last two bytes are the theme id, high byte first: 1 * 256 + 44 = 300, an id that would
    // not fit in one byte.
    peer.deliver({21, 0, 1, 44});
    DrainMainLoop();
    EXPECT_EQ(vz::csm::CurrentThemeId.value(), 300);
    EXPECT_EQ(vz::csm::CurrentThemeType.value(), 0);
    EXPECT_EQ(peer.sent(), (std::vector<Message>{{21, 0, 1, 44}, {18, 1, 1, 0}}));
    HmiServices::instance().themeHandler().useThemesFolder("Themes");
}

// Without a display configuration the vehicle has no console role: no port
// is opened, and stopping is safe anyway, twice.
TEST_F(HmiServicesTest, StartWithoutConsoleRoleOpensNothing) {
    talvo::test::LogCapture log;
    HmiServices::instance().init();
    EXPECT_TRUE(log.contains(
        "[RTOS_HmiServices] No console role on this vehicle (front console, rear control lock): no HMI data server"));
    EXPECT_FALSE(log.containsSubstring("init failed"));
    // Port 0 stands for a server that is not listening.
    EXPECT_EQ(HmiServices::instance().dataServer().boundPort(), 0);
    HmiServices::instance().unInit();
    HmiServices::instance().unInit();
}

#ifdef TALVO_FCC_CLIENT
// The sample's rear-console vehicle, with its calibration laid out as
// scripts/run --rear-console lays it out, is a rear-control-lock model: the
// data server serves the rear console, and the console tool, as the README
// has a person run it, locks the rear controls with a typed line and shows
// what the program sends it. In a fresh process: the display type is read
// once.
TEST(HmiServicesConsoleTest, TheSampleRearConsoleVehicleServesTheConsoleTool) {
    talvo::test::InFreshProcess([] {
        namespace fs = std::filesystem;
        const fs::path folder = talvo::test::UseFreshCalibrationFolder().toStdString();
        fs::copy(fs::path(TALVO_SAMPLE_DIR) / "calibration", folder, fs::copy_options::recursive);
        fs::create_directories(folder / "vehicle/rear_console");
        fs::copy_file(fs::path(TALVO_SAMPLE_DIR) / "consoles/rear_console.override",
                      folder / "vehicle/rear_console/rear_console.override");
        // The override has to be in place before this call, since the first reading of the display
        // type holds for the rest of the process.
        EXPECT_TRUE(vz::csm::IsRearControlLockModel());

        HmiServices& services = HmiServices::instance();
        // Port 0 lets the system pick a free port, so the test cannot collide with one in use;
        // boundPort() then tells which it was.
        services.useDataServerPort(0);
        services.init();
        ASSERT_TRUE(talvo::test::WaitFor([&] { return services.dataServer().boundPort() != 0; }));
        const int port = services.dataServer().boundPort();
        QProcess tool;
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(TALVO_PYTHON, {TALVO_FCC_CLIENT, "--port", QString::number(port), "--id", "3"});
        std::string shown;
        // Text gathers in shown over all calls, so a line split between two reads is still found.
        // The newline is part of the search, which keeps a half-received line from matching.
        const auto showsLine = [&](const std::string& line) {
            return talvo::test::WaitFor([&] {
                tool.waitForReadyRead(10);
                shown += tool.readAll().toStdString();
                return shown.find(line + "\n") != std::string::npos;
            });
        };
        ASSERT_TRUE(showsLine("answer 0A 01 64")) << shown;
        tool.write("08 01 02\n");
        tool.waitForBytesWritten(10000);
        // Each poll drains the main loop so that work queued there can run before the item is
        // read. The typed value 2 is expected as item value 1, so it is not copied as it stands.
        EXPECT_TRUE(talvo::test::WaitFor([] {
            talvo::test::DrainMainLoop();
            return vz::csm::RearControlLockItem.value() == 1;
        }));
        EXPECT_TRUE(services.dataServer().sendMessage(vz::odi::RccMsg{3}));
        EXPECT_TRUE(showsLine("received 08 01 03")) << shown;
        // Closing its input is what ends the tool; it must then leave by itself with code 0 while
        // the server is still up.
        tool.closeWriteChannel();
        EXPECT_TRUE(tool.waitForFinished(10000));
        EXPECT_EQ(tool.exitCode(), 0);
        services.unInit();
    });
}
#endif

TEST_F(HmiServicesTest, GeofencedRemotesReachTheAppChannel) {
    HmiServices::instance().setGeofencedRemotes({{3, "Garage"}, {6, "Gate"}});
    // Just the channel numbers arrive, not the names. The empty set below must replace this list,
    // not leave it standing.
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
    // One accepted change calls the renderer twice with the catalogue language, which differs from
    // the display language: display 0 is catalogue 8.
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
    // The fake is a local object, so it is unregistered before it goes out of scope.
    SetRhmiApi(nullptr, false);
}

TEST_F(HmiServicesTest, BuildingTheServicesNamesTheLanguagesAndPublishesKeyboardLanguages) {
    const auto& keyboards = HmiServices::instance().keyboardLanguages();
    EXPECT_EQ(DisplayLanguageNameTextOf(0), 9686);
    EXPECT_EQ(DisplayLanguageTable().at(4).nameTextIndex, 9677);
    EXPECT_EQ(DisplayLanguageTable().at(42).nameTextIndex, 0);
    // The entries are indexed below, so a wrong size has to end the test here.
    ASSERT_EQ(keyboards.size(), 20u);
    EXPECT_EQ(keyboards[13], 13);
    // Language 4 has a name text above and still gets 0 here: having a name does not make a
    // language served.
    EXPECT_EQ(keyboards[4], 0);   // not served
    EXPECT_EQ(keyboards[18], 0);  // not in the table
}

}  // namespace

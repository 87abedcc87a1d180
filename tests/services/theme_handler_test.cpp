// The theme handler keeps the chosen theme in its file and restores it.

#include "services/theme_handler.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "app/calibration/brand_model.h"
#include "app/store/shared_bindables.h"
#include "services/hmi_services.h"
#include "support/app_channel_recorder.h"
#include "support/calibration_setup.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/temp_dir.h"
#include "vehicle/link/app_channel_adapter.h"
#include "vehicle/link/susd_data_items.h"

namespace {

using talvo::test::AppChannelRecorder;
using vz::csm::ThemeHandler;
using Message = AppChannelRecorder::Message;

std::uint8_t Ignore(const std::uint8_t*, std::uint16_t) { return 0; }

class ThemeHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        vz::csm::AppChannelAdapter::getInstance().init(&Ignore);
        // The project's themes besides the Default theme (0).
        for (const char* id : {"3", "300"}) std::filesystem::create_directories(dir.path() / "Themes" / id);
        peer.clear();
    }
    void TearDown() override { vz::csm::AppChannelAdapter::getInstance().unInit(); }

    std::string file(const char* name) const { return (dir.path() / name).string(); }
    // A handler of the file in the folder, with the folder's themes.
    std::unique_ptr<ThemeHandler> handlerOf(const char* name) const {
        auto handler = std::make_unique<ThemeHandler>(file(name));
        handler->useThemesFolder(file("Themes"));
        return handler;
    }

    talvo::test::ScopedTempDir dir{false};
    AppChannelRecorder peer;
};

TEST_F(ThemeHandlerTest, ChosenThemeIsPersistedAcknowledgedAndRestored) {
    handlerOf("themes.txt")->setThemeIdAndType(300, 1);
    EXPECT_EQ(vz::csm::CurrentThemeId.value(), 300);
    EXPECT_EQ(vz::csm::CurrentThemeType.value(), 1);
    EXPECT_EQ(peer.sent(), (std::vector<Message>{{18, 1, 1, 0}}));

    vz::csm::CurrentThemeId.set(0);
    talvo::test::LogCapture log;
    const auto restarted = handlerOf("themes.txt");
    restarted->restoreThemesReminderData();
    EXPECT_EQ(restarted->currentTheme(), 300);
    EXPECT_EQ(restarted->currentThemeType(), 1);
    EXPECT_EQ(vz::csm::CurrentThemeId.value(), 300);
    EXPECT_TRUE(log.contains("[ThemeHandler] Themes DataRestore_Success mCurrentTheme , 300"));
    EXPECT_EQ(peer.sent().size(), 1u);  // restoring acknowledges nothing
}

// A file without a valid pair is a failed restore; no file yet (the first
// start) or an empty one is none, and the line says so.
TEST_F(ThemeHandlerTest, MissingOrBadFileGivesTheDefaultTheme) {
    const struct {
        const char* content;  // null: no file
        const char* line;
    } cases[] = {{nullptr, "[ThemeHandler] Themes none stored yet. DefaultTheme is applied"},
                 {"", "[ThemeHandler] Themes none stored yet. DefaultTheme is applied"},
                 {"Themes_Reminder=7,", "[ThemeHandler] Themes DataRestore_Failed. DefaultTheme is applied"},
                 {"Themes_Reminder=x,Themes_type=1,", "[ThemeHandler] Themes DataRestore_Failed. DefaultTheme is applied"},
                 {"Themes_Reminder=70000,Themes_type=1,",
                  "[ThemeHandler] Themes DataRestore_Failed. DefaultTheme is applied"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "no file");
        const std::string path = file("bad.txt");
        std::remove(path.c_str());
        if (c.content) talvo::test::WriteTextFile(path, c.content);
        vz::csm::CurrentThemeId.set(5);
        talvo::test::LogCapture log;
        const auto handler = handlerOf("bad.txt");
        handler->restoreThemesReminderData();
        EXPECT_EQ(handler->currentTheme(), 0);
        EXPECT_EQ(vz::csm::CurrentThemeId.value(), 0);
        EXPECT_TRUE(log.containsSubstring(c.line));
        EXPECT_EQ(log.containsSubstring("DataRestore_Failed"), std::string(c.line).find("Failed") != std::string::npos);
    }
}

// A file the handler could not take whole (a pair missing, a value
// refused, a pair it does not know) is kept beside it before the chosen
// theme is written over it.
TEST_F(ThemeHandlerTest, AFileNotReadWholeIsKeptBeforeTheChosenThemeReplacesIt) {
    const struct {
        const char* content;
        bool kept;
    } cases[] = {{"Themes_Reminder=7,", true},
                 {"Themes_Reminder=x,Themes_type=1,", true},
                 {"Themes_Reminder=3,Themes_type=1,Other=2,", true},
                 {"Themes_Reminder=3,Themes_type", true},
                 {"Themes_Reminder=3,Themes_type=1,", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        const std::string path = file("kept.txt");
        std::remove((path + ".bak").c_str());
        talvo::test::WriteTextFile(path, c.content);
        const auto handler = handlerOf("kept.txt");
        handler->restoreThemesReminderData();
        handler->setThemeIdAndType(300, 1);
        EXPECT_EQ(talvo::test::ReadTextFile(path), "Themes_Reminder=300,Themes_type=1,");
        EXPECT_EQ(talvo::test::ReadTextFile(path + ".bak"), c.kept ? c.content : "");
    }
}

// A theme the project lacks (no folder of its id) is refused: the Android
// side is told it was not applied, the log names it, and neither the theme
// in use nor the store changes. Restored from the file, it gives the
// Default theme and the file is kept before it is written anew.
TEST_F(ThemeHandlerTest, AThemeTheProjectLacksIsRefusedNamedAndNotStored) {
    const auto handler = handlerOf("themes.txt");
    handler->setThemeIdAndType(3, 0);
    peer.clear();
    talvo::test::LogCapture log;
    handler->setThemeIdAndType(7, 1);
    EXPECT_EQ(peer.sent(), (std::vector<Message>{{18, 1, 0, 0}}));
    EXPECT_EQ(handler->currentTheme(), 3);
    EXPECT_EQ(handler->currentThemeType(), 0);
    EXPECT_EQ(vz::csm::CurrentThemeId.value(), 3);
    EXPECT_EQ(talvo::test::ReadTextFile(file("themes.txt")), "Themes_Reminder=3,Themes_type=0,");
    EXPECT_TRUE(log.contains("[ThemeHandler] Theme refused: the project lacks theme 7 (no folder " + file("Themes") +
                             "/7), the theme in use stays"));
    EXPECT_TRUE(log.contains("[sendThemestatusToAndriod] ThemeApplied, 0"));

    talvo::test::WriteTextFile(file("themes.txt"), "Themes_Reminder=7,Themes_type=1,");
    log.clear();
    const auto restarted = handlerOf("themes.txt");
    restarted->restoreThemesReminderData();
    EXPECT_EQ(restarted->currentTheme(), 0);
    EXPECT_EQ(vz::csm::CurrentThemeId.value(), 0);
    EXPECT_TRUE(log.contains("[ThemeHandler] Themes DataRestore_Refused: " + file("themes.txt") +
                             " holds theme 7, which the project lacks (no folder " + file("Themes") +
                             "/7). DefaultTheme is applied"));
    restarted->setThemeIdAndType(300, 1);
    EXPECT_EQ(talvo::test::ReadTextFile(file("themes.txt") + ".bak"), "Themes_Reminder=7,Themes_type=1,");
}

// Applying a theme through the HMI services: the trim's skin only with the
// default theme, the renderer's skin theme by the program name, the colours
// of the theme id's files, the theme's widget alphas, and the park-assist
// background of ApaBackgroundMode.
class ThemeApplicationTest : public talvo::test::CalibrationFolderTest {
protected:
    void SetUp() override {
        CalibrationFolderTest::SetUp();
        vz::csm::AppChannelAdapter::getInstance().init(&Ignore);
        write("vehicle.override", "VZTrim : 49\n");  // the trim with a skin of its own
        handler().useFile((folder + "/themes.txt").toStdString());
        handler().useThemesFolder((folder + "/Themes").toStdString());
        talvo::test::WriteCalibrationFile(folder + "/Themes/5/fontcolor.txt", "title=#112233\nno colour here\n");
        talvo::test::WriteCalibrationFile(folder + "/Themes/5/skincolor.txt",
                                          QByteArray(" 1 = 0x445566\n\n2=#GG0000\n") + QByteArray(5000, 'x') + "\n");
        vz::csm::ThemeWidgetAlphasHook() = [this](std::string theme) { alphaThemes.push_back(theme); };
        SetRhmiApi(&renderer, false);
        peer.clear();
    }
    void TearDown() override {
        SetRhmiApi(nullptr, false);
        vz::csm::ThemeWidgetAlphasHook() = [](std::string) {};
        ApaBackgroundMode.set(0);
        SetTrimThemeFlag(true);
        vz::csm::AppChannelAdapter::getInstance().unInit();
        CalibrationFolderTest::TearDown();
    }

    static ThemeHandler& handler() { return vz::csm::HmiServices::instance().themeHandler(); }

    // The renderer calls, without the inspections of their results.
    std::vector<std::string> drawn() const {
        std::vector<std::string> calls;
        for (const std::string& call : renderer.callTexts())
            if (call.rfind("inspectResult(", 0) != 0) calls.push_back(call);
        return calls;
    }

    talvo::test::FakeRhmi renderer;
    std::vector<std::string> alphaThemes;
    AppChannelRecorder peer;
};

TEST_F(ThemeApplicationTest, AChosenThemeAppliesItsSkinColoursAndAlphas) {
    ApaBackgroundMode.set(1);
    talvo::test::LogCapture log;
    renderer.clearCalls();
    handler().setThemeIdAndType(5, 0);
    EXPECT_EQ(drawn(),
              (std::vector<std::string>{"setTheme(Default)", "setFontColor(title, 1122867)",
                                        "setSkinColor(1, 4478310)", "setImageURL(img_apa_bg, apa_bg_camera.png, 0, 0)"}));
    EXPECT_EQ(alphaThemes, std::vector<std::string>{"Default"});
    EXPECT_TRUE(log.containsSubstring("Theme colour line dropped, fontcolor.txt, no colour here"));
    EXPECT_TRUE(log.containsSubstring("Theme colour line dropped, skincolor.txt, 2=#GG0000"));
    // A damaged file's long line is named by its start and length, not echoed whole.
    EXPECT_TRUE(log.contains("[ThemeHandler] Theme colour line dropped, skincolor.txt, " + std::string(32, 'x') +
                             "... (5000 bytes)"));
    EXPECT_EQ(peer.sent(), (std::vector<Message>{{18, 1, 1, 0}}));

    // The default theme brings the trim's skin back; it has no colour files.
    renderer.clearCalls();
    handler().setThemeIdAndType(0, 0);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"setTheme(Default_VNightfall)",
                                                              "setImageURL(img_apa_bg, apa_bg_camera.png, 0, 0)"}));
    EXPECT_EQ(alphaThemes, (std::vector<std::string>{"Default", "Default_VNightfall"}));
}

TEST_F(ThemeApplicationTest, RestoringAThemeSetsItsTrimFlagAndColoursForTheStartUp) {
    handler().setThemeIdAndType(5, 1);
    SetTrimThemeFlag(true);
    renderer.clearCalls();
    handler().restoreThemesReminderData();
    EXPECT_EQ(drawn(),
              (std::vector<std::string>{"setFontColor(title, 1122867)", "setSkinColor(1, 4478310)"}));
    EXPECT_EQ(vz::BrandModel::VehicleInfo().programName(), "Default") << "no trim skin with a chosen theme";
}

// A factory reset, raised on the start-up/shut-down service's thread,
// deletes the stored theme and applies the Default theme with the trim's
// skin on the main loop, as a first start does; the Android side, which
// reset itself, is sent no acknowledgement.
TEST_F(ThemeApplicationTest, AFactoryResetDeletesTheStoredThemeAndAppliesTheDefault) {
    handler().setThemeIdAndType(5, 1);
    const std::string stored = handler().fileName();
    ASSERT_TRUE(std::filesystem::exists(stored));
    renderer.clearCalls();
    peer.clear();
    std::thread([] {
        FactoryResetEvent.invokeCallBacks();
        FactoryResetEvent.invokeNoDataChangeCallBacks();
    }).join();
    talvo::test::DrainMainLoop();
    EXPECT_FALSE(std::filesystem::exists(stored));
    EXPECT_EQ(handler().currentTheme(), 0);
    EXPECT_EQ(vz::csm::CurrentThemeId.value(), 0);
    EXPECT_EQ(vz::csm::CurrentThemeType.value(), 0);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"setTheme(Default_VNightfall)",
                                                 "setImageURL(img_apa_bg, apa_bg_normal.png, 0, 0)"}));
    EXPECT_TRUE(peer.sent().empty());
}

TEST_F(ThemeApplicationTest, TheParkAssistBackgroundFollowsItsMode) {
    struct Case {
        int mode;
        const char* image;  // null: unknown mode, nothing set
    };
    for (const Case& c : {Case{1, "apa_bg_camera.png"}, Case{2, "apa_bg_video.png"}, Case{0, "apa_bg_normal.png"},
                          Case{7, nullptr}}) {
        SCOPED_TRACE(c.mode);
        renderer.clearCalls();
        talvo::test::LogCapture log;
        ApaBackgroundMode.set(c.mode);
        if (c.image != nullptr) {
            EXPECT_EQ(renderer.callsTo("setImageURL"),
                      std::vector<std::string>{std::string("img_apa_bg, ") + c.image + ", 0, 0"});
        } else {
            EXPECT_EQ(renderer.count("setImageURL"), 0);
            EXPECT_TRUE(log.contains("[ThemeHandler] Unknown ApaBackgroundMode, 7"));
        }
    }
}

}  // namespace

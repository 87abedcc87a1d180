// The theme handler keeps the chosen theme in its file and restores it.

#include "services/theme_handler.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "services/hmi_services.h"
#include "support/app_channel_recorder.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "vehicle/link/app_channel_adapter.h"

namespace {

using talvo::test::AppChannelRecorder;
using vz::csm::ThemeHandler;
using Message = AppChannelRecorder::Message;

std::uint8_t Ignore(const std::uint8_t*, std::uint16_t) { return 0; }

class ThemeHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        vz::csm::AppChannelAdapter::getInstance().init(&Ignore);
        peer.clear();
    }
    void TearDown() override { vz::csm::AppChannelAdapter::getInstance().unInit(); }

    std::string file(const char* name) const { return (dir.path() / name).string(); }

    talvo::test::ScopedTempDir dir{false};
    AppChannelRecorder peer;
};

TEST_F(ThemeHandlerTest, ChosenThemeIsPersistedAcknowledgedAndRestored) {
    ThemeHandler chosen(file("themes.txt"));
    chosen.setThemeIdAndType(300, 1);
    EXPECT_EQ(vz::csm::CurrentThemeId.value(), 300);
    EXPECT_EQ(vz::csm::CurrentThemeType.value(), 1);
    EXPECT_EQ(peer.sent(), (std::vector<Message>{{18, 1, 1, 0}}));

    vz::csm::CurrentThemeId.set(0);
    talvo::test::LogCapture log;
    ThemeHandler restarted(file("themes.txt"));
    restarted.restoreThemesReminderData();
    EXPECT_EQ(restarted.currentTheme(), 300);
    EXPECT_EQ(restarted.currentThemeType(), 1);
    EXPECT_EQ(vz::csm::CurrentThemeId.value(), 300);
    EXPECT_TRUE(log.contains("[ThemeHandler] Themes DataRestore_Success mCurrentTheme , 300"));
    EXPECT_EQ(peer.sent().size(), 1u);  // restoring acknowledges nothing
}

TEST_F(ThemeHandlerTest, MissingOrBadFileGivesTheDefaultTheme) {
    const struct {
        const char* content;  // null: no file
    } cases[] = {{nullptr}, {"Themes_Reminder=7,"}, {"Themes_Reminder=x,Themes_type=1,"}, {"Themes_Reminder=70000,Themes_type=1,"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "no file");
        const std::string path = file("bad.txt");
        std::remove(path.c_str());
        if (c.content) talvo::test::WriteTextFile(path, c.content);
        vz::csm::CurrentThemeId.set(5);
        talvo::test::LogCapture log;
        ThemeHandler handler(path);
        handler.restoreThemesReminderData();
        EXPECT_EQ(handler.currentTheme(), 0);
        EXPECT_EQ(vz::csm::CurrentThemeId.value(), 0);
        EXPECT_TRUE(log.containsSubstring("[ThemeHandler] Themes DataRestore_Failed. DefaultTheme is applied"));
    }
}

}  // namespace

// Qt Multimedia comes with the video module, loaded at the first play and only
// once; a module that cannot be had is named in the log and plays nothing.
// Each test runs in a fresh process: what a process has loaded stays loaded.

#include <gtest/gtest.h>
#include <link.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <string>
#include <vector>

#include "services/video_output.h"
#include "services/video_player.h"
#include "support/calibration_setup.h"
#include "support/fresh_process.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/temp_dir.h"
#include "support/video_window.h"
#include "support/wait_for.h"
#include "test_paths.h"

namespace {

using talvo::test::VideoShown;
using vz::csm::VideoPlayer;

// The shared objects of this process whose file name holds `part`.
int LoadedObjectsNamed(const std::string& part) {
    struct Search {
        std::string part;
        int count = 0;
    } search{part};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            if (info->dlpi_name != nullptr && std::string(info->dlpi_name).find(s->part) != std::string::npos)
                ++s->count;
            return 0;
        },
        &search);
    return search.count;
}

template <typename Condition>
bool PumpMainLoopUntil(Condition condition) {
    return talvo::test::WaitFor([&] {
        talvo::test::DrainMainLoop();
        QApplication::processEvents();
        return condition();
    });
}

// The sample's videos in the "Animations" folder of a fresh working directory.
void CopySampleVideos() {
    QDir().mkpath(QStringLiteral("Animations"));
    for (const char* name : {"Welcome_4.ogv", "Approach_4_0.ogv"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(TALVO_SAMPLE_DIR "/Animations/") + name,
                                QStringLiteral("Animations/") + name));
}

// Plays the file and waits until the player is done with it or shows it.
void PlayAndSettle(VideoPlayer& player, const char* file) {
    player.playVideo(file, 1, true);
    ASSERT_TRUE(PumpMainLoopUntil([&] { return !player.jobPending() && (!player.isPlaying() || VideoShown()); }));
}

TEST(VideoModule, QtMultimediaIsLoadedAtTheFirstPlayAndTheModuleOnlyOnce) {
    talvo::test::InFreshProcess([] {
        const talvo::test::ScopedTempDir dir;
        talvo::test::UseFreshCalibrationFolder();
        CopySampleVideos();
        EXPECT_EQ(LoadedObjectsNamed("libQt5Multimedia"), 0) << "loaded before any play";
        EXPECT_EQ(LoadedObjectsNamed(vz::csm::kVideoModuleFileName), 0);
        EXPECT_FALSE(vz::csm::VideoModuleLoaded());

        VideoPlayer& player = VideoPlayer::getInstance();
        talvo::test::LogCapture log;
        for (const char* file : {"Welcome_4.ogv", "Approach_4_0.ogv", "Welcome_4.ogv"}) {
            SCOPED_TRACE(file);
            PlayAndSettle(player, file);
            EXPECT_TRUE(VideoShown());
            EXPECT_EQ(player.lastError(), "");
            player.stopVideo();
            EXPECT_TRUE(PumpMainLoopUntil([] { return !VideoShown(); }));
        }
        EXPECT_TRUE(vz::csm::VideoModuleLoaded());
        EXPECT_EQ(LoadedObjectsNamed(vz::csm::kVideoModuleFileName), 1);
        EXPECT_GE(LoadedObjectsNamed("libQt5Multimedia"), 1);
        EXPECT_EQ(log.countContaining("[VideoPlayer] Video module loaded"), 1) << "loaded at each play";
    });
}

// A folder without the module, or with a file of its name that is no library:
// each play says so and that nothing is played, the player stops, nothing of
// Qt Multimedia is loaded; a module found later plays the next video.
TEST(VideoModule, AMissingModuleIsNamedAndNothingPlays) {
    talvo::test::InFreshProcess([] {
        const talvo::test::ScopedTempDir dir;
        talvo::test::UseFreshCalibrationFolder();
        CopySampleVideos();
        const QStringList installed = vz::csm::VideoModuleFolders();
        QDir().mkpath(QStringLiteral("empty"));
        QDir().mkpath(QStringLiteral("broken"));
        QFile broken(QStringLiteral("broken/") + vz::csm::kVideoModuleFileName);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write(QByteArray(512, 'x'));
        broken.close();
        VideoPlayer& player = VideoPlayer::getInstance();
        for (const char* folder : {"empty", "broken"}) {
            SCOPED_TRACE(folder);
            vz::csm::SetVideoModuleFolders({QDir::current().absoluteFilePath(QString::fromLatin1(folder))});
            for (int play = 0; play < 2; ++play) {
                talvo::test::LogCapture log;
                PlayAndSettle(player, "Welcome_4.ogv");
                EXPECT_FALSE(player.isPlaying());
                EXPECT_EQ(player.lastError(), "No video module");
                EXPECT_EQ(log.countContaining("[VideoPlayer] Video module missing, no video is played"), 1);
                EXPECT_EQ(log.countContaining("[VideoPlayer] Video Play failed, No video module"), 1);
                EXPECT_FALSE(VideoShown());
            }
        }
        EXPECT_FALSE(vz::csm::VideoModuleLoaded());
        EXPECT_EQ(LoadedObjectsNamed("libQt5Multimedia"), 0);

        vz::csm::SetVideoModuleFolders(installed);
        PlayAndSettle(player, "Welcome_4.ogv");
        EXPECT_TRUE(VideoShown());
        player.stopVideo();
        EXPECT_TRUE(PumpMainLoopUntil([] { return !VideoShown(); }));
    });
}

}  // namespace

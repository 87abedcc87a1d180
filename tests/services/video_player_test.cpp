// The video player plays the sample's animation videos through Qt Multimedia
// (offscreen), reports files it cannot play, and stops from any thread.

#include "services/video_player.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRect>
#include <QSize>
#include <string>
#include <thread>
#include <vector>

#include "app/store/shared_bindables.h"
#include "hmi/controller/zerm_services.h"
#include "services/hmi_services.h"
#include "support/calibration_setup.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/unreadable_file.h"
#include "support/video_window.h"
#include "support/wait_for.h"
#include "support/watchdog.h"
#include "test_paths.h"

namespace {

using talvo::test::DrainMainLoop;
using talvo::test::VideoShown;
using vz::csm::VideoArea;
using vz::csm::VideoPlayer;

// Runs what the player posted to the main loop and what Qt delivers, until
// the condition holds.
template <typename Condition>
bool PumpUntil(Condition condition) {
    return talvo::test::WaitFor([&] {
        DrainMainLoop();
        QApplication::processEvents();
        return condition();
    });
}

class VideoPlayerTest : public talvo::test::CalibrationFolderTest {
protected:
    void SetUp() override {
        CalibrationFolderTest::SetUp();
        // The working directory holds the sample's "Animations" folder.
        QDir().mkpath(QStringLiteral("Animations"));
        for (const char* name : {"Welcome_4.ogv", "Approach_4_0.ogv"}) {
            const QString target = QStringLiteral("Animations/") + name;
            QFile::remove(target);
            ASSERT_TRUE(QFile::copy(QStringLiteral(TALVO_SAMPLE_DIR "/Animations/") + name, target));
        }
        ApaBackgroundMode.set(0);
    }
    void TearDown() override {
        player.stopVideo();
        PumpUntil([] { return !VideoShown(); });
        vz::csm::ResetServices();
        CalibrationFolderTest::TearDown();
    }

    VideoPlayer& player = VideoPlayer::getInstance();
};

TEST_F(VideoPlayerTest, AnEmptyPathIsReportedAndNothingPlays) {
    talvo::test::LogCapture log;
    player.playVideo("", 1, true);
    DrainMainLoop();
    EXPECT_TRUE(log.contains("[VideoPlayer] Video File Empty"));
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(ApaBackgroundMode.value(), 0);
    EXPECT_FALSE(VideoShown());
}

// The sample's welcome video (Theora in Ogg, in "Animations/") and its
// park-assist guidance video (VP9 in MP4, in the sample vehicle's folder)
// play in the video area to their end, whose picture stays until the stop;
// the background item shows that a video plays.
// Qt's warnings while a test runs, as its own lines.
std::vector<std::string>& QtWarnings() {
    static std::vector<std::string> warnings;
    return warnings;
}

// The videos play to their end, and a play that works warns of nothing (the
// player looks for no sound output: the videos have no sound).
TEST_F(VideoPlayerTest, PlaysTheSampleVideosToTheirEnd) {
    QtWarnings().clear();
    const QtMessageHandler before = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        // The test platform's own words about windows are no warning of the play.
        if ((type == QtWarningMsg || type == QtCriticalMsg) && !text.startsWith(QLatin1String("This plugin does not")))
            QtWarnings().push_back(text.toStdString());
    });
    struct Restore {
        QtMessageHandler handler;
        ~Restore() { qInstallMessageHandler(handler); }
    } restore{before};
    const char* guidance = "Animations_Common/VL00/Perp_SpotFound_Right.mp4";
    QDir().mkpath(QStringLiteral("Animations_Common/VL00"));
    QFile::remove(QString(guidance));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TALVO_SAMPLE_DIR "/") + guidance, QString(guidance)));
    struct Case {
        const char* path;
        int mode;
        bool prefix;
        std::string file;
    };
    for (const Case& c : {Case{"Welcome_4.ogv", 1, true, "Animations/Welcome_4.ogv"}, Case{guidance, 0, false, guidance}}) {
        SCOPED_TRACE(c.file);
        ApaBackgroundMode.set(0);
        player.playVideo(c.path, c.mode, c.prefix);
        EXPECT_EQ(player.currentFile(), c.file);
        EXPECT_EQ(player.currentMode(), c.mode);
        EXPECT_TRUE(player.isPlaying());
        ASSERT_TRUE(PumpUntil([] { return VideoShown(); }));
        EXPECT_EQ(ApaBackgroundMode.value(), 2);
        ASSERT_TRUE(PumpUntil([this] { return !player.isPlaying(); })) << "the video never ended";
        EXPECT_EQ(player.lastError(), "");
        EXPECT_TRUE(VideoShown()) << "the last picture stays until the stop";
        player.stopVideo();
        EXPECT_TRUE(PumpUntil([] { return !VideoShown(); }));
    }
    EXPECT_EQ(QtWarnings(), std::vector<std::string>{});
}

// A file that is missing, no regular file (a FIFO is not opened to wait for
// a writer) or that the platform cannot decode is named in one line with the
// reason and leaves the player stopped; the background item is set either way.
TEST_F(VideoPlayerTest, AFileThatCannotBePlayedIsNamedAndStops) {
    const talvo::test::Watchdog watchdog("a video read from a FIFO");
    QFile broken(QStringLiteral("Animations/broken.ogv"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(4096, 'x'));
    broken.close();
    struct Case {
        std::string file;
        std::string line;
    };
    std::vector<Case> cases = {
        {"broken.ogv", "[VideoPlayer] Video Play failed, Invalid media: Animations/broken.ogv ("},
        {"missing.ogv", "[VideoPlayer] Video Play failed, File not found: Animations/missing.ogv"},
    };
    for (const talvo::test::UnreadableFile& kind : talvo::test::UnreadableFiles()) {
        if (kind.regular) continue;  // read by the platform's player
        const std::string file = std::string("unreadable_") + std::to_string(cases.size()) + ".ogv";
        QFile::remove(QString::fromStdString("Animations/" + file));
        kind.make("Animations/" + file);
        cases.push_back({file, "[VideoPlayer] Video Play failed, File cannot be read: Animations/" + file + " (" +
                                   kind.reason + ")"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ApaBackgroundMode.set(0);
        talvo::test::LogCapture log;
        player.playVideo(c.file, 0, true);
        ASSERT_TRUE(PumpUntil([this] { return !player.isPlaying(); }));
        EXPECT_NE(player.lastError(), "");
        EXPECT_EQ(log.countContaining(c.line), 1) << c.line;
        EXPECT_EQ(log.countContaining("[VideoPlayer] Video Play failed"), 1);
        EXPECT_EQ(ApaBackgroundMode.value(), 2);
        PumpUntil([] { return !VideoShown(); });
        EXPECT_FALSE(VideoShown());
    }
}

// A stop from other threads, twice, wins over the play before it, also when
// the play's job has not reached the main loop yet; the job is pending until
// it has run there.
TEST_F(VideoPlayerTest, StopFromAnyThreadEndsAPlayThatIsStillStarting) {
    talvo::test::LogCapture log;
    player.playVideo("Approach_4_0.ogv", 1, true);
    EXPECT_TRUE(player.jobPending()) << "the main loop has not run it";
    std::thread first([this] { player.stopVideo(); });
    std::thread second([this] { player.stopVideo(); });
    first.join();
    second.join();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(log.contains("[VideoPlayer] stopVideo"));
    // The play's job still marks the background; no video appears.
    ASSERT_TRUE(PumpUntil([] { return ApaBackgroundMode.value() == 2; }));
    EXPECT_TRUE(PumpUntil([this] { return !player.jobPending(); }));
    DrainMainLoop();
    QApplication::processEvents();
    EXPECT_FALSE(VideoShown());

    // A playing video stops and hides.
    player.playVideo("Approach_4_0.ogv", 1, true);
    ASSERT_TRUE(PumpUntil([] { return VideoShown(); }));
    std::thread([this] { player.stopVideo(); }).join();
    player.stopVideo();
    ASSERT_TRUE(PumpUntil([] { return !VideoShown(); }));
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(VideoPlayerTest, TheVideoAreaMovesForRightHandDrive) {
    struct Case {
        bool rightHandDrive;
        int x;
    };
    for (const Case& c : {Case{false, 0}, Case{true, 390}}) {
        SCOPED_TRACE(c.rightHandDrive);
        vz::csm::Services().isRightHandDrive = [c] { return c.rightHandDrive; };
        player.playVideo("Welcome_4.ogv", 1, false);
        player.stopVideo();
        const VideoArea area = player.currentArea();
        EXPECT_EQ(area.x, c.x);
        EXPECT_EQ(area.y, 0);
        EXPECT_EQ(area.width, 2000);
        EXPECT_EQ(area.height, 974);
        EXPECT_EQ(player.currentFile(), "Welcome_4.ogv");
    }
    // The display configuration's video layer is kept with the area.
    EXPECT_FALSE(player.currentArea().hasDisplayConfigField0);
    write("display.override", "DISPLAY_CONFIGURATION_MAPPING : 1\n");
    table().clearCache();
    player.playVideo("Welcome_4.ogv", 1, false);
    player.stopVideo();
    EXPECT_TRUE(player.currentArea().hasDisplayConfigField0);
}

// The area on a display window: unchanged on a display that holds it, and
// ending at the edges of a smaller one, so that it covers the display.
TEST(VideoPlayerPlace, TheAreaCoversADisplaySmallerThanIt) {
    struct Case {
        const char* what;
        VideoArea area;
        QSize display;
        QRect placed;
    };
    const VideoArea left{};
    const VideoArea right = VideoPlayer::AreaFor(true, false);
    const Case cases[] = {
        {"the sample's centre display", left, QSize(1824, 880), QRect(0, 0, 1824, 880)},
        {"a display as large as the area", left, QSize(2000, 974), QRect(0, 0, 2000, 974)},
        {"a larger display", left, QSize(2560, 1080), QRect(0, 0, 2000, 974)},
        {"narrower only", left, QSize(1000, 1080), QRect(0, 0, 1000, 974)},
        {"right-hand drive", right, QSize(1195, 487), QRect(195, 0, 1000, 487)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(VideoPlayer::PlaceOnDisplay(c.area, c.display), c.placed);
    }
}

// The animation files of the vehicle, as the controller asks for them.
TEST_F(VideoPlayerTest, AnimationFilesFollowBrandPropulsionAndModel) {
    struct Case {
        const char* vehicle;
        const char* welcome;
        const char* approach;
    };
    vz::csm::InstallHmiServices();
    vz::csm::Services().layoutConfigName = [] { return std::string("Prog"); };
    for (const Case& c : {
             Case{"VZBrand : 4\n", "Welcome_4.ogv", "Approach_4_0.ogv"},
             Case{"VZBrand : 3\nKeOCD_int_VEHICLE_PROPULSION_TYPE : 2\n", "Welcome_3.ogv", "Approach_3_2.ogv"},
             Case{"VZBrand : 10\nVZModel : 37\n", "Welcome_10.ogv", "Prog/Approach_10_0.ogv"},
             Case{"VZBrand : 10\nVZModel : 38\n", "Welcome_10.ogv", "Approach_10_0.ogv"},
         }) {
        SCOPED_TRACE(c.vehicle);
        write("vehicle.override", c.vehicle);
        table().clearCache();
        EXPECT_EQ(vz::csm::Services().welcomeVideoFileName(), c.welcome);
        EXPECT_EQ(vz::csm::Services().approachAnimationFile(506), c.approach);
        EXPECT_EQ(vz::csm::Services().approachAnimationFile(504), "");
    }
}

}  // namespace

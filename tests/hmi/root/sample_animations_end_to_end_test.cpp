// The animations on the sample, end to end: the application root, the
// view-manager chart and the Qt renderer on the sample project, the sample's
// animation videos played by the video player. The welcome and approach
// videos play over the centre display and keep it covered until their
// animation ends; the start-up and shut-down animations show their screens
// (1001, 1002); after each
// the display is handed back, and the sample's stand-in of the Android side
// opens the controls home again.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRadioButton>

#include "hmi/controller/zerm.h"
#include "platform/susd_client.h"
#include "sample_controls_fixture.h"
#include "services/video_player.h"
#include "simulator/susd_widget.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/temp_dir.h"
#include "support/video_window.h"
#include "support/wait_for.h"
#include "vehicle/link/image_display_desktop.h"
#include "vehicle/link/susd_controller.h"

namespace {

// The view manager's events of the four animations and the approach
// animation's length (statechart attribute 508, in seconds).
constexpr int kStartUp = 21208;
constexpr int kWelcome = 21207;
constexpr int kShutDown = 21209;
constexpr int kApproach = 21386;
constexpr int kApproachSeconds = 508;

class SampleAnimationsEndToEnd : public SampleServicesEndToEnd {
protected:
    void SetUp() override {
        SampleServicesEndToEnd::SetUp();
        if (HasFatalFailure()) return;
        // The videos play from "Animations/" in the working directory.
        QDir().mkpath(QStringLiteral("Animations"));
        for (const char* name : {"Welcome_4.ogv", "Approach_4_0.ogv"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(TALVO_SAMPLE_DIR "/Animations/") + name,
                                    QStringLiteral("Animations/") + name));
        SetDisplayWindowLookup([this](int index) { return renderer.displayWidget(static_cast<quint64>(index)); });
        // The development home stands in for the Android side, as at start.
        vz::csm::Zerm::instance().showScreen(70000, 0);
        settleAll();
        ASSERT_TRUE(Shown("70000"));
        ASSERT_TRUE(Shown("6001"));
    }
    void TearDown() override {
        vz::csm::VideoPlayer::getInstance().stopVideo();
        settleAll();
        SetDisplayWindowLookup(nullptr);
        SampleServicesEndToEnd::TearDown();
    }

    void animate(int event) {
        GetSystemModel().sendEvent(event);
        settleAll();
    }
    // Lets the chart's time pass, the application answering between ticks.
    void pass(int ms) {
        for (int t = 0; t < ms; t += talvo::test::ChartDriver::kTickMs) {
            driver.advance(talvo::test::ChartDriver::kTickMs);
            settleAll();
        }
        settleAll();
    }
    // Until the video has played to its end.
    bool videoEnded() {
        return talvo::test::WaitFor([] {
            talvo::test::DrainMainLoop();
            QApplication::processEvents();
            return !vz::csm::VideoPlayer::getInstance().isPlaying();
        });
    }
    // The video lies on the centre display, within it, over its views.
    void expectVideoOnTheCentreDisplay() {
        QWidget* video = talvo::test::VideoWindow();
        ASSERT_NE(video, nullptr);
        EXPECT_TRUE(talvo::test::VideoShown());
        QWidget* display = renderer.displayWidget(0);
        ASSERT_NE(video->parentWidget(), nullptr);
        EXPECT_EQ(video->parentWidget()->parentWidget(), display) << "a picture of the display, not a window";
        EXPECT_EQ(video->parentWidget()->geometry(), display->rect()) << "the picture fills the display";
        EXPECT_EQ(video->property("aspectRatioMode").toInt(), int(Qt::IgnoreAspectRatio)) << "no bands beside the picture";
    }
    bool screenUp(const char* name) {
        RhmiWidget::Screen* screen = screenNamed(QString::fromLatin1(name));
        return screen != nullptr && screen->screenWidget != nullptr && !screen->screenWidget->isHidden();
    }

    talvo::test::ScopedTempDir workingDirectory;
};

TEST_F(SampleAnimationsEndToEnd, TheWelcomeVideoCoversTheCentreDisplayUntilItsEndThenTheControlsHomeIsBack) {
    animate(kWelcome);
    EXPECT_FALSE(Shown("6001")) << "the application area is left for the animation";
    EXPECT_EQ(vz::csm::VideoPlayer::getInstance().currentFile(), "Animations/Welcome_4.ogv");
    ASSERT_TRUE(talvo::test::WaitFor([] {
        // The player starts on the main loop, posted from its own thread.
        talvo::test::DrainMainLoop();
        QApplication::processEvents();
        return talvo::test::VideoShown();
    }));
    expectVideoOnTheCentreDisplay();
    ASSERT_TRUE(videoEnded());
    EXPECT_TRUE(talvo::test::VideoShown()) << "the display stays covered until the animation ends";

    pass(15000);
    EXPECT_FALSE(talvo::test::VideoShown());
    EXPECT_TRUE(Shown("6001")) << "the controls home after the animation";
}

// The simulator's Susd tab as a person uses it: an animation type chosen,
// then SUSD_ANIMATION_PLAY, which the tab shows chosen from the start,
// pressed: the start-up/shut-down controller plays that animation.
int ForwardAnimState(int state, int type, int mode) {
    vz::csm::GetSusdController().processAnimHandlerMessage(state, type, mode);
    return 0;
}

TEST_F(SampleAnimationsEndToEnd, TheSusdTabPlaysTheAnimationChosenThere) {
    susd_register_anim_state_listener(&ForwardAnimState);
    {
        SusdWidget panel;
        const auto press = [&panel](const char* name) {
            for (QRadioButton* button : panel.findChildren<QRadioButton*>())
                if (button->text().startsWith(QString::fromLatin1(name) + QLatin1String(" ("))) button->click();
        };
        press("SUSD_ANIM_SHUTDOWN");
        press("SUSD_ANIMATION_PLAY");
        settleAll();
    }
    platform::susd::Reset();
    EXPECT_TRUE(screenUp("shutdown_animation"));
    EXPECT_FALSE(Shown("6001"));
}

// The animations' screens and the backdrop of the application area, shown
// and hidden as they are, have no logic by design: no line says they lack one.
TEST_F(SampleAnimationsEndToEnd, TheShutDownAnimationShowsItsScreenThenTheControlsHomeIsBack) {
    talvo::test::LogCapture log;
    animate(kShutDown);
    EXPECT_TRUE(screenUp("shutdown_animation"));
    EXPECT_FALSE(Shown("6001"));
    pass(2000);
    EXPECT_FALSE(screenUp("shutdown_animation"));
    EXPECT_TRUE(Shown("6001"));
    EXPECT_EQ(log.countContaining("iterateScreens failed"), 0);
}

// The start-up animation hands the display back at its first second.
TEST_F(SampleAnimationsEndToEnd, TheStartUpAnimationShowsItsScreenThenTheControlsHomeIsBack) {
    talvo::test::LogCapture log;
    animate(kStartUp);
    EXPECT_TRUE(screenUp("startup_animation"));
    EXPECT_FALSE(Shown("6001"));
    pass(1000);
    EXPECT_FALSE(screenUp("startup_animation"));
    EXPECT_TRUE(Shown("6001"));
    EXPECT_EQ(log.countContaining("iterateScreens failed"), 0);
}

TEST_F(SampleAnimationsEndToEnd, TheApproachVideoPlaysForItsLengthThenTheControlsHomeIsBack) {
    GetSystemModel().setAttribute(kApproachSeconds, 3);
    animate(kApproach);
    EXPECT_EQ(vz::csm::VideoPlayer::getInstance().currentFile(), "Animations/Approach_4_0.ogv");
    ASSERT_TRUE(talvo::test::WaitFor([] {
        // The player starts on the main loop, posted from its own thread.
        talvo::test::DrainMainLoop();
        QApplication::processEvents();
        return talvo::test::VideoShown();
    }));
    expectVideoOnTheCentreDisplay();
    pass(3000);
    EXPECT_FALSE(talvo::test::VideoShown());
    EXPECT_TRUE(Shown("6001"));
}

}  // namespace

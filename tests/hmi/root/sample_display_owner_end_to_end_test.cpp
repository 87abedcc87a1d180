// Who has the centre display when the controls close, end to end on the
// sample (the application root, the charts and the Qt renderer): closing the
// controls from their home, by its close image, its "Exit" or a hard key,
// hands the display to the Android side, whose screen the sample's backdrop
// (70001) stands in for; Back and the close images of the pages lead one
// level back; the park-assist base screen is seen only while park assist runs,
// and a guidance video plays over it under the page and the bars.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPoint>
#include <QWidget>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/zerm_services.h"
#include "plix/binding/pools/pools_group2.h"
#include "platform/keys_dispatcher_client.h"
#include "screens/park_assist/apa_requests.h"
#include "screens/park_assist/hmi_apa_services.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "sample_controls_fixture.h"
#include "services/video_player.h"
#include "simulator/park_assist_module_sim.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/set_item.h"
#include "support/temp_dir.h"
#include "support/video_window.h"
#include "support/wait_for.h"
#include "vehicle/link/image_display_desktop.h"
#include "widgets/label_widget.h"
#include "widgets/progress_bar_widget.h"
#include "widgets/screen_widget.h"

namespace {

// Key codes of the key dispatcher.
constexpr std::int32_t kBack = 4;
constexpr std::int32_t kHome = 3;
constexpr std::int32_t kLongPower = 82;
constexpr std::int32_t kPower = 26;
constexpr std::int32_t kAudio = 188;
constexpr std::int32_t kNavigation = 189;
constexpr std::int32_t kPhone = 190;

class SampleDisplayOwner : public SampleControlsEndToEnd {
protected:
    void SetUp() override {
        SampleControlsEndToEnd::SetUp();
        if (HasFatalFailure()) return;
        // As the model start does; the backdrop is not up while the controls are.
        vz::csm::Zerm::instance().followApplicationArea(false);
        // The development strip, which the model start shows too.
        ASSERT_EQ(renderer.showScreen("70000", 0), 0);
        settleAll();
        // The park-assist requests of the start-up (InstallVehicleRequests).
        savedDeactivate = vz::csm::Services().sendApaDeactivateButton;
        savedSelection = vz::csm::GetRtosHandlerHooks().sendApaButtonSelection;
        vz::csm::Services().sendApaDeactivateButton = [](int value) { vz::csm::SendApaDeactivateButton(value); };
        vz::csm::GetRtosHandlerHooks().sendApaButtonSelection = [](int value) { SendApaButtonSelection(value); };
    }
    void TearDown() override {
        vz::csm::Services().sendApaDeactivateButton = savedDeactivate;
        vz::csm::GetRtosHandlerHooks().sendApaButtonSelection = savedSelection;
        vz::csm::Zerm::stopFollowingApplicationArea();
        SampleControlsEndToEnd::TearDown();
    }

    // The screen a person sees and touches at a point of the centre display:
    // the outermost screen that holds the widget there.
    std::string screenAt(QPoint point) {
        QWidget* display = renderer.displayWidget(0);
        if (display == nullptr) return "no display";
        std::string seen;
        for (QWidget* widget = display->childAt(point); widget != nullptr && widget != display;
             widget = widget->parentWidget())
            if (qobject_cast<vz_widgets::ScreenWidget*>(widget) != nullptr) seen = widget->objectName().toStdString();
        return seen;
    }
    // A tap as a pointer gives it, at the middle of that widget: to whatever
    // of the display lies topmost there.
    void tapOnTop(const char* screen, const char* widget) {
        auto* found = widgetOf<QWidget>(QString::fromLatin1(screen), QString::fromLatin1(widget));
        ASSERT_NE(found, nullptr) << screen << " " << widget;
        QWidget* display = renderer.displayWidget(0);
        const QPoint at = found->mapTo(display, found->rect().center());
        QWidget* top = display->childAt(at);
        ASSERT_NE(top, nullptr);
        TapAt(top, top->mapFrom(display, at));
        settleAll();
    }
    std::function<void(int)> savedDeactivate;
    std::function<void(int)> savedSelection;

    // The middle of the application area, above the climate strip.
    std::string seenInTheMiddle() { return screenAt(QPoint(640, 360)); }
    // Whether the backdrop of the application area (which has no screen
    // logic) is up.
    bool backdropUp() {
        RhmiWidget::Screen* backdrop = screenNamed(QStringLiteral("android_side"));
        return backdrop != nullptr && backdrop->screenWidget != nullptr && backdrop->screenWidget->isVisible();
    }
};

// Park assist from the development strip, as the Android side's launcher
// starts it: its first press opens the park drawer over the park-assist base
// screen, and the drawer's close ends park assist (the module's stand-in
// answers the deactivation), giving the display back to what was in front:
// the controls, or the Android side's screen. A hard key ends it too.
TEST_F(SampleDisplayOwner, ParkAssistOpensAtTheFirstPressAndItsCloseGivesTheDisplayBack) {
    vz::csm::InstallParkAssistModuleSim();
    struct Start {
        const char* name;
        bool controlsOpen;
        std::function<void()> leave;
        const char* seenAfter;
    };
    const std::vector<Start> starts = {
        {"from the controls, the drawer's close", true,
         [this] { tapOnTop("apa_park_drawer", "img_apa_exit_btn"); }, "vc_home"},
        {"from the Android side, the drawer's close", false,
         [this] { tapOnTop("apa_park_drawer", "img_apa_exit_btn"); }, "android_side"},
        {"from the Android side, the Home key", false, [this] { key(kHome); }, "android_side"},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        if (start.controlsOpen && !Shown("6001")) openControls();
        if (!start.controlsOpen && Shown("6001")) tap("vc_home", "img_close");
        tap("dev_home", "img_home_park_assist");
        ASSERT_TRUE(Shown("7001")) << "the park drawer";
        EXPECT_EQ(seenInTheMiddle(), "apa_park_drawer");
        start.leave();
        EXPECT_FALSE(Shown("7001"));
        EXPECT_FALSE(Shown("7031")) << "park assist has ended";
        EXPECT_EQ(seenInTheMiddle(), start.seenAfter);
    }
    vz::csm::UninstallParkAssistModuleSim();
}

// A manoeuvre that the park-assist module walks to its end (status 0) with
// its focus request left up closes park assist, and the next press of Park
// assist opens the park drawer at once: the module's stand-in starts park
// assist, as the head unit no longer shows it, instead of ending it.
TEST_F(SampleDisplayOwner, ParkAssistOpensAtTheFirstPressAfterAManoeuvreThatEndedAtZero) {
    vz::csm::InstallParkAssistModuleSim();
    tap("dev_home", "img_home_park_assist");
    ASSERT_TRUE(Shown("7001")) << "the park drawer";
    // The module's statuses, search to shift to reverse, then the end.
    for (int status : {1, 8, 23, 0}) {
        SCOPED_TRACE(status);
        talvo::test::Set(APAWI_FcsReq, 2);
        talvo::test::Set(APAWI_WrnIndReq, status);
        settleAll();
    }
    ASSERT_FALSE(Shown("7031")) << "park assist has ended at status 0";
    tap("dev_home", "img_home_park_assist");
    EXPECT_TRUE(Shown("7001")) << "the first press opens the park drawer";
    EXPECT_EQ(seenInTheMiddle(), "apa_park_drawer");
    tapOnTop("apa_park_drawer", "img_apa_exit_btn");
    EXPECT_FALSE(Shown("7031")) << "the drawer's close ends park assist";
    vz::csm::UninstallParkAssistModuleSim();
}

// The camera view of a manoeuvre says which manoeuvre the park-assist module
// drives: each camera-view status (reversing into a space, driving out of
// one, the step that starts it, the space reached, the car out of a space)
// in its own words, none in the words of another status or the title.
TEST_F(SampleDisplayOwner, TheCameraViewOfAManoeuvreSaysWhichManoeuvreItIs) {
    vz::csm::InstallParkAssistModuleSim();
    tap("dev_home", "img_home_park_assist");
    ASSERT_TRUE(Shown("7001")) << "the park drawer";
    const std::pair<int, const char*> manoeuvres[] = {
        {28, "Reversing to the right: keep your foot near the brake"},
        {29, "Reversing to the left: keep your foot near the brake"},
        {30, "Driving out to the right: keep your foot near the brake"},
        {31, "Driving out to the left: keep your foot near the brake"},
        {33, "Starting the manoeuvre: keep your foot near the brake"},
        {32, "In the space: the vehicle stops"},
        {31, "Driving out to the left: keep your foot near the brake"},
        {57, "Out of the space on the right: take over the steering"},
        {58, "Out of the space on the left: take over the steering"},
    };
    for (const auto& [status, words] : manoeuvres) {
        SCOPED_TRACE(status);
        talvo::test::Set(APAWI_WrnIndReq, status);
        settleAll();
        ASSERT_TRUE(Shown("7015")) << "the camera view";
        auto* message = widgetOf<vz_widgets::LabelWidget>(QStringLiteral("apa_camera_view"),
                                                           QStringLiteral("apa_5_1_maneuvermessaging1_csm"));
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(message->isVisible());
        EXPECT_EQ(message->drawnText().toStdString(), words);
    }
    // The module ends park assist.
    talvo::test::Set(APAWI_WrnIndReq, 0);
    talvo::test::Set(APAWI_FcsReq, 0);
    settleAll();
    EXPECT_FALSE(Shown("7031"));
    vz::csm::UninstallParkAssistModuleSim();
}

// The manoeuvre's progress in the camera view is the module's progress
// signal, drawn as one bar under the message: its fill is that share of the
// bar (amber near the end, in the same place), never a second bar beside it.
TEST_F(SampleDisplayOwner, TheCameraViewShowsTheManoeuvresProgressInOneBarUnderTheMessage) {
    vz::csm::InstallParkAssistModuleSim();
    tap("dev_home", "img_home_park_assist");
    ASSERT_TRUE(Shown("7001")) << "the park drawer";
    // The bars a person sees: the shown ones of the three, topmost last.
    auto shownBars = [this] {
        std::vector<vz_widgets::ProgressBarWidget*> shown;
        for (const char* name : {"img_pogressbar", "img_pogressbar_amber", "img_pogressbar_green"}) {
            auto* bar = widgetOf<vz_widgets::ProgressBarWidget>(QStringLiteral("apa_camera_view"),
                                                                QString::fromLatin1(name));
            if (bar == nullptr)
                bar = widgetOf<vz_widgets::ProgressBarWidget>(QStringLiteral("apa_camera_view"),
                                                              QStringLiteral("7015_") + QString::fromLatin1(name));
            EXPECT_NE(bar, nullptr) << name;
            if (bar != nullptr && bar->isVisible()) shown.push_back(bar);
        }
        std::sort(shown.begin(), shown.end(), [](QWidget* a, QWidget* b) {
            return a->property("ZOrder").toInt() < b->property("ZOrder").toInt();
        });
        return shown;
    };
    struct Step {
        int status;
        float progress;
        int shownPercent;
    };
    // 32, 57 and 58 are finished steps: their bar is full whatever the signal.
    const Step steps[] = {{28, 0.0f, 0},    {28, 10.0f, 10}, {28, 50.0f, 50}, {28, 100.0f, 100}, {30, 25.0f, 25},
                          {31, 75.0f, 75},  {32, 0.0f, 100}, {57, 0.0f, 100}, {58, 0.0f, 100}, {29, 0.0f, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "status " << step.status << ", progress " << step.progress);
        talvo::test::Set(APAWI_MnvrPrgs, step.progress);
        talvo::test::Set(APAWI_WrnIndReq, step.status);
        settleAll();
        ASSERT_TRUE(Shown("7015")) << "the camera view";
        const std::vector<vz_widgets::ProgressBarWidget*> bars = shownBars();
        ASSERT_FALSE(bars.empty()) << "the progress shows";
        for (auto* bar : bars) EXPECT_EQ(bar->geometry(), bars.front()->geometry()) << "one bar, in one place";
        vz_widgets::ProgressBarWidget* seen = bars.back();
        EXPECT_FLOAT_EQ(seen->value(), static_cast<float>(step.shownPercent));
        EXPECT_NEAR(seen->drawnTrack().width(), seen->width() * step.shownPercent / 100.0, 1.0)
            << "the fill is the progress's share of the bar";
        auto* message = widgetOf<vz_widgets::LabelWidget>(QStringLiteral("apa_camera_view"),
                                                           QStringLiteral("apa_5_1_maneuvermessaging1_csm"));
        ASSERT_NE(message, nullptr);
        EXPECT_GE(seen->geometry().top(), message->geometry().bottom()) << "under the message";
        EXPECT_EQ(seen->geometry().left(), message->geometry().left());
    }
    talvo::test::Set(APAWI_WrnIndReq, 0);
    talvo::test::Set(APAWI_FcsReq, 0);
    settleAll();
    vz::csm::UninstallParkAssistModuleSim();
}

// The manoeuvre page says what the car does at each of its statuses, in
// words of its own, not only its title.
TEST_F(SampleDisplayOwner, TheManoeuvrePageSaysWhatTheCarDoesAtEachStatus) {
    vz::csm::InstallParkAssistModuleSim();
    tap("dev_home", "img_home_park_assist");
    ASSERT_TRUE(Shown("7001")) << "the park drawer";
    std::set<std::string> said;
    for (int status : {34, 35, 36, 37, 39, 40, 41, 42, 54, 55, 45}) {
        SCOPED_TRACE(status);
        talvo::test::Set(APAWI_WrnIndReq, status);
        settleAll();
        ASSERT_TRUE(Shown("7040")) << "the manoeuvre page";
        auto* message = widgetOf<vz_widgets::LabelWidget>(QStringLiteral("apa_manoeuvre"),
                                                           QStringLiteral("apa_5_1_maneuvermessaging5_1_csm"));
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(message->isVisible());
        const std::string words = message->drawnText().toStdString();
        if (status == 45) {
            EXPECT_EQ(words, "Parked: shift to P");
            continue;
        }
        EXPECT_NE(words, "Park assist");
        EXPECT_NE(words, "Parking manoeuvre");
        EXPECT_TRUE(said.insert(words).second) << words << " said for another status too";
    }
    talvo::test::Set(APAWI_WrnIndReq, 0);
    talvo::test::Set(APAWI_FcsReq, 0);
    settleAll();
    vz::csm::UninstallParkAssistModuleSim();
}

// The park-assist notices (switched off, slow down) are pictures the
// park-assist chart shows and hides as they are: each shows and its X hides
// it, and no show or hide is reported as a screen without its logic.
TEST_F(SampleDisplayOwner, TheParkAssistNoticesComeAndGoWithoutAFailureLine) {
    vz::csm::InstallParkAssistModuleSim();
    tap("dev_home", "img_home_park_assist");
    ASSERT_TRUE(Shown("7001")) << "the park drawer";
    talvo::test::LogCapture log;
    // A notice has no logic: whether the renderer shows its screen.
    auto up = [this](const char* file) {
        RhmiWidget::Screen* notice = screenNamed(QString::fromLatin1(file));
        return notice != nullptr && notice->screenWidget != nullptr && notice->screenWidget->isVisible();
    };
    const std::pair<int, std::pair<const char*, const char*>> notices[] = {
        {22, {"7018", "apa_7018_park_assist_deactivated"}},
        {21, {"7019", "apa_7019_park_assist_slow_down"}},
    };
    for (const auto& [status, notice] : notices) {
        SCOPED_TRACE(status);
        talvo::test::Set(APAWI_FcsReq, 2);
        talvo::test::Set(APAWI_WrnIndReq, 61);
        settleAll();
        talvo::test::Set(APAWI_WrnIndReq, status);
        settleAll();
        ASSERT_TRUE(up(notice.second)) << "the notice " << notice.first;
        tap(notice.second, "img_close");
        EXPECT_FALSE(up(notice.second)) << "its X hides it";
    }
    EXPECT_EQ(log.countContaining("iterateScreens failed"), 0);
    talvo::test::Set(APAWI_WrnIndReq, 0);
    talvo::test::Set(APAWI_FcsReq, 0);
    settleAll();
    vz::csm::UninstallParkAssistModuleSim();
}

// Every way of closing the controls, from their home or a page, leaves the
// Android side's screen in front: the backdrop is shown and seen, not the
// park-assist base screen that the park-assist chart shows from the start.
TEST_F(SampleDisplayOwner, ClosingTheControlsHandsTheDisplayToTheAndroidSide) {
    ASSERT_TRUE(Shown("7031")) << "the park-assist chart shows its base screen from the start";
    struct Way {
        const char* name;
        std::function<void()> close;
    };
    const std::vector<Way> ways = {
        {"the close image", [this] { tap("vc_home", "img_close"); }},
        {"Exit", [this] { tap("vc_home", "virtualcontrols_1_1_exitBtn_csm"); }},
        {"the Back key", [this] { key(kBack); }},
        {"the Home key", [this] { key(kHome); }},
        {"the long Power key", [this] { key(kLongPower); }},
        {"the Navigation key", [this] { key(kNavigation); }},
        {"the Phone key", [this] { key(kPhone); }},
        {"the Audio key", [this] { key(kAudio); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        if (!Shown("6001")) openControls();
        ASSERT_TRUE(Shown("6001"));
        EXPECT_EQ(seenInTheMiddle(), "vc_home");
        way.close();
        EXPECT_FALSE(Shown("6001"));
        EXPECT_TRUE(backdropUp());
        EXPECT_EQ(seenInTheMiddle(), "android_side");
    }
    // From a page of the controls, the keys that close them close them all
    // the same (Back, there, leads one level back: below).
    const std::vector<std::pair<const char*, std::int32_t>> keys = {
        {"the Home key", kHome}, {"the long Power key", kLongPower}, {"the Navigation key", kNavigation},
        {"the Phone key", kPhone}, {"the Audio key", kAudio}};
    for (const auto& [name, code] : keys) {
        SCOPED_TRACE(std::string(name) + " on the cards");
        openControls();
        tap("vc_home", "img_see_more_controls");
        ASSERT_TRUE(Shown("6002"));
        key(code);
        EXPECT_FALSE(Shown("6002"));
        EXPECT_FALSE(Shown("6001"));
        EXPECT_TRUE(backdropUp());
        EXPECT_EQ(seenInTheMiddle(), "android_side");
    }
    // The Power key has no handler: the controls stay.
    openControls();
    key(kPower);
    EXPECT_TRUE(Shown("6001"));
    EXPECT_FALSE(backdropUp());
}

// Back and the close images lead one level back from the pages: from the
// cards, the head-up display page and a card's page; only the home closes.
TEST_F(SampleDisplayOwner, BackAndTheCloseImagesOfThePagesLeadOneLevelBack) {
    struct Route {
        const char* name;
        std::vector<std::pair<const char*, std::string>> taps;  // screen, widget
        const char* opened;
        std::pair<const char*, std::string> back;  // none: the Back key
        const char* backTo;
    };
    const std::vector<Route> routes = {
        {"the cards, Back", {{"vc_home", "img_see_more_controls"}}, "6002", {}, "6001"},
        {"the cards, close image", {{"vc_home", "img_see_more_controls"}}, "6002", {"vc_home_cards", "img_close"},
         "6001"},
        {"head-up display, Back", {{"vc_home", tileFor(27723)}}, "6059", {}, "6001"},
        {"lights, Back", {{"vc_home", "img_see_more_controls"}, {"vc_home_cards", "home_card_1"}}, "6017", {}, "6002"},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        if (!Shown("6001")) openControls();
        for (const auto& [screen, widget] : route.taps) tap(screen, widget);
        ASSERT_TRUE(Shown(route.opened));
        if (route.back.first != nullptr)
            tap(route.back.first, route.back.second);
        else
            key(kBack);
        EXPECT_TRUE(Shown(route.backTo));
        EXPECT_FALSE(backdropUp()) << "the controls stay open";
        if (Shown("6002")) key(kBack);
        EXPECT_TRUE(Shown("6001"));
    }
}

// The one-pedal page (over the drive-and-park page, where the Android side's
// one-pedal request opens it): its close image closes the controls, so the
// Android side's screen is seen, not the park-assist base screen.
TEST_F(SampleDisplayOwner, TheOnePedalPageClosesToTheAndroidSidesScreen) {
    tap("vc_home", "img_see_more_controls");
    tap("vc_home_cards", "home_card_2");
    ASSERT_TRUE(Shown("6009"));
    const std::uint8_t onePedal[4] = {1, 1, 2, 6};
    vz::csm::RtosHandler::handleAndroidMessage(onePedal, sizeof onePedal);
    settleAll();
    ASSERT_TRUE(Shown("6015"));
    EXPECT_EQ(seenInTheMiddle(), "vc_one_pedal_driving");
    tap("vc_one_pedal_driving", "img_close");
    EXPECT_FALSE(Shown("6015"));
    EXPECT_FALSE(Shown("6001"));
    EXPECT_TRUE(backdropUp());
    EXPECT_EQ(seenInTheMiddle(), "android_side");
}

// A guidance video of park assist lies where the car's video plane lies:
// over the park-assist base screen, under the page, its close and the
// development strip, which stay seen and touchable; the page's close ends
// park assist while the video plays. An animation lies over everything.
TEST_F(SampleDisplayOwner, AGuidanceVideoLiesUnderTheParkAssistPageAndTheStripAnAnimationOverThem) {
    talvo::test::ScopedTempDir workingDirectory;
    const QString folder = QString::fromStdString(vz::csm::HMIAPAServices::getInstance().videoPath());
    const QDir videos(QStringLiteral(TALVO_SAMPLE_DIR "/") + folder);
    QDir().mkpath(folder);
    for (const QString& name : videos.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(videos.filePath(name), folder + "/" + name));
    QDir().mkpath(QStringLiteral("Animations"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TALVO_SAMPLE_DIR "/Animations/Welcome_4.ogv"),
                            QStringLiteral("Animations/Welcome_4.ogv")));
    vz::csm::VideoPlayer& player = vz::csm::VideoPlayer::getInstance();
    SetDisplayWindowLookup([this](int index) { return renderer.displayWidget(static_cast<quint64>(index)); });
    vz::csm::InstallParkAssistModuleSim();
    // Put back whatever way the test ends.
    struct Restore {
        ~Restore() {
            vz::csm::VideoPlayer::getInstance().stopVideo();
            SetDisplayWindowLookup(nullptr);
            vz::csm::UninstallParkAssistModuleSim();
        }
    } restore;
    QWidget* display = renderer.displayWidget(0);
    ASSERT_NE(display, nullptr);
    const auto videoShown = [] {
        return talvo::test::WaitFor([] {
            talvo::test::DrainMainLoop();
            QApplication::processEvents();
            return talvo::test::VideoShown();
        });
    };
    // Whether the widget is what a person sees and touches at its middle.
    const auto onTop = [display](QWidget* widget) {
        const QPoint at = widget->mapTo(display, widget->rect().center());
        for (QWidget* top = display->childAt(at); top != nullptr; top = top->parentWidget())
            if (top == widget) return true;
        return false;
    };

    tap("dev_home", "img_home_park_assist");
    ASSERT_TRUE(Shown("7001")) << "the park drawer";
    // A space found: its page plays its guidance video.
    talvo::test::Set(APAWI_WrnIndReq, 9);
    settleAll();
    ASSERT_TRUE(Shown("7034"));
    ASSERT_TRUE(Shown("7031"));
    ASSERT_TRUE(videoShown());
    EXPECT_EQ(player.currentMode(), 0);
    const char* const page = "apa_7034_apa_perp_right_spot_found";
    auto* close = widgetOf<QWidget>(QString::fromLatin1(page), QStringLiteral("img_apa_exit_btn"));
    auto* strip = widgetOf<QWidget>(QStringLiteral("dev_home"), QStringLiteral("img_home_park_assist"));
    RhmiWidget::Screen* base = screenNamed(QStringLiteral("apa_7031_park_assist"));
    QWidget* video = talvo::test::VideoWindow();
    ASSERT_TRUE(close != nullptr && strip != nullptr && base != nullptr && video != nullptr);
    EXPECT_TRUE(onTop(close)) << "the page's close over the video";
    EXPECT_TRUE(onTop(strip)) << "the strip over the video";
    // Over the base screen, which the page lets through (the display stacks
    // its later children over the earlier ones).
    const auto stackedAt = [display](QWidget* widget) {
        while (widget != nullptr && widget->parentWidget() != display) widget = widget->parentWidget();
        return display->children().indexOf(widget);
    };
    EXPECT_GT(stackedAt(video), stackedAt(base->screenWidget));
    EXPECT_LT(stackedAt(video), stackedAt(close));

    tapOnTop(page, "img_apa_exit_btn");
    EXPECT_FALSE(Shown("7031")) << "park assist has ended";
    EXPECT_FALSE(player.isPlaying());

    player.playVideo("Welcome_4.ogv", 1, true);
    ASSERT_TRUE(videoShown());
    EXPECT_TRUE(onTop(video)) << "the animation over everything";
    EXPECT_FALSE(onTop(strip));
}

}  // namespace

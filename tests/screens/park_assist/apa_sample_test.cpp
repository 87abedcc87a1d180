// End to end on the sample project in the Qt renderer: the park-assist
// module asks for the display on the APA path with a camera-view status;
// the response handler opens park assist, the view manager and the
// park-assist statechart ask the HMI controller for the camera view "7015",
// and the renderer shows it; status 0 closes park assist and the screen goes.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <string>
#include <vector>

#include "hmi/controller/zerm.h"
#include "plix/binding/app_context.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/screen/bindable_logic.h"
#include "plix/screen/rhmi_callbacks.h"
#include "screens/sample_logic_fixture.h"
#include "screens/data/data_items.h"
#include "screens/generated/generated_screens.h"
#include "screens/park_assist/apa_drawers.h"
#include "screens/park_assist/apa_req_button_states.h"
#include "screens/park_assist/apa_response_handler.h"
#include "screens/park_assist/apa_space_found.h"
#include "screens/park_assist/hmi_apa_services.h"
#include "screens/virtual_controls/common/vdata_helper.h"
#include "services/video_player.h"
#include "statechart/model/view_manager/CViewManager.h"
#include "statechart/runtime/null_system_zerm.h"
#include "support/calibration_setup.h"
#include "support/main_loop_runner.h"
#include "support/set_item.h"
#include "support/statechart_harness.h"
#include "support/video_window.h"
#include "support/wait_for.h"
#include "vehicle/link/vdata_client.h"
#include "widgets/state_selectors.h"
#include "widgets/widget_callback_dispatcher.h"
#include "test_paths.h"

namespace {

using talvo::test::Set;

using talvo::test::ShownProbe;
using talvo::test::VideoShown;

class ApaSample : public talvo::test::SampleLogicTest {
protected:
    void SetUp() override {
        SampleLogicTest::SetUp();
        // The statecharts run by hand in this thread and call the HMI
        // controller, which posts each show and hide to the main loop.
        GetSystemModel().setListener(&vz::csm::Zerm::instance());
        viewManager.startBehavior();
        root.setTarget(&viewManager);
        ASSERT_TRUE(driver.runUntilIdle());
        deliverToApplication();
    }
    void TearDown() override {
        handler.reset();
        Set(APAWI_WrnIndReq, 0);
        Set(APAWI_FcsReq, 0);
        ApaBackgroundMode.set(0);
        driver.runUntilIdle();
        deliverToApplication();
        root.setTarget(nullptr);
        GetSystemModel().setListener(nullptr);
        SampleLogicTest::TearDown();
    }

    // The charts run to rest, then the main loop and the renderer's updates
    // deliver the show and hide requests and the renderer's callbacks.
    void settle() {
        ASSERT_TRUE(driver.runUntilIdle());
        deliverToApplication();
    }

    talvo::test::ChartDriver driver;
    talvo::test::ModelRoot& root = talvo::test::ModelRoot::instance();
    CViewManager viewManager{&driver};
    ShownProbe cameraView{"7015"};
    std::unique_ptr<vz::csm::ApaResponseHandler> handler;
};

TEST_F(ApaSample, ACameraStatusOpensParkAssistOnTheCameraViewAndStatusZeroClosesIt) {
    handler = std::make_unique<vz::csm::ApaResponseHandler>(vz::csm::ApaConfig{2, false});
    settle();
    ASSERT_FALSE(cameraView.shown);

    Set(APAWI_FcsReq, 2);
    Set(APAWI_WrnIndReq, 28);
    settle();
    EXPECT_EQ(AppContext::instance().getCurrentApp(), 21212);
    EXPECT_TRUE(cameraView.shown);
    EXPECT_EQ(ApaBackgroundMode.value(), 1);

    Set(APAWI_WrnIndReq, 0);
    settle();
    EXPECT_FALSE(cameraView.shown);
    EXPECT_EQ(ApaScreenState.value(), 0);
}

// The screens the statecharts ask the HMI controller for, in order, as
// "+id" and "-id"; every request still goes on to the controller.
class ScreenRequests : public NullSystemZerm {
public:
    void showScreen(int id, unsigned flags) override {
        requests.push_back("+" + std::to_string(id));
        vz::csm::Zerm::instance().showScreen(id, flags);
    }
    void hideScreen(int id, unsigned flags) override {
        requests.push_back("-" + std::to_string(id));
        vz::csm::Zerm::instance().hideScreen(id, flags);
    }
    void handleEvent(unsigned type, int value) override { vz::csm::Zerm::instance().handleEvent(type, value); }
    bool setData(unsigned id, int value) override { return vz::csm::Zerm::instance().setData(id, value); }
    // The last screen shown and not hidden since.
    std::string front() const {
        std::vector<std::string> shown;
        for (const std::string& r : requests) {
            if (r[0] == '+') {
                shown.push_back(r.substr(1));
            } else {
                for (auto it = shown.begin(); it != shown.end(); ++it)
                    if (*it == r.substr(1)) {
                        shown.erase(it);
                        break;
                    }
            }
        }
        return shown.empty() ? std::string() : shown.back();
    }
    std::vector<std::string> requests;
};

// A park manoeuvre as the park-assist module walks the driver through it on
// the APA path: the focus request opens park assist on the park drawer, then
// each status brings its screen (search, space found, shift to reverse,
// manoeuvre, hand-off); status 0 ends park assist and the focus request
// going away closes it. The error of an unreachable phone shows its screen.
// Each step checks both what the charts ask for and what the renderer draws:
// the park-assist screens visible on the display afterwards.
TEST_F(ApaSample, TheFocusRequestAndTheStatusesWalkThroughAManoeuvreToItsEnd) {
    // The park-assist screens ("apa_" files) the renderer shows now, sorted;
    // the safety icons (7050), which the view manager shows from its start
    // on, are left out.
    auto drawn = [this] {
        std::vector<std::string> names;
        renderer.forEachLoadedScreen([&](RhmiWidget::Screen* screen) {
            const QString name = screen->screenWidget == nullptr ? QString() : screen->screenWidget->objectName();
            if (screen->screenWidget != nullptr && screen->screenWidget->isVisible() &&
                name.startsWith(QStringLiteral("apa_")) && name != QStringLiteral("apa_7050_safety_icons"))
                names.push_back(name.toStdString());
            return false;
        });
        std::sort(names.begin(), names.end());
        return names;
    };
    // While park assist is open its background (7031) is drawn under the
    // step's screen.
    auto expectedDrawn = [](const char* screen) {
        std::vector<std::string> names;
        if (screen != nullptr) names = {screen, "apa_7031_park_assist"};
        std::sort(names.begin(), names.end());
        return names;
    };
    ScreenRequests screens;
    GetSystemModel().setListener(&screens);
    handler = std::make_unique<vz::csm::ApaResponseHandler>(vz::csm::ApaConfig{2, false});
    settle();
    struct Step {
        const char* what;
        int focus;
        int status;
        bool open;
        const char* front;
        const char* screen;  // the file drawn for it
    };
    const Step steps[] = {
        {"park drawer", 2, 61, true, "7001", "apa_park_drawer"},
        {"search, parallel right", 2, 1, true, "7005", "apa_7005_apa_parallel_right_park"},
        {"space found", 2, 8, true, "7032", "apa_7032_apa_parallel_right_spot_found"},
        {"shift to reverse", 2, 23, true, "7037", "apa_7037_apa_parallel_right_shift_reverse"},
        {"manoeuvre", 2, 34, true, "7040", "apa_manoeuvre"},
        {"hand-off", 2, 27, true, "7012", "apa_7012_apa_vehicle_hand_off"},
        {"end", 2, 0, false, "", nullptr},
        {"unable to connect", 2, 50, true, "7014", "apa_unable_to_connect"},
        {"focus released", 0, 50, false, "", nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Set(APAWI_FcsReq, step.focus);
        Set(APAWI_WrnIndReq, step.status);
        settle();
        EXPECT_EQ(CViewManager::currentApplication() == 3, step.open) << "park assist in front";
        EXPECT_EQ(screens.front(), step.open ? step.front : std::string());
        EXPECT_EQ(drawn(), expectedDrawn(step.screen));
    }
    GetSystemModel().setListener(&vz::csm::Zerm::instance());
}

// What the park-assist screens send to the vehicle, as "set <id>: <members
// that are not 0>".
class ApaRequestSample : public ApaSample {
protected:
    void SetUp() override {
        ApaSample::SetUp();
        vz::inc::vdata::InstallVDataClient();
        auto& hooks = vz::inc::vdata::link_detail::SendHooks();
        mSavedHooks = hooks;
        hooks.signalSet = [this](const vz::inc::vdata::signal_set_value& set) {
            std::string members;
            for (const vz::inc::vdata::signal_value& value : set.values)
                if (value.asInt64() != 0) members += " " + std::to_string(value.signal_id);
            sent.push_back("set " + std::to_string(set.set_id) + ":" + members);
            return vz::inc::vdata::kVDataOk;
        };
    }
    void TearDown() override {
        handler.reset();
        Set(APAWI_WrnIndReq, 0);
        Set(APAWI_FcsReq, 0);
        settle();
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        vz::inc::vdata::link_detail::SendHooks() = mSavedHooks;
        ApaSample::TearDown();
    }

    std::vector<std::string> sent;

private:
    vz::inc::vdata::link_detail::SendHookSet mSavedHooks;
};

// The park drawer on the sample project: status 61 on the APA path shows
// "7001" through the statecharts; the generated screen draws the option
// images in the screen state the drawer's logic keeps, a tap on an option
// reaches the vehicle as its park-type request, and in rotary mode the keys
// move the focus over its stops.
class ApaDrawerSample : public ApaRequestSample {
protected:
    void TearDown() override {
        ApaRequestSample::TearDown();
        APALtSftBtnReq.set(0);
        MFC_KEYPRESS.set(false);
        StateAnimationDone.set(false);
    }

    int optionState(const char* image) {
        RhmiWidget::Screen* screen = screenNamed(QStringLiteral("apa_park_drawer"));
        vz_widgets::IStateSelector* selector = screen ? screen->stateSelectors.value(QString(image)) : nullptr;
        return selector ? selector->currentState() : -1;
    }
    std::string focused() {
        RhmiWidget::Screen* screen = screenNamed(QStringLiteral("apa_park_drawer"));
        return screen ? renderer.focusedWidgetId(*screen).toStdString() : std::string();
    }

    vz::csm::Screen_7001 generated;
    vz::csm::ics_apa_park_drawer drawer{vz::csm::ApaConfig{2, false}};
};

TEST_F(ApaDrawerSample, AParkStatusShowsTheDrawerWhoseOptionsAndFocusWork) {
    handler = std::make_unique<vz::csm::ApaResponseHandler>(vz::csm::ApaConfig{2, false});
    settle();
    Set(APAWI_FcsReq, 2);
    Set(APAWI_WrnIndReq, 61);
    settle();
    ASSERT_TRUE(drawer.shown);
    ASSERT_NE(screenNamed(QStringLiteral("apa_park_drawer")), nullptr);
    // Neither side is requested: the left rule comes last.
    EXPECT_EQ(ApaScreenState.value(), 8);
    EXPECT_EQ(optionState("img_park_left_parallel"), 8);
    APALtSftBtnReq.set(1);
    settle();
    EXPECT_EQ(optionState("img_park_right_perp"), 6);

    auto* option =
        widgetOf<QWidget>(QStringLiteral("apa_park_drawer"), QStringLiteral("img_park_right_parallel"));
    ASSERT_NE(option, nullptr);
    Tap(option);
    settle();
    EXPECT_EQ(sent, std::vector<std::string>{"set 0: 95 103"});
    EXPECT_TRUE(drawer.shown) << "the next screen follows the module's status";

    // A rotary key: the focus shows on the first option; the first key after
    // only shows it, the next one moves it down.
    EXPECT_EQ(focused(), "");
    MFC_KEYPRESS.set(true);
    settle();
    EXPECT_EQ(focused(), "img_park_left_parallel");
    for (const char* expected : {"img_park_left_parallel", "img_apa_exit_btn"}) {
        ASSERT_EQ(renderer.handleUserInput(130), 0);
        settle();
        EXPECT_EQ(focused(), expected);
    }
}

// By the knob alone: the drawer opens with the focus on its first option
// (its show is its state animation), shown already as the knob is in use, each turn
// moves it to the next stop as they stand on the drawer, staying on the exit
// button at their end, and Enter chooses the option that has it.
TEST_F(ApaDrawerSample, TheKnobTurnsToEveryParkTypeAndEnterChoosesIt) {
    constexpr int kClockwise = 94, kCounterClockwise = 95, kEnter = 137;
    MFC_KEYPRESS.set(true);
    handler = std::make_unique<vz::csm::ApaResponseHandler>(vz::csm::ApaConfig{2, false});
    settle();
    Set(APAWI_FcsReq, 2);
    Set(APAWI_WrnIndReq, 61);
    settle();
    ASSERT_TRUE(drawer.shown);
    EXPECT_EQ(focused(), "img_park_left_parallel") << "the focus shows when the drawer opens";

    struct Step {
        int key;
        const char* focus;
        const char* request;  // what Enter sends there
    };
    const Step steps[] = {
        {kEnter, "img_park_left_parallel", "set 0: 93 95"},
        {kClockwise, "img_park_right_parallel", "set 0: 95 103"},
        {kClockwise, "img_park_left_perp", "set 0: 77 93"},
        {kClockwise, "img_park_right_perp", "set 0: 77 103"},
        {kClockwise, "img_apa_exit_btn", nullptr},
        {kClockwise, "img_apa_exit_btn", nullptr},
        {kCounterClockwise, "img_park_right_perp", nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.focus);
        if (step.key != kEnter) {
            ASSERT_EQ(renderer.handleUserInput(step.key), 0);
            settle();
            EXPECT_EQ(focused(), step.focus);
        }
        if (step.request == nullptr) continue;
        sent.clear();
        ASSERT_EQ(renderer.handleUserInput(kEnter), 0);
        settle();
        EXPECT_EQ(sent, std::vector<std::string>{step.request});
        EXPECT_EQ(focused(), step.focus) << "the focus stays on the option chosen";
        EXPECT_TRUE(drawer.shown) << "the next screen follows the module's status";
    }
}

}  // namespace

// A space found on the remote-park path of the sample vehicle: the status
// shows "7007" through the statecharts; its logic plays the sample's guidance
// video from the vehicle's video folder and records the park type, the
// request-button logic shows the park-in-vehicle button from its request, a
// tap on it reaches the vehicle as the spot-accept request, and status 0
// closes park assist, hides the screen and stops the video.
class ApaSpaceFoundSample : public ApaRequestSample {
protected:
    void SetUp() override {
        talvo::test::PrepareCalibrationSettings();
        ApaRequestSample::SetUp();
        // The working directory holds the vehicle's video folder.
        ASSERT_EQ(folder, "Animations_Common/VL00") << "the sample vehicle's folder";
        const QString video = QString::fromStdString(folder + "/" + kVideo);
        QDir().mkpath(QString::fromStdString(folder));
        QFile::remove(video);
        ASSERT_TRUE(QFile::copy(QStringLiteral(TALVO_SAMPLE_DIR "/") + video, video));
    }
    void TearDown() override {
        Set(VandrelWrnIndReq, 0);
        Set(VandrelFcsReq, 0);
        Set(VandrelSptSeltnAcceptReq, 0);
        ApaRequestSample::TearDown();
        player.stopVideo();
        waitUntil([] { return !VideoShown(); });
        ApaScreenState.set(0);
    }

    // Delivers the main loop's work, the renderer's and Qt's events until the
    // condition holds.
    template <typename Condition>
    bool waitUntil(Condition condition) {
        return talvo::test::WaitFor([&] {
            this->deliverToApplication();
            QApplication::processEvents();
            return condition();
        });
    }

    static constexpr const char* kVideo = "Perp_SpotFound_Right.mp4";
    const std::string folder = vz::csm::HMIAPAServices::getInstance().videoPath();
    vz::csm::VideoPlayer& player = vz::csm::VideoPlayer::getInstance();
    vz::csm::Screen_7007 generated;
    vz::csm::ApaReqButtonStatesHandling buttonStates;
    vz::csm::ics_apa_space_found_perp_right spaceFound;
};

TEST_F(ApaSpaceFoundSample, ASpaceFoundStatusShowsTheScreenPlaysItsVideoAndSendsTheAccept) {
    handler = std::make_unique<vz::csm::ApaResponseHandler>(vz::csm::ApaConfig{2, false});
    settle();
    Set(VandrelFcsReq, 3);
    Set(VandrelWrnIndReq, 9);
    settle();
    ASSERT_TRUE(spaceFound.shown);
    ASSERT_NE(screenNamed(QStringLiteral("apa_space_found_perp_right")), nullptr);
    EXPECT_EQ(ApaScreenState.value(), 4);
    EXPECT_EQ(player.currentFile(), folder + "/" + kVideo);
    ASSERT_TRUE(waitUntil([] { return VideoShown(); }));
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(ApaBackgroundMode.value(), 2);

    RhmiWidget::Screen* screen = screenNamed(QStringLiteral("apa_space_found_perp_right"));
    auto* accept =
        widgetOf<QWidget>(QStringLiteral("apa_space_found_perp_right"), QStringLiteral("grp_park_in_vehicle_btn"));
    ASSERT_NE(accept, nullptr);
    EXPECT_FALSE(accept->isVisibleTo(screen->screenWidget)) << "not requested yet";
    Set(VandrelSptSeltnAcceptReq, 2);
    settle();
    EXPECT_TRUE(accept->isVisibleTo(screen->screenWidget));
    sent.clear();
    Tap(accept);
    settle();
    EXPECT_EQ(sent, std::vector<std::string>{"set 21: 3863"});
    EXPECT_TRUE(spaceFound.shown) << "the next screen follows the module's status";

    Set(VandrelWrnIndReq, 0);
    settle();
    EXPECT_FALSE(spaceFound.shown);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(waitUntil([] { return !VideoShown(); }));
    EXPECT_EQ(player.lastError(), "");
}

// Where a person comes back to, end to end on the sample (the application
// root, the charts, the Qt renderer, and the desktop's stand-ins of the camera
// system and the park-assist module): reverse and parking, a camera's exit
// and close, park assist's close, the cards' close, each from the controls
// home's second page or a page opened from there, bring back the controls
// home on the page it showed (the virtual-controls chart reopens on its home
// whatever page was up); a hard key that closes the controls, over them or
// over a camera in front of them, hands the display to the Android side, and
// the home opens on its first page next time. After every camera the camera
// smart-controls bar is up again, as from the start.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/zerm_services.h"
#include "platform/keys_dispatcher_client.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group3.h"
#include "sample_camera_stand_in.h"
#include "sample_controls_fixture.h"
#include "support/crawl/power_states.h"
#include "screens/cameras/base/camera_items.h"
#include "screens/cameras/base/camera_logic_handler.h"
#include "screens/park_assist/apa_requests.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "simulator/camera_system_sim.h"
#include "simulator/park_assist_module_sim.h"
#include "support/vpe_service_peer.h"
#include "support/wait_for.h"
#include "vehicle/link/camera_requests.h"
#include "vehicle/link/rvs_lin_adapters.h"
#include "vehicle/link/vdata_handler.h"
#include "vehicle/link/vpe_message_queues.h"
#include "hmi/controller/hmi_data.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"
#include "widgets/screen_widget.h"

namespace {

using talvo::test::Set;

// The camera-manager channel of this test program is named after it before
// any test runs, so that no test reaches a running program's queues.
class ReturnsOwnQueues : public ::testing::Environment {
public:
    void SetUp() override { talvo::test::VpeServicePeer::UseOwnQueues(); }
};
::testing::Environment* const kReturnsOwnQueues = ::testing::AddGlobalTestEnvironment(new ReturnsOwnQueues);

constexpr std::int32_t kHomeKey = 3;
constexpr std::int32_t kBackKey = 4;

class SampleReturns : public SampleServicesEndToEnd {
protected:
    void SetUp() override {
        SampleServicesEndToEnd::SetUp();
        if (HasFatalFailure()) return;
        // As the model start does; the backdrop is not up while the controls are.
        vz::csm::Zerm::instance().followApplicationArea(false);
        ASSERT_EQ(renderer.showScreen("70000", 0), 0);  // the development strip
        // The camera and park-assist requests of the start-up
        // (InstallVehicleRequests), answered by the stand-ins.
        savedSendVpeEvent = vz::csm::Services().sendVpeEvent;
        vz::csm::Services().sendVpeEvent = [](int id, int value) { vz::csm::SendVpeEvent(id, value); };
        savedDeactivate = vz::csm::Services().sendApaDeactivateButton;
        vz::csm::Services().sendApaDeactivateButton = [](int value) { vz::csm::SendApaDeactivateButton(value); };
        savedSelection = vz::csm::GetRtosHandlerHooks().sendApaButtonSelection;
        vz::csm::GetRtosHandlerHooks().sendApaButtonSelection = [](int value) { SendApaButtonSelection(value); };
        vz::csm::CameraRequestEnvironment env;
        env.tickCounter = &Data_TICK_20MS;
        env.rvcType = [] { return static_cast<std::int32_t>(RvsType.value()); };
        vz::csm::UseRequestServiceForCameraRequests(env);
        vz::csm::SetCameraRequestEnvironment(env);
        Set(SPMP_SysPwrModeAuth, 2);  // camera requests go out with the vehicle on
        vz::csm::InstallCameraControllerHooks();  // the camera type and availability for the channels
        vz::csm::InstallCameraSystemSim();
        vz::csm::InstallParkAssistModuleSim();
        // The camera manager's stand-in turns the vehicle's motion into its
        // gear message, as in the program.
        vz::csm::CameraMgrSim::instance().followVehicleMotion();
        plix::BindableDataPool<int>::setById(4983, 0);
        settleAll();
        ASSERT_TRUE(barUp()) << "the camera smart-controls bar is up from the start";
    }
    void TearDown() override {
        vz::csm::CameraMgrSim::instance().stopFollowingVehicleMotion();
        Set(RES_CAMERA_SUPPORT_VIEW, 5);
        Set(VwgVwprtSts, 0);
        // Park assist ended as the module ends it.
        Set(APAWI_FcsReq, 0);
        Set(APAWI_WrnIndReq, 0);
        settleAll();
        vz::csm::UninstallParkAssistModuleSim();
        vz::csm::UninstallCameraSystemSim();
        VDataHandler::setRearVisionPresence(0);
        talvo::test::SampleCameraStandIn::forgetReports();
        vz::csm::Services().sendVpeEvent = savedSendVpeEvent;
        vz::csm::Services().sendApaDeactivateButton = savedDeactivate;
        vz::csm::GetRtosHandlerHooks().sendApaButtonSelection = savedSelection;
        Data_SAVE_CAMERA_SCREEN_ID.set("");
        vz::csm::Zerm::stopFollowingApplicationArea();
        SampleServicesEndToEnd::TearDown();
    }

    // Lets the stand-ins answer and the charts run until the condition holds.
    bool settleUntil(const std::function<bool()>& done) {
        return talvo::test::WaitFor([&] {
            QApplication::processEvents();
            settleAll();
            return done();
        });
    }
    bool drawn(const char* name) {
        RhmiWidget::Screen* screen = screenNamed(QString::fromLatin1(name));
        return screen != nullptr && screen->screenWidget != nullptr && screen->screenWidget->isVisible();
    }
    bool barUp() { return Shown("8019") && drawn("camera_smart_controls"); }
    // Lets what an input brought run its course: posted work, the charts and
    // the stand-ins' answers.
    void settleRounds() {
        for (int round = 0; round < 10; ++round) {
            QApplication::processEvents();
            settleAll();
        }
    }
    // The rear camera is in front, drawn, and neither the controls nor park
    // assist's drawer took the display from it.
    void expectRearViewStays() {
        EXPECT_TRUE(Shown("8018")) << "the camera in front";
        EXPECT_TRUE(drawn("camera_vpm_rear")) << "the rear view stays";
        for (const char* taken : {"6001", "7001"}) EXPECT_FALSE(Shown(taken)) << taken;
    }
    bool backdropUp() { return drawn("android_side"); }

    // The vehicle's motion as the vehicle data delivers it: 3 reverse, 0 parked.
    void motion(std::int32_t value) {
        vz::inc::vdata::signal_value v;
        v.signal_id = 4983;  // VMMP_VehMtnMvmtStatAuth
        v.value_type = vz::inc::vdata::kValueEnumerated;
        v.status = vz::inc::vdata::kStatusValid;
        v.setInt32(value);
        ASSERT_EQ(receive_signal_callback(v), vz::inc::vdata::kVDataOk);
        settleAll();
    }
    void reverseAndPark() {
        motion(3);
        ASSERT_TRUE(settleUntil([this] { return Shown("8015"); })) << "the rear camera in reverse";
        driver.advance(1000);  // the reverse start ends with the camera shown
        settleAll();
        motion(0);
        ASSERT_TRUE(settleUntil([this] { return !Shown("8015"); })) << "the camera closes when parked";
    }

    vz_widgets::ScrollPageWidget* scroll() {
        RhmiWidget::Screen* built = screenNamed(QStringLiteral("vc_home"));
        return built == nullptr ? nullptr
                                : static_cast<vz_widgets::ScrollPageWidget*>(
                                      built->scrollPages.value(QStringLiteral("6001_VC_HomeScroll")));
    }
    // The page the scroll area shows (1-based), 0 without the home.
    int shownPage() {
        vz_widgets::ScrollPageWidget* pages = scroll();
        return pages == nullptr || !drawn("vc_home") ? 0 : pages->currentPage() + 1;
    }
    // The page the page indicator marks (1-based); 0 when none is marked.
    static int markedPage() {
        if (Data_VIRTUALCONTROLS_HOME_PAGE1_CURRENT.value() != 0) return 1;
        if (Data_VIRTUALCONTROLS_HOME_PAGE2_CURRENT.value() != 0) return 2;
        if (Data_VIRTUALCONTROLS_HOME_PAGE3_CURRENT.value() != 0) return 3;
        return 0;
    }
    // A finger's swipe across the tiles' gap to the next page.
    void turnToSecondPage() {
        vz_widgets::ScrollPageWidget* pages = scroll();
        ASSERT_NE(pages, nullptr);
        const int y = 289;  // between the two rows of tiles
        const QPoint from(pages->width() - 4, y), to(4, y);
        Mouse(pages, QEvent::MouseButtonPress, from);
        for (int step = 1; step <= 10; ++step) Mouse(pages, QEvent::MouseMove, from + (to - from) * step / 10);
        Mouse(pages, QEvent::MouseButtonRelease, to);
        ASSERT_TRUE(settleUntil([pages] { return !pages->animating(); }));
        ASSERT_EQ(shownPage(), 2);
        // The indicator follows on the scroll area's page callback, which a
        // later renderer step delivers.
        ASSERT_TRUE(settleUntil([] { return markedPage() == 2; })) << "the indicator marks the second page";
    }

    // A tap as a pointer gives it at the middle of the widget, to whatever of
    // the display lies topmost there (the widget itself, or, when it is
    // hidden, what lies under it).
    void tapWhere(const char* screen, const char* widget, QPoint offset = QPoint()) {
        auto* found = widgetOf<QWidget>(QString::fromLatin1(screen), QString::fromLatin1(widget));
        ASSERT_NE(found, nullptr) << screen << " " << widget;
        found->grab();  // a list records where its rows are as it paints
        QWidget* display = renderer.displayWidget(0);
        const QPoint at = found->mapTo(display, offset.isNull() ? found->rect().center() : offset);
        QWidget* top = display->childAt(at);
        ASSERT_NE(top, nullptr);
        TapAt(top, top->mapFrom(display, at));
        settleAll();
    }
    // The camera menu's button (front 0, rear 1, bowl 2, cargo bed 3,
    // trailer 4, settings 5).
    void cameraMenu(int button) {
        tapWhere("camera_vpm_menu", "8018_ics_camera_single_image_vpm_list", QPoint(button * 118 + 55, 48));
    }
    // The head unit's 20 ms ticks, which the park-assist module's stand-in
    // counts its holds in.
    void ticks(int count) {
        for (int k = 0; k < count; ++k) Data_TICK_20MS.set(Data_TICK_20MS.value() + 1);
        settleAll();
    }
    // The park-assist module reports a status on the APA path.
    void apaStatus(int status) {
        Set(APAWI_WrnIndReq, status);
        Set(APAWI_FcsReq, 2);
        settleAll();
    }

    // The park-assist module reports a status on the remote-park path.
    void remoteStatus(int status) {
        Set(VandrelWrnIndReq, status);
        Set(VandrelFcsReq, 3);
        settleAll();
    }

    std::function<void(int, int)> savedSendVpeEvent;
    std::function<void(int)> savedDeactivate;
    std::function<void(int)> savedSelection;
};

// From the home's second page, or a page opened from it, and back: the home
// on its second page, the indicator marking it, the bar up.
TEST_F(SampleReturns, EveryWayBackFromTheSecondPageLandsOnIt) {
    struct Way {
        const char* name;
        std::function<void()> away;  // from the home on its second page
        const char* awayScreen;
        std::function<void()> back;
    };
    const std::vector<Way> ways = {
        {"reverse, then park", [] {}, "6001", [this] { reverseAndPark(); }},
        {"doors and windows, reverse, then park",
         [this] {
             tap("vc_home", "img_see_more_controls");
             tap("vc_home_cards", "home_card_0");
         },
         "6004", [this] { reverseAndPark(); }},
        {"More controls, its X", [this] { tap("vc_home", "img_see_more_controls"); }, "6002",
         [this] { tap("vc_home_cards", "img_close"); }},
        {"park assist, the drawer's X", [this] { tap("dev_home", "img_home_park_assist"); }, "7001",
         [this] { tap("apa_park_drawer", "img_apa_exit_btn"); }},
        {"drive and park, the camera, its X",
         [this] {
             tap("vc_home", "img_see_more_controls");
             tap("vc_home_cards", "home_card_2");
             ASSERT_TRUE(Shown("6009"));
             tap("dev_home", "img_home_camera");
             ASSERT_TRUE(settleUntil([this] { return Shown("8010"); }));
         },
         "8010",
         [this] {
             tap("camera_vpm_multipart_buttons", "img_btn_close_active");
             ASSERT_TRUE(settleUntil([this] { return !Shown("8010"); }));
         }},
        {"the camera, its Exit",
         [this] {
             tap("dev_home", "img_home_camera");
             ASSERT_TRUE(settleUntil([this] { return Shown("8010"); }));
         },
         "8010",
         [this] {
             tap("camera_vpm_front", "grp_img_exit");
             ASSERT_TRUE(settleUntil([this] { return !Shown("8010"); }));
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(Shown("6001"));
        turnToSecondPage();
        way.away();
        ASSERT_TRUE(Shown(way.awayScreen));
        way.back();
        ASSERT_TRUE(settleUntil([this] { return Shown("6001"); })) << "the controls home";
        // The indicator marks a page on the scroll area's page callback,
        // which a later renderer step delivers.
        settleUntil([this] { return markedPage() == shownPage(); });
        EXPECT_FALSE(Shown("6004"));
        EXPECT_FALSE(Shown("6009"));
        EXPECT_EQ(shownPage(), 2);
        EXPECT_EQ(markedPage(), 2);
        EXPECT_TRUE(barUp()) << "the camera smart-controls bar";
        // The next way starts from the first page.
        key(kHomeKey);
        openControls();
        ASSERT_EQ(shownPage(), 1) << "closed by the Home key, the controls open on their first page";
    }
}

// Home while a camera is in front of the controls closes them as every other
// Home does: the Android side's screen is seen, the bar is up, and the
// controls open on their first page next time. Back leaves the camera for the
// controls, on the page they showed.
TEST_F(SampleReturns, HomeOverACameraHandsTheDisplayToTheAndroidSideAndBackReturnsToTheControls) {
    turnToSecondPage();
    tap("dev_home", "img_home_camera");
    ASSERT_TRUE(settleUntil([this] { return Shown("8010"); }));
    key(kHomeKey);
    ASSERT_TRUE(settleUntil([this] { return !Shown("8010"); })) << "the camera closes";
    EXPECT_FALSE(Shown("6001"));
    EXPECT_TRUE(backdropUp());
    EXPECT_TRUE(barUp());
    openControls();
    EXPECT_EQ(shownPage(), 1);

    turnToSecondPage();
    tap("dev_home", "img_home_camera");
    ASSERT_TRUE(settleUntil([this] { return Shown("8010"); }));
    key(kBackKey);
    ASSERT_TRUE(settleUntil([this] { return !Shown("8010"); }));
    EXPECT_TRUE(Shown("6001"));
    EXPECT_FALSE(backdropUp());
    EXPECT_EQ(shownPage(), 2);
    EXPECT_TRUE(barUp());
}

}  // namespace

namespace {

// In reverse no touch closes the rear view: the curb view's X, over the rear
// view and over the camera settings, and the trailer view's Exit are hidden
// (the camera screens hide their close controls in reverse), so a tap where
// they stand leaves the camera up; parked, the rear view closes as always.
TEST_F(SampleReturns, InReverseNoTouchClosesTheRearView) {
    motion(3);
    ASSERT_TRUE(settleUntil([this] { return Shown("8015"); })) << "the rear camera in reverse";
    driver.advance(1000);
    settleAll();
    struct Way {
        const char* name;
        int menuButton;  // the camera menu's button that opens the view first; -1 none
        const char* view;
        const char* screen;
        const char* close;
    };
    const Way ways[] = {
        {"the curb view's X over the rear view", -1, "camera_vpm_rear", "camera_8029_camera_menu", "grp_img_exit"},
        {"the curb view's X over the settings", 5, "camera_vpm_settings", "camera_8029_camera_menu", "grp_img_exit"},
        {"the trailer view's Exit", 4, "camera_8027_trailer_camera", "camera_8027_trailer_camera",
         "grp_img_exit_trailer"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        if (way.menuButton >= 0) {
            cameraMenu(way.menuButton);
            ASSERT_TRUE(settleUntil([&] { return drawn(way.view); }));
        }
        tapWhere(way.screen, way.close);
        // The camera manager's answers and the charts, had the camera been
        // asked to close.
        settleRounds();
        EXPECT_TRUE(drawn(way.view)) << "the camera view stays";
        EXPECT_TRUE(Shown("8018")) << "the camera in front";
        EXPECT_FALSE(Shown("6001"));
    }
    motion(0);
    EXPECT_TRUE(settleUntil([this] { return !Shown("8018") && Shown("6001"); })) << "parked: the controls";
}

// In reverse the development strip, which stands for the Android side's
// launcher under the rear view, takes nothing from the rear view: its
// Camera, Park assist, Controls and Widgets are drawn greyed and open
// nothing, and neither does the Android side's own open message; a bench
// that was up goes with reverse. Parked, the strip is usable again.
TEST_F(SampleReturns, InReverseTheStripAndTheAndroidSideTakeNothingFromTheRearView) {
    tap("dev_home", "img_home_widget_bench");
    ASSERT_TRUE(drawn("widget_bench")) << "the widget bench";
    motion(3);
    ASSERT_TRUE(settleUntil([this] { return Shown("8015"); })) << "the rear camera in reverse";
    driver.advance(1000);
    settleAll();
    EXPECT_FALSE(drawn("widget_bench")) << "the bench gives way to the rear view";
    const char* const buttons[] = {"img_home_camera", "img_home_park_assist", "img_home_virtual_controls",
                                   "img_home_widget_bench"};
    auto picture = [this](const char* button) {
        auto* image = widgetOf<vz_widgets::ImageWidget>(QStringLiteral("dev_home"), QString::fromLatin1(button));
        return image == nullptr ? QString() : image->normalImage().url;
    };
    for (const char* button : buttons) {
        SCOPED_TRACE(button);
        EXPECT_TRUE(picture(button).endsWith(QLatin1String("btn_disabled.png"))) << picture(button).toStdString();
        tap("dev_home", button);
        settleRounds();
        expectRearViewStays();
        EXPECT_FALSE(drawn("widget_bench"));
    }
    for (std::uint8_t app : {1, 2}) {
        SCOPED_TRACE(app);
        const std::uint8_t message[4] = {1, 1, app, 0};
        vz::csm::RtosHandler::handleAndroidMessage(message, sizeof message);
        settleRounds();
        expectRearViewStays();
    }
    motion(0);
    ASSERT_TRUE(settleUntil([this] { return !Shown("8018") && Shown("6001"); })) << "parked: the controls";
    for (const char* button : buttons) {
        SCOPED_TRACE(button);
        EXPECT_TRUE(picture(button).endsWith(QLatin1String("btn_normal.png"))) << picture(button).toStdString();
    }
    tap("dev_home", "img_home_widget_bench");
    EXPECT_TRUE(drawn("widget_bench")) << "the bench opens again";
    tap("dev_home", "img_home_widget_bench");
    EXPECT_FALSE(drawn("widget_bench"));
}

// In reverse no key of the steering wheel or the faceplate takes the display
// from the rear view: Home, Power, Back, Navigation, Phone, Audio, the
// arrows and Enter each leave the rear camera in front, as the page from
// which reverse was engaged (the controls, or park assist's drawer).
TEST_F(SampleReturns, InReverseNoHardKeyTakesTheRearViewAway) {
    struct Key {
        const char* name;
        std::int32_t code;
    };
    const Key keys[] = {{"Home", kHomeKey}, {"Power", 82},  {"Back", kBackKey}, {"Navigation", 188},
                        {"Phone", 189},     {"Audio", 190}, {"Up", 280},        {"Down", 281},
                        {"Left", 282},      {"Right", 283}, {"Enter", 23}};
    for (const char* opened : {"img_home_virtual_controls", "img_home_park_assist"}) {
        SCOPED_TRACE(opened);
        tap("dev_home", opened);
        motion(3);
        ASSERT_TRUE(settleUntil([this] { return Shown("8015"); })) << "the rear camera in reverse";
        for (const Key& key : keys) {
            SCOPED_TRACE(key.name);
            this->key(key.code);
            settleRounds();
            expectRearViewStays();
        }
        motion(0);
        ASSERT_TRUE(settleUntil([this] { return !Shown("8018"); })) << "parked: the rear view goes";
        settleRounds();
    }
}

// Reverse with the park drawer up shows the rear view: the park-assist
// module switches park assist off, and the head unit gives the display to the
// rear camera; parked, the controls come back and park assist has ended.
TEST_F(SampleReturns, ReverseWithTheParkDrawerUpShowsTheRearView) {
    tap("dev_home", "img_home_park_assist");
    ASSERT_TRUE(Shown("7001")) << "the park drawer";
    motion(3);
    ASSERT_TRUE(settleUntil([this] { return Shown("8015"); })) << "the rear camera in reverse";
    EXPECT_FALSE(Shown("7001"));
    EXPECT_TRUE(drawn("camera_vpm_rear"));
    driver.advance(1000);
    ticks(150);
    motion(0);
    EXPECT_TRUE(settleUntil([this] { return !Shown("8015") && Shown("6001"); }));
    EXPECT_FALSE(Shown("7031")) << "park assist has ended";
}

// Park assist switched off (22 with its notice, 38 without) and a manoeuvre
// finished with the vehicle in P (45) end park assist by the module a while
// later, so the drawer or the message does not stay without a way out; the
// companion app unreachable (50) offers "Try again" and "Park in the
// vehicle", and each brings the module's next step.
TEST_F(SampleReturns, ParkAssistSwitchedOffOrParkedEndsAndItsQuestionsHaveTheirButtons) {
    for (int status : {22, 38, 45}) {
        SCOPED_TRACE(status);
        if (!Shown("7001")) tap("dev_home", "img_home_park_assist");
        ASSERT_TRUE(Shown("7001")) << "the park drawer";
        apaStatus(status);
        ASSERT_TRUE(Shown("7031")) << "park assist says so first";
        ticks(150);
        EXPECT_TRUE(settleUntil([this] { return !Shown("7031"); })) << "then the module ends park assist";
        EXPECT_TRUE(Shown("6001"));
    }
    struct Answer {
        const char* button;
        const char* next;
    };
    for (const Answer& answer : {Answer{"grp_try_again_btn", "7013"}, Answer{"grp_exit_again_btn", "7011"}}) {
        SCOPED_TRACE(answer.button);
        if (!Shown("7031")) tap("dev_home", "img_home_park_assist");
        apaStatus(50);
        ASSERT_TRUE(Shown("7014")) << "the companion app unreachable";
        EXPECT_TRUE(drawn("apa_unable_to_connect"));
        for (const char* button : {"grp_try_again_btn", "grp_exit_again_btn"}) {
            auto* shown = widgetOf<QWidget>(QStringLiteral("apa_unable_to_connect"), QString::fromLatin1(button));
            ASSERT_NE(shown, nullptr);
            EXPECT_TRUE(shown->isVisible()) << button << " offered";
        }
        tapWhere("apa_unable_to_connect", answer.button);
        EXPECT_TRUE(settleUntil([&] { return Shown(answer.next); })) << "the module's next step";
    }
}

// Park assist switched off (22) or slowed down (21) over a page: the notice
// covers the page, so neither its words nor its options stand beside it (an
// option tapped there reaches nothing and the module starts no search); the X
// of "Park assist is off" ends park assist at once, where the drawer stayed
// without its X and its options restarted the search.
TEST_F(SampleReturns, ParkAssistSwitchedOffLeavesNoStalePage) {
    struct Case {
        int status;
        const char* notice;
    };
    for (const Case& c : {Case{21, "apa_7019_park_assist_slow_down"}, Case{22, "apa_7018_park_assist_deactivated"}}) {
        SCOPED_TRACE(c.status);
        if (!Shown("7001")) tap("dev_home", "img_home_park_assist");
        apaStatus(61);
        ASSERT_TRUE(Shown("7001")) << "the park drawer";
        apaStatus(c.status);
        ASSERT_TRUE(settleUntil([&] { return drawn(c.notice); }));
        // An opaque picture of its own (not the park-assist background, which
        // a guidance video's window leaves open) over the whole page.
        auto* cover = widgetOf<QWidget>(QString::fromLatin1(c.notice), QStringLiteral("img_background"));
        ASSERT_NE(cover, nullptr);
        EXPECT_TRUE(cover->isVisible());
        EXPECT_EQ(cover->size(), renderer.displayWidget(0)->size());
        tapWhere("apa_park_drawer", "img_park_left_parallel");
        settleAll();
        EXPECT_EQ(static_cast<int>(APAWI_WrnIndReq.value()), c.status) << "no search started from under the notice";
        EXPECT_TRUE(drawn(c.notice));
        if (c.status == 21) {
            // Slowed down, the search goes on: the X gives the drawer back.
            tapWhere(c.notice, "img_close");
            EXPECT_TRUE(settleUntil([&] { return !drawn(c.notice); }));
            EXPECT_TRUE(Shown("7001"));
        }
    }
    tapWhere("apa_7018_park_assist_deactivated", "img_close");
    EXPECT_TRUE(settleUntil([this] { return !Shown("7031"); })) << "its X ends park assist";
    EXPECT_FALSE(Shown("7001"));
    EXPECT_EQ(static_cast<int>(APAWI_FcsReq.value()), 0);
}

// Reverse during a manoeuvre brings the rear view; back in P, the manoeuvre
// page comes back while the module still reports the manoeuvre's status.
TEST_F(SampleReturns, AManoeuvreInterruptedByReverseComesBackInP) {
    tap("dev_home", "img_home_park_assist");
    ASSERT_TRUE(Shown("7001")) << "the park drawer";
    for (int status : {34, 54}) {
        SCOPED_TRACE(status);
        apaStatus(status);
        ASSERT_TRUE(Shown("7040")) << "the manoeuvre page";
        motion(3);
        ASSERT_TRUE(settleUntil([this] { return Shown("8015"); })) << "the rear camera in reverse";
        EXPECT_FALSE(Shown("7040"));
        driver.advance(1000);
        settleAll();
        motion(0);
        EXPECT_TRUE(settleUntil([this] { return !Shown("8015") && Shown("7040") && drawn("apa_manoeuvre"); }))
            << "the manoeuvre page comes back";
        EXPECT_EQ(static_cast<int>(APAWI_WrnIndReq.value()), status);
    }
    tapWhere("apa_manoeuvre", "img_apa_exit_btn");
    EXPECT_TRUE(settleUntil([this] { return !Shown("7031"); }));
}

// A status without a step of its own leaves no page of the step before and
// no empty background: the manoeuvre page says park assist waits for the
// vehicle, with its X, after the unable-to-connect question and when park
// assist opens at such a status.
TEST_F(SampleReturns, AStatusWithoutAStepOfItsOwnShowsWordsAndAWayOut) {
    const auto saysItWaits = [this] {
        auto* message = widgetOf<vz_widgets::LabelWidget>(QStringLiteral("apa_manoeuvre"),
                                                           QStringLiteral("apa_5_1_maneuvermessaging5_1_csm"));
        auto* close = widgetOf<QWidget>(QStringLiteral("apa_manoeuvre"), QStringLiteral("img_apa_exit_btn"));
        return Shown("7040") && drawn("apa_manoeuvre") && message != nullptr && message->isVisible() &&
               message->drawnText().startsWith(QStringLiteral("Park assist waits")) && close != nullptr &&
               close->isVisible();
    };
    tap("dev_home", "img_home_park_assist");
    apaStatus(50);
    ASSERT_TRUE(Shown("7014"));
    apaStatus(51);
    EXPECT_TRUE(settleUntil(saysItWaits)) << "51 after 50";
    EXPECT_FALSE(Shown("7014"));
    tapWhere("apa_manoeuvre", "img_apa_exit_btn");
    ASSERT_TRUE(settleUntil([this] { return !Shown("7031"); }));
    for (int status : {46, 59}) {
        SCOPED_TRACE(status);
        apaStatus(status);
        EXPECT_TRUE(settleUntil(saysItWaits)) << "park assist opened at the status";
        tapWhere("apa_manoeuvre", "img_apa_exit_btn");
        ASSERT_TRUE(settleUntil([this] { return !Shown("7031"); }));
    }
}

// A space found on the APA path (the spot-found page) offers "Park from
// inside" and "Keep looking" as buttons: keep looking searches on, park from
// inside brings "Park assist parks in this space" and, 2 s later, the module
// asks for reverse, which starts the manoeuvre. "Try again" is answered: the
// phone takes over 2 s after connecting.
TEST_F(SampleReturns, ASpaceFoundOffersItsChoicesAndEachLeadsOn) {
    tap("dev_home", "img_home_park_assist");
    tapWhere("apa_park_drawer", "img_park_right_parallel");
    ASSERT_EQ(static_cast<int>(APAWI_WrnIndReq.value()), 1) << "the search";
    for (const char* button : {"grp_spot_keep_looking_btn", "grp_spot_park_in_vehicle_btn"}) {
        SCOPED_TRACE(button);
        apaStatus(8);
        ASSERT_TRUE(Shown("7032")) << "the spot found";
        for (const char* offered : {"grp_spot_keep_looking_btn", "grp_spot_park_in_vehicle_btn", "img_apa_exit_btn"}) {
            auto* shown = widgetOf<QWidget>(QStringLiteral("apa_7032_apa_parallel_right_spot_found"),
                                            QString::fromLatin1(offered));
            ASSERT_NE(shown, nullptr) << offered;
            EXPECT_TRUE(shown->isVisible()) << offered;
        }
        tapWhere("apa_7032_apa_parallel_right_spot_found", button);
        settleAll();
    }
    EXPECT_TRUE(settleUntil([this] { return Shown("7011"); })) << "park assist parks in this space";
    ticks(100);
    EXPECT_TRUE(settleUntil([this] { return Shown("7037"); })) << "shift to reverse";
    motion(3);
    EXPECT_TRUE(settleUntil([this] { return Shown("7015"); })) << "the manoeuvre in the camera view";
    EXPECT_EQ(static_cast<int>(APAWI_WrnIndReq.value()), 28);
    motion(0);
    apaStatus(50);
    tapWhere("apa_unable_to_connect", "grp_try_again_btn");
    ASSERT_TRUE(settleUntil([this] { return Shown("7013"); })) << "connecting";
    ticks(100);
    EXPECT_TRUE(settleUntil([this] { return Shown("7024"); })) << "the phone takes over";
}

// On the remote-park path the stand-in offers a space found's choices too,
// drawn as buttons with their words, and answers them on that path: keep
// looking searches on, park from inside parks from inside.
TEST_F(SampleReturns, OnTheRemoteParkPathASpaceFoundOffersItsChoices) {
    const auto remote = [this](int status) {
        Set(VandrelWrnIndReq, status);
        Set(VandrelFcsReq, 3);
        settleAll();
    };
    remote(3);
    ASSERT_TRUE(Shown("7003")) << "the search";
    for (const char* button : {"grp_keep_looking_btn", "grp_park_in_vehicle_btn"}) {
        SCOPED_TRACE(button);
        remote(9);
        ASSERT_TRUE(Shown("7007")) << "the space found";
        for (const char* offered : {"grp_keep_looking_btn", "grp_park_in_vehicle_btn"}) {
            auto* shown = widgetOf<QWidget>(QStringLiteral("apa_space_found_perp_right"), QString::fromLatin1(offered));
            ASSERT_NE(shown, nullptr) << offered;
            EXPECT_TRUE(shown->isVisible()) << offered;
        }
        tapWhere("apa_space_found_perp_right", button);
        settleAll();
    }
    EXPECT_TRUE(settleUntil([this] { return Shown("7011"); })) << "park assist parks in this space";
    EXPECT_EQ(static_cast<int>(VandrelWrnIndReq.value()), 47);
    Set(VandrelFcsReq, 0);
    Set(VandrelWrnIndReq, 0);
    settleAll();
}

// A space found on one path and then on the other: each page shows its own
// buttons, whatever the page of the other path showed or hid (the remote-park
// space found hides its buttons once the module stops asking for them), and
// its Park from inside answers a tap.
TEST_F(SampleReturns, ASpaceFoundOnEitherPathOffersItsButtonsAfterTheOther) {
    struct Path {
        const char* name;
        std::function<void()> findSpace;  // from park assist closed
        const char* page;
        const char* file;
        std::vector<const char*> buttons;  // Park from inside first
        std::function<void()> end;
    };
    const Path inCar{"park assist's own path",
                     [this] {
                         tap("dev_home", "img_home_park_assist");
                         tapWhere("apa_park_drawer", "img_park_right_parallel");
                         apaStatus(8);
                     },
                     "7032",
                     "apa_7032_apa_parallel_right_spot_found",
                     {"grp_spot_park_in_vehicle_btn", "grp_spot_keep_looking_btn", "img_apa_exit_btn"},
                     [] {
                         Set(APAWI_FcsReq, 0);
                         Set(APAWI_WrnIndReq, 0);
                     }};
    const Path remote{"the remote-park path",
                      [this] {
                          remoteStatus(3);
                          remoteStatus(9);
                      },
                      "7007",
                      "apa_space_found_perp_right",
                      {"grp_park_in_vehicle_btn", "grp_keep_looking_btn", "img_apa_exit_btn"},
                      [] {
                          Set(VandrelFcsReq, 0);
                          Set(VandrelWrnIndReq, 0);
                      }};
    // Remote park's first, then park assist's own, then remote park's again.
    const Path* const sequence[] = {&remote, &inCar, &remote};
    const Path* before = nullptr;
    for (const Path* path : sequence) {
        SCOPED_TRACE(std::string(path->name) + " after " + (before != nullptr ? before->name : "nothing"));
        before = path;
        path->findSpace();
        ASSERT_TRUE(settleUntil([&] { return Shown(path->page); })) << "the space found";
        for (const char* offered : path->buttons) {
            auto* shown = widgetOf<QWidget>(QString::fromLatin1(path->file), QString::fromLatin1(offered));
            ASSERT_NE(shown, nullptr) << offered;
            EXPECT_TRUE(shown->isVisible()) << offered;
        }
        tapWhere(path->file, path->buttons.front());
        EXPECT_TRUE(settleUntil([this] { return Shown("7011"); })) << "park assist parks in this space";
        path->end();
        ASSERT_TRUE(settleUntil([this] { return !Shown("7031"); })) << "park assist ended";
    }
}

// Park assist pressed while the front camera is in front opens nothing (the
// head unit follows no park-assist status while a camera is up), and once the
// camera has closed the next press opens the park drawer: the module asks
// again for the display it never got.
TEST_F(SampleReturns, ParkAssistOpensAfterACameraItWasPressedOver) {
    tap("dev_home", "img_home_camera");
    ASSERT_TRUE(settleUntil([this] { return Shown("8010"); }));
    tap("dev_home", "img_home_park_assist");
    tap("camera_vpm_multipart_buttons", "img_btn_close_active");
    ASSERT_TRUE(settleUntil([this] { return !Shown("8010"); })) << "the camera closed";
    tap("dev_home", "img_home_park_assist");
    EXPECT_TRUE(settleUntil([this] { return Shown("7001"); })) << "the park drawer";
    tap("apa_park_drawer", "img_apa_exit_btn");
    EXPECT_FALSE(Shown("7031")) << "its close ends park assist";
    tap("dev_home", "img_home_park_assist");
    EXPECT_TRUE(Shown("7001")) << "and it opens again";
    tap("apa_park_drawer", "img_apa_exit_btn");
}

}  // namespace

namespace {

// The hard Back over what stands over a page goes one level: the question
// to switch the headlights off goes with its Cancel and leaves the
// headlights' page it was asked over; the one-pedal settings opened from
// their snack bar over the controls home go as their X does and leave the
// home (the controls stay open).
TEST_F(SampleReturns, BackOverWhatStandsOverAPageLeavesThatPage) {
    struct Case {
        const char* name;
        std::function<void()> open;  // from the controls home
        const char* over;            // what Back takes away
        const char* page;            // the page that stays
    };
    const std::vector<Case> cases = {
        {"the headlights' question",
         [this] {
             tap("vc_home", "img_see_more_controls");
             GetSystemModel().sendEvent(27653);  // the lights
             GetSystemModel().sendEvent(27646);  // their headlights
             settleAll();
             ASSERT_TRUE(Shown("6020"));
             tap("vc_headlights", "img_radio_button_headlight_off");
         },
         "6039", "6020"},
        {"the one-pedal settings from their snack bar",
         [this] {
             GetSystemModel().sendEvent(27861);  // the one-pedal snack bar
             settleAll();
             ASSERT_TRUE(Shown("6089"));
             tap("vc_opd_snackbar", "btn_opd_settings");
         },
         "6015", "6001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Shown("6001"));
        c.open();
        ASSERT_TRUE(settleUntil([&] { return Shown(c.over); }));
        key(kBackKey);
        EXPECT_TRUE(settleUntil([&] { return !Shown(c.over); })) << "Back takes it away";
        settleRounds();
        EXPECT_TRUE(Shown(c.page)) << "the page it stood over stays";
        EXPECT_FALSE(backdropUp()) << "the controls stay open";
        // The next case starts from the controls home, opened anew.
        key(kHomeKey);
        openControls();
    }
}

// A key that hands the application in front to the Android side takes the
// power mode's vehicle-off offer standing over it with it: Home and Phone
// over the controls and over a camera leave no offer over the Android side's
// screen.
TEST_F(SampleReturns, AKeyThatLeavesTheApplicationTakesTheVehicleOffOfferWithIt) {
    constexpr std::int32_t kPhoneKey = 190;
    struct Case {
        const char* name;
        std::function<void()> open;  // the application in front, from the controls home
        const char* app;             // a screen of it
        int offer;                   // the event that brings the offer
        const char* offerScreen;
        std::int32_t key;
    };
    const auto camera = [this] {
        tap("dev_home", "img_home_camera");
        ASSERT_TRUE(settleUntil([this] { return Shown("8010"); }));
    };
    const std::vector<Case> cases = {
        {"Home over the controls", [] {}, "6001", 21346, "6145", kHomeKey},
        {"Phone over the controls", [] {}, "6001", 21347, "6146", kPhoneKey},
        {"Home over a camera", camera, "8010", 21368, "6147", kHomeKey},
        {"Phone over a camera", camera, "8010", 21369, "6148", kPhoneKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Shown("6001"));
        c.open();
        GetSystemModel().sendEvent(c.offer);
        ASSERT_TRUE(settleUntil([&] { return Shown(c.offerScreen); }));
        key(c.key);
        EXPECT_TRUE(settleUntil([&] { return !Shown(c.app); })) << "the application goes";
        settleRounds();
        EXPECT_FALSE(Shown(c.offerScreen)) << "the offer goes with it";
        EXPECT_TRUE(backdropUp()) << "the Android side's screen";
        openControls();
    }
}

// Without its Android side the head unit hides the pages' X, which would lead
// there; the snack bar that refuses its factory reset while the vehicle moves
// keeps its own X, which closes it and gives the factory reset back.
TEST_F(SampleReturns, TheRefusedResetWithoutTheAndroidSideClosesByItsX) {
    talvo::test::ReportSystemState(SUSD_SYS_STATE_NOIVI, SUSD_SYS_STATE_RUN);
    ASSERT_TRUE(settleUntil([this] { return Shown("6061"); })) << "the head unit's factory reset";
    Set(VMMP_VehMtnMvmtStatAuth, 2);  // moving
    tap("vc_factory_reset", "img_hmi_reset");
    // The snack bar has no logic of its own: it is seen drawn.
    ASSERT_TRUE(settleUntil([this] { return drawn("vc_6069_fact_reset_speed"); }))
        << "the reset refused while the vehicle moves";
    // The snack bar's X: its picture of a close.
    vz_widgets::ImageWidget* close = nullptr;
    if (RhmiWidget::Screen* bar = screenNamed(QStringLiteral("vc_6069_fact_reset_speed")))
        for (QWidget* widget : bar->widgetsByName)
            if (auto* image = qobject_cast<vz_widgets::ImageWidget*>(widget);
                image != nullptr && image->normalImage().url.endsWith(QStringLiteral("icon_close.png")))
                close = image;
    ASSERT_NE(close, nullptr) << "the snack bar has an X";
    EXPECT_TRUE(close->isVisible() && close->effectiveOpacity() > 0.0) << "its X is drawn";
    tapWhere("vc_6069_fact_reset_speed", close->property("id").toString().toLatin1().constData());
    EXPECT_TRUE(settleUntil([this] { return !drawn("vc_6069_fact_reset_speed"); })) << "its X closes it";
    EXPECT_TRUE(Shown("6061")) << "the factory reset stays";
    Set(VMMP_VehMtnMvmtStatAuth, 0);
    talvo::test::ReportSystemState(SUSD_SYS_STATE_RUN, SUSD_SYS_STATE_NOIVI);
    settleAll();
}

}  // namespace

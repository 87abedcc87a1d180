// End to end on the sample project in the Qt renderer: with the standard
// rear camera, the camera system's support view opens the camera
// application; the view manager and the camera statechart ask the HMI
// controller for the standard rear view "8001" under its overlay "8034", the
// renderer shows them, the close button follows the gear, a tap on the view
// icon toggles the dynamic guidelines, and support view 5 closes the
// application again. With the camera system of signals, its support view
// opens the view buttons "8009": the buttons draw, the arrow pages between
// the two groups and a tap on a button requests its view. The camera menu
// "8018" and the view lists of the rear view "8015" and the front view
// "8010" of the sample vehicle's camera system follow the viewport, the
// rotary keys walk between the menu and a list, and Enter or a tap on a row
// requests its view; reverse from the vehicle data shows that rear view with
// the menu, whose buttons bring every view where the pointer reaches them,
// beside the top bar "8028" and the curb-view menu "8029", and parking shows
// the home again. The smart-controls bar opened with the camera draws its
// icons on its first page, its arrow turns the page, and the rotary keys walk
// its icons and hand the focus back to the camera screen.

#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <map>
#include <memory>

#include "hmi/controller/zerm.h"
#include "plix/binding/app_context.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/screen/bindable_logic.h"
#include "plix/screen/list_widget.h"
#include "widgets/progress_bar_widget.h"
#include "plix/screen/rhmi_callbacks.h"
#include "screens/sample_logic_fixture.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "screens/cameras/base/camera_items.h"
#include "screens/cameras/base/camera_logic_handler.h"
#include "screens/cameras/surround_view/camera_menu.h"
#include "screens/cameras/bars_and_notices/camera_top_bar.h"
#include "screens/cameras/surround_view/cargo_bed_view.h"
#include "screens/cameras/surround_view/curb_menu.h"
#include "screens/cameras/base/camera_screen_steps.h"
#include "screens/cameras/bars_and_notices/camera_smart_controls.h"
#include "screens/cameras/rear_view/camera_exit_fullview.h"
#include "screens/cameras/surround_view/camera_settings.h"
#include "screens/cameras/bars_and_notices/camera_system_error.h"
#include "screens/cameras/rear_view/trailer_alignment.h"
#include "screens/cameras/bars_and_notices/multipart_buttons_screen.h"
#include "screens/cameras/rear_view/rvc_close_button.h"
#include "screens/cameras/rear_view/rvc_standard_views.h"
#include "screens/cameras/surround_view/vpm_front_camera.h"
#include "screens/cameras/surround_view/vpm_rear_views.h"
#include "screens/generated/generated_screens.h"
#include "screens/virtual_controls/common/vdata_helper.h"
#include "screens/virtual_controls/base/request_service_setup.h"
#include "services/hmi_services.h"
#include "services/mfc_focus_state.h"
#include "statechart/model/view_manager/CViewManager.h"
#include "support/calibration_setup.h"
#include "support/main_loop_runner.h"
#include "support/statechart_harness.h"
#include "support/wait_for.h"
#include "services/vehicle_images.h"
#include "simulator/camera_system_sim.h"
#include "support/vpe_service_peer.h"
#include "vehicle/link/camera_requests.h"
#include "vehicle/link/rvs_lin_adapters.h"
#include "vehicle/link/vdata_client.h"
#include "vehicle/link/vdata_handler.h"
#include "vehicle/link/vpe_message_queues.h"
#include "widgets/dynamic_list_data_adapter.h"
#include "widgets/image_widget.h"
#include "widgets/screen_widget.h"
#include "widgets/label_widget.h"
#include "widgets/list_widget.h"
#include "widgets/state_selectors.h"
#include "widgets/widget_callback_dispatcher.h"
#include "support/set_item.h"
#include "test_paths.h"

namespace {

using talvo::test::ShownProbe;

using talvo::test::Set;

// The camera type of the sample vehicle as shipped (its "VCU_RVS_PRESENT").
QByteArray SampleCameraType() {
    QFile file(QStringLiteral(TALVO_SAMPLE_DIR "/calibration/vehicle/vehicle.override"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(':');
        if (parts.size() == 2 && parts[0].trimmed() == "VCU_RVS_PRESENT") return parts[1].trimmed();
    }
    return {};
}

// Whether a press at that point of the widget reaches it: nothing of its
// display (its views and screens) lies over it there.
bool PointerReaches(QWidget* widget, QPoint at) {
    QWidget* display = widget;
    while (display != nullptr && !display->inherits("vz_widgets::DisplayWidget")) display = display->parentWidget();
    if (display == nullptr) return false;
    QWidget* under = display->childAt(widget->mapTo(display, at));
    return under == widget || (under != nullptr && widget->isAncestorOf(under));
}

class CameraSample : public talvo::test::SampleLogicTest {
protected:
    CameraSample() { callbackTypes.push_back(12); }  // the dynamic lists' taps
    void SetUp() override {
        talvo::test::VpeServicePeer::UseOwnQueues();
        talvo::test::WriteCalibrationFile(talvo::test::UseFreshCalibrationFolder() + "/a.override",
                                          "VCU_RVS_PRESENT:" + rvsPresent() + "\n");
        plix::calibrations::CalibrationTable::instance().clearCache();
        SampleLogicTest::SetUp();
        GetSystemModel().setListener(&vz::csm::Zerm::instance());
        viewManager.startBehavior();
        root.setTarget(&viewManager);
        Set(RES_VEHICLEGEAR_INFO, 0);
        closeButton = std::make_unique<vz::csm::RvcCloseButtonLogic>();
        cameras = std::make_unique<vz::csm::CameraLogicHandler>();
        settle();
    }
    void TearDown() override {
        cameras.reset();
        closeButton.reset();
        Set(RES_CAMERA_SUPPORT_VIEW, 5);
        Set(RES_VEHICLEGEAR_INFO, 0);
        RvsType.set(vz::csm::RvcType_None);
        AppContext::instance().setCurrentApp(21205);
        AppContext::instance().setPendingApp(0);
        settle();
        root.setTarget(nullptr);
        GetSystemModel().setListener(nullptr);
        SampleLogicTest::TearDown();
    }

    // The rear-vision system the calibration gives.
    virtual QByteArray rvsPresent() const { return "1"; }

    // The charts run to rest, then the main loop and the renderer's updates
    // deliver the show and hide requests and the renderer's callbacks.
    void settle() {
        ASSERT_TRUE(driver.runUntilIdle());
        deliverToApplication();
    }
    bool standardViewVisible() {
        RhmiWidget::Screen* screen = screenNamed(QStringLiteral("camera_rvc_standard"));
        return screen != nullptr && screen->screenWidget->isVisible();
    }

    talvo::test::ChartDriver driver;
    talvo::test::ModelRoot& root = talvo::test::ModelRoot::instance();
    CViewManager viewManager{&driver};
    ShownProbe standardView{"8001"};
    ShownProbe overlay{"8034"};
    std::unique_ptr<vz::csm::RvcCloseButtonLogic> closeButton;
    std::unique_ptr<vz::csm::CameraLogicHandler> cameras;
};

TEST_F(CameraSample, TheSupportViewOpensTheStandardRearViewWhoseCloseButtonFollowsTheGear) {
    ASSERT_EQ(static_cast<int>(RvsType.value()), 1);
    ASSERT_FALSE(standardView.shown);

    Set(RES_CAMERA_SUPPORT_VIEW, 0);
    settle();
    EXPECT_EQ(AppContext::instance().getCurrentApp(), 21206);
    EXPECT_TRUE(standardView.shown);
    EXPECT_TRUE(overlay.shown);
    EXPECT_TRUE(standardViewVisible());
    EXPECT_EQ(renderer.getWidgetAlpha("img_exit"), 100);

    Set(RES_VEHICLEGEAR_INFO, 3);
    settle();
    EXPECT_EQ(renderer.getWidgetAlpha("img_exit"), 0);
    EXPECT_FALSE(CameraCloseButtonVisible.value());
    Set(RES_VEHICLEGEAR_INFO, 2);
    settle();
    EXPECT_EQ(renderer.getWidgetAlpha("img_exit"), 100);

    Set(RES_CAMERA_SUPPORT_VIEW, 5);
    settle();
    EXPECT_FALSE(standardView.shown);
    EXPECT_FALSE(standardViewVisible());
    EXPECT_NE(AppContext::instance().getCurrentApp(), 21206);
}

TEST_F(CameraSample, ATapOnTheViewIconTogglesTheDynamicGuidelines) {
    vz::csm::RvcStandardView view;
    vz::csm::Screen_8001 generated;
    Set(SPMP_SysPwrModeAuth, 2);
    ButtonStateType.set({});
    Set(RES_CAMERA_SUPPORT_VIEW, 0);
    settle();
    ASSERT_TRUE(view.shown);
    auto state = [this] {
        RhmiWidget::Screen* screen = screenNamed(QStringLiteral("camera_rvc_standard"));
        auto* selector = screen == nullptr ? nullptr : screen->stateSelectors.value(QStringLiteral("img_guideliness_view"));
        return selector == nullptr ? -1 : selector->currentState();
    };
    EXPECT_EQ(state(), 0);
    auto* icon = widgetOf<QWidget>(QStringLiteral("camera_rvc_standard"), QStringLiteral("img_guideliness_view"));
    ASSERT_NE(icon, nullptr);
    Tap(icon);
    settle();
    EXPECT_EQ(ButtonStateType.value().dynamicGuidelines, 1) << "the camera manager's answer";
    EXPECT_EQ(state(), 1);
    Tap(icon);
    settle();
    EXPECT_EQ(state(), 0);
    Set(RES_CAMERA_SUPPORT_VIEW, 5);
    settle();
    ButtonStateType.set({});
    Set(SPMP_SysPwrModeAuth, 0);
}

// The trailer-guidelines and hitch-view buttons of the standard rear view,
// tapped as a person does: the button logic asks the camera manager, whose
// desktop stand-in answers with the trailer or hitch view, and the renderer
// draws that screen instead; the same button on it brings the standard view
// back.
TEST_F(CameraSample, TheTrailerAndHitchButtonsOfTheRearViewBringTheirViewsAndBack) {
    vz::csm::RvcStandardView view;
    vz::csm::RvcStandardTrailerLogic trailerView;
    vz::csm::RVCStandardTrailerHitch hitchView;
    vz::csm::Screen_8001 generated8001;
    vz::csm::Screen_8002 generated8002;
    vz::csm::Screen_8003 generated8003;
    Set(SPMP_SysPwrModeAuth, 2);
    ButtonStateType.set({});
    Set(RES_CAMERA_SUPPORT_VIEW, 0);
    settle();
    ASSERT_TRUE(view.shown);
    // The rear-view screens the renderer shows now.
    auto drawn = [this] {
        std::vector<std::string> names;
        for (const char* name :
             {"camera_rvc_standard", "camera_rvc_standard_trailer", "camera_rvc_standard_trailer_hitch"}) {
            RhmiWidget::Screen* screen = screenNamed(QString::fromUtf8(name));
            if (screen != nullptr && screen->screenWidget->isVisible()) names.emplace_back(name);
        }
        return names;
    };
    struct Step {
        const char* on;      // the screen tapped
        const char* button;  // the button tapped on it
        const char* shown;   // the screen drawn afterwards
    };
    const Step steps[] = {
        {"camera_rvc_standard", "img_trailer_assist", "camera_rvc_standard_trailer"},
        {"camera_rvc_standard_trailer", "img_trailer_assist", "camera_rvc_standard"},
        {"camera_rvc_standard", "img_hitch_zoom", "camera_rvc_standard_trailer_hitch"},
        {"camera_rvc_standard_trailer_hitch", "img_hitch_zoom", "camera_rvc_standard"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.on) + " " + step.button);
        ASSERT_EQ(drawn(), std::vector<std::string>{step.on});
        auto* button = widgetOf<QWidget>(QString::fromUtf8(step.on), QString::fromUtf8(step.button));
        ASSERT_NE(button, nullptr);
        Tap(button);
        settle();
        settle();  // the stand-in's answer, then the charts
        EXPECT_EQ(drawn(), std::vector<std::string>{step.shown});
    }
    Set(RES_CAMERA_SUPPORT_VIEW, 5);
    settle();
    EXPECT_TRUE(drawn().empty());
    ButtonStateType.set({});
    Set(SPMP_SysPwrModeAuth, 0);
}

// The camera system of vehicle signals, with perspective, overhead and side
// views, the hitch, the front underbody camera, top-down and guidelines.
class CameraVpmSample : public CameraSample {
protected:
    QByteArray rvsPresent() const override { return "2"; }
    void SetUp() override {
        CameraSample::SetUp();
        vz::inc::vdata::InstallVDataClient();
        auto& hooks = vz::inc::vdata::link_detail::SendHooks();
        mSavedHooks = hooks;
        hooks.signal = [this](const vz::inc::vdata::signal_value& value) {
            sent.push_back(std::to_string(value.signal_id) + "=" + std::to_string(value.asInt32()));
            return vz::inc::vdata::kVDataOk;
        };
        // With camera type 3 the camera requests go to the camera manager.
        mSavedVpeHook = vz::csm::vpe_detail::SendHook();
        vz::csm::vpe_detail::SendHook() = [this](std::int32_t type, std::int32_t value) {
            sent.push_back("vpe " + std::to_string(type) + "=" + std::to_string(value));
        };
        hooks.signalSet = [this](const vz::inc::vdata::signal_set_value& set) {
            std::string text = "set " + std::to_string(set.set_id) + " {";
            for (const auto& value : set.values)
                if (value.asInt32() != 0) text += std::to_string(value.signal_id) + "=" + std::to_string(value.asInt32());
            sent.push_back(text + "}");
            return vz::inc::vdata::kVDataOk;
        };
        vz::csm::CameraRequestEnvironment env;
        env.tickCounter = &Data_TICK_20MS;
        env.rvcType = [] { return static_cast<std::int32_t>(RvsType.value()); };
        vz::csm::UseRequestServiceForCameraRequests(env);
        vz::csm::SetCameraRequestEnvironment(env);
        vz::csm::InstallImageLookups();
        for (auto* item : views()) item->set(true);
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
    }
    void TearDown() override {
        for (auto* item : views()) item->set(false);
        CameraSample::TearDown();
        vz::csm::SetCameraRequestEnvironment({});
        // A view request's "no request" follow-up waits for ticks no test
        // gives: dropped here, or the process-wide helper would send it
        // before the next test's first request of another signal.
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        vz::inc::vdata::link_detail::SendHooks() = mSavedHooks;
        vz::csm::vpe_detail::SendHook() = mSavedVpeHook;
    }
    static std::vector<plix::Bindable<bool>*> views() {
        return {&VwgCtlBtnPrsncFrtPrspctv, &VwgCtlBtnPrsncRrPrspctv, &VwgCtlBtnPrsncRrOvrhd, &VwgCtlBtnPrsncSdFwd,
                &VwgCtlBtnPrsncSdRwd, &VwgCtlBtnPrsncRrHtch, &VwgCtlBtnPrsncDynGdlns, &VwgCtlBtnPrsncTopDnSrrndVw,
                &VwgCtlBtnPrsncUndrBdyFwd, &VCBA_FrtPrspctvActv, &VCBA_RrPrspctvActv, &VCBA_RrOvrhdActv,
                &VCBA_SdFrwdActv, &VCBA_SdRrwdActv, &VCBA_RrHtchActv, &VCBA_DynGdlnsActv, &VwgCtlBtnAvlTopDnVwActv,
                &VwgCtlBtnAvlUndrbdyFrwdActv};
    }

    // A tap at a point of the list, once it has been painted (painting
    // records where its rows and elements are).
    static void TapAt(QWidget* list, QPoint at) {
        list->grab();
        SampleProjectTest::TapAt(list, at);
    }
    // The middle of a row's element: the arrow row (72 wide) comes first,
    // the button rows (136 wide, the button at 12) follow, 8 apart.
    static QPoint ArrowAt() { return {36, 52}; }
    static QPoint ButtonAt(int row) { return {80 + (row - 1) * 144 + 60, 52}; }

    // The rows of the list as the renderer holds them: the id of each row's
    // first element, marked when it has no picture.
    std::vector<std::string> rowElements() {
        std::vector<std::string> ids;
        RhmiWidget::Screen* screen = screenNamed(QStringLiteral("camera_vpm_multipart_buttons"));
        vz_widgets::DynamicListDataAdapter* adapter = screen == nullptr ? nullptr : screen->dynamicListAdapters.value(kList);
        if (adapter == nullptr) return ids;
        for (std::uint32_t row = 0; row < adapter->rowCount(); ++row) {
            ids.push_back(adapter->elementId(row, 0).toStdString());
            if (adapter->elementImage(row, 0, false).isNull()) ids.back() += " (no picture)";
        }
        return ids;
    }

    const QString kList = QStringLiteral("8009_ics_camera_vpm_rearview_topdown_multipart_buttons_list1");
    vz::csm::ics_camera_vpm_rearview_topdown_multipart_buttons buttons;
    vz::csm::Screen_8009 generated;
    ShownProbe rearView{"8015"};
    std::vector<std::string> sent;

private:
    vz::inc::vdata::link_detail::SendHookSet mSavedHooks;
    std::function<void(std::int32_t, std::int32_t)> mSavedVpeHook;
};

TEST_F(CameraVpmSample, TheViewButtonsDrawPageWithTheArrowAndRequestTheirViews) {
    ASSERT_EQ(static_cast<int>(RvsType.value()), 2);
    Set(RES_CAMERA_SUPPORT_VIEW, 7);
    settle();
    ASSERT_TRUE(buttons.shown);
    RhmiWidget::Screen* screen = screenNamed(QStringLiteral("camera_vpm_multipart_buttons"));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->screenWidget->isVisible());
    const std::string button = "img_standard_button";
    EXPECT_EQ(rowElements(), (std::vector<std::string>{"rightarrow", button, button, button, button, button}));
    auto* list = widgetOf<QWidget>(QStringLiteral("camera_vpm_multipart_buttons"), kList);
    ASSERT_NE(list, nullptr);

    // The arrow shows the other group: hitch, underbody, top-down, guidelines.
    TapAt(list, ArrowAt());
    settle();
    EXPECT_EQ(buttons.currentArrow(), "rightarrow");
    EXPECT_EQ(rowElements(), (std::vector<std::string>{"leftarrow", button, button, button, button}));

    // The hitch button asks for the hitch view.
    sent.clear();
    TapAt(list, ButtonAt(1));
    settle();
    EXPECT_EQ(sent, std::vector<std::string>{"5195=12"});

    TapAt(list, ArrowAt());
    settle();
    EXPECT_EQ(rowElements().size(), 6u);
    // The rear perspective view is shown: its button asks for the front one.
    Set(VwgVwprtSts, 5);
    settle();
    sent.clear();
    TapAt(list, ButtonAt(1));
    settle();
    EXPECT_EQ(sent, std::vector<std::string>{"5195=1"});

    Set(VwgVwprtSts, 0);
    Set(RES_CAMERA_SUPPORT_VIEW, 5);
    settle();
    EXPECT_FALSE(buttons.shown);
    EXPECT_EQ(buttons.list(), nullptr);
}

// The half overhead view's button and the top-down view's each have their
// own look (not only the front or rear mark under them), and each lights
// only while its view shows: the overhead one for the overhead viewport, the
// top-down one while the top-down view is on.
TEST_F(CameraVpmSample, TheOverheadAndTopDownButtonsLookApartAndLightWithTheirOwnView) {
    const auto glyph = [](const char* file) {
        const QImage image(QStringLiteral(TALVO_SAMPLE_DIR "/project/assets/default/11/") + QString::fromLatin1(file));
        return image.copy(0, 0, image.width(), 76).convertToFormat(QImage::Format_ARGB32);  // above the mark
    };
    for (const char* state : {"normal", "selected", "disabled"}) {
        SCOPED_TRACE(state);
        const std::string suffix = std::string("_") + state + ".png";
        const QImage topDown = glyph(("btn_camera_top_down" + suffix).c_str());
        ASSERT_FALSE(topDown.isNull());
        for (const char* overhead : {"btn_camera_overhead_front", "btn_camera_overhead_rear"}) {
            const QImage own = glyph((overhead + suffix).c_str());
            ASSERT_FALSE(own.isNull()) << overhead;
            EXPECT_NE(own, topDown) << overhead;
        }
    }

    Set(RES_CAMERA_SUPPORT_VIEW, 7);
    settle();
    ASSERT_TRUE(buttons.shown);
    // Each button's picture, by its view: "overhead" or "top_down".
    const auto pictures = [this] {
        std::map<std::string, std::string> seen;
        RhmiWidget::Screen* screen = screenNamed(QStringLiteral("camera_vpm_multipart_buttons"));
        vz_widgets::DynamicListDataAdapter* adapter =
            screen == nullptr ? nullptr : screen->dynamicListAdapters.value(kList);
        for (std::uint32_t row = 0; adapter != nullptr && row < adapter->rowCount(); ++row)
            for (std::uint32_t e = 0; e < adapter->elementCount(row); ++e) {
                const std::string url = adapter->elementImageUrl(row, e).toStdString();
                for (const char* view : {"overhead", "top_down"})
                    if (url.find(std::string("btn_camera_") + view) != std::string::npos) seen[view] = url;
            }
        return seen;
    };
    const auto lit = [](const std::string& url) { return url.find("selected") != std::string::npos; };
    // The front overhead and the top-down views can be chosen.
    VCBA_FrtOvrhdActv.set(true);
    VwgCtlBtnAvlTopDnVwActv.set(true);
    Set(VwgVwprtSts, 3);
    settle();
    auto seen = pictures();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(lit(seen["overhead"])) << seen["overhead"];
    EXPECT_FALSE(lit(seen["top_down"])) << seen["top_down"];
    Set(VwgVwprtSts, 1);
    VwgVwprtStsTopDnVwActv.set(true);
    settle();
    seen = pictures();
    EXPECT_FALSE(lit(seen["overhead"])) << seen["overhead"];
    EXPECT_TRUE(lit(seen["top_down"])) << seen["top_down"];
    VwgVwprtStsTopDnVwActv.set(false);
    VCBA_FrtOvrhdActv.set(false);
    VwgCtlBtnAvlTopDnVwActv.set(false);
    Set(VwgVwprtSts, 0);
    Set(RES_CAMERA_SUPPORT_VIEW, 5);
    settle();
}

// The menu and the view lists of the sample vehicle's camera system as
// shipped (camera type 3: its requests go to the camera manager), with a
// rotary controller: the menu above the rear view takes the focus when it
// shows.
class CameraVpmViewsSample : public CameraVpmSample {
protected:
    QByteArray rvsPresent() const override { return SampleCameraType(); }
    void SetUp() override {
        CameraVpmSample::SetUp();
        // Screen events reach the statecharts as in the program.
        InstallScreenEventHook();
        for (plix::Bindable<bool>* item : inputs()) item->set(true);
        vz::csm::CameraFocus() = vz::csm::MfcFocusState{};
    }
    void TearDown() override {
        for (plix::Bindable<bool>* item : inputs()) item->set(false);
        MfcListFocusRow.set(0);
        plix::SetScreenEventHook(nullptr);
        CameraVpmSample::TearDown();
        vz::csm::CameraFocus() = vz::csm::MfcFocusState{};
        Data_SAVE_CAMERA_SCREEN_ID.set("");
    }
    static std::vector<plix::Bindable<bool>*> inputs() {
        return {&FrontAvailability, &RearAvailability, &MFC_ENABLED, &MFC_KEYPRESS};
    }

    // The label element of each row of a screen's list, as the renderer
    // holds it: "primary_toggle" marks the row of the viewport on the camera.
    std::vector<std::string> rowLabels(const char* screenName, const char* listId) {
        std::vector<std::string> labels;
        RhmiWidget::Screen* screen = screenNamed(QString::fromUtf8(screenName));
        vz_widgets::DynamicListDataAdapter* adapter =
            screen == nullptr ? nullptr : screen->dynamicListAdapters.value(QString::fromUtf8(listId));
        if (adapter == nullptr) return labels;
        for (std::uint32_t row = 0; row < adapter->rowCount(); ++row)
            labels.push_back(adapter->elementId(row, 0).toStdString());
        return labels;
    }
    // The renderer reports the row that holds the rotary focus in a list.
    static void FocusRow(const char* list, int row) {
        const plix::RhmiListUserInput record{row + 1, "img_row_transparent_primary", "focus"};
        plix::RhmiCallbacks::dispatch(list, 13, 0, const_cast<plix::RhmiListUserInput*>(&record));
    }
    // A rotary key through the screen that holds the focus.
    void rotary(int key) {
        ASSERT_EQ(renderer.handleUserInput(key), 0);
        settle();
    }

    static constexpr int kUp = 123;
    static constexpr int kDown = 130;
    static constexpr int kEnter = 137;

    vz::csm::ics_camera_vpm_menu menu;
    vz::csm::ics_vpm_rear_camera rear;
    vz::csm::ics_vpm_front_camera front;
};

TEST_F(CameraVpmViewsSample, TheViewListsMarkTheViewportAndTheRotaryWalksFromTheMenuToAListAndBack) {
    ASSERT_EQ(static_cast<int>(RvsType.value()), 3) << "the sample's camera system";
    Set(VwgVwprtSts, 5);
    Set(RES_CAMERA_SUPPORT_VIEW, 7);
    settle();
    ASSERT_TRUE(menu.shown);
    ASSERT_TRUE(rear.shown);
    RhmiWidget::Screen* menuScreen = screenNamed(QStringLiteral("camera_vpm_menu"));
    ASSERT_NE(menuScreen, nullptr);
    EXPECT_TRUE(menuScreen->screenWidget->isVisible());
    const char* rearList = "8015_vpm_rear_view_list";
    // Standard, overhead, side and hitch; the standard view is on.
    EXPECT_EQ(rowLabels("camera_vpm_rear", rearList),
              (std::vector<std::string>{"primary_toggle", "primary", "primary", "primary"}));
    Set(VwgVwprtSts, 7);
    settle();
    EXPECT_EQ(rowLabels("camera_vpm_rear", rearList),
              (std::vector<std::string>{"primary", "primary_toggle", "primary", "primary"}));
    // The menu: front, rear and settings, its transparent buttons over the icons.
    EXPECT_EQ(rowLabels("camera_vpm_menu", "8018_ics_camera_single_image_vpm_list"),
              (std::vector<std::string>(3, "img_vpm_tabs_normal")));
    // The rear view, shown again after the menu for the viewport, holds the
    // highlight on its first stop; Up moves it to the menu.
    EXPECT_EQ(Data_SAVE_CAMERA_SCREEN_ID.value(), "8015");
    rotary(kUp);
    EXPECT_EQ(Data_SAVE_CAMERA_SCREEN_ID.value(), "8018");

    // Down: from the menu into the rear view's list; Enter asks for the
    // focused row's view.
    rotary(kDown);
    EXPECT_EQ(Data_SAVE_CAMERA_SCREEN_ID.value(), "8015");
    EXPECT_EQ(vz::csm::CameraFocus().secondFlag(), 1);
    FocusRow(rearList, 2);
    sent.clear();
    rotary(kEnter);
    EXPECT_EQ(sent, std::vector<std::string>{"vpe 11=8"});
    Set(VwgVwprtSts, 8);
    settle();
    EXPECT_EQ(rowLabels("camera_vpm_rear", rearList),
              (std::vector<std::string>{"primary", "primary", "primary_toggle", "primary"}));

    // Up: back to the menu, whose front row asks for the front view; the
    // viewport then switches the view screen to the front one.
    rotary(kUp);
    EXPECT_EQ(Data_SAVE_CAMERA_SCREEN_ID.value(), "8018");
    EXPECT_EQ(vz::csm::CameraFocus().secondFlag(), 0);
    FocusRow("8018_ics_camera_single_image_vpm_list", 0);
    sent.clear();
    rotary(kEnter);
    EXPECT_EQ(sent, std::vector<std::string>{"vpe 11=1"});
    Set(VwgVwprtSts, 1);
    settle();
    EXPECT_TRUE(front.shown);
    EXPECT_FALSE(rear.shown);
    EXPECT_EQ(menu.vpmType(), "8010");
    const char* frontList = "8010_vpm_front_view_list";
    EXPECT_EQ(rowLabels("camera_vpm_front", frontList), (std::vector<std::string>{"primary_toggle", "primary"}));

    // A tap on the side row's transparent button takes the highlight away
    // and asks for the side view.
    auto* list = widgetOf<QWidget>(QStringLiteral("camera_vpm_front"), QString::fromUtf8(frontList));
    ASSERT_NE(list, nullptr);
    sent.clear();
    TapAt(list, QPoint(120, 80 + 36));
    settle();
    EXPECT_FALSE(MFC_KEYPRESS.value());
    EXPECT_EQ(sent, std::vector<std::string>{"vpe 11=4"});

    Set(VwgVwprtSts, 0);
    Set(RES_CAMERA_SUPPORT_VIEW, 5);
    settle();
    EXPECT_FALSE(menu.shown);
    EXPECT_EQ(menu.list(), nullptr);
    EXPECT_EQ(menu.vpmType(), "8015");
}

// The camera opens on the view screen of the viewport on the camera then; the
// camera system may report another viewport before the screens show (reverse
// after the front camera: the rear view it was asked for), and the view screen
// drawn is that of the viewport reported last.
TEST_F(CameraVpmViewsSample, TheViewScreenFollowsAViewportReportedWhileTheCameraOpens) {
    struct Case {
        int atOpen;       // the viewport when the support view opens the camera
        int beforeShown;  // the one reported before the screens show
        bool front;       // the front view screen is drawn, else the rear one
    };
    const Case cases[] = {{1, 5, false}, {5, 1, true}, {1, 1, true}, {5, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("viewport " + std::to_string(c.atOpen) + " then " + std::to_string(c.beforeShown));
        Set(VwgVwprtSts, c.atOpen);
        Set(RES_CAMERA_SUPPORT_VIEW, 7);
        ASSERT_TRUE(driver.runUntilIdle());  // the camera chart asks for its screens
        Set(VwgVwprtSts, c.beforeShown);
        settle();
        settle();  // the menu's switch of the view screen
        ASSERT_TRUE(menu.shown);
        EXPECT_EQ(front.shown, c.front);
        EXPECT_EQ(rear.shown, !c.front);
        EXPECT_EQ(menu.vpmType(), c.front ? "8010" : "8015");
        Set(VwgVwprtSts, 0);
        Set(RES_CAMERA_SUPPORT_VIEW, 5);
        settle();
        ASSERT_FALSE(menu.shown);
    }
}

// The camera menu of the sample vehicle as shipped, tapped as a person does,
// with the desktop's camera-system stand-in answering the viewport selections:
// each family's button brings its view screen (front, bowl, cargo bed,
// trailer, settings with the top-down view, rear), drawn by the renderer in
// place of the one before, under the menu and beside the top-down view
// buttons, with nothing of the camera screens over the menu's buttons or the
// view buttons.
class CameraMenuSample : public CameraVpmViewsSample {
protected:
    vz::csm::ics_camera_cargo_bed_view cargoBed;
    vz::csm::ics_vpm_trailer_camera trailer;
    void SetUp() override {
        CameraVpmViewsSample::SetUp();
        // The program's start-up hands the camera type to the vehicle-data side.
        VDataHandler::setRearVisionPresence(static_cast<std::int32_t>(RvsType.value()));
        vz::csm::InstallCameraSystemSim();
        settle();  // the stand-in reports its views
    }
    void TearDown() override {
        vz::csm::UninstallCameraSystemSim();
        VDataHandler::setRearVisionPresence(0);
        const std::initializer_list<plix::Bindable<bool>*> reported = {
            &VwgCtlBtnPrsncFrtOvrhd, &VwgCtlBtnPrsncBowl, &VwgCtlBtnPrsncCrgBed, &VCBA_BowlActv,
            &VCBA_CrgBedActv,        &VpeMessage1010,     &VpeMessage1035,       &VwgVwprtStsTopDnVwActv};
        for (plix::Bindable<bool>* item : reported) item->set(false);
        CameraVpmViewsSample::TearDown();
    }

    // The camera view screens the renderer shows now.
    std::vector<std::string> drawnViews() {
        std::vector<std::string> names;
        for (const char* name : {"camera_vpm_front", "camera_vpm_rear", "camera_8012_camera_view",
                                 "camera_8016_camera_view", "camera_8017_camera_view", "camera_8027_trailer_camera",
                                 "camera_vpm_settings"}) {
            RhmiWidget::Screen* screen = screenNamed(QString::fromUtf8(name));
            if (screen != nullptr && screen->screenWidget->isVisible()) names.emplace_back(name);
        }
        return names;
    }
    bool drawn(const char* name) {
        RhmiWidget::Screen* screen = screenNamed(QString::fromUtf8(name));
        return screen != nullptr && screen->screenWidget->isVisible();
    }
    // The middle of a menu button: the buttons run left to right, 110 wide
    // and 8 apart.
    static QPoint MenuButtonAt(int index) { return {index * 118 + 55, 48}; }
    QWidget* menuList() {
        return widgetOf<QWidget>(QStringLiteral("camera_vpm_menu"),
                                 QStringLiteral("8018_ics_camera_single_image_vpm_list"));
    }
    // A tap on a menu button where the pointer reaches it, then the tap's
    // callback, the stand-in's answer and the menu's switch of the view.
    void tapMenuButton(int index, const char* view) {
        QWidget* list = menuList();
        ASSERT_NE(list, nullptr);
        list->grab();
        ASSERT_TRUE(PointerReaches(list, MenuButtonAt(index))) << "a camera screen lies over the menu";
        TapAt(list, MenuButtonAt(index));
        ASSERT_TRUE(talvo::test::WaitFor([&] {
            QApplication::processEvents();
            settle();
            return drawnViews() == std::vector<std::string>{view};
        }));
    }
};

TEST_F(CameraMenuSample, EachButtonOfTheCameraMenuBringsItsViewByTouch) {
    ASSERT_EQ(static_cast<int>(RvsType.value()), 3) << "the sample's camera system";
    Set(RES_CAMERA_SUPPORT_VIEW, 7);
    settle();
    ASSERT_TRUE(menu.shown);
    ASSERT_EQ(static_cast<int>(VwgVwprtSts.value()), 5) << "the stand-in's rear standard view";
    EXPECT_EQ(drawnViews(), std::vector<std::string>{"camera_vpm_rear"});
    // Front, rear, bowl, cargo bed, trailer and settings.
    EXPECT_EQ(rowLabels("camera_vpm_menu", "8018_ics_camera_single_image_vpm_list"),
              (std::vector<std::string>(6, "img_vpm_tabs_normal")));
    struct Step {
        const char* family;
        int button;             // its place in the menu
        const char* selection;  // the viewport selection sent, or ""
        int viewport;           // the viewport on the camera afterwards
        const char* view;       // the view screen drawn
        const char* list;       // its list of views, or ""
        std::vector<std::string> rows;  // the label of each row of that list
    };
    const std::vector<std::string> none;
    const Step steps[] = {
        {"front", 0, "vpe 11=1", 1, "camera_vpm_front", "", none},
        {"bowl", 2, "vpe 11=9", 9, "camera_8012_camera_view", "", none},
        {"cargo bed", 3, "vpe 11=20", 20, "camera_8017_camera_view", "8017_vpm_cargobed_view_list", {"primary_toggle"}},
        {"trailer", 4, "vpe 11=14", 14, "camera_8027_trailer_camera", "8027_vpm_rear_view_list", {"primary_toggle"}},
        {"settings", 5, "", 14, "camera_vpm_settings", "", none},
        {"rear", 1, "vpe 11=5", 5, "camera_vpm_rear", "", none},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.family);
        sent.clear();
        tapMenuButton(step.button, step.view);
        EXPECT_EQ(sent.empty() ? std::string() : sent.front(), step.selection);
        EXPECT_EQ(static_cast<int>(VwgVwprtSts.value()), step.viewport);
        EXPECT_EQ(drawnViews(), std::vector<std::string>{step.view});
        EXPECT_TRUE(drawn("camera_vpm_menu"));
        EXPECT_TRUE(drawn("camera_vpm_multipart_buttons")) << "the top-down view buttons";
        // The view shown covers none of the view buttons along the bottom.
        auto* strip = widgetOf<QWidget>(QStringLiteral("camera_vpm_multipart_buttons"), kList);
        ASSERT_NE(strip, nullptr);
        strip->grab();
        EXPECT_TRUE(PointerReaches(strip, ArrowAt()));
        EXPECT_TRUE(PointerReaches(strip, ButtonAt(1)));
        if (*step.list != '\0') { EXPECT_EQ(rowLabels(step.view, step.list), step.rows); }
    }

    Set(RES_CAMERA_SUPPORT_VIEW, 5);
    settle();
    EXPECT_TRUE(drawnViews().empty());
    EXPECT_FALSE(drawn("camera_vpm_menu"));
}

// The settings' top-down row, reached from the menu: a tap asks the camera
// system for the top-down view, whose answer marks the row.
TEST_F(CameraMenuSample, TheTopDownViewIsReachedThroughTheSettings) {
    vz::csm::ics_camera_settings settings;
    vz::csm::Screen_8013 generatedSettings;
    Set(RES_CAMERA_SUPPORT_VIEW, 7);
    settle();
    ASSERT_TRUE(menu.shown);
    tapMenuButton(5, "camera_vpm_settings");
    ASSERT_TRUE(settings.shown);
    RhmiWidget::Screen* screen = screenNamed(QStringLiteral("camera_vpm_settings"));
    ASSERT_NE(screen, nullptr);
    const QString listId = QStringLiteral("8013_vpm_settings_view_list");
    vz_widgets::DynamicListDataAdapter* rows = screen->dynamicListAdapters.value(listId);
    auto* list = widgetOf<QWidget>(QStringLiteral("camera_vpm_settings"), listId);
    ASSERT_NE(rows, nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_GT(rows->rowCount(), 0u);
    // The first row's toggle, where the list drew it.
    QPoint row(-1, -1);
    QString label;
    for (std::uint32_t e = 0; e < rows->elementCount(0); ++e) {
        if (rows->elementType(0, e) == 0 && rows->elementId(0, e) == QStringLiteral("primary"))
            label += rows->labelTextStyle(0, e).text;
        if (rows->elementId(0, e) == QStringLiteral("img_toggle_tab")) row = rows->elementRect(0, e).center();
    }
    EXPECT_EQ(label, QStringLiteral("Top Down"));
    ASSERT_NE(row, QPoint(-1, -1));
    list->grab();
    ASSERT_TRUE(PointerReaches(list, row));
    sent.clear();
    TapAt(list, row);
    ASSERT_TRUE(talvo::test::WaitFor([&] {
        QApplication::processEvents();
        settle();
        return VwgVwprtStsTopDnVwActv.value();
    }));
    EXPECT_EQ(sent.empty() ? std::string() : sent.front(), "vpe 13=2");
    Set(RES_CAMERA_SUPPORT_VIEW, 5);
    settle();
}

// Reverse from the vehicle data on the sample vehicle as shipped, with no
// camera manager connected: the desktop stand-in answers the gear with the
// camera system's support view, so the rear camera view shows with the
// camera menu, whose buttons and the view list are the first thing under the
// pointer; parking
// again closes the camera and the home screen it covered is shown again.
TEST_F(CameraMenuSample, ReverseFromTheVehicleDataShowsTheRearCameraAndParkingShowsTheHomeAgain) {
    using namespace vz::inc::vdata;
    auto motion = [](std::int32_t value) {
        signal_value v;
        v.signal_id = 4983;  // VMMP_VehMtnMvmtStatAuth
        v.value_type = kValueEnumerated;
        v.status = kStatusValid;
        v.setInt32(value);
        return receive_signal_callback(v);
    };
    RhmiWidget::Screen* home = showHome();
    ASSERT_NE(home, nullptr);
    vz::csm::CameraMgrSim& standIn = vz::csm::CameraMgrSim::instance();
    standIn.followVehicleMotion();
    plix::BindableDataPool<int>::setById(4983, 0);
    settle();

    ASSERT_EQ(motion(3), kVDataOk);
    const std::uint32_t start = driver.now();
    settle();
    settle();  // the stand-in's answer, then the camera logic's events
    EXPECT_LT(driver.now() - start, 1000u);
    EXPECT_EQ(AppContext::instance().getCurrentApp(), 21206);
    EXPECT_EQ(drawnViews(), std::vector<std::string>{"camera_vpm_rear"});
    EXPECT_TRUE(drawn("camera_vpm_menu"));
    driver.advance(1000);  // the reverse start ends with the camera shown
    deliverToApplication();
    EXPECT_EQ(drawnViews(), std::vector<std::string>{"camera_vpm_rear"});
    QWidget* list = menuList();
    ASSERT_NE(list, nullptr);
    list->grab();
    for (int button = 0; button < 6; ++button) {
        SCOPED_TRACE(button);
        EXPECT_TRUE(PointerReaches(list, MenuButtonAt(button)));
    }
    // And the rear view's list of views beside the menu.
    auto* views = widgetOf<QWidget>(QStringLiteral("camera_vpm_rear"), QStringLiteral("8015_vpm_rear_view_list"));
    ASSERT_NE(views, nullptr);
    views->grab();
    EXPECT_TRUE(PointerReaches(views, QPoint(120, 36)));

    ASSERT_EQ(motion(0), kVDataOk);
    settle();
    settle();
    EXPECT_TRUE(drawnViews().empty());
    EXPECT_FALSE(drawn("camera_vpm_menu"));
    EXPECT_NE(AppContext::instance().getCurrentApp(), 21206);
    EXPECT_TRUE(home->screenWidget->isVisible()) << "the screen shown before reverse";
    standIn.stopFollowingVehicleMotion();
}

// The top bar "8028" and the curb-view menu "8029" beside the camera video:
// each in a view of its own, their buttons drawn with their pictures where
// the pointer reaches them; the curb-view menu's rear standard button asks
// for that view.
TEST_F(CameraMenuSample, TheBarsBesideTheVideoDrawTheirButtonsWhereThePointerReachesThem) {
    vz::csm::ics_camera_top_bar_list topBar;
    vz::csm::ics_camera_cvs_vpm_menu curbMenu;
    VwgCtlBtnPrsncDynGdlns.set(true);  // a guidelines button on each bar
    Set(RES_CAMERA_SUPPORT_VIEW, 7);
    settle();
    ASSERT_TRUE(topBar.shown);
    ASSERT_TRUE(curbMenu.shown);
    struct Bar {
        const char* screen;
        const char* list;
        std::vector<std::string> rows;  // each row's first element
    };
    const std::string button = "img_standard_button";
    const Bar bars[] = {
        {"camera_8028_camera_views", "8028_ics_camera_top_bar_list", {button, button}},  // top-down, guidelines
        {"camera_8029_camera_menu", "8029_ics_camera_cvs_vpm_menu_list", {button, "img_divider", button}},
    };
    for (const Bar& bar : bars) {
        SCOPED_TRACE(bar.screen);
        RhmiWidget::Screen* screen = screenNamed(QString::fromUtf8(bar.screen));
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->screenWidget->isVisible());
        vz_widgets::DynamicListDataAdapter* rows = screen->dynamicListAdapters.value(QString::fromUtf8(bar.list));
        ASSERT_NE(rows, nullptr);
        std::vector<std::string> first;
        for (std::uint32_t row = 0; row < rows->rowCount(); ++row) {
            first.push_back(rows->elementId(row, 0).toStdString());
            EXPECT_FALSE(rows->elementImage(row, 0, false).isNull()) << "row " << row;
            if (first.back() == button) { EXPECT_EQ(rows->elementRect(row, 0).size(), QSize(96, 96)) << "row " << row; }
        }
        EXPECT_EQ(first, bar.rows);
        auto* list = widgetOf<QWidget>(QString::fromUtf8(bar.screen), QString::fromUtf8(bar.list));
        ASSERT_NE(list, nullptr);
        list->grab();
        EXPECT_TRUE(PointerReaches(list, QPoint(48, 48)));
    }
    // The curb-view menu's first button: the rear standard view.
    auto* curb = widgetOf<QWidget>(QStringLiteral("camera_8029_camera_menu"),
                                   QStringLiteral("8029_ics_camera_cvs_vpm_menu_list"));
    sent.clear();
    TapAt(curb, QPoint(48, 48));
    EXPECT_TRUE(talvo::test::WaitFor([&] {
        QApplication::processEvents();
        settle();
        return !sent.empty();
    }));
    EXPECT_EQ(sent, std::vector<std::string>{"vpe 11=5"});
    VwgCtlBtnPrsncDynGdlns.set(false);
    Set(RES_CAMERA_SUPPORT_VIEW, 5);
    settle();
}

// The smart-controls bar on the standard rear camera, with five icons:
// park assist, rear braking, dome light, glove box and automatic high beam.
class CameraSmartControlsSample : public CameraSample {
protected:
    void SetUp() override {
        CameraSample::SetUp();
        for (auto* item : offered()) item->set(true);
        MFC_ENABLED.set(true);
        MFC_KEYPRESS.set(false);
        vz::csm::HmiServices::instance().mfcFocusState() = vz::csm::MfcFocusState{};
    }
    void TearDown() override {
        Set(RES_CAMERA_SUPPORT_VIEW, 5);
        settle();
        for (auto* item : offered()) item->set(false);
        MFC_ENABLED.set(false);
        MFC_KEYPRESS.set(false);
        Data_SAVE_CAMERA_SCREEN_ID.set("");
        CameraSample::TearDown();
    }
    static std::vector<plix::Bindable<bool>*> offered() {
        return {&PrkAsstONOFFCstStAvl, &CrtsyLgtSmrtIconReqd, &AutoHiBmSmrtIconReqd};
    }

    vz_widgets::ImageWidget* image(const char* name) {
        return widgetOf<vz_widgets::ImageWidget>(QStringLiteral("camera_smart_controls"), QString(name));
    }
    // Whether the widget lies in the part of the scroll widget shown now.
    static bool onShownPage(QWidget* scroll, QWidget* widget) {
        return widget->isVisibleTo(scroll) &&
               scroll->rect().intersects(QRect(widget->mapTo(scroll, QPoint(0, 0)), widget->size()));
    }
    std::string focusedOn(const char* screen) {
        RhmiWidget::Screen* built = screenNamed(QString(screen));
        return built == nullptr ? std::string() : renderer.focusedWidgetId(*built).toStdString();
    }
    // A rotary key as the renderer reports it to the screen with the focus.
    void key(int input) {
        ASSERT_EQ(renderer.handleUserInput(input), 0);
        settle();
    }

    vz::csm::ics_camera_smart_controls bar;
    vz::csm::RvcStandardView view;
};

TEST_F(CameraSmartControlsSample, TheBarDrawsItsIconsTurnsItsPageAndHandsTheFocusBack) {
    Set(RrVirtBmpVirtCtlAval, 1);
    Set(VirtCtlIntrCmptRelCtlAval, 1);
    Set(RES_CAMERA_SUPPORT_VIEW, 0);
    settle();
    ASSERT_TRUE(bar.shown);
    ASSERT_TRUE(view.shown);
    ASSERT_EQ(bar.icons().size(), 5u);

    // The first page: the first four icons with their pictures, and the arrow.
    auto* scroll = widgetOf<vz_widgets::ScrollPageWidget>(QStringLiteral("camera_smart_controls"),
                                                          QStringLiteral("8019_Smart_Control_Scroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->currentPage(), 0);
    const char* pictures[] = {"11/btn_sc_parkassist_normal.png", "11/btn_icn_auto_reverse_braking_normal.png",
                              "11/btn_icn_voc_notification_dome_lights_normal.png", "11/btn_icn_voc_gloves_normal.png",
                              "11/btn_icn_voc_notification_lights_headlights_auto_high_beams_normal.png"};
    for (int slot = 0; slot < 5; ++slot) {
        SCOPED_TRACE(slot);
        const std::string name = "img_ugdo_smart_control_" + std::to_string(slot);
        vz_widgets::ImageWidget* icon = image(name.c_str());
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(renderer.getWidgetAlpha(name.c_str()), 100);
        EXPECT_EQ(icon->normalImage().url.toStdString(), pictures[slot]);
        EXPECT_EQ(onShownPage(scroll, icon), slot < 4) << "on the first page";
    }
    EXPECT_EQ(renderer.getWidgetAlpha("img_ugdo_smart_control_5"), 0);
    EXPECT_EQ(renderer.getWidgetAlpha("icn_right_normal_small"), 100);

    // The arrow turns the page.
    Tap(image("icn_right_normal_small"));
    settle();
    EXPECT_EQ(scroll->currentPage(), 1);
    EXPECT_EQ(bar.currentPage(), 1);
    EXPECT_TRUE(onShownPage(scroll, image("img_ugdo_smart_control_4")));
    EXPECT_FALSE(onShownPage(scroll, image("img_ugdo_smart_control_0")));
    EXPECT_EQ(Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.value(), "8021");

    // The rotary controller: the camera screen holds the focus first, then
    // hands it to the bar, which puts it on the icon of its page.
    MFC_KEYPRESS.set(true);
    settle();
    EXPECT_EQ(Data_SAVE_CAMERA_SCREEN_ID.value(), "8001");
    EXPECT_EQ(focusedOn("camera_rvc_standard"), "img_exit_btn_mfc_camera");
    vz::csm::HmiServices::instance().mfcFocusState().focusOwner = 1;
    MFC_KEYPRESS.set(false);
    MFC_KEYPRESS.set(true);
    settle();
    EXPECT_EQ(focusedOn("camera_smart_controls"), "img_mfc_camera_smart_control_4");

    // Rotating past the last icon reaches the arrow, and stays there.
    for (int turn = 0; turn < 2; ++turn) {
        key(94);
        EXPECT_EQ(focusedOn("camera_smart_controls"), "img_mfc_right_normal_small");
        EXPECT_TRUE(bar.rightArrowFocused());
    }
    // Up hands the focus back to the camera screen.
    key(123);
    EXPECT_EQ(vz::csm::HmiServices::instance().mfcFocusState().focusOwner, 2);
    EXPECT_EQ(focusedOn("camera_rvc_standard"), "img_exit_btn_mfc_camera");
    EXPECT_EQ(focusedOn("camera_smart_controls"), "");
}

// The camera settings "8013" in place of the rear view: the camera
// statechart shows it on its screen code, the list draws the top-down and
// guideline rows with their states, and a tap on a row's radio button asks
// for its guidelines.
class CameraSettingsSample : public CameraVpmSample {
protected:
    vz_widgets::DynamicListDataAdapter* rows() {
        RhmiWidget::Screen* screen = screenNamed(QStringLiteral("camera_vpm_settings"));
        return screen == nullptr ? nullptr : screen->dynamicListAdapters.value(kSettingsList);
    }
    // Each row as drawn: its label's text and the file of each picture.
    std::vector<std::string> drawn() {
        std::vector<std::string> seen;
        vz_widgets::DynamicListDataAdapter* adapter = rows();
        if (adapter == nullptr) return seen;
        for (std::uint32_t row = 0; row < adapter->rowCount(); ++row) {
            std::string text;
            for (std::uint32_t e = 0; e < adapter->elementCount(row); ++e) {
                if (adapter->elementType(row, e) == 0) {
                    text += (text.empty() ? "" : " ") + adapter->labelTextStyle(row, e).text.toStdString();
                } else {
                    const QImage image = adapter->elementImage(row, e, false).toImage();
                    text += " " + pictureOf(image);
                }
            }
            seen.push_back(text);
        }
        return seen;
    }
    // The settings picture the image is, by its file name; "?" for another.
    static std::string pictureOf(const QImage& image) {
        static const char* const kNames[] = {
            "btn_camera_toggle_tab_normal", "btn_camera_toggle_tab_selected", "icn_camera_radio_normal",
            "icn_camera_radio_selected", "bg_camera_list_tab_large"};
        const QImage shown = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (const char* name : kNames) {
            const QImage asset = QImage(QStringLiteral(TALVO_SAMPLE_DIR "/project/assets/default/11/") +
                                        QString::fromLatin1(name) + QStringLiteral(".png"))
                                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            if (!asset.isNull() && asset == shown) return name;
        }
        return "?";
    }
    // The middle of the element of the row, where the list drew it: the
    // rows (72 high) follow each other 4 apart.
    QPoint elementAt(std::uint32_t row, const QString& id) {
        vz_widgets::DynamicListDataAdapter* adapter = rows();
        for (std::uint32_t e = 0; e < adapter->elementCount(row); ++e)
            if (adapter->elementId(row, e) == id)
                return adapter->elementRect(row, e).center() + QPoint(0, static_cast<int>(row) * 76);
        ADD_FAILURE() << "no element " << id.toStdString() << " in row " << row;
        return {};
    }

    const QString kSettingsList = QStringLiteral("8013_vpm_settings_view_list");
    vz::csm::ics_camera_settings settings;
    vz::csm::Screen_8013 generatedSettings;
};

TEST_F(CameraSettingsSample, TheSettingsRowsShowTheStatesAndATapAsksForTheGuidelines) {
    Set(RES_CAMERA_SUPPORT_VIEW, 7);
    settle();
    ASSERT_TRUE(buttons.shown);
    ASSERT_FALSE(settings.shown);
    GetSystemModel().sendEvent(44);
    settle();
    ASSERT_TRUE(settings.shown);
    EXPECT_TRUE(buttons.shown) << "over the view buttons";
    RhmiWidget::Screen* screen = screenNamed(QStringLiteral("camera_vpm_settings"));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->screenWidget->isVisible());

    // The switch says on its tab whether the top-down view is on.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Top Down btn_camera_toggle_tab_normal Off",
                                                 "Guidelines bg_camera_list_tab_large",
                                                 "Vehicle icn_camera_radio_normal",
                                                 "Off icn_camera_radio_selected"}));

    // The vehicle's answers redraw the rows.
    VwgVwprtStsTopDnVwActv.set(true);
    VGVS_DynActv.set(true);
    settle();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Top Down btn_camera_toggle_tab_selected On",
                                                 "Guidelines bg_camera_list_tab_large",
                                                 "Vehicle icn_camera_radio_selected",
                                                 "Off icn_camera_radio_normal"}));

    {
        vz_widgets::DynamicListDataAdapter* adapter = rows();
        ASSERT_NE(adapter, nullptr);
        QRect tab, word;
        for (std::uint32_t e = 0; e < adapter->elementCount(0); ++e) {
            if (adapter->elementId(0, e) == QLatin1String("img_toggle_tab")) tab = adapter->elementRect(0, e);
            if (adapter->elementId(0, e) == QLatin1String("value")) word = adapter->elementRect(0, e);
        }
        EXPECT_FALSE(word.isEmpty());
        EXPECT_TRUE(tab.contains(word)) << "the word lies on the switch's tab";
    }

    // "Off" while the vehicle guidelines are on presses them again.
    auto* list = widgetOf<QWidget>(QStringLiteral("camera_vpm_settings"), kSettingsList);
    ASSERT_NE(list, nullptr);
    list->grab();
    sent.clear();
    TapAt(list, elementAt(3, QStringLiteral("img_camera_radio_button")));
    settle();
    EXPECT_EQ(sent, std::vector<std::string>{"set 26 {4971=1}"});

    VwgVwprtStsTopDnVwActv.set(false);
    VGVS_DynActv.set(false);
    Set(RES_CAMERA_SUPPORT_VIEW, 5);
    settle();
    EXPECT_FALSE(settings.shown);
}

// The camera system's error screen "8008" on its screen code: a tap on its
// close button closes the camera display, which closes the application.
TEST_F(CameraVpmSample, TheErrorScreenShowsOnItsCodeAndItsCloseButtonClosesTheCamera) {
    vz::csm::ics_camera_rvc_system_error error;
    vz::csm::Screen_8008 generatedError;
    Set(SPMP_SysPwrModeAuth, 2);
    Set(RES_CAMERA_SUPPORT_VIEW, 7);
    settle();
    GetSystemModel().sendEvent(26);
    settle();
    ASSERT_TRUE(error.shown);
    EXPECT_FALSE(buttons.shown) << "in place of the camera views";
    RhmiWidget::Screen* screen = screenNamed(QStringLiteral("camera_rvc_system_error"));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->screenWidget->isVisible());
    EXPECT_EQ(renderer.getWidgetAlpha("grp_img_exit"), 100);

    auto* close = widgetOf<QWidget>(QStringLiteral("camera_rvc_system_error"), QStringLiteral("grp_img_exit"));
    ASSERT_NE(close, nullptr);
    Tap(close);
    settle();
    settle();
    EXPECT_EQ(static_cast<int>(RES_CAMERA_SUPPORT_VIEW.value()), 5) << "the camera display closed";
    EXPECT_FALSE(error.shown);
    EXPECT_NE(AppContext::instance().getCurrentApp(), 21206);
    Set(SPMP_SysPwrModeAuth, 0);
}

// The exit button "8014" over a camera view: its three widgets hide in reverse.
TEST_F(CameraVpmSample, TheExitButtonHidesInReverse) {
    vz::csm::ics_exit_button exitButton;
    vz::csm::Screen_8014 generatedExit;
    ASSERT_EQ(renderer.showScreen("8014", 0), 0);
    settle();
    ASSERT_TRUE(exitButton.shown);
    for (int gear : {3, 0}) {
        SCOPED_TRACE(gear);
        Set(RES_VEHICLEGEAR_INFO, gear);
        settle();
        for (const char* widget : {"img_exit", "img_exit_btn_mfc_camera", "img_exit_camera"})
            EXPECT_EQ(renderer.getWidgetAlpha(widget), gear == 3 ? 0 : 100) << widget;
    }
    renderer.hideScreen("8014");
    settle();
    EXPECT_FALSE(exitButton.shown);
}

// The trailer-camera alignment "8030" as the camera statechart's pop-up:
// in metric units its message names the speed limit in km/h, and its bar
// shows the calibration's progress; above the limit "8031" asks to slow down.
TEST_F(CameraVpmSample, TheAlignmentMessageNamesTheSpeedLimitInTheUnitsShown) {
    vz::csm::ics_camera_transparent_trailer_driveforward driveForward;
    vz::csm::Screen_8030 generatedAlignment;
    VCU_Internal_DispMeasSysExtnd.set(2);
    Set(RES_CAMERA_SUPPORT_VIEW, 7);
    settle();
    GetSystemModel().sendEvent(78);
    settle();
    ASSERT_TRUE(driveForward.shown);
    EXPECT_EQ(TrailerAlignmentSpeedText.value(), "50 km/h");
    auto* message = widgetOf<vz_widgets::LabelWidget>(QStringLiteral("camera_trailer_drive_forward"),
                                                      QStringLiteral("safetysystems_2_6_2_Calibrationmessage1_KMPH_csm"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("Keep driving straight ahead below 50 km/h"));
    VCU_Internal_DispMeasSysExtnd.set(0);
    settle();
    EXPECT_EQ(message->text(), QStringLiteral("Keep driving straight ahead below 31 MPH"));

    // The calibration's progress fills the bar.
    auto* bar = widgetOf<QWidget>(QStringLiteral("camera_trailer_drive_forward"),
                                  QStringLiteral("8030_img_calibration_progressbar"));
    ASSERT_NE(bar, nullptr);
    TrailerCalibrationProgress.set(40);
    settle();
    auto* progress = dynamic_cast<vz_widgets::ProgressBarWidget*>(bar);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->value(), 40.0f);

    // Above the speed limit "8031" asks to slow down, with the progress.
    vz::csm::ics_camera_transparent_trailer_highspeed highSpeed;
    vz::csm::Screen_8031 generatedHighSpeed;
    GetSystemModel().sendEvent(79);
    settle();
    ASSERT_TRUE(highSpeed.shown);
    const QString highSpeedScreen = QStringLiteral("camera_8031_camera_notice");
    auto* slowDown =
        widgetOf<vz_widgets::LabelWidget>(highSpeedScreen, QStringLiteral("safetysystems_2_6_2_Calibrationmessage2_KMPH_csm"));
    auto* percentage =
        widgetOf<vz_widgets::LabelWidget>(highSpeedScreen, QStringLiteral("safetysystems_2_6_2_CalibrationPercentage2_csm"));
    ASSERT_TRUE(slowDown != nullptr && percentage != nullptr);
    EXPECT_EQ(slowDown->text(), QStringLiteral("Slow down below 31 MPH to go on aligning"));
    EXPECT_EQ(percentage->text(), QStringLiteral("40 %"));

    GetSystemModel().sendEvent(66);  // the held notification goes
    settle();
    EXPECT_FALSE(driveForward.shown);
    EXPECT_FALSE(highSpeed.shown);
    TrailerAlignmentSpeedText.set("");
    TrailerCalibrationProgress.set(0);
}

}  // namespace

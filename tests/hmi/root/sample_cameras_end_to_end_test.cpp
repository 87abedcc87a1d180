// The camera system of the sample as a person taps it, end to end (the
// application root, the charts and the Qt renderer on the sample project,
// with the desktop's camera-system stand-in): the buttons of the view-button
// screen 8009 beside the video (close, underbody wash, zoom) take their taps
// whichever camera view is shown over the video, and each does what it says.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPoint>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "sample_camera_stand_in.h"
#include "sample_controls_fixture.h"
#include "simulator/simulation_wiring.h"
#include "simulator/simulation_window.h"
#include "support/vpe_service_peer.h"
#include "support/wait_for.h"
#include "vehicle/link/vpe_messages.h"
#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/hmi_data.h"
#include "widgets/core_widget.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"
#include "widgets/list_widget.h"
#include "widgets/screen_widget.h"

namespace {

using talvo::test::Set;

// The sample's knob frames are pictures named for them.
bool IsFramePicture(const QString& url) {
    const QString name = url.section(QLatin1Char('/'), -1);
    return name.contains(QLatin1String("focus")) || name.startsWith(QLatin1String("row_frame"));
}

// The camera-manager channel of this test program is named after it before
// any test runs, so that no test of the program reaches a running program's
// queues.
class OwnCameraManagerQueues : public ::testing::Environment {
public:
    void SetUp() override { talvo::test::VpeServicePeer::UseOwnQueues(); }
};
::testing::Environment* const kOwnCameraManagerQueues =
    ::testing::AddGlobalTestEnvironment(new OwnCameraManagerQueues);

class SampleCameras : public SampleControlsEndToEnd {
protected:
    void SetUp() override {
        SampleControlsEndToEnd::SetUp();
        if (HasFatalFailure()) return;
        // What the vehicle and the camera manager are sent, as the test sees it.
        auto& hooks = vz::inc::vdata::link_detail::SendHooks();
        hooks.signal = [this](const vz::inc::vdata::signal_value& value) {
            sent.push_back(std::to_string(value.signal_id) + "=" + std::to_string(value.asInt32()));
            return vz::inc::vdata::kVDataOk;
        };
        hooks.signalSet = [this](const vz::inc::vdata::signal_set_value& set) {
            for (const auto& value : set.values)
                if (value.asInt32() != 0)
                    sent.push_back(std::to_string(value.signal_id) + "=" + std::to_string(value.asInt32()));
            return vz::inc::vdata::kVDataOk;
        };
        cameras.install([this](std::int32_t type, std::int32_t value) {
            sent.push_back("vpe " + std::to_string(type) + "=" + std::to_string(value));
        });
        settleAll();  // the stand-in reports the sample's camera views
    }
    void TearDown() override {
        talvo::test::SampleCameraStandIn::closeViews();
        settleAll();
        cameras.uninstall();
        SampleControlsEndToEnd::TearDown();
    }

    bool drawn(const char* name) {
        RhmiWidget::Screen* screen = screenNamed(QString::fromUtf8(name));
        return screen != nullptr && screen->screenWidget->isVisible();
    }
    // The screen that holds whatever lies topmost at that point of the display.
    std::string screenAt(QPoint at) {
        QWidget* display = renderer.displayWidget(0);
        for (QWidget* widget = display->childAt(at); widget != nullptr && widget != display;
             widget = widget->parentWidget())
            if (qobject_cast<vz_widgets::ScreenWidget*>(widget) != nullptr) return widget->objectName().toStdString();
        return "nothing";
    }
    // A tap as a pointer gives it at the middle of the widget, to whatever of
    // the display lies topmost there; fails when that is not the widget.
    void tapOnTop(const char* screen, const char* widget, QPoint offset = QPoint()) {
        auto* found = widgetOf<QWidget>(QString::fromLatin1(screen), QString::fromLatin1(widget));
        ASSERT_NE(found, nullptr) << screen << " " << widget;
        ASSERT_TRUE(found->isVisible()) << screen << " " << widget;
        found->grab();  // a list records where its rows are as it paints
        QWidget* display = renderer.displayWidget(0);
        const QPoint at = found->mapTo(display, offset.isNull() ? found->rect().center() : offset);
        QWidget* top = display->childAt(at);
        ASSERT_NE(top, nullptr);
        EXPECT_TRUE(top == found || found->isAncestorOf(top))
            << widget << " lies under " << screenAt(at) << " at " << at.x() << "," << at.y();
        TapAt(top, top->mapFrom(display, at));
        settleAll();
    }
    // Waits until the stand-in's answers and the charts have run.
    bool settleUntil(const std::function<bool()>& done) {
        return talvo::test::WaitFor([&] {
            QApplication::processEvents();
            settleAll();
            return done();
        });
    }


    // A knob key as the key dispatcher sends it: pressed, then let go.
    void knobKey(std::int32_t code) {
        key(code);
        settleUntil([] { return true; });
    }
    // Steps of the knob's ring (positive clockwise).
    void turn(std::int32_t steps) {
        turnKnob(steps);
        settleUntil([] { return true; });
    }

    std::vector<std::string> sent;
    talvo::test::SampleCameraStandIn cameras;
};

TEST_F(SampleCameras, TheCloseWashAndZoomButtonsBesideTheVideoTakeTheirTapsOverEveryView) {
    // The front camera switch pressed: the camera system puts its front
    // view on and asks the head unit to show the camera.
    Set(VwgVwprtSts, 1);
    DspFrnt360CmrON.set(true);
    ASSERT_TRUE(settleUntil([&] { return drawn("camera_vpm_multipart_buttons") && drawn("camera_vpm_front"); }));
    // The camera system shows an underbody view with its zoom button.
    Set(VwgVwprtStsExtd, 2);
    VwgVwprtZoomBtnPrsnt.set(true);
    settleAll();

    struct View {
        const char* name;
        int menuButton;  // its button in the camera menu; -1: the view shown first
    };
    // The front view, then the bowl view, whose screen has no close of its
    // own, then the settings, whose list lies beside the buttons' column.
    for (const View& view : {View{"camera_vpm_front", -1}, View{"camera_8012_camera_view", 2},
                             View{"camera_vpm_settings", 5}}) {
        SCOPED_TRACE(view.name);
        if (view.menuButton >= 0) {
            tapOnTop("camera_vpm_menu", "8018_ics_camera_single_image_vpm_list", QPoint(view.menuButton * 118 + 55, 48));
            ASSERT_TRUE(settleUntil([&] { return drawn(view.name); }));
        }
        sent.clear();
        tapOnTop("camera_vpm_multipart_buttons", "img_btn_camera_wash");
        EXPECT_EQ(sent, std::vector<std::string>{"5189=1"}) << "the front underbody camera washed";
        sent.clear();
        tapOnTop("camera_vpm_multipart_buttons", "img_btn_camera_zoom_in_out");
        EXPECT_EQ(sent, std::vector<std::string>{"5203=1"}) << "zoom asked for";
        const QPoint close = widgetOf<QWidget>(QStringLiteral("camera_vpm_multipart_buttons"),
                                               QStringLiteral("img_btn_close_active"))
                                 ->mapTo(renderer.displayWidget(0), QPoint(40, 40));
        EXPECT_EQ(screenAt(close), "camera_vpm_multipart_buttons") << "the close button is the first under the pointer";
    }

    sent.clear();
    tapOnTop("camera_vpm_multipart_buttons", "img_btn_close_active");
    EXPECT_TRUE(settleUntil([&] { return !drawn("camera_vpm_multipart_buttons"); })) << "the camera closes";
    EXPECT_FALSE(drawn("camera_vpm_settings"));
    EXPECT_EQ(sent.empty() ? std::string() : sent.front(), "vpe 12=0") << "the camera display closed";
}

// The camera pages say which page they are: the front view, the bowl view,
// the cargo bed's and the trailer's views and the settings each show their
// title, and the settings' Exit stands
// where the front view's does, at the top right, not in the middle of the
// page.
TEST_F(SampleCameras, TheCameraPagesShowTheirTitlesAndTheSettingsExitWhereTheOthersHaveIt) {
    Set(VwgVwprtSts, 1);
    DspFrnt360CmrON.set(true);
    ASSERT_TRUE(settleUntil([&] { return drawn("camera_vpm_multipart_buttons") && drawn("camera_vpm_front"); }));
    struct Page {
        const char* name;
        int menuButton;  // its button in the camera menu; -1: the view shown first
        const char* title;
    };
    for (const Page& page : {Page{"camera_vpm_front", -1, "Front camera"},
                             Page{"camera_8012_camera_view", 2, "Bowl view"},
                             Page{"camera_8017_camera_view", 3, "Cargo bed view"},
                             Page{"camera_8027_trailer_camera", 4, "Trailer camera"},
                             Page{"camera_vpm_settings", 5, "Camera settings"}}) {
        SCOPED_TRACE(page.name);
        if (page.menuButton >= 0) {
            tapOnTop("camera_vpm_menu", "8018_ics_camera_single_image_vpm_list", QPoint(page.menuButton * 118 + 55, 48));
            ASSERT_TRUE(settleUntil([&] { return drawn(page.name); }));
        }
        auto* title = widgetOf<vz_widgets::LabelWidget>(QString::fromLatin1(page.name), QStringLiteral("lbl_title"));
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->isVisible());
        EXPECT_EQ(title->drawnText().toStdString(), page.title);
    }
    auto exitAt = [this](const char* screen) {
        auto* exit = widgetOf<QWidget>(QString::fromLatin1(screen), QStringLiteral("grp_img_exit"));
        return exit == nullptr ? QRect() : QRect(exit->mapTo(renderer.displayWidget(0), QPoint()), exit->size());
    };
    EXPECT_FALSE(exitAt("camera_vpm_settings").isNull());
    EXPECT_EQ(exitAt("camera_vpm_settings"), exitAt("camera_vpm_front"));
}

// The Simulation window's "Trailer Camera" tab shows the trailer-list
// entries that the camera system reports (its Rear trailer view, "Visible"
// and "Enable"), and its clicks change them as the Parts of the trailer list
// read them: "Visible" puts a view's row into the trailer camera's list,
// "Enable" makes the row one to choose; a view enabled but not visible has no
// row, and the cargo bed, no trailer view, none either.
TEST_F(SampleCameras, TheTrailerCameraTabShowsAndSetsTheTrailerListsViews) {
    Simulation window;
    MirrorTrailerEntries(&window);
    // The tab's clicks, as the wiring hands them to the camera-manager data.
    QObject::connect(&window, &Simulation::sendTrailerListVisible, &window,
                     [](quint32 type, bool on) { vz::csm::onMessageFromService(static_cast<std::int32_t>(type), on); });
    const auto box = [&window](const char* name) {
        for (QCheckBox* found : window.findChildren<QCheckBox*>())
            if (found->text() == QLatin1String(name)) return found;
        ADD_FAILURE() << name;
        return static_cast<QCheckBox*>(nullptr);
    };
    std::vector<std::string> checked;
    for (QCheckBox* found : window.findChildren<QCheckBox*>())
        if (found->isChecked() && found->property("value").toInt() < 1055) checked.push_back(found->text().toStdString());
    std::sort(checked.begin(), checked.end());
    EXPECT_EQ(checked, (std::vector<std::string>{"Rear Enable", "Rear Visible"})) << "what the camera system reports";

    // The front camera, then the camera menu's trailer button.
    Set(VwgVwprtSts, 1);
    DspFrnt360CmrON.set(true);
    ASSERT_TRUE(settleUntil([&] { return drawn("camera_vpm_menu") && drawn("camera_vpm_front"); }));
    tapOnTop("camera_vpm_menu", "8018_ics_camera_single_image_vpm_list", QPoint(4 * 118 + 55, 48));
    ASSERT_TRUE(settleUntil([&] { return drawn("camera_8027_trailer_camera"); }));
    // The rows of the trailer camera's list, by their words.
    const auto rows = [this] {
        std::vector<std::string> words;
        vz_widgets::ListWidget* found = list("camera_8027_trailer_camera", "8027_vpm_rear_view_list");
        if (found == nullptr || found->adapter() == nullptr) return words;
        vz_widgets::IListWidgetDataAdapter& adapter = *found->adapter();
        for (std::uint32_t row = 0; row < adapter.rowCount(); ++row)
            for (std::uint32_t element = 0; element < adapter.elementCount(row); ++element)
                if (adapter.elementType(row, element) == 0 && !adapter.labelTextStyle(row, element).text.isEmpty())
                    words.push_back(adapter.labelTextStyle(row, element).text.toStdString());
        return words;
    };
    const auto click = [this, &box](const char* name) {
        QCheckBox* found = box(name);
        if (found != nullptr) found->click();
        settleAll();
    };
    EXPECT_EQ(rows(), std::vector<std::string>{"Rear"});
    click("Side Enable");
    click("Cargo_Bed Enable");
    EXPECT_EQ(rows(), std::vector<std::string>{"Rear"}) << "enabled, not visible: no row";
    click("Side Visible");
    click("Cargo_Bed Visible");
    EXPECT_EQ(rows(), (std::vector<std::string>{"Rear", "Side"})) << "the cargo bed is no trailer view";
    // The view chosen, outside reverse: the camera system answers it, and
    // its row lights.
    const auto lit = [this] {
        std::string words;
        vz_widgets::ListWidget* found = list("camera_8027_trailer_camera", "8027_vpm_rear_view_list");
        if (found == nullptr || found->adapter() == nullptr) return words;
        vz_widgets::IListWidgetDataAdapter& adapter = *found->adapter();
        for (std::uint32_t row = 0; row < adapter.rowCount(); ++row)
            for (std::uint32_t element = 0; element < adapter.elementCount(row); ++element)
                if (adapter.elementId(row, element) == QLatin1String("primary_toggle"))
                    words += adapter.labelTextStyle(row, element).text.toStdString();
        return words;
    };
    EXPECT_EQ(lit(), "Rear");
    {
        vz_widgets::ListWidget* found = list("camera_8027_trailer_camera", "8027_vpm_rear_view_list");
        ASSERT_NE(found, nullptr);
        found->grab();  // a list records where its rows are as it paints
        QPoint at;
        for (const auto& [row, hits] : found->hits())
            if (row == 1) at = hits.rect.center();
        ASSERT_FALSE(at.isNull()) << "the Side row is drawn";
        tapOnTop("camera_8027_trailer_camera", "8027_vpm_rear_view_list", at);
    }
    EXPECT_TRUE(settleUntil([&] { return lit() == "Side"; })) << lit();
    EXPECT_EQ(static_cast<int>(VwgVwprtSts.value()), 16);
    click("Rear Visible");
    EXPECT_EQ(rows(), std::vector<std::string>{"Side"});
    EXPECT_FALSE(box("Rear Visible")->isChecked());
    EXPECT_TRUE(box("Side Visible")->isChecked());
    // What the test set, back as the camera system reports it.
    for (const char* name : {"Side Enable", "Side Visible", "Cargo_Bed Enable", "Cargo_Bed Visible", "Rear Visible"})
        click(name);
    EXPECT_EQ(rows(), std::vector<std::string>{"Rear"});
}

// With every trailer view the camera system has offered (Rear, Side,
// Combined, Transparent and Inside), the trailer camera's list shows the five
// rows whole in its room, with no scroll mark: none hides behind a scroll.
TEST_F(SampleCameras, TheTrailerListShowsItsFiveViewsWholeWithoutAScroll) {
    Set(VwgVwprtSts, 1);
    DspFrnt360CmrON.set(true);
    ASSERT_TRUE(settleUntil([&] { return drawn("camera_vpm_menu") && drawn("camera_vpm_front"); }));
    tapOnTop("camera_vpm_menu", "8018_ics_camera_single_image_vpm_list", QPoint(4 * 118 + 55, 48));
    ASSERT_TRUE(settleUntil([&] { return drawn("camera_8027_trailer_camera"); }));
    // Side, Combined, Inside and Transparent present and available, as the
    // camera manager reports them (the Rear view the stand-in reports).
    for (plix::Bindable<bool>* item : {&VpeMessage1016, &VpeMessage1041, &VpeMessage1017, &VpeMessage1042,
                                       &VpeMessage1011, &VpeMessage1037, &VpeMessage1018, &VpeMessage1043})
        item->set(true);
    settleAll();
    vz_widgets::ListWidget* found = list("camera_8027_trailer_camera", "8027_vpm_rear_view_list");
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(found->rowCount(), 5u);
    found->grab();  // a list records where its rows are as it paints
    for (std::uint32_t row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        const auto hit = found->hits().find(row);
        ASSERT_NE(hit, found->hits().end()) << "the row is drawn";
        EXPECT_TRUE(found->rect().contains(hit->second.rect)) << "whole, inside the list";
    }
    auto* mark = widgetOf<QWidget>(QStringLiteral("camera_8027_trailer_camera"),
                                   QStringLiteral("vpm_rear_view_list_scroll"));
    ASSERT_NE(mark, nullptr) << "the list has its scroll mark";
    EXPECT_FALSE(mark->isVisible()) << "which shows only while the list scrolls";
    for (plix::Bindable<bool>* item : {&VpeMessage1016, &VpeMessage1041, &VpeMessage1017, &VpeMessage1042,
                                       &VpeMessage1011, &VpeMessage1037, &VpeMessage1018, &VpeMessage1043})
        item->set(false);
    settleAll();
}

// The front camera by the knob, on a display with rotary control: one frame
// shows, on "Exit" or on a view's row; the turns move it over the views that
// can be chosen and back to "Exit", as KEY DOWN moves it into the list and
// KEY UP onto the camera menu, whose buttons the turns step over; Enter acts
// on what the frame is on: a view's row asks for that view, a menu button
// brings its page, "Exit" closes the camera.
TEST_F(SampleCameras, TheFrontCameraByTheKnobHasOneFrameWhereEnterActs) {
    MFC_ENABLED.set(true);
    Set(VwgVwprtSts, 1);
    DspFrnt360CmrON.set(true);
    ASSERT_TRUE(settleUntil([&] { return drawn("camera_vpm_multipart_buttons") && drawn("camera_vpm_front"); }));
    EXPECT_EQ(drawnFrames(), std::vector<std::string>{}) << "no frame before the knob is used";
    const std::vector<std::string> onExit{"img_exit_btn_mfc_camera"};
    const auto onRow = [](int row) { return std::vector<std::string>{"8010_vpm_front_view_list row " +
                                                                     std::to_string(row)}; };
    // The first turn only brings the highlight back, on the first stop,
    // "Exit"; the next steps on from there.
    turn(1);
    EXPECT_EQ(drawnFrames(), onExit);
    turn(1);
    EXPECT_EQ(drawnFrames(), onRow(0));
    turn(-1);
    EXPECT_EQ(drawnFrames(), onExit);
    turn(2);
    EXPECT_EQ(drawnFrames(), onRow(1));
    sent.clear();
    knobKey(23);  // Enter
    EXPECT_TRUE(settleUntil([&] { return static_cast<int>(VwgVwprtSts.value()) == 3; })) << "the overhead view";
    EXPECT_EQ(sent.empty() ? std::string() : sent.front(), "vpe 11=3");
    EXPECT_EQ(drawnFrames(), onRow(1)) << "the frame stays on the row after the list is drawn again";
    turn(-2);
    EXPECT_EQ(drawnFrames(), onExit);
    knobKey(280);  // KEY UP: the camera menu, on its first button
    const auto onMenu = [](int row) {
        return std::vector<std::string>{"8018_ics_camera_single_image_vpm_list row " + std::to_string(row)};
    };
    EXPECT_EQ(drawnFrames(), onMenu(0));
    knobKey(281);  // KEY DOWN: back into the view's list
    EXPECT_EQ(drawnFrames(), onRow(0));
    turn(-1);
    EXPECT_EQ(drawnFrames(), onExit) << "back before the first row, to Exit";
    sent.clear();
    knobKey(23);
    EXPECT_TRUE(settleUntil([&] { return !drawn("camera_vpm_front"); })) << "Enter on Exit closes the camera";
    EXPECT_EQ(sent.empty() ? std::string() : sent.front(), "vpe 12=0");
    MFC_KEYPRESS.set(false);
    MFC_ENABLED.set(false);
}

// The buttons over the front camera's picture by the knob: after the view's
// rows the turns frame each of the view buttons below the picture (the arrow
// first), then the camera views bar's button, then the curb view menu's
// buttons, the last of them the last stop; one frame
// shows at each step. Enter acts as a tap on the framed button does, and the
// frame stays on it as its list is drawn again: the top-down button asks for
// the top-down view, the arrow pages the buttons, and a button of a view the
// rear camera shows brings that page, with one frame, on its "Exit".
TEST_F(SampleCameras, TheKnobFramesTheViewButtonsAndTheCameraViewsBarWhereEnterActsAsTheirTap) {
    MFC_ENABLED.set(true);
    Set(VwgVwprtSts, 1);
    DspFrnt360CmrON.set(true);
    ASSERT_TRUE(settleUntil([&] { return drawn("camera_vpm_multipart_buttons") && drawn("camera_vpm_front"); }));
    const std::vector<std::string> onExit{"img_exit_btn_mfc_camera"};
    const auto on = [](const std::string& list, int row) {
        return std::vector<std::string>{list + " row " + std::to_string(row)};
    };
    const std::string view = "8010_vpm_front_view_list";
    const std::string strip = "8009_ics_camera_vpm_rearview_topdown_multipart_buttons_list1";
    const std::string bar = "8028_ics_camera_top_bar_list";
    const std::string curb = "8029_ics_camera_cvs_vpm_menu_list";
    // Perspective, Overhead, Side; the arrow, Perspective, Overhead, Side,
    // Top Down; the bar's Top Down; the curb view menu's buttons, the last
    // of them the last stop, where a turn on stays.
    const std::vector<std::vector<std::string>> way{
        on(view, 0),  on(view, 1),  on(view, 2),  on(strip, 0), on(strip, 1), on(strip, 2),
        on(strip, 3), on(strip, 4), on(bar, 0),   on(curb, 0)};
    const auto onCurbMenu = [&] {
        const std::vector<std::string> shown = drawnFrames();
        return shown.size() == 1 && shown.front().rfind(curb + " row ", 0) == 0;
    };
    turn(1);
    turn(-1);
    ASSERT_EQ(drawnFrames(), onExit);
    for (const std::vector<std::string>& next : way) {
        turn(1);
        EXPECT_EQ(drawnFrames(), next);
    }
    std::vector<std::string> last = drawnFrames();
    for (int step = 0; step < 8; ++step) {
        turn(1);
        if (drawnFrames() == last) break;
        last = drawnFrames();
    }
    EXPECT_TRUE(onCurbMenu()) << "the last stop, a curb view menu's button";
    turn(-30);
    EXPECT_EQ(drawnFrames(), onExit) << "counter-clockwise back to the first stop";
    turn(-1);
    EXPECT_EQ(drawnFrames(), onExit) << "which stays";
    turn(9);
    EXPECT_EQ(drawnFrames(), on(bar, 0));
    sent.clear();
    knobKey(23);  // Enter on the bar's top-down button
    EXPECT_EQ(sent.empty() ? std::string() : sent.front(), "vpe 13=2");
    EXPECT_TRUE(settleUntil([] { return VwgVwprtStsTopDnVwActv.value(); })) << "the top-down view on";
    EXPECT_EQ(drawnFrames(), on(bar, 0)) << "the frame stays on the button as the bar is drawn again";
    turn(-1);
    EXPECT_EQ(drawnFrames(), on(strip, 4));
    sent.clear();
    knobKey(23);  // Enter on the strip's top-down button
    EXPECT_EQ(sent.empty() ? std::string() : sent.front(), "vpe 13=2");
    EXPECT_TRUE(settleUntil([] { return !VwgVwprtStsTopDnVwActv.value(); })) << "the top-down view off";
    EXPECT_EQ(drawnFrames(), on(strip, 4)) << "the frame stays on the button as the strip is drawn again";
    // The arrow pages the buttons as its tap does, and back.
    turn(-4);
    ASSERT_EQ(drawnFrames(), on(strip, 0));
    vz_widgets::ListWidget* rows = nullptr;
    for (auto* list : renderer.displayWidget(0)->findChildren<vz_widgets::ListWidget*>())
        if (list->property("id").toString().toStdString() == strip) rows = list;
    ASSERT_NE(rows, nullptr);
    const std::uint32_t firstPage = rows->rowCount();
    knobKey(23);
    EXPECT_TRUE(settleUntil([&] { return rows->rowCount() != firstPage; })) << "the second group";
    EXPECT_EQ(drawnFrames(), on(strip, 0));
    knobKey(23);
    EXPECT_TRUE(settleUntil([&] { return rows->rowCount() == firstPage; })) << "the first group again";
    EXPECT_EQ(drawnFrames(), on(strip, 0));
    // The rear perspective view's button brings the rear camera's page.
    turn(1);
    sent.clear();
    knobKey(23);
    EXPECT_EQ(sent.empty() ? std::string() : sent.front(), "vpe 11=5");
    EXPECT_TRUE(settleUntil([&] { return drawn("camera_vpm_rear") && !drawn("camera_vpm_front"); }));
    EXPECT_EQ(drawnFrames(), onExit) << "one frame, on the rear page's Exit";
    turn(-1);
    EXPECT_EQ(drawnFrames(), onExit) << "Exit is the rear page's first stop";
    turn(30);
    EXPECT_TRUE(onCurbMenu()) << "the rear page's turns take the bars and the curb view menu too";
    MFC_KEYPRESS.set(false);
    MFC_ENABLED.set(false);
}

// A camera opened while the knob is in use (from a tile of the controls by
// its Enter) shows one frame, on its Exit: the camera menu shown with it
// frames none of its buttons.
TEST_F(SampleCameras, ACameraOpenedWhileTheKnobIsInUseShowsOneFrameOnItsExit) {
    MFC_ENABLED.set(true);
    turn(1);  // the knob on the controls
    ASSERT_TRUE(MFC_KEYPRESS.value());
    Set(VwgVwprtSts, 1);
    DspFrnt360CmrON.set(true);
    ASSERT_TRUE(settleUntil([&] { return drawn("camera_vpm_front") && drawn("camera_vpm_menu"); }));
    EXPECT_EQ(drawnFrames(), std::vector<std::string>{"img_exit_btn_mfc_camera"});
    MFC_KEYPRESS.set(false);
    MFC_ENABLED.set(false);
}

// By the knob a person opens the camera from the controls' camera tile, goes
// on to the camera settings by the menu and leaves by Back, one level at a
// time: the view comes back with the frame on the menu's settings button,
// whose Enter opened the settings, then the controls come back with the
// frame on the camera tile, where Enter left it, and on nothing else.
TEST_F(SampleCameras, BackFromTheCameraSettingsBringsTheFrameBackOntoTheCameraTile) {
    MFC_ENABLED.set(true);
    const std::string cameraTile = tileFor(21206);
    ASSERT_FALSE(cameraTile.empty());
    RhmiWidget::Screen* home = screenNamed(QStringLiteral("vc_home"));
    ASSERT_NE(home, nullptr);
    const auto framedTiles = [home] {
        std::vector<std::string> framed;
        for (int group = 0; group < 32; ++group) {
            auto* tile =
                qobject_cast<core_widget::Widget*>(home->groups.value(QStringLiteral("home_icon_%1").arg(group)));
            if (tile != nullptr && tile->isVisible() && tile->focus())
                framed.push_back("home_icon_" + std::to_string(group));
        }
        return framed;
    };
    turn(1);  // the knob on the first tile
    turn(std::stoi(cameraTile.substr(std::string("home_icon_").size())));
    ASSERT_EQ(framedTiles(), std::vector<std::string>{cameraTile});
    knobKey(23);  // Enter: the front camera
    ASSERT_TRUE(settleUntil([&] { return drawn("camera_vpm_front"); }));
    knobKey(280);  // KEY UP: the camera menu
    turn(5);       // its settings button
    knobKey(23);
    ASSERT_TRUE(settleUntil([&] { return drawn("camera_vpm_settings"); }));
    knobKey(4);  // Back
    ASSERT_TRUE(settleUntil([&] { return !drawn("camera_vpm_settings") && drawn("camera_vpm_front"); }))
        << "Back from the settings goes back to the view they were opened from";
    EXPECT_FALSE(Shown("6001"));
    EXPECT_EQ(drawnFrames(), std::vector<std::string>{"8018_ics_camera_single_image_vpm_list row 5"});
    knobKey(4);  // Back
    ASSERT_TRUE(settleUntil([&] { return !drawn("camera_vpm_front") && Shown("6001"); }));
    EXPECT_EQ(framedTiles(), std::vector<std::string>{cameraTile});
    for (const std::string& frame : drawnFrames()) EXPECT_EQ(frame.find("camera_smart_control"), std::string::npos) << frame;
    MFC_KEYPRESS.set(false);
    MFC_ENABLED.set(false);
}

// The camera menu by the knob: KEY UP from a view puts the frame on its first
// button, the turns step it over its six buttons and round, and Enter acts on
// the button framed: the rear camera's asks for the rear view.
TEST_F(SampleCameras, TheCameraMenuByTheKnobStepsOverItsButtonsAndEnterActsOnTheFramedOne) {
    MFC_ENABLED.set(true);
    Set(VwgVwprtSts, 1);
    DspFrnt360CmrON.set(true);
    ASSERT_TRUE(settleUntil([&] { return drawn("camera_vpm_front"); }));
    turn(1);
    knobKey(280);  // KEY UP
    const auto onMenu = [](int row) {
        return std::vector<std::string>{"8018_ics_camera_single_image_vpm_list row " + std::to_string(row)};
    };
    EXPECT_EQ(drawnFrames(), onMenu(0));
    turn(2);
    EXPECT_EQ(drawnFrames(), onMenu(2));
    turn(3);
    EXPECT_EQ(drawnFrames(), onMenu(5));
    turn(2);
    EXPECT_EQ(drawnFrames(), onMenu(1)) << "round to the first button, then the second";
    sent.clear();
    knobKey(23);
    EXPECT_EQ(sent.empty() ? std::string() : sent.front(), "vpe 11=5");
    EXPECT_TRUE(settleUntil([&] { return drawn("camera_vpm_rear"); })) << "the rear view";
    MFC_KEYPRESS.set(false);
    MFC_ENABLED.set(false);
}

// The camera settings by the knob: opened by Enter on the camera menu's
// settings button, the page shows one frame, on its Exit (the menu's goes);
// the turns step it over the rows that can be chosen (the top-down switch and
// the guideline choices, not their header) and on to the view buttons below
// the picture, and back to Exit; Enter on a row
// acts as its tap does, and the frame stays on the row as the list is drawn
// anew; KEY UP goes to the menu and KEY DOWN into the list, on its first
// row, where Enter acts; Enter on Exit closes the camera.
TEST_F(SampleCameras, TheCameraSettingsByTheKnobHaveOneFrameWhereEnterActs) {
    MFC_ENABLED.set(true);
    Set(VwgVwprtSts, 1);
    DspFrnt360CmrON.set(true);
    ASSERT_TRUE(settleUntil([&] { return drawn("camera_vpm_front"); }));
    // The camera system offers both kinds of guidelines.
    const std::vector<plix::Bindable<bool>*> guidelines{&VwgCtlBtnPrsncDynGdlns, &VCBA_DynGdlnsActv,
                                                        &VwgCtlBtnPrsncTrlrGdlns, &VCBA_TrlrGdlnsActv};
    for (plix::Bindable<bool>* item : guidelines) item->set(true);
    const std::vector<std::string> onExit{"img_exit_btn_mfc_camera"};
    const auto onRow = [](int row) {
        return std::vector<std::string>{"8013_vpm_settings_view_list row " + std::to_string(row)};
    };
    const auto onMenu = [](int row) {
        return std::vector<std::string>{"8018_ics_camera_single_image_vpm_list row " + std::to_string(row)};
    };
    turn(1);
    knobKey(280);  // KEY UP: the camera menu
    turn(5);
    ASSERT_EQ(drawnFrames(), onMenu(5)) << "the settings button";
    knobKey(23);
    ASSERT_TRUE(settleUntil([&] { return drawn("camera_vpm_settings"); }));
    EXPECT_EQ(drawnFrames(), onExit) << "one frame, on Exit";
    // Top Down, the header passed over, Vehicle, Trailering, Off, then the
    // view buttons below the picture.
    const std::vector<std::string> onStrip{"8009_ics_camera_vpm_rearview_topdown_multipart_buttons_list1 row 0"};
    for (const std::vector<std::string>& next : {onRow(0), onRow(2), onRow(3), onRow(4), onStrip}) {
        turn(1);
        EXPECT_EQ(drawnFrames(), next);
    }
    turn(-5);
    EXPECT_EQ(drawnFrames(), onExit) << "back to Exit";
    turn(1);
    sent.clear();
    knobKey(23);  // Enter on the top-down switch
    EXPECT_EQ(sent.empty() ? std::string() : sent.front(), "vpe 13=2");
    EXPECT_TRUE(settleUntil([] { return VwgVwprtStsTopDnVwActv.value(); })) << "the top-down view on";
    EXPECT_EQ(drawnFrames(), onRow(0)) << "the frame stays on the switch as the list is drawn anew";
    turn(1);
    sent.clear();
    knobKey(23);  // Enter on the vehicle's guidelines
    EXPECT_EQ(sent.empty() ? std::string() : sent.front(), "vpe 14=1");
    EXPECT_EQ(drawnFrames(), onRow(2));
    knobKey(280);  // KEY UP
    EXPECT_EQ(drawnFrames(), onMenu(0));
    knobKey(281);  // KEY DOWN: into the list, on its first row
    EXPECT_EQ(drawnFrames(), onRow(0));
    sent.clear();
    knobKey(23);
    EXPECT_EQ(sent.empty() ? std::string() : sent.front(), "vpe 13=2") << "Enter acts on the row framed";
    EXPECT_EQ(drawnFrames(), onRow(0));
    turn(-1);
    EXPECT_EQ(drawnFrames(), onExit);
    sent.clear();
    knobKey(23);
    EXPECT_TRUE(settleUntil([&] { return !drawn("camera_vpm_settings"); })) << "Enter on Exit closes the camera";
    EXPECT_EQ(sent.empty() ? std::string() : sent.front(), "vpe 12=0");
    for (plix::Bindable<bool>* item : guidelines) item->set(false);
    VwgVwprtStsTopDnVwActv.set(false);
    VGVS_DynActv.set(false);
    MFC_KEYPRESS.set(false);
    MFC_ENABLED.set(false);
}

// On the sample's touch display no knob frame shows on the camera pages:
// "Exit" is drawn without one.
TEST_F(SampleCameras, TheCameraPagesShowNoKnobFrameOnATouchDisplay) {
    ASSERT_FALSE(MFC_ENABLED.value());
    Set(VwgVwprtSts, 1);
    DspFrnt360CmrON.set(true);
    ASSERT_TRUE(settleUntil([&] { return drawn("camera_vpm_multipart_buttons") && drawn("camera_vpm_front"); }));
    for (const auto& [name, menuButton] : std::vector<std::pair<const char*, int>>{
             {"camera_vpm_front", -1}, {"camera_vpm_rear", 1}, {"camera_8012_camera_view", 2},
             {"camera_8027_trailer_camera", 4}, {"camera_vpm_settings", 5}}) {
        SCOPED_TRACE(name);
        if (menuButton >= 0) {
            tapOnTop("camera_vpm_menu", "8018_ics_camera_single_image_vpm_list", QPoint(menuButton * 118 + 55, 48));
            ASSERT_TRUE(settleUntil([&] { return drawn(name); }));
        }
        EXPECT_EQ(drawnFrames(), std::vector<std::string>{});
        auto* twin = widgetOf<vz_widgets::ImageWidget>(QString::fromLatin1(name),
                                                       QStringLiteral("img_exit_btn_mfc_camera"));
        ASSERT_NE(twin, nullptr);
        EXPECT_FALSE(twin->isVisible() && IsFramePicture(twin->currentImage().url)) << "a frame round Exit";
    }
}

// With the knob, Back from the camera leaves the frame where the controls
// home draws it: the camera bar over the home, shown again as the camera
// closes, keeps no frame on its first icon from the camera's focus.
TEST_F(SampleCameras, BackFromTheCameraLeavesNoFrameOnTheCameraBar) {
    MFC_ENABLED.set(true);
    turn(1);  // the knob on the home
    Set(VwgVwprtSts, 1);
    DspFrnt360CmrON.set(true);
    ASSERT_TRUE(settleUntil([&] { return drawn("camera_vpm_front"); }));
    turn(1);
    knobKey(4);  // Back
    ASSERT_TRUE(settleUntil([&] { return !drawn("camera_vpm_front"); }));
    for (const std::string& frame : drawnFrames()) EXPECT_EQ(frame.find("camera_smart_control"), std::string::npos) << frame;
    MFC_KEYPRESS.set(false);
    MFC_ENABLED.set(false);
}

}  // namespace

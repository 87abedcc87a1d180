// Touching the sample's screens as a person does: presses, moves and releases
// go to the host window through the window system, so Qt routes them to
// whatever lies under the pointer, as in the running program.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <memory>

#include "renderer/host/display_manager.h"
#include "renderer/host/geometry_keepers.h"
#include "renderer/host/hmi_main_window.h"
#include "sample_project_fixture.h"
#include "support/host_window_placed.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"
#include "widgets/core_widget.h"
#include "widgets/list_widget.h"
#include "widgets/screen_widget.h"

namespace {

using talvo::test::CallbackRecorder;

class SampleTouch : public talvo::test::SampleProjectTest {
protected:
    void SetUp() override {
        // Window places stored by earlier runs stay out of the way.
        cwd = std::make_unique<talvo::test::ScopedTempDir>();
        SampleProjectTest::SetUp();
        if (HasFatalFailure()) return;
        window = &DisplayManager::instance()->mainWindow();
        // The window and its pages take their stored places first; then the
        // whole centre display is put in view, as in the sample's place.
        ASSERT_TRUE(talvo::test::PlaceHostWindow(window));
        settle();
        talvo::test::ShowDisplayTab(renderer.displayWidget(0));
        // Every callback but the renderer's messages and its ready report.
        for (int type = 0; type <= 40; ++type)
            if (type != 9 && type != 37) renderer.registerCallback(type, &CallbackRecorder::Receive);
    }

    // The point of the host window at a share of the widget's size.
    QPoint at(QWidget* target, QPointF share) const {
        return target->mapTo(window, QPoint(static_cast<int>(share.x() * (target->width() - 1)),
                                            static_cast<int>(share.y() * (target->height() - 1))));
    }
    void press(QPoint point) {
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, point);
        settle();
    }
    void release(QPoint point) {
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, point);
        settle();
    }
    // A press, a move in ten steps and a release, as a finger drags.
    template <typename WhileHeld>
    void drag(QPoint from, QPoint to, WhileHeld whileHeld) {
        press(from);
        for (int step = 1; step <= 10; ++step) {
            QTest::mouseMove(window->windowHandle(), from + (to - from) * step / 10);
            settle();
        }
        whileHeld();
        release(to);
    }
    // The home screen with what the start-up shows over it on the same
    // display: the indicators and the camera overlay.
    RhmiWidget::Screen* showBenchAsAtStart() {
        RhmiWidget::Screen* home = showBench();
        if (home == nullptr) return nullptr;
        for (const char* over : {"6132", "8034"})
            if (renderer.showScreen(over, 0) != 0) return nullptr;
        settle();
        return home;
    }

    // "type:widget:text" of each callback raised so far, once the queued
    // ones have been delivered.
    static QStringList raised() {
        QStringList texts;
        talvo::test::WaitFor([&texts] {
            QApplication::processEvents();
            texts.clear();
            for (const auto& call : CallbackRecorder::calls())
                texts << QStringLiteral("%1:%2:%3").arg(call.type).arg(call.name, call.text);
            return false;
        }, std::chrono::milliseconds(100));
        return texts;
    }

    void TearDown() override {
        SampleProjectTest::TearDown();
        cwd.reset();
    }

    std::unique_ptr<talvo::test::ScopedTempDir> cwd;
    QWidget* window = nullptr;
    CallbackRecorder recorder;
};

// A press and release on each kind of widget of the home screen reaches that
// widget (nothing drawn over it takes the touch), shows its pressed look
// while held and raises its callbacks.
TEST_F(SampleTouch, EachWidgetOfTheHomeScreenAnswersATap) {
    RhmiWidget::Screen* home = showBench();
    ASSERT_NE(home, nullptr);
    struct Case {
        const char* widget;
        QPointF share;
        bool focusedWhileHeld;  // the pressed look of a widget with touch handlers
        QStringList callbacks;
        // The callback that ends the focus animation the press started, which
        // comes when its frames have played, whatever else came meanwhile.
        const char* animationEnd = nullptr;
    };
    const Case cases[] = {
        {"img_seat_heat", {0.5, 0.5}, true, {"0:img_seat_heat:70010_77_SeatHeatDown", "0:img_seat_heat:70010_78_SeatHeatPressed"},
         "20:img_seat_heat:"},
        {"grp_climate", {0.5, 0.5}, true, {"0:grp_climate:70010_78_ClimatePressed"}},
        {"img_btn_ok", {0.5, 0.5}, false, {"0:img_btn_ok:70010_78_HomeOkPressed"}},
        {"static_list", {0.5, 0.08}, false, {"3:static_list:"}},  // the first row, selected
        {"70010_volume_bar", {0.8, 0.5}, false,
         {"14:70010_volume_bar:", "32:70010_volume_bar:", "35:70010_volume_bar:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widget);
        QWidget* target = home->widgetsByName.value(c.widget);
        ASSERT_NE(target, nullptr);
        const QPoint point = at(target, c.share);
        EXPECT_EQ(window->childAt(point), target) << "something over it takes the touch";
        CallbackRecorder::calls().clear();
        press(point);
        if (c.focusedWhileHeld) { EXPECT_TRUE(qobject_cast<core_widget::Widget*>(target)->focus()); }
        release(point);
        EXPECT_FALSE(qobject_cast<core_widget::Widget*>(target)->focus());
        QStringList texts = raised();
        if (c.animationEnd != nullptr) {
            const QString end = QString::fromLatin1(c.animationEnd);
            EXPECT_TRUE(talvo::test::WaitFor([&] {
                texts = raised();
                return texts.contains(end);
            })) << "the focus animation ends with its callback";
            texts.removeAll(end);
        }
        // Repeated drag callbacks of a bar aside, each callback once, in order.
        texts.removeDuplicates();
        EXPECT_EQ(texts.join(' ').toStdString(), c.callbacks.join(' ').toStdString());
    }
}

// The smart-controls pop-up shows over the home screen with the rows its
// logic fills; a row answers with its number, and a touch beside the panel,
// where only its dismiss element lies, raises the close event its X raises.
TEST_F(SampleTouch, ThePopUpShowsOverTheHomeScreenAndItsDismissTakesOnlyTouchesBesideIt) {
    ASSERT_NE(showBench(), nullptr);
    ASSERT_EQ(renderer.showScreen("6090", 0), 0);
    settle();
    RhmiWidget::Screen* popup = screenNamed(QStringLiteral("vc_smart_controls_popup"));
    ASSERT_NE(popup, nullptr);
    QWidget* row = popup->widgetsByName.value(QStringLiteral("grp_multiple_smart_controls_5"));
    ASSERT_NE(row, nullptr);
    for (const char* name : {"img_multiple_smart_control_mfc_15", "virtualcontrols_1_6_3F_SmartControls_csm"})
        EXPECT_TRUE(popup->widgetsByName.contains(QString::fromLatin1(name))) << name;
    QWidget* hit = window->childAt(at(row, {0.5, 0.5}));
    EXPECT_TRUE(hit == row || row->isAncestorOf(hit)) << "something over the row takes the touch";

    CallbackRecorder::calls().clear();
    press(at(row, {0.5, 0.5}));
    release(at(row, {0.5, 0.5}));
    EXPECT_EQ(raised().join(' ').toStdString(), "0:grp_multiple_smart_controls_5:6090_78_SmartControlRow(5)");

    // Beside the panel, over the home screen's list.
    QWidget* list = screenNamed(QStringLiteral("widget_bench"))->widgetsByName.value(QStringLiteral("static_list"));
    ASSERT_NE(list, nullptr);
    CallbackRecorder::calls().clear();
    press(at(list, {0.2, 0.5}));
    release(at(list, {0.2, 0.5}));
    const QStringList texts = raised();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.first().endsWith(QStringLiteral("6090_78_21283"))) << texts.join(' ').toStdString();
}

// The arrows of the static list's scroll bar: each press pages the list
// (the bar drives the list it names) and raises the arrow's own callback,
// with the arrow's pressed look while held; the indicators the start-up
// shows over the home screen let the touches through.
TEST_F(SampleTouch, AScrollBarArrowPagesTheListAndRaisesItsCallback) {
    RhmiWidget::Screen* home = showBenchAsAtStart();
    ASSERT_NE(home, nullptr);
    auto* list = qobject_cast<vz_widgets::ListWidget*>(home->widgetsByName.value(QStringLiteral("static_list")));
    QWidget* bar = home->widgetsByName.value(QStringLiteral("static_list_scroll"));
    ASSERT_TRUE(list != nullptr && bar != nullptr);
    const std::uint32_t shown = list->lastVisibleRow() + 1;
    ASSERT_EQ(list->firstVisibleRow(), 0u);
    ASSERT_LT(shown, list->rowCount());
    struct Case {
        const char* arrow;
        double share;  // down the bar
        std::uint32_t firstVisibleAfter;
        const char* callback;
    };
    const Case cases[] = {
        {"static_list_scroll_down", 0.97, shown, "0:static_list_scroll_down:70010_77_ListScrollDown"},
        {"static_list_scroll_down", 0.97, 2 * shown, "0:static_list_scroll_down:70010_77_ListScrollDown"},
        {"static_list_scroll_up", 0.03, shown, "0:static_list_scroll_up:70010_77_ListScrollUp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrow);
        const QPoint point = at(bar, {0.5, c.share});
        QWidget* hit = window->childAt(point);
        EXPECT_TRUE(hit == bar || bar->isAncestorOf(hit)) << "something over the bar takes the touch";
        core_widget::Widget* arrow = nullptr;
        for (QWidget* part : bar->findChildren<QWidget*>())
            if (part->property("id").toString() == QLatin1String(c.arrow)) arrow = qobject_cast<core_widget::Widget*>(part);
        ASSERT_NE(arrow, nullptr);
        CallbackRecorder::calls().clear();
        press(point);
        EXPECT_TRUE(arrow->focus());
        release(point);
        EXPECT_FALSE(arrow->focus());
        EXPECT_EQ(list->firstVisibleRow(), c.firstVisibleAfter);
        EXPECT_EQ(raised().join(' ').toStdString(), c.callback);
    }
}

// Dragging the bench's static list scrolls its rows with the finger, and
// dragging the controls home's tile pages moves the page strip and lands on the next
// page that the grid put in it; neither drag is taken as a tap.
TEST_F(SampleTouch, DraggingTheListAndTheHomeScrollPageMovesThem) {
    RhmiWidget::Screen* home = showBenchAsAtStart();
    ASSERT_NE(home, nullptr);
    auto* list = qobject_cast<vz_widgets::ListWidget*>(home->widgetsByName.value(QStringLiteral("static_list")));
    ASSERT_NE(list, nullptr);
    CallbackRecorder::calls().clear();
    std::uint32_t firstWhileHeld = 0;
    drag(at(list, {0.5, 0.9}), at(list, {0.5, 0.1}), [&] { firstWhileHeld = list->firstVisibleRow(); });
    EXPECT_GE(firstWhileHeld, 3u) << "the rows follow a drag of most of the list's height";
    EXPECT_EQ(list->firstVisibleRow(), firstWhileHeld);
    EXPECT_FALSE(raised().join(' ').contains(QStringLiteral("3:static_list"))) << "a drag selects no row";

    // The tile pages are the controls home's, in the bench's place.
    ASSERT_EQ(renderer.hideScreen("70010"), 0);
    RhmiWidget::Screen* controls = showHome();
    ASSERT_NE(controls, nullptr);
    auto* pages =
        qobject_cast<vz_widgets::ScrollPageWidget*>(controls->scrollPages.value(QStringLiteral("6001_VC_HomeScroll")));
    ASSERT_NE(pages, nullptr);
    // As the grid does: three pages, the second and third in the strip too
    // (the scroll page is filed under its screen's id).
    ASSERT_EQ(renderer.setPageCount("6001_VC_HomeScroll", 3), 0);
    ASSERT_EQ(renderer.configurePage("6001_VC_HomeScroll", 1, 1), 0);
    ASSERT_EQ(renderer.configurePage("6001_VC_HomeScroll", 2, 1), 0);
    ASSERT_EQ(pages->currentPage(), 0);
    // Beyond the swipe threshold: half the width of the screen it lies on.
    const QPoint from = at(pages, {0.97, 0.5});
    const QPoint to = at(pages, {0.03, 0.5});
    ASSERT_GT(from.x() - to.x(), pages->swipeThreshold());
    QWidget* hit = window->childAt(from);
    EXPECT_TRUE(hit == pages || pages->isAncestorOf(hit))
        << "something over the pages takes the touch: " << (hit ? hit->metaObject()->className() : "") << " "
        << (hit ? hit->property("id").toString().toStdString() : std::string());
    int stripWhileHeld = 0;
    drag(from, to, [&] { stripWhileHeld = pages->pageStrip()->x(); });
    EXPECT_EQ(stripWhileHeld, to.x() - from.x()) << "the strip follows the finger";
    EXPECT_TRUE(talvo::test::WaitFor([&] {
        QApplication::processEvents();
        return pages->pageStrip()->x() == -pages->width();
    })) << pages->pageStrip()->x();
    EXPECT_EQ(pages->currentPage(), 1);
}

}  // namespace

// The climate strip along the bottom of the centre display covers no tile of
// the controls home: at the middle of each tile of the second row (the region
// the climate bar covered before it became a strip) the touch goes to the
// controls home (here to its tile pages, which the tile grid's logic puts the
// tiles over in the running program), and each control of the strip takes
// its own. A fly-out lies over the tiles only while it is shown.
TEST_F(SampleTouch, TheClimateStripCoversNoTileAndTakesItsOwnTaps) {
    RhmiWidget::Screen* controls = showHome();
    ASSERT_NE(controls, nullptr);
    ASSERT_EQ(renderer.showScreen("9001", 0), 0);
    settle();
    RhmiWidget::Screen* strip = screenNamed(QStringLiteral("hvac_bar_center"));
    ASSERT_NE(strip, nullptr);
    const auto hitOf = [this](QWidget* target) { return window->childAt(at(target, {0.5, 0.5})); };
    const auto within = [](QWidget* outer, QWidget* hit) { return hit == outer || outer->isAncestorOf(hit); };
    for (const char* tile : {"home_icon_5", "home_icon_6", "home_icon_7", "home_icon_8"}) {
        SCOPED_TRACE(tile);
        QWidget* target = controls->widgetsByName.value(QString::fromLatin1(tile));
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(within(controls->screenWidget, hitOf(target))) << "a climate view lies over the tile";
        CallbackRecorder::calls().clear();
        press(at(target, {0.5, 0.5}));
        release(at(target, {0.5, 0.5}));
        const QStringList texts = raised();
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& t) { return t.contains(QLatin1String(":6001_")); }))
            << texts.join(' ').toStdString();
    }
    struct Case {
        const char* widget;
        const char* callback;  // the callback raised
    };
    const Case cases[] = {
        {"btn_fan_up", "0:btn_fan_up:9001_78_9402"},
        {"img_left_temp_indicator", "0:img_left_temp_indicator:9001_78_21353"},
        {"dyn_lbl_righttemp", "0:dyn_lbl_righttemp:9001_78_21354"},
        {"img_btn_right_seat_flyout", "0:img_btn_right_seat_flyout:9001_78_21385"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widget);
        QWidget* target = nullptr;
        for (QWidget* found : strip->widgetsByName.values(QString::fromLatin1(c.widget)))
            if (found->parentWidget() == strip->screenWidget) target = found;
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(within(target, hitOf(target))) << "something over it takes the touch";
        CallbackRecorder::calls().clear();
        press(at(target, {0.5, 0.5}));
        release(at(target, {0.5, 0.5}));
        const QStringList texts = raised();
        EXPECT_TRUE(texts.contains(QLatin1String(c.callback))) << texts.join(' ').toStdString();
    }

    // The left temperature's fly-out, above the strip's left temperature, lies
    // over the second row's middle tile while it is shown, and gives it back
    // when it is hidden.
    QWidget* tile = controls->widgetsByName.value(QStringLiteral("home_icon_7"));
    ASSERT_NE(tile, nullptr);
    ASSERT_EQ(renderer.showScreen("9006", 0), 0);
    settle();
    RhmiWidget::Screen* flyout = nullptr;
    renderer.forEachLoadedScreen([&](RhmiWidget::Screen* screen) {
        if (screen->screenWidget == nullptr || screen->screenWidget->objectName() != "hvac_9006_hvac_flyout_temp_l" ||
            !screen->screenWidget->isVisible())
            return false;
        flyout = screen;
        return true;
    });
    ASSERT_NE(flyout, nullptr);
    EXPECT_TRUE(within(flyout->screenWidget, hitOf(tile)));
    ASSERT_EQ(renderer.hideScreen("9006"), 0);
    settle();
    EXPECT_TRUE(within(controls->screenWidget, hitOf(tile)));
}

#pragma once
// A renderer started on the bundled sample project as a fresh process starts
// it: both displays open, the language the start-up gives it first (North
// American English, catalogue language 8), the Default theme. The
// including file defines TALVO_SAMPLE_DIR.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QByteArray>
#include <QString>
#include <array>
#include <cstring>
#include <vector>

#include "renderer_test_support.h"
#include "support/main_loop_runner.h"
#include "widgets/dynamic_list_data_adapter.h"
#include "widgets/resource_manager.h"
#include "widgets/screen_widget.h"
#include "widgets/widget_callback_dispatcher.h"
#include "test_paths.h"

namespace talvo::test {

// Rows for the home screen's dynamic list, as the screen logic hands them
// over: an icon, a name and a level bar per row.
struct DeviceRows {
    DeviceRows(int count, const char* icon) : names(count), states(count), elements(count), rows(count) {
        for (int r = 0; r < count; ++r) {
            names[r] = QByteArray("Device ") + QByteArray::number(r + 1);
            states[r][0] = {0, icon, icon};
            states[r][1] = {0, names[r].constData(), nullptr};
            DynamicListElement* e = elements[r].data();
            std::memset(e, 0, sizeof(DynamicListElement) * 3);
            e[0].kind = 0;
            e[0].name = "device_icon";
            e[0].look.stateCount = 1;
            e[0].look.states = &states[r][0];
            e[1].kind = 1;
            e[1].name = "device_name";
            e[1].look.stateCount = 1;
            e[1].look.states = &states[r][1];
            e[2].kind = 2;
            e[2].name = "device_level";
            e[2].bar.track = "progress_housing.png";
            e[2].bar.fill = "progress_fill.png";
            e[2].value = 50;
            rows[r] = {3, "row_small", e, nullptr};
        }
    }
    std::vector<QByteArray> names;
    std::vector<std::array<DynamicListElementState, 2>> states;
    std::vector<std::array<DynamicListElement, 3>> elements;
    std::vector<DynamicListRow> rows;
};

class SampleProjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        core_widget::ResourceManager::defaultManager()->setLanguage(-1);
        ASSERT_EQ(renderer.initRHMI(), 0);
        // The language the program's start-up gives the renderer first: the
        // catalogue language of display language 0, North American English.
        ASSERT_EQ(renderer.setLanguage(8), 0);
    }
    void TearDown() override { renderer.closeDisplays(); }

    // The newest built screen of that name.
    RhmiWidget::Screen* screenNamed(const QString& name) {
        RhmiWidget::Screen* found = nullptr;
        renderer.forEachLoadedScreen([&](RhmiWidget::Screen* screen) {
            if (screen->screenWidget == nullptr || screen->screenWidget->objectName() != name) return false;
            found = screen;
            return true;
        });
        return found;
    }

    // Shows the home screen (6001) and returns it once built; null when it
    // could not be shown.
    RhmiWidget::Screen* showHome() {
        if (renderer.showScreen("6001", 0) != 0) return nullptr;
        settle();
        return screenNamed(QStringLiteral("vc_home"));
    }
    // The same for the widget bench (70010).
    RhmiWidget::Screen* showBench() {
        if (renderer.showScreen("70010", 0) != 0) return nullptr;
        settle();
        return screenNamed(QStringLiteral("widget_bench"));
    }

    template <typename Widget>
    Widget* widgetOf(const QString& screen, const QString& name) {
        RhmiWidget::Screen* built = screenNamed(screen);
        return built == nullptr ? nullptr : dynamic_cast<Widget*>(built->widgetsByName.value(name));
    }

    // Hands the rows to the widget bench's dynamic list (filed under its
    // screen's id) and shows each row's icon in its state 0, as the screen
    // logic does.
    void showDevices(const DeviceRows& devices) {
        const int count = static_cast<int>(devices.rows.size());
        auto* rows = const_cast<DynamicListRow*>(devices.rows.data());
        ASSERT_EQ(renderer.updateDynamicListData("70010_dynamic_list", count, count, rows), 0);
        for (int row = 1; row <= count; ++row)
            ASSERT_EQ(renderer.setDynamicListElementData("70010_dynamic_list", row, "device_icon", 0, nullptr, nullptr),
                      0);
        settle();
    }

    // One mouse event of the left button at a point of the widget; the
    // button is held for all but the release.
    static void Mouse(QWidget* widget, QEvent::Type type, QPoint at) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    // A press and a release with the left button at a point of the widget.
    static void TapAt(QWidget* widget, QPoint at) {
        Mouse(widget, QEvent::MouseButtonPress, at);
        Mouse(widget, QEvent::MouseButtonRelease, at);
    }
    // A tap in the widget's middle.
    static void Tap(QWidget* widget) { TapAt(widget, widget->rect().center()); }
    // A finger's drag across the widget: pressed at `from`, moved by `by` in
    // `steps` even moves, let go there.
    static void DragBy(QWidget* widget, QPoint from, QPoint by, int steps) {
        Mouse(widget, QEvent::MouseButtonPress, from);
        for (int step = 1; step <= steps; ++step) Mouse(widget, QEvent::MouseMove, from + by * step / steps);
        Mouse(widget, QEvent::MouseButtonRelease, from + by);
    }

    // Posted work and queued widget callbacks reach the application inside
    // the renderer's updates, as the main loop's ticks deliver them.
    void deliverToApplication() {
        for (int pass = 0; pass < 3; ++pass) {
            DrainMainLoop();
            renderer.updateRHMI(0);
            while (!WidgetCallbackDispatcher::instance()->idle()) renderer.updateRHMI(0);
        }
    }

    // Lets posted language and theme changes reach the widgets.
    static void settle() {
        for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
    }

    SampleStart start{QStringLiteral(TALVO_SAMPLE_DIR "/project/project.xml")};
    RhmiWidget renderer;
};

}  // namespace talvo::test

// Where the tool windows open beside the sample's host window (0, 0, 1854 x
// 1040: the centre display of the sample's display type is 1824 pixels wide)
// on the 2560x1080 screen that scripts/run opens and on a 1920x1080 one, with
// and without a window manager's borders and title bars; and that every tab of
// the development simulator is laid out whole in the window's opening size.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QRect>
#include <QScrollArea>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <string>
#include <vector>

#include "simulator/app_channel_handler_win.h"
#include "simulator/dev_simulation.h"
#include "simulator/key_dispatcher_handler.h"
#include "simulator/simulation_window.h"
#include "simulator/susd_widget.h"
#include "support/calibration_setup.h"
#include "support/fresh_process.h"
#include "widgets/window_places.h"
#include "test_paths.h"

namespace {

// What a window manager adds around a window's client area.
constexpr int kTitle = 32;
constexpr int kBorder = 4;

QRect Framed(const QRect& client) {
    return QRect(client.left(), client.top(), client.width() + 2 * kBorder, client.height() + kTitle + kBorder);
}

struct Opening {
    const char* name;
    QSize client;
};

// The simulator windows in both orders of opening, then the console.
TEST(WindowPlaces, TheToolWindowsStandBesideTheHostOrAtTheRightEdgeOfANarrowScreen) {
    QSettings ini(QStringLiteral(TALVO_SAMPLE_DIR "/HmiApp.ini"), QSettings::IniFormat);
    const QRect hostClient = ini.value(QStringLiteral("Window_HmiMainWindow_Geometry")).toRect();
    ASSERT_TRUE(hostClient.isValid());
    const Opening simulation{"Simulation", QSize(plix::kSimulationOpeningWidth, plix::kSimulationOpeningHeight)};
    const Opening simulator{"DevSimulation",
                            QSize(plix::kDevSimulationOpeningWidth, plix::kDevSimulationOpeningHeight)};
    for (const QRect& screen : {QRect(0, 0, 2560, 1080), QRect(0, 0, 1920, 1080)}) {
        for (bool managed : {false, true}) {
            for (bool simulatorFirst : {false, true}) {
                SCOPED_TRACE(std::to_string(screen.width()) + (managed ? " with a window manager" : " without one") +
                             (simulatorFirst ? ", simulator first" : ", simulation first"));
                const QSize extra = managed ? QSize(2 * kBorder, kTitle + kBorder) : QSize();
                const QRect host = managed ? Framed(hostClient) : hostClient;
                ASSERT_TRUE(screen.contains(host));
                std::vector<Opening> order = {simulation, simulator};
                if (simulatorFirst) std::swap(order[0], order[1]);
                QVector<QRect> placed;
                for (const Opening& window : order) {
                    const QSize frame = window.client + extra;
                    const QRect place = vz_widgets::PlaceBesideHost(host, frame, screen, placed, frame.height());
                    SCOPED_TRACE(window.name);
                    EXPECT_EQ(place.size(), frame) << "opens at its full size";
                    EXPECT_TRUE(screen.contains(place));
                    for (const QRect& other : placed) EXPECT_FALSE(place.intersects(other));
                    if (screen.width() == 2560) {
                        EXPECT_FALSE(place.intersects(host)) << "beside the host";
                    } else {
                        // Too narrow for a column beside the host: the right
                        // edge, over the host's right part.
                        EXPECT_EQ(place.right(), screen.right());
                        EXPECT_GT(place.left(), host.left() + host.width() / 2);
                    }
                    placed.append(place);
                }
                // The console at two lines (70 pixels) or more: clear of the
                // host too on the wide screen without a window manager, at
                // the right edge below the Simulation window; where it finds
                // no place, the host's band above its displays takes it
                // (host_windows_test).
                placed.append(host);
                const QRect console = vz_widgets::PlaceBesideHost(host, QSize(520, 260) + extra, screen, placed, 70);
                if (screen.width() == 2560 && !managed) {
                    EXPECT_TRUE(screen.contains(console));
                    for (const QRect& other : placed) EXPECT_FALSE(console.intersects(other));
                    EXPECT_EQ(console.right(), screen.right());
                }
            }
        }
    }
}

// A host window as wide as the screen and too tall to leave room for the
// taller tool window below it at its full height (display type 9 scaled to a
// 2560 x 1080 screen): both stand below the host, clear of it, the later one
// as high as the screen leaves.
TEST(WindowPlaces, BelowAHostAsWideAsTheScreenTheToolWindowsTakeTheHeightLeft) {
    const QRect screen(0, 0, 2560, 1080);
    const QRect host(0, 0, 2560, 543);
    QVector<QRect> placed;
    for (const QSize& size : {QSize(plix::kDevSimulationOpeningWidth, plix::kDevSimulationOpeningHeight),
                              QSize(plix::kSimulationOpeningWidth, plix::kSimulationOpeningHeight)}) {
        const QRect place = vz_widgets::PlaceBesideHost(host, size, screen, placed, 400);
        EXPECT_TRUE(screen.contains(place));
        EXPECT_FALSE(place.intersects(host));
        for (const QRect& other : placed) EXPECT_FALSE(place.intersects(other));
        EXPECT_EQ(place.width(), size.width());
        placed.append(place);
    }
}

// Every tab of the simulator shows whole at the window's opening size: the
// window keeps that size, and no control of a tab lies outside the tab (what
// scrolls inside a tab is a list or the start-up/shut-down service's states,
// which scroll in their own frame while the window's tabs and the service's
// push buttons stay put). The events table shows at least ten events.
void CheckEverySimulatorTab() {
    talvo::test::PrepareCalibrationSettings();
    plix::DevSimulation* window = plix::DevSimulation::instance();
    plix::CreateSusdSimulationPanel();
    window->addTab(QStringLiteral("Key Dispatcher"), new vz::KeyDispatcherHandler());
    window->addTab(QStringLiteral("App Channel - 52"),
                   new vz::AppChannelHandler_Win([](const std::uint8_t*, std::uint16_t) -> std::uint8_t { return 0; }));
    window->getTab(QStringLiteral("CALS"));
    window->loadEventsFile(QStringLiteral(TALVO_SAMPLE_DIR "/ModelEvents.h"));
    const QSize opening(plix::kDevSimulationOpeningWidth, plix::kDevSimulationOpeningHeight);
    window->resize(opening);
    window->show();
    QApplication::processEvents();

    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("mTabWidget"));
    ASSERT_NE(tabs, nullptr);
    for (int index = 0; index < tabs->count(); ++index) {
        SCOPED_TRACE(tabs->tabText(index).toStdString());
        tabs->setCurrentIndex(index);
        QApplication::processEvents();
        EXPECT_EQ(window->size(), opening) << "needs " << tabs->minimumSizeHint().width() << "x"
                                           << tabs->minimumSizeHint().height();
        QWidget* page = tabs->widget(index);
        for (QWidget* control : page->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(page)) continue;
            bool inList = false;
            for (QWidget* up = control->parentWidget(); up != page && up != nullptr; up = up->parentWidget())
                inList = inList || qobject_cast<QAbstractScrollArea*>(up) != nullptr;
            if (inList) continue;
            const QRect on(control->mapTo(page, QPoint(0, 0)), control->size());
            EXPECT_TRUE(page->rect().contains(on))
                << control->metaObject()->className() << " " << control->objectName().toStdString() << " at "
                << on.x() << "," << on.y() << " " << on.width() << "x" << on.height() << " in " << page->width()
                << "x" << page->height();
        }
    }

    // The events table: ten events in full at least.
    tabs->setCurrentIndex(0);
    QApplication::processEvents();
    auto* events = window->findChild<QTableView*>(QStringLiteral("mTableView"));
    ASSERT_NE(events, nullptr);
    ASSERT_GT(events->model()->rowCount(), 10);
    int whole = 0;
    while (events->rowViewportPosition(whole) + events->rowHeight(whole) <= events->viewport()->height()) ++whole;
    EXPECT_GE(whole, 10);

    // The service's states scroll to their last, as a person scrolls to reach
    // it; the tabs and the push buttons stay where they were.
    for (int index = 0; index < tabs->count(); ++index)
        if (tabs->tabText(index) == QLatin1String("Susd Simulation")) tabs->setCurrentIndex(index);
    QApplication::processEvents();
    QWidget* page = tabs->currentWidget();
    QRadioButton* last = nullptr;
    for (QRadioButton* state : page->findChildren<QRadioButton*>())
        if (last == nullptr || state->mapTo(page, QPoint(0, 0)).y() > last->mapTo(page, QPoint(0, 0)).y())
            last = state;
    ASSERT_NE(last, nullptr);
    auto* shutDown = page->findChild<QPushButton*>(QStringLiteral("mPbShutDown"));
    ASSERT_NE(shutDown, nullptr);
    QScrollArea* scroller = nullptr;
    for (QWidget* up = last->parentWidget(); up != nullptr && scroller == nullptr; up = up->parentWidget())
        scroller = qobject_cast<QScrollArea*>(up);
    ASSERT_NE(scroller, nullptr) << "the 43 states are taller than the window";
    const QRect bar(tabs->tabBar()->mapTo(window, QPoint(0, 0)), tabs->tabBar()->size());
    const QPoint button = shutDown->mapTo(window, QPoint(0, 0));
    scroller->ensureWidgetVisible(last);
    QApplication::processEvents();
    EXPECT_GT(scroller->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(window->rect().contains(QRect(last->mapTo(window, QPoint(0, 0)), last->size())));
    EXPECT_EQ(QRect(tabs->tabBar()->mapTo(window, QPoint(0, 0)), tabs->tabBar()->size()), bar);
    EXPECT_EQ(shutDown->mapTo(window, QPoint(0, 0)), button);
    EXPECT_TRUE(window->rect().contains(QRect(button, shutDown->size())));
}

// In a fresh process: the simulator window holds the program's tabs only.
TEST(WindowPlaces, EverySimulatorTabIsLaidOutWholeAtTheOpeningSize) {
    talvo::test::InFreshProcess([] { CheckEverySimulatorTab(); });
}

// The Simulation window's tabs show whole at its opening size too.
TEST(WindowPlaces, EverySimulationTabIsLaidOutWholeAtTheOpeningSize) {
    talvo::test::PrepareCalibrationSettings();
    plix::DevSimulation::instance();  // the application the window needs
    Simulation window;
    window.resize(plix::kSimulationOpeningWidth, plix::kSimulationOpeningHeight);
    window.show();
    QApplication::processEvents();
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    ASSERT_NE(tabs, nullptr);
    for (int index = 0; index < tabs->count(); ++index) {
        SCOPED_TRACE(tabs->tabText(index).toStdString());
        tabs->setCurrentIndex(index);
        QApplication::processEvents();
        QWidget* page = tabs->widget(index);
        for (QWidget* control : page->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(page)) continue;
            const QRect on(control->mapTo(page, QPoint(0, 0)), control->size());
            EXPECT_TRUE(page->rect().contains(on))
                << control->metaObject()->className() << " " << control->objectName().toStdString() << " at "
                << on.x() << "," << on.y() << " " << on.width() << "x" << on.height() << " in " << page->width()
                << "x" << page->height();
        }
    }
}

}  // namespace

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
#include <QScrollBar>
#include <QSettings>
#include <QString>
#include <QTabWidget>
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
                // The console has no free place left on either screen: it
                // goes over the host, still clear of the simulator windows.
                const QRect console = vz_widgets::PlaceBesideHost(host, QSize(520, 260) + extra, screen, placed, 80);
                EXPECT_TRUE(screen.contains(console));
                for (const QRect& other : placed) EXPECT_FALSE(console.intersects(other));
            }
        }
    }
}

// Every tab of the simulator shows whole at the window's opening size: the
// window does not scroll, and no control of a tab lies outside the tab (what
// scrolls inside a tab is a list).
void CheckEverySimulatorTab() {
    talvo::test::PrepareCalibrationSettings();
    plix::DevSimulation* window = plix::DevSimulation::instance();
    plix::CreateSusdSimulationPanel();
    window->addTab(QStringLiteral("Key Dispatcher"), new vz::KeyDispatcherHandler());
    window->addTab(QStringLiteral("App Channel - 52"),
                   new vz::AppChannelHandler_Win([](const std::uint8_t*, std::uint16_t) -> std::uint8_t { return 0; }));
    window->getTab(QStringLiteral("CALS"));
    window->resize(plix::kDevSimulationOpeningWidth, plix::kDevSimulationOpeningHeight);
    window->show();
    QApplication::processEvents();

    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("mTabWidget"));
    ASSERT_NE(tabs, nullptr);
    auto* area = qobject_cast<QScrollArea*>(tabs->parentWidget()->parentWidget());
    ASSERT_NE(area, nullptr);
    for (int index = 0; index < tabs->count(); ++index) {
        SCOPED_TRACE(tabs->tabText(index).toStdString());
        tabs->setCurrentIndex(index);
        QApplication::processEvents();
        // The start-up/shut-down service's 43 states, with their names as
        // captions, are as wide as the window but taller: that page scrolls down.
        const bool scrollsDown = tabs->tabText(index) == QLatin1String("Susd Simulation");
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << "needs " << tabs->minimumSizeHint().width();
        if (!scrollsDown) {
            EXPECT_EQ(area->verticalScrollBar()->maximum(), 0) << "needs " << tabs->minimumSizeHint().height();
        }
        QWidget* page = tabs->widget(index);
        for (QWidget* control : page->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(page)) continue;
            bool inList = false;
            for (QWidget* up = control->parentWidget(); up != page && up != nullptr; up = up->parentWidget())
                inList = inList || qobject_cast<QAbstractScrollArea*>(up) != nullptr;
            if (inList) continue;
            const QRect on(control->mapTo(page, QPoint(0, 0)), control->size());
            const QRect whole = scrollsDown ? QRect(0, 0, page->width(), on.bottom() + 1) : page->rect();
            EXPECT_TRUE(whole.contains(on))
                << control->metaObject()->className() << " " << control->objectName().toStdString() << " at "
                << on.x() << "," << on.y() << " " << on.width() << "x" << on.height() << " in " << page->width()
                << "x" << page->height();
        }
    }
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

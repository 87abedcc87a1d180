#include "app/startup/dev_simulator_setup.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QTimer>

#include "app/event_loop.h"
#include "app/store/shared_bindables.h"
#include "hmi/controller/zerm_services.h"
#include "renderer/host/geometry_keepers.h"
#include "simulator/dev_simulation.h"
#include "simulator/key_dispatcher_handler.h"
#include "simulator/simulation_window.h"
#include "simulator/simulation_wiring.h"
#include "simulator/vpe_mgr_sim.h"
#include "simulator/window_show_hold.h"
#include "statechart/runtime/system_model.h"
#include "vehicle/link/rvs_lin_adapters.h"

namespace {

template <typename T>
void AddBoundSlider(plix::DevSimTabWidget* tab, const char* name, int minimum, int maximum, plix::Bindable<T>& data,
                    const char* words) {
    const QString rowName = QString::fromLatin1(name);
    auto* row = new plix::DevSimPropertyWidget(rowName, minimum, maximum, static_cast<int>(data.value()));
    if (words != nullptr) row->setWords(QString::fromUtf8(words));

    // The slider sets the item with the bits that fit into it.
    QObject::connect(row, &plix::DevSimPropertyWidget::valueChanged, tab,
                     [&data](const QString&, int value) { data.set(static_cast<T>(value)); });

    // Every change of the item moves the slider. The item may be set on any
    // thread; the row is only touched on the GUI thread.
    QPointer<plix::DevSimPropertyWidget> guarded(row);
    auto handle = data.callBacks.append([&data, guarded, rowName]() {
        const int value = static_cast<int>(data.value());
        auto show = [guarded, rowName, value]() {
            if (guarded) guarded->setValue(rowName, value);
        };
        QCoreApplication* application = QCoreApplication::instance();
        if (application == nullptr) return;
        if (QThread::currentThread() == application->thread())
            show();
        else
            QMetaObject::invokeMethod(application, show, Qt::QueuedConnection);
    });
    data.onBind(handle);

    tab->addWidget(rowName, row);
}

// A further window of a kind opens a title bar's height below and right of
// the window before, on the screen.
void PlaceFurtherWindow(QWidget* window, const QWidget* earlier) {
    constexpr int kCascade = 32;
    const QRect frame = earlier->frameGeometry().translated(kCascade, kCascade);
    const QRect fitted = host::FitIntoScreen(frame);
    window->move(fitted.topLeft());
    window->raise();
}

std::function<void(std::function<void()>)>& ShowBound() {
    static std::function<void(std::function<void()>)> arm;
    return arm;
}

// Lets the simulator's windows show once the home screen's first paint has
// ended: the paint event of the home's screen widget is seen on its way in,
// and the windows are shown from the loop's next turns, after the paint and
// the flush of the window that holds it.
class HomeFirstPaint : public QObject {
public:
    HomeFirstPaint() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->inherits("vz_widgets::ScreenWidget")) return false;
        const QString id = watched->property("id").toString();
        if (id != QLatin1String("6001") && id != QLatin1String("600101")) return false;
        QCoreApplication::instance()->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            QTimer::singleShot(0, &plix::ReleaseSimulatorWindows);
            deleteLater();
        });
        return false;
    }
};

}  // namespace

void HoldSimulatorWindowsForTheHome() { plix::HoldSimulatorWindows(); }

void ShowSimulatorWindowsOnceHomeDrawn() {
    if (!plix::SimulatorWindowsHeld() || QCoreApplication::instance() == nullptr) {
        plix::ReleaseSimulatorWindows();
        return;
    }
    const QPointer<HomeFirstPaint> watcher(new HomeFirstPaint());
    // A start whose home never paints (another project, a display left
    // black) shows them all the same, a little later.
    auto release = [watcher] {
        if (watcher) {
            QCoreApplication::instance()->removeEventFilter(watcher);
            watcher->deleteLater();
        }
        plix::ReleaseSimulatorWindows();
    };
    if (ShowBound())
        ShowBound()(release);
    else
        QTimer::singleShot(kSimulatorShowBoundMs, QCoreApplication::instance(), release);
}

void SetSimulatorShowBound(std::function<void(std::function<void()> release)> arm) { ShowBound() = std::move(arm); }

void AddSimulatorSlider(plix::DevSimTabWidget* tab, const char* name, int minimum, int maximum,
                        plix::Bindable<unsigned char>& data, const char* words) {
    AddBoundSlider(tab, name, minimum, maximum, data, words);
}

void AddSimulatorSlider(plix::DevSimTabWidget* tab, const char* name, int minimum, int maximum,
                        plix::Bindable<unsigned short>& data, const char* words) {
    AddBoundSlider(tab, name, minimum, maximum, data, words);
}

void SetupDevSimulator(int argc, char* argv[]) {
    (void)argc;
    (void)argv;
    plix::DevSimulation* simulator = plix::DevSimulation::instance();
    simulator->setWindowTitle(QStringLiteral("Talvos Development Simulator"));
    // It opens beside the host window, at the size every tab is laid out for;
    // a place the user gives it is kept in the program's ini file.
    simulator->setObjectName(QStringLiteral("DevSimulation"));
    simulator->resize(plix::kDevSimulationOpeningWidth, plix::kDevSimulationOpeningHeight);
    // Its place is looked for from its show on: held until the home is
    // drawn, it still takes its place before the Simulation window's.
    plix::WhenSimulatorWindowShows(simulator, [simulator] { new plix_widgets::RestoreGeometry(simulator, true); });

    AddSimulatorSlider(simulator->getTab("IPC Messages"), "BRIGHTNESS", 0, 65535, DisplayBrightness);
    // The volume overlay's items, as the Android side's volume messages set
    // them; each row says what its item is (the item's name is its tool tip).
    plix::DevSimTabWidget* volume = simulator->getTab("Volume Knob");
    AddSimulatorSlider(volume, "Data_VOLUME_KNOB_MAX_VOLUME_SCALE_INFO", 0, 63, Data_VOLUME_KNOB_MAX_VOLUME_SCALE_INFO,
                       "Scale: steps of the volume");
    AddSimulatorSlider(volume, "Data_VOLUME_KNOB_MINIMUM_VOLUME_CAP_INFO", 0, 100,
                       Data_VOLUME_KNOB_MINIMUM_VOLUME_CAP_INFO, "Lowest step shown");
    AddSimulatorSlider(volume, "Data_VOLUME_KNOB_MAXIMUM_VOLUME_CAP_INFO", 0, 63,
                       Data_VOLUME_KNOB_MAXIMUM_VOLUME_CAP_INFO, "Highest step shown (sets the bar's limits)");
    AddSimulatorSlider(volume, "Data_VOLUME_KNOB_CURRENT_VOLUME_INFO", 0, 63, Data_VOLUME_KNOB_CURRENT_VOLUME_INFO,
                       "Volume: its step");
    AddSimulatorSlider(volume, "Data_VOLUME_KNOB_VOLUME_STATUS_INFO", 0, 1, Data_VOLUME_KNOB_VOLUME_STATUS_INFO,
                       "Muted (1) or sound on (0)");

    // The key-dispatcher client opens its panel when it starts.
    InstallKeyDispatcherPanel();
    InstallAppChannelPanel();
    // Each start of the rear-vision channel opens a simulation window. The
    // first opens and keeps its place like the simulator's; a further one
    // (a resume after a shutdown prepare) opens just below and right of the
    // one before, which stays open and connected, so it covers no display.
    SetRvsServiceOpener([](IpcChannelRVSControl::ReceiveCallback callback) {
        CreateSimulationConnections(std::move(callback), [](Simulation* window, Simulation* earlier) {
            if (earlier != nullptr && earlier->isVisible())
                PlaceFurtherWindow(window, earlier);
            else
                plix::WhenSimulatorWindowShows(window, [window] { new plix_widgets::RestoreGeometry(window, true); });
        });
    });
    // In camera configuration 3 the controller opens and closes the camera
    // manager's "Vpe Messages" tab, on the main thread, where its widgets
    // live: a stop request stops the controller on a thread of its own.
    vz::csm::Services().cameraManagerWindow = [](bool open) {
        plix::RunOnMainLoopAndWait(open ? &OpenVpeMgrSim : &CloseVpeMgrSim);
    };

    // Events chosen on the simulator go to the statechart model.
    simulator->setEventListener([](std::int32_t eventId) { GetSystemModel().sendEvent(eventId); });
}

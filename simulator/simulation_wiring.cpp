#include "simulator/simulation_wiring.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include "app/ensure_application.h"
#include "app/log.h"
#include "hmi/channels/rtos_handler.h"
#include "plix/binding/bindable_data_pool.h"
#include "simulator/camera_system_sim.h"
#include "simulator/garage_door_module_sim.h"
#include "simulator/ime_features.h"
#include "simulator/park_assist_module_sim.h"
#include "simulator/simulation_window.h"
#include "simulator/head_up_display_sim.h"
#include "simulator/vehicle_controls_sim.h"
#include "simulator/window_show_hold.h"
#include "vehicle/link/rvs_lin_adapters.h"
#include "vehicle/link/sim_name_tables.h"
#include "vehicle/link/vpe_messages.h"

namespace {

QPointer<Simulation>& Window() {
    static QPointer<Simulation> window;
    return window;
}

// A message of the phone side's application channel, as if it had arrived.
void AndroidMessage(std::uint8_t type, std::uint8_t a, std::uint8_t b, std::uint8_t c) {
    const std::uint8_t message[4] = {type, a, b, c};
    vz::csm::RtosHandler::handleAndroidMessage(message, 4);
}

vz::csm::CameraMgrSim& Camera() { return vz::csm::CameraMgrSim::instance(); }

// Makes the window and ties its signals to the receivers, then places it.
void MakeWindow(const std::function<void(Simulation* made, Simulation* earlier)>& place) {
    const QPointer<Simulation> earlier = Window();
    auto* window = new Simulation();
    Window() = window;

    const plix::Logger log("AppChannelAdapter_Win");
    // Direct connections: the receivers run inside the emission, on the main
    // thread; the LIN frame lives only that long.
    auto connected = [&log](const QMetaObject::Connection& connection, const char* message) {
        if (connection) log.log(message);
    };
    connected(QObject::connect(window, &Simulation::onIMEFeatureUpdated, window,
                               [](quint8 id, quint16 status) { onIMEFeatureUpdated(id, status); },
                               Qt::DirectConnection),
              "onIMEFeatureUpdated");
    connected(QObject::connect(window, &Simulation::onSmartControlClicked, window,
                               [](quint8 action) { AndroidMessage(5, action, 0, 0); }, Qt::DirectConnection),
              "android_user_action");
    connected(QObject::connect(window, &Simulation::onThemeSelected, window,
                               [](quint32 theme) { AndroidMessage(21, 0, 0, static_cast<std::uint8_t>(theme)); },
                               Qt::DirectConnection),
              "Theme applied");
    connected(QObject::connect(window, &Simulation::vehicleStatus, window,
                               [](quint32 state) { Camera().onVpeMessage(16644, static_cast<std::int32_t>(state)); },
                               Qt::DirectConnection),
              "CreateSimulationConnections success");
    connected(QObject::connect(window, &Simulation::camersupportview, window,
                               [](quint32 state) { Camera().onVpeMessage(16642, static_cast<std::int32_t>(state)); },
                               Qt::DirectConnection),
              "CreateSimulationConnections success");
    auto toService = [](quint32 type, quint32 value) {
        vz::csm::onMessageFromService(static_cast<std::int32_t>(type), static_cast<std::int32_t>(value));
    };
    connected(QObject::connect(window, &Simulation::sendjackkinfe, window, toService, Qt::DirectConnection),
              "jack_knife_result Connections success");
    connected(QObject::connect(window, &Simulation::sendUpaAlerts, window,
                               [](quint32 index) { Camera().setUpaSymbol(static_cast<int>(index)); },
                               Qt::DirectConnection),
              "upa_alert_result Connections success");
    connected(QObject::connect(window, &Simulation::sendVpmListEnabled, window,
                               [](quint32 index) { Camera().setViewportStatus(static_cast<int>(index)); },
                               Qt::DirectConnection),
              "vpm_menu Connections success");
    connected(QObject::connect(window, &Simulation::sendTransparentTrailer, window, toService, Qt::DirectConnection),
              "transparent_trailer Connections success");
    connected(QObject::connect(window, &Simulation::sendPedestrianAlerts, window, toService, Qt::DirectConnection),
              "pedestrian_alert_result Connections success");
    connected(QObject::connect(window, &Simulation::sendTrailerListVisible, window,
                               [](quint32 type, bool on) {
                                   vz::csm::onMessageFromService(static_cast<std::int32_t>(type), on ? 1 : 0);
                               },
                               Qt::DirectConnection),
              "trailer_list_visible_result Connections success");
    connected(QObject::connect(window, &Simulation::sendLinMessage, window,
                               [](const quint8* frame, quint16 length) { vz::csm::RtosHandler::handleLinMessage(frame, length); },
                               Qt::DirectConnection),
              "UGDO Sim connect success");
    MirrorTrailerEntries(window);
    // At once, or when the start lets the simulator's windows show.
    plix::ShowSimulatorWindow(window);
    if (place) place(window, earlier.data());
}

}  // namespace

void CreateSimulationConnections(std::function<bool(const std::uint8_t*, std::uint16_t)> callback,
                                 std::function<void(Simulation* made, Simulation* earlier)> place) {
    plix::EnsureApplication("HmiApp");
    // The module's commands go to the UGDO tab of the newest window, on the
    // main thread.
    vz::csm::LinChannelAdapter::getInstance().setSendObserver([](std::uint8_t action, std::uint8_t channel) {
        QCoreApplication* application = QCoreApplication::instance();
        if (application == nullptr) return;
        QMetaObject::invokeMethod(
            application,
            [action, channel] {
                if (Simulation* shown = Window().data()) shown->showHmiCommand(action, channel);
            },
            Qt::QueuedConnection);
    });

    // Nothing waits for the window itself: while the start holds the
    // simulator's windows back, it is made when they show.
    plix::MakeSimulatorWindow([place = std::move(place)] { MakeWindow(place); });
    // Without a camera manager the stand-in follows reverse gear in the
    // vehicle data (bound once, whichever run of the channel comes first).
    Camera().followVehicleMotion();
    // The park-assist module answers the Park assist selection.
    vz::csm::InstallParkAssistModuleSim();
    // The video-processing camera system answers its viewport selections.
    vz::csm::InstallCameraSystemSim();
    // The vehicle answers the requests of the controls it offers.
    vz::csm::InstallVehicleControlsSim();
    // The garage-door remote module answers the remote screens' commands.
    vz::csm::InstallGarageDoorModuleSim();
    // The head-up display's page shows the settings the messages sent to it
    // carry, as its optics would (scripts/run's IPC service passes them on).
    vz::csm::InstallHeadUpDisplaySim();

    callback = nullptr;
}

Simulation* LastSimulationWindow() { return Window().data(); }

void MirrorTrailerEntries(Simulation* window) {
    if (window == nullptr) return;
    const QPointer<Simulation> shown(window);
    for (auto entry = SimCameraItems.cbegin(); entry != SimCameraItems.cend(); ++entry) {
        const auto type = static_cast<quint32>(entry.value());
        // The presence and availability items; the transparent trailer's
        // alignment conditions (1055, 1056) are no list entries.
        plix::BindableDataPool<bool>::Type* item = plix::BindableDataPool<bool>::registry().lookup(type);
        if (item == nullptr) continue;
        window->showTrailerEntry(type, item->value());
        const auto handle = item->bind([shown, item, type] {
            if (Simulation* open = shown.data()) open->showTrailerEntry(type, item->value());
        });
        QObject::connect(window, &QObject::destroyed, [item, handle] { item->unbind(handle); });
    }
}

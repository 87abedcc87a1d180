#pragma once
// The sample as scripts/run starts it, in a child process of the test program
// (support/child_process.h): InitAppMain with the Qt renderer in the child's
// working directory (a copy of sample/), and what a walk over it asks: which
// screens show, a widget of a shown screen, a tap as a pointer gives it.

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/startup/init_app_main.h"
#include "app/startup/rhmi_loader.h"
#include "plix/screen/bindable_logic.h"
#include "renderer/rhmi_factory.h"
#include "support/free_port.h"
#include "support/every_log_line.h"
#include "vehicle/link/image_display_desktop.h"
#include "vehicle/link/vdata_client.h"
#include "vehicle/link/vpe_message_queues.h"

namespace talvo::test {

// Whether a logic of that screen id shows.
inline bool SampleShown(const char* screenId) {
    const auto logics = plix::BindableScreenLogic::registeredUnder(screenId);
    return std::any_of(logics.begin(), logics.end(), [](plix::BindableScreenLogic* logic) { return logic->shown; });
}

// The widget of that id on the shown screen of that name.
inline QWidget* SampleWidget(const char* screenName, const char* id) {
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->property("id").toString() != QLatin1String(id) || !widget->isVisible()) continue;
        for (QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget())
            if (up->objectName() == QLatin1String(screenName)) return widget;
    }
    return nullptr;
}

// A press and a release of the left button at a point of the widget, as a
// pointer gives them: to whatever of its display lies topmost there.
inline void SampleTap(QWidget* widget, QPoint at) {
    QWidget* window = widget;
    while (window->parentWidget() != nullptr && !window->inherits("vz_widgets::DisplayWidget"))
        window = window->parentWidget();
    const QPoint inWindow = widget->mapTo(window, at);
    QWidget* under = window->childAt(inWindow);
    if (under == nullptr) under = window;
    const QPoint local = under->mapFrom(window, inWindow);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(local), QPointF(inWindow), QPointF(window->mapToGlobal(inWindow)),
                          Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(under, &event);
    }
}

// Looks on the main thread's Qt timer (also inside a dialog's own loop)
// until `ready` holds, then runs `act` once.
class SampleWhen : public QObject {
public:
    SampleWhen(std::function<bool()> ready, std::function<void()> act) : ready(std::move(ready)), act(std::move(act)) {
        connect(&timer, &QTimer::timeout, this, [this] {
            if (!this->ready()) return;
            timer.stop();
            this->act();
        });
        timer.start(20);
    }

private:
    std::function<bool()> ready;
    std::function<void()> act;
    QTimer timer;
};

// Runs the program in the child's working directory, its standard output
// into "out.txt", and ends the child with its exit code. Its vehicle-data
// ports and camera-manager queues are its own, so that a program running
// beside the test keeps its own; `beforeStart` gets the vehicle-data UDP port
// and runs just before the program starts (to post a walk's driver to the
// main loop, which runs it once the Qt application exists).
[[noreturn]] inline void RunSample(const std::function<void(std::uint16_t udpPort)>& beforeStart) {
    if (std::freopen("out.txt", "w", stdout) == nullptr) std::_Exit(120);
    KeepEveryLogLine();
    SetRhmiWidgetFactory([](int displayType, void* data) {
        return CreateRhmiWidget(static_cast<unsigned>(displayType), data);
    });
    SetDisplayWindowLookup([](int displayIndex) { return GetDisplayWidget(static_cast<quint64>(displayIndex)); });
    const std::uint16_t udp = FreeLoopbackPort(SOCK_DGRAM);
    vz::inc::vdata::link_detail::SetLinkPorts(udp, FreeLoopbackPort(SOCK_STREAM));
    const std::string stem = "talvo_test_" + std::to_string(::getpid());
    vz::csm::SetVpeChannelNames(stem + "_hmi_to_vpe", stem + "_vpe_to_hmi");
    beforeStart(udp);
    std::exit(InitAppMain(0, nullptr, nullptr));
}

}  // namespace talvo::test

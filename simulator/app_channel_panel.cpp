#include "simulator/app_channel_panel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QThread>
#include <QWidget>
#include <memory>
#include <vector>

#include "renderer/host/display_page.h"
#include "simulator/app_channel_handler_win.h"
#include "simulator/android_keyboard_win.h"
#include "simulator/dev_simulation.h"
#include "vehicle/link/app_channel_handler.h"
#include "vehicle/link/image_display_desktop.h"
#include "widgets/edit_text_widget.h"

namespace {

// Where the Android side's keyboard opens: over the lower part of the
// centre display, as the car shows it (the screen above it is dimmed then,
// and the name pages keep their controls there). The display window is the
// one the renderer's side installed for the desktop's stand-ins.
QRect KeyboardPlace() {
    QWidget* display = LookUpDisplayWindow(0);
    if (display == nullptr || !display->isVisible()) return QRect();
    const QRect area = display->rect();
    const int height = area.height() * 9 / 20;
    // Where the display is drawn: the host may show it scaled.
    return host::ScreenRectOf(display, QRect(area.left(), area.bottom() + 1 - height, area.width(), height));
}

// The computer's Left and Right, typed into the keyboard window: to the
// shown edit fields of the displays, whose cursor they move as in the field
// itself.
void MoveFieldCursor(int key) {
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* field = dynamic_cast<vz_widgets::EditTextWidget*>(widget);
        if (field == nullptr || !field->isVisible()) continue;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(field, &press);
    }
}

// The app channel's peer on the desktop: a tab of the simulator window, owned
// by the channel object that made it.
class SimulatorAppChannelPanel : public vz::AppChannelPanel {
public:
    SimulatorAppChannelPanel(const vz::AppChannelReceive& receive, int channel) {
        mWidget = new vz::AppChannelHandler_Win(receive);
        mWidget->setKeyboardPlacement(&KeyboardPlace);
        mWidget->keyboard()->setCursorKeyTarget(&MoveFieldCursor);
        plix::DevSimulation::instance()->addTab(QStringLiteral("App Channel - %1").arg(channel), mWidget);
    }
    ~SimulatorAppChannelPanel() override {
        if (!mWidget) return;
        if (QThread::currentThread() == mWidget->thread())
            delete mWidget.data();
        else
            mWidget->deleteLater();
    }
    // The messages the HMI sends are logged by the channel; the panel acts on
    // those to the Android side's keyboard, on the GUI thread.
    void showSent(const std::vector<std::uint8_t>& message) override {
        QPointer<vz::AppChannelHandler_Win> panel = mWidget;
        if (!panel) return;
        // Always later, as an answer over a channel comes: the HMI's send
        // returns before the Android side acts on it.
        QMetaObject::invokeMethod(
            panel, [panel, message] { if (panel) panel->showSent(message); }, Qt::QueuedConnection);
    }

private:
    QPointer<vz::AppChannelHandler_Win> mWidget;
};

}  // namespace

void InstallAppChannelPanel() {
    vz::SetAppChannelPanelFactory([](vz::AppChannelReceive receive, int channel) {
        return std::unique_ptr<vz::AppChannelPanel>(new SimulatorAppChannelPanel(receive, channel));
    });
}

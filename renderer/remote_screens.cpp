// Remote screens: screen descriptions that another party hands over at run
// time in a buffer. Each is converted into a screen record, built with the
// widget factory in a view of its own on the display of its layer, and
// registered among the loaded screens, so that widget operations and user
// inputs reach it like any other screen. Remote screens 0 to 9 have a layer
// each (1 to 10); a layer shows one at a time.

#include <QDebug>
#include <QSize>
#include <QVariant>

#include "description/records_files.h"
#include "renderer/debug_list_reset.h"
#include "renderer/factory_user.h"
#include "renderer/rhmi_widget.h"
#include "widgets/factory/remote_screen.h"
#include "widgets/factory/widget_factory.h"
#include "widgets/debug_highlight.h"
#include "widgets/screen_widget.h"

namespace {

// The interface hands over the description without its size. Its last
// field, the off-focus name, is read up to its zero byte; it gets the room
// of the on-focus name before it.
static_assert(RhmiWidget::kRemoteDescriptionSize == vz_widgets::kRemoteOffFocusNameOffset + 200,
              "room for an off-focus name as long as the on-focus one");

constexpr std::int8_t kRemoteScreenLimit = 10;

// Remote screen n lies on layer n + 1; any other number on layer 0.
int RemoteScreenLayer(std::int8_t number) { return number >= 0 && number <= 9 ? number + 1 : 0; }

QString RemoteScreenName(int layer) { return QStringLiteral("REMOTE_SCREEN_%1").arg(layer + 1); }

vzxml::Optional<vzxml::PointOrSize> Placement(int first, int second) {
    vzxml::Optional<vzxml::PointOrSize> placement;
    placement.present = true;
    placement.value.first.set(first);
    placement.value.second.set(second);
    return placement;
}

}  // namespace

RhmiWidget::Screen* RhmiWidget::presentRemoteScreen(int layer, const void* buffer, int x, int y) {
    const auto entry = layerDisplays.constFind(layer);
    QWidget* display = entry != layerDisplays.cend() ? entry.value().first : nullptr;
    if (display == nullptr) {
        // Without a display there is nothing to place the view in.
        qCritical() << "Remote Screen Display not configured";
        return nullptr;
    }
    const QString name = RemoteScreenName(layer);
    auto view = std::make_shared<vzxml::View>();
    view->id = QStringLiteral("REMOTE_VIEW_%1").arg(name);
    view->location = Placement(x, y);
    const QSize size = display->property("Size").isValid() ? display->property("Size").toSize() : QSize(2048, 2048);
    view->size = Placement(size.width(), size.height());
    view->zOrder.set({QString(), entry.value().second});

    std::optional<vzxml::Screen> converted =
        vz_widgets::ConvertRemoteScreen(buffer, kRemoteDescriptionSize, name);
    if (!converted) return nullptr;
    const auto record = std::make_shared<const vzxml::Screen>(std::move(*converted));

    auto* screen = new Screen;
    screen->factoryUser = std::make_shared<Screen::FactoryUser>(this, screen, layer);
    screen->viewWidget = createViewWidget(display, view);
    screen->screenWidget = static_cast<vz_widgets::ScreenWidget*>(
        CreateScreenWidget(view, record, xmlLoader, screen->factoryUser.get(), screen->viewWidget));
    fillInputTables(screen, *record, QString());
    screenWidgets.append(screen->screenWidget);
    loadedScreens.remove(name);
    loadedScreens.insert(name, screen);
    if (screen->screenWidget->hasInitialFocus()) {
        const QString id = screen->screenWidget->property("id").toString();
        if (applyFocusConfiguration(id, true)) focusScreenName = id;
    }
    return screen;
}

void RhmiWidget::removeRemoteScreen(int layer) {
    Screen* screen = remoteScreens.take(layer);
    if (screen == nullptr) return;
    const QString name = RemoteScreenName(layer);
    screenWidgets.removeAll(screen->screenWidget);
    // The callback texts of its widgets go with them, so that no later
    // widget at the same address takes them over.
    for (auto it = screen->widgetInputs.cbegin(); it != screen->widgetInputs.cend(); ++it)
        for (int input : it.value()) widgetInputCallbacks[input].remove(it.key());
    // The view goes with its screen: left behind, it would take the touches
    // meant for the screens below it.
    delete screen->viewWidget;
    for (auto it = loadedScreens.find(name); it != loadedScreens.end() && it.key() == name;)
        it = it.value() == screen ? loadedScreens.erase(it) : std::next(it);
    if (focusScreenName == name) focusScreenName.clear();
    delete screen;
}

int RhmiWidget::showRemoteScreenBuffer(std::int8_t number, const void* buffer, int x, int y) {
    DebugListReset reset(screensDebug);
    if (number > kRemoteScreenLimit) {
        reportError(QStringLiteral("received screen count limit exceeded"), QString());
        return -1;
    }
    if (buffer == nullptr) {
        reportError(QStringLiteral("received null buffer"), QString());
        return -1;
    }
    const int layer = RemoteScreenLayer(number);
    removeRemoteScreen(layer);
    Screen* screen = presentRemoteScreen(layer, buffer, x, y);
    if (screen == nullptr) return -1;
    remoteScreens.insert(layer, screen);
    screen->viewWidget->show();
    screen->screenWidget->show();
    if (DebugHighlightEnabled()) refreshScreensDebugView();
    return 0;
}

int RhmiWidget::showRemoteScreen(std::int8_t number, const void* buffer) {
    // The stored render position of the remote screen's name, else (0, 0).
    const QPoint at = renderViews.value(RemoteScreenName(RemoteScreenLayer(number)));
    return showRemoteScreenBuffer(number, buffer, at.x(), at.y());
}

int RhmiWidget::hideRemoteScreen(std::int8_t number) {
    DebugListReset reset(screensDebug);
    const int layer = RemoteScreenLayer(number);
    if (!remoteScreens.contains(layer)) {
        reportFailure(QStringLiteral("Screen not found"),
                      QStringLiteral("Failed to hide screen \"%1\"").arg(static_cast<int>(number)));
        return -1;
    }
    removeRemoteScreen(layer);
    return 0;
}

int RhmiWidget::hideRemoteActivityIndicator(std::int8_t number) {
    reportFailure(QStringLiteral("Remote Activity Screen not found"),
                  QStringLiteral("Failed to hide Remote ActivityIndicator \"%1\"").arg(static_cast<int>(number)));
    return -1;
}

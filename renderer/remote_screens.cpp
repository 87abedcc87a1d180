// Remote screens: screen descriptions that another party hands over at run
// time in a buffer. Each is converted into a screen record, built with the
// widget factory in a view of its own on the display of its layer, and
// registered among the loaded screens, so that widget operations and user
// inputs reach it like any other screen. Remote screens 0 to 9 have a layer
// each (1 to 10); a layer shows one at a time.

#include <QDebug>
#include <QPointer>
#include <QSize>
#include <QVariant>

#include "description/records_files.h"
#include "plix/screen/animation_definition.h"
#include "renderer/debug_list_reset.h"
#include "renderer/factory_user.h"
#include "renderer/rhmi_widget.h"
#include "renderer/transition.h"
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

// The transition of an animated remote screen: the first field of the named
// animation definition; 0 for a name without one.
int TransitionKind(const plix::AnimationDefinition* definition) {
    return definition != nullptr ? definition->duration : 0;
}

// Deletes the remote screen's view, its screen widget with it, then the
// screen's record.
void DestroyRemoteScreen(RhmiWidget::Screen* screen, QWidget* view) {
    delete view;
    delete screen;
}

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

RhmiWidget::Screen* RhmiWidget::detachRemoteScreen(int layer) {
    Screen* screen = remoteScreens.take(layer);
    if (screen == nullptr) return nullptr;
    const QString name = RemoteScreenName(layer);
    screenWidgets.removeAll(screen->screenWidget);
    // The callback texts of its widgets go with them, so that no later
    // widget at the same address takes them over.
    for (auto it = screen->widgetInputs.cbegin(); it != screen->widgetInputs.cend(); ++it)
        for (int input : it.value()) widgetInputCallbacks[input].remove(it.key());
    for (auto it = loadedScreens.find(name); it != loadedScreens.end() && it.key() == name;)
        it = it.value() == screen ? loadedScreens.erase(it) : std::next(it);
    if (focusScreenName == name) focusScreenName.clear();
    return screen;
}

void RhmiWidget::removeRemoteScreen(int layer) {
    // The view goes with its screen: left behind, it would take the touches
    // meant for the screens below it.
    if (Screen* screen = detachRemoteScreen(layer)) DestroyRemoteScreen(screen, screen->viewWidget);
}

void RhmiWidget::removeRemoteScreenAnimated(int layer, int kind) {
    Screen* screen = detachRemoteScreen(layer);
    if (screen == nullptr) return;
    if (screen->screenWidget == nullptr || !Transition::hasDirection(kind)) {
        // Nothing would ever end the hide: the screen goes at once.
        DestroyRemoteScreen(screen, screen->viewWidget);
        return;
    }
    // The screen, already forgotten, lives on until its hide is over. The
    // connection owns it, so that it also goes when the displays close (the
    // hide then never ends) or with the renderer.
    const QPointer<QWidget> view = screen->viewWidget;
    std::shared_ptr<Screen> leaving(screen, [view](Screen* gone) { DestroyRemoteScreen(gone, view.data()); });
    Transition* transition = makeTransition(screen->screenWidget, kind);
    connect(transition, &Transition::hideScreensignal, this, [leaving, transition](const char*) mutable {
        leaving.reset();
        transition->deleteLater();
    });
    transition->startHide(kind);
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

int RhmiWidget::showRemoteScreenAnimated(std::int8_t number, const void* buffer, const char* animation) {
    DebugListReset reset(screensDebug);
    if (buffer == nullptr) {
        reportError(QStringLiteral("received null buffer"), QString());
        return -1;
    }
    const int layer = RemoteScreenLayer(number);
    const plix::AnimationDefinition* definition = animationDefinition(QString::fromUtf8(animation));
    const int kind = TransitionKind(definition);
    removeRemoteScreenAnimated(layer, kind);
    Screen* screen = presentRemoteScreen(layer, buffer, 0, 0);
    if (screen == nullptr) return -1;
    remoteScreens.insert(layer, screen);
    Transition* transition = makeTransition(screen->screenWidget, kind);
    connect(transition, &Transition::completed, transition, &QObject::deleteLater);
    transition->startShow(kind);
    // A kind that names no direction animates nothing.
    if (!transition->running()) transition->deleteLater();
    screen->viewWidget->show();
    screen->screenWidget->show();
    if (DebugHighlightEnabled()) refreshScreensDebugView();
    // Without a definition the screen is shown all the same, unanimated.
    return definition != nullptr ? 0 : -1;
}

int RhmiWidget::hideRemoteScreenAnimated(std::int8_t number, const char* animation) {
    DebugListReset reset(screensDebug);
    const int layer = RemoteScreenLayer(number);
    const bool shown = remoteScreens.contains(layer);
    removeRemoteScreenAnimated(layer, TransitionKind(animationDefinition(QString::fromUtf8(animation))));
    if (DebugHighlightEnabled()) refreshScreensDebugView();
    if (!shown) {
        reportFailure(QStringLiteral("Screen not found "),
                      QStringLiteral("Failed to hide screen \"%1\"").arg(static_cast<int>(number)));
        return -1;
    }
    return 0;
}

int RhmiWidget::hideRemoteActivityIndicator(std::int8_t number) {
    reportFailure(QStringLiteral("Remote Activity Screen not found"),
                  QStringLiteral("Failed to hide Remote ActivityIndicator \"%1\"").arg(static_cast<int>(number)));
    return -1;
}

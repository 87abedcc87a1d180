#include "renderer/rhmi_widget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSet>

#include "app/qt_event_pump.h"
#include "description/loading/runtime_loader.h"
#include "description/project/configuration.h"
#include "renderer/callbacks.h"
#include "renderer/host/display_manager.h"
#include "renderer/layout_handler.h"
#include "widgets/critical_issue.h"
#include "widgets/external_widget.h"
#include "widgets/state_selectors.h"

namespace {

// Deletes every screen record once (a record may be filed twice, or be both
// filed and dropped) and empties the registry.
void DeleteScreens(QMultiMap<QString, RhmiWidget::Screen*>& registry, QSet<RhmiWidget::Screen*>& dropped) {
    QSet<RhmiWidget::Screen*> screens = dropped;
    for (RhmiWidget::Screen* screen : registry) screens.insert(screen);
    qDeleteAll(screens);
    registry.clear();
    dropped.clear();
}

}  // namespace

RhmiWidget::Screen::~Screen() {
    for (HandleMap* handles : {&rvcWidgets, &externalWidgets, &adasWidgets, &blurWidgets}) qDeleteAll(*handles);
}

RhmiWidget::RhmiWidget() : QObject(nullptr), layoutHandler(std::make_unique<LayoutHandler>(this)) {
    renderer::InstallWidgetCallbackRaisers();
    // The first use makes and shows the host main window.
    connect(DisplayManager::instance(), &DisplayManager::selectedState, this, &RhmiWidget::setSelectorState);
}

RhmiWidget::~RhmiWidget() { DeleteScreens(loadedScreens, droppedScreens); }

void RhmiWidget::inspectResult(int result, const char* operation, const char* message, void*) {
    reportResult(result, operation, message);
}

void RhmiWidget::setUrlMapper(plix::RhmiUrlMapper) {}

plix::RhmiVersion RhmiWidget::version() { return plix::RhmiVersion{100, 1, 0}; }

int RhmiWidget::queryVersionString(int) {
    renderer::PostRhmiMessage(QStringLiteral("R.%1.%2.%3").arg(QStringLiteral("4"), QStringLiteral("34"),
                                                              QStringLiteral("0")));
    return 0;
}

int RhmiWidget::closeDisplays() {
    QSet<QWidget*> windows;
    for (QWidget* display : displaysByView) windows.insert(display);
    qDeleteAll(windows);
    // Nothing may point at the deleted windows afterwards, nor at the views
    // and screens that went with them.
    DeleteScreens(loadedScreens, droppedScreens);
    remoteScreens.clear();
    viewWidgets.clear();
    screenWidgets.clear();
    directScreens.clear();
    displaysByView.clear();
    displaysById.clear();
    layerDisplays.clear();
    firstDisplay = nullptr;
    return 0;
}

int RhmiWidget::updateRHMI(int) {
    plix::ProcessRendererQtEvents();
    return 0;
}

int RhmiWidget::registerCallback(plix::RhmiCallbackType type, plix::RhmiCallbackFunction function) {
    renderer::RegisterCallback(type, function);
    return 0;
}

int RhmiWidget::configureValues(int transitionId, std::uint8_t easing, int duration) {
    configuredValues.insert(transitionId, std::make_tuple(transitionId, static_cast<int>(static_cast<std::int8_t>(easing)), duration));
    return 0;
}

int RhmiWidget::displayEnable(int displayIndex, int flag) {
    displayEnabled.insert(displayIndex, flag != 0);
    return 0;
}

QWidget* RhmiWidget::displayWidget(quint64 displayIndex) const {
    for (auto it = displaysByView.cbegin(); it != displaysByView.cend(); ++it) {
        QWidget* display = it.value();
        if (display == nullptr) continue;
        if (static_cast<quint64>(display->property("Index").toUInt()) == displayIndex) return display;
    }
    return displaysByView.isEmpty() ? nullptr : displaysByView.first();
}

void RhmiWidget::forEachLoadedScreen(const std::function<bool(Screen*)>& predicate) const {
    // QMultiMap keeps keys ascending and, within a key, the newest entry first.
    for (auto it = loadedScreens.cbegin(); it != loadedScreens.cend(); ++it)
        if (predicate(it.value())) return;
}

void RhmiWidget::reportError(const QString& title, const QString& text) { reportIssue(title, text); }

void RhmiWidget::setSelectorState(int value) {
    // The host's "Widget State": a look shown for the developer, not a state
    // of the screens; 0 gives back the looks they chose.
    forEachLoadedScreen([value](Screen* screen) {
        for (vz_widgets::IStateSelector* selector : screen->stateSelectors) {
            if (selector == nullptr) continue;
            if (value == 0)
                selector->endPreview();
            else
                selector->preview(value);
        }
        return false;
    });
}

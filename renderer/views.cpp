// Where views and screens appear and which screen may take the focus: view
// offsets, render-view positions, the modal screen and the focus screen.

#include "renderer/callbacks.h"
#include "renderer/rhmi_widget.h"

namespace {

bool HasBuiltScreen(const QMultiMap<QString, RhmiWidget::Screen*>& screens, const QString& name) {
    for (auto it = screens.constFind(name); it != screens.cend() && it.key() == name; ++it)
        if (it.value() != nullptr) return true;
    return false;
}

}  // namespace

int RhmiWidget::setFocusScreen(const char* screen) {
    const QString name = QString::fromUtf8(screen);
    if (!HasBuiltScreen(loadedScreens, name)) return -1;
    if (focusScreenName == name) return -1;
    if (!focusScreenName.isEmpty()) applyFocusConfiguration(focusScreenName, false);
    if (modalScreenName == name) {
        applyFocusConfiguration(name, true);
        focusScreenName = name;
        return 0;
    }
    // Only the modal screen takes the focus; the screen that had it gets it
    // back.
    applyFocusConfiguration(name, false);
    if (focusScreenName.isEmpty()) return -1;
    applyFocusConfiguration(focusScreenName, true);
    return 0;
}

int RhmiWidget::setScreenModal(const char* screen, int flag) {
    const QString name = QString::fromUtf8(screen);
    if (flag == 0) {
        if (modalScreenName == name) modalScreenName.clear();
        return 0;
    }
    modalScreenName = name;
    if (static_cast<plix::RhmiApi*>(this)->setFocusScreen(screen) == 0) return 0;
    reportFailure(QStringLiteral("No modal found"), QStringLiteral("Failed to set modal to screen \"%1\" ").arg(name));
    return -1;
}

int RhmiWidget::setViewLocation(const char* view, int x, int y) {
    viewLocations.insert(QString::fromUtf8(view), QPoint(x, y));
    return 0;
}

int RhmiWidget::setRenderViewPosition(const char* screen, int x, int y) {
    const QString name = QString::fromUtf8(screen);
    if (!HasBuiltScreen(loadedScreens, name)) {
        reportFailure(QStringLiteral("Screen not found"), QStringLiteral("Failed to find screen \"%1\"").arg(name));
        return -1;
    }
    renderViews.insert(name, QPoint(x, y));
    return 0;
}

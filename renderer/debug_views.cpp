// The renderer's hooks into the screens debug views.

#include <QCursor>
#include <QMenu>
#include <QSet>

#include "description/loading/runtime_loader.h"
#include "renderer/host/screens_debug.h"
#include "renderer/rhmi_widget.h"
#include "widgets/debug_highlight.h"
#include "widgets/screen_widget.h"

// Builds the list on the first call and keeps it in screensDebug, so the debug window gets one tab
// however often this is called.
plix_widgets::ScreensDebugWidget* RhmiWidget::screensDebugWidget() {
    if (screensDebug == nullptr) {
        plix_widgets::DebugWidget* window = plix_widgets::DebugWidget::instance();
        screensDebug = new plix_widgets::ScreensDebugWidget(nullptr);
        window->addTab(screensDebug, QStringLiteral("Screens Debug Widget"));
    }
    return screensDebug;
}

void RhmiWidget::showDebugModeMenu(QWidget* display) {
    if (display == nullptr) return;
    {
        QMenu menu(display);
        QAction* action = menu.addAction(QStringLiteral("Debug Mode"));
        action->setCheckable(true);
        action->setChecked(DebugHighlightEnabled());
        connect(action, &QAction::triggered, this, &RhmiWidget::setDebugMode);
        // exec() returns only when the menu has closed, so the menu can live on the stack and
        // setDebugMode has already run before the repaint below.
        menu.exec(QCursor::pos());
    }
    display->update();
}

void RhmiWidget::setDebugMode(bool enabled) {
    // The switch has to change first: refreshScreensDebugView reads it and would return at once if
    // it were still off.
    SetDebugHighlightEnabled(enabled);
    for (QWidget* display : qAsConst(displaysById))
        if (display != nullptr) display->update();
    plix_widgets::DebugWidget::instance()->setVisible(enabled);
    screensDebugWidget()->setVisible(enabled);
    if (DebugHighlightEnabled()) refreshScreensDebugView();
}

void RhmiWidget::refreshScreensDebugView() {
    if (!DebugHighlightEnabled()) return;
    // Going through the getter also creates the list, which addScreenDebugRows relies on when it
    // uses screensDebug directly.
    screensDebugWidget()->clear();
    forEachLoadedScreen([this](Screen* screen) { return addScreenDebugRows(screen); });
}

// Answers false on every path, whether or not rows were added.
bool RhmiWidget::addScreenDebugRows(Screen* screen) {
    QWidget* widget = screen != nullptr ? screen->screenWidget : nullptr;
    if (widget == nullptr || xmlLoader == nullptr) return false;
    const QString screenId = widget->property("id").toString();
    const QString name = widget->objectName();
    // The set drops repeated and empty view IDs: V1, V1 and an empty one leave V1, which gives two
    // rows if it is on two displays. Row order is not fixed, since a QSet has none.
    QSet<QString> viewIds;
    for (const QString& viewId : xmlLoader->viewIdsForScreen(screenId))
        if (!viewId.isEmpty()) viewIds.insert(viewId);
    for (const QString& viewId : qAsConst(viewIds))
        for (const QString& displayId : xmlLoader->displayIdsForView(viewId))
            screensDebug->addScreen(QStringLiteral("%1 (%2) of display %3").arg(name, screenId, displayId),
                                    QStringLiteral("TODO"), widget);
    return false;
}

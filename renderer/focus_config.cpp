// The focus position of a screen on its TabV/TabH grid: the initial focus
// given when the screen is shown, the focus taken away, and the widget that
// holds the focus.

#include <QVariant>

#include "renderer/rhmi_widget.h"
#include "widgets/core_widget.h"
#include "widgets/screen_widget.h"

// Looks for the widget whose grid cell equals the screen's focus entry and answers an empty string
// when there is none.
QString RhmiWidget::focusedWidgetId(const Screen& screen) const {
    if (screen.screenWidget == nullptr) return QString();
    const vz_widgets::ScreenFocusEntry focus = screen.screenWidget->focusEntry();
    if (!focus.valid) return QString();
    for (auto it = screen.tabOrder.cbegin(); it != screen.tabOrder.cend(); ++it) {
        const auto& [present, tabV, tabH] = it.value();
        if (!present || tabH != focus.tabH || tabV != focus.tabV) continue;
        QWidget* widget = screen.widgetsByName.value(it.key());
        if (widget == nullptr || widget->parentWidget() == nullptr) continue;
        // Two widgets may share a cell under different parents; the one whose parent's id is
        // focusScreenName is chosen.
        if (widget->parentWidget()->property("id").toString() == focusScreenName) return it.key();
    }
    return QString();
}

// Answers true only when a widget was given the focus, so taking it away answers false even when
// it succeeds.
bool RhmiWidget::applyFocusConfiguration(const QString& screenName, bool apply) {
    Screen* screen = screenForName(screenName);
    if (screen == nullptr || screen->screenWidget == nullptr) return false;
    vz_widgets::ScreenWidget* screenWidget = screen->screenWidget;

    if (!apply) {
        if (screenWidget->focusEntry().valid) {
            const QString focused = focusedWidgetId(*screen);
            if (!focused.isEmpty()) setWidgetFocus(screen->widgetsByName.value(focused), false);
            screenWidget->setFocusEntry(vz_widgets::ScreenFocusEntry{});
        }
        return false;
    }

    const QString tabV = screenWidget->initialFocusFirst();
    const QString tabH = screenWidget->initialFocusSecond();
    // The first widget in the initial cell wins: for TabV 1 and TabH 2, a widget at (1, 2) matches
    // and one at (2, 1) is passed over.
    for (auto it = screen->widgetsByName.cbegin(); it != screen->widgetsByName.cend(); ++it) {
        const auto order = screen->tabOrder.constFind(it.key());
        if (order == screen->tabOrder.cend()) continue;
        const auto& [present, orderV, orderH] = order.value();
        if (!present || orderH != tabH || orderV != tabV) continue;
        // The old holder has to be found before setFocusEntry below, because focusedWidgetId
        // searches by the entry still stored.
        const QString focused = focusedWidgetId(*screen);
        if (!focused.isEmpty()) setWidgetFocus(screen->widgetsByName.value(focused), false);
        setWidgetFocus(it.value(), true);
        screenWidget->setFocusEntry(vz_widgets::ScreenFocusEntry{true, tabV, tabH});
        return true;
    }
    return false;
}

// Goes by each widget's own focus flag and not by the grid, so it also reaches focused widgets
// without a tab order. An empty parentName means the whole screen.
void RhmiWidget::dropFocus(Screen& screen, const QString& parentName) {
    for (auto it = screen.widgetsByName.cbegin(); it != screen.widgetsByName.cend(); ++it) {
        auto* widget = qobject_cast<core_widget::Widget*>(it.value());
        if (widget == nullptr || !widget->focus()) continue;
        if (!parentName.isEmpty() &&
            (widget->parentWidget() == nullptr || widget->parentWidget()->property("id").toString() != parentName))
            continue;
        setWidgetFocus(widget, false);
    }
    // After a drop limited to one parent the stored entry stays, since it describes the screen as
    // a whole.
    if (parentName.isEmpty() && screen.screenWidget != nullptr)
        screen.screenWidget->setFocusEntry(vz_widgets::ScreenFocusEntry{});
}

#pragma once
// The host window shown and placed: waits until the window and each display
// page have taken their stored places, then gives the window the size the
// sample's tests draw in (every part of the centre display in view); and the
// tab of a display put in front.

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include "renderer/host/display_manager.h"
#include "renderer/host/geometry_keepers.h"
#include "renderer/host/hmi_main_window.h"
#include "support/wait_for.h"

namespace talvo::test {

inline bool PlaceHostWindow(QWidget* window) {
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) return false;
    const bool placed = WaitFor([window] {
        QApplication::processEvents();
        for (auto* keeper : window->findChildren<::host::GeometryHelper*>())
            if (!keeper->restored()) return false;
        for (auto* page : window->findChildren<::host::ScrollArea*>())
            if (!page->restored()) return false;
        return true;
    });
    if (!placed) return false;
    window->resize(1946, 1082);
    return true;
}

// An earlier test's pages stay in the window: the tab that holds this display
// goes in front.
inline void ShowDisplayTab(QWidget* display) {
    QTabWidget* tabs = DisplayManager::instance()->mainWindow().displayTabs();
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(display)) tabs->setCurrentIndex(i);
}

}  // namespace talvo::test

#include "renderer/host/display_manager.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTabWidget>

#include "renderer/host/geometry_keepers.h"
#include "renderer/host/head_up_look.h"
#include "widgets/core_widget.h"
#include "widgets/resource_manager.h"

namespace {

DisplayManager*& instancePointer() {
    static DisplayManager* manager = nullptr;
    return manager;
}

// Destroyed with the Qt application, while the windows can still go.
void destroyInstance() {
    delete instancePointer();
    instancePointer() = nullptr;
}

QString ThemeOf(QWidget* display) {
    auto* widget = qobject_cast<core_widget::Widget*>(display);
    core_widget::ResourceManager* manager =
        widget != nullptr ? widget->resourceManager() : core_widget::ResourceManager::defaultManager();
    return manager != nullptr ? manager->theme() : QString();
}

QString IndexOf(QWidget* display) { return QString::number(display->property("Index").toUInt()); }

}  // namespace

void DisplayManager::DisplayEntry::updateTitle() const {
    scrollArea->setWindowTitle(QStringLiteral("%1 [THEME : %2] [Index : %3]")
                                   .arg(display->objectName(), ThemeOf(display), IndexOf(display)));
}

DisplayManager* DisplayManager::instance() {
    if (instancePointer() == nullptr) {
        instancePointer() = new DisplayManager();
        qAddPostRoutine(destroyInstance);
    }
    return instancePointer();
}

DisplayManager::DisplayManager() {
    connect(&mMainWindow, SIGNAL(highlight(bool)), this, SLOT(setHighlight(bool)));
    connect(&mMainWindow, SIGNAL(selectedState(int)), this, SIGNAL(selectedState(int)));
    mMainWindow.show();
}

void DisplayManager::addDisplay(QWidget* display) {
    if (display == nullptr) return;
    auto* area = new host::ScrollArea();
    const QString name = display->objectName();
    const int id = display->property("id").toInt();
    area->setObjectName(QStringLiteral("%1_ScrollArea").arg(name));
    area->setWidget(display);
    area->show();
    area->setProperty("id", id);
    const DisplayEntry entry{display, area};
    entry.updateTitle();
    mMainWindow.setThemeText(ThemeOf(display));
    mMainWindow.addDisplayTab(area, QStringLiteral("[Index: %1] %2").arg(IndexOf(display), name));
    if (auto* widget = qobject_cast<core_widget::Widget*>(display)) {
        connect(&mMainWindow, &HmiMainWindow::viewAllWidgets, widget, &core_widget::Widget::showAllChildren);
        connect(&mMainWindow, &HmiMainWindow::viewAllEnded, widget, &core_widget::Widget::endShowAll);
    }
    mDisplays.append(entry);
    host::GiveHeadUpLook(display);
    // A display deleted by the renderer takes its page with it. The tab goes
    // at once, so that displays built next are not left behind a dead page
    // the tab widget still shows. The page itself goes once the display's
    // destruction is over, on the next pass of the Qt events: not through
    // deleteLater, which waits for an event loop that a program driving Qt
    // through processEvents alone never runs when the display was deleted
    // outside of an event.
    connect(display, &QObject::destroyed, this, [this, area](QObject* gone) {
        for (int i = mDisplays.size() - 1; i >= 0; --i)
            if (mDisplays.at(i).display == gone) mDisplays.remove(i);
        QTabWidget* tabs = mMainWindow.displayTabs();
        const int index = tabs->indexOf(area);
        if (index >= 0) tabs->removeTab(index);
        QMetaObject::invokeMethod(area, [area] { delete area; }, Qt::QueuedConnection);
    });
}

void DisplayManager::setTheme() {
    for (const DisplayEntry& entry : mDisplays) entry.updateTitle();
    core_widget::ResourceManager* manager = core_widget::ResourceManager::defaultManager();
    mMainWindow.setThemeText(manager != nullptr ? manager->theme() : QString());
}

void DisplayManager::setHighlight(bool enable) {
    for (const DisplayEntry& entry : mDisplays) {
        for (QWidget* child : entry.display->findChildren<QWidget*>(QStringLiteral("HighLightWidget"))) {
            if (!child->inherits("HighLightWidget")) continue;
            child->setVisible(enable);
            if (enable) child->raise();
            break;
        }
    }
}

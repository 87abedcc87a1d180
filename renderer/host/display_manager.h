#pragma once
// The process-wide host of the displays: each display the renderer builds
// becomes a scroll-area page of the host main window, titled with its name,
// theme and index. Relays the main window's highlight toggle to the displays
// and its widget-state value to the renderer. Main thread only.

#include <QObject>
#include <QString>
#include <QVector>

#include "renderer/host/hmi_main_window.h"

namespace host {
class ScrollArea;
}

class DisplayManager : public QObject {
    Q_OBJECT

public:
    struct DisplayEntry {
        QWidget* display = nullptr;
        host::ScrollArea* scrollArea = nullptr;
        void updateTitle() const;
    };

    // Made (with the main window, shown) on the first call; destroyed when
    // the Qt application ends.
    static DisplayManager* instance();

    // Puts a display (object name, "id" and "Index" set) on a new page.
    void addDisplay(QWidget* display);
    // Retitles every page and shows the default theme's name.
    void setTheme();

    HmiMainWindow& mainWindow() { return mMainWindow; }
    const QVector<DisplayEntry>& displays() const { return mDisplays; }

signals:
    void selectedState(int state);

public slots:
    void setHighlight(bool enable);

private:
    DisplayManager();

    QVector<DisplayEntry> mDisplays;
    HmiMainWindow mMainWindow;
};
